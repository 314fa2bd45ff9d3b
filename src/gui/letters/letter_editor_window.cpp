/*
 * The main window of the client-letter editor: a text box editing the model's own document, a
 * ruler above it, menus, a toolbar, a font band and a status bar with a clock. Most commands hand
 * straight to LetterEditorModel, which calls back through layoutChanged, viewChanged and
 * captionChanged to resize the window, restyle it for the resolved view, or retitle it. The text
 * wraps at a fixed pixel width worked out from the model's line width in twips. Printing sends
 * either the whole letter or only the selection, always with fields merged, to a print queue, and
 * can also draw an archive copy. ChangeFrmedit dispatches commands given as kind and action
 * strings.
 */
#include "letter_editor_window.h"

#include "core/letters/letter_editor_model.h"
#include "core/letters/merge_fields.h"
#include "core/letters/rtf_reader.h"
#include "core/letters/rtf_writer.h"
#include "core/session/prompter.h"
#include "core/session/session.h"
#include "font_dialog.h"
#include "gui/printing/session_printer.h"
#include "letter_ruler.h"
#include "letter_text_edit.h"
#include "margins_dialog.h"
#include "print/letter_printer.h"
#include "print/print_archive.h"
#include "print/print_queue.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace karno::gui
{

namespace
{

// Left margin of the column holding the ruler and the text box; it also counts toward the window's
// width.
constexpr int TextLeftTwips = 100;
// Further width added to the window beyond the text box and its left margin.
constexpr int WindowExtraTwips = 350;
constexpr int ViewportPadding = 4; // the text box's own padding

// 1440 twips make an inch. At 96 dpi, 100 twips gives 100 * 96 / 1440 = 6.67, which rounds to 7
// pixels.
int twipsToPixels(const QWidget *widget, int twips)
{
    return static_cast<int>(std::lround(twips * widget->logicalDpiX() / 1440.0));
}

// The selection as plain text, paragraphs ending in line feeds.
QString selectedPlainText(const QTextCursor &cursor)
{
    // selectedText marks paragraph and line breaks with Unicode separators; replacing them gives
    // the clipboard ordinary line feeds.
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// A copy of `text` holding only the characters from `start` to `end`, each
// with its own character and paragraph formats.
std::unique_ptr<QTextDocument> documentPart(const QTextDocument &text, int start, int end)
{
    // The clone keeps every format. The tail after `end` is cut first, so `start` still points at
    // the same character. For start 5 and end 12, the tail goes first and then characters 0 to 5,
    // leaving 7 characters.
    std::unique_ptr<QTextDocument> part(text.clone());
    QTextCursor cut(part.get());
    cut.setPosition(end);
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cut.setPosition(start);
    // Removing the head merges the kept text into the document's first block and gives it that
    // block's format. The format of the block holding `start` is saved beforehand so it can be
    // restored.
    const QTextBlockFormat firstParagraph = cut.blockFormat();
    cut.setPosition(0, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cut.setBlockFormat(firstParagraph); // not that of the letter's first paragraph
    return part;
}

} // namespace

LetterEditorWindow::LetterEditorWindow(LetterEditorModel &model, QWidget *parent)
    : QMainWindow(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("frmedit"));
    setWindowTitle(QStringLiteral("Client Preparation Letter"));

    m_text = new LetterTextEdit(this);
    // The box shows the model's document itself, so every edit lands directly in m_model.text.
    m_text->setDocument(&m_model.text);
    m_ruler = new LetterRuler(this);

    // buildMenus must come first: buildToolbar puts the bold, italic and underline entries it
    // creates onto the toolbar, and it builds m_fonts and m_sizes, which showSelectionFormat
    // reads.
    buildMenus();
    buildToolbar();

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(twipsToPixels(this, TextLeftTwips), 0, 0, 0);
    column->setSpacing(0);
    // Left alignment keeps the fixed-width ruler and text box flush with the margin instead of
    // centred.
    column->addWidget(m_ruler, 0, Qt::AlignLeft);
    column->addWidget(m_text, 1, Qt::AlignLeft);
    setCentralWidget(central);

    QStatusBar *status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    m_clock = new QLabel(this);
    m_insertState = new QLabel(QStringLiteral("INS"), this);
    status->addPermanentWidget(m_insertState);
    status->addPermanentWidget(m_clock);
    // The clock refreshes every 10 seconds and is also set once at once, so it is not blank for
    // the first interval; "h:mm AP" shows, for example, 3:07 PM.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this,
        [this] { m_clock->setText(QTime::currentTime().toString(QStringLiteral("h:mm AP"))); });
    timer->start(10000);
    m_clock->setText(QTime::currentTime().toString(QStringLiteral("h:mm AP")));

    // The text box's own cut, copy, paste and undo requests are routed to this window's versions,
    // so keys and menus behave alike, with the undo snapshot and the quote replacement.
    connect(m_text, &LetterTextEdit::cutRequested, this, &LetterEditorWindow::cut);
    connect(m_text, &LetterTextEdit::copyRequested, this, &LetterEditorWindow::copy);
    connect(m_text, &LetterTextEdit::pasteRequested, this, &LetterEditorWindow::paste);
    connect(m_text, &LetterTextEdit::undoRequested, this, &LetterEditorWindow::undo);
    connect(m_text, &LetterTextEdit::clicked, this, &LetterEditorWindow::showSelectionFormat);
    connect(m_text, &QTextEdit::currentCharFormatChanged, this, &LetterEditorWindow::showSelectionFormat);

    // These callbacks capture `this`, so the model may run them only while this window exists.
    m_model.layoutChanged = [this] { layoutWindow(); };
    m_model.viewChanged = [this] { viewChanged(); };
    m_model.captionChanged = [this](const QString &caption) { setWindowTitle(caption); };

    // layoutWindow keeps the height set here and replaces the width with one worked out from the
    // line width.
    resize(800, 600);
    layoutWindow();
    showSelectionFormat();
}

// Makes a QAction owned by the window, with the given object name, that runs a slot taking no
// arguments when triggered; triggered's checked flag is dropped.
QAction *LetterEditorWindow::action(const char *name, const QString &caption, void (LetterEditorWindow::*slot)())
{
    auto *entry = new QAction(caption, this);
    entry->setObjectName(QLatin1String(name));
    connect(entry, &QAction::triggered, this, slot);
    return entry;
}

void LetterEditorWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuEditorFile"));
    file->addAction(action("mnuEditorNew", QStringLiteral("&New Template"), &LetterEditorWindow::newTemplate));
    file->addAction(action("mnuEditorOpen", QStringLiteral("&Open Template..."), &LetterEditorWindow::open));
    file->addAction(action("mnuEditorSaveAs", QStringLiteral("Save &As Template..."), &LetterEditorWindow::saveAs));
    file->addSeparator();
    // Kept so viewChanged can disable assigning while the merged view is shown.
    m_assign = action(
        "mnuEditorSave", QStringLiteral("&Assign this Template to Current Client"), &LetterEditorWindow::assign);
    file->addAction(m_assign);
    file->addSeparator();
    file->addAction(action("mnuEditorPageSetUp", QStringLiteral("Page &Setup"), &LetterEditorWindow::marginsDialog));
    file->addAction(action("mnuEditorPrint", QStringLiteral("&Print"), &LetterEditorWindow::print));
    file->addSeparator();
    file->addAction(action(
        "mnuEditorExit", QStringLiteral("&Close and Return to Property Tax Program"), &LetterEditorWindow::exit));

    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEditorEdit"));
    QAction *undoEntry = action("mnuundo", QStringLiteral("Undo"), &LetterEditorWindow::undo);
    undoEntry->setShortcut(QKeySequence::Undo);
    edit->addAction(undoEntry);
    edit->addSeparator();
    QAction *cutEntry = action("mnuEditorCut", QStringLiteral("&Cut"), &LetterEditorWindow::cut);
    cutEntry->setShortcut(QKeySequence::Cut);
    QAction *copyEntry = action("mnuEditorCopy", QStringLiteral("C&opy"), &LetterEditorWindow::copy);
    copyEntry->setShortcut(QKeySequence::Copy);
    QAction *pasteEntry = action("mnuEditorPaste", QStringLiteral("&Paste"), &LetterEditorWindow::paste);
    pasteEntry->setShortcut(QKeySequence::Paste);
    edit->addActions({ cutEntry, copyEntry, pasteEntry });
    edit->addSeparator();
    QAction *selectAllEntry = action("mnuselectall", QStringLiteral("&Select All"), &LetterEditorWindow::selectAll);
    selectAllEntry->setShortcut(QKeySequence::SelectAll);
    edit->addAction(selectAllEntry);

    m_insertMenu = bar->addMenu(QStringLiteral("&Insert"));
    m_insertMenu->setObjectName(QStringLiteral("mnuEditorInsert"));
    QMenu *fields = m_insertMenu->addMenu(QStringLiteral("&Fields"));
    fields->setObjectName(QStringLiteral("mnuEditorInsertFields"));
    // Fields are numbered from 1: caption i inserts field i + 1, and the first entry is named
    // mnuEditorInsertField(1).
    const QStringList &captions = mergeFieldCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        QAction *field = fields->addAction(captions.at(i));
        field->setObjectName(QStringLiteral("mnuEditorInsertField(%1)").arg(i + 1));
        connect(field, &QAction::triggered, this, [this, i] { insertField(i + 1); });
    }

    // View is a plain action on the menu bar, not a menu; each trigger flips the model between its
    // two views.
    QAction *view = bar->addAction(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuEditorView"));
    connect(view, &QAction::triggered, this, &LetterEditorWindow::toggleView);

    QMenu *format = bar->addMenu(QStringLiteral("F&ormat"));
    format->setObjectName(QStringLiteral("mnuEditorFormat"));
    format->addAction(action("mnufonts", QStringLiteral("&Fonts..."), &LetterEditorWindow::fontDialog));
    format->addSeparator();
    format->addAction(action("mnuMargins", QStringLiteral("&Margins..."), &LetterEditorWindow::marginsDialog));
    format->addSeparator();
    m_bold = action("mnuEditorBold", QStringLiteral("&Bold"), &LetterEditorWindow::toggleBold);
    m_italic = action("mnuEditorItalic", QStringLiteral("&Italic"), &LetterEditorWindow::toggleItalic);
    m_underline = action("munEditorUnderline", QStringLiteral("&Underline"), &LetterEditorWindow::toggleUnderline);
    // Checkable, so showSelectionFormat can tick them to match the text and the toggle slots can
    // read the new state.
    for (QAction *style : { m_bold, m_italic, m_underline }) {
        style->setCheckable(true);
        format->addAction(style);
    }
}

