#include "gui/printing/sheet_preview.h"

#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QVBoxLayout>

#ifdef KARNO_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

namespace karno
{

namespace
{

constexpr double MmPerPoint = 25.4 / 72.0;
constexpr double PreviewDpi = 80;

} // namespace

bool SheetPreview::available()
{
#ifdef KARNO_HAVE_POPPLER
    return true;
#else
    return false;
#endif
}

SheetPreview::SheetPreview(const std::function<void(QPrinter &)> &printJob, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("previewSheets"));
    area->setAlignment(Qt::AlignHCenter);
    area->setBackgroundRole(QPalette::Dark);
    auto *inner = new QWidget(area);
    sheets_ = new QVBoxLayout(inner);
    sheets_->setSpacing(12);
    area->setWidget(inner);
    area->setWidgetResizable(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(area);
    resize(int(11 * PreviewDpi) + 60, int(11 * PreviewDpi));

    const QString pdf = dir_.filePath(QStringLiteral("preview.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printJob(printer);
    showSheets(pdf);
}

void SheetPreview::showSheets(const QString &pdf)
{
#ifdef KARNO_HAVE_POPPLER
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    if (!document)
        return;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        sheetSizes_.push_back(page->pageSizeF() * MmPerPoint);
        auto *sheet = new QLabel(sheets_->parentWidget());
        sheet->setObjectName(QStringLiteral("sheet%1").arg(i + 1));
        sheet->setPixmap(QPixmap::fromImage(page->renderToImage(PreviewDpi, PreviewDpi)));
        sheet->setFrameShape(QFrame::Box);
        sheets_->addWidget(sheet, 0, Qt::AlignHCenter);
    }
#else
    Q_UNUSED(pdf);
#endif
}

} // namespace karno
