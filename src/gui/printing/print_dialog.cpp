#include "gui/printing/print_dialog.h"

#include "core/document/amounts.h"
#include "core/session/session.h"
#include "gui/printing/print_progress_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace karno
{

namespace
{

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

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A preview or a PDF file prints without the progress window.
class QuietObserver : public PrintObserver
{
public:
    explicit QuietObserver(QWidget *parent)
        : parent_(parent)
    {
    }
    void printError(const QString &title, const QString &text) override
    {
        QMessageBox::warning(parent_, title, text, QMessageBox::Ok);
    }

private:
    QWidget *parent_;
};

} // namespace

QString copiesText(double value)
{
    const QString number = QString::number(value, 'g', 15);
    return value >= 0 ? QLatin1Char(' ') + number : number;
}

PrintDialog::PrintDialog(Session &session, QPrinter &printer, std::function<QString()> currentPageTag,
    BatchPrintSource batch, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , session_(session)
    , printer_(printer)
    , currentPageTag_(std::move(currentPageTag))
    , batch_(std::move(batch))
{
    setObjectName(QStringLiteral("frmLUMAS"));
    setWindowTitle(QStringLiteral("Print DC Personal Property Tax"));
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);

    auto *frame1 = new QGroupBox(QStringLiteral("Print Selection"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    allPages_ = new QRadioButton(QStringLiteral("Print All Pages"), frame1);
    allPages_->setObjectName(QStringLiteral("OptPrintAllPages"));
    includeNotes_ = new QCheckBox(QStringLiteral("Include Prep Notes"), frame1);
    includeNotes_->setObjectName(QStringLiteral("chkIncludeGeneralNotes"));
    currentPage_ = new QRadioButton(QStringLiteral("Print Current Page"), frame1);
    currentPage_->setObjectName(QStringLiteral("OptPrintCurrentPage"));
    selectedPages_ = new QRadioButton(QStringLiteral("Print Selected Pages"), frame1);
    selectedPages_->setObjectName(QStringLiteral("OptPrintSelectedPages"));
    auto *frame1Layout = new QVBoxLayout(frame1);
    frame1Layout->addWidget(allPages_);
    auto *notesRow = new QHBoxLayout;
    notesRow->addSpacing(20);
    notesRow->addWidget(includeNotes_);
    frame1Layout->addLayout(notesRow);
    frame1Layout->addWidget(currentPage_);
    frame1Layout->addWidget(selectedPages_);
    frame1Layout->addStretch();

    auto *frame2 = new QGroupBox(QStringLiteral("Page Selection"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *frame2Layout = new QVBoxLayout(frame2);
    for (const PageBox &entry : PageBoxes) {
        auto *box = new QCheckBox(QString::fromLatin1(entry.caption), frame2);
        box->setObjectName(QString::fromLatin1(entry.name));
        box->setEnabled(false);
        frame2Layout->addWidget(box);
        if (entry.separatorAfter)
            frame2Layout->addWidget(separator(frame2));
        pageBoxes_.emplace_back(entry.page, box);
    }

    auto *frame4 = new QGroupBox(QStringLiteral("Copies"), this);
    frame4->setObjectName(QStringLiteral("Frame4"));
    copies_ = new QLineEdit(QStringLiteral("1"), frame4);
    copies_->setObjectName(QStringLiteral("TxtCopies"));
    copies_->setAlignment(Qt::AlignCenter);
    QFont copiesFont = copies_->font();
    copiesFont.setPointSizeF(13.5);
    copiesFont.setBold(true);
    copies_->setFont(copiesFont);
    copies_->setMaximumWidth(60);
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
    frame4Layout->addWidget(copies_);
    frame4Layout->addWidget(upDown);
    connect(up, &QToolButton::clicked, this, &PrintDialog::copiesUp);
    connect(down, &QToolButton::clicked, this, &PrintDialog::copiesDown);

    saveAsPdf_ = new QCheckBox(QStringLiteral("Save as PDF"), this);
    saveAsPdf_->setObjectName(QStringLiteral("chkSaveAsPdf"));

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

    for (QRadioButton *option : { allPages_, currentPage_, selectedPages_ })
        connect(option, &QRadioButton::clicked, this, [this, option] { optionClicked(option); });

    auto *left = new QVBoxLayout;
    left->addWidget(frame1);
    left->addWidget(frame4);
    left->addWidget(saveAsPdf_);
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

    if (session_.state.BatchRun == QLatin1String("Y")) {
        currentPage_->setEnabled(false);
        currentPage_->setChecked(false);
    }
    // The usual choice is ready: All Pages, as if clicked.
    allPages_->setChecked(true);
    optionClicked(allPages_);
}

void PrintDialog::optionClicked(QRadioButton *option)
{
    const auto qhtcOrD3D4 = [](PageKind page) { return page == PageKind::Qhtc || page == PageKind::D3D4; };
    if (option == allPages_) {
        includeNotes_->setEnabled(true);
        includeNotes_->setChecked(false);
    }
    for (auto &[page, box] : pageBoxes_) {
        if (option == selectedPages_) {
            box->setEnabled(true);
        } else if (!qhtcOrD3D4(page)) {
            box->setEnabled(false);
            box->setChecked(false);
        }
    }
}

void PrintDialog::copiesUp()
{
    copies_->setText(copiesText(leadingValue(copies_->text()) + 1));
}

void PrintDialog::copiesDown()
{
    const double value = leadingValue(copies_->text());
    copies_->setText(value <= 0 ? QStringLiteral(" 0") : copiesText(value - 1));
}

PrintSelection PrintDialog::selection() const
{
    PrintSelection selection;
    selection.copiesText = copies_->text();
    if (allPages_->isChecked())
        selection.mode = PrintMode::AllPages;
    else if (currentPage_->isChecked())
        selection.mode = PrintMode::CurrentPage;
    else if (selectedPages_->isChecked())
        selection.mode = PrintMode::SelectedPages;
    selection.includeGeneralNotes = includeNotes_->isChecked();
    selection.currentPageTag = currentPageTag_ ? currentPageTag_() : QString();
    for (const auto &[page, box] : pageBoxes_)
        if (box->isChecked())
            selection.selectedPages.insert(page);
    return selection;
}

void PrintDialog::printOneReturn(QPrinter &printer)
{
    PrintProgressWindow progress(session_.state, this);
    PrintPages(selection(), session_.doc, printer, progress, renderers_);
}

void PrintDialog::print()
{
    const bool batchRun = session_.state.BatchRun == QLatin1String("Y");
    // A PDF of a single return goes to the file chosen; in a batch run each
    // client's PDF goes into the folder chosen, named after its data file.
    QString pdfPath;
    if (saveAsPdf_->isChecked()) {
        pdfPath = batchRun ? QFileDialog::getExistingDirectory(this, QStringLiteral("Save as PDF"))
                           : QFileDialog::getSaveFileName(
                               this, QStringLiteral("Save as PDF"), QString(), QStringLiteral("PDF files (*.pdf)"));
        if (pdfPath.isEmpty())
            return;
    }
    const auto printReturn = [&](const QString &pdfFile) {
        if (pdfFile.isEmpty()) {
            printOneReturn(printer_);
            return;
        }
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(pdfFile);
        printOneReturn(pdf);
    };

    if (!batchRun) {
        printReturn(pdfPath);
    } else if (batch_.selectedFiles && batch_.openReturn) {
        for (const QString &file : batch_.selectedFiles())
            if (batch_.openReturn(file))
                printReturn(pdfPath.isEmpty()
                        ? QString()
                        : QDir(pdfPath).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf")));
    }
    if (batchRun && batch_.showFinder)
        batch_.showFinder();
    close();
}

void PrintDialog::preview()
{
    QPrinter previewPrinter(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&previewPrinter, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) {
        QuietObserver observer(this);
        PrintPages(selection(), session_.doc, *printer, observer, renderers_);
    });
    dialog.exec();
}

void PrintDialog::setUp()
{
    // The system's printer set-up: what is chosen there is the next job's printer.
    QPrintDialog dialog(&printer_, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    dialog.exec();
    printer_.setCopyCount(1); // copies are the copies box's, printed by the driver
}

void PrintDialog::cancel()
{
    if (session_.state.BatchRun == QLatin1String("Y") && batch_.showFinder)
        batch_.showFinder();
    close();
}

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
