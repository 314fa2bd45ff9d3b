#pragma once

#include "core/letters/letter_kind.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QTextCharFormat;
class QComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QTextDocument;
class QToolBar;

namespace karno
{
class LetterEditorModel;
class PrintQueue;
} // namespace karno

namespace karno::gui
{

class LetterRuler;
class LetterTextEdit;

// The letter editor (frmedit): a small word processor for the two client
// letters. It shows the model's text and runs the model's commands; it is
// created once and only hidden when closed.
class LetterEditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit LetterEditorWindow(LetterEditorModel &model, QWidget *parent = nullptr);

    // The dispatcher of every editor command. `kind` is "Preparer",
    // "Billing" or empty (the letter shown); `action` one of "First Time",
    // "Show", "New", "Open", "Save", "Save As", "Print", "Exit". The file
    // name and directory are not used (callers pass them empty).
    void ChangeFrmedit(const QString &fileName, const QString &directory, const QString &kind, const QString &action);

    // The Letters menu's entries.
    void showLetter(LetterKind kind);

    LetterTextEdit *textBox() const { return m_text; }
    // The print system asked about the printer's queue (the system's by default).
    void setPrintQueue(PrintQueue &queue) { m_queue = &queue; }
    // Print after the printer dialog: the whole text on `printer` (only the
    // selected text when its print range is Selection), on Letter paper, once
    // its queue can take the job.
    void printOn(QPrinter &printer);
    // What printOn prints: the whole text or the selection, merged.
    std::unique_ptr<QTextDocument> letterToPrint(const QPrinter &printer) const;
    // The printed line's width in screen pixels, which the text wraps to.
    int lineWidthPixels() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    LetterEditorModel &m_model;
    PrintQueue *m_queue = nullptr;
    LetterTextEdit *m_text;
    LetterRuler *m_ruler;
    QToolBar *m_toolbar;
    QComboBox *m_fonts;
    QComboBox *m_sizes;
    QMenu *m_insertMenu;
    QAction *m_assign;
    QAction *m_saveButton;
    QAction *m_bold;
    QAction *m_italic;
    QAction *m_underline;
    QLabel *m_clock;
    QLabel *m_insertState;

    void buildMenus();
    void buildToolbar();
    void buildFontBand(QToolBar *band);
    QAction *action(const char *name, const QString &caption, void (LetterEditorWindow::*slot)());

    void layoutWindow();
    void viewChanged();
    void showSelectionFormat();
    void applyCharFormat(const QTextCharFormat &format);

    void newTemplate();
    void open();
    void assign();
    void saveAs();
    void print();
    void exit();
    void cut();
    void copy();
    void paste();
    void undo();
    void selectAll();
    void toggleView();
    void fontDialog();
    void marginsDialog();
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void toggleBullets();
    void alignLeft();
    void alignCenter();
    void alignRight();
    void insertField(int number);
};

} // namespace karno::gui