void LetterEditorWindow::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    // `key` serves as the caption and as the object-name suffix. SP_CustomBase means no icon, so
    // the button shows its text.
    const auto button
        = [this](const char *key, const QString &tip, QStyle::StandardPixmap icon, void (LetterEditorWindow::*slot)()) {
              QAction *entry = action(key, QString::fromLatin1(key), slot);
              entry->setObjectName(QStringLiteral("Toolbar1_") + QLatin1String(key));
              entry->setToolTip(tip);
              if (icon != QStyle::SP_CustomBase)
                  entry->setIcon(style()->standardIcon(icon));
              m_toolbar->addAction(entry);
              return entry;
          };
    button("New", QStringLiteral("New Letter for Client"), QStyle::SP_FileIcon, &LetterEditorWindow::newTemplate);
    button("Open", QStringLiteral("Open Client Letter"), QStyle::SP_DialogOpenButton, &LetterEditorWindow::open);
    // Kept so viewChanged can disable it together with the Assign menu entry.
    m_saveButton = button(
        "Save", QStringLiteral("Save Client Letter"), QStyle::SP_DialogSaveButton, &LetterEditorWindow::assign);
    button("Print", QStringLiteral("Print"), QStyle::SP_CustomBase, &LetterEditorWindow::print);
    m_toolbar->addSeparator();
    button("Cut", QStringLiteral("Cut"), QStyle::SP_CustomBase, &LetterEditorWindow::cut);
    button("Copy", QStringLiteral("Copy"), QStyle::SP_CustomBase, &LetterEditorWindow::copy);
    button("Paste", QStringLiteral("Paste"), QStyle::SP_CustomBase, &LetterEditorWindow::paste);
    m_toolbar->addSeparator();
    button("Left", QStringLiteral("Left"), QStyle::SP_CustomBase, &LetterEditorWindow::alignLeft);
    button("Right", QStringLiteral("Right"), QStyle::SP_CustomBase, &LetterEditorWindow::alignRight);
    button("Center", QStringLiteral("Center"), QStyle::SP_CustomBase, &LetterEditorWindow::alignCenter);
    m_toolbar->addSeparator();
    // Bold, Italic and Underline share the Format menu's entries: the
    // button is pressed when the entry is checked.
    // Short faces keep every button on the band at the editor's usual width.
    m_bold->setIconText(QStringLiteral("B"));
    m_italic->setIconText(QStringLiteral("I"));
    m_underline->setIconText(QStringLiteral("U"));
    // The toolbar reuses the same QAction objects as the Format menu, so both always show one
    // checked state.
    m_toolbar->addActions({ m_bold, m_italic, m_underline });
    QFont face = m_toolbar->font();
    for (QAction *style : { m_bold, m_italic, m_underline }) {
        face.setBold(style == m_bold);
        face.setItalic(style == m_italic);
        face.setUnderline(style == m_underline);
        // widgetForAction returns the tool button that addActions just created for that entry.
        m_toolbar->widgetForAction(style)->setFont(face);
    }
    button("Bullets", QStringLiteral("Bullets"), QStyle::SP_CustomBase, &LetterEditorWindow::toggleBullets)
        ->setIconText(QStringLiteral("\u2022 List"));

    // The font band starts a new toolbar row below the buttons.
    addToolBarBreak();
    QToolBar *band = addToolBar(QStringLiteral("CoolBar2"));
    band->setObjectName(QStringLiteral("CoolBar2"));
    band->setMovable(false);
    buildFontBand(band);
}

