/*
 * Splits a return data file into values. next finds one value as a view into the held bytes and
 * endValue consumes the separator after it, while the typed reads check the value's kind and
 * convert it. The first error is kept and makes every later read fail. Short texts become strings
 * through a per-thread cache of recent texts, so repeated values share one string.
 */
#include "value_lexer.h"

#include "core/document/short_decimal.h"
#include "core/document/windows1252.h"
#include "file_errors.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace karno
{

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The lengths must match, so "#TRUE#X" is not "#TRUE#"; letters are compared without regard to
// ASCII case.
bool equalsIgnoringCase(const char *data, qsizetype size, const char *word)
{
    const auto length = static_cast<qsizetype>(std::strlen(word));
    return size == length && qstrnicmp(data, word, static_cast<size_t>(length)) == 0;
}

// Optional sign, digits with at most one decimal point (at least one digit),
// then an optional exponent: E or D, optional sign, digits.
bool isDecimalNumber(const char *data, qsizetype size)
{
    // For example "-.5D+3" passes (sign, point, one digit, exponent), while ".", "1e" and "1.2.3"
    // fail; the last stops at its second point, short of the end.
    qsizetype i = 0;
    if (i < size && (data[i] == '+' || data[i] == '-'))
        ++i;
    int digits = 0;
    while (i < size && data[i] >= '0' && data[i] <= '9')
        ++i, ++digits;
    if (i < size && data[i] == '.') {
        ++i;
        while (i < size && data[i] >= '0' && data[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < size && (data[i] == 'E' || data[i] == 'e' || data[i] == 'D' || data[i] == 'd')) {
        ++i;
        if (i < size && (data[i] == '+' || data[i] == '-'))
            ++i;
        int exponentDigits = 0;
        while (i < size && data[i] >= '0' && data[i] <= '9')
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == size;
}

// Texts read lately, handed out again as shared copies instead of new
// allocations: a return repeats a few short texts ("1", "10.00") hundreds of
// times, and the files of a batch repeat one another's.
class RecentTexts
{
public:
    void assign(QString &text, QByteArrayView bytes)
    {
        // Texts over 32 bytes skip the cache. Each slot holds one text: a hit hands out a shared
        // copy, and a miss converts the bytes and replaces whatever the slot held.
        if (bytes.size() > MaxLength) {
            assignFromWindows1252(text, bytes);
            return;
        }
        QString &slot = slots_[slotOf(bytes)];
        if (equalsWindows1252(slot, bytes)) {
            text = slot;
            return;
        }
        assignFromWindows1252(text, bytes);
        slot = text;
    }

private:
    static constexpr qsizetype MaxLength = 32;
    static constexpr std::size_t SlotCount = 1024;

    static std::size_t slotOf(QByteArrayView bytes)
    {
        std::uint32_t hash = 2166136261u; // FNV-1a
        for (const char byte : bytes)
            hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
        return hash % SlotCount;
    }

    std::array<QString, SlotCount> slots_;
};

thread_local RecentTexts recentTexts;

} // namespace

// m_bytes is declared before m_data and m_size, so they point into the bytes this lexer already
// holds.
ValueLexer::ValueLexer(QByteArray bytes)
    : m_bytes(std::move(bytes))
    , m_data(m_bytes.constData())
    , m_size(m_bytes.size())
{
}

// Only the first error is kept. Returning false lets callers write return fail(...).
bool ValueLexer::fail(int errorNumber)
{
    if (m_errorNumber == 0)
        m_errorNumber = errorNumber;
    return false;
}

// After a value: spaces, then the end of the line, a comma or the end of
// the file.
bool ValueLexer::endValue()
{
    // CR LF right after a value is the common case. Otherwise trailing blanks are skipped, and the
    // end of the file, CR with or without LF, LF or a comma ends the value. Anything else, as in
    // "a"b, is a type mismatch.
    if (m_size - m_pos >= 2 && m_data[m_pos] == '\r' && m_data[m_pos + 1] == '\n') {
        m_pos += 2;
        return true;
    }
    while (m_pos < m_size && isBlank(m_data[m_pos]))
        ++m_pos;
    if (m_pos >= m_size)
        return true;
    if (m_data[m_pos] == '\r') {
        ++m_pos;
        if (m_pos < m_size && m_data[m_pos] == '\n')
            ++m_pos;
        return true;
    }
    if (m_data[m_pos] == '\n' || m_data[m_pos] == ',') {
        ++m_pos;
        return true;
    }
    return fail(FileError::TypeMismatch);
}

bool ValueLexer::next(RawValue &value, qsizetype limit)
{
    // After a failure nothing moves, and every read fails with the first error.
    if (failed())
        return false;
    const char *data = m_data;
    const qsizetype size = m_size;
    while (m_pos < size && isBlank(data[m_pos]))
        ++m_pos;
    if (m_pos >= size)
        return fail(FileError::InputPastEnd);

    // A quoted value ends at the next quote and takes line ends and control bytes with it. Its
    // size excludes both quotes.
    if (data[m_pos] == '"') {
        const qsizetype start = m_pos + 1;
        const void *quote = std::memchr(data + start, '"', static_cast<size_t>(size - start));
        if (!quote)
            return fail(FileError::InputPastEnd); // the string runs past the end of the file
        const qsizetype end = static_cast<const char *>(quote) - data;
        if (end - start > limit)
            return fail(FileError::PathFileAccess);
        value = { data + start, end - start, true };
        m_pos = end + 1;
    } else {
        // An unquoted value runs to a comma or line end. Leading blanks were skipped above and
        // trailing ones are trimmed, so " 12 ," gives "12".
        const qsizetype start = m_pos;
        while (m_pos < size && data[m_pos] != ',' && data[m_pos] != '\r' && data[m_pos] != '\n') {
            const auto byte = static_cast<unsigned char>(data[m_pos]);
            if (byte < 0x20 && byte != '\t')
                return fail(FileError::TypeMismatch); // not a text file
            if (m_pos - start >= limit)
                return fail(FileError::PathFileAccess);
            ++m_pos;
        }
        qsizetype end = m_pos;
        while (end > start && isBlank(data[end - 1]))
            --end;
        value = { data + start, end - start, false };
    }
    if (!endValue())
        return false;
    ++m_valuesRead;
    return true;
}

bool ValueLexer::readString(QString &text, qsizetype limit)
{
    if (takeEmptyString()) {
        text.clear();
        return true;
    }
    RawValue value;
    if (!next(value, limit))
        return false;
    // An empty value, quoted or not, clears text without touching the cache.
    if (value.size == 0)
        text.clear();
    else
        recentTexts.assign(text, QByteArrayView(value.data, value.size));
    return true;
}

bool ValueLexer::readNumber(double &number)
{
    RawValue value;
    if (!next(value, SmallValueLimit))
        return false;
    // A quoted number is refused, but an empty unquoted one reads as 0.
    if (value.quoted)
        return fail(FileError::TypeMismatch);
    if (value.size == 0) {
        number = 0;
        return true;
    }
    // Check fields and most numbers are short: read without a copy.
    if (const std::optional<double> plain = shortDecimalValue(value.data, value.data + value.size)) {
        number = *plain;
        return true;
    }
    if (!isDecimalNumber(value.data, value.size))
        return fail(FileError::TypeMismatch);
    QByteArray text(value.data, value.size);
    for (char &c : text)
        if (c == 'D' || c == 'd')
            c = 'E';
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return fail(FileError::Overflow);
    number = parsed;
    return true;
}

bool ValueLexer::readInteger(int &integer)
{
    double number = 0;
    if (!readNumber(number))
        return false;
    const double rounded = std::nearbyint(number); // halves to even
    // The range is that of a 16-bit integer: 32767.4 rounds to 32767 and is kept, while 32767.5
    // rounds to 32768 and fails.
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return fail(FileError::Overflow);
    integer = static_cast<int>(rounded);
    return true;
}

bool ValueLexer::readBoolean(bool &boolean)
{
    RawValue value;
    if (!next(value, SmallValueLimit))
        return false;
    if (value.quoted)
        return fail(FileError::TypeMismatch);
    // Case does not matter. An empty unquoted value is false, and a quoted "#TRUE#" is refused.
    if (equalsIgnoringCase(value.data, value.size, "#TRUE#"))
        boolean = true;
    else if (equalsIgnoringCase(value.data, value.size, "#FALSE#") || value.size == 0)
        boolean = false;
    else
        return fail(FileError::TypeMismatch);
    return true;
}

bool ValueLexer::skipValue(qsizetype limit)
{
    // The default limit is the large one, so values far over SmallValueLimit can still be passed
    // over.
    RawValue value;
    return next(value, limit);
}

} // namespace karno
