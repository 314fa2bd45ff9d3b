// The batch import of last year's files next to a plain copy of the same
// files. Run with "--write-prior-year-files DIR COUNT" it only writes COUNT
// such files into DIR, for timing karno-cli import against cp with hyperfine
// (see import_vs_copy.sh).
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "core/document/amounts.h"
#include "core/entry/recalculate_return.h"
#include "core/letters/letter_editor_model.h"
#include "core/session/session.h"
#include "core/commands/batch_import.h"
#include "core/commands/batch_import_threads.h"
#include "support/silent_prompter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>

namespace
{

using karno::test::SilentPrompter;

// Last year's file of client `number`: each client differs in names,
// addresses, how many locations and assets it has and which schedules it
// uses, with Windows-1252 letters, quotes and notes over several lines.
// On average a file holds 84 KB, as the files of a preparer's season do.
QByteArray priorYearFile(int number)
{
    // Picked with n % 8, so the table must keep eight entries; the client number added to txtName
    // keeps names apart, e.g. client 9 gets "O’Brien & Sons 9".
    static const char *const owners[] = { "Café Lumière", "O’Brien & Sons", "Peña Hardware", "Müller \"Best\" Bakery",
        "Adams Dental", "Zoë’s Florist", "Capitol Print Shop", "Łukasz Tailoring" };
    // Picked with n % 6 and (n + location) % 6, so the table must keep six entries.
    static const char *const streets[]
        = { "Main St NW", "K Street NW", "Pennsylvania Ave SE", "Georgia Ave NW", "H St NE", "Wisconsin Ave NW" };
    // Picked with (n + row) % 8, so the table must keep eight entries.
    static const char *const assets[] = { "Desk", "Computer", "Espresso machine", "Shelving", "Delivery van",
        "Display case", "Printer – color", "Chairs (6)" };
    const int n = number;
    // A new session per client, so nothing entered for one client carries into the next file.
    SilentPrompter prompter;
    karno::Session session(prompter);
    karno::ReturnDocument &doc = session.doc;
    const QString owner = QString::fromUtf8(owners[n % 8]);
    doc.page1.txtName = QStringLiteral("%1 %2").arg(owner).arg(n);
    // The modulo binds before the addition, so the second part stays within 1000000..9999999;
    // client 1 gets "51-1007919".
    doc.page1.mskFedEmployerIDNo = QStringLiteral("5%1-%2").arg(n % 10).arg(1000000 + n * 7919 % 9000000);
    // The house number runs from 100 to 4999; client 1 gets "113 K Street NW".
    doc.page1.txtPrincipalDCBusinessAddress
        = QStringLiteral("%1 %2").arg(100 + n * 13 % 4900).arg(QString::fromUtf8(streets[n % 6]));
    doc.page1.txtBusinessCity = QStringLiteral("Washington");
    doc.page1.txtBusinessState = QStringLiteral("DC");
    // n % 90 + 10 always gives two digits, so the zip code has five: client 1 gets "20011".
    doc.page1.txtZipCode2 = QStringLiteral("200%1").arg(n % 90 + 10);
    doc.page1.txtMailingAddress = QStringLiteral("P.O. Box %1").arg(n * 31 % 9999);
    doc.page1.txtCity = QStringLiteral("Washington");
    doc.page1.txtState = QStringLiteral("DC");
    // The mailing zip code is the business one, whatever the mailing address.
    doc.page1.txtZipCode1 = doc.page1.txtZipCode2;
    doc.page1.txtKindofBusiness = QStringLiteral("Retail");
    doc.page1.chkBoxDNo = 1;
    doc.page1.chkBoxGNo = 1;
    doc.page2.txtTitle = QStringLiteral("Owner");
    doc.page2.txtFirmName = QStringLiteral("Doe & Doe Tax Service");
    doc.page2.txtAddress = QStringLiteral("1 Thomas Circle NW, Washington DC 20005");
    doc.page2.txtPreparerPTIN = QStringLiteral("P%1").arg(10000000 + n);
    // The day runs from 1 to 28, and the note uses "\r\n" line endings and embedded quotes.
    doc.notes.txtGeneralNotes
        = QStringLiteral("Called %1/12: \"no changes\".\r\nSend the bill in January.\r\n").arg(n % 28 + 1);

    // One to three locations: client 1 has 2, client 3 has 1.
    const int locations = 1 + n % 3;
    for (int location = 1; location <= locations; ++location) {
        doc.locations.LocationAddresses.at(location, 1) = QStringLiteral("%1 %2")
                                                              .arg(200 + location * 17 + n % 300)
                                                              .arg(QString::fromUtf8(streets[(n + location) % 6]));
        // Odd locations get a suite line, even ones an empty second line.
        doc.locations.LocationAddresses.at(location, 2)
            = location % 2 ? QStringLiteral("Suite %1").arg(location * 100) : QString();
        // Between 20 and 120 assets at each location.
        const int rows = std::min(karno::ScheduleARowsPerLocation, 20 + (n * 37 + location * 53) % 101);
        for (int row = 1; row <= rows; ++row) {
            auto &cells = doc.schedules.ScheduleARows;
            // ScheduleARows is indexed by the row scheduleATableRow gives for this location and
            // row, not by the row alone.
            const int r = karno::scheduleATableRow(location, row);
            // Column 1 takes the values 1 to 3.
            cells.at(r, 1) = QString::number((n + row) % 3 + 1);
            cells.at(r, 2) = QStringLiteral("%1 %2").arg(QString::fromUtf8(assets[(n + row) % 8])).arg(row);
            // A zero-padded month and a year from 2005 to 2017; client 1, row 1 gets "03-2013".
            cells.at(r, 3) = QStringLiteral("%1-%2")
                                 .arg((row + n) % 12 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(2005 + (row * 7 + n) % 13);
            // Every fifth row gets 30.00, the others 10.00.
            cells.at(r, 4) = (row % 5 == 0) ? QStringLiteral("30.00") : QStringLiteral("10.00");
            // The integer modulo runs before the division, so the cents run from .00 to .99;
            // client 1, row 1 gives 250 + 112648 % 48000 + 2 / 100.0 = 16898.02.
            cells.at(r, 5)
                = karno::formatTwoDecimals(250 + (row * 7919 + n * 104729) % 48000 + (row + n) % 100 / 100.0);
        }
    }
    // Every third client has 5 to 24 Schedule B rows.
    if (n % 3 == 0)
        for (int row = 1; row <= 5 + n % 20; ++row) {
            doc.schedules.ScheduleBRows.at(row, 1) = QStringLiteral("Supplies %1").arg(row);
            doc.schedules.ScheduleBRows.at(row, 2) = QStringLiteral("%1.00").arg(50 + row * 11);
        }
    // Every fifth client has 3 to 9 Schedule D1 rows, with columns 3 and 4 left empty.
    if (n % 5 == 0)
        for (int row = 1; row <= 3 + n % 7; ++row) {
            doc.schedules.ScheduleD1Rows.at(row, 1) = QStringLiteral("Leased copier %1").arg(row);
            doc.schedules.ScheduleD1Rows.at(row, 2) = QStringLiteral("Office Leasing Co.");
            doc.schedules.ScheduleD1Rows.at(row, 5) = QStringLiteral("%1.00").arg(900 + row * 25);
        }
    // Recalculated before writing, so the computed figures in the file follow from the entered
    // values.
    karno::RecalculateReturn(session);
    // The image only points at session.doc, so the session must stay alive until writeLayout
    // returns.
    karno::FileImage image;
    image.doc = &session.doc;
    // Written in the prior-year layout, not the current one, so the import has to read the older
    // format.
    return karno::writeLayout(karno::priorYearLayout(), image);
}

QStringList writePriorYearFiles(const QString &folder, int count)
{
    QStringList paths;
    for (int i = 1; i <= count; ++i) {
        // The number is padded to three digits: client 7 is CLIENT007.D18, and client 1000 would
        // get four digits.
        const QString path = QDir(folder).filePath(QStringLiteral("CLIENT%1.D18").arg(i, 3, 10, QLatin1Char('0')));
        QFile file(path);
        const QByteArray bytes = priorYearFile(i);
        // A failed open, a short write or a failed flush stops the whole program, so no timing
        // ever runs over a partial set of files.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            qFatal("cannot write %s", qPrintable(path));
        }
        paths << path;
    }
    return paths;
}

// Shared by BatchImport and CopyOfTheSameFiles, so their items-per-second figures cover the same
// files.
constexpr int FilesPerRun = 20;

void BatchImport(benchmark::State &state)
{
    // The source files are written once, before the timed loop.
    QTemporaryDir from;
    QTemporaryDir to;
    const QStringList files = writePriorYearFiles(from.path(), FilesPerRun);
    SilentPrompter prompter;
    karno::Session session(prompter);
    // As in karno-cli and the desktop program: each imported return gets the
    // default letters.
    karno::LetterEditorModel letters(session);
    karno::installLetterEditorModel(session, letters);
    // Every iteration imports into the same folder, so after the first one each file already
    // exists and is replaced.
    for (auto _ : state) {
        // The callback answers yes to every overwrite question.
        const auto results = karno::ImportFilesInBatch(session, files, to.path(), [](const QString &) { return true; });
        benchmark::DoNotOptimize(results.size());
    }
    // Items are counted per file, so the rate is files per second.
    state.SetItemsProcessed(state.iterations() * FilesPerRun);
}
BENCHMARK(BatchImport)->Unit(benchmark::kMillisecond);

// A session of its own for each thread, as karno-cli gives it.
class BenchWorker : public karno::BatchImportWorker
{
public:
    // The letters are installed after all three members exist.
    BenchWorker() { karno::installLetterEditorModel(m_session, m_letters); }
    karno::Session &session() override { return m_session; }
    bool overwrite(const QString &) override { return true; }
    void aboutFile(std::size_t) override { }

private:
    // Members are built in declaration order: the session needs the prompter and the letter model
    // needs the session, so this order must stay.
    SilentPrompter m_prompter;
    karno::Session m_session { m_prompter };
    karno::LetterEditorModel m_letters { m_session };
};

// The batch of karno-cli into an empty folder, spread over state.range(0)
// threads; each run makes its sessions anew, as each karno-cli import does.
void BatchImportOnThreads(benchmark::State &state)
{
    constexpr int Files = 2 * karno::MinFilesPerImportThread;
    QTemporaryDir from;
    QTemporaryDir work;
    const QStringList files = writePriorYearFiles(from.path(), Files);
    const QString to = QDir(work.path()).filePath(QStringLiteral("to"));
    for (auto _ : state) {
        // Emptying and remaking the target folder is left out of the timing, so each timed import
        // starts with an empty folder.
        state.PauseTiming();
        QDir(to).removeRecursively();
        QDir().mkpath(to);
        state.ResumeTiming();
        const auto results = karno::ImportFilesOnThreads(
            files, to, int(state.range(0)), [] { return std::make_unique<BenchWorker>(); });
        benchmark::DoNotOptimize(results.size());
    }
    state.SetItemsProcessed(state.iterations() * Files);
}
// Real time is measured because CPU time would count only the main thread and miss the import
// threads.
BENCHMARK(BatchImportOnThreads)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void CopyOfTheSameFiles(benchmark::State &state)
{
    QTemporaryDir from;
    QTemporaryDir to;
    const QStringList files = writePriorYearFiles(from.path(), FilesPerRun);
    for (auto _ : state) {
        for (const QString &file : files) {
            const QString target = QDir(to.path()).filePath(QFileInfo(file).fileName());
            // QFile::copy does not replace an existing file, so the old copy is removed first.
            QFile::remove(target);
            QFile::copy(file, target);
        }
    }
    state.SetItemsProcessed(state.iterations() * FilesPerRun);
}
BENCHMARK(CopyOfTheSameFiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets QGuiApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exactly three arguments are needed; std::atoi gives 0 for text that is not a number, and
    // then no file is written.
    if (argc == 4 && std::strcmp(argv[1], "--write-prior-year-files") == 0) {
        writePriorYearFiles(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
