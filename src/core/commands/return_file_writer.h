#pragma once

#include <QString>
#include <functional>

namespace karno
{

class Session;

enum class WriteOutcome {
    Written,
    Refused, // the target holds last year's layout: nothing written, nothing said
    Failed, // reported to the user; the previous file is whole
    // The new file is in place, but its folder could not be flushed, so the
    // new name may not survive a power cut (reported); the return stays
    // marked unsaved so that it is saved again.
    WrittenNotFlushed,
};

// Writes the open return to `path` in this year's layout. The file is written
// beside the target and put in its place only once complete, so a failed save
// leaves the previous file as it was.
WriteOutcome WriteReturnFile(Session &session, const QString &path);

// The same for a file of a batch: inside a SaveBatch the file is saved with
// its group and `written` is told the outcome then (at once when it is
// refused or cannot be written), failures reported as WriteReturnFile reports
// them, each just after `beforeReport` is called. The session is left ready
// for the next return either way; its caption is not changed, since the
// return shown may be another by then.
void WriteReturnFileInBatch(Session &session, const QString &path, const std::function<void()> &beforeReport,
    const std::function<void(WriteOutcome)> &written);

// The values of records 2 to 4.
QString fileComments();
QString fileVersion();
QString fileSaveDate();

} // namespace karno
