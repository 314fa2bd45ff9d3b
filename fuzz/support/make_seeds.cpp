// Writes the seed corpus of the harnesses: sample returns in the three
// layouts (without their first value, which the harnesses supply), the
// shipped letter templates and their rich text, a settings file as the
// program writes it, and asset lists: the test lists, a zip bomb, deeply
// nested XML and a huge row.
//   make_seeds SOURCE_DIR (the repository: reads data/, writes fuzz/corpus/)
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "core/commands/return_file_writer.h"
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

// The root of the corpus, set in main before the first save. Each harness has a subfolder named
// after it.
QDir corpus;

// Writes one seed into its harness's folder, creating the folder first. Any failure ends the
// program with status 1, so a partial corpus never ends in success.
void save(const QString &harness, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(corpus.filePath(harness));
    const QString path = corpus.filePath(harness + QLatin1Char('/') + name);
    if (!saveDurably(path, bytes).saved()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The document is taken by value because the image keeps only a pointer to it. The save date and
// status are fixed values here rather than taken from the clock.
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

// Drops everything up to and including the first line feed, which is the first value that the
// return harnesses prepend themselves. Without a line feed, indexOf gives -1, mid(0) is used and
// the whole input is kept.
QByteArray afterFirstValue(const QByteArray &bytes)
{
    return bytes.mid(bytes.indexOf('\n') + 1);
}

// Letters that between them use every control word the rich-text reader
// knows, and the ways a letter goes wrong (deep nesting, a group never
// closed, plain text, numbers out of range).
QStringList letterSamples()
{
    // Seven samples. saveReturns and main pick from this list by index, so reordering it changes
    // which seed carries which letter.
    return {
        QStringLiteral(
            R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss Arial;}})"
            R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
            R"(\pard\ql\f0\fs24 Dear <<Field 1>>,\par\pard\qc\b Centered bold\b0\par)"
            R"(\pard\qr\i right italic\i0\par\pard\qj justified \ul under\ulnone  \strike struck\strike0\par)"
            R"(\cf1 red\cf2 blue\cf0\tab tab\line line\par\pard\li720\ri360\fi-360 indented\par})"),
        QStringLiteral(R"({\rtf1\ansi\uc1 \u8364?\u-4064? \ldblquote quoted\rdblquote  \lquote x\rquote  )"
                       R"(\emdash\endash\bullet\emspace\enspace\qmspace\'e9\'fc\par\page next page\sect section\par})"),
        QStringLiteral(
            R"({\rtf1{\info{\title T}{\subject S}{\author A}{\operator O}{\keywords K}{\comment C})"
            R"({\doccomm D}}{\stylesheet{\s0 Normal;}}{\header head}{\footer foot}{\headerl l}{\headerr r})"
            R"({\headerf f}{\footerl l}{\footerr r}{\footerf f}{\*\listtable x}{\listtext 1.}{\pntext a})"
            R"({\pn\pnlvlbody}\ls1 list item\par{\footnote note}{\field{\*\fldinst HYPERLINK x}{\fldrslt link}})"
            R"({\xe idx}{\tc toc}\trowd\cellx1000\cellx2000 a\cell b\cell\row{\pict\wmetafile8 0102})"
            R"({\nonshppict x}{\shp y}{\object z}{\*\revtbl{Unknown;}}{\filetbl x}\bin3 abc\plain plain\par})"),
        QStringLiteral(R"({\rtf1\ansi\deff0\pard\plain\fs20 {{{{{{{{{{{{{{{{deep}}}}}}}}}}}}}}}}\par)"
                       R"(\'\'zz\u\fs-5\li99999999999 overflow\par)"),
        QStringLiteral("{\\rtf1 unterminated {\\b bold"),
        QStringLiteral("plain text, not rtf at all\r\nsecond line\r\n"),
        QStringLiteral(
            R"({\rtf1\ansi{\fonttbl{\f0 Courier;}}\f0\fs20 <<Field 26>> <<Field 0>> <<Field 27>> <<Field>>\par})"),
    };
}

