/*
 * Builds the print dialog, which chooses pages, copies and where the output goes, and prints
 * either the open return or a batch of returns. The constructor lays out the controls, builds the
 * page check boxes from PageBoxes and starts on All Pages. print() checks the copies and the page
 * choice, stores the choice in the memory, asks for a PDF target when one is wanted, and then
 * calls printOneReturn or printBatch. Both of those end in printOn, which asks the print queue
 * whether it will take the job, runs PrintPages with a progress window and turns the outcome into
 * a JobResult. printBatch opens each file in turn through the BatchPrintSource callbacks, collects
 * a printed or skipped line for each one, and then reopens the return that was open before the
 * batch.
 */
#include "gui/printing/print_dialog.h"

#include "core/document/amounts.h"
#include "core/session/prompter.h"
#include "core/session/session.h"
#include "gui/printing/print_progress_window.h"
#include "gui/printing/sheet_preview.h"
#include "print/print_archive.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace karno
{

namespace
{

// One entry of the page selection: the page it stands for, the object name and caption of its
// check box, and whether a separator line follows it in the column.
struct PageBox {
    PageKind page;
    const char *name;
    const char *caption;
    bool separatorAfter;
};

// The page selection in its display order, with the separators that group it.
constexpr PageBox PageBoxes[] = {
    { PageKind::Page1, "ChkPrintPage1", "Print Page 1", false },
    { PageKind::Page2, "ChkPrintPage2", "Print Page 2", false },
    { PageKind::Schedules, "chkPrintSchedules", "Print Schedules", false },
    { PageKind::GeneralNotes, "chkPrintGeneralNotes", "Print Prep Notes", true },
    { PageKind::Extension, "ChkPrintExtension", "Print Extensions ", true },
    { PageKind::FormLetter, "Chkprintformletter", "Print Form Letter", false },
    { PageKind::BillingLetter, "chkPrintBillingLetter", "Print Billing Letter", true },
    { PageKind::PaymentVoucher, "chkPrintPaymentVoucher", "Print Payment Voucher", true },
    { PageKind::Qhtc, "chkPrintQHTC", "Print QHTC", false },
    { PageKind::D3D4, "chkPrintD3D4", "Print D3D4", false },
};

// Makes a sunken horizontal line, owned by parent, that splits the page check boxes into groups.
QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The preview prints without the progress window.
class QuietObserver : public PrintObserver
{
public:
    // Only a reference to the prompter is kept, so the prompter must outlive the observer;
    // preview() keeps the observer alive for a single PrintPages call.
    explicit QuietObserver(Prompter &prompter)
        : m_prompter(prompter)
    {
    }
    // Only errors are overridden here, so a preview still shows a print error to the user as a
    // warning.
    void printError(const QString &title, const QString &text) override
    {
        m_prompter.inform(title, text, MessageIcon::Warning);
    }

private:
    Prompter &m_prompter;
};

// Adds .pdf unless the path already ends in it, in any letter case: report.PDF stays as it is, and
// report becomes report.pdf.
QString withPdfSuffix(const QString &path)
{
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf");
}

// One line of the batch summary per skipped client.
QString skipLine(const QString &file, const QString &why)
{
    // Indents the line by two spaces and uses the platform's separators, so on Windows a line
    // reads like "  C:\returns\a.dat: nothing to print".
    return QStringLiteral("  ") + QDir::toNativeSeparators(file) + QStringLiteral(": ") + why;
}

// The line under a printed client of the batch summary that tells what
// became of its PDF copy; empty when no copy was to be kept.
QString archiveLine(const JobResult &result)
{
    // An archive error is checked before the path, so a copy that failed is reported as not kept
    // even when a path was recorded.
    if (!result.archiveError.isEmpty())
        return QStringLiteral("\n    no copy kept: ") + result.archiveError;
    if (!result.archivedTo.isEmpty())
        return QStringLiteral("\n    copy: ") + QDir::toNativeSeparators(result.archivedTo);
    return {};
}

} // namespace

// Formats the value with up to 15 significant digits and puts a blank in front of values of zero
// or more: 3 gives " 3" and -1 gives "-1". This is the same form copiesDown writes for zero.
QString copiesText(double value)
{
    const QString number = QString::number(value, 'g', 15);
    return value >= 0 ? QLatin1Char(' ') + number : number;
}

// Builds the controls group by group, then sets the starting state: the page boxes start disabled,
// and only Print Selected Pages enables them.
PrintDialog::PrintDialog(Session &session, QPrinter &printer, std::function<QString()> currentPageTag,
    BatchPrintSource batch, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_session(session)
    , m_printer(printer)
    , m_currentPageTag(std::move(currentPageTag))
    , m_batch(std::move(batch))
{
    // Each control gets an object name, so it can be looked up with findChild.
    setObjectName(QStringLiteral("frmLUMAS"));
    setWindowTitle(QStringLiteral("Print DC Personal Property Tax"));
    // The dialog's font is 8.25 point bold; child widgets inherit it unless they set their own
    // font, as the copies box does.
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);

    auto *frame1 = new QGroupBox(QStringLiteral("Print Selection"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    m_allPages = new QRadioButton(QStringLiteral("Print All Pages"), frame1);
    m_allPages->setObjectName(QStringLiteral("OptPrintAllPages"));
    m_includeNotes = new QCheckBox(QStringLiteral("Include Prep Notes"), frame1);
    m_includeNotes->setObjectName(QStringLiteral("chkIncludeGeneralNotes"));
    m_currentPage = new QRadioButton(QStringLiteral("Print Current Page"), frame1);
    m_currentPage->setObjectName(QStringLiteral("OptPrintCurrentPage"));
    m_selectedPages = new QRadioButton(QStringLiteral("Print Selected Pages"), frame1);
    m_selectedPages->setObjectName(QStringLiteral("OptPrintSelectedPages"));
    auto *frame1Layout = new QVBoxLayout(frame1);
    frame1Layout->addWidget(m_allPages);
    auto *notesRow = new QHBoxLayout;
    // Indents the notes box under Print All Pages, the option that enables it.
    notesRow->addSpacing(20);
    notesRow->addWidget(m_includeNotes);
    frame1Layout->addLayout(notesRow);
    frame1Layout->addWidget(m_currentPage);
    frame1Layout->addWidget(m_selectedPages);
    frame1Layout->addStretch();

    auto *frame2 = new QGroupBox(QStringLiteral("Page Selection"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *frame2Layout = new QVBoxLayout(frame2);
    // Boxes are created in PageBoxes order and kept in m_pageBoxes together with their page, so
    // selection() and setChoiceMemory walk them in that same order.
    for (const PageBox &entry : PageBoxes) {
        auto *box = new QCheckBox(QString::fromLatin1(entry.caption), frame2);
        box->setObjectName(QString::fromLatin1(entry.name));
        box->setEnabled(false);
        frame2Layout->addWidget(box);
        if (entry.separatorAfter)
            frame2Layout->addWidget(separator(frame2));
        m_pageBoxes.emplace_back(entry.page, box);
    }

    auto *frame4 = new QGroupBox(QStringLiteral("Copies"), this);
    frame4->setObjectName(QStringLiteral("Frame4"));
    // The copies box holds free text that starts as "1"; print() refuses the job unless
    // copiesFromText reads 1 or more from it.
    m_copies = new QLineEdit(QStringLiteral("1"), frame4);
    m_copies->setObjectName(QStringLiteral("TxtCopies"));
    m_copies->setAlignment(Qt::AlignCenter);
    QFont copiesFont = m_copies->font();
    copiesFont.setPointSizeF(13.5);
    copiesFont.setBold(true);
    m_copies->setFont(copiesFont);
    m_copies->setMaximumWidth(60);
    // Two arrow buttons, stacked with no margin and no spacing, act as the up and down control
    // beside the copies box.
    auto *upDown = new QWidget(frame4);
    upDown->setObjectName(QStringLiteral("UpDown1"));
    auto *up = new QToolButton(upDown);
    up->setObjectName(QStringLiteral("UpDown1Up"));
    up->setArrowType(Qt::UpArrow);
    auto *down = new QToolButton(upDown);
    down->setObjectName(QStringLiteral("UpDown1Down"));
    down->setArrowType(Qt::DownArrow);
    auto *arrows = new QVBoxLayout(upDown);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    auto *frame4Layout = new QHBoxLayout(frame4);
    frame4Layout->addWidget(m_copies);
    frame4Layout->addWidget(upDown);
    connect(up, &QToolButton::clicked, this, &PrintDialog::copiesUp);
    connect(down, &QToolButton::clicked, this, &PrintDialog::copiesDown);

    m_saveAsPdf = new QCheckBox(QStringLiteral("Save as PDF"), this);
    m_saveAsPdf->setObjectName(QStringLiteral("chkSaveAsPdf"));
    m_printerLabel = new QLabel(this);
    m_printerLabel->setObjectName(QStringLiteral("lblPrinter"));
    m_printerLabel->setWordWrap(true);
    m_archiveLabel = new QLabel(this);
    m_archiveLabel->setObjectName(QStringLiteral("lblArchive"));
    m_archiveLabel->setWordWrap(true);
    // The label can be selected with the mouse, so the folder path of the PDF copy can be copied
    // from it.
    m_archiveLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Ticking or clearing Save as PDF updates the printer line straight away.
    connect(m_saveAsPdf, &QCheckBox::toggled, this, &PrintDialog::showPrinter);

    auto *printButton = new QPushButton(QStringLiteral("Print"), this);
    printButton->setObjectName(QStringLiteral("cmdPrint"));
    auto *cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    auto *setupButton = new QPushButton(QStringLiteral("Setup..."), this);
    setupButton->setObjectName(QStringLiteral("Command1"));
    auto *previewButton = new QPushButton(QStringLiteral("Preview..."), this);
    previewButton->setObjectName(QStringLiteral("cmdPreview"));
    connect(printButton, &QPushButton::clicked, this, &PrintDialog::print);
    connect(cancelButton, &QPushButton::clicked, this, &PrintDialog::cancel);
    connect(setupButton, &QPushButton::clicked, this, &PrintDialog::setUp);
    connect(previewButton, &QPushButton::clicked, this, &PrintDialog::preview);

    // The lambda passes on which option was clicked. clicked fires only on user clicks, not on
    // setChecked, so the constructor and setChoiceMemory call optionClicked themselves.
    for (QRadioButton *option : { m_allPages, m_currentPage, m_selectedPages })
        connect(option, &QRadioButton::clicked, this, [this, option] { optionClicked(option); });

    auto *left = new QVBoxLayout;
    left->addWidget(frame1);
    left->addWidget(frame4);
    left->addWidget(m_saveAsPdf);
    left->addWidget(m_printerLabel);
    left->addWidget(m_archiveLabel);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(setupButton);
    buttons->addWidget(previewButton);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(frame2);
    layout->addLayout(buttons);

    // In a batch run Current Page cannot be chosen, and setChoiceMemory falls back to All Pages
    // when Current Page was the remembered choice.
    if (m_session.state.BatchRun) {
        m_currentPage->setEnabled(false);
        m_currentPage->setChecked(false);
    }
    // The usual choice is ready: All Pages, as if clicked.
    m_allPages->setChecked(true);
    optionClicked(m_allPages);

    // The dialog owns the system's print queue and uses it until setPrintQueue swaps in another
    // one; m_systemQueue keeps it alive in either case.
    m_systemQueue = systemPrintQueue();
    m_queue = m_systemQueue.get();
    // Both labels are filled here and filled again each time the window is activated.
    showPrinter();
    showArchive();
}

// Only the address of the queue is kept, so the queue passed in must outlive the dialog.
void PrintDialog::setPrintQueue(PrintQueue &queue)
{
    m_queue = &queue;
    showPrinter();
}

// Only the address of memory is kept, and print() writes into it, so it must outlive the dialog.
// Nothing is restored until an earlier print has set kept.
void PrintDialog::setChoiceMemory(PrintChoiceMemory &memory)
{
    m_memory = &memory;
    if (!memory.kept)
        return;
    // A remembered Current Page falls back to All Pages when that option is disabled, as it is in
    // a batch run; a remembered Selected Pages is restored as it is.
    QRadioButton *option = memory.mode == PrintMode::SelectedPages           ? m_selectedPages
        : memory.mode == PrintMode::CurrentPage && m_currentPage->isEnabled() ? m_currentPage
                                                                             : m_allPages;
    option->setChecked(true);
    optionClicked(option);
    // optionClicked has just cleared the notes box, so the remembered value is applied after that
    // call, and only when the option is All Pages.
    m_includeNotes->setChecked(option == m_allPages && memory.includeGeneralNotes);
    // Only enabled boxes take the remembered pages; with Selected Pages restored, optionClicked
    // has enabled every box.
    for (auto &[page, box] : m_pageBoxes)
        if (box->isEnabled())
            box->setChecked(memory.pages.count(page) > 0);
}

// Checks in this order: Save as PDF ticked, then a PDF output file already set on the printer,
// then the printer's name, or the queue's default when the printer has no name. With no name and
// an empty default it reads "no printer set up".
QString PrintDialog::printerDescription() const
{
    if (m_saveAsPdf->isChecked())
        return QStringLiteral("a PDF file");
    if (!m_printer.outputFileName().isEmpty())
        return QStringLiteral("the PDF file ") + QDir::toNativeSeparators(m_printer.outputFileName());
    const QString name = m_printer.printerName().isEmpty() ? m_queue->defaultQueue() : m_printer.printerName();
    return name.isEmpty() ? QStringLiteral("no printer set up")
                          : QStringLiteral("printer \"") + name + QLatin1Char('"');
}

void PrintDialog::showPrinter()
{
    m_printerLabel->setText(QStringLiteral("Prints to ") + printerDescription());
}

// Returns empty when no archiver is installed, which hides the label. In a batch the text is
// fixed, because each client's copy goes beside its own return. Otherwise the archiver's copy
// folder for the open document decides the text.
QString PrintDialog::archiveDescription() const
{
    PrintArchiver *archiver = installedPrintArchiver();
    if (!archiver)
        return {};
    if (m_session.state.BatchRun)
        return QStringLiteral("A PDF copy of each client's pages is kept in the folder \"Printed\" beside its return.");
    const QString folder = archiver->copyFolder(m_session.doc);
    return folder.isEmpty()
        ? QStringLiteral("No PDF copy of what is printed is kept.")
        : QStringLiteral("A PDF copy of what is printed is kept in ") + QDir::toNativeSeparators(folder);
}

bool PrintDialog::event(QEvent *event)
{
    // The dialog is not modal: the return may have been saved, or the
    // printer set up, since it was last in front.
    if (event->type() == QEvent::WindowActivate) {
        showPrinter();
        showArchive();
    }
    return QDialog::event(event);
}

// When there is nothing to say, the label is hidden rather than shown empty.
void PrintDialog::showArchive()
{
    m_archiveLabel->setText(archiveDescription());
    m_archiveLabel->setVisible(!m_archiveLabel->text().isEmpty());
}

// All Pages enables the notes box and clears it. Selected Pages enables every page box. Either of
// the other options disables and clears every page box except QHTC and D3D4, whose enabled and
// checked state is left as it was.
void PrintDialog::optionClicked(QRadioButton *option)
{
    const auto qhtcOrD3D4 = [](PageKind page) { return page == PageKind::Qhtc || page == PageKind::D3D4; };
    if (option == m_allPages) {
        m_includeNotes->setEnabled(true);
        m_includeNotes->setChecked(false);
    }
    for (auto &[page, box] : m_pageBoxes) {
        if (option == m_selectedPages) {
            box->setEnabled(true);
        } else if (!qhtcOrD3D4(page)) {
            box->setEnabled(false);
            box->setChecked(false);
        }
    }
}

// Adds one to the value that leadingValue reads from the box, so " 2" becomes " 3".
void PrintDialog::copiesUp()
{
    m_copies->setText(copiesText(leadingValue(m_copies->text()) + 1));
}

// " 1" becomes " 0", and " 0" or any negative value is written back as " 0".
void PrintDialog::copiesDown()
{
    const double value = leadingValue(m_copies->text());
    m_copies->setText(value <= 0 ? QStringLiteral(" 0") : copiesText(value - 1));
}

// Reads the controls as they stand now; if no option is checked, the mode keeps PrintSelection's
// default. The current page tag comes from the callback at this moment, or is empty when there is
// no callback.
PrintSelection PrintDialog::selection() const
{
    PrintSelection selection;
    selection.copiesText = m_copies->text();
    if (m_allPages->isChecked())
        selection.mode = PrintMode::AllPages;
    else if (m_currentPage->isChecked())
        selection.mode = PrintMode::CurrentPage;
    else if (m_selectedPages->isChecked())
        selection.mode = PrintMode::SelectedPages;
    selection.includeGeneralNotes = m_includeNotes->isChecked();
    selection.currentPageTag = m_currentPageTag ? m_currentPageTag() : QString();
    for (const auto &[page, box] : m_pageBoxes)
        if (box->isChecked())
            selection.selectedPages.insert(page);
    return selection;
}

// Builds the job from the current selection and names it after the client and its pages. The queue
// is checked before anything is drawn, so a refusal ends the job early. The end is Printed unless,
// checked in this order, the job failed, was cancelled, drew no sheets or never reached the queue.
JobResult PrintDialog::printOn(QPrinter &printer, PrintProgressWindow *batchProgress)
{
    const PrintSelection chosen = selection();
    const std::vector<PageKind> pages = pageSequence(chosen, m_session.doc);
    const QString title = jobTitle(m_session.doc.page1.txtName, pages);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("KARNO"));
    const bool batchRun = m_session.state.BatchRun;

    // A real printer is asked first whether its queue can take the job.
    QueuedJob queued(*m_queue, printer);
    if (!queued.refusal().isEmpty()) {
        m_session.prompter.inform(PrinterProblemTitle, queued.refusal(), MessageIcon::Warning);
        return { JobEnd::Refused };
    }

    // A batch shows one progress window for all its clients; each client
    // starts uncancelled.
    std::optional<PrintProgressWindow> ownProgress;
    // The window is created only when no batch window was passed in; progress refers to whichever
    // window exists, and a single job's own window is destroyed on return.
    if (!batchProgress)
        ownProgress.emplace(m_session.state, m_session.prompter, batchRun, this);
    PrintProgressWindow &progress = batchProgress ? *batchProgress : *ownProgress;
    m_session.state.PrintCancelled = false;
    const PrintOutcome outcome = PrintPages(chosen, m_session.doc, printer, progress, m_renderers);
    // The path and error of the PDF copy are taken as PrintPages reported them, and are cut back
    // below when the job does not count as printed.
    JobResult result { JobEnd::Printed, outcome.archivedTo, outcome.archiveError };
    // A job that prints nothing keeps no copy: the client list must not count
    // it as printed.
    const auto dropCopy = [&result] {
        // Deletes the archived file and clears the path, so archiveLine reports no copy for this
        // job.
        if (!result.archivedTo.isEmpty())
            QFile::remove(result.archivedTo);
        result.archivedTo.clear();
    };
    if (outcome.failed) {
        result.end = JobEnd::Failed;
    } else if (outcome.cancelled) {
        // A cancelled client of a batch prints nothing, not the pages drawn so far.
        if (batchRun && outcome.sheets > 0 && queued.withdraw())
            dropCopy();
        // The progress window tells a cancel of the whole batch apart from a cancel of one client;
        // printBatch stops the batch on the first kind only.
        result.end = progress.batchCancelled() ? JobEnd::BatchCancelled : JobEnd::Cancelled;
    } else if (outcome.sheets == 0) {
        // Zero sheets with no failure and no cancel is not an error; in a batch such a client is
        // listed as skipped.
        result.end = JobEnd::NothingToPrint;
    } else if (const QString missing = queued.notArrived(); !missing.isEmpty()) {
        m_session.prompter.inform(PrinterProblemTitle, missing, MessageIcon::Warning);
        dropCopy();
        result.end = JobEnd::NotQueued;
    }
    return result;
}

// With no PDF file the session's printer is used. Otherwise a new high-resolution PDF printer
// writes to pdfFile, starting from QPrinter's defaults rather than from m_printer's settings.
JobResult PrintDialog::printOneReturn(const QString &pdfFile, PrintProgressWindow *batchProgress)
{
    if (pdfFile.isEmpty())
        return printOn(m_printer, batchProgress);
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pdfFile);
    return printOn(pdf, batchProgress);
}

// Starts in the remembered PDF folder, or in the home folder. A batch asks for a folder; a single
// return asks for a file named after the current return, or Untitled.pdf. Cancelling returns empty
// and leaves the memory as it was; otherwise the folder is remembered, which for a file means the
// file's folder.
QString PrintDialog::choosePdfTarget(bool batchRun)
{
    const QString folder = m_memory && !m_memory->pdfFolder.isEmpty() ? m_memory->pdfFolder : QDir::homePath();
    QString chosen;
    if (batchRun) {
        chosen = m_session.prompter.chooseFolder(QStringLiteral("Save as PDF"), folder);
    } else {
        const QString current = m_session.state.CurrentFileName;
        // completeBaseName drops only the last suffix, so a.b.dat suggests a.b.pdf.
        const QString base = current.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(current).completeBaseName();
        chosen = m_session.prompter.chooseSaveFile(QStringLiteral("Save as PDF"),
            QDir(folder).filePath(base + QStringLiteral(".pdf")), QStringLiteral("PDF files (*.pdf)"));
        if (!chosen.isEmpty())
            chosen = withPdfSuffix(chosen);
    }
    if (!chosen.isEmpty() && m_memory)
        m_memory->pdfFolder = batchRun ? chosen : QFileInfo(chosen).absolutePath();
    return chosen;
}

// Both checks return with the dialog still open: copies below 1, or Selected Pages with no page
// ticked. The choice is remembered before the PDF prompt, so it is kept even if that prompt is
// cancelled.
void PrintDialog::print()
{
    if (copiesFromText(m_copies->text()) < 1) {
        m_session.prompter.inform(QStringLiteral("Copies"),
            QStringLiteral("Please enter the number of copies to print: a whole number of 1 or more."),
            MessageIcon::Warning);
        m_copies->setFocus();
        m_copies->selectAll();
        return;
    }
    if (m_selectedPages->isChecked() && selection().selectedPages.empty()) {
        m_session.prompter.inform(QStringLiteral("Print Selected Pages"),
            QStringLiteral("No page is ticked in the Page Selection. Tick the pages to print, or choose Print All "
                           "Pages."),
            MessageIcon::Warning);
        return;
    }
    if (m_memory) {
        const PrintSelection chosen = selection();
        m_memory->kept = true;
        m_memory->mode = chosen.mode;
        m_memory->includeGeneralNotes = chosen.includeGeneralNotes;
        m_memory->pages = chosen.selectedPages;
    }
    const bool batchRun = m_session.state.BatchRun;
    // A PDF of a single return goes to the file chosen; in a batch run each
    // client's PDF goes into the folder chosen, named after its data file.
    QString pdfTarget;
    if (m_saveAsPdf->isChecked()) {
        pdfTarget = choosePdfTarget(batchRun);
        if (pdfTarget.isEmpty())
            return;
    }
    // The dialog hides while printing. A refused single job shows it again; every other path
    // closes it, which deletes it when it was opened through ShowPrintDialog.
    hide();
    if (batchRun) {
        printBatch(pdfTarget);
    } else {
        const JobResult result = printOneReturn(pdfTarget);
        if (result.end == JobEnd::Refused) {
            show(); // another printer can be chosen with Setup...
            return;
        }
        // This is where an archive error is reported for a single return; in a batch the error
        // goes into the summary through archiveLine.
        if (!result.archiveError.isEmpty())
            m_session.prompter.inform(PrintArchiveTitle,
                QStringLiteral("The pages were printed, but no copy of them was kept: %1.").arg(result.archiveError),
                MessageIcon::Warning);
    }
    close();
}

// Does nothing without the file list and the opener. Each file is opened as the current return,
// printed with the shared progress window, and recorded as printed or skipped with a reason. A
// refusal, a failure or a batch cancel marks the remaining files as not printed and ends the loop.
void PrintDialog::printBatch(const QString &pdfFolder)
{
    if (!m_batch.selectedFiles || !m_batch.openReturn)
        return;
    // printing(true) and printing(false) surround the whole loop, and both are called on every
    // path that gets past the first check.
    if (m_batch.printing)
        m_batch.printing(true);
    const QStringList files = m_batch.selectedFiles();
    // The return open before the batch is open again after it.
    const QString openBefore = m_session.state.CurrentFileName;
    // A single window with the batch's cancel buttons serves every client, so once batchCancelled
    // is set it reads the same for each later client.
    PrintProgressWindow progress(m_session.state, m_session.prompter, true, this);
    QStringList printed;
    QStringList skipped;
    bool stopped = false;
    for (int i = 0; i < files.size() && !stopped; ++i) {
        const QString &file = files[i];
        // A file that fails to open is skipped with the reader's reason, and the batch goes on to
        // the next file.
        const QString notOpened = m_batch.openReturn(file);
        if (!notOpened.isEmpty()) {
            skipped << skipLine(file, notOpened);
            continue;
        }
        // Each PDF is named after its data file: the folder /out and the file /data/Smith.dat give
        // /out/Smith.pdf.
        const QString pdfFile = pdfFolder.isEmpty()
            ? QString()
            : QDir(pdfFolder).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        const JobResult result = printOneReturn(pdfFile, &progress);
        const JobEnd end = result.end;
        switch (end) {
        case JobEnd::Printed:
            printed << QStringLiteral("  ") + QDir::toNativeSeparators(file) + archiveLine(result);
            break;
        case JobEnd::NothingToPrint:
            skipped << skipLine(file, QStringLiteral("nothing to print"));
            break;
        case JobEnd::Cancelled:
            skipped << skipLine(file, QStringLiteral("cancelled"));
            break;
        case JobEnd::NotQueued:
            skipped << skipLine(file, QStringLiteral("the job did not reach the printer"));
            break;
        case JobEnd::BatchCancelled:
        case JobEnd::Refused:
        case JobEnd::Failed: {
            // The rest of the batch would meet the same printer, or was cancelled.
            const bool cancelled = end == JobEnd::BatchCancelled;
            skipped << skipLine(file,
                cancelled                    ? QStringLiteral("cancelled")
                    : end == JobEnd::Refused ? QStringLiteral("the printer cannot take jobs")
                                             : QStringLiteral("the printer or file could not take the job"));
            const QString why = cancelled ? QStringLiteral("the batch was cancelled")
                                          : QStringLiteral("the batch stopped at the previous client");
            // Every later file gets its own skipped line. With 5 files and a failure at the third,
            // the summary says "Printed: 2 of 5" and lists 3 skipped files.
            for (int rest = i + 1; rest < files.size(); ++rest)
                skipped << skipLine(files[rest], QStringLiteral("not printed: ") + why);
            stopped = true;
            break;
        }
        }
    }
    progress.hide();
    // The old return is reopened only when one was open before the batch and a different one is
    // current now.
    if (!openBefore.isEmpty() && m_session.state.CurrentFileName != openBefore)
        m_batch.openReturn(openBefore);
    if (m_batch.printing)
        m_batch.printing(false);
    // With 3 files and one of them skipped, the text reads "Printed: 2 of 3 clients.", then the
    // two printed lines, a blank line, "Skipped: 1" and the skipped line.
    QString summary = QStringLiteral("Printed: %1 of %2 clients.").arg(printed.size()).arg(files.size());
    if (!printed.isEmpty())
        summary += QLatin1Char('\n') + printed.join(QLatin1Char('\n'));
    if (!skipped.isEmpty())
        summary += QStringLiteral("\n\nSkipped: %1\n").arg(skipped.size()) + skipped.join(QLatin1Char('\n'));
    // showBatchSummary, when set, gets the whole text; without it the summary is a plain
    // information message.
    if (showBatchSummary)
        showBatchSummary(QStringLiteral("Batch Print"), summary);
    else
        m_session.prompter.inform(QStringLiteral("Batch Print"), summary, MessageIcon::Information);
    if (m_batch.showFinder)
        m_batch.showFinder();
}

// Draws the same selection as Print, into either the sheet preview or Qt's print preview. Each
// draw holds a PrintArchiverPaused guard while it runs, and sends errors to the prompter instead
// of to a progress window.
void PrintDialog::preview()
{
    const auto printJob = [this](QPrinter &printer) {
        const PrintArchiverPaused notPrinted;
        QuietObserver observer(m_session.prompter);
        PrintPages(selection(), m_session.doc, printer, observer, m_renderers);
    };
    if (SheetPreview::available()) {
        SheetPreview sheets(printJob, this);
        // The preview's Print prints what it showed, as the dialog's Print does.
        if (sheets.exec() == QDialog::Accepted)
            print();
        return;
    }
    // QPrintPreviewDialog emits paintRequested each time it needs the pages again, and each
    // request runs a full draw on the printer it passes in.
    QPrinter previewPrinter(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&previewPrinter, this);
    connect(
        &dialog, &QPrintPreviewDialog::paintRequested, this, [&printJob](QPrinter *printer) { printJob(*printer); });
    dialog.exec();
}

// The page range and collate options are turned off. After the dialog, a copy count above 1 chosen
// there is moved into the copies box; accepting with 1 copy, or cancelling, leaves the box as
// typed.
void PrintDialog::setUp()
{
    // The system's printer set-up: what is chosen there is the next job's printer.
    QPrintDialog dialog(&m_printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    // The dialog chooses the printer; printing is the Print button's.
    for (QDialogButtonBox *buttons : dialog.findChildren<QDialogButtonBox *>())
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("Use This Printer"));
    if (dialog.exec() == QDialog::Accepted && m_printer.copyCount() > 1)
        m_copies->setText(copiesText(m_printer.copyCount())); // the copies chosen there are the job's
    m_printer.setCopyCount(1); // copies are the copies box's, printed by the driver
    showPrinter();
}

// In a batch run the finder is shown again before the dialog closes, just as it is after a batch
// prints.
void PrintDialog::cancel()
{
    if (m_session.state.BatchRun && m_batch.showFinder)
        m_batch.showFinder();
    close();
}

// The dialog is not modal and deletes itself when closed, so the returned pointer is valid only
// until then.
PrintDialog *ShowPrintDialog(Session &session, QPrinter &printer, std::function<QString()> currentPageTag,
    QWidget *parent, BatchPrintSource batch)
{
    auto *dialog = new PrintDialog(session, printer, std::move(currentPageTag), std::move(batch), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->show();
    return dialog;
}

} // namespace karno
