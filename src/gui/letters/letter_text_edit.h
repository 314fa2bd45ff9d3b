#pragma once

#include <QTextEdit>

namespace karno::gui
{

// The letter's text box. A typed double quote becomes an apostrophe; the
// clipboard keys and Undo go to the editor's own commands, which work on
// plain text.
class LetterTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit LetterTextEdit(QWidget *parent = nullptr);

signals:
    void cutRequested();
    void copyRequested();
    void pasteRequested();
    void undoRequested();
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace karno::gui