void LetterEditorWindow::buildFontBand(QToolBar *band)
{
    m_fonts = new QComboBox(band);
    m_fonts->setObjectName(QStringLiteral("cbofonts"));
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    m_fonts->addItems(families);
    m_fonts->setMinimumContentsLength(20);
    // Editable, so that a font the system only knows by another name still shows.
    m_fonts->setEditable(true);
    // NoInsert keeps typed names out of the list.
    m_fonts->setInsertPolicy(QComboBox::NoInsert);
    m_sizes = new QComboBox(band);
    m_sizes->setObjectName(QStringLiteral("cboFontSize"));
    for (int size = 5; size <= 72; ++size)
        m_sizes->addItem(QString::number(size));
    band->addWidget(m_fonts);
    band->addWidget(m_sizes);
    // textActivated fires only on the user's choice, not on setCurrentText, so showSelectionFormat
    // can update these boxes without reapplying a format.
    connect(m_fonts, &QComboBox::textActivated, this, [this](const QString &family) {
        QTextCharFormat format;
        format.setFontFamilies(QStringList { family });
        applyCharFormat(format);
    });
    // The size box is not editable, so its text is always one of the whole numbers 5 to 72.
    connect(m_sizes, &QComboBox::textActivated, this, [this](const QString &size) {
        QTextCharFormat format;
        format.setFontPointSize(size.toDouble());
        applyCharFormat(format);
    });
}

