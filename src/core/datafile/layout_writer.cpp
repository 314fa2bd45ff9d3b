#include "layout_writer.h"

#include "core/document/windows1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace karno
{

namespace
{

constexpr char LineEnd[] = "\r\n";

// Room for `size` more bytes at the end of `out`; the buffer grows only when
// its reserve runs out.
char *extend(QByteArray &out, qsizetype size)
{
    const qsizetype start = out.size();
    out.resize(start + size);
    return out.data() + start;
}

void appendBytes(QByteArray &out, const char *bytes, qsizetype size)
{
    std::memcpy(extend(out, size), bytes, static_cast<size_t>(size));
}

void appendLineEnd(QByteArray &out)
{
    appendBytes(out, LineEnd, 2);
}

void appendString(QByteArray &out, QStringView text)
{
    char *at = extend(out, text.size() + 4);
    *at++ = '"';
    encodeWindows1252(text, at);
    // A double quote would end the value early: it becomes an apostrophe.
    std::replace(at, at + text.size(), '"', '\'');
    at += text.size();
    *at++ = '"';
    std::memcpy(at, LineEnd, 2);
}

void appendInteger(QByteArray &out, int value)
{
    // Check fields are 16-bit in the file.
    value = std::clamp(value, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max()));
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    appendBytes(out, buffer, result.ptr - buffer);
    appendLineEnd(out);
}

void appendBoolean(QByteArray &out, bool value)
{
    if (value)
        appendBytes(out, "#TRUE#", 6);
    else
        appendBytes(out, "#FALSE#", 7);
    appendLineEnd(out);
}

// Up to `digits` significant digits, '.' as decimal point, exponent form
// only where plain digits would not do.
void appendNumber(QByteArray &out, double value, int digits)
{
    if (!std::isfinite(value) || value == 0)
        value = 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    appendBytes(out, buffer, result.ptr - buffer);
    appendLineEnd(out);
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

QByteArray writeLayout(const DataLayout &layout, FileImage &image)
{
    QByteArray out;
    writeLayout(layout, image, out);
    return out;
}

void writeLayout(const DataLayout &layout, FileImage &image, QByteArray &out)
{
    // A return with every table full takes about 200 KB.
    constexpr qsizetype Reserve = 256 * 1024;
    out.resize(0);
    if (out.capacity() < Reserve)
        out.reserve(Reserve);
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
}

} // namespace karno
