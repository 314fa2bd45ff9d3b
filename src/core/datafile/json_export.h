#pragma once

#include "core/document/return_document.h"
#include "core/session/app_state.h"

#include <QByteArray>

namespace karno
{

// The whole return as one JSON object (UTF-8): the layout the file was read
// from, the status, then each group of fields in document order, grids as
// arrays of rows. Field names are the document's own.
QByteArray returnJson(const ReturnDocument &doc, const AppState &state, const QString &layout);

} // namespace karno
