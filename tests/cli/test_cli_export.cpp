/*
 * Runs karno-cli export and checks both its output and its failures. A readable return, in this
 * year's or last year's layout, becomes one JSON object on standard output; last year's file is
 * taken without a question and marked as a roll-over. Every failure exits 1, leaves standard
 * output empty and writes one line to standard error naming the file and the desktop program's
 * reason. Wrong arguments exit 2 with the export usage.
 */
#include "support/cli_run.h"
#include "support/office_files.h"
#include "support/sample_returns.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace karno;
using test::runKarnoCli;

class CliExportTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void exportsThisYearsFile()
    {
        const QString path = dir.filePath("acme.D19");
        QVERIFY(test::writeThisYearsFile(path, test::filledReturn(4)));
        const test::CliRun run = runKarnoCli({ "export", path });
        // A successful export writes nothing at all to standard error.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        // The JSON keeps the file's layout string as it is.
        QCOMPARE(json["layout"].toString(), "DC19v06.01.18");
        QCOMPARE(json["ReturnStatus"].toString(), "Completed");
        QCOMPARE(json["page1"]["txtName"].toString(), test::filledReturn(4).page1.txtName);
        // All 2000 rows of the Schedule A table are written, filled or not.
        QCOMPARE(json["schedules"]["ScheduleARows"].toArray().size(), 2000);
    }

    void importsLastYearsFileWithoutAQuestion()
    {
        const QString path = dir.filePath("acme.D18");
        QVERIFY(test::writeLastYearsFile(path, test::filledReturn(5)));
        const test::CliRun run = runKarnoCli({ "export", path });
        QCOMPARE(run.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(json["layout"].toString(), "DC18v06.01.17");
        // A last-year file is flagged as imported and given the RollOver status instead of
        // Completed.
        QCOMPARE(json["ImportedPriorYear"].toBool(), true);
        QCOMPARE(json["ReturnStatus"].toString(), "RollOver");
    }

    // One line on standard error naming the file and the reason, in the
    // words of the desktop program's message.
    void fileErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("words");
        // The file holds the layout line and one more value, so reading runs past its end.
        QTest::newRow("corrupted") << "cut.D19" << QByteArray("\"DC19v06.01.18\"\r\n\"x\"\r\n")
                                   << QStringList { "Incorrect or Corrupted File",
                                          "The file is either corrupted, outdated, or not a supported file type.",
                                          "Error = 62", "Input past end of file",
                                          "Because of this error, no data was loaded." };
        // Empty bytes mean no file is created at this path.
        QTest::newRow("missing") << "missing.D19" << QByteArray()
                                 << QStringList { "File NOT Opened", "The file could not be opened.", "Error = 53",
                                        "File not found" };
        // The length is given because the bytes hold a zero, at which a plain C string would end.
        QTest::newRow("binary") << "picture.D19" << QByteArray("\x89PNG\x00\x01\x02", 7)
                                << QStringList { "Error = 13", "Type mismatch" };
        QTest::newRow("unknown layout") << "old.D17" << QByteArray("\"DC17v06.01.16\"\r\n")
                                        << QStringList { "Sorry, Unrecognizable File Format:" };
    }
    void fileErrors()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, words);
        const QString path = dir.filePath(name);
        // Only rows with contents create a file; the "missing" row leaves the path absent.
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const test::CliRun run = runKarnoCli({ "export", path });
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        const QString err = QString::fromLocal8Bit(run.err);
        // Exactly one newline: the whole reason is a single line.
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith("karno-cli: " + path + ": "), qPrintable(err));
        for (const QString &word : words)
            QVERIFY2(err.contains(word), qPrintable(err));
    }

    // A full disk under standard output is a failure with its reason, not a
    // JSON cut short and a success.
    void fullStandardOutputFails_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("export") << QStringList { "export", "acme.D19" };
        QTest::newRow("list") << QStringList { "list", "." };
        QTest::newRow("version") << QStringList { "--version" };
        QTest::newRow("help") << QStringList { "--help" };
    }
    void fullStandardOutputFails()
    {
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full here");
        QFETCH(QStringList, args);
        // The "export" row reads this file by its relative name, so the working directory is set
        // to the temporary folder.
        QVERIFY(test::writeThisYearsFile(dir.filePath("acme.D19"), test::filledReturn(2)));
        QProcess process;
        process.setWorkingDirectory(dir.path());
        // Every write to /dev/full fails with no space left, so standard output cannot take
        // anything.
        process.setStandardOutputFile("/dev/full");
        process.start(QStringLiteral(KARNO_BIN_DIR "/karno-cli"), args);
        QVERIFY(process.waitForFinished(60000));
        // Even --version and --help must fail once their output cannot be written.
        QCOMPARE(process.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(
            err.contains("karno-cli: cannot write to standard output: No space left on device\n"), qPrintable(err));
    }

    // Devices and pipes are refused as unreadable, at once.
    void devicesAndPipesAreRefused()
    {
#ifdef Q_OS_UNIX
        const QString pipe = dir.filePath("pipe.D19");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // /dev/zero never ends and a pipe with no writer would wait; both are refused instead of
        // read.
        for (const QString &path : { QStringLiteral("/dev/zero"), pipe }) {
            const test::CliRun run = runKarnoCli({ "export", path });
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.out, QByteArray());
            const QString err = QString::fromLocal8Bit(run.err);
            QVERIFY2(err.startsWith("karno-cli: " + path + ": Incorrect or Corrupted File"), qPrintable(err));
            QVERIFY2(err.contains("Error = 75"), qPrintable(err));
        }
#else
        QSKIP("pipes and /dev/zero are POSIX facilities");
#endif
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("why");
        QTest::newRow("no file") << QStringList { "export" } << QByteArray("one FILE is needed");
        QTest::newRow("two files") << QStringList { "export", "a.D19", "b.D19" } << QByteArray("one FILE is needed");
        // An option the export command does not know is reported in the option parser's words.
        QTest::newRow("an option") << QStringList { "export", "--pretty" } << QByteArray("Unknown option 'pretty'.");
    }
    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, why);
        const test::CliRun run = runKarnoCli(args);
        QCOMPARE(run.exitCode, 2);
        // Standard error holds exactly the reason line followed by the usage line.
        QCOMPARE(run.err, "karno-cli export: " + why + "\nusage: karno-cli export FILE\n");
    }

    void helpListsExportAndSaysNothingElse()
    {
        const test::CliRun run = runKarnoCli({ "--help" });
        QCOMPARE(run.exitCode, 0);
        // The help lists the export command, and help writes nothing to standard error.
        QVERIFY(run.out.contains("karno-cli export FILE"));
        QCOMPARE(run.err, QByteArray());
    }
};

QTEST_GUILESS_MAIN(CliExportTest)
#include "test_cli_export.moc"
