/*
 * Tests loading and saving form-letter template files, which hold four margin lines and then an
 * RTF letter, with CRLF line endings throughout. They also cover the error messages shown through
 * the scripted prompter, the default letters a new return gets, path helpers and filling in merge
 * tags. Each test builds a Fixture whose Session reports through a ScriptedPrompter, so any
 * message shown can be read back from prompter.messages. The letter model reads its default
 * templates from the shipped data folder, and LoadLetter and WriteLetter act on the margins kept
 * in session.doc.letters.
 */
#include "core/letters/letter_editor_model.h"
#include "core/letters/letter_paths.h"
#include "core/letters/merge_fields.h"
#include "core/letters/rtf_reader.h"
#include "core/letters/template_file.h"
#include "core/session/clock.h"
#include "core/session/session.h"
#include "core/settings/preparer_info.h"
#include "core/settings/settings.h"
#include "support/sample_returns.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace karno;
using karno::test::ScriptedPrompter;

namespace
{

// Shipped templates live two levels above the test data folder; cleanPath folds the "../.." so
// paths built from this compare as plain strings.
const QString ShippedData = QDir::cleanPath(QStringLiteral(KARNO_TEST_DATA "/../../data"));

// Writes raw bytes so tests control every CR, LF and non-ASCII byte in a template.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY in a void helper records the failure and returns from this helper only.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An unreadable file yields an empty array, so comparisons that follow fail instead of throwing.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Minimal one-font RTF letter holding one merge tag and a CRLF before its closing brace, used as
// editor content.
const QString SmallRtf
    = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Dear <Business Name>,\\par\r\n}");

// Builds the exact text LoadLetter shows when a template cannot be opened. The number and
// description are filled in by the caller, and the path is given native separators to match the
// prompt.
QString openFailure(const QString &path, int number, const QString &description)
{
    return QStringLiteral("Error %1 occurred opening file %2\n%3\n\n"
                          "This error occurred while opening the file containing the form letter.\n\n"
                          "As a result of this error, no form letter could be loaded.")
        .arg(number)
        .arg(QDir::toNativeSeparators(path), description);
}

// Same as openFailure, but for errors met while reading an opened template.
QString readFailure(const QString &path, int number, const QString &description)
{
    return QStringLiteral("Error %1 occurred reading file %2\n%3\n\n"
                          "This error occurred while reading the form letter from disk.\n\n"
                          "As a result of this error, the form letter could not be loaded.")
        .arg(number)
        .arg(QDir::toNativeSeparators(path), description);
}

// Members are built in declaration order: the session takes the prompter and the model takes the
// session, so this order must stay.
struct Fixture {
    ScriptedPrompter prompter;
    Session session { prompter };
    LetterEditorModel model { session };
    QTemporaryDir dir;

    Fixture()
    {
        // Points the model at the shipped templates before installing it, so NewReturn can load
        // FORMLET1.ctp and BILLLET1.ctb.
        model.programFolder = ShippedData;
        installLetterEditorModel(session, model);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

} // namespace

class LetterTemplatesTest : public QObject
{
    Q_OBJECT

private slots:
    void writeThenLoadKeepsMarginsAndSource()
    {
        Fixture f;
        f.model.setKind(LetterKind::Billing);
        // Margins of 2.f are written as "2", so the byte check below expects "2" and not "2.0".
        setMargins(f.session.doc.letters, LetterKind::Billing, { 0.75f, 1.25f, 0.5f, 2.f });
        f.model.putIntoText(SmallRtf);
        const QString written = f.model.textRtf();
        // Set by hand to show that a successful write clears the edit flag.
        f.model.state.editchanged = true;
        QVERIFY(f.model.WriteLetter(f.path("a.ctb")));
        QVERIFY(!f.model.state.editchanged);

        const QByteArray bytes = readBytes(f.path("a.ctb"));
        // Four margin lines, each ending in CRLF, come first, and the RTF follows straight after.
        QVERIFY(bytes.startsWith("0.75\r\n1.25\r\n0.5\r\n2\r\n{\\rtf1"));
        QVERIFY(bytes.endsWith("}\r\n"));
        // No doubled line endings: the RTF's own CRLFs are not turned into extra breaks on write.
        QVERIFY(!bytes.contains("\n\n") && !bytes.contains(QByteArray("\r\r")));

        // Clears the billing margins so the values compared below can only have come from the
        // file.
        setMargins(f.session.doc.letters, LetterKind::Billing, {});
        f.model.state.editchanged = true;
        const QString loaded = f.model.LoadLetter(f.path("a.ctb"));
        // The loaded letter is the written RTF plus the CRLF that ended the file's last line.
        QCOMPARE(loaded, written + "\r\n");
        QCOMPARE(marginsOf(f.session.doc.letters, LetterKind::Billing), (LetterMargins { 0.75f, 1.25f, 0.5f, 2.f }));
        // With the kind set to Billing, loading leaves the preparer margins at their defaults.
        QCOMPARE(marginsOf(f.session.doc.letters, LetterKind::Preparer), LetterMargins {});
        QVERIFY(!f.model.state.editchanged);
        QVERIFY(f.prompter.messages.isEmpty());

        // Loaded, shown and written again, the file does not change.
        f.model.putIntoText(loaded);
        QVERIFY(f.model.WriteLetter(f.path("b.ctb")));
        QCOMPARE(readBytes(f.path("b.ctb")), bytes);
    }

