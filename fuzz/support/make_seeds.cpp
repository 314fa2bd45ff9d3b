// Writes the seed corpus of the harnesses: sample returns in the three
// layouts (without their first value, which the harnesses supply), the
// shipped letter templates and their rich text, a settings file as the
// program writes it, and asset lists: the test lists, a zip bomb, deeply
// nested XML and a huge row.
//   make_seeds SOURCE_DIR (the repository: reads data/, writes fuzz/corpus/)
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "core/datafile/return_file_writer.h"
#include "core/document/windows1252.h"
#include "core/io/durable_save.h"
#include "core/letters/template_file.h"
#include "core/settings/profile_file.h"
#include "core/settings/recent_files.h"
#include "core/settings/setting_names.h"
#include "support/fuzz_support.h"
#include "support/sample_returns.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <quazip.h>
#include <quazipfile.h>

using namespace karno;

namespace
{

QDir corpus;

void save(const QString &harness, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(corpus.filePath(harness));
    const QString path = corpus.filePath(harness + QLatin1Char('/') + name);
    if (!saveDurably(path, bytes).saved()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QByteArray returnBytes(const DataLayout &layout, ReturnDocument doc)
{
    FileImage image;
    image.doc = &doc;
    image.comments = fileComments();
    image.version = fileVersion();
    image.saveDate = QStringLiteral("1/15/2019");
    image.returnStatus = QStringLiteral("Scratch");
    return writeLayout(layout, image);
}

QByteArray afterFirstValue(const QByteArray &bytes)
{
    return bytes.mid(bytes.indexOf('\n') + 1);
}

void saveReturns(const QString &harness, const DataLayout &layout)
{
    save(harness, QStringLiteral("empty"), afterFirstValue(returnBytes(layout, ReturnDocument {})));
    save(harness, QStringLiteral("filled"), afterFirstValue(returnBytes(layout, test::filledReturn(3))));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

// A workbook of the parts the reader looks at: one sheet, shared strings.
QByteArray workbook(const QByteArray &sheet, const QByteArray &sharedStrings)
{
    const QList<QPair<QString, QByteArray>> parts {
        { QStringLiteral("xl/workbook.xml"),
            "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
            "<sheet name=\"Assets\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>" },
        { QStringLiteral("xl/_rels/workbook.xml.rels"),
            "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>" },
        { QStringLiteral("xl/sharedStrings.xml"), sharedStrings },
        { QStringLiteral("xl/worksheets/sheet1.xml"), sheet },
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("seed.xlsx"));
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    for (const auto &[name, bytes] : parts) {
        QuaZipFile file(&zip);
        QuaZipNewInfo info(name);
        info.dateTime = QDateTime(QDate(2019, 1, 15), QTime(12, 0)); // the same seed at every run
        if (!file.open(QIODevice::WriteOnly, info) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            std::exit(1);
        }
        file.close();
    }
    zip.close();
    return readFile(path);
}

void saveAssetSeeds(const QDir &source)
{
    const QDir lists(source.filePath(QStringLiteral("tests/data/assets")));
    for (const QString &name : lists.entryList({ QStringLiteral("*.csv") }, QDir::Files))
        save(QStringLiteral("csv_sheet"), name, readFile(lists.filePath(name)));
    // bomb.xlsx is the zip bomb: a few kilobytes that unpack to 40 MB.
    for (const QString &name : lists.entryList({ QStringLiteral("*.xlsx") }, QDir::Files))
        save(QStringLiteral("xlsx_sheet"), name, readFile(lists.filePath(name)));

    QByteArray hugeRow = "Description,Cat,Date Acquired,Cost\r\n";
    for (int field = 0; field < 1000; ++field)
        hugeRow += QByteArray(60, 'x') + ',';
    save(QStringLiteral("csv_sheet"), QStringLiteral("huge_row.csv"), hugeRow + "\r\n");
    save(QStringLiteral("csv_sheet"), QStringLiteral("too_many_fields.csv"),
        "Description,Cost\r\n" + QByteArray(1100, ',') + "\r\n");

    const QByteArray header = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>Date "
                              "Acquired</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>Cost</t></is></c></row>";
    const QByteArray strings = "<sst><si><t>Description</t></si></sst>";
    const int depth = 20000;
    save(QStringLiteral("xlsx_sheet"), QStringLiteral("deep_nesting.xlsx"),
        workbook("<worksheet><sheetData>" + header + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is>"
                + QByteArray("<r>").repeated(depth) + "<t>Desk</t>" + QByteArray("</r>").repeated(depth)
                + "</is></c></row></sheetData></worksheet>",
            "<sst><si>" + QByteArray("<r>").repeated(depth) + "<t>Description</t>" + QByteArray("</r>").repeated(depth)
                + "</si></sst>"));
    QByteArray wide = "<row r=\"2\">";
    for (int column = 0; column < 300; ++column)
        wide += "<c t=\"inlineStr\"><is><t>" + QByteArray(100, 'y') + "</t></is></c>";
    save(QStringLiteral("xlsx_sheet"), QStringLiteral("huge_row.xlsx"),
        workbook("<worksheet><sheetData>" + header + wide + "</row></sheetData></worksheet>", strings));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: make_seeds SOURCE_DIR\n", stderr);
        return 2;
    }
    fuzz::startQt();
    const QDir source(QString::fromLocal8Bit(argv[1]));
    corpus = QDir(source.filePath(QStringLiteral("fuzz/corpus")));

    saveReturns(QStringLiteral("current_return"), currentLayout());
    saveReturns(QStringLiteral("prior_year_return"), priorYearLayout());
    saveReturns(QStringLiteral("legacy_return"), legacyLayout());
    save(QStringLiteral("json_export"), QStringLiteral("current"), returnBytes(currentLayout(), test::filledReturn(4)));
    save(QStringLiteral("json_export"), QStringLiteral("prior_year"),
        returnBytes(priorYearLayout(), test::filledReturn(5)));

    for (const QString name : { QStringLiteral("FORMLET1.ctp"), QStringLiteral("BILLLET1.ctb") }) {
        const QString path = source.filePath(QStringLiteral("data/") + name);
        save(QStringLiteral("letter_template"), name, readFile(path));
        save(QStringLiteral("rtf_reader"), name + QStringLiteral(".rtf"), toWindows1252(readTemplateFile(path).letter));
    }

    QTemporaryDir folder;
    const ProfileFile settings(folder.filePath(QStringLiteral("KARNO.INI")));
    settings.WriteSetting(recentFilesSection(), recentFileKey(1), QStringLiteral("/home/preparer/2019/ACME.D19"));
    settings.WriteSetting(
        recentFilesSection(), recentFileKey(2), QStringLiteral("/home/preparer/2019/BAKER & SONS.D19"));
    settings.WriteSetting(directoriesSection(), SettingKey::ThisYear, QStringLiteral("/home/preparer/2019"));
    settings.WriteSetting(directoriesSection(), SettingKey::LastYear, QStringLiteral("/home/preparer/2018"));
    settings.WriteSetting(preparerSection(), QStringLiteral("PREPARER"), QStringLiteral("Dana Whitfield"));
    settings.WriteSetting(preparerSection(), QStringLiteral("PHONE"), QStringLiteral("(202) 555-0147"));
    settings.WriteSetting(preparerSection(), QStringLiteral("BILLING RATE"), QStringLiteral("125.00"));
    settings.WriteSetting(preparerSection(), SettingKey::DoNotRotatePrint, QStringLiteral("False"));
    save(QStringLiteral("settings_reader"), QStringLiteral("KARNO.INI"), readFile(settings.path()));

    saveAssetSeeds(source);
    return 0;
}
