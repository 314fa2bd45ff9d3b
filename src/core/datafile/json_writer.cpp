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
    if (depth_ > 0) {
        if (!first_)
            out_ += ',';
        out_ += '\n';
        out_ += QByteArray(2 * depth_, ' ');
    }
    if (key)
        out_ += quoted(QString::fromLatin1(key)) + ": ";
    first_ = false;
}

void JsonWriter::beginObject(const char *key)
{
    member(key);
    out_ += '{';
    ++depth_;
    first_ = true;
}

void JsonWriter::endObject()
{
    --depth_;
    out_ += '\n' + QByteArray(2 * depth_, ' ') + '}';
    first_ = false;
}

void JsonWriter::beginArray(const char *key)
{
    member(key);
    out_ += '[';
    ++depth_;
    first_ = true;
}

void JsonWriter::endArray()
{
    --depth_;
    out_ += '\n' + QByteArray(2 * depth_, ' ') + ']';
    first_ = false;
}

void JsonWriter::stringRow(const QStringList &values, const char *key)
{
    member(key);
    out_ += '[';
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out_ += ", ";
        out_ += quoted(values[i]);
    }
    out_ += ']';
}

void JsonWriter::string(const char *key, const QString &value)
{
    member(key);
    out_ += quoted(value);
}

void JsonWriter::integer(const char *key, int value)
{
    member(key);
    out_ += QByteArray::number(value);
}

void JsonWriter::boolean(const char *key, bool value)
{
    member(key);
    out_ += value ? "true" : "false";
}

void JsonWriter::number(const char *key, double value)
{
    member(key);
    out_ += shortestNumber(value);
}

void JsonWriter::number(const char *key, float value)
{
    member(key);
    out_ += shortestNumber(value);
}

} // namespace karno