    void loadsForeignTemplateLineByLine()
    {
        Fixture f;
        // Margins may carry spaces, and the byte 0xE9 loads as U+00E9. Line breaks and trailing
        // blank lines inside the letter are kept as they are.
        writeBytes(f.path("t.ctp"), "1\r\n 0.5 \r\n1.5\r\n1\r\n{\\rtf1 caf\xe9\r\nline two}\r\n\r\n");
        QCOMPARE(f.model.LoadLetter(f.path("t.ctp")), QString::fromUtf8("{\\rtf1 caf\u00E9\r\nline two}\r\n\r\n"));
        QCOMPARE(marginsOf(f.session.doc.letters, LetterKind::Preparer), (LetterMargins { 1.f, 0.5f, 1.5f, 1.f }));

        // A file holding only the four margins loads an empty letter without any message.
        writeBytes(f.path("m.ctp"), "2\r\n2\r\n2\r\n2\r\n");
        QCOMPARE(f.model.LoadLetter(f.path("m.ctp")), QString());
        QCOMPARE(marginsOf(f.session.doc.letters, LetterKind::Preparer), (LetterMargins { 2.f, 2.f, 2.f, 2.f }));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void loadFailuresShowTheirMessages()
    {
        Fixture f;
        // Margins set to 9 show which ones a failed load overwrites.
        setMargins(f.session.doc.letters, LetterKind::Preparer, { 9.f, 9.f, 9.f, 9.f });

        const QString missing = f.path("missing.ctp");
        QCOMPARE(f.model.LoadLetter(missing), QString());
        QCOMPARE(f.prompter.last().title, QStringLiteral("Open Failure"));
        QCOMPARE(f.prompter.last().text, openFailure(missing, 53, "File not found"));

        const QString noFolder = f.path("nowhere/x.ctp");
        f.model.LoadLetter(noFolder);
        QCOMPARE(f.prompter.last().text, openFailure(noFolder, 76, "Path not found"));

        // Opening a folder as a template gives the access error and not "File not found".
        f.model.LoadLetter(f.dir.path());
        QCOMPARE(f.prompter.last().title, QStringLiteral("Open Failure"));
        QCOMPARE(f.prompter.last().text, openFailure(f.dir.path(), 75, "Path/File access error"));

        // A margin that is not a number: the margins before it stay set.
        const QString bad = f.path("bad.ctp");
        // The third margin is not a number. The first two are applied before the read stops, and
        // the edit flag is still cleared.
        writeBytes(bad, "1\r\n0.5\r\nwide\r\n1\r\n{\\rtf1 x}\r\n");
        f.model.state.editchanged = true;
        QCOMPARE(f.model.LoadLetter(bad), QString());
        QCOMPARE(f.prompter.last().title, QStringLiteral("Read Failure"));
        QCOMPARE(f.prompter.last().text, readFailure(bad, 13, "Type mismatch"));
        QCOMPARE(marginsOf(f.session.doc.letters, LetterKind::Preparer), (LetterMargins { 1.f, 0.5f, 9.f, 9.f }));
        QVERIFY(!f.model.state.editchanged);

        const QString shortFile = f.path("short.ctp");
        // Only two of the four margin lines are present, so reading runs past the end.
        writeBytes(shortFile, "1\r\n1\r\n");
        QCOMPARE(f.model.LoadLetter(shortFile), QString());
        QCOMPARE(f.prompter.last().text, readFailure(shortFile, 62, "Input past end of file"));

        const QString empty = f.path("empty.ctp");
        // Four blank margin lines also count as a read failure.
        writeBytes(empty, "\r\n\r\n\r\n\r\n");
        f.model.LoadLetter(empty);
        QCOMPARE(f.prompter.last().title, QStringLiteral("Read Failure"));
        // One message for each of the six failed loads above: missing, noFolder, the folder, bad,
        // shortFile and empty.
        QCOMPARE(f.prompter.messages.size(), 6);
    }

    // A template cut short ends inside its letter: it is refused like any
    // damaged one, and opening it leaves the client's letter as it was.
    void truncatedTemplateIsRefused()
    {
        Fixture f;
        f.session.NewReturn();
        const QString before = f.session.doc.letters.PreparerLetter;
        QVERIFY(before.contains("<Tax Due Date>"));
        const QByteArray whole = readBytes(ShippedData + "/FORMLET1.ctp");
        // The cut must fall inside the letter: 350 bytes keeps the margins but not the closing
        // brace.
        QVERIFY(whole.size() > 350);
        const QString cut = f.path("cut.ctp");
        writeBytes(cut, whole.left(350));
        QCOMPARE(f.model.LoadLetter(cut), QString());
        QCOMPARE(f.prompter.last().title, QStringLiteral("Read Failure"));
        QCOMPARE(f.prompter.last().text, readFailure(cut, 62, "Input past end of file"));

        f.model.show(LetterKind::Preparer);
        const QString shown = f.model.text.toPlainText();
        // The scripted prompter answers the open dialog with the truncated file, so open() tries
        // to load it.
        f.prompter.openFiles = { cut };
        f.model.open();
        QCOMPARE(f.session.doc.letters.PreparerLetter, before);
        QCOMPARE(f.model.text.toPlainText(), shown);

        // Braces inside the text, escaped, and a whole letter after its last
        // brace still load.
        const QString escaped = f.path("escaped.ctp");
        // Escaped braces do not count when matching the outer braces, so this letter ends at its
        // final "}".
        writeBytes(escaped, "1\r\n1\r\n1\r\n1\r\n{\\rtf1 a \\} b \\{ c\\par\r\n}\r\n");
        QVERIFY(f.model.LoadLetter(escaped).contains("c\\par"));
        const QString halfEscaped = f.path("half.ctp");
        // Here the only unescaped brace is the opening one, so the letter never closes and is
        // refused.
        writeBytes(halfEscaped, "1\r\n1\r\n1\r\n1\r\n{\\rtf1 a \\} b\r\n");
        QCOMPARE(f.model.LoadLetter(halfEscaped), QString());
    }

    // The letter's "<Charge Total>" is the clock's figure, computed by the
    // clock alone: after a tick both show the same amount.
    void billingLetterMergesTheClocksFigure()
    {
        Fixture f;
        // Settings is local, so the session's pointer to it is cleared at the end of the test,
        // before it is destroyed.
        Settings settings(f.path("KARNO.INI"), f.dir.path());
        settings.preparer.mskHourlyRate = "60";
        f.session.settings = &settings;
        f.session.NewReturn();
        QDateTime now(QDate(2019, 3, 1), QTime(9, 0));
        // The clock reads time from this lambda, so moving `now` forward stands in for time
        // passing.
        TimeClock clock(f.session, [&now] { return now; });
        clock.setChecked(true);
        // 90 minutes and 20 seconds at $60 an hour bill $90.00: the extra 20 seconds add nothing
        // to the figure.
        now = now.addSecs(90 * 60 + 20);
        clock.tick();
        QCOMPARE(f.session.doc.clock.lblBillings, QStringLiteral("$90.00"));
        QCOMPARE(f.model.resolve("<Charge Total>"), QStringLiteral("$90.00"));
        f.session.settings = nullptr;
    }

#ifdef Q_OS_UNIX
    // A pipe is never opened: without a writer the load would wait for ever.
    void pipeIsAReadFailure()
    {
        Fixture f;
        const QString pipe = f.path("pipe.ctp");
        // mkfifo creates a named pipe with no writer. LoadLetter must report it as an access error
        // rather than block while opening it.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QCOMPARE(f.model.LoadLetter(pipe), QString());
        QCOMPARE(f.prompter.last().title, QStringLiteral("Read Failure"));
        QCOMPARE(f.prompter.last().text, readFailure(pipe, 75, "Path/File access error"));
    }
#endif

    void failedWriteKeepsOldFileAndEditState()
    {
        Fixture f;
        f.model.putIntoText(SmallRtf);
        f.model.state.editchanged = true;
        // The folder does not exist, so the write fails. The edit flag stays set because nothing
        // was saved.
        QVERIFY(!f.model.WriteLetter(f.path("nowhere/x.ctp")));
        QCOMPARE(f.prompter.last().text, QStringLiteral("Error Saving Letter"));
        QCOMPARE(f.prompter.last().title, QStringLiteral("Personal Property Tax - 2019"));
        QVERIFY(f.model.state.editchanged);

        // A write that cannot finish leaves the previous template whole.
        writeBytes(f.path("keep.ctp"), "1\r\n1\r\n1\r\n1\r\nold\r\n");
        // Makes the folder read-only so a new file cannot be created in it. Permissions may not
        // stop every user, so the content check below runs only when the write was actually
        // refused.
        QFile::setPermissions(f.dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool refused = !writeTemplateFile(f.path("keep.ctp"), {}, "new");
        // Write permission is restored so QTemporaryDir can remove the folder.
        QFile::setPermissions(f.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (refused)
            QCOMPARE(readBytes(f.path("keep.ctp")), QByteArray("1\r\n1\r\n1\r\n1\r\nold\r\n"));
        // Writing onto a folder path always fails.
        QVERIFY(!writeTemplateFile(f.dir.path(), {}, "new"));
    }

    void newReturnGivesBothLettersTheirDefaults()
    {
        Fixture f;
        // NewReturn replaces this stale letter with the shipped default.
        f.session.doc.letters.PreparerLetter = "old";
        QVERIFY(f.session.NewReturn());
        const Letters &letters = f.session.doc.letters;
        QVERIFY(letters.PreparerLetter.startsWith("{\\rtf1"));
        QVERIFY(letters.PreparerLetter.contains("<Business Name>"));
        QVERIFY(letters.BillingLetter.contains("<Charge Total>"));
        QCOMPARE(marginsOf(letters, LetterKind::Preparer), (LetterMargins { 1.f, 1.f, 1.f, 1.f }));
        QCOMPARE(marginsOf(letters, LetterKind::Billing), (LetterMargins { 1.f, 1.f, 1.f, 1.f }));
        QCOMPARE(f.model.state.PreparerFileName, QStringLiteral("FORMLET1.ctp"));
        QCOMPARE(f.model.state.BillingFileName, QStringLiteral("BILLLET1.ctb"));
        // The billing folder is stored with native separators.
        QCOMPARE(f.model.state.BillingDirectory, QDir::toNativeSeparators(ShippedData));
        QCOMPARE(f.model.caption, QStringLiteral("Billing Letter - BILLLET1.ctb"));
        // The cancel copy holds the billing letter, matching the billing caption above.
        QCOMPARE(f.model.state.CancelLetter, letters.BillingLetter);
        QVERIFY(!f.model.state.editchanged);
        QVERIFY(!f.session.state.FormsChanged);
        QVERIFY(f.prompter.messages.isEmpty());

        // The shipped templates read as rich text with every tag whole.
        QTextDocument document;
        // Parsing the shipped RTF keeps each tag in one piece in the plain text.
        readRtf(letters.PreparerLetter, document);
        QVERIFY(document.toPlainText().contains("Dear Client:"));
        QVERIFY(document.toPlainText().contains("<Tax Due Date>"));
    }

    void missingDefaultTemplateLeavesLetterEmpty()
    {
        Fixture f;
        // An empty folder holds no default templates, so both loads fail.
        f.model.programFolder = f.dir.path();
        f.session.NewReturn();
        QVERIFY(f.session.doc.letters.PreparerLetter.isEmpty());
        QVERIFY(f.session.doc.letters.BillingLetter.isEmpty());
        // One Open Failure per letter, the preparer template first and then the billing one.
        QCOMPARE(f.prompter.messages.size(), 2);
        QCOMPARE(f.prompter.messages.at(0).title, QStringLiteral("Open Failure"));
        QCOMPARE(f.prompter.messages.at(0).text,
            openFailure(f.dir.filePath("FORMLET1.ctp"), 53, QStringLiteral("File not found")));
        QCOMPARE(f.prompter.messages.at(1).text,
            openFailure(f.dir.filePath("BILLLET1.ctb"), 53, QStringLiteral("File not found")));
    }

    void parsesPaths()
    {
        QCOMPARE(ParsePathWithFileName("/home/p/Letters/FORMLET1.ctp", "Directory"),
            QDir::toNativeSeparators("/home/p/Letters"));
        QCOMPARE(ParsePathWithFileName("/home/p/Letters/FORMLET1.ctp", "FileName"), QStringLiteral("FORMLET1.ctp"));
        // A bare file name has no folder part, so "Directory" gives an empty string.
        QCOMPARE(ParsePathWithFileName("FORMLET1.ctp", "Directory"), QString());
        QCOMPARE(ParsePathWithFileName("FORMLET1.ctp", "FileName"), QStringLiteral("FORMLET1.ctp"));
        // Any part name other than "Directory" or "FileName" yields an empty string.
        QCOMPARE(ParsePathWithFileName("/a/b", "Other"), QString());
    }

    void programDataIsBesideTheBuildOrInTheInstalledShare()
    {
        // The installed layout: /usr/bin/karno reads /usr/share/karno.
        QTemporaryDir root;
        const QString bin = root.filePath(QStringLiteral("usr/bin"));
        QVERIFY(QDir().mkpath(bin));
        // With no share folder, the result is bin/data even though that folder does not exist yet.
        QCOMPARE(programDataFolder(bin), bin + QStringLiteral("/data"));
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("usr/share/karno"))));
        // Once usr/share/karno exists beside the bin folder, it is chosen.
        QCOMPARE(programDataFolder(bin), root.filePath(QStringLiteral("usr/share/karno")));
        // The build folder: "data" beside the program wins.
        QVERIFY(QDir().mkpath(bin + QStringLiteral("/data")));
        QCOMPARE(programDataFolder(bin), bin + QStringLiteral("/data"));
    }

