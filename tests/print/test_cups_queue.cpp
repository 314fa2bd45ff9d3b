// A return printed through a real print server: a cupsd of the test's own,
// in a temporary folder, with a PDF printer queue whose default paper is A4.
// The sheets that come out must be the return's, on US Letter. Where no
// cupsd can be started the test is skipped, unless KARNO_REQUIRE_CUPS is set
// (the continuous integration run), where that is a failure.

#include "pdf_probe.h"
#include "print/print_driver.h"
#include "print/print_queue.h"
#include "print_fixture.h"
#include "support/print_samples.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// The server's folder. Its socket is named to the print system before any
// printer is made, so this program only ever meets the test's own server.
QTemporaryDir &serverFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/karno-cups-XXXXXX"));
    return folder;
}

const bool ServerNamed = [] {
    qputenv("CUPS_SERVER", QFile::encodeName(serverFolder().filePath(QStringLiteral("cups.sock"))));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    return true;
}();

const QString QueueName = QStringLiteral("karno-a4-pdf");
const QString CupsPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString CupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size() && file.flush();
}

QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

QString pdfInfo(const QString &pdf, const QString &key)
{
    for (const QString &line : run(QStringLiteral("pdfinfo"), { pdf }).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

// How one picture lies on another: the shift in pixels that makes them most
// alike, and how much they then differ on average (0 to 255).
struct Match {
    int dx = 0;
    int dy = 0;
    double meanDifference = 255;
};

Match bestMatch(const QImage &printed, const QImage &expected, int reach)
{
    Match best;
    const int width = expected.width();
    const int height = expected.height();
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            double sum = 0;
            for (int y = reach; y < height - reach; ++y) {
                const uchar *a = expected.constScanLine(y);
                const uchar *b = printed.constScanLine(y + dy);
                for (int x = reach; x < width - reach; ++x)
                    sum += std::abs(int(a[x]) - int(b[x + dx]));
            }
            const double mean = sum / (double(width - 2 * reach) * (height - 2 * reach));
            if (mean < best.meanDifference)
                best = { dx, dy, mean };
        }
    }
    return best;
}

} // namespace

class CupsQueueTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aReturnPrintsOnLetterThroughAnA4Queue();
    void aRejectingQueueIsNamedBeforeTheJob();

private:
    // Why no server could be started; empty when it runs.
    QString startServer();
    bool waitForIdleQueue(int seconds);
    // The PDF printer writes into the job owner's folder "PDF": the files it
    // wrote since the test began.
    QStringList newPdfs() const;

    QDateTime started_ = QDateTime::currentDateTime().addSecs(-1);
    QProcess cupsd_;
    QString socket_;
    QString outputFolder_;
};

QString CupsQueueTest::startServer()
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), { QStringLiteral("/usr/sbin") });
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), { QStringLiteral("/usr/sbin") });
    if (cupsd.isEmpty() || lpadmin.isEmpty())
        return QStringLiteral("cupsd or lpadmin is not installed");
    if (!QFileInfo::exists(CupsPdfBackend) || !QFileInfo::exists(CupsPdfPpd))
        return QStringLiteral("the cups-pdf printer driver is not installed");
    if (!serverFolder().isValid())
        return QStringLiteral("no temporary folder");

    const QDir root(serverFolder().path());
    for (const char *folder : { "conf", "spool", "cache", "state", "log" })
        root.mkpath(QLatin1String(folder));
    // The server's filters run as its user: the folders must be open to it.
    QFile::setPermissions(root.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther);
    socket_ = root.filePath(QStringLiteral("cups.sock"));
    const QString conf = root.filePath(QStringLiteral("conf/cupsd.conf"));
    const QString files = root.filePath(QStringLiteral("conf/cups-files.conf"));
    if (!writeText(conf,
            QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                .arg(socket_))
        || !writeText(files,
            // The filters write into the spool's own "tmp", which the server
            // makes open to them.
            QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                           "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                           "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                           "FileDevice No\nSandboxing Relaxed\n")
                .arg(root.path())))
        return QStringLiteral("the server's configuration could not be written");

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(cupsd, { QStringLiteral("-f"), QStringLiteral("-c"), conf, QStringLiteral("-s"), files });
    if (!cupsd_.waitForStarted(10000))
        return QStringLiteral("cupsd did not start");
    const QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(socket_) && !deadline.hasExpired() && cupsd_.state() == QProcess::Running)
        QThread::msleep(100);
    if (!QFileInfo::exists(socket_))
        return QStringLiteral("cupsd did not listen: ") + QString::fromLocal8Bit(cupsd_.readAll());

    int status = 0;
    const QString said = run(lpadmin,
        { QStringLiteral("-h"), socket_, QStringLiteral("-p"), QueueName, QStringLiteral("-E"), QStringLiteral("-v"),
            QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), CupsPdfPpd, QStringLiteral("-o"),
            QStringLiteral("PageSize=A4"), QStringLiteral("-o"), QStringLiteral("media=A4") },
        &status);
    if (status != 0)
        return QStringLiteral("the queue could not be added: ") + said;
    run(lpadmin, { QStringLiteral("-h"), socket_, QStringLiteral("-d"), QueueName });
    return {};
}

void CupsQueueTest::initTestCase()
{
    const QString why = startServer();
    if (why.isEmpty())
        return;
    if (!qEnvironmentVariableIsEmpty("KARNO_REQUIRE_CUPS"))
        QFAIL(qPrintable(QStringLiteral("a print server is required here: ") + why));
    QSKIP(qPrintable(QStringLiteral("no print server of the test's own: ") + why));
}

