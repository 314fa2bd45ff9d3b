/*
 * Checks returnJson: the header keys come first, the groups follow in a fixed order, and each
 * field of returnFields() becomes one member typed by its FieldKind. Grids are written as nested
 * arrays. The text is also parsed back with QJsonDocument, so the escapes and number formatting
 * must produce valid JSON.
 */
#include "core/datafile/json_export.h"
#include "core/document/field_list.h"
#include "support/sample_returns.h"

#include <QtTest>

using namespace karno;

class JsonExportTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeReturnInDocumentOrder()
    {
        ReturnDocument doc = test::filledReturn(2);
        // The tab, quote, backslash and non-ASCII letter must survive escaping and come back
        // unchanged after parsing.
        doc.page1.txtName = "Tab\tquote\" back\\slash \u00e9";
        doc.clock.ClockElapsed = 0.25;
        doc.clock.ClockAccumulated = 0.5;
        doc.letters.PreparerLeftMargin = 0.1f;
        // The header supplies the layout name, the return status and the imported-prior-year flag.
        const QByteArray text = returnJson(doc, { "DC18v06.01.17", "RollOver", true });

        QVERIFY(text.startsWith("{\n  \"layout\": \"DC18v06.01.17\",\n  \"ReturnStatus\": \"RollOver\""));
        const QStringList order = { "\"page1\"", "\"page2\"", "\"schedules\"", "\"LocationAddresses\"", "\"extension\"",
            "\"notes\"", "\"d3d4\"", "\"qhtc\"", "\"clock\"", "\"letters\"" };
        // Groups are found by the position of "key": in the raw text. Starting from 0 also
        // requires the first group to sit after the opening brace.
        qsizetype last = 0;
        for (const QString &key : order) {
            const qsizetype at = text.indexOf(key.toUtf8() + ": ");
            QVERIFY2(at > last, qPrintable(key));
            last = at;
        }
        // 0.1f is written as 0.1, not as the longer decimal of its float value, and the comma
        // shows that more members follow.
        QVERIFY(text.contains("\"PreparerLeftMargin\": 0.1,"));

        QJsonParseError error;
        const QJsonObject json = QJsonDocument::fromJson(text, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(json["ImportedPriorYear"].toBool(), true);
        QCOMPARE(json["page1"]["txtName"].toString(), doc.page1.txtName);

        // Every field of the list, with the JSON type of its kind.
        for (const FieldInfo &field : returnFields()) {
            // ClockAccumulated is not exported. The ClockElapsed that is exported is 0.5, the
            // value set as ClockAccumulated, not the 0.25 set as ClockElapsed.
            if (QByteArray(field.name) == "ClockAccumulated") {
                QVERIFY(!json["clock"].toObject().contains("ClockAccumulated"));
                continue;
            }
            const QJsonValue value = json[field.group][field.name];
            const QString name = QStringLiteral("%1.%2").arg(field.group, field.name);
            // Check fields refer to an int and export as numbers, and Choice fields refer to a
            // bool and export as booleans. Number fields only need to be numbers, and all others
            // are strings. std::get throws if a field's ref holds a different type from the one
            // its kind implies.
            switch (field.kind) {
            case FieldKind::Check:
                QVERIFY2(value.isDouble() && value.toInt() == *std::get<int *>(field.ref(doc)), qPrintable(name));
                break;
            case FieldKind::Choice:
                QVERIFY2(value.isBool() && value.toBool() == *std::get<bool *>(field.ref(doc)), qPrintable(name));
                break;
            case FieldKind::Number:
                QVERIFY2(value.isDouble(), qPrintable(name));
                break;
            default:
                QVERIFY2(
                    value.isString() && value.toString() == *std::get<QString *>(field.ref(doc)), qPrintable(name));
            }
        }
        QCOMPARE(json["clock"]["ClockElapsed"].toDouble(), 0.5);

        // Grids drop their leading rows and columns. PPT computation [r][c] is grid row r+2,
        // column c+2, so [18][1] is at(20, 3). Schedule and location rows are offset by one in
        // both indexes, and D-4 rows are offset by two and its columns by one.
        const QJsonArray computation = json["page2"]["grdComputationOfPPT"].toArray();
        QCOMPARE(computation.size(), 19);
        QCOMPARE(computation[0].toArray().size(), 2);
        QCOMPARE(computation[6][1].toString(), "225,000");
        QCOMPARE(computation[18][1].toString(), doc.page2.grdComputationOfPPT.at(20, 3));
        const QJsonObject schedules = json["schedules"].toObject();
        QCOMPARE(schedules["ScheduleARows"].toArray().size(), 2000);
        QCOMPARE(schedules["ScheduleARows"][1999][6].toString(), doc.schedules.ScheduleARows.at(2000, 7));
        QCOMPARE(schedules["ScheduleATotals"].toArray().size(), 10);
        QCOMPARE(schedules["ScheduleBRows"][299].toArray().size(), 3);
        QCOMPARE(schedules["ScheduleBTotals"].toArray().size(), 10);
        QCOMPARE(schedules["ScheduleBTotals"][9].toString(), doc.schedules.ScheduleBTotals.at(10, 1));
        QCOMPARE(schedules["ScheduleCRows"][0].toArray().size(), 7);
        QCOMPARE(schedules["ScheduleD1Rows"].toArray().size(), 300);
        QCOMPARE(schedules["ScheduleD2Rows"][0].toArray().size(), 5);
        QCOMPARE(json["LocationAddresses"].toArray().size(), 10);
        QCOMPARE(json["LocationAddresses"][9][1].toString(), doc.locations.LocationAddresses.at(10, 2));
        const QJsonArray estimated = json["extension"]["grdEstimatedCost"].toArray();
        QCOMPARE(estimated.size(), 2);
        QCOMPARE(estimated[1].toString(), doc.extension.grdEstimatedCost.at(3, 3));
        QCOMPARE(json["d3d4"]["grdScheduleD3"].toArray().size(), 5);
        QCOMPARE(json["d3d4"]["grdScheduleD4"][4][7].toString(), doc.d3d4.grdScheduleD4.at(6, 8));
    }

    void emptyReturnKeepsPlaceHolders()
    {
        // A default document and header still write each masked field's placeholder, an empty
        // layout and the Scratch status.
        const QJsonObject json = QJsonDocument::fromJson(returnJson(ReturnDocument {}, ReturnJsonHeader {})).object();
        QCOMPARE(json["layout"].toString(), "");
        QCOMPARE(json["ReturnStatus"].toString(), "Scratch");
        QCOMPARE(json["page1"]["mskFedEmployerIDNo"].toString(), "__-_______");
        QCOMPARE(json["qhtc"]["mskQHTCTelephoneNo"].toString(), "(___) ___-____");
        QCOMPARE(json["clock"]["lblClockTime"].toString(), "00:00");
        QCOMPARE(json["clock"]["ClockElapsed"].toDouble(), 0.0);
    }
};

QTEST_GUILESS_MAIN(JsonExportTest)
#include "test_json_export.moc"
