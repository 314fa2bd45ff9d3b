#pragma once

#include <QString>

namespace karno
{

class Session;

enum class OpenOutcome {
    Loaded, // this year's file read, or an older one imported
    Cancelled, // the user said No or Cancel: the open return is as it was
    NotOpened, // the file could not be opened: reported
    Unrecognized, // its first value names no known layout: reported
    Corrupted, // a value could not be read: reported; the open return is as it was
};

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::NotOpened;
    QString layout; // the first value of the file, once read
};

// Opens `path`, asks what the file's layout calls for and hands it to the
// matching reader.
OpenResult OpenReturnFile(Session &session, QString path);

} // namespace karno
