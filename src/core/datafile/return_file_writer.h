#pragma once

#include <QString>

namespace karno
{

class Session;

enum class WriteOutcome {
    Written,
    Refused, // the target holds last year's layout: nothing written, nothing said
    Failed, // reported to the user; the previous file is whole
};

// Writes the open return to `path` in this year's layout. The file is written
// beside the target and put in its place only once complete, so a failed save
// leaves the previous file as it was.
WriteOutcome WriteReturnFile(Session &session, const QString &path);

// The values of records 2 to 4.
QString fileComments();
QString fileVersion();
QString fileSaveDate();

} // namespace karno
