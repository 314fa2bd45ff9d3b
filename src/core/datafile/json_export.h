#pragma once

#include "core/document/return_document.h"

#include <QByteArray>

namespace karno
{

// The whole return as one JSON object (UTF-8): the layout the file was read
// from, the status, then each group of fields in document order, grids as
// arrays of rows. Field names are the document's own.
struct ReturnJsonHeader {
    QString layout; // the first value of the file the return was read from
    QString returnStatus = QStringLiteral("Scratch"); // a new return's
    bool importedPriorYear = false;
};
QByteArray returnJson(const ReturnDocument &doc, const ReturnJsonHeader &header);

} // namespace karno
