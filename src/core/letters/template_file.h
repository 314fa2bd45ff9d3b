#pragma once

#include "letter_kind.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace karno
{

// Why reading a template file failed, with the error number and text the
// messages show.
struct TemplateFileError {
    enum class Step { None, Open, Read };
    Step step = Step::None;
    int number = 0;
    QString description;
};

// What a template file holds: four margin lines (inches), then the RTF
// source, every line of it followed by CRLF. Margins read before an error
// are kept in `margins`; `marginsRead` tells how many.
struct TemplateFileContent {
    LetterMargins margins;
    int marginsRead = 0;
    QString letter;
    TemplateFileError error;
};

// Larger template files are refused as unreadable.
constexpr qint64 MaxTemplateFileBytes = 32 * 1024 * 1024;

TemplateFileContent readTemplateFile(const QString &path);

// Writes the file whole or not at all: a failed write keeps the old file.
bool writeTemplateFile(const QString &path, const LetterMargins &margins, const QString &letter);

// The message of a failed load, and its title.
QString templateErrorTitle(TemplateFileError::Step step);
QString templateErrorMessage(const QString &path, const TemplateFileError &error);

// While one lives, readTemplateFile gives, for each of `paths`, what was
// read when it was made: every return of a batch gets the same letters, and
// a read error cannot strike one return of it and not the next. Made before
// the batch starts its threads, and only read while they run.
class TemplatesReadOnce
{
public:
    explicit TemplatesReadOnce(const QStringList &paths);
    ~TemplatesReadOnce();
    TemplatesReadOnce(const TemplatesReadOnce &) = delete;
    TemplatesReadOnce &operator=(const TemplatesReadOnce &) = delete;

    // The first template that is there but could not be read, and why; an
    // empty path when every one was read or is missing (a missing template
    // gives an empty letter, as outside a batch).
    QString failedPath() const { return m_failedPath; }
    TemplateFileError failure() const { return m_contents.value(key(m_failedPath)).error; }

    const TemplateFileContent *find(const QString &path) const;

private:
    static QString key(const QString &path);

    QHash<QString, TemplateFileContent> m_contents;
    QString m_failedPath;
    const TemplatesReadOnce *m_outer;
};

} // namespace karno
