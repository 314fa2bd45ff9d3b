/*
 * Builds JSON text by appending to one byte buffer. Each value call first goes through member,
 * which adds the comma, newline and indent the current depth needs, and the begin and end calls
 * raise and lower that depth. Callers must pair each begin with its end: the writer keeps no
 * stack, only the depth and whether the next member is the first in its container.
 */
#include "json_writer.h"

#include <charconv>
#include <cmath>

namespace karno
{

namespace
{

template <typename T> QByteArray shortestNumber(T value)
{
    if (!std::isfinite(value))
        return "null";
    // Called without a precision, to_chars gives the shortest text that reads back to the same
    // value, e.g. 0.1 as 0.1; NaN and infinities, which JSON cannot hold, become null.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, result.ptr - buffer);
}

} // namespace

QByteArray JsonWriter::quoted(const QString &value)
{
    QByteArray out = "\"";
    for (const char c : value.toUtf8()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += QByteArray("\\u00")
                    + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    return out + '"';
}

void JsonWriter::member(const char *key)
{
    // At depth 0 nothing goes before the value, so the top-level object starts the text; inside a
    // container each member after the first gets a comma, and every member gets its own line,
    // indented two spaces per level.
    if (m_depth > 0) {
        if (!m_first)
            m_out += ',';
        m_out += '\n';
        m_out += QByteArray(2 * m_depth, ' ');
    }
    if (key)
        m_out += quoted(QString::fromLatin1(key)) + ": ";
    m_first = false;
}

void JsonWriter::beginObject(const char *key)
{
    member(key);
    m_out += '{';
    ++m_depth;
    m_first = true;
}

void JsonWriter::endObject()
{
    --m_depth;
    m_out += '\n' + QByteArray(2 * m_depth, ' ') + '}';
    m_first = false;
}

void JsonWriter::beginArray(const char *key)
{
    member(key);
    m_out += '[';
    ++m_depth;
    m_first = true;
}

void JsonWriter::endArray()
{
    --m_depth;
    m_out += '\n' + QByteArray(2 * m_depth, ' ') + ']';
    m_first = false;
}

void JsonWriter::stringRow(const QStringList &values, const char *key)
{
    member(key);
    m_out += '[';
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            m_out += ", ";
        m_out += quoted(values[i]);
    }
    m_out += ']';
}

void JsonWriter::string(const char *key, const QString &value)
{
    member(key);
    m_out += quoted(value);
}

void JsonWriter::integer(const char *key, int value)
{
    member(key);
    m_out += QByteArray::number(value);
}

void JsonWriter::boolean(const char *key, bool value)
{
    member(key);
    m_out += value ? "true" : "false";
}

void JsonWriter::number(const char *key, double value)
{
    member(key);
    m_out += shortestNumber(value);
}

void JsonWriter::number(const char *key, float value)
{
    member(key);
    m_out += shortestNumber(value);
}

} // namespace karno
