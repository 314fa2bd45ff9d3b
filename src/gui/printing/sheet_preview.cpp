#include "gui/printing/sheet_preview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#ifdef KARNO_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

namespace karno
{

namespace
{

constexpr double MmPerPoint = 25.4 / 72.0;
constexpr int SheetMargin = 12; // pixels around the sheet inside the scroll area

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

    previous_ = new QPushButton(QStringLiteral("< &Previous"), this);
    previous_->setObjectName(QStringLiteral("cmdPreviousSheet"));
    next_ = new QPushButton(QStringLiteral("&Next >"), this);
    next_->setObjectName(QStringLiteral("cmdNextSheet"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblSheet"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cboZoom"));
    zoomBox_->addItems({ QStringLiteral("Fit Width"), QStringLiteral("Fit Page"), QStringLiteral("100 %") });
    auto *print = new QPushButton(QStringLiteral("&Print"), this);
    print->setObjectName(QStringLiteral("cmdPreviewPrint"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdPreviewClose"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(previous_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    bar->addWidget(zoomBox_);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(close);

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("previewSheets"));
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);
    auto *inner = new QWidget(area_);
    sheets_ = new QVBoxLayout(inner);
    sheets_->setContentsMargins(SheetMargin, SheetMargin, SheetMargin, SheetMargin);
    area_->setWidget(inner);
    area_->setWidgetResizable(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(area_);
    resize(int(9.5 * logicalDpiX()), int(9.5 * logicalDpiY()));

    connect(previous_, &QPushButton::clicked, this, [this] { showSheet(current_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showSheet(current_ + 1); });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int index) { setZoom(Zoom(index)); });
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    const QString pdf = dir_.filePath(QStringLiteral("preview.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printJob(printer);
    loadSheets(pdf);
    zoomBox_->setCurrentIndex(int(Zoom::FitPage));
    showSheet(0);
}

void SheetPreview::loadSheets(const QString &pdf)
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
        pictures_.push_back(page->renderToImage(logicalDpiX(), logicalDpiY()));
        auto *sheet = new QLabel(sheets_->parentWidget());
        sheet->setObjectName(QStringLiteral("sheet%1").arg(i + 1));
        sheet->setFrameShape(QFrame::Box);
        sheet->setVisible(false);
        sheets_->addWidget(sheet, 0, Qt::AlignCenter);
        sheetLabels_.push_back(sheet);
    }
#else
    Q_UNUSED(pdf);
#endif
}

void SheetPreview::showSheet(int index)
{
    const int count = int(sheetLabels_.size());
    current_ = std::clamp(index, 0, std::max(0, count - 1));
    for (int i = 0; i < count; ++i)
        sheetLabels_[std::size_t(i)]->setVisible(i == current_);
    pageLabel_->setText(
        count == 0 ? QStringLiteral("No page") : QStringLiteral("Page %1 of %2").arg(current_ + 1).arg(count));
    previous_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < count);
    applyZoom();
}

void SheetPreview::setZoom(Zoom zoom)
{
    zoom_ = zoom;
    if (zoomBox_->currentIndex() != int(zoom))
        zoomBox_->setCurrentIndex(int(zoom));
    applyZoom();
}

void SheetPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    applyZoom();
}

void SheetPreview::applyZoom()
{
    if (pictures_.empty())
        return;
    // Every sheet at the zoom of the one shown, so that paging keeps it.
    const QImage &shown = pictures_[std::size_t(current_)];
    const QSize room = area_->viewport()->size() - QSize(2 * SheetMargin + 2, 2 * SheetMargin + 2);
    double scale = 1;
    if (zoom_ == Zoom::FitWidth)
        scale = double(room.width()) / shown.width();
    else if (zoom_ == Zoom::FitPage)
        scale = std::min(double(room.width()) / shown.width(), double(room.height()) / shown.height());
    scale = std::max(scale, 0.05);
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const QImage &picture = pictures_[i];
        sheetLabels_[i]->setPixmap(QPixmap::fromImage(scale == 1
                ? picture
                : picture.scaled(picture.size() * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

} // namespace karno