    void resolvesMergeCases_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("resolved");

        // Each row gives a source string and its expected text after merging, with the values set
        // in resolvesMergeCases.
        QTest::newRow("a tag") << "Dear <Business Name>,"
                               << "Dear Acme Supply,";
        QTest::newRow("the same tag twice") << "<Business Name>/<Business Name>"
                                            << "Acme Supply/Acme Supply";
        QTest::newRow("unknown tag kept") << "a <Nothing> b <Tax Year>"
                                          << "a <Nothing> b 2019";
        QTest::newRow("case matters") << "<business name>"
                                      << "<business name>";
        QTest::newRow("lone open") << "x < y <Tax Year"
                                   << "x < y <Tax Year";
        QTest::newRow("open before a tag") << "1 < 2 <Tax Year>"
                                           << "1 < 2 2019";
        QTest::newRow("close alone") << "a > b"
                                     << "a > b";
        // A value is escaped for RTF and not scanned again: its braces and backslash are escaped,
        // and the tag inside it stays literal.
        QTest::newRow("value holding tags and rtf") << "<Business Address City>!"
                                                    << "\\{<Business Name>\\} \\\\par<!";
        // A long run of lone opening brackets before a tag is kept, and the tag is still replaced.
        QTest::newRow("many opens") << QString(5000, '<') + "<Tax Year>" << QString(5000, '<') + "2019";
    }

