/*
 * Converts between file names as bytes and their shown form, where each byte outside valid UTF-8
 * is written as \xHH, and reopens such a name by its real bytes. FileByBytes finds those bytes by
 * undoing the escapes or by matching a command-line argument, then opens the file and gives it out
 * through a /proc/self/fd path that works while the object lives.
 */
#include "file_name_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace karno
{

namespace
{

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes); // decoding happens here, not at the call
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

// The length of the valid UTF-8 sequence at `i`, or 0.
int sequenceLength(const QByteArray &bytes, qsizetype i)
{
    const auto byte = static_cast<unsigned char>(bytes.at(i));
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes; 0xE9 >> 4 is 0xE, so three
    // bytes. In "caf\xE9.D19" the E9 claims E9 2E 44, which fails the check below, so E9 alone is
    // escaped.
    const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > bytes.size())
        return 0;
    return isValidUtf8(bytes.mid(i, length)) ? length : 0;
}

// The bytes an escaped path stands for: each "\xHH" undone.
QByteArray unescaped(const QString &path)
{
    const QByteArray text = path.toUtf8();
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        // Both hex digits must lie inside the text; a backslash not followed by x and two hex
        // digits is kept as it is.
        const int value = i + 3 < text.size() && text.at(i) == '\\' && text.at(i + 1) == 'x'
            ? text.mid(i + 2, 2).toInt(&ok, 16)
            : 0;
        if (ok) {
            bytes += char(value);
            i += 3;
        } else {
            bytes += text.at(i);
        }
    }
    return bytes;
}

// The bytes of the program's argument that reads as `path`: an argument
// that is not valid UTF-8 reaches the program with its bytes lost.
QByteArray argumentBytes(const QString &path)
{
    QFile commandLine(QStringLiteral("/proc/self/cmdline"));
    if (!commandLine.open(QIODevice::ReadOnly))
        return {};
    // The arguments are separated by NUL bytes; only one whose bytes are not valid UTF-8 can be
    // the one that decoded to `path` with replacement characters.
    for (const QByteArray &argument : commandLine.readAll().split('\0'))
        if (!isValidUtf8(argument) && QFile::decodeName(argument) == path)
            return argument;
    return {};
}

} // namespace

QString escapedFileName(const QByteArray &name)
{
    if (isValidUtf8(name))
        return QFile::decodeName(name);
    QString text;
    for (qsizetype i = 0; i < name.size();) {
        const int length = sequenceLength(name, i);
        if (length > 0) {
            text += QString::fromUtf8(name.mid(i, length));
            i += length;
        } else {
            const auto byte = static_cast<unsigned char>(name.at(i));
            // Always two upper-case hex digits: 0xE9 gives \xE9, 0x5 gives \x05.
            text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++i;
        }
    }
    return text;
}

QStringList escapedNamesIn(const QString &folder)
{
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isValidUtf8(name))
            names << escapedFileName(name);
    }
    ::closedir(dir);
    return names;
}

FileByBytes::FileByBytes(const QString &path)
    : m_readable(path)
{
    // A path that exists as given is read directly, and no descriptor is opened.
    if (QFileInfo::exists(path))
        return;
    QByteArray bytes;
    if (path.contains(QChar::ReplacementCharacter))
        bytes = argumentBytes(path);
    else if (path.contains(QLatin1String("\\x")))
        bytes = unescaped(path);
    if (bytes.isEmpty())
        return;
    // Read-only and non-blocking, so a pipe is not waited on; the descriptor stays open until the
    // destructor, because the /proc path below names it.
    m_fd = ::open(bytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd >= 0)
        m_readable = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

FileByBytes::~FileByBytes()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace karno