// Never under 20 pixels, so a zero or negative line width still leaves a usable text box.
int LetterEditorWindow::lineWidthPixels() const
{
    return std::max(20, twipsToPixels(this, m_model.lineWidthTwips()));
}

void LetterEditorWindow::layoutWindow()
{
    const int line = lineWidthPixels();
    m_text->setLineWrapMode(QTextEdit::FixedPixelWidth);
    m_text->setLineWrapColumnOrWidth(line);
    // The box is the line plus the padding and frame on both sides plus the scroll bar. For
    // example, a line of 624 pixels with padding 4, frame 1 and a 17-pixel scroll bar gives 624 +
    // 8 + 2 + 17 = 651.
    const int boxWidth
        = line + 2 * ViewportPadding + 2 * m_text->frameWidth() + m_text->verticalScrollBar()->sizeHint().width();
    m_text->setFixedWidth(boxWidth);
    m_ruler->setFixedWidth(boxWidth);
    // The ruler's zero sits at the frame plus padding, where the text's first character is drawn.
    m_ruler->setTextLeft(m_text->frameWidth() + ViewportPadding);
    // Only the width changes. At 96 dpi the 450 extra twips add 30 pixels, so a 651-pixel box
    // gives a 681-pixel window.
    resize(boxWidth + twipsToPixels(this, TextLeftTwips + WindowExtraTwips), height());
}

