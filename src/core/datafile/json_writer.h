#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace karno
{

// Writes JSON text in the order it is given, one member a line.
class JsonWriter
{
public:
    void beginObject(const char *key = nullptr);
    void endObject();
    void beginArray(const char *key = nullptr);
    void endArray();
    // An array of strings on one line.
    void stringRow(const QStringList &values, const char *key = nullptr);

    void string(const char *key, const QString &value);
    void integer(const char *key, int value);
    void boolean(const char *key, bool value);
    void number(const char *key, double value);
    void number(const char *key, float value);

    QByteArray text() const { return m_out + '\n'; }

    static QByteArray quoted(const QString &value);

private:
    void member(const char *key);

    QByteArray m_out;
    int m_depth = 0;
    bool m_first = true;
};

} // namespace karno
