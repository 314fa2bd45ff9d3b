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

bool equalsIgnoringCase(const char *data, qsizetype size, const char *word)
{
    const auto length = static_cast<qsizetype>(std::strlen(word));
    return size == length && qstrnicmp(data, word, static_cast<size_t>(length)) == 0;
}

// Optional sign, digits with at most one decimal point (at least one digit),
// then an optional exponent: E or D, optional sign, digits.
bool isDecimalNumber(const char *data, qsizetype size)
{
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

ValueLexer::ValueLexer(QByteArray bytes)
    : bytes_(std::move(bytes))
    , data_(bytes_.constData())
    , size_(bytes_.size())
{
}

bool ValueLexer::fail(int errorNumber)
{
    if (errorNumber_ == 0)
        errorNumber_ = errorNumber;
    return false;
}

// After a value: spaces, then the end of the line, a comma or the end of
// the file.
bool ValueLexer::endValue()
{
    if (size_ - pos_ >= 2 && data_[pos_] == '\r' && data_[pos_ + 1] == '\n') {
        pos_ += 2;
        return true;
    }
    while (pos_ < size_ && isBlank(data_[pos_]))
        ++pos_;
    if (pos_ >= size_)
        return true;
    if (data_[pos_] == '\r') {
        ++pos_;
        if (pos_ < size_ && data_[pos_] == '\n')
            ++pos_;
        return true;
    }
    if (data_[pos_] == '\n' || data_[pos_] == ',') {
        ++pos_;
        return true;
    }
    return fail(FileError::TypeMismatch);
}

bool ValueLexer::next(RawValue &value, qsizetype limit)
{
    if (failed())
        return false;
    const char *data = data_;
    const qsizetype size = size_;
    while (pos_ < size && isBlank(data[pos_]))
        ++pos_;
    if (pos_ >= size)
        return fail(FileError::InputPastEnd);

    if (data[pos_] == '"') {
        const qsizetype start = pos_ + 1;
        const void *quote = std::memchr(data + start, '"', static_cast<size_t>(size - start));
        if (!quote)
            return fail(FileError::InputPastEnd); // the string runs past the end of the file
        const qsizetype end = static_cast<const char *>(quote) - data;
        if (end - start > limit)
            return fail(FileError::PathFileAccess);
        value = { data + start, end - start, true };
        pos_ = end + 1;
    } else {
        const qsizetype start = pos_;
        while (pos_ < size && data[pos_] != ',' && data[pos_] != '\r' && data[pos_] != '\n') {
            const auto byte = static_cast<unsigned char>(data[pos_]);
            if (byte < 0x20 && byte != '\t')
                return fail(FileError::TypeMismatch); // not a text file
            if (pos_ - start >= limit)
                return fail(FileError::PathFileAccess);
            ++pos_;
        }
        qsizetype end = pos_;
        while (end > start && isBlank(data[end - 1]))
            --end;
        value = { data + start, end - start, false };
    }
    if (!endValue())
        return false;
    ++valuesRead_;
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
    RawValue value;
    return next(value, limit);
}

} // namespace karno