// The first two arguments are ignored. A kind other than Preparer or Billing keeps the model's
// current kind, and an unknown action does nothing.
void LetterEditorWindow::ChangeFrmedit(const QString &, const QString &, const QString &kind, const QString &action)
{
    if (kind == QLatin1String("Preparer"))
        m_model.setKind(LetterKind::Preparer);
    else if (kind == QLatin1String("Billing"))
        m_model.setKind(LetterKind::Billing);

    // First Time prepares the model and resets the window's size without showing it.
    if (action == QLatin1String("First Time")) {
        m_model.firstTime(m_model.kind());
        resize(800, 600);
        layoutWindow();
    } else if (action == QLatin1String("Show")) {
        // The flag is cleared only after the model has loaded the letter and the window is shown,
        // so the letter starts out counted as unedited.
        m_model.show(m_model.kind());
        m_text->moveCursor(QTextCursor::Start);
        layoutWindow();
        show();
        raise();
        activateWindow();
        m_model.state.editchanged = false;
    } else if (action == QLatin1String("New")) {
        newTemplate();
    } else if (action == QLatin1String("Open")) {
        open();
    } else if (action == QLatin1String("Save")) {
        assign();
    } else if (action == QLatin1String("Save As")) {
        saveAs();
    } else if (action == QLatin1String("Print")) {
        print();
    } else if (action == QLatin1String("Exit")) {
        exit();
    }
}

// Same as the Show command with the kind's name.
void LetterEditorWindow::showLetter(LetterKind kind)
{
    ChangeFrmedit({}, {}, letterKindName(kind), QStringLiteral("Show"));
}

// The close is refused and exit runs instead, so the model's exit handling always runs and the
// window is only hidden.
void LetterEditorWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    exit();
}

void LetterEditorWindow::newTemplate()
{
    m_model.newTemplate();
}
void LetterEditorWindow::open()
{
    m_model.open();
}
void LetterEditorWindow::assign()
{
    m_model.assign();
}
void LetterEditorWindow::saveAs()
{
    m_model.saveAs();
}

void LetterEditorWindow::exit()
{
    m_model.exit();
    hide();
}

// sessionPrinter is shared, so settings made here carry over to later print jobs. Page ranges are
// turned off, and Selection is offered, and preselected, only while text is selected.
void LetterEditorWindow::print()
{
    // The printer chosen in the print dialog's Setup, on Letter paper.
    QPrinter &printer = sessionPrinter();
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, m_text->textCursor().hasSelection());
    if (m_text->textCursor().hasSelection())
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printOn(printer);
    // Resetting the copy count and the range makes the next print dialog start again from one copy
    // of all pages.
    printer.setCopyCount(1); // the print dialog's copies are its copies box's
    printer.setPrintRange(QPrinter::AllPages);
}

std::unique_ptr<QTextDocument> LetterEditorWindow::letterToPrint(const QPrinter &printer) const
{
    // "Selection" chosen in the print dialog prints the selected text alone.
    const QTextCursor cursor = m_text->textCursor();
    std::unique_ptr<QTextDocument> letter;
    // The selection alone is printed only if the dialog's range is Selection and text is still
    // selected.
    if (printer.printRange() == QPrinter::Selection && cursor.hasSelection())
        letter = documentPart(m_model.text, cursor.selectionStart(), cursor.selectionEnd());
    else
        letter.reset(m_model.text.clone());
    // A letter goes out to the client merged, whichever view the editor shows.
    if (!m_model.state.resolved) {
        auto merged = std::make_unique<QTextDocument>();
        merged->setDefaultFont(m_model.text.defaultFont());
        readRtf(m_model.resolve(writeRtf(*letter)), *merged);
        letter = std::move(merged);
    }
    return letter;
}

