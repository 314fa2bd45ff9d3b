#pragma once

#include <QByteArray>
#include <QString>
#include <cstring>

namespace karno
{

// The largest value a data file may hold. Fields with a width are typed
// through controls that refuse more than a few thousand characters; only the
// letters are unbounded.
constexpr qsizetype SmallValueLimit = 64 * 1024;
constexpr qsizetype LargeValueLimit = 16 * 1024 * 1024;

// Reads the values of a return data file one by one. Each value stands on its
// own line (CR LF, a lone LF or a comma also end a value); spaces before a
// value are skipped; a quoted string runs to its closing quote, over several
// physical lines if need be. Bytes are Windows-1252.
//
// The lexer trusts nothing: a missing value, a missing quote, a value of the
// wrong kind, an oversized value or control bytes outside a string make the
// read fail, and the lexer keeps the error number of the failure.
class ValueLexer
{
public:
    explicit ValueLexer(QByteArray bytes);

    // A quoted string, or the bare text of an unquoted value.
    bool readString(QString &text, qsizetype limit = SmallValueLimit);
    // Takes the next value when it is an empty quoted string on a line of its
    // own, the most common value of a return; false (nothing taken, no
    // error) for any other value, which the caller reads as usual.
    bool takeEmptyString() { return takeEmptyStrings(1) == 1; }
    // The same for a run: takes up to `most` such values in a row and
    // returns how many it took.
    qsizetype takeEmptyStrings(qsizetype most)
    {
        if (failed())
            return 0;
        const char *at = m_data + m_pos;
        const char *const end = m_data + m_size;
        qsizetype taken = 0;
        while (taken < most && end - at >= 4 && std::memcmp(at, "\"\"\r\n", 4) == 0) {
            at += 4;
            ++taken;
        }
        m_pos = at - m_data;
        m_valuesRead += static_cast<int>(taken);
        return taken;
    }
    // A 16-bit integer (a check field); any decimal notation is rounded.
    bool readInteger(int &value);
    // #TRUE# or #FALSE#.
    bool readBoolean(bool &value);
    // A decimal number, with or without leading zero, or in exponent form.
    bool readNumber(double &value);
    // Any one value, not kept.
    bool skipValue(qsizetype limit = LargeValueLimit);

    bool failed() const { return m_errorNumber != 0; }
    int errorNumber() const { return m_errorNumber; }
    // Values read so far.
    int valuesRead() const { return m_valuesRead; }

private:
    struct RawValue {
        const char *data = nullptr;
        qsizetype size = 0;
        bool quoted = false;
    };

    bool next(RawValue &value, qsizetype limit);
    bool endValue();
    bool fail(int errorNumber);

    QByteArray m_bytes;
    // The bytes are never changed: values are read as views into them.
    const char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    int m_errorNumber = 0;
    int m_valuesRead = 0;
};

} // namespace karno
