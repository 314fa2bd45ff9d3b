/*
 * Checks how a return saved last year, or in the legacy layout, is brought into this year. Each
 * test writes a return to a temporary file with `writeLayout` and opens it with `OpenReturnFile`,
 * or runs `ImportFilesInBatch` over whole folders. It then checks the loaded document, the session
 * state, the target files on disk and the messages the prompter recorded. A `ScriptedPrompter`
 * gives its queued `answers` in order to the questions asked and keeps every message in
 * `messages`. Answers must therefore be queued before the call that asks.
 */
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "core/commands/open_return_file.h"
#include "core/document/field_list.h"
#include "core/io/durable_save.h"
#include "core/io/file_system.h"
#include "core/session/session.h"
#include "core/commands/batch_import.h"
#include "support/faulty_file_system.h"
#include "support/sample_returns.h"
#include "support/scripted_prompter.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace karno;

namespace
{

// Serializes `doc` in the given layout with status "Scratch". The image points at the by-value
// parameter, which is valid only while this call runs; `writeLayout` uses it before the return.
QByteArray fileOf(const DataLayout &layout, ReturnDocument doc)
{
    FileImage image;
    image.doc = &doc;
    image.returnStatus = QStringLiteral("Scratch");
    return writeLayout(layout, image);
}

// `QVERIFY` returns from this helper only, not from the calling test, so a failed open shows up as
// a failure here and the test goes on with the file unwritten.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a comparison against expected content
// fails rather than aborting.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `FieldRef` holds a pointer to one of several field types. The visitor dereferences whichever it
// holds and converts it through `QVariant` to text, so int, bool and string fields can all be
// compared and printed the same way.
QString fieldText(FieldRef ref)
{
    return std::visit([](auto *value) { return QVariant::fromValue(*value).toString(); }, ref);
}

// Fills columns 1 to 7 of one table row from `cells`. `QStringList::value` gives an empty string
// past the end of the list, so a short list empties the remaining columns.
void putRow(ReturnDocument &doc, int tableRow, const QStringList &cells)
{
    for (int column = 1; column <= 7; ++column)
        doc.schedules.ScheduleARows.at(tableRow, column) = cells.value(column - 1);
}

// Last year's return: every field filled with its own value (checks and
// choices set, so that clearing them shows), and a small Schedule A at
// locations 1 and 3, the only locations with an address.
ReturnDocument lastYearsReturn()
{
    // Checks get 1 and choices get true, so any of them the import resets to a new return's value
    // shows up as a difference.
    ReturnDocument doc = test::filledReturn(3);
    for (const FieldInfo &field : returnFields()) {
        FieldRef ref = field.ref(doc);
        if (field.kind == FieldKind::Check)
            *std::get<int *>(ref) = 1;
        if (field.kind == FieldKind::Choice)
            *std::get<bool *>(ref) = true;
    }
    // Schedule A is emptied first so that only the three rows below exist. Table rows 1 and 2
    // belong to location 1, and 405 is location 3, row 5 (two hundred rows per location:
    // (3-1)*200+5).
    doc.schedules.ScheduleARows.clear();
    putRow(doc, 1, { "2", "Desk", "07-2017", "10.00", "1,000.00", "0.00", "1,000.00" });
    putRow(doc, 2, { "1", "Books", "01-2010", "30.00", "2,000.00", "1,500.00", "500.00" });
    putRow(doc, 405, { "3", "Trailer", "07-2016", "20.00", "3,000.00", "", "3,000.00" });
    doc.locations.LocationAddresses.clear();
    doc.locations.LocationAddresses.at(1, 1) = QStringLiteral("100 First St");
    doc.locations.LocationAddresses.at(3, 2) = QStringLiteral("300 Third St");
    // Row 5 of the page 2 grid is set in both columns. The checks below expect 1,234 to survive
    // the rollover and to be counted in the sums.
    doc.page2.grdComputationOfPPT.at(5, 2) = QStringLiteral("1,234");
    doc.page2.grdComputationOfPPT.at(5, 3) = QStringLiteral("1,234");
    return doc;
}

} // namespace

