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
#include <QDir>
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

constexpr int TextLeftTwips = 100;
constexpr int WindowExtraTwips = 350;
constexpr int ViewportPadding = 4; // the text box's own padding

int twipsToPixels(const QWidget *widget, int twips)
{
    return static_cast<int>(std::lround(twips * widget->logicalDpiX() / 1440.0));
}

// The selection as plain text, paragraphs ending in line feeds.
QString selectedPlainText(const QTextCursor &cursor)
{
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// A copy of `text` holding only the characters from `start` to `end`, each
// with its own character and paragraph formats.
std::unique_ptr<QTextDocument> documentPart(const QTextDocument &text, int start, int end)
{
    std::unique_ptr<QTextDocument> part(text.clone());
    QTextCursor cut(part.get());
    cut.setPosition(end);
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cut.setPosition(start);
    const QTextBlockFormat firstParagraph = cut.blockFormat();
    cut.setPosition(0, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cut.setBlockFormat(firstParagraph); // not that of the letter's first paragraph
    return part;
}

} // namespace

LetterEditorWindow::LetterEditorWindow(LetterEditorModel &model, QWidget *parent)
    : QMainWindow(parent)
    , model_(model)
{
    setObjectName(QStringLiteral("frmedit"));
    setWindowTitle(QStringLiteral("Client Preparation Letter"));

    text_ = new LetterTextEdit(this);
    text_->setDocument(&model_.text);
    ruler_ = new LetterRuler(this);

    buildMenus();
    buildToolbar();

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(twipsToPixels(this, TextLeftTwips), 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ruler_, 0, Qt::AlignLeft);
    column->addWidget(text_, 1, Qt::AlignLeft);
    setCentralWidget(central);

    QStatusBar *status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    clock_ = new QLabel(this);
    insertState_ = new QLabel(QStringLiteral("INS"), this);
    status->addPermanentWidget(insertState_);
    status->addPermanentWidget(clock_);
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this,
        [this] { clock_->setText(QTime::currentTime().toString(QStringLiteral("h:mm AP"))); });
    timer->start(10000);
    clock_->setText(QTime::currentTime().toString(QStringLiteral("h:mm AP")));

    connect(text_, &LetterTextEdit::cutRequested, this, &LetterEditorWindow::cut);
    connect(text_, &LetterTextEdit::copyRequested, this, &LetterEditorWindow::copy);
    connect(text_, &LetterTextEdit::pasteRequested, this, &LetterEditorWindow::paste);
    connect(text_, &LetterTextEdit::undoRequested, this, &LetterEditorWindow::undo);
    connect(text_, &LetterTextEdit::clicked, this, &LetterEditorWindow::showSelectionFormat);
    connect(text_, &QTextEdit::currentCharFormatChanged, this, &LetterEditorWindow::showSelectionFormat);

    model_.layoutChanged = [this] { layoutWindow(); };
    model_.viewChanged = [this] { viewChanged(); };
    model_.captionChanged = [this](const QString &caption) { setWindowTitle(caption); };

    resize(800, 600);
    layoutWindow();
    showSelectionFormat();
}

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
    assign_ = action(
        "mnuEditorSave", QStringLiteral("&Assign this Template to Current Client"), &LetterEditorWindow::assign);
    file->addAction(assign_);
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

    insertMenu_ = bar->addMenu(QStringLiteral("&Insert"));
    insertMenu_->setObjectName(QStringLiteral("mnuEditorInsert"));
    QMenu *fields = insertMenu_->addMenu(QStringLiteral("&Fields"));
    fields->setObjectName(QStringLiteral("mnuEditorInsertFields"));
    const QStringList &captions = mergeFieldCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        QAction *field = fields->addAction(captions.at(i));
        field->setObjectName(QStringLiteral("mnuEditorInsertField(%1)").arg(i + 1));
        connect(field, &QAction::triggered, this, [this, i] { insertField(i + 1); });
    }

    QAction *view = bar->addAction(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuEditorView"));
    connect(view, &QAction::triggered, this, &LetterEditorWindow::toggleView);

    QMenu *format = bar->addMenu(QStringLiteral("F&ormat"));
    format->setObjectName(QStringLiteral("mnuEditorFormat"));
    format->addAction(action("mnufonts", QStringLiteral("&Fonts..."), &LetterEditorWindow::fontDialog));
    format->addSeparator();
    format->addAction(action("mnuMargins", QStringLiteral("&Margins..."), &LetterEditorWindow::marginsDialog));
    format->addSeparator();
    bold_ = action("mnuEditorBold", QStringLiteral("&Bold"), &LetterEditorWindow::toggleBold);
    italic_ = action("mnuEditorItalic", QStringLiteral("&Italic"), &LetterEditorWindow::toggleItalic);
    underline_ = action("munEditorUnderline", QStringLiteral("&Underline"), &LetterEditorWindow::toggleUnderline);
    for (QAction *style : { bold_, italic_, underline_ }) {
        style->setCheckable(true);
        format->addAction(style);
    }
}