    void resolvesMergeCases()
    {
        QFETCH(QString, source);
        QFETCH(QString, resolved);
        Page1 &page1 = doc.page1;
        page1.txtName = "Acme Supply";
        // The city value holds braces, a backslash and a tag, to test escaping in the "value
        // holding tags and rtf" row.
        page1.txtBusinessCity = "{<Business Name>} \\par<";
        QCOMPARE(ResolveTemplateFields(source, mergeFieldValues(doc, PreparerInfo {})), resolved);
    }

    void mergeValuesComeFromTheReturnPreparerAndClock()
    {
        // filledReturn(3) supplies page-one text, which the expected list reads back field by
        // field.
        ReturnDocument filled = karno::test::filledReturn(3);
        filled.page2.grdComputationOfPPT.at(16, 3) = "1,234.00";
        // Stored with $820.00 for 10:56 at an older rate.
        restoreClock(filled.clock, "10:56", "$820.00", (10 * 60 + 56) / 1440.0);
        PreparerInfo preparer;
        preparer.txtSetup = { "Pat Preparer", "Pat & Co", "1 Main St", "Suite 2", "Washington, DC 20001" };
        preparer.mskPreparerPhone = "(202) 555-0100";
        preparer.mskHourlyRate = "1234.5";
        // A fixed date makes the date values predictable: July 4, 2018 yields the letter date and
        // the two due dates below.
        const auto values = mergeFieldValues(filled, preparer, QDate(2018, 7, 4));
        QCOMPARE(values.size(), 26);
        const Page1 &p = filled.page1;
        const QStringList expected = { p.txtName, p.txtPrincipalDCBusinessAddress, p.txtBusinessAddress2,
            p.txtBusinessCity, p.txtBusinessState, p.txtZipCode2, p.txtMailingAddress, p.txtMailingAddress2, p.txtCity,
            p.txtState, p.txtZipCode1, "$1,234.50", "10:56", "$820.00", "July 4, 2018", "Pat Preparer", "Pat & Co",
            "1 Main St", "Suite 2", "Washington, DC 20001", "(202) 555-0100", "July 31 2018", "October 31, 2018",
            "2019", "2018", "$1,234.00" };
        const QStringList &captions = mergeFieldCaptions();
        QCOMPARE(captions.size(), 26);
        // Values are keyed by the tag made from each caption, so the captions' order must match
        // the expected list.
        for (int i = 0; i < 26; ++i)
            QCOMPARE(values.value(mergeFieldTag(captions.at(i))), expected.at(i));

        // One billing figure: the letter bills what the clock shows, whatever
        // the rate is now, also with no rate set, until the clock bills anew.
        for (const QString rate : { "85", "" }) {
            preparer.mskHourlyRate = rate;
            // The charge stays at the stored $820.00 for both a new rate and an empty one.
            QCOMPARE(mergeFieldValues(filled, preparer).value("<Charge Total>"), QStringLiteral("$820.00"));
        }
        // An empty masked value merges as nothing, not as its place holders.
        preparer.mskPreparerPhone = EmptyValue::Phone;
        QCOMPARE(mergeFieldValues(filled, preparer).value("<Preparer's Phone Number>"), QString());
        preparer.mskPreparerPhone = "(202) 555-____";
        QCOMPARE(mergeFieldValues(filled, preparer).value("<Preparer's Phone Number>"), "(202) 555-____");

        // A negative rate is shown in parentheses, an empty rate stays empty, and a non-number
        // passes through unchanged.
        QCOMPARE(formatHourlyRate("-5"), QStringLiteral("($5.00)"));
        QCOMPARE(formatHourlyRate(""), QString());
        QCOMPARE(formatHourlyRate("abc"), QStringLiteral("abc"));
    }

private:
    ReturnDocument doc;
};

QTEST_MAIN(LetterTemplatesTest)
#include "test_letter_templates.moc"