// Returns of one layout: empty, filled, a full Schedule A, letters with
// every control, names with quotes and Windows-1252 characters; and the
// quirks of old files: cut short, lines ending in LF only, no line end at
// the end.
void saveReturns(const QString &harness, const DataLayout &layout, bool everyLetter)
{
    // The empty return gives the smallest seed of this layout.
    save(harness, QStringLiteral("empty"), afterFirstValue(returnBytes(layout, ReturnDocument {})));
    save(harness, QStringLiteral("filled"), afterFirstValue(returnBytes(layout, test::filledReturn(3))));
    // Seeds 1 and 8 add two more filled returns beside the one made from seed 3.
    for (const int seed : { 1, 8 })
        save(harness, QStringLiteral("filled%1").arg(seed),
            afterFirstValue(returnBytes(layout, test::filledReturn(seed))));
    const QStringList letters = letterSamples();
    for (int i = 0; i < letters.size(); ++i) {
        // Layouts other than this year's take only samples 0 and 2: the formatted letter and the
        // one of many groups.
        if (!everyLetter && i != 0 && i != 2)
            continue;
        // Seed 20 + i gives each letter return its own filling.
        ReturnDocument doc = test::filledReturn(20 + i);
        doc.letters.PreparerLetter = letters[i];
        // The billing letter is the next sample, wrapping at the end, so each return carries two
        // different letters. With seven samples, i = 6 pairs with sample 0.
        doc.letters.BillingLetter = letters[(i + 1) % letters.size()];
        save(harness, QStringLiteral("letters%1").arg(i), afterFirstValue(returnBytes(layout, doc)));
    }
    ReturnDocument odd = test::filledReturn(40);
    // The name mixes quotes, an ampersand and characters outside ASCII, written as UTF-8 bytes.
    odd.page1.txtName = QString::fromUtf8("Caf\xc3\xa9 \"Quotes\" & Sons, \xe2\x82\xac");
    save(harness, QStringLiteral("quotes_and_1252"), afterFirstValue(returnBytes(layout, odd)));
    // The three quirk seeds all come from one file of seed 1, so they differ only in their quirk.
    const QByteArray filled = returnBytes(layout, test::filledReturn(1));
    // Cut at half its size, wherever that falls; the first value is dropped after the cut.
    save(harness, QStringLiteral("truncated_half"), afterFirstValue(filled.left(filled.size() / 2)));
    // Copied first, because replace changes the array it is called on.
    save(harness, QStringLiteral("lf_only"), afterFirstValue(QByteArray(filled).replace("\r\n", "\n")));
    // Removes the last two bytes, which for a file ending in CR LF is its final line end.
    save(harness, QStringLiteral("no_trailing_newline"), afterFirstValue(filled.chopped(2)));
}

// Reads a whole file; a file that cannot be opened ends the program with status 1.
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
    // Four parts: a workbook naming one sheet, its relationship pointing rId1 at the sheet part,
    // the shared strings and the sheet itself.
    const QList<QPair<QString, QByteArray>> parts {
        { QStringLiteral("xl/workbook.xml"),
            "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
            "<sheet name=\"Assets\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>" },
        { QStringLiteral("xl/_rels/workbook.xml.rels"),
            "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>" },
        { QStringLiteral("xl/sharedStrings.xml"), sharedStrings },
        { QStringLiteral("xl/worksheets/sheet1.xml"), sheet },
    };
    // The archive is built in a temporary folder and read back as bytes, and the folder is removed
    // when it goes out of scope.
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
        // Each entry is closed before the next one opens on the same archive.
        file.close();
    }
    // Closed before reading, so the archive's central directory is written and the bytes read back
    // form a complete zip.
    zip.close();
    return readFile(path);
}

