/*
 * Runs karno-cli import over batches of return files and checks how failures end a batch. A
 * default letter template that cannot be read stops the whole batch with nothing written. Targets
 * that cannot be written end the batch with one summary line on standard error. The template test
 * runs a private copy of the program from a temporary program folder, so that folder's data can be
 * damaged and repaired between two runs.
 */
#include "support/cli_run.h"
#include "support/office_files.h"
#include "support/sample_returns.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace karno;

namespace
{

// Gives an empty array when the file cannot be opened, so comparisons still run instead of failing
// here.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// karno-cli run from `programFolder`, whose data folder holds the default
// letters' templates.
test::CliRun runCliIn(const QString &programFolder, const QStringList &args)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    process.start(programFolder + "/karno-cli", args);
    process.waitForFinished(120000);
    // A crashed or killed process reports −1, so it can never pass as exit code 0 or 1.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
        process.readAllStandardError() };
}

} // namespace

class CliBatchFaultsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
#ifdef Q_OS_UNIX
    // A default letter that cannot be read stops the batch before any
    // target is touched; read, every return gets it.
    void anUnreadableTemplateStopsTheBatchBeforeAnyWrite_data()
    {
        // Both kinds leave something at the template's path that exists but cannot be read as a
        // file.
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("folder") << "folder";
    }
    void anUnreadableTemplateStopsTheBatchBeforeAnyWrite()
    {
        QFETCH(QString, kind);
        const QString program = dir.filePath("program-" + kind);
        QVERIFY(QDir().mkpath(program + "/data"));
        QVERIFY(QFile::copy(KARNO_BIN_DIR "/karno-cli", program + "/karno-cli"));
        QVERIFY(QFile::setPermissions(program + "/karno-cli", QFile::ReadOwner | QFile::ExeOwner));
        // Only the other letter template is copied; the form letter's path gets the pipe or folder
        // below.
        QVERIFY(QFile::copy(KARNO_TEST_DATA "/../../data/BILLLET1.ctb", program + "/data/BILLLET1.ctb"));
        const QString formLetter = program + "/data/FORMLET1.ctp";
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(formLetter).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkpath(formLetter));

        const QString sources = dir.filePath("sources-" + kind);
        const QString targets = dir.filePath("targets-" + kind);
        QStringList files;
        // Each source has an existing target with different contents, so an overwrite would show
        // in the target's bytes.
        for (int i = 1; i <= 3; ++i) {
            const QString name = QString("client%1.D18").arg(i);
            QVERIFY(test::writeLastYearsFile(sources + "/" + name, test::filledReturn(i)));
            QVERIFY(test::writeThisYearsFile(targets + QString("/client%1.D19").arg(i), test::filledReturn(10 + i)));
            files << sources + "/" + name;
        }
        // client2's bytes are taken before the run, so the check afterwards proves no target was
        // touched.
        const QByteArray before = readBytes(targets + "/client2.D19");
        const test::CliRun run
            = runCliIn(program, QStringList { "import" } + files + QStringList { "--to", targets, "--overwrite" });
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("FORMLET1.ctp could not be read"), run.err.constData());
        QVERIFY(run.err.contains("Nothing was imported"));
        QCOMPARE(readBytes(targets + "/client2.D19"), before);

        // A pipe is removed as a file and a folder recursively. Then the real template takes its
        // place, and the same command must succeed and change the target.
        QVERIFY(QFile::remove(formLetter) || QDir(formLetter).removeRecursively());
        QVERIFY(QFile::copy(KARNO_TEST_DATA "/../../data/FORMLET1.ctp", formLetter));
        const test::CliRun good
            = runCliIn(program, QStringList { "import" } + files + QStringList { "--to", targets, "--overwrite" });
        QCOMPARE(good.exitCode, 0);
        QVERIFY(readBytes(targets + "/client2.D19") != before);
        // The imported return carries a preparer letter taken from the now readable template.
        QVERIFY(!test::readReturnFile(targets + "/client2.D19").letters.PreparerLetter.isEmpty());
    }
#endif

    // Files that fail alike end the batch with one line: how many were
    // written, how many not, and why.
    void failedWritesEndWithOneSummaryLine()
    {
        const QString sources = dir.filePath("summary-sources");
        const QString targets = dir.filePath("summary-targets");
        QStringList files;
        for (int i = 1; i <= 3; ++i) {
            files << sources + QString("/s%1.D19").arg(i);
            QVERIFY(test::writeThisYearsFile(files.last(), test::filledReturn(i)));
        }
        // A folder in a target's place cannot be replaced.
        QVERIFY(QDir().mkpath(targets + "/s2.D19"));
        QVERIFY(QDir().mkpath(targets + "/s3.D19"));
        const test::CliRun run = test::runKarnoCli(QStringList { "import" } + files + QStringList { "--to", targets });
        QCOMPARE(run.exitCode, 1);
        // The summary is expected as the last line of standard error.
        const QStringList lines = run.errText().trimmed().split('\n');
        QVERIFY2(lines.last().startsWith("karno-cli: " + targets + ": 1 written, 2 not written: "),
            qPrintable(run.errText()));
        QVERIFY(lines.last().contains("could not be opened for output"));

        // s1.D19 was written as a file by the run above, so a target beneath it has a parent that
        // is not a folder.
        const test::CliRun nowhere = test::runKarnoCli({ "import", files.first(), "--to", targets + "/s1.D19/x" });
        QCOMPARE(nowhere.exitCode, 1);
        QVERIFY2(nowhere.err.contains("not a folder (Not a directory)"), nowhere.err.constData());
    }
};

QTEST_GUILESS_MAIN(CliBatchFaultsTest)
#include "test_cli_batch_faults.moc"