void LetterEditorWindow::buildToolbar()
{
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    const auto button
        = [this](const char *key, const QString &tip, QStyle::StandardPixmap icon, void (LetterEditorWindow::*slot)()) {
              QAction *entry = action(key, QString::fromLatin1(key), slot);
              entry->setObjectName(QStringLiteral("Toolbar1_") + QLatin1String(key));
              entry->setToolTip(tip);
              if (icon != QStyle::SP_CustomBase)
                  entry->setIcon(style()->standardIcon(icon));
              toolbar_->addAction(entry);
              return entry;
          };
    button("New", QStringLiteral("New Letter for Client"), QStyle::SP_FileIcon, &LetterEditorWindow::newTemplate);
    button("Open", QStringLiteral("Open Client Letter"), QStyle::SP_DialogOpenButton, &LetterEditorWindow::open);
    saveButton_ = button(
        "Save", QStringLiteral("Save Client Letter"), QStyle::SP_DialogSaveButton, &LetterEditorWindow::assign);
    button("Print", QStringLiteral("Print"), QStyle::SP_CustomBase, &LetterEditorWindow::print);
    toolbar_->addSeparator();
    button("Cut", QStringLiteral("Cut"), QStyle::SP_CustomBase, &LetterEditorWindow::cut);
    button("Copy", QStringLiteral("Copy"), QStyle::SP_CustomBase, &LetterEditorWindow::copy);
    button("Paste", QStringLiteral("Paste"), QStyle::SP_CustomBase, &LetterEditorWindow::paste);
    toolbar_->addSeparator();
    button("Left", QStringLiteral("Left"), QStyle::SP_CustomBase, &LetterEditorWindow::alignLeft);
    button("Right", QStringLiteral("Right"), QStyle::SP_CustomBase, &LetterEditorWindow::alignRight);
    button("Center", QStringLiteral("Center"), QStyle::SP_CustomBase, &LetterEditorWindow::alignCenter);
    toolbar_->addSeparator();
    // Bold, Italic and Underline share the Format menu's entries: the
    // button is pressed when the entry is checked.
    // Short faces keep every button on the band at the editor's usual width.
    bold_->setIconText(QStringLiteral("B"));
    italic_->setIconText(QStringLiteral("I"));
    underline_->setIconText(QStringLiteral("U"));
    toolbar_->addActions({ bold_, italic_, underline_ });
    QFont face = toolbar_->font();
    for (QAction *style : { bold_, italic_, underline_ }) {
        face.setBold(style == bold_);
        face.setItalic(style == italic_);
        face.setUnderline(style == underline_);
        toolbar_->widgetForAction(style)->setFont(face);
    }
    button("Bullets", QStringLiteral("Bullets"), QStyle::SP_CustomBase, &LetterEditorWindow::toggleBullets)
        ->setIconText(QStringLiteral("\u2022 List"));

    addToolBarBreak();
    QToolBar *band = addToolBar(QStringLiteral("CoolBar2"));
    band->setObjectName(QStringLiteral("CoolBar2"));
    band->setMovable(false);
    buildFontBand(band);
}

void LetterEditorWindow::buildFontBand(QToolBar *band)
{
    fonts_ = new QComboBox(band);
    fonts_->setObjectName(QStringLiteral("cbofonts"));
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    fonts_->addItems(families);
    fonts_->setMinimumContentsLength(20);
    // Editable, so that a font the system only knows by another name still shows.
    fonts_->setEditable(true);
    fonts_->setInsertPolicy(QComboBox::NoInsert);
    sizes_ = new QComboBox(band);
    sizes_->setObjectName(QStringLiteral("cboFontSize"));
    for (int size = 5; size <= 72; ++size)
        sizes_->addItem(QString::number(size));
    band->addWidget(fonts_);
    band->addWidget(sizes_);
    connect(fonts_, &QComboBox::textActivated, this, [this](const QString &family) {
        QTextCharFormat format;
        format.setFontFamilies(QStringList { family });
        applyCharFormat(format);
    });
    connect(sizes_, &QComboBox::textActivated, this, [this](const QString &size) {
        QTextCharFormat format;
        format.setFontPointSize(size.toDouble());
        applyCharFormat(format);
    });
}

int LetterEditorWindow::lineWidthPixels() const
{
    return std::max(20, twipsToPixels(this, model_.lineWidthTwips()));
}

