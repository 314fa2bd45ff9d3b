#pragma once

#include "core/document/application_title.h"

#include <QString>

namespace karno
{

// The caption prefix, "KARNO - 2019".
QString captionPrefix();

// The main window's caption in each state of the open return.
QString startingCaption(); // while the main window loads
QString startedCaption(); // at the end of start-up
QString newReturnCaption(); // after New
QString emptiedCaption(); // after Close
QString newChangedCaption(); // edited, no file name
QString fileCaption(const QString &path, bool changed); // saved or opened / edited
// `caption` with "(Read-Only)" after the file name when it is the file
// caption of `path`; any other caption as it is.
QString readOnlyCaption(const QString &caption, const QString &path);

} // namespace karno
