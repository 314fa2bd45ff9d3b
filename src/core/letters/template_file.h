#pragma once

#include "letter_kind.h"

#include <QString>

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

} // namespace karno