// Copies the test asset lists into the csv_sheet and xlsx_sheet corpora by extension, then adds
// generated lists of extreme shape.
void saveAssetSeeds(const QDir &source)
{
    const QDir lists(source.filePath(QStringLiteral("tests/data/assets")));
    for (const QString &name : lists.entryList({ QStringLiteral("*.csv") }, QDir::Files))
        save(QStringLiteral("csv_sheet"), name, readFile(lists.filePath(name)));
    // bomb.xlsx is the zip bomb: a few kilobytes that unpack to 40 MB.
    for (const QString &name : lists.entryList({ QStringLiteral("*.xlsx") }, QDir::Files))
        save(QStringLiteral("xlsx_sheet"), name, readFile(lists.filePath(name)));

    // After the header come 1,000 fields of 60 x's and a comma each, so one line of 61,000 bytes.
    QByteArray hugeRow = "Description,Cat,Date Acquired,Cost\r\n";
    for (int field = 0; field < 1000; ++field)
        hugeRow += QByteArray(60, 'x') + ',';
    save(QStringLiteral("csv_sheet"), QStringLiteral("huge_row.csv"), hugeRow + "\r\n");
    // 1,100 commas make 1,101 empty fields on one line.
    save(QStringLiteral("csv_sheet"), QStringLiteral("too_many_fields.csv"),
        "Description,Cost\r\n" + QByteArray(1100, ',') + "\r\n");

    // A1 refers to shared string 0, while B1 and C1 are inline strings. Both generated sheets use
    // this as row 1.
    const QByteArray header = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>Date "
                              "Acquired</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>Cost</t></is></c></row>";
    // Holds only index 0, the text that A1 refers to.
    const QByteArray strings = "<sst><si><t>Description</t></si></sst>";
    // Both the cell in A2 and the shared string are wrapped in 20,000 nested r elements.
    const int depth = 20000;
    save(QStringLiteral("xlsx_sheet"), QStringLiteral("deep_nesting.xlsx"),
        workbook("<worksheet><sheetData>" + header + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is>"
                + QByteArray("<r>").repeated(depth) + "<t>Desk</t>" + QByteArray("</r>").repeated(depth)
                + "</is></c></row></sheetData></worksheet>",
            "<sst><si>" + QByteArray("<r>").repeated(depth) + "<t>Description</t>" + QByteArray("</r>").repeated(depth)
                + "</si></sst>"));
    // Row 2 holds 300 inline cells of 100 bytes each, about 30,000 bytes of text.
    QByteArray wide = "<row r=\"2\">";
    for (int column = 0; column < 300; ++column)
        wide += "<c t=\"inlineStr\"><is><t>" + QByteArray(100, 'y') + "</t></is></c>";
    save(QStringLiteral("xlsx_sheet"), QStringLiteral("huge_row.xlsx"),
        workbook("<worksheet><sheetData>" + header + wide + "</row></sheetData></worksheet>", strings));
}

} // namespace

