/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte per UTF-16 unit in both
 * directions. Both directions rest on one 32-entry table of the 0x80-0x9F range. The bulk routines
 * test that range inline and call the table lookup only for it; every other byte is its own code
 * point.
 */
#include "windows1252.h"

#include <array>

namespace karno
{

namespace
{

// 0x80 to 0x9F; 0 marks the unused bytes.
// clang-format off
constexpr std::array<char16_t, 32> HighTable = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
// clang-format on

char16_t decodeByte(unsigned char byte)
{
    // Bytes outside 0x80-0x9F, and the unused ones marked 0, decode to the code point of the same
    // value.
    if (byte >= 0x80 && byte <= 0x9F && HighTable[byte - 0x80] != 0)
        return HighTable[byte - 0x80];
    return byte;
}

char encodeChar(char16_t c)
{
    // ASCII and 0xA0-0xFF are the same value in both encodings.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // A linear search of the 32 entries gives the byte of a mapped character.
    for (std::size_t i = 0; i < HighTable.size(); ++i)
        if (HighTable[i] == c)
            return static_cast<char>(0x80 + i);
    // An unused byte's C1 control encodes back to that byte, the reverse of decodeByte, so such
    // bytes survive a round trip.
    if (c >= 0x80 && c <= 0x9F && HighTable[c - 0x80] == 0)
        return static_cast<char>(c);
    // Any other unit, including each half of a surrogate pair, becomes '?'.
    return '?';
}

} // namespace

QString fromWindows1252(const QByteArray &bytes)
{
    QString text;
    assignFromWindows1252(text, bytes);
    return text;
}

QByteArray toWindows1252(const QString &text)
{
    // The buffer is left uninitialized because encodeWindows1252 writes every one of its
    // text.size() bytes.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    encodeWindows1252(text, bytes.data());
    return bytes;
}

void assignFromWindows1252(QString &text, QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    if (size == 0) {
        text.clear();
        return;
    }
    // Both branches leave exactly `size` elements, and the loop below overwrites all of them.
    if (text.isDetached() && text.capacity() >= size)
        text.resize(size);
    else
        text = QString(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    // Only 0x80 to 0x9F differ from their own code point.
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char byte = in[i];
        // The subtraction is unsigned, so bytes below 0x80 wrap to large values and fail the test.
        // Only 0x80-0x9F (0 to 0x1F after subtracting) go through the table.
        out[i] = byte - 0x80u < 0x20u ? decodeByte(byte) : byte;
    }
}

void encodeWindows1252(QStringView text, char *out)
{
    const char16_t *in = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = encodeChar(in[i]);
}

bool equalsWindows1252(QStringView text, QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    // Each byte reads as exactly one unit, so a difference in length already means the texts
    // differ.
    if (text.size() != size)
        return false;
    const char16_t *chars = text.utf16();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char byte = in[i];
        // Compares each unit with the decoded byte, so no decoded copy is ever built.
        if (chars[i] != (byte - 0x80u < 0x20u ? decodeByte(byte) : byte))
            return false;
    }
    return true;
}

char windows1252HighByte(char16_t c)
{
    // Also returns ASCII characters as their own byte.
    return encodeChar(c);
}

} // namespace karno
