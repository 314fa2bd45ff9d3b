/*
 * Checks the three data file layouts, which map a ReturnDocument's fields and grid cells to
 * numbered records. writeLayout turns the document held in a FileImage into text with one value
 * per record, the header value first. readLayout reads the text back through a ValueLexer, and
 * most tests read the header themselves before calling it. Tests fix each layout's record count
 * and where records sit, then check several things. Every layout must round-trip; reading must
 * clear stale cells; double quotes must be replaced; a reused output buffer must match a fresh
 * one; and numbers must be written so they read back.
 */
#include "core/datafile/data_layout.h"
#include "core/datafile/file_errors.h"
#include "core/datafile/layout_reader.h"
#include "core/datafile/layout_writer.h"
#include "support/sample_returns.h"

#include <QtTest>
#include <set>

using namespace karno;

namespace
{

const DataLayout &layoutNamed(const QString &name)
{
    // Any name other than "current" or "prior" selects the legacy layout.
    if (name == "current")
        return currentLayout();
    if (name == "prior")
        return priorYearLayout();
    return legacyLayout();
}

// Every value of a file, read as text.
QStringList allValues(const QByteArray &bytes)
{
    ValueLexer lexer(bytes);
    QStringList values;
    QString value;
    // Reads values until the lexer fails at the end of the bytes. LargeValueLimit allows the
    // longest values the tests write.
    while (lexer.readString(value, LargeValueLimit))
        values << value;
    return values;
}

} // namespace

class DataLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void recordCounts()
    {
        // These are the number of values a file of each layout holds, header included.
        QCOMPARE(currentLayout().recordCount(), 20309);
        QCOMPARE(priorYearLayout().recordCount(), 20182);
        QCOMPARE(legacyLayout().recordCount(), 20153);
    }

    // Where fields and cells stand in each layout. A cell is "table row
    // column"; a field is "group name". 0: the layout lacks it.
    void recordNumbers_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("record");
        // Record numbers count from 1, and 0 marks something the layout lacks.
        const QList<std::tuple<const char *, const char *, int>> rows = {
            { "current", "file ReturnStatus", 5 },
            { "current", "page1 chkAddressChange", 6 },
            { "current", "page1 txtName", 9 },
            { "current", "page1 chkBoxEYes", 29 },
            { "current", "page1 chkSSN", 39 },
            { "current", "grdComputationOfPPT 2 2", 41 },
            { "current", "grdComputationOfPPT 20 2", 59 },
            { "current", "grdComputationOfPPT 2 3", 60 },
            { "current", "grdComputationOfPPT 20 3", 78 },
            { "current", "page2 txtTitle", 79 },
            { "current", "page2 mskDesigneePhoneNumber", 95 },
            { "current", "ScheduleARows 1 1", 96 },
            { "current", "ScheduleARows 2000 1", 2095 },
            { "current", "ScheduleARows 1 2", 2096 },
            { "current", "ScheduleARows 2000 7", 14095 },
            { "current", "ScheduleATotals 1 1", 14096 },
            { "current", "ScheduleATotals 10 2", 14115 },
            { "current", "ScheduleBRows 1 1", 14116 },
            { "current", "ScheduleBTotals 1 1", 15016 },
            { "current", "ScheduleCRows 1 1", 15026 },
            { "current", "ScheduleD1Rows 1 1", 17126 },
            { "current", "ScheduleD2Rows 1 1", 18626 },
            { "current", "ScheduleD2Rows 300 5", 20125 },
            { "current", "extension mskFedEmployerIDNo", 20126 },
            { "current", "extension chkAddressChange", 20135 },
            { "current", "grdEstimatedCost 1 3", 20136 },
            { "current", "grdEstimatedCost 3 3", 20137 },
            { "current", "extension txtPrintName", 20142 },
            { "current", "extension chkSSN", 20155 },
            { "current", "notes txtGeneralNotes", 20159 },
            { "current", "d3d4 txtD3D4TaxPayerName", 20161 },
            { "current", "grdScheduleD3 2 1", 20166 },
            { "current", "grdScheduleD3 2 8", 20173 },
            { "current", "grdScheduleD3 3 1", 20174 },
            { "current", "grdScheduleD3 6 8", 20205 },
            { "current", "grdScheduleD4 2 1", 20206 },
            { "current", "qhtc chkQHTCFEIN", 20246 },
            { "current", "qhtc chkQHTCQuestion4e", 20272 },
            { "current", "qhtc mskQHTCTelephoneNo", 20275 },
            { "current", "clock lblClockTime", 20277 },
            { "current", "file ClockElapsed", 20279 },
            { "current", "letters PreparerLetter", 20280 },
            { "current", "letters BillingBottomMargin", 20289 },
            { "current", "LocationAddresses 1 1", 20290 },
            { "current", "LocationAddresses 10 1", 20299 },
            { "current", "LocationAddresses 1 2", 20300 },
            { "current", "LocationAddresses 10 2", 20309 },
            { "prior", "page1 mskFedEmployerIDNo", 3 },
            { "prior", "page1 txtName", 5 },
            { "prior", "page1 chkQHTC", 21 },
            { "prior", "page1 chkBoxDYes", 23 },
            { "prior", "page1 chkBoxEYes", 0 },
            { "prior", "page1 chkFinalReturn", 0 },
            { "prior", "page1 TaxpayerIDNo", 29 },
            { "prior", "page2 txtTaxPayerName", 32 },
            { "prior", "grdComputationOfPPT 2 2", 33 },
            { "prior", "grdComputationOfPPT 20 3", 70 },
            { "prior", "page2 mskDayTimePhonePreparer", 80 },
            { "prior", "page2 chkDesignee", 0 },
            { "prior", "ScheduleARows 1 1", 86 },
            { "prior", "extension mskFedEmployerIDNo", 20116 },
            { "prior", "notes txtGeneralNotes", 20149 },
            { "prior", "grdScheduleD3 2 1", 0 },
            { "prior", "LocationAddresses 1 1", 20163 },
            { "prior", "LocationAddresses 10 2", 20182 },
            { "legacy", "page1 mskFedEmployerIDNo", 2 },
            { "legacy", "page1 txtName", 5 },
            { "legacy", "page1 chkAmendedReturn", 26 },
            { "legacy", "page2 txtTaxPayerName", 27 },
            { "legacy", "grdComputationOfPPT 2 2", 28 },
            { "legacy", "grdComputationOfPPT 19 3", 63 },
            { "legacy", "grdComputationOfPPT 20 2", 0 },
            { "legacy", "page2 txtTitle", 64 },
            { "legacy", "ScheduleARows 1 1", 74 },
            { "legacy", "extension txtZipCode2plus4", 20112 },
            { "legacy", "grdEstimatedCost 3 3", 20114 },
            { "legacy", "extension chkFP34", 20118 },
            { "legacy", "extension mskOwnerDate", 20120 },
            { "legacy", "extension chkPowerOfAttorney", 20124 },
            { "legacy", "extension mskDayTimePhonePreparer", 20129 },
            { "legacy", "notes txtGeneralNotes", 20130 },
            { "legacy", "LocationAddresses 1 1", 20134 },
            { "legacy", "LocationAddresses 10 2", 20153 },
        };
        for (const auto &[layout, what, record] : rows)
            QTest::addRow("%s %s", layout, what) << QString(layout) << QString(what) << record;
    }
    void recordNumbers()
    {
        QFETCH(QString, layout);
        QFETCH(QString, what);
        QFETCH(int, record);
        const QStringList parts = what.split(' ');
        // Three parts name a grid cell and two parts name a field.
        const int found = parts.size() == 3
            ? cellRecordNumber(layoutNamed(layout), parts[0], parts[1].toInt(), parts[2].toInt())
            : recordNumber(layoutNamed(layout), parts[0], parts[1]);
        QCOMPARE(found, record);
    }

    // The writer puts each value where the record numbers say, and the
    // reader takes back exactly what was written; fields a layout lacks keep
    // their defaults.
    void everyLayoutRoundTrips_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("this year") << "current";
        QTest::newRow("last year") << "prior";
        QTest::newRow("legacy") << "legacy";
    }
    void everyLayoutRoundTrips()
    {
        QFETCH(QString, layout);
        const DataLayout &table = layoutNamed(layout);
        ReturnDocument filled = test::filledReturn(7);
        FileImage written;
        written.doc = &filled;
        written.comments = "comments";
        written.version = "Version 9.9.9";
        written.saveDate = "1/2/2019";
        written.returnStatus = "Final";
        written.clockElapsed = 0.0416666666666667;
        const QByteArray bytes = writeLayout(table, written);

        const QStringList values = allValues(bytes);
        // There is one value per record, and the first value is the layout's header.
        QCOMPARE(values.size(), table.recordCount());
        QCOMPARE(values.first(), table.header);
        QCOMPARE(
            values.at(cellRecordNumber(table, "ScheduleARows", 17, 4) - 1), filled.schedules.ScheduleARows.at(17, 4));
        QCOMPARE(values.at(recordNumber(table, "page1", "txtName") - 1), filled.page1.txtName);
        QCOMPARE(values.at(cellRecordNumber(table, "LocationAddresses", 10, 2) - 1),
            filled.locations.LocationAddresses.at(10, 2));

        ReturnDocument read;
        FileImage image;
        image.doc = &read;
        ValueLexer lexer(bytes);
        QString header;
        // The header is taken off first, so readLayout starts at the second record.
        QVERIFY(lexer.readString(header));
        QVERIFY2(readLayout(table, lexer, image), qPrintable(QString::number(lexer.errorNumber())));
        // valuesRead includes the header read above, so it equals the record count.
        QCOMPARE(lexer.valuesRead(), table.recordCount());

        const ReturnDocument defaults;
        std::set<std::pair<QString, QString>> inLayout;
        for (const LayoutRecord &record : table.records)
            if (record.type == LayoutRecord::Type::Field)
                inLayout.insert({ record.group, record.name });
        // Each field is compared with the filled return when the layout has a record for its group
        // and name, and with a default return when it does not.
        for (const FieldInfo &field : returnFields()) {
            const bool present = inLayout.count({ field.group, field.name }) > 0;
            const ReturnDocument &expected = present ? filled : defaults;
            const QString name = QStringLiteral("%1.%2").arg(field.group, field.name);
            std::visit(
                [&](auto *got) {
                    using T = std::remove_pointer_t<decltype(got)>;
                    // field.ref gives a variant of pointers to the member. std::get with the type
                    // just seen takes the same member from the expected document, and ref needs a
                    // non-const document, hence the const_cast.
                    const T want = *std::get<T *>(field.ref(const_cast<ReturnDocument &>(expected)));
                    QVERIFY2(*got == want, qPrintable(name));
                },
                field.ref(read));
        }
        // Every cell covered by a Cells record must match the filled return.
        for (const LayoutRecord &record : table.records)
            if (record.type == LayoutRecord::Type::Cells)
                for (int r = record.firstRow; r <= record.lastRow; ++r)
                    for (int c = record.firstColumn; c <= record.lastColumn; ++c)
                        QCOMPARE(record.table->cell(read, r, c), record.table->cell(filled, r, c));
        if (layout == "current") {
            QCOMPARE(image.returnStatus, QString("Final"));
            QCOMPARE(image.clockElapsed, 0.0416666666666667);
            // Everything but the two clock times, which travel as one record.
            ReturnDocument expected = filled;
            // The file carries clockElapsed in the FileImage rather than the document's own clock
            // totals. Those totals are therefore zeroed before comparing the whole document.
            expected.clock.ClockElapsed = expected.clock.ClockAccumulated = 0;
            QCOMPARE(read, expected);
        }
        // The legacy layout has no record for row 20 of this grid, so the cell keeps its default.
        if (layout == "legacy")
            QCOMPARE(read.page2.grdComputationOfPPT.at(20, 3), defaults.page2.grdComputationOfPPT.at(20, 3));
    }

    // The return a file is read into is reused: every cell the file leaves
    // empty loses what it held before, whether written there or a default.
    void readingOverAFullReturnLeavesOnlyTheFile()
    {
        ReturnDocument sparse;
        sparse.schedules.ScheduleARows.at(70, 3) = QStringLiteral("only");
        // Clearing cells that have defaults makes the file hold empty values where a fresh return
        // would not be empty.
        sparse.locations.LocationAddresses.at(1, 1).clear();
        sparse.page2.grdComputationOfPPT.at(10, 3).clear();
        FileImage written;
        written.doc = &sparse;
        const QByteArray bytes = writeLayout(currentLayout(), written);

        // The target starts full and column 5 of Schedule C holds stale text. After reading, none
        // of it may remain.
        ReturnDocument read = test::fullScheduleAReturn();
        for (int row = 1; row <= read.schedules.ScheduleCRows.rowCount; ++row)
            read.schedules.ScheduleCRows.at(row, 5) = QStringLiteral("stale");
        FileImage image;
        image.doc = &read;
        ValueLexer lexer(bytes);
        QString header;
        QVERIFY(lexer.readString(header));
        QVERIFY(readLayout(currentLayout(), lexer, image));
        QVERIFY(read.schedules == sparse.schedules);
        QVERIFY(read.locations == sparse.locations);
        QCOMPARE(read.page2.grdComputationOfPPT, sparse.page2.grdComputationOfPPT);
        // Written again, the bytes are the same.
        QCOMPARE(writeLayout(currentLayout(), image), bytes);

        // A file that ends inside a run of empty values, between two of them
        // or within one, is cut short.
        const qsizetype inRun = bytes.indexOf("\"only\"\r\n") + 8 + 4 * 500;
        for (const qsizetype cut : { inRun, inRun + 1, inRun + 2 }) {
            ValueLexer cutShort(bytes.left(cut));
            QVERIFY(cutShort.readString(header));
            QVERIFY(!readLayout(currentLayout(), cutShort, image));
            // Each cut is reported as input past the end rather than as a read with missing
            // values.
            QCOMPARE(cutShort.errorNumber(), FileError::InputPastEnd);
        }
    }

    void doubleQuotesBecomeApostrophes()
    {
        ReturnDocument doc;
        doc.page1.txtName = "The \"Best\" Shop";
        doc.notes.txtGeneralNotes = "say \"hi\"\r\nbye";
        FileImage image;
        image.doc = &doc;
        const QByteArray bytes = writeLayout(currentLayout(), image);
        const QStringList values = allValues(bytes);
        QCOMPARE(values.size(), 20309);
        // txtName is record 9, so it is index 8 in the list. The line break inside the notes value
        // is kept as it was.
        QCOMPARE(values.at(8), QString("The 'Best' Shop"));
        QCOMPARE(values.at(20158), QString("say 'hi'\r\nbye"));
    }

    // One buffer serves a whole batch: a return too large for its reserve
    // grows it, and a copy of an earlier file still held keeps its bytes.
    void aReusedBufferGivesTheBytesOfAFreshOne()
    {
        ReturnDocument small = test::filledReturn(3);
        ReturnDocument large = test::filledReturn(5);
        // Each row gets 300 copies of one character plus a quoted x, making the file far larger
        // than a plain return. The quotes must come out as apostrophes.
        const QString longText = QString(300, QChar(0x20AC)) + QStringLiteral("\"x\"");
        for (int row = 1; row <= large.schedules.ScheduleARows.rowCount; ++row)
            large.schedules.ScheduleARows.at(row, 2) = longText;
        FileImage smallImage;
        smallImage.doc = &small;
        FileImage largeImage;
        largeImage.doc = &large;

        QByteArray buffer;
        // The three-argument form writes into the caller's buffer, so one buffer can serve many
        // files.
        writeLayout(currentLayout(), smallImage, buffer);
        const QByteArray held = buffer;
        QCOMPARE(held, writeLayout(currentLayout(), smallImage));

        writeLayout(currentLayout(), largeImage, buffer);
        // The large return must grow the buffer past 600 KiB rather than be cut off at its earlier
        // size.
        QVERIFY(buffer.size() > 600 * 1024);
        QCOMPARE(buffer, writeLayout(currentLayout(), largeImage));
        QCOMPARE(held, writeLayout(currentLayout(), smallImage));
        const QStringList values = allValues(buffer);
        QCOMPARE(values.size(), currentLayout().recordCount());
        QCOMPARE(values.at(cellRecordNumber(currentLayout(), "ScheduleARows", 2000, 2) - 1),
            QString(300, QChar(0x20AC)) + QStringLiteral("'x'"));

        // Writing the small return again must give exactly its earlier bytes, with nothing left
        // over from the large one.
        writeLayout(currentLayout(), smallImage, buffer);
        QCOMPARE(buffer, held);
    }

    void numbersAreWrittenSoTheyReadBack_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<float>("margin");
        QTest::addColumn<QByteArray>("elapsedText");
        QTest::newRow("one hour") << 1.0 / 24 << 1.25f << QByteArray("0.0416666666666667");
        QTest::newRow("zero") << 0.0 << 0.0f << QByteArray("0");
        // Very small values are written in exponent form, and whole values with no fraction.
        QTest::newRow("tiny") << 1.5e-9 << 0.1f << QByteArray("1.5e-09");
        QTest::newRow("large") << 123456.789 << 12.5f << QByteArray("123456.789");
        // A value that is not a number is written as 0.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.75f << QByteArray("0");
    }
    void numbersAreWrittenSoTheyReadBack()
    {
        QFETCH(double, elapsed);
        QFETCH(float, margin);
        QFETCH(QByteArray, elapsedText);
        ReturnDocument doc;
        doc.letters.PreparerLeftMargin = margin;
        FileImage image;
        image.doc = &doc;
        image.clockElapsed = elapsed;
        const QByteArray bytes = writeLayout(currentLayout(), image);
        // The elapsed value must stand on a line of its own. On failure, the bytes after the "End
        // of D3D4" marker are shown.
        QVERIFY2(
            bytes.contains("\r\n" + elapsedText + "\r\n"), bytes.mid(bytes.indexOf("End of D3D4"), 80).constData());

        ReturnDocument read;
        FileImage back;
        back.doc = &read;
        ValueLexer lexer(bytes);
        QVERIFY(readLayout(currentLayout(), lexer, back, 1));
        QCOMPARE(read.letters.PreparerLeftMargin, margin);
        // A value that is not a number never compares equal, so only finite values are checked
        // after reading.
        if (std::isfinite(elapsed))
            QCOMPARE(back.clockElapsed, elapsed);
    }
};

QTEST_GUILESS_MAIN(DataLayoutTest)
#include "test_data_layouts.moc"
