/*
 * Tests the main window's elapsed-time and billing panel against a clock the test controls.
 * ClockFixture gives the session a settings file in a temporary folder and has the panel read its
 * time from the fixture's now field. The advance method moves now and, unless told not to, calls
 * tick the way the panel's timer would. The tests switch the clock with its check box and read the
 * labels by object name.
 */
#include "core/settings/settings.h"
#include "gui/shell/clock_panel.h"
#include "shell_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// The main window's clock on a time the test moves.
struct ClockFixture : ShellFixture {
    // Members are built in declaration order, so dir exists before settings takes its paths. The
    // panel reference is taken from the window that ShellFixture built first.
    QTemporaryDir dir;
    Settings settings { dir.filePath(QStringLiteral("KARNO.INI")), dir.path() };
    QDateTime now = QDateTime(QDate(2019, 7, 1), QTime(9, 0));
    gui::ClockPanel &panel = window->clockPanel();

    ClockFixture()
    {
        session.settings = &settings;
        // The lambda captures this, so each later change to now is seen by the panel.
        panel.useTime([this]() { return now; });
    }
    QString shown(const char *label) const { return panel.findChild<QLabel *>(QLatin1String(label))->text(); }
    // Passing tick as false moves time without updating the panel. This models seconds that pass
    // after the last timer tick.
    void advance(int seconds, bool tick = true)
    {
        now = now.addSecs(seconds);
        if (tick)
            panel.tick();
    }
};

} // namespace

class ClockPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void panelHasItsControls()
    {
        ClockFixture f;
        QCOMPARE(f.shown("Label2"), QStringLiteral("Elapsed Time:"));
        QCOMPARE(f.shown("lblClockTime"), QStringLiteral("00:00"));
        QCOMPARE(f.shown("Label1"), QStringLiteral("Billings:"));
        QCOMPARE(f.shown("lblBillings"), QStringLiteral("$0.00"));
        // The timer fires every 10 seconds, and it is already running before the clock is switched
        // on.
        QCOMPARE(f.panel.timer()->interval(), 10000);
        QVERIFY(f.panel.timer()->isActive());
    }

    void checkBoxKeepsItsPlaceAsTheBillingGrows()
    {
        ClockFixture f;
        f.window->resize(900, 600);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCheckBox *box = f.panel.clockSwitch();
        // The check box's position in window coordinates is recorded before longer texts widen the
        // labels.
        const QPoint before = box->mapTo(f.window.get(), QPoint());
        f.session.doc.clock.lblClockTime = QStringLiteral("1234:56");
        f.session.doc.clock.lblBillings = QStringLiteral("$1,234,567.89");
        f.panel.showReturn();
        QTRY_VERIFY(f.panel.findChild<QLabel *>(QStringLiteral("lblBillings"))->isVisible());
        QCoreApplication::processEvents(); // the layout after the longer texts
        QCOMPARE(box->mapTo(f.window.get(), QPoint()), before);
    }

    void timeCountsUpToTheLastTick()
    {
        ClockFixture f;
        f.panel.clockSwitch()->click();
        QVERIFY(f.session.state.FormsChanged);
        f.advance(10);
        f.advance(10);
        f.advance(5, false);
        f.panel.clockSwitch()->click();
        QCOMPARE(f.session.doc.clock.chkTime, 0);
        // ClockAccumulated counts days, so multiplying by 86400 gives seconds. The two ticked
        // 10-second steps give 20; the 5 seconds after the last tick are not counted.
        QCOMPARE(qRound(f.session.doc.clock.ClockAccumulated * 86400), 20);
    }

    void billsAtThePreparersRate()
    {
        ClockFixture f;
        f.settings.preparer.mskHourlyRate = QStringLiteral("60");
        f.panel.clockSwitch()->click();
        // 90 minutes at an hourly rate of 60 show as 01:30 and bill 1.5 × 60 = $90.00.
        f.advance(90 * 60);
        QCOMPARE(f.shown("lblClockTime"), QStringLiteral("01:30"));
        QCOMPARE(f.shown("lblBillings"), QStringLiteral("$90.00"));

        // Clear while running stops the clock and marks the return changed.
        f.session.state.FormsChanged = false;
        f.window->action(QStringLiteral("mnuClearElapsedTime"))->trigger();
        QVERIFY(!f.panel.clockSwitch()->isChecked());
        QCOMPARE(f.shown("lblClockTime"), QStringLiteral("00:00"));
        QCOMPARE(f.shown("lblBillings"), QStringLiteral("$0.00"));
        QVERIFY(f.session.state.FormsChanged);
    }

    void newStopsTheClock()
    {
        ClockFixture f;
        f.panel.clockSwitch()->click();
        f.advance(600);
        QCOMPARE(f.shown("lblClockTime"), QStringLiteral("00:10"));
        // NewReturn prompts first; the scripted No lets it go on, and it reports success.
        f.prompter.answers = { Answer::No };
        QVERIFY(f.session.NewReturn());
        QVERIFY(!f.panel.clockSwitch()->isChecked());
        QCOMPARE(f.shown("lblClockTime"), QStringLiteral("00:00"));
        // With the clock stopped by the new return, further time must leave the display at 00:00.
        f.advance(600);
        QCOMPARE(f.shown("lblClockTime"), QStringLiteral("00:00"));
    }
};

QTEST_MAIN(ClockPanelTest)
#include "test_clock_panel.moc"