// All slots share one temporary directory for the object's lifetime, so a fixed file name written
// by one test can be found by a later one.
class PriorYearImportTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

private slots:
    // The single Yes answers the question whether to import last year's return.
    void importTakesLastYearsReturnAndClearsLastYearsFiling()
    {
        const ReturnDocument last = lastYearsReturn();
        const QString path = dir.filePath(QStringLiteral("ACME.D18"));
        writeFile(path, fileOf(priorYearLayout(), last));

        test::ScriptedPrompter prompter;
        prompter.answers << Answer::Yes;
        Session session(prompter);
        session.state.CurrentFileName = path; // as the import command sets it
        // Loading must ask only the import question, mark the return as a rollover that has
        // changed, and keep the file name.
        QCOMPARE(OpenReturnFile(session, path).outcome, OpenOutcome::Loaded);
        QCOMPARE(prompter.messages.size(), 1); // the import question only
        QCOMPARE(session.state.ReturnStatus, QStringLiteral("RollOver"));
        QVERIFY(session.state.ImportedPriorYear);
        QVERIFY(session.state.FormsChanged);
        QCOMPARE(session.state.CurrentFileName, path);

        // What last year's filing leaves behind is not taken.
        ReturnDocument expected = last;
        // A default-constructed return gives each field the value a new return starts with. The
        // fields last year's filing filled in are expected to hold these values.
        const ReturnDocument fresh;
        Page1 &page1 = expected.page1;
        page1.chkAddressChange = fresh.page1.chkAddressChange;
        page1.chkUnder50000 = fresh.page1.chkUnder50000;
        page1.chkFinalReturn = fresh.page1.chkFinalReturn;
        page1.chkAmendedReturn = fresh.page1.chkAmendedReturn;
        // Both the yes and the no box of E and F are expected empty, not just one of them.
        page1.chkBoxEYes = page1.chkBoxENo = page1.chkBoxFYes = page1.chkBoxFNo = 0;
        // Both numbers given: the SSN wins.
        page1.TaxpayerIDNo = QString(last.page1.mskSSN).remove(QLatin1Char('-'));
        page1.chkSSN = true;
        page1.chkFEIN = false;
        Page2 &page2 = expected.page2;
        page2.mskOwnerDate = fresh.page2.mskOwnerDate;
        page2.mskPreparerDate = fresh.page2.mskPreparerDate;
        page2.rdoOutSideUSYes = page2.rdoOutSideUSNo = false;
        page2.rdoPaymentOutSideUSYes = page2.rdoPaymentOutSideUSNo = false;
        page2.chkDesignee = 0;
        page2.txtDesignee.clear();
        page2.mskDesigneePhoneNumber = fresh.page2.mskDesigneePhoneNumber;
        expected.extension.chkAddressChange = 0;
        expected.extension.mskOwnerDate = fresh.extension.mskOwnerDate;
        expected.extension.mskPreparerDate = fresh.extension.mskPreparerDate;
        // The extension's name is expected to be the page 1 name, not its own value from last
        // year.
        expected.extension.txtName = last.page1.txtName;
        expected.notes.mskDateReturnCompleted = fresh.notes.mskDateReturnCompleted;
        expected.notes.mskDateReturnFiled = fresh.notes.mskDateReturnFiled;
        expected.notes.mskDateOfExtensionRequest = fresh.notes.mskDateOfExtensionRequest;
        // These groups are expected wholly as in a new return.
        expected.d3d4 = fresh.d3d4;
        expected.qhtc = fresh.qhtc;
        expected.clock = fresh.clock;
        expected.letters = fresh.letters;

        ReturnDocument imported = session.doc;
        // Compares every listed field as text. The failure message names the group, the field and
        // both values, so a mismatch points at one field.
        for (const FieldInfo &field : returnFields())
            QVERIFY2(fieldText(field.ref(imported)) == fieldText(field.ref(expected)),
                qPrintable(QStringLiteral("%1.%2: %3, expected %4")
                               .arg(QLatin1String(field.group), QLatin1String(field.name),
                                   fieldText(field.ref(imported)), fieldText(field.ref(expected)))));

        const Schedules &schedules = imported.schedules;
        QCOMPARE(schedules.ScheduleBRows, last.schedules.ScheduleBRows);
        QCOMPARE(schedules.ScheduleBTotals, last.schedules.ScheduleBTotals);
        QCOMPARE(schedules.ScheduleD1Rows, last.schedules.ScheduleD1Rows);
        QCOMPARE(schedules.ScheduleD2Rows, last.schedules.ScheduleD2Rows);
        // Schedule C is not carried over: it comes back as in a new return, while B, D1, D2, the
        // addresses and the extension's estimated cost are kept.
        QCOMPARE(schedules.ScheduleCRows, fresh.schedules.ScheduleCRows);
        QCOMPARE(imported.locations.LocationAddresses, last.locations.LocationAddresses);
        QCOMPARE(imported.extension.grdEstimatedCost, last.extension.grdEstimatedCost);

        // Schedule A rolled forward a year; columns 1 to 5 as they were.
        const auto &rows = schedules.ScheduleARows;
        for (int tableRow : { 1, 2, 405 })
            for (int column = 1; column <= 5; ++column)
                QCOMPARE(rows.at(tableRow, column), last.schedules.ScheduleARows.at(tableRow, column));
        // Column 7 is column 5 less column 6: 1,000.00 - 100.00 = 900.00, 2,000.00 - 1,800.00 =
        // 200.00 and 3,000.00 - 0.00 = 3,000.00.
        QCOMPARE(rows.at(1, 6), QStringLiteral("100.00"));
        QCOMPARE(rows.at(1, 7), QStringLiteral("900.00"));
        QCOMPARE(rows.at(2, 6), QStringLiteral("1,800.00"));
        QCOMPARE(rows.at(2, 7), QStringLiteral("200.00"));
        QCOMPARE(rows.at(405, 6), QStringLiteral("0.00")); // nothing depreciated last year
        QCOMPARE(rows.at(405, 7), QStringLiteral("3,000.00"));

        // Totals of every location with rows, location 3 included although
        // only two locations have an address; location 2 has none.
        const auto &totals = schedules.ScheduleATotals;
        // Location 1 totals its two rows: cost 1,000 + 2,000 = 3,000.00 in column 1, and 900 + 200
        // = 1,100.00 in column 2.
        QCOMPARE(totals.at(1, 1), QStringLiteral("3,000.00"));
        QCOMPARE(totals.at(1, 2), QStringLiteral("1,100.00"));
        QCOMPARE(totals.at(2, 1), QStringLiteral("0.00"));
        QCOMPARE(totals.at(3, 1), QStringLiteral("3,000.00"));
        QCOMPARE(totals.at(3, 2), QStringLiteral("3,000.00"));
        // Totals of locations 4 to 10, which have no rows, keep last year's column 2.
        for (int location = 4; location <= 10; ++location)
            QCOMPARE(totals.at(location, 2), last.schedules.ScheduleATotals.at(location, 2));

        // Page 2 shows the rolled-forward return; last year's payments are gone.
        const auto &grid = imported.page2.grdComputationOfPPT;
        // Rows 2 to 4 of column 2 hold the costs of the Books, Desk and Trailer rows. Row 6 is
        // their sum with row 5: 2,000 + 1,000 + 3,000 + 1,234 = 7,234. Column 3 does the same with
        // net values: 200 + 900 + 3,000 + 1,234 = 5,334 in row 7. Row 8 holds 225,000, the value a
        // new return starts with.
        const QStringList columnA = { "2,000", "1,000", "3,000", "1,234", "7,234" };
        const QStringList columnB = { "200", "900", "3,000", "1,234", "", "5,334", "225,000", "" };
        for (int i = 0; i < columnA.size(); ++i)
            QCOMPARE(grid.at(2 + i, 2), columnA[i]);
        // Row 6 of column 3 is not checked.
        for (int i = 0; i < columnB.size(); ++i)
            if (i != 4)
                QCOMPARE(grid.at(2 + i, 3), columnB[i]);
        // Row 10 of column 3 keeps last year's value rather than the new return's.
        QCOMPARE(grid.at(10, 3), last.page2.grdComputationOfPPT.at(10, 3));
        QCOMPARE(grid.at(11, 3), QStringLiteral("0"));
        for (int row = 12; row <= 14; ++row)
            QVERIFY(grid.at(row, 2).isEmpty() && grid.at(row, 3).isEmpty());
        for (int row = 15; row <= 17; ++row)
            QCOMPARE(grid.at(row, 3), QStringLiteral("0"));
        for (int row = 18; row <= 20; ++row)
            QVERIFY(grid.at(row, 2).isEmpty() && grid.at(row, 3).isEmpty());
    }

    // A row whose depreciation comes out negative is reported once, naming
    // its location and row: by the rollover of last year's file (every
    // location), by the refresh of location 1 of a legacy file.
    void negativeDepreciationIsReportedOncePerRow_data()
    {
        // `rows` lists the location and row named in each expected warning. Table row 207 is
        // location 2, row 7 (207 - 200).
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("last year's file") << false << QStringList { "location 1, row 3", "location 2, row 7" };
        QTest::newRow("legacy file") << true << QStringList { "location 1, row 3" };
    }
    void negativeDepreciationIsReportedOncePerRow()
    {
        QFETCH(bool, legacy);
        QFETCH(QStringList, rows);
        ReturnDocument last;
        // Both rows hold a depreciation in column 6 that the reload is expected to find negative;
        // the code reports them, not this test.
        putRow(last, 3, { "2", "Desk", "08-2018", "10.00", "1,000.00", "5.00", "995.00" });
        putRow(last, 207, { "2", "Lamp", "09-2018", "10.00", "600.00", "1.00", "599.00" });
        last.locations.LocationAddresses.at(1, 1) = QStringLiteral("100 First St");
        last.locations.LocationAddresses.at(2, 1) = QStringLiteral("200 Second St");
        const QString path = dir.filePath(QStringLiteral("NEGATIVE.D18"));
        writeFile(path, fileOf(legacy ? legacyLayout() : priorYearLayout(), last));

        test::ScriptedPrompter prompter;
        Session session(prompter);
        // With `BatchActive` set no import question is asked, so the recorded messages are the
        // warnings alone, with no answers queued.
        session.state.BatchActive = true;
        QCOMPARE(OpenReturnFile(session, path).outcome, OpenOutcome::Loaded);
        QStringList expected;
        // The text must match exactly, including the CR LF pairs and the single trailing LF.
        for (const QString &row : rows)
            expected << QStringLiteral("Schedule A, ") + row
                    + QStringLiteral(":\r\n\r\nWarning, the accumulated depreciation is negative.\r\n\r\n"
                                     "Check your date and cost.\r\n\r\n\n");
        QStringList shown;
        for (const auto &message : prompter.messages)
            shown << message.text;
        // Compared as lists, so each warning must come once and in table order, location 1 before
        // location 2.
        QCOMPARE(shown, expected);
    }

    void preparerNumberUpgrade_data()
    {
        QTest::addColumn<QString>("fein");
        QTest::addColumn<QString>("ssn");
        QTest::addColumn<QString>("number");
        // The preparer number is the FEIN's digits when the FEIN is filled, even with an SSN
        // present. Otherwise it is the SSN's digits. When both hold only their mask placeholders
        // it is empty.
        QTest::newRow("from the FEIN") << "12-3456789"
                                       << "987-65-4321"
                                       << "123456789";
        QTest::newRow("from the SSN") << "__-_______"
                                      << "987-65-4321"
                                      << "987654321";
        QTest::newRow("neither") << "__-_______"
                                 << "___-__-____"
                                 << "";
    }
    void preparerNumberUpgrade()
    {
        QFETCH(QString, fein);
        QFETCH(QString, ssn);
        QFETCH(QString, number);
        ReturnDocument last = lastYearsReturn();
        // The PTIN is cleared on both forms so that the number must be derived from the FEIN or
        // SSN.
        last.page2.txtPreparerPTIN.clear();
        last.page2.mskPreparerFEIN = fein;
        last.page2.mskPreparerSSN = ssn;
        last.extension.txtPreparerPTIN.clear();
        last.extension.mskPreparerFEIN = fein;
        last.extension.mskPreparerSSN = ssn;
        // Page 1's SSN is emptied, leaving only its FEIN filled.
        last.page1.mskSSN = EmptyValue::SSN;
        const QString path = dir.filePath(QStringLiteral("upgrade.D18"));
        writeFile(path, fileOf(priorYearLayout(), last));

        test::ScriptedPrompter prompter;
        Session session(prompter);
        session.state.BatchActive = true;
        QCOMPARE(OpenReturnFile(session, path).outcome, OpenOutcome::Loaded);
        QCOMPARE(session.doc.page2.txtPreparerPTIN, number);
        QCOMPARE(session.doc.extension.txtPreparerPTIN, number);
        // The preparer FEIN itself is left as it was.
        QCOMPARE(session.doc.page2.mskPreparerFEIN, fein);
        // Only the FEIN on page 1: it becomes the identification number.
        QCOMPARE(session.doc.page1.TaxpayerIDNo, QString(last.page1.mskFedEmployerIDNo).remove(QLatin1Char('-')));
        QVERIFY(session.doc.page1.chkFEIN && !session.doc.page1.chkSSN);
        QVERIFY(!session.state.FormsChanged); // batch imports are not marked changed
    }

    void legacyFileRefreshesScheduleAOfLocationOne()
    {
        ReturnDocument old;
        // Table rows 1 and 201 are row 1 of locations 1 and 2, with the same values. Only location
        // 1's is expected to be recomputed.
        putRow(old, 1, { "2", "Desk", "07-2017", "10.00", "1,000.00", "1.00", "999.00" });
        putRow(old, 201, { "2", "Desk", "07-2017", "10.00", "1,000.00", "1.00", "999.00" });
        // This old value must be replaced. 1,899 below is location 1's refreshed net plus location
        // 2's net as read: 900 + 999.
        old.page2.grdComputationOfPPT.at(3, 3) = QStringLiteral("5");
        const QString path = dir.filePath(QStringLiteral("OLD.DAT"));
        writeFile(path, fileOf(legacyLayout(), old));

        test::ScriptedPrompter prompter;
        Session session(prompter);
        session.state.BatchActive = true;
        QCOMPARE(OpenReturnFile(session, path).outcome, OpenOutcome::Loaded);
        const auto &rows = session.doc.schedules.ScheduleARows;
        QCOMPARE(rows.at(1, 7), QStringLiteral("900.00"));
        QCOMPARE(rows.at(201, 7), QStringLiteral("999.00")); // other locations as read
        QCOMPARE(session.doc.schedules.ScheduleATotals.at(1, 2), QStringLiteral("900.00"));
        QCOMPARE(session.doc.page2.grdComputationOfPPT.at(3, 3), QStringLiteral("1,899"));
        // A legacy file is loaded but not counted as a prior-year import.
        QVERIFY(!session.state.ImportedPriorYear);
    }

    void thisYearsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The text after the last dot becomes "D19" in capitals while the rest keeps its case. A
        // name that ends in a dot or has no dot gets ".D19" added.
        QTest::newRow("last year's") << "ACME.D18"
                                     << "ACME.D19";
        QTest::newRow("last dot counts") << "acme.inc.d18"
                                         << "acme.inc.D19";
        QTest::newRow("ends in a dot") << "ACME."
                                       << "ACME.D19";
        QTest::newRow("no dot") << "ACME"
                                << "ACME.D19";
    }
    void thisYearsName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(thisYearFileName(name), expected);
    }

    void batchImportIntoAFolderThatHoldsOneTarget()
    {
        QTemporaryDir from;
        QTemporaryDir to;
        ReturnDocument acme = lastYearsReturn();
        ReturnDocument beta = lastYearsReturn();
        beta.page1.txtName = QStringLiteral("Beta");
        writeFile(from.filePath(QStringLiteral("ACME.D18")), fileOf(priorYearLayout(), acme));
        writeFile(from.filePath(QStringLiteral("BETA.D18")), fileOf(priorYearLayout(), beta));
        const QString existing = to.filePath(QStringLiteral("ACME.D19"));
        // A target for ACME already exists, so the batch must ask before replacing it.
        writeFile(existing, "kept\r\n");
        const QStringList files
            = { from.filePath(QStringLiteral("ACME.D18")), from.filePath(QStringLiteral("BETA.D18")) };

        test::ScriptedPrompter prompter;
        // The one No declines the overwrite of ACME.D19. BETA.D19 does not yet exist, so it is
        // written without a question.
        prompter.answers << Answer::No;
        Session session(prompter);
        auto results = ImportFilesInBatch(session, files, to.path());
        // Results follow the order of `files`. The overwrite question is the only message, so the
        // batch asks no import question per file.
        QCOMPARE(results.size(), std::size_t(2));
        QCOMPARE(results[0].outcome, BatchImportResult::Outcome::Skipped);
        QCOMPARE(results[1].outcome, BatchImportResult::Outcome::Written);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().text,
            QStringLiteral("File ") + existing + QStringLiteral(" already exists.\r\nDo you wish to overwrite it?"));
        QCOMPARE(prompter.last().buttons, ButtonSet::YesNo);
        QCOMPARE(prompter.last().defaultAnswer, Answer::No);
        // The declined target keeps its bytes.
        QCOMPARE(readFile(existing), QByteArray("kept\r\n"));
        // After the batch both batch flags are cleared and the session's document does not hold an
        // imported return.
        QVERIFY(!session.state.BatchActive);
        QVERIFY(!session.state.BatchRun);
        QVERIFY(session.doc.page1.txtName.isEmpty());

        // A separate session reads the written file back, checking that it is in the current
        // layout and holds the rolled-over return, Schedule A totals included.
        test::ScriptedPrompter readerPrompter;
        Session reader(readerPrompter);
        QCOMPARE(OpenReturnFile(reader, to.filePath(QStringLiteral("BETA.D19"))).layout, CurrentHeader);
        QCOMPARE(reader.state.ReturnStatus, QStringLiteral("RollOver"));
        QCOMPARE(reader.doc.page1.txtName, QStringLiteral("Beta"));
        QCOMPARE(reader.doc.schedules.ScheduleATotals.at(3, 2), QStringLiteral("3,000.00"));

        // Yes overwrites; the writer still leaves a file of last year's layout alone.
        const QString lastYearsLayout = to.filePath(QStringLiteral("BETA.D19"));
        // BETA.D19 is replaced by a file in last year's layout.
        writeFile(lastYearsLayout, fileOf(priorYearLayout(), beta));
        prompter.messages.clear();
        // Two Yes answers, one for each existing target. ACME.D19 is then written, but the writer
        // still refuses BETA.D19 because of its layout.
        prompter.answers = { Answer::Yes, Answer::Yes };
        results = ImportFilesInBatch(session, files, to.path());
        QCOMPARE(results[0].outcome, BatchImportResult::Outcome::Written);
        QCOMPARE(results[1].outcome, BatchImportResult::Outcome::Refused);
        // The written target starts with the same first line as other targets written in this
        // year's layout. The refused one keeps the first line of the file written above.
        QVERIFY(readFile(existing).startsWith("\"DC19v06.01.18\"\r\n"));
        QVERIFY(readFile(lastYearsLayout).startsWith("\"DC18v06.01.17\"\r\n"));
    }

    void batchImportReportsTheFileWhoseFlushFailed_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one group") << 3;
        // The first group is finished in the background while the rest are written.
        QTest::newRow("a group finished in the background") << SaveBatch::MaxGroupFiles + 6;
    }

    // A file of the batch whose data does not reach the disk is reported on
    // its own, its old target kept, and its message comes about it (the
    // messages that follow a call of aboutFile are about that file).
    void batchImportReportsTheFileWhoseFlushFailed()
    {
        QFETCH(int, count);
        QTemporaryDir from;
        QTemporaryDir to;
        QStringList files;
        QStringList names { QStringLiteral("ACME"), QStringLiteral("BETA") };
        // Further names are C2, C3 and so on, until there are `count` of them.
        while (names.size() < count)
            names << QStringLiteral("C%1").arg(names.size());
        for (const QString &name : names) {
            files << from.filePath(name + QStringLiteral(".D18"));
            writeFile(files.last(), fileOf(priorYearLayout(), lastYearsReturn()));
            // Every target already exists with "old", so a failed write can be seen to leave it in
            // place.
            writeFile(to.filePath(name + QStringLiteral(".D19")), "old\r\n");
        }
        test::FaultyFileSystem fileSystem;
        // The data sync step fails with `EIO` for the file named ACME only, which is the first in
        // `files`.
        fileSystem.failing = test::FaultyFileSystem::Step::SyncData;
        fileSystem.failingName = QStringLiteral("ACME");
        fileSystem.error = EIO;
        ScopedFileSystem scoped(fileSystem);

        test::ScriptedPrompter prompter;
        Session session(prompter);
        QList<std::pair<std::size_t, qsizetype>> aboutCalls; // file, messages shown before
        // The fourth argument lets every file be written. The fifth records each call about a file
        // together with how many messages had been shown by then.
        const auto results = ImportFilesInBatch(
            session, files, to.path(), [](const QString &) { return true; },
            [&](std::size_t index) {
                aboutCalls.append({ index, prompter.messages.size() });
            });
        QCOMPARE(results.size(), std::size_t(count));
        QCOMPARE(results[0].outcome, BatchImportResult::Outcome::WriteFailed);
        for (int i = 1; i < count; ++i)
            QCOMPARE(results[i].outcome, BatchImportResult::Outcome::Written);
        // The failed file's old target is kept. The last file is written in this year's layout.
        QCOMPARE(readFile(to.filePath(QStringLiteral("ACME.D19"))), QByteArray("old\r\n"));
        QVERIFY(readFile(to.filePath(names.last() + QStringLiteral(".D19"))).startsWith("\"DC19v06.01.18\"\r\n"));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().title, QStringLiteral("File Output Error"));
        // The last call about a file was for index 0 with no message before it, so the single
        // error message follows that call even when later groups were written after it.
        QCOMPARE(aboutCalls.last(), (std::pair<std::size_t, qsizetype>(0, 0)));
        // Only the targets are left in the folder: a write leaves no other file behind.
        QCOMPARE(QDir(to.path()).entryList(QDir::Files).size(), count);
    }

