#include "layout_writer.h"

#include "core/document/windows1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace karno
{

namespace
{

constexpr char LineEnd[] = "\r\n";

void appendString(QByteArray &out, const QString &text)
{
    out += '"';
    out += toWindows1252(withoutDoubleQuotes(text));
    out += '"';
    out += LineEnd;
}

void appendInteger(QByteArray &out, int value)
{
    // Check fields are 16-bit in the file.
    value = std::clamp(value, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max()));
    out += QByteArray::number(value);
    out += LineEnd;
}

void appendBoolean(QByteArray &out, bool value)
{
    out += value ? "#TRUE#" : "#FALSE#";
    out += LineEnd;
}

// Up to `digits` significant digits, '.' as decimal point, exponent form
// only where plain digits would not do.
void appendNumber(QByteArray &out, double value, int digits)
{
    if (!std::isfinite(value) || value == 0)
        value = 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    out.append(buffer, result.ptr - buffer);
    out += LineEnd;
}

void appendValue(QByteArray &out, ValueKind kind, FieldRef ref)
{
    switch (kind) {
    case ValueKind::String:
        appendString(out, *std::get<QString *>(ref));
        break;
    case ValueKind::Integer:
        appendInteger(out, *std::get<int *>(ref));
        break;
    case ValueKind::Boolean:
        appendBoolean(out, *std::get<bool *>(ref));
        break;
    case ValueKind::Number:
        if (auto *single = std::get_if<float *>(&ref))
            appendNumber(out, **single, 7);
        else
            appendNumber(out, *std::get<double *>(ref), 15);
        break;
    }
}

void appendEmpty(QByteArray &out, ValueKind kind)
{
    switch (kind) {
    case ValueKind::String:
        appendString(out, QString());
        break;
    case ValueKind::Integer:
        appendInteger(out, 0);
        break;
    case ValueKind::Boolean:
        appendBoolean(out, false);
        break;
    case ValueKind::Number:
        appendNumber(out, 0, 15);
        break;
    }
}

void appendCells(QByteArray &out, const LayoutRecord &record, ReturnDocument &doc)
{
    const auto cell = record.table->cell;
    if (record.rowByRow) {
        for (int row = record.firstRow; row <= record.lastRow; ++row)
            for (int column = record.firstColumn; column <= record.lastColumn; ++column)
                appendString(out, cell(doc, row, column));
    } else {
        for (int column = record.firstColumn; column <= record.lastColumn; ++column)
            for (int row = record.firstRow; row <= record.lastRow; ++row)
                appendString(out, cell(doc, row, column));
    }
}

} // namespace

QString withoutDoubleQuotes(const QString &text)
{
    if (!text.contains(QLatin1Char('"')))
        return text;
    QString copy = text;
    copy.replace(QLatin1Char('"'), QLatin1Char('\''));
    return copy;
}

QByteArray writeLayout(const DataLayout &layout, FileImage &image)
{
    QByteArray out;
    out.reserve(256 * 1024);
    for (const LayoutRecord &record : layout.records) {
        switch (record.type) {
        case LayoutRecord::Type::Field:
            appendValue(out, record.kind, record.field(image));
            break;
        case LayoutRecord::Type::Cells:
            appendCells(out, record, *image.doc);
            break;
        case LayoutRecord::Type::Constant:
            appendString(out, record.constant);
            break;
        case LayoutRecord::Type::Skip:
            appendEmpty(out, record.kind);
            break;
        }
    }
    return out;
}

} // namespace karno
