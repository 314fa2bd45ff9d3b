#include "layout_writer.h"

#include "core/document/windows1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace karno
{

namespace
{

// Writes straight into the storage of a byte array through a pointer. The
// array is sized to its whole capacity up front and cut to what was written
// at the end, so a value costs a bounds check and a copy, not a resize.
class ByteSink
{
public:
    explicit ByteSink(QByteArray &out)
        : m_out(out)
    {
        // A return with every table full takes about 200 KB.
        constexpr qsizetype Reserve = 256 * 1024;
        // A copy still held elsewhere keeps its bytes: start on fresh storage.
        if (!m_out.isDetached())
            m_out.clear();
        m_out.resize(std::max(m_out.capacity(), Reserve));
        begin_ = m_out.data();
        at_ = begin_;
        end_ = begin_ + m_out.size();
    }

    // Room for `size` more bytes at the returned pointer; `advance` then
    // says how many were used.
    char *room(qsizetype size)
    {
        if (end_ - at_ < size)
            grow(size);
        return at_;
    }
    void advance(qsizetype size) { at_ += size; }

    void append(const char *bytes, qsizetype size)
    {
        std::memcpy(room(size), bytes, static_cast<size_t>(size));
        at_ += size;
    }

    void finish() { m_out.resize(at_ - begin_); }

private:
    void grow(qsizetype size)
    {
        const qsizetype used = at_ - begin_;
        m_out.resize(std::max(2 * m_out.size(), used + size));
        begin_ = m_out.data();
        at_ = begin_ + used;
        end_ = begin_ + m_out.size();
    }

    QByteArray &m_out;
    char *begin_ = nullptr;
    char *at_ = nullptr;
    char *end_ = nullptr;
};

void appendLineEnd(ByteSink &out)
{
    out.append("\r\n", 2);
}

// A text that is not empty: quoted, in Windows-1252.
void appendQuotedText(ByteSink &out, QStringView text)
{
    const qsizetype size = text.size();
    char *at = out.room(size + 4);
    *at++ = '"';
    // A double quote would end the value early: it becomes an apostrophe.
    const char16_t *in = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (c >= 0x80)
            at[i] = windows1252HighByte(c);
        else
            at[i] = c == u'"' ? '\'' : static_cast<char>(c);
    }
    at += size;
    *at++ = '"';
    *at++ = '\r';
    *at = '\n';
    out.advance(size + 4);
}

inline void appendString(ByteSink &out, QStringView text)
{
    // Most values of a return are empty.
    if (text.isEmpty())
        out.append("\"\"\r\n", 4);
    else
        appendQuotedText(out, text);
}

void appendInteger(ByteSink &out, int value)
{
    // Check fields are 16-bit in the file.
    value = std::clamp(value, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max()));
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
    appendLineEnd(out);
}

void appendBoolean(ByteSink &out, bool value)
{
    if (value)
        out.append("#TRUE#\r\n", 8);
    else
        out.append("#FALSE#\r\n", 9);
}

// Up to `digits` significant digits, '.' as decimal point, exponent form
// only where plain digits would not do.
void appendNumber(ByteSink &out, double value, int digits)
{
    if (!std::isfinite(value) || value == 0) {
        out.append("0\r\n", 3);
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    out.append(buffer, result.ptr - buffer);
    appendLineEnd(out);
}

void appendValue(ByteSink &out, ValueKind kind, FieldRef ref)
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

void appendEmpty(ByteSink &out, ValueKind kind)
{
    switch (kind) {
    case ValueKind::String:
        appendString(out, QStringView());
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

// `count` empty strings, each on its own line, copied as whole blocks.
void appendEmptyStrings(ByteSink &out, qsizetype count)
{
    static constexpr qsizetype BlockValues = 256;
    static const QByteArray block = QByteArray("\"\"\r\n").repeated(BlockValues);
    while (count > 0) {
        const qsizetype values = std::min(count, BlockValues);
        out.append(block.constData(), 4 * values);
        count -= values;
    }
}

// The cells of a record in file order. Most are empty: only the rows that
// may hold text are looked at, and the empty cells between them are written
// as one block.
void appendCells(ByteSink &out, const LayoutRecord &record, const CellStore &cells)
{
    thread_local std::vector<int> textRows;
    cells.rowsMayHoldText(record.firstRow, record.lastRow, textRows);

    qsizetype emptyRun = 0;
    const auto appendCell = [&](int row, int column) {
        const QString &text = cells.at(row, column);
        if (text.isEmpty()) {
            ++emptyRun;
            return;
        }
        appendEmptyStrings(out, emptyRun);
        emptyRun = 0;
        appendQuotedText(out, text);
    };
    if (record.rowByRow) {
        const int columns = record.lastColumn - record.firstColumn + 1;
        int previous = record.firstRow - 1;
        for (const int row : textRows) {
            emptyRun += static_cast<qsizetype>(row - previous - 1) * columns;
            for (int column = record.firstColumn; column <= record.lastColumn; ++column)
                appendCell(row, column);
            previous = row;
        }
        emptyRun += static_cast<qsizetype>(record.lastRow - previous) * columns;
    } else {
        for (int column = record.firstColumn; column <= record.lastColumn; ++column) {
            int previous = record.firstRow - 1;
            for (const int row : textRows) {
                emptyRun += row - previous - 1;
                appendCell(row, column);
                previous = row;
            }
            emptyRun += record.lastRow - previous;
        }
    }
    appendEmptyStrings(out, emptyRun);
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
    ByteSink sink(out);
    for (const LayoutRecord &record : layout.records) {
        switch (record.type) {
        case LayoutRecord::Type::Field:
            appendValue(sink, record.kind, record.field(image));
            break;
        case LayoutRecord::Type::Cells:
            appendCells(sink, record, record.table->cells(*image.doc));
            break;
        case LayoutRecord::Type::Constant:
            appendString(sink, record.constant);
            break;
        case LayoutRecord::Type::Skip:
            appendEmpty(sink, record.kind);
            break;
        }
    }
    sink.finish();
}

} // namespace karno
