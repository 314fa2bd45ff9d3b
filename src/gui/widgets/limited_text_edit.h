#pragma once

#include <QPlainTextEdit>

namespace karno::gui
{

// A multi-line text box that holds at most `maxLength` characters, counting
// each line break as the two characters (CR LF) the return stores. Typing
// past the limit is refused; a paste is cut to what still fits.
class LimitedTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    LimitedTextEdit(const char *name, int maxLength, QWidget *parent = nullptr);

    int maxLength() const { return m_maxLength; }

    // The text as the return stores it (lines joined by CR LF), and back.
    QString storedText() const;
    void showStoredText(const QString &text);

    // The length of `text` as stored.
    static int storedLength(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    int room() const;

    int m_maxLength;
};

} // namespace karno::gui
