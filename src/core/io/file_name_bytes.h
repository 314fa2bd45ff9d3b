#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace karno
{

// File names are bytes. A name that is not valid UTF-8 cannot pass through a
// QString unchanged: it is shown with each byte outside valid UTF-8 written as
// "\xHH", and a path written so is opened by its real bytes.

// "caf\xE9.D19" for the bytes "caf", E9, ".D19"; a valid name as it is.
QString escapedFileName(const QByteArray &name);

// The names of the entries of `folder` whose names are not valid UTF-8,
// escaped; Qt's own listing gives them with their bytes lost.
QStringList escapedNamesIn(const QString &folder);

// A file to be read whose path may hold an escaped name, or a name that came
// from the command line with bytes that are not valid UTF-8: while this
// lives, readablePath() reads the file those bytes name.
class FileByBytes
{
public:
    explicit FileByBytes(const QString &path);
    ~FileByBytes();
    FileByBytes(const FileByBytes &) = delete;
    FileByBytes &operator=(const FileByBytes &) = delete;

    // `path` itself when it names an entry as given; else a path to the file
    // its real bytes name, when there is one.
    QString readablePath() const { return m_readable; }

private:
    QString m_readable;
    int m_fd = -1;
};

} // namespace karno
