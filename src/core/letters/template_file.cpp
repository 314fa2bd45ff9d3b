/*
 * Reads and writes form-letter template files: four margin lines, then the letter source, all as
 * Windows-1252 text. readTemplateFileNow does the actual read, turning each failure into the
 * numbered Open or Read error that the messages show. readTemplateFile first asks the innermost
 * live TemplatesReadOnce, whose constructor reads every path of a batch once and then publishes
 * itself through the file-scope pointer; its destructor restores the scope it covered. These
 * objects must be destroyed in reverse order of creation for that pointer to stay right.
 */
#include "template_file.h"

#include "core/document/windows1252.h"
#include "core/io/bounded_read.h"
#include "core/io/durable_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace karno
{

namespace
{

// Picks the error from what is on disk, checked in this order: a missing folder gives 76, a
// missing file 53, an unreadable file 70, and anything else, a folder included, 75.
TemplateFileError openError(const QString &path)
{
    const QFileInfo info(path);
    if (!info.dir().exists())
        return { TemplateFileError::Step::Open, 76, QStringLiteral("Path not found") };
    if (!info.exists())
        return { TemplateFileError::Step::Open, 53, QStringLiteral("File not found") };
    if (!info.isDir() && !info.isReadable())
        return { TemplateFileError::Step::Open, 70, QStringLiteral("Permission denied") };
    return { TemplateFileError::Step::Open, 75, QStringLiteral("Path/File access error") };
}

TemplateFileError readError(int number, const QString &description)
{
    return { TemplateFileError::Step::Read, number, description };
}

// Lines end in CRLF; a lone CR or LF ends a line too.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            // CR followed by LF counts as one line end. A final line end adds no empty line, so
            // "a\r\nb\n" gives ["a", "b"], while "a\n\n" gives ["a", ""].
            i += (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

bool parseMargin(const QString &line, float &value)
{
    bool ok = false;
    // The C locale makes '.' the decimal point whatever the user's locale. Surrounding blanks are
    // ignored, and an infinite or NaN value is refused.
    const double number = QLocale::c().toDouble(line.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return false;
    value = static_cast<float>(number);
    return true;
}

// True unless the text is rich text whose outermost group never closes: a
// file cut short ends before its letter does.
bool letterIsWhole(const QString &letter)
{
    qsizetype i = 0;
    while (i < letter.size() && letter.at(i).isSpace())
        ++i;
    // Text that is empty, blank, or does not start with '{' is plain text and counts as whole.
    if (i == letter.size() || letter.at(i) != QLatin1Char('{'))
        return true;
    int depth = 0;
    for (; i < letter.size(); ++i) {
        const QChar c = letter.at(i);
        if (c == QLatin1Char('\\')) {
            if (QStringView(letter).mid(i + 1, 3) == QLatin1String("bin")) {
                // \binN: N bytes of data, braces included, after one blank.
                qsizetype end = i + 4;
                while (end < letter.size() && letter.at(end).isDigit())
                    ++end;
                // N is 0 when no digits follow. A count past the end moves i beyond the text, and
                // the letter then reads as cut short.
                const qsizetype count = QStringView(letter).mid(i + 4, end - i - 4).toLongLong();
                i = end + count; // the loop's step passes the blank
                continue;
            }
            // Skips the character after every backslash, so \{ and \} are not counted. For a
            // control word this skips only its first letter, which is never a brace.
            ++i; // an escaped brace or backslash is text
        } else if (c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char('}') && --depth == 0) {
            return true;
        }
    }
    return false;
}

QString marginText(float margin)
{
    // Seven significant digits, about what a float holds: 1.1f, stored as 1.10000002, is written
    // as "1.1", and 0.75f as "0.75".
    return QString::number(static_cast<double>(margin), 'g', 7);
}

} // namespace

namespace
{

// The innermost live TemplatesReadOnce, or null. Only its constructor and destructor set it.
const TemplatesReadOnce *templatesReadOnce = nullptr;

TemplateFileContent readTemplateFileNow(const QString &path);

} // namespace

TemplateFileContent readTemplateFile(const QString &path)
{
    // A path the live batch did not read falls through to a fresh read.
    if (templatesReadOnce)
        if (const TemplateFileContent *content = templatesReadOnce->find(path))
            return *content;
    return readTemplateFileNow(path);
}

TemplatesReadOnce::TemplatesReadOnce(const QStringList &paths)
    : m_outer(templatesReadOnce)
{
    for (const QString &path : paths) {
        const TemplateFileContent content = readTemplateFileNow(path);
        // A missing file or folder (53 or 76) gives an empty letter, as it does outside a batch,
        // and is not a failure. Only the first other error sets m_failedPath. Failed reads are
        // stored too, so every later caller gets the same error.
        const bool missing = content.error.step == TemplateFileError::Step::Open
            && (content.error.number == 53 || content.error.number == 76);
        if (content.error.step != TemplateFileError::Step::None && !missing && m_failedPath.isEmpty())
            m_failedPath = path;
        m_contents.insert(key(path), content);
    }
    // Published only after every read, so lookups never see a half-filled table.
    templatesReadOnce = this;
}

TemplatesReadOnce::~TemplatesReadOnce()
{
    templatesReadOnce = m_outer;
}

const TemplateFileContent *TemplatesReadOnce::find(const QString &path) const
{
    const auto found = m_contents.constFind(key(path));
    // The pointer points into m_contents and stays valid while this object lives.
    return found == m_contents.constEnd() ? nullptr : &*found;
}

QString TemplatesReadOnce::key(const QString &path)
{
    // Normalises separators and ".." parts so two spellings of one path share an entry; letter
    // case still counts.
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

namespace
{

TemplateFileContent readTemplateFileNow(const QString &path)
{
    TemplateFileContent content;
    const BoundedRead file = readBoundedFile(path, MaxTemplateFileBytes);
    // Each failing status maps to a fixed error number and text; only a successful read goes on.
    switch (file.status) {
    case BoundedRead::Status::Read:
        break;
    case BoundedRead::Status::NotOpened:
        content.error = openError(path);
        return content;
    case BoundedRead::Status::NotRegularFile:
        content.error = readError(75, QStringLiteral("Path/File access error"));
        return content;
    case BoundedRead::Status::TooLarge:
        content.error = readError(7, QStringLiteral("Out of memory"));
        return content;
    case BoundedRead::Status::ReadError:
        content.error = readError(57, QStringLiteral("Device I/O error"));
        return content;
    }
    // Decoded as Windows-1252, the encoding writeTemplateFile uses.
    const QStringList lines = splitLines(fromWindows1252(file.bytes));
    // Read in the order left, right, top, bottom. marginsRead counts the lines parsed, so a bad
    // third line leaves left and right set and marginsRead at 2.
    float *margins[] = { &content.margins.left, &content.margins.right, &content.margins.top, &content.margins.bottom };
    for (int i = 0; i < 4; ++i) {
        if (i >= lines.size()) {
            content.error = readError(62, QStringLiteral("Input past end of file"));
            return content;
        }
        if (!parseMargin(lines.at(i), *margins[i])) {
            content.error = readError(13, QStringLiteral("Type mismatch"));
            return content;
        }
        content.marginsRead = i + 1;
    }
    for (qsizetype i = 4; i < lines.size(); ++i)
        content.letter += lines.at(i) + QStringLiteral("\r\n");
    if (!letterIsWhole(content.letter)) {
        // A cut-short letter is dropped whole, but the margins already read are kept.
        content.letter.clear();
        content.error = readError(62, QStringLiteral("Input past end of file"));
    }
    return content;
}

} // namespace

bool writeTemplateFile(const QString &path, const LetterMargins &margins, const QString &letter)
{
    QString text = marginText(margins.left) + QStringLiteral("\r\n") + marginText(margins.right)
        + QStringLiteral("\r\n") + marginText(margins.top) + QStringLiteral("\r\n") + marginText(margins.bottom)
        + QStringLiteral("\r\n") + letter;
    // The source ends in a line end; one that ends so already gets no second.
    if (!letter.endsWith(QLatin1Char('\n')) && !letter.endsWith(QLatin1Char('\r')))
        text += QStringLiteral("\r\n");
    // Encoded as Windows-1252 and saved through saveDurably; only its saved() result is returned.
    return saveDurably(path, toWindows1252(text)).saved();
}

QString templateErrorTitle(TemplateFileError::Step step)
{
    return step == TemplateFileError::Step::Open ? QStringLiteral("Open Failure") : QStringLiteral("Read Failure");
}

QString templateErrorMessage(const QString &path, const TemplateFileError &error)
{
    const bool open = error.step == TemplateFileError::Step::Open;
    const QString activity = open ? QStringLiteral("opening") : QStringLiteral("reading");
    const QString explanation = open
        ? QStringLiteral("This error occurred while opening the file containing the form letter.")
        : QStringLiteral("This error occurred while reading the form letter from disk.");
    const QString consequence = open
        ? QStringLiteral("As a result of this error, no form letter could be loaded.")
        : QStringLiteral("As a result of this error, the form letter could not be loaded.");
    // Produces, for example, "Error 53 occurred opening file <path>" followed by the description,
    // explanation and consequence, each set off by a blank line. The path is shown with native
    // separators.
    return QStringLiteral("Error %1 occurred %2 file %3\n%4\n\n%5\n\n%6")
        .arg(QString::number(error.number), activity, QDir::toNativeSeparators(path), error.description, explanation,
            consequence);
}

} // namespace karno