#ifdef Q_OS_UNIX
    // A pipe in the target's place is never opened (it would wait for ever
    // for a writer): no question, and the writer refuses it.
    void batchImportOverAPipe()
    {
        QTemporaryDir from;
        QTemporaryDir to;
        writeFile(from.filePath(QStringLiteral("ACME.D18")), fileOf(priorYearLayout(), lastYearsReturn()));
        const QString pipe = to.filePath(QStringLiteral("ACME.D19"));
        // `mkfifo` returns 0 once the pipe has been created in the target's place.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

        test::ScriptedPrompter prompter;
        Session session(prompter);
        const auto results = ImportFilesInBatch(session, { from.filePath(QStringLiteral("ACME.D18")) }, to.path());
        QCOMPARE(results.size(), std::size_t(1));
        QCOMPARE(results[0].outcome, BatchImportResult::Outcome::WriteFailed);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().title, QStringLiteral("File NOT Opened"));
        // The pipe is left where it was and is still not a regular file.
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    }
#endif

    void batchImportIntoAMissingFolder()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        // A target folder that does not exist gives no results at all, and the last message shown
        // is the one compared below.
        QVERIFY(ImportFilesInBatch(
            session, { dir.filePath(QStringLiteral("ACME.D18")) }, dir.filePath(QStringLiteral("missing")))
                    .empty());
        QCOMPARE(prompter.last().text,
            QStringLiteral("The Directory selected does not contain valid DC 2018 data.\n\nError = 76\n\nPlease "
                           "select a Directory where valid data exists.\nA valid Directory contains a dataset with "
                           "the extension D18"));
    }
};

// The test runs without a GUI application object. The .moc include is needed because the
// `Q_OBJECT` class is declared in this .cpp file.
QTEST_GUILESS_MAIN(PriorYearImportTest)
#include "test_prior_year_import.moc"
