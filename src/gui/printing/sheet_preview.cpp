/*
 * Shows the sheets of a print job before it goes to paper. The constructor builds the toolbar and
 * the scroll area, prints the job into "preview.pdf" in a temporary folder, and loads every PDF
 * page through Poppler as an image at screen resolution plus a hidden label. It then selects Fit
 * Page and shows sheet 0. showSheet keeps exactly one label visible and sets the page text and the
 * Previous/Next buttons. applyZoom rescales every label from its stored full-size image whenever
 * the sheet, the zoom or the window size changes. In a build without Poppler no sheets load, and
 * the bar reads "No page".
 */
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

// A point is 1/72 inch and an inch is 25.4 mm. For example, 612 pt × 25.4/72 = 215.9 mm.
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

    m_previous = new QPushButton(QStringLiteral("< &Previous"), this);
    m_previous->setObjectName(QStringLiteral("cmdPreviousSheet"));
    m_next = new QPushButton(QStringLiteral("&Next >"), this);
    m_next->setObjectName(QStringLiteral("cmdNextSheet"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblSheet"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    m_zoomBox->addItems({ QStringLiteral("Fit Width"), QStringLiteral("Fit Page"), QStringLiteral("100 %") });
    auto *print = new QPushButton(QStringLiteral("&Print"), this);
    print->setObjectName(QStringLiteral("cmdPreviewPrint"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdPreviewClose"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_previous);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    bar->addWidget(m_zoomBox);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(close);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("previewSheets"));
    m_area->setAlignment(Qt::AlignCenter);
    m_area->setBackgroundRole(QPalette::Dark);
    auto *inner = new QWidget(m_area);
    m_sheets = new QVBoxLayout(inner);
    m_sheets->setContentsMargins(SheetMargin, SheetMargin, SheetMargin, SheetMargin);
    m_area->setWidget(inner);
    m_area->setWidgetResizable(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_area);
    // The window is 9.5 inches on each side at the screen's logical DPI: at 96 dpi that is 912 by
    // 912 pixels.
    resize(int(9.5 * logicalDpiX()), int(9.5 * logicalDpiY()));

    connect(m_previous, &QPushButton::clicked, this, [this] { showSheet(m_current - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showSheet(m_current + 1); });
    // The combo's index is cast straight to Zoom, so the items above must stay in the enum's
    // order: FitWidth, FitPage, Actual.
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this](int index) { setZoom(Zoom(index)); });
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // m_dir is a member, so the temporary folder and the PDF exist for as long as the dialog does.
    const QString pdf = m_dir.filePath(QStringLiteral("preview.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The job runs to completion here, before any page is loaded. The file must be fully written
    // before loadSheets reads it.
    printJob(printer);
    loadSheets(pdf);
    // The combo starts at index 0 after addItems, so this change emits currentIndexChanged, which
    // calls setZoom and scales the pictures.
    m_zoomBox->setCurrentIndex(int(Zoom::FitPage));
    showSheet(0);
}

void SheetPreview::loadSheets(const QString &pdf)
{
#ifdef KARNO_HAVE_POPPLER
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    // A PDF that cannot be loaded leaves every vector empty, and showSheet then shows "No page".
    if (!document)
        return;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        // pageSizeF is in points and is converted to millimetres. For example, 792 pt gives 279.4
        // mm.
        m_sheetSizes.push_back(page->pageSizeF() * MmPerPoint);
        // Each page is rendered once at the screen's DPI, which is the 100 % size. Zooming scales
        // these images and does not render the page again.
        m_pictures.push_back(page->renderToImage(logicalDpiX(), logicalDpiY()));
        // The label goes on the scroll area's inner widget. It starts hidden, because showSheet
        // decides which label is shown.
        auto *sheet = new QLabel(m_sheets->parentWidget());
        // The labels are named from 1: sheet1, sheet2, and so on.
        sheet->setObjectName(QStringLiteral("sheet%1").arg(i + 1));
        sheet->setFrameShape(QFrame::Box);
        sheet->setVisible(false);
        m_sheets->addWidget(sheet, 0, Qt::AlignCenter);
        m_sheetLabels.push_back(sheet);
    }
#else
    Q_UNUSED(pdf);
#endif
}

void SheetPreview::showSheet(int index)
{
    const int count = int(m_sheetLabels.size());
    // With 3 sheets an index of 5 becomes 2, and -1 becomes 0. With no sheets the upper bound is
    // max(0, -1) = 0, so m_current stays 0.
    m_current = std::clamp(index, 0, std::max(0, count - 1));
    for (int i = 0; i < count; ++i)
        m_sheetLabels[std::size_t(i)]->setVisible(i == m_current);
    m_pageLabel->setText(
        count == 0 ? QStringLiteral("No page") : QStringLiteral("Page %1 of %2").arg(m_current + 1).arg(count));
    m_previous->setEnabled(m_current > 0);
    // On the last sheet, m_current + 1 equals count, so Next is disabled.
    m_next->setEnabled(m_current + 1 < count);
    applyZoom();
}

void SheetPreview::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    // Setting the index from code emits currentIndexChanged, which calls setZoom again. This check
    // stops that second call from setting the index once more.
    if (m_zoomBox->currentIndex() != int(zoom))
        m_zoomBox->setCurrentIndex(int(zoom));
    applyZoom();
}

void SheetPreview::resizeEvent(QResizeEvent *event)
{
    // The base class runs first, so the viewport has its new size before the pictures are scaled.
    QDialog::resizeEvent(event);
    applyZoom();
}

void SheetPreview::applyZoom()
{
    // With no pictures there is nothing to scale, and indexing m_pictures at m_current would go
    // out of range.
    if (m_pictures.empty())
        return;
    // Every sheet at the zoom of the one shown, so that paging keeps it.
    const QImage &shown = m_pictures[std::size_t(m_current)];
    // The room is the viewport less the margin on each side and 2 more pixels. For example, an
    // 800×600 viewport gives 774×574.
    const QSize room = m_area->viewport()->size() - QSize(2 * SheetMargin + 2, 2 * SheetMargin + 2);
    double scale = 1;
    // Actual leaves the scale at 1.
    if (m_zoom == Zoom::FitWidth)
        scale = double(room.width()) / shown.width();
    else if (m_zoom == Zoom::FitPage)
        scale = std::min(double(room.width()) / shown.width(), double(room.height()) / shown.height());
    // The 0.05 floor stops a tiny or negative room from producing an empty or negative size.
    scale = std::max(scale, 0.05);
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        const QImage &picture = m_pictures[i];
        // At a scale of exactly 1 the stored image is used as it is, with no resampling.
        m_sheetLabels[i]->setPixmap(QPixmap::fromImage(scale == 1
                ? picture
                : picture.scaled(picture.size() * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

} // namespace karno
