// The general notes printed to PDF and read back: the box's own line breaks,
// the size that makes a box line fill the page, the dates lined up, sheets
// that start with the title and end with the page number and client's name.

#include "pdf_probe.h"
#include "print/notes_renderer.h"
#include "print_fixture.h"
#include "support/print_samples.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// Distances in millimetres: the notes' 0.75-inch left margin is 19.05 mm, and a letter sheet is
// 215.9 × 279.4 mm.
constexpr double LeftMargin = 0.75 * 25.4;
constexpr double SheetWidth = 215.9;
constexpr double SheetHeight = 279.4;

// A box 6.375 inches wide in 9 point: the page's 8.5 inches print it in 12 point.
NotesBox testBox(double widthPixels = 612)
{
    // 612 pixels at 96 per inch is 6.375 inches; 8.5 / 6.375 × 9 pt gives 12 pt. With 1224 pixels
    // (12.75 in) the same scale gives 6 pt.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    return { font, widthPixels, 96 };
}

QString noteLine(int n)
{
    // Zero-padded as Note001, Note002, …, so each note is one unique word.
    return QStringLiteral("Note%1").arg(n, 3, 10, QLatin1Char('0'));
}

ReturnDocument notesReturn(int lines)
{
    ReturnDocument doc = printSampleReturn();
    QStringList text;
    for (int n = 1; n <= lines; ++n)
        text << noteLine(n);
    // Notes are joined with CRLF, so each note is its own line in the box.
    doc.notes.txtGeneralNotes = text.join(QStringLiteral("\r\n"));
    return doc;
}

// The Note words of a sheet, in order.
QStringList notesOn(const PdfPage &page)
{
    // Leaves out the title's word "Notes", which also starts with "Note".
    QStringList found;
    for (const PdfWord &word : page.words)
        if (word.text.startsWith(QLatin1String("Note")) && word.text != QLatin1String("Notes"))
            found << word.text;
    return found;
}

} // namespace

class NotesPrintingTest : public QObject
{
    Q_OBJECT

private slots:
    void boxLinesBreakWhereTheBoxBreaks();
    void longNotesRunOverSheetsWithTitlesAndFooters();
    void datesLineUpUnderTheCompletedDate();
    void aFiledDateAloneFollowsItsLabel();
    void aWiderBoxPrintsSmaller();

private:
    std::vector<PdfPage> print(const ReturnDocument &doc, const QString &name, const NotesBox &box = testBox())
    {
        // Uses the built-in renderers, with General Notes replaced by one built on the given box,
        // and prints only that page kind.
        const QString path = m_dir.filePath(name);
        auto printer = pdfPrinter(path);
        RendererRegistry registry = builtInRenderers();
        registry.add(PageKind::GeneralNotes, { generalNotesRenderer(box) });
        PrintSelection selection;
        selection.mode = PrintMode::SelectedPages;
        selection.selectedPages = { PageKind::GeneralNotes };
        RecordingObserver observer;
        const PrintOutcome outcome = PrintPages(selection, doc, *printer, observer, registry);
        // Returns an empty list when printing reports errors, so every size check that follows
        // fails.
        if (outcome.errors != 0)
            return {};
        return readPdf(path);
    }
    QTemporaryDir m_dir;
};