void LetterEditorWindow::layoutWindow()
{
    const int line = lineWidthPixels();
    text_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    text_->setLineWrapColumnOrWidth(line);
    const int boxWidth
        = line + 2 * ViewportPadding + 2 * text_->frameWidth() + text_->verticalScrollBar()->sizeHint().width();
    text_->setFixedWidth(boxWidth);
    ruler_->setFixedWidth(boxWidth);
    ruler_->setTextLeft(text_->frameWidth() + ViewportPadding);
    resize(boxWidth + twipsToPixels(this, TextLeftTwips + WindowExtraTwips), height());
}

void LetterEditorWindow::ChangeFrmedit(const QString &, const QString &, const QString &kind, const QString &action)
{
    if (kind == QLatin1String("Preparer"))
        model_.setKind(LetterKind::Preparer);
    else if (kind == QLatin1String("Billing"))
        model_.setKind(LetterKind::Billing);

    if (action == QLatin1String("First Time")) {
        model_.firstTime(model_.kind());
        resize(800, 600);
        layoutWindow();
    } else if (action == QLatin1String("Show")) {
        model_.show(model_.kind());
        text_->moveCursor(QTextCursor::Start);
        layoutWindow();
        show();
        raise();
        activateWindow();
        model_.state.editchanged = false;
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

void LetterEditorWindow::showLetter(LetterKind kind)
{
    ChangeFrmedit({}, {}, letterKindName(kind), QStringLiteral("Show"));
}

void LetterEditorWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    exit();
}

void LetterEditorWindow::newTemplate()
{
    model_.newTemplate();
}
void LetterEditorWindow::open()
{
    model_.open();
}
void LetterEditorWindow::assign()
{
    model_.assign();
}
void LetterEditorWindow::saveAs()
{
    model_.saveAs();
}

void LetterEditorWindow::exit()
{
    model_.exit();
    hide();
}

void LetterEditorWindow::print()
{
    // The printer chosen in the print dialog's Setup, on Letter paper.
    QPrinter &printer = sessionPrinter();
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, text_->textCursor().hasSelection());
    if (text_->textCursor().hasSelection())
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printOn(printer);
    printer.setCopyCount(1); // the print dialog's copies are its copies box's
    printer.setPrintRange(QPrinter::AllPages);
}

std::unique_ptr<QTextDocument> LetterEditorWindow::letterToPrint(const QPrinter &printer) const
{
    // "Selection" chosen in the print dialog prints the selected text alone.
    const QTextCursor cursor = text_->textCursor();
    std::unique_ptr<QTextDocument> letter;
    if (printer.printRange() == QPrinter::Selection && cursor.hasSelection())
        letter = documentPart(model_.text, cursor.selectionStart(), cursor.selectionEnd());
    else
        letter.reset(model_.text.clone());
    // A letter goes out to the client merged, whichever view the editor shows.
    if (!model_.state.resolved) {
        auto merged = std::make_unique<QTextDocument>();
        merged->setDefaultFont(model_.text.defaultFont());
        readRtf(model_.resolve(writeRtf(*letter)), *merged);
        letter = std::move(merged);
    }
    return letter;
}

void LetterEditorWindow::printOn(QPrinter &printer)
{
    if (!printer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::Letter)))
        printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setDocName(windowTitle());
    std::unique_ptr<PrintQueue> systemQueue;
    if (!queue_)
        systemQueue = systemPrintQueue();
    Prompter &prompter = model_.session.prompter;
    // As with the forms: a queue that cannot print is named before the job, a
    // job that never reached it after. Another printer is chosen in the
    // printer dialog this command shows.
    QueuedJob queued(queue_ ? *queue_ : *systemQueue, printer, PrinterDialogWay);
    if (!queued.refusal().isEmpty()) {
        prompter.inform(PrinterProblemTitle, queued.refusal(), MessageIcon::Warning);
        return;
    }
    const std::unique_ptr<QTextDocument> letter = letterToPrint(printer);
    const LetterMarginsTwips margins = toTwips(model_.margins());
    const PageKind page = model_.kind() == LetterKind::Preparer ? PageKind::FormLetter : PageKind::BillingLetter;
    PrintArchiver *archiver = installedPrintArchiver();
    std::unique_ptr<PrintArchiveCopy> archive
        = archiver ? archiver->begin(model_.session.doc, { page }, printer) : nullptr;

    QPainter painter;
    if (!painter.begin(&printer))
        return; // the command ends quietly; the unfinished copy is dropped
    PrintLetterText(painter, printer, *letter, margins);
    painter.end();
    if (archive) {
        // The job's copy: the same letter drawn the same way on its PDF.
        QString error;
        QString path;
        QPainter copyPainter;
        if (copyPainter.begin(&archive->printer())) {
            const int sheets = PrintLetterText(copyPainter, archive->printer(), *letter, margins);
            copyPainter.end();
            path = archive->finish(sheets, error);
        } else {
            error = QStringLiteral("the PDF copy could not be written in %1")
                        .arg(QDir::toNativeSeparators(archive->folder()));
        }
        archiver->archived(path, error);
    }
    if (const QString missing = queued.notArrived(); !missing.isEmpty())
        prompter.inform(PrinterProblemTitle, missing, MessageIcon::Warning);
}

