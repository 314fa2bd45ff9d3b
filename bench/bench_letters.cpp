// Reading and writing the letters' rich text, resolving merge fields, and
// printing a letter to PDF.
#include "core/document/return_document.h"
#include "core/letters/merge_fields.h"
#include "core/letters/rtf_reader.h"
#include "core/letters/rtf_writer.h"
#include "core/settings/preparer_info.h"
#include "print/letter_printer.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace karno;

namespace
{

// A letter of `paragraphs` formatted paragraphs with merge fields.
QString formattedLetter(int paragraphs)
{
    // The header has a Windows-1252 code page, two fonts (\f0 and \f1) and a color table whose
    // first entry is red, which \cf1 selects.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Courier "
                                 "New;}}{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20 ");
    for (int i = 0; i < paragraphs; ++i)
        rtf += QStringLiteral("Dear <Business Name>, \\b bold\\b0  \\i it\\i0  \\cf1 red\\cf0  caf\\'e9 \\u8212? "
                              "\\f1 mono\\f0  <Charge Total> of <Tax Year>.\\par\r\n");
    // Closes the group the header opened.
    return rtf + QLatin1Char('}');
}

void BM_ReadRtf(benchmark::State &state)
{
    // Letters of 40 and 4000 paragraphs, as the registration below gives.
    const QString rtf = formattedLetter(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh document each iteration, so blocks never pile up.
        QTextDocument document;
        readRtf(rtf, document);
        benchmark::DoNotOptimize(document.blockCount());
    }
    // rtf.size() counts characters, which here equal bytes because the text is all ASCII.
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadRtf)->Arg(40)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State &state)
{
    QTextDocument document;
    // Read once before the loop, so only writing is timed.
    readRtf(formattedLetter(static_cast<int>(state.range(0))), document);
    for (auto _ : state)
        benchmark::DoNotOptimize(writeRtf(document));
}
BENCHMARK(BM_WriteRtf)->Arg(40)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_ReadHostileNesting(benchmark::State &state)
{
    const int depth = static_cast<int>(state.range(0));
    // depth opening braces, "x", then as many closing ones; depth 2 gives "{\rtf1 a{{x}}b}".
    const QString rtf = QStringLiteral("{\\rtf1 a") + QString(depth, QLatin1Char('{')) + QStringLiteral("x")
        + QString(depth, QLatin1Char('}')) + QStringLiteral("b}");
    for (auto _ : state) {
        QTextDocument document;
        readRtf(rtf, document);
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(BM_ReadHostileNesting)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Sources that once made the reader slow down with their size: long bullet
// lists, and many fonts in use.
void BM_ReadManyBullets(benchmark::State &state)
{
    QString rtf = QStringLiteral("{\\rtf1 ");
    // Each item is a \pn group with \pnlvlblt followed by text and \par.
    for (int i = 0; i < state.range(0); ++i)
        rtf += QStringLiteral("{\\*\\pn\\pnlvlblt}item\\par ");
    rtf += QLatin1Char('}');
    for (auto _ : state) {
        QTextDocument document;
        readRtf(rtf, document);
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(BM_ReadManyBullets)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadManyFonts(benchmark::State &state)
{
    // A font table of N entries, then text switching through every font; for N = 2:
    // "{\rtf1{\fonttbl{\f0 Face0;}{\f1 Face1;}}\f0 a\f1 a}".
    QString rtf = QStringLiteral("{\\rtf1{\\fonttbl");
    for (int i = 0; i < state.range(0); ++i)
        rtf += QStringLiteral("{\\f%1 Face%1;}").arg(i);
    rtf += QLatin1Char('}');
    for (int i = 0; i < state.range(0); ++i)
        rtf += QStringLiteral("\\f%1 a").arg(i);
    rtf += QLatin1Char('}');
    for (auto _ : state) {
        QTextDocument document;
        readRtf(rtf, document);
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(BM_ReadManyFonts)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ResolveMergeFields(benchmark::State &state)
{
    ReturnDocument doc;
    doc.page1.txtName = QStringLiteral("Acme Supply");
    // The values come from a document with only the name set and default preparer information, and
    // are built once, before the loop.
    const auto values = mergeFieldValues(doc, PreparerInfo {});
    const QString rtf = formattedLetter(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ResolveTemplateFields(rtf, values));
}
BENCHMARK(BM_ResolveMergeFields)->Arg(40)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_PrintLetterToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    QTextDocument document;
    readRtf(formattedLetter(static_cast<int>(state.range(0))), document);
    for (auto _ : state) {
        // A new printer each iteration, writing over the same PDF file.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("letter.pdf")));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setFullPage(true);
        QPainter painter(&printer);
        benchmark::DoNotOptimize(PrintLetterText(painter, printer, document, { 1440, 1440, 1440, 1440 }));
    }
}
// Letters of 40 and 400 paragraphs.
BENCHMARK(BM_PrintLetterToPdf)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