int main(int argc, char **argv)
{
    // The program exits with 2 on wrong usage, and with 1 when any read or write fails.
    if (argc != 2) {
        std::fputs("usage: make_seeds SOURCE_DIR\n", stderr);
        return 2;
    }
    // Starts the same offscreen application as the harnesses before anything is written.
    fuzz::startQt();
    const QDir source(QString::fromLocal8Bit(argv[1]));
    // Set before the first save, which builds every path from it.
    corpus = QDir(source.filePath(QStringLiteral("fuzz/corpus")));

    // This year's layout gets every letter sample; the other two layouts get only the two that
    // saveReturns keeps.
    saveReturns(QStringLiteral("current_return"), currentLayout(), true);
    saveReturns(QStringLiteral("prior_year_return"), priorYearLayout(), false);
    saveReturns(QStringLiteral("legacy_return"), legacyLayout(), false);
    save(QStringLiteral("current_return"), QStringLiteral("full_schedule_a"),
        afterFirstValue(returnBytes(currentLayout(), test::fullScheduleAReturn())));
    // The json_export seeds keep their first value, because that harness opens whatever layout the
    // first value names.
    save(QStringLiteral("json_export"), QStringLiteral("current"), returnBytes(currentLayout(), test::filledReturn(4)));
    save(QStringLiteral("json_export"), QStringLiteral("prior_year"),
        returnBytes(priorYearLayout(), test::filledReturn(5)));
    save(QStringLiteral("json_export"), QStringLiteral("legacy"), returnBytes(legacyLayout(), test::filledReturn(1)));
    save(QStringLiteral("json_export"), QStringLiteral("empty"), returnBytes(currentLayout(), ReturnDocument {}));

    const QStringList letters = letterSamples();
    // Created here because writeTemplateFile writes into this folder directly instead of going
    // through save.
    QDir().mkpath(corpus.filePath(QStringLiteral("letter_template")));
    for (int i = 0; i < letters.size(); ++i) {
        // The rtf_reader harness decodes its input from Windows-1252, so the samples are encoded
        // the same way.
        save(QStringLiteral("rtf_reader"), QStringLiteral("controls%1.rtf").arg(i), toWindows1252(letters[i]));
        const QString path = corpus.filePath(QStringLiteral("letter_template/sample%1.ctp").arg(i));
        // The first margin is 1.0 + 0.25 × i (sample 6 gives 2.5) and the other three are fixed,
        // so each template differs. A failed write ends the program with status 1.
        if (!writeTemplateFile(path, { 1.0f + float(i) * 0.25f, 1.0f, 0.5f, 0.75f }, letters[i])) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    // Hand-written templates: four margins and no letter, three margins only, a second margin that
    // is not a number, and margins at the limits of double or not numbers at all.
    save(QStringLiteral("letter_template"), QStringLiteral("margins_only.ctp"), "1\r\n1\r\n1\r\n1\r\n");
    save(QStringLiteral("letter_template"), QStringLiteral("three_margins.ctp"), "1\r\n1\r\n1\r\n");
    save(QStringLiteral("letter_template"), QStringLiteral("bad_margin.ctp"), "1\r\nx\r\n1\r\n1\r\n{\\rtf1 a}\r\n");
    save(QStringLiteral("letter_template"), QStringLiteral("huge_margin.ctp"),
        "1e308\r\n-1e308\r\nnan\r\ninf\r\n{\\rtf1 a}\r\n");

    save(QStringLiteral("settings_reader"), QStringLiteral("empty.ini"), "");
    // Holds only sections of another year.
    save(QStringLiteral("settings_reader"), QStringLiteral("other_years.ini"),
        "[FILESOPENED2018]\nFILE1=/x/a.D18\n[DEFAULTDIRECTORIES2018]\nTHISYEAR=/x\n[KARNO2018]\nPREPARER=Old\n");
    // CR LF line ends, empty and non-numeric values, an unclosed section header, a key without a
    // value and a value without a key.
    save(QStringLiteral("settings_reader"), QStringLiteral("crlf_and_odd.ini"),
        "[KARNO2019]\r\nPREPARER=\r\nBILLING RATE=abc\r\nDO NOT ROTATE PRINT=maybe\r\n"
        "[DEFAULTDIRECTORIES2019]\r\nTHISYEAR=relative/path\r\nLASTYEAR=\r\n[broken\r\n"
        "key without value\r\n=value without key\r\n");
    // A recent-files section with 40 entries.
    QByteArray many = "[FILESOPENED2019]\n";
    for (int i = 1; i <= 40; ++i)
        many += "FILE" + QByteArray::number(i) + "=/home/p/2019/C" + QByteArray::number(i) + ".D19\n";
    save(QStringLiteral("settings_reader"), QStringLiteral("many_files.ini"), many);
    // A repeated key within one section, and the same section appearing twice.
    save(QStringLiteral("settings_reader"), QStringLiteral("duplicates.ini"),
        "[KARNO2019]\nPREPARER=A\nPREPARER=B\n[KARNO2019]\nPHONE=1\n");

    // The two shipped templates, saved as they are and, through readTemplateFile, as their
    // letter's rich text alone.
    for (const QString name : { QStringLiteral("FORMLET1.ctp"), QStringLiteral("BILLLET1.ctb") }) {
        const QString path = source.filePath(QStringLiteral("data/") + name);
        save(QStringLiteral("letter_template"), name, readFile(path));
        save(QStringLiteral("rtf_reader"), name + QStringLiteral(".rtf"), toWindows1252(readTemplateFile(path).letter));
    }

    // Written through ProfileFile into a temporary folder and copied from there, so this seed has
    // the form that the program's own writer gives.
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

    // The asset lists come last, once every return, letter and settings seed is written.
    saveAssetSeeds(source);
    return 0;
}
