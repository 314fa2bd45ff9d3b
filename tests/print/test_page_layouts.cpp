#include "pdf_probe.h"
#include "print_fixture.h"
#include "support/print_samples.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;

class PageLayoutsTest : public QObject {
    Q_OBJECT

private slots:
    void dump();
};

void PageLayoutsTest::dump()
{
    const QString path = qEnvironmentVariable("KARNO_DUMP", QStringLiteral("/tmp/karno_dump.pdf"));
    printPagesToPdf(path, printSampleReturn(), {PageKind::Page1, PageKind::Page2, PageKind::PaymentVoucher});
    const auto pages = readPdf(path);
    for (const auto &page : pages) {
        qDebug() << "page" << page.size;
        for (const auto &w : page.words)
            qDebug().noquote() << w.text << w.box.left() << w.box.top() << w.box.height();
    }
}

QTEST_MAIN(PageLayoutsTest)
#include "test_page_layouts.moc"