void LetterEditorWindow::printOn(QPrinter &printer)
{
    // Letter paper is set again here if the printer has any other page size.
    if (!printer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::Letter)))
        printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setDocName(windowTitle());
    // The system queue is made only when no queue was supplied. It is declared before `queued` so
    // it is destroyed after it.
    std::unique_ptr<PrintQueue> systemQueue;
    if (!m_queue)
        systemQueue = systemPrintQueue();
    Prompter &prompter = m_model.session.prompter;
    // As with the forms: a queue that cannot print is named before the job, a
    // job that never reached it after. Another printer is chosen in the
    // printer dialog this command shows.
    QueuedJob queued(m_queue ? *m_queue : *systemQueue, printer, PrinterDialogWay);
    // A refusal stops the command before anything is drawn or archived.
    if (!queued.refusal().isEmpty()) {
        prompter.inform(PrinterProblemTitle, queued.refusal(), MessageIcon::Warning);
        return;
    }
    const std::unique_ptr<QTextDocument> letter = letterToPrint(printer);
    const LetterMarginsTwips margins = toTwips(m_model.margins());
    const PageKind page = m_model.kind() == LetterKind::Preparer ? PageKind::FormLetter : PageKind::BillingLetter;
    // Without an installed archiver no copy is made.
    PrintArchiver *archiver = installedPrintArchiver();
    std::unique_ptr<PrintArchiveCopy> archive
        = archiver ? archiver->begin(m_model.session.doc, { page }, printer) : nullptr;

    QPainter painter;
    // If painting cannot begin, the arrival check at the end is skipped too.
    if (!painter.begin(&printer))
        return; // the command ends quietly; the unfinished copy is dropped
    // PrintLetterText answers the number of sheets it drew; the archive copy needs that count.
    PrintLetterText(painter, printer, *letter, margins);
    painter.end();
    if (archive) {
        // The job's copy: the same letter drawn the same way on its PDF.
        QString error;
        QString path;
        QPainter copyPainter;
        // finish answers the copy's path or fills `error`; archived receives both either way,
        // including the error from a copy that could not be started.
        if (copyPainter.begin(&archive->printer())) {
            const int sheets = PrintLetterText(copyPainter, archive->printer(), *letter, margins);
            copyPainter.end();
            path = archive->finish(sheets, error);
        } else {
            error = archive->notWrittenError();
        }
        archiver->archived(path, error);
    }
    // Checked after drawing: a job the queue never received is reported then.
    if (const QString missing = queued.notArrived(); !missing.isEmpty())
        prompter.inform(PrinterProblemTitle, missing, MessageIcon::Warning);
}

void LetterEditorWindow::cut()
{
    QTextCursor cursor = m_text->textCursor();
    // Snapshot of the plain text before the removal, which undo restores.
    m_model.state.UndoSnapshot = m_model.text.toPlainText();
    QClipboard *clipboard = QApplication::clipboard();
    // Only plain text is put on the clipboard; formatting is not copied.
    clipboard->clear();
    clipboard->setText(selectedPlainText(cursor));
    cursor.removeSelectedText();
}

void LetterEditorWindow::copy()
{
    QApplication::clipboard()->setText(selectedPlainText(m_text->textCursor()));
}

void LetterEditorWindow::paste()
{
    // The pasted text is plain and has double quotes turned into apostrophes; insertText replaces
    // any selection.
    m_model.state.UndoSnapshot = m_model.text.toPlainText();
    QString pasted = QApplication::clipboard()->text();
    pasted.replace(QLatin1Char('"'), QLatin1Char('\''));
    m_text->textCursor().insertText(pasted);
}

void LetterEditorWindow::undo()
{
    // A snapshot, once taken, replaces the whole document with that plain text on every undo,
    // because nothing here clears it; with no snapshot the text box's own undo runs.
    if (!m_model.state.UndoSnapshot.isEmpty())
        m_model.text.setPlainText(m_model.state.UndoSnapshot);
    else
        m_text->undo();
}

void LetterEditorWindow::selectAll()
{
    m_text->selectAll();
}

void LetterEditorWindow::toggleView()
{
    m_model.toggleView();
}

// The merged view gets the tool-tip background, and inserting fields and assigning the template
// are disabled until the view flips back.
void LetterEditorWindow::viewChanged()
{
    const bool resolved = m_model.state.resolved;
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base,
        resolved ? QApplication::palette().color(QPalette::ToolTipBase)
                 : QApplication::palette().color(QPalette::Base));
    m_text->setPalette(palette);
    m_insertMenu->setEnabled(!resolved);
    m_insertMenu->menuAction()->setEnabled(!resolved);
    m_assign->setEnabled(!resolved);
    m_saveButton->setEnabled(!resolved);
}

