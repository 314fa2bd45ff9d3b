#pragma once

// Prints to a PDF file for the print tests, with a chosen resolution and a
// simulated unprintable strip (the page layout's minimum margins).

#include "print/print_driver.h"
#include "print/print_observer.h"
#include "print/print_target.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <memory>

namespace karno::test
{

inline std::unique_ptr<QPrinter> pdfPrinter(const QString &path, int dpi = 1200, double unprintableMm = 0)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(dpi);
    const QMarginsF strip(unprintableMm, unprintableMm, unprintableMm, unprintableMm);
    printer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, strip, QPageLayout::Millimeter, strip));
    return printer;
}

// Records what the driver reports.
class RecordingObserver : public PrintObserver
{
public:
    QStringList events;
    QStringList errors;
    int cancelBeforePageCall = -1; // Cancel answered true from this call on (counted from 1)
    int cancelCalls = 0;

    void copyStarted(const QString &clientName, int copy) override
    {
        events << QStringLiteral("copy %1 %2").arg(copy).arg(clientName);
    }
    bool cancelRequested() override
    {
        ++cancelCalls;
        return cancelBeforePageCall > 0 && cancelCalls >= cancelBeforePageCall;
    }
    void pageStarted(const QString &line) override { events << line; }
    void pageSkipped(const QString &line) override { events << QStringLiteral("skipped: ") + line; }
    void printError(const QString &title, const QString &text) override { errors << title + QLatin1Char('|') + text; }
};

// Prints the pages with their renderers as the driver would (selected pages, one copy).
inline PrintOutcome printPagesToPdf(
    const QString &path, const ReturnDocument &doc, std::set<PageKind> pages, int dpi = 1200, double unprintableMm = 0)
{
    auto printer = pdfPrinter(path, dpi, unprintableMm);
    PrintSelection selection;
    selection.mode = PrintMode::SelectedPages;
    selection.selectedPages = std::move(pages);
    RecordingObserver observer;
    return PrintPages(selection, doc, *printer, observer);
}

} // namespace karno::test