void NotesPrintingTest::boxLinesBreakWhereTheBoxBreaks()
{
    const NotesBox box = testBox(300);
    const QFontMetricsF metrics(box.font);
    const QString paragraph = QStringLiteral("The client keeps its equipment list in the back office; ask for the "
                                             "lease schedule before the July deadline and confirm the dates.");
    // A 300-character word with no blanks, too wide for the 300-pixel box.
    const QString unbroken(300, QLatin1Char('x'));
    const QStringList lines = notesBoxLines(paragraph + QStringLiteral("\r\n\r\n") + unbroken, box);

    // The paragraph wraps at blanks into lines that fit; the empty line stays.
    QStringList words;
    int i = 0;
    // Walks the paragraph's lines up to the empty line that the CRLF CRLF leaves between the two
    // texts.
    for (; i < lines.size() && !lines[i].isEmpty(); ++i) {
        QVERIFY(metrics.horizontalAdvance(lines[i].trimmed()) <= box.textWidthPixels);
        // Each break must be as late as possible: the current line plus the next line's first word
        // would have been wider than the box.
        if (i + 1 < lines.size() && !lines[i + 1].isEmpty()) {
            // The next line's first word would not have fitted.
            const QString next = lines[i].trimmed() + QLatin1Char(' ') + lines[i + 1].section(QLatin1Char(' '), 0, 0);
            QVERIFY(metrics.horizontalAdvance(next) > box.textWidthPixels);
        }
        words << lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    QVERIFY(i >= 3);
    // Joining the words again must give back the paragraph exactly, so no word is lost or split at
    // a blank.
    QCOMPARE(words.join(QLatin1Char(' ')), paragraph);
    QVERIFY(lines[i].isEmpty());

    // A word longer than the box breaks where the width ends.
    const QStringList rest = lines.mid(i + 1);
    QVERIFY(rest.size() >= 2);
    // The unbroken word is cut into two or more pieces that join back without any character added
    // or lost.
    QCOMPARE(rest.join(QString()), unbroken);
    for (const QString &line : rest)
        QVERIFY(metrics.horizontalAdvance(line) <= box.textWidthPixels);

    // Empty text gives no lines at all, not a single empty line.
    QVERIFY(notesBoxLines(QString(), box).isEmpty());
}

void NotesPrintingTest::longNotesRunOverSheetsWithTitlesAndFooters()
{
    // The sheet holds its height in lines, less four; the title and two
    // empty lines count three. The line advance is read from a first print.
    const auto probe = print(notesReturn(2), QStringLiteral("probe.pdf"));
    QCOMPARE(probe.size(), std::size_t(1));
    const auto one = probe[0].all(noteLine(1));
    const auto two = probe[0].all(noteLine(2));
    QVERIFY(one.size() == 1 && two.size() == 1);
    // The line advance is the distance between the tops of the first two notes.
    const double advance = two[0].box.top() - one[0].box.top();
    QVERIFY(std::abs(advance - wordBoxHeight("Arial", 12)) < 0.1);
    // Both heights are rounded to twips before the division, and the result is truncated. For
    // example, a 279.4 mm sheet is 15840 twips; an advance of 276 twips gives 57 lines, 50 notes
    // per sheet and 107 notes in all.
    const int linesPerPage = int(std::round(SheetHeight * 1440 / 25.4) / std::round(advance * 1440 / 25.4));
    const int notesPerSheet = linesPerPage - 4 - 3;
    // Two full sheets plus seven notes must make exactly three sheets, the last holding seven
    // notes.
    const int total = 2 * notesPerSheet + 7;
    const double lineHeight = wordBoxHeight("Arial", 12);

    const auto pages = print(notesReturn(total), QStringLiteral("long_notes.pdf"));
    QCOMPARE(pages.size(), std::size_t(3));
    int first = 1;
    for (int sheet = 0; sheet < 3; ++sheet) {
        const PdfPage &page = pages[std::size_t(sheet)];
        const PdfWord *title = page.find(QStringLiteral("General Preparation Notes"), 0, 0, 300);
        QVERIFY(title);
        // The title sits at the top edge of every sheet, with a height of one 12-point line.
        QVERIFY(std::abs(title->box.top()) < 0.1);
        QVERIFY(std::abs(title->box.height() - lineHeight) < 0.05);

        const QStringList notes = notesOn(page);
        const int count = sheet < 2 ? notesPerSheet : 7;
        QCOMPARE(notes.size(), count);
        QCOMPARE(notes.first(), noteLine(first));
        QCOMPARE(notes.last(), noteLine(first + count - 1));
        // On each sheet, the first note is on the fourth line, after the title and two empty
        // lines.
        const PdfWord *firstNote = page.find(noteLine(first), LeftMargin, 3 * advance);
        QVERIFY2(firstNote, qPrintable(page.describeNear(LeftMargin, 3 * advance)));
        first += count;

        // Footer on the bottom line: the page number centred, the client's
        // name right-aligned at the printable width.
        const double footerY = SheetHeight - advance;
        // Only the page number is a bare digit; every note carries the "Note" prefix.
        const auto numbers = page.all(QString::number(sheet + 1));
        QCOMPARE(numbers.size(), std::size_t(1));
        QVERIFY(std::abs(numbers[0].box.top() - footerY) < 0.1);
        const PdfWord *label = page.find(QStringLiteral("Page"), numbers[0].box.left() - 12, footerY, 12);
        QVERIFY(label);
        // "Page N" is centred when the midpoint between the left of "Page" and the right of the
        // number is at 107.95 mm.
        const double centre = (label->box.left() + numbers[0].box.right()) / 2;
        QVERIFY(std::abs(centre - SheetWidth / 2) < 0.1);
        const auto llc = page.all(QStringLiteral("LLC"));
        QCOMPARE(llc.size(), std::size_t(1));
        // The client's name, whose last word is "LLC", ends at the right edge of the sheet.
        QVERIFY(std::abs(llc[0].box.right() - SheetWidth) < 0.1);
        QVERIFY(std::abs(llc[0].box.top() - footerY) < 0.1);
    }
}

void NotesPrintingTest::datesLineUpUnderTheCompletedDate()
{
    ReturnDocument doc = notesReturn(2);
    doc.notes.mskDateReturnCompleted = QStringLiteral("07/20/2018");
    doc.notes.mskDateReturnFiled = QStringLiteral("07/25/2018");
    doc.notes.mskDateOfExtensionRequest = QStringLiteral("07/02/2018");
    const auto pages = print(doc, QStringLiteral("dates.pdf"));
    QCOMPARE(pages.size(), std::size_t(1));
    const PdfPage &page = pages[0];
    const double h = wordBoxHeight("Arial", 12);

    QVERIFY(page.find(QStringLiteral("Return Completed:"), LeftMargin, 3 * h));
    QVERIFY(page.find(QStringLiteral("Return Filed:"), LeftMargin, 5 * h));
    QVERIFY(page.find(QStringLiteral("Extension Filed:"), LeftMargin, 7 * h));
    const auto completed = page.all(QStringLiteral("07/20/2018"));
    const auto filed = page.all(QStringLiteral("07/25/2018"));
    const auto extension = page.all(QStringLiteral("07/02/2018"));
    QCOMPARE(completed.size() + filed.size() + extension.size(), std::size_t(3));
    // All three dates start at the same x as the completed date, within 0.05 mm.
    QVERIFY(std::abs(filed[0].box.left() - completed[0].box.left()) < 0.05);
    QVERIFY(std::abs(extension[0].box.left() - completed[0].box.left()) < 0.05);
    // The notes follow the dates and an empty line.
    QVERIFY(page.find(noteLine(1), LeftMargin, 9 * h));
}

void NotesPrintingTest::aFiledDateAloneFollowsItsLabel()
{
    // With no notes and only the filed date, no other date label is printed.
    ReturnDocument doc = notesReturn(0);
    doc.notes.mskDateReturnFiled = QStringLiteral("07/25/2018");
    const auto pages = print(doc, QStringLiteral("filed.pdf"));
    QCOMPARE(pages.size(), std::size_t(1));
    // Directly after its label, with no blank between them.
    const PdfWord *line
        = pages[0].find(QStringLiteral("Return Filed:07/25/2018"), LeftMargin, 3 * wordBoxHeight("Arial", 12));
    QVERIFY2(line, qPrintable(pages[0].describeNear(LeftMargin, 3 * wordBoxHeight("Arial", 12))));
    QVERIFY(pages[0].all(QStringLiteral("Completed:")).empty());
    // The only "1" on the page is the footer's page number; no note lines were printed.
    QCOMPARE(pages[0].all(QStringLiteral("1")).size(), std::size_t(1)); // "Page 1"
}

void NotesPrintingTest::aWiderBoxPrintsSmaller()
{
    // A box twice as wide scales the text down to half size, so a 12-point title prints at 6
    // points.
    const auto pages = print(notesReturn(1), QStringLiteral("wide.pdf"), testBox(1224));
    QCOMPARE(pages.size(), std::size_t(1));
    const auto title = pages[0].all(QStringLiteral("General"));
    QCOMPARE(title.size(), std::size_t(1));
    QVERIFY(std::abs(title[0].box.height() - wordBoxHeight("Arial", 6)) < 0.03);
}

QTEST_MAIN(NotesPrintingTest)
#include "test_notes_printing.moc"