void LetterEditorWindow::insertField(int number)
{
    QTextCursor cursor = m_text->textCursor();
    m_model.insertField(cursor, number);
    // The cursor the model moved is put back into the text box.
    m_text->setTextCursor(cursor);
}

void LetterEditorWindow::fontDialog()
{
    // Seeded from the format at the cursor; on Accept its format is merged in.
    FontDialog dialog(m_text->currentCharFormat(), this);
    if (dialog.exec() == QDialog::Accepted)
        applyCharFormat(dialog.chosenFormat());
}

void LetterEditorWindow::marginsDialog()
{
    MarginsDialog dialog(m_model.margins(), m_model.session.prompter, this);
    if (dialog.exec() == QDialog::Accepted)
        m_model.setMarginsFromDialog(dialog.margins());
}

// Merges into the selection, or into the typing format when nothing is selected, refreshes the
// controls and gives the focus back to the text from the toolbar or combo box.
void LetterEditorWindow::applyCharFormat(const QTextCharFormat &format)
{
    m_text->mergeCurrentCharFormat(format);
    showSelectionFormat();
    m_text->setFocus();
}

void LetterEditorWindow::showSelectionFormat()
{
    const QTextCharFormat format = m_text->currentCharFormat();
    const QStringList families = format.fontFamilies().toStringList();
    // A format with no family or size of its own shows the document's default font; sizes are
    // rounded, so 10.5 shows as 11.
    const QString family = families.isEmpty() ? m_model.text.defaultFont().family() : families.first();
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : m_model.text.defaultFont().pointSizeF();
    m_fonts->setCurrentText(family);
    m_sizes->setCurrentText(QString::number(static_cast<int>(std::lround(points))));
    // setChecked does not emit triggered, so ticking these entries does not reapply a format.
    m_bold->setChecked(format.fontWeight() > QFont::Medium);
    m_italic->setChecked(format.fontItalic());
    m_underline->setChecked(format.fontUnderline());
}

void LetterEditorWindow::toggleBold()
{
    QTextCharFormat format;
    // A checkable QAction changes its checked state before triggered is emitted, so isChecked is
    // already the new state.
    format.setFontWeight(m_bold->isChecked() ? QFont::Bold : QFont::Normal);
    applyCharFormat(format);
}

void LetterEditorWindow::toggleItalic()
{
    QTextCharFormat format;
    format.setFontItalic(m_italic->isChecked());
    applyCharFormat(format);
}

void LetterEditorWindow::toggleUnderline()
{
    QTextCharFormat format;
    format.setFontUnderline(m_underline->isChecked());
    applyCharFormat(format);
}

void LetterEditorWindow::toggleBullets()
{
    QTextCursor cursor = m_text->textCursor();
    // Covers every block from the one holding the selection's start through the one holding its
    // end.
    QTextBlock first = m_model.text.findBlock(cursor.selectionStart());
    const QTextBlock last = m_model.text.findBlock(cursor.selectionEnd());
    bool allBullets = true;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        allBullets = allBullets && block.textList() != nullptr;
        if (block == last)
            break;
    }
    // One edit block, so the whole change is a single undo step.
    cursor.beginEditBlock();
    QTextList *list = nullptr;
    // If every block is bulleted, all are removed from their lists. Otherwise plain blocks join
    // the most recent list in the range. For plain A, listed B in list L, then plain C: A creates
    // a new disc list, B makes L current, and C joins L.
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        QTextCursor at(block);
        if (allBullets) {
            block.textList()->remove(block);
            QTextBlockFormat format = block.blockFormat();
            // Indent is set back to 0 after the block leaves its list.
            format.setIndent(0);
            at.setBlockFormat(format);
        } else if (!block.textList()) {
            if (list)
                list->add(block);
            else
                list = at.createList(QTextListFormat::ListDisc);
        } else {
            list = block.textList();
        }
        if (block == last)
            break;
    }
    cursor.endEditBlock();
    m_text->setFocus();
}

void LetterEditorWindow::alignLeft()
{
    // AlignAbsolute keeps left and right from swapping in right-to-left text.
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    m_text->setFocus();
}

void LetterEditorWindow::alignCenter()
{
    m_text->setAlignment(Qt::AlignHCenter);
    m_text->setFocus();
}

void LetterEditorWindow::alignRight()
{
    m_text->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    m_text->setFocus();
}

} // namespace karno::gui