void LetterEditorWindow::cut()
{
    QTextCursor cursor = text_->textCursor();
    model_.state.UndoSnapshot = model_.text.toPlainText();
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(selectedPlainText(cursor));
    cursor.removeSelectedText();
}

void LetterEditorWindow::copy()
{
    QApplication::clipboard()->setText(selectedPlainText(text_->textCursor()));
}

void LetterEditorWindow::paste()
{
    model_.state.UndoSnapshot = model_.text.toPlainText();
    QString pasted = QApplication::clipboard()->text();
    pasted.replace(QLatin1Char('"'), QLatin1Char('\''));
    text_->textCursor().insertText(pasted);
}

void LetterEditorWindow::undo()
{
    if (!model_.state.UndoSnapshot.isEmpty())
        model_.text.setPlainText(model_.state.UndoSnapshot);
    else
        text_->undo();
}

void LetterEditorWindow::selectAll()
{
    text_->selectAll();
}

void LetterEditorWindow::toggleView()
{
    model_.toggleView();
}

void LetterEditorWindow::viewChanged()
{
    const bool resolved = model_.state.resolved;
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Base,
        resolved ? QApplication::palette().color(QPalette::ToolTipBase)
                 : QApplication::palette().color(QPalette::Base));
    text_->setPalette(palette);
    insertMenu_->setEnabled(!resolved);
    insertMenu_->menuAction()->setEnabled(!resolved);
    assign_->setEnabled(!resolved);
    saveButton_->setEnabled(!resolved);
}

void LetterEditorWindow::insertField(int number)
{
    QTextCursor cursor = text_->textCursor();
    model_.insertField(cursor, number);
    text_->setTextCursor(cursor);
}

void LetterEditorWindow::fontDialog()
{
    FontDialog dialog(text_->currentCharFormat(), this);
    if (dialog.exec() == QDialog::Accepted)
        applyCharFormat(dialog.chosenFormat());
}

void LetterEditorWindow::marginsDialog()
{
    MarginsDialog dialog(model_.margins(), model_.session.prompter, this);
    if (dialog.exec() == QDialog::Accepted)
        model_.setMarginsFromDialog(dialog.margins());
}

void LetterEditorWindow::applyCharFormat(const QTextCharFormat &format)
{
    text_->mergeCurrentCharFormat(format);
    showSelectionFormat();
    text_->setFocus();
}

void LetterEditorWindow::showSelectionFormat()
{
    const QTextCharFormat format = text_->currentCharFormat();
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? model_.text.defaultFont().family() : families.first();
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : model_.text.defaultFont().pointSizeF();
    fonts_->setCurrentText(family);
    sizes_->setCurrentText(QString::number(static_cast<int>(std::lround(points))));
    bold_->setChecked(format.fontWeight() > QFont::Medium);
    italic_->setChecked(format.fontItalic());
    underline_->setChecked(format.fontUnderline());
}

void LetterEditorWindow::toggleBold()
{
    QTextCharFormat format;
    format.setFontWeight(bold_->isChecked() ? QFont::Bold : QFont::Normal);
    applyCharFormat(format);
}

void LetterEditorWindow::toggleItalic()
{
    QTextCharFormat format;
    format.setFontItalic(italic_->isChecked());
    applyCharFormat(format);
}

void LetterEditorWindow::toggleUnderline()
{
    QTextCharFormat format;
    format.setFontUnderline(underline_->isChecked());
    applyCharFormat(format);
}

void LetterEditorWindow::toggleBullets()
{
    QTextCursor cursor = text_->textCursor();
    QTextBlock first = model_.text.findBlock(cursor.selectionStart());
    const QTextBlock last = model_.text.findBlock(cursor.selectionEnd());
    bool allBullets = true;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        allBullets = allBullets && block.textList() != nullptr;
        if (block == last)
            break;
    }
    cursor.beginEditBlock();
    QTextList *list = nullptr;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        QTextCursor at(block);
        if (allBullets) {
            block.textList()->remove(block);
            QTextBlockFormat format = block.blockFormat();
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
    text_->setFocus();
}

void LetterEditorWindow::alignLeft()
{
    text_->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    text_->setFocus();
}

void LetterEditorWindow::alignCenter()
{
    text_->setAlignment(Qt::AlignHCenter);
    text_->setFocus();
}

void LetterEditorWindow::alignRight()
{
    text_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    text_->setFocus();
}

} // namespace karno::gui