void CupsQueueTest::cleanupTestCase()
{
    for (const QString &pdf : newPdfs())
        QFile::remove(pdf);
    if (cupsd_.state() == QProcess::Running) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000))
            cupsd_.kill();
    }
    cupsd_.waitForFinished(5000);
}

bool CupsQueueTest::waitForIdleQueue(int seconds)
{
    const QDeadlineTimer deadline(seconds * 1000);
    while (!deadline.hasExpired()) {
        const QString jobs = run(QStringLiteral("lpstat"), { QStringLiteral("-h"), socket_, QStringLiteral("-o") });
        if (jobs.trimmed().isEmpty())
            return true;
        QThread::msleep(250);
    }
    return false;
}

QStringList CupsQueueTest::newPdfs() const
{
    QStringList found;
    const QDir folder(QDir::homePath() + QStringLiteral("/PDF"));
    for (const QFileInfo &file : folder.entryInfoList({ QStringLiteral("*.pdf") }, QDir::Files))
        if (file.lastModified() >= started_)
            found << file.absoluteFilePath();
    return found;
}

// All pages of a return through the A4 queue: the same number of sheets as
// the driver's own PDF (what karno-cli print writes), every one US Letter,
// each looking as that PDF's (the server's PDF printer redraws the pages, so
// they are compared as pictures), and the barcode still scans.
void CupsQueueTest::aReturnPrintsOnLetterThroughAnA4Queue()
{
    ReturnDocument doc = printSampleReturn();
    PrintSelection selection;
    selection.mode = PrintMode::AllPages;
    QTemporaryDir dir;
    const QString reference = dir.filePath(QStringLiteral("reference.pdf"));
    {
        auto pdf = pdfPrinter(reference);
        RecordingObserver observer;
        QCOMPARE(PrintPages(selection, doc, *pdf, observer).errors, 0);
    }

    QPrinter printer(QPrinter::HighResolution);
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    printer.setPrinterName(QueueName);
    QCOMPARE(printer.printerName(), QueueName);
    std::unique_ptr<PrintQueue> queues = systemPrintQueue();
    QueuedJob queued(*queues, printer);
    QCOMPARE(queued.refusal(), QString());
    RecordingObserver observer;
    const PrintOutcome outcome = PrintPages(selection, doc, printer, observer);
    QCOMPARE(outcome.errors, 0);
    QVERIFY2(waitForIdleQueue(120), "the job did not finish within two minutes");
    QCOMPARE(queued.notArrived(), QString());

    const QStringList written = newPdfs();
    QCOMPARE(written.size(), 1);
    const QString output = written.first();
    const QString pages = pdfInfo(reference, QStringLiteral("Pages"));
    QCOMPARE(pdfInfo(output, QStringLiteral("Pages")), pages);
    for (int page = 1; page <= pages.toInt(); ++page) {
        const QString size = run(QStringLiteral("pdfinfo"),
            { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), output });
        QVERIFY2(size.contains(QStringLiteral("612 x 792 pts")), qPrintable(size));
        const QImage printed = renderPdfPage(output, page, 100).convertToFormat(QImage::Format_Grayscale8);
        const QImage expected = renderPdfPage(reference, page, 100).convertToFormat(QImage::Format_Grayscale8);
        QCOMPARE(printed.size(), expected.size());
        const Match match = bestMatch(printed, expected, 3);
        // The glyphs are drawn anew by the server: compared at a quarter of
        // the resolution, where placement shows and glyph shapes do not.
        const auto coarse = [](const QImage &image) {
            return image.scaled(image.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        QImage white(expected.size(), QImage::Format_Grayscale8);
        white.fill(255);
        const double difference = bestMatch(coarse(printed), coarse(expected), 0).meanDifference;
        const double ink = bestMatch(coarse(white), coarse(expected), 0).meanDifference;
        qInfo("page %d: best shift (%d, %d) px at 100 dpi; at 25 dpi mean difference %.2f grey levels, ink %.2f", page,
            match.dx, match.dy, difference, ink);
        QVERIFY2(std::abs(match.dx) <= 1 && std::abs(match.dy) <= 1,
            qPrintable(QStringLiteral("page %1 is shifted by (%2, %3) px").arg(page).arg(match.dx).arg(match.dy)));
        QVERIFY2(difference < ink / 4,
            qPrintable(QStringLiteral("page %1 differs by %2 grey levels").arg(page).arg(difference)));
    }
    const QString symbol = dir.filePath(QStringLiteral("symbol.png"));
    QVERIFY(renderPdfPageToPng(output, 1, 300, symbol, QRectF(110, 10, 95, 22)));
    QCOMPARE(zbarDecode(symbol), QStringLiteral("190310214872"));
}

void CupsQueueTest::aRejectingQueueIsNamedBeforeTheJob()
{
    run(QStringLiteral("cupsreject"), { QStringLiteral("-h"), socket_, QueueName });
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QueueName);
    std::unique_ptr<PrintQueue> queues = systemPrintQueue();
    QueuedJob queued(*queues, printer);
    run(QStringLiteral("cupsaccept"), { QStringLiteral("-h"), socket_, QueueName });
    QVERIFY2(queued.refusal().startsWith(QStringLiteral("The printer \"%1\" is not accepting jobs.").arg(QueueName)),
        qPrintable(queued.refusal()));
}

QTEST_MAIN(CupsQueueTest)
#include "test_cups_queue.moc"
