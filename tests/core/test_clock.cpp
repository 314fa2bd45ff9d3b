/*
 * Tests the time clock, which counts how long a return was worked on and bills that time at the
 * preparer's hourly rate. The formatting and parsing helpers are checked through data tables. The
 * TimeClock tests drive a Fixture whose clock asks a lambda for the time, so the test moves time
 * forward with advance. Times are stored as fractions of a day, which Day converts to and from
 * seconds. Clock totals and the text shown for them live in session.doc.clock, and Settings
 * supplies the rate.
 */
#include "core/session/clock.h"
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "support/scripted_prompter.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace karno;

namespace
{

// A session with a preparer's rate and a clock whose time the test moves.
struct Fixture {
    // The session asks its questions through this prompter, whose answers a test scripts ahead of
    // time.
    test::ScriptedPrompter prompter;
    Session session { prompter };
    QTemporaryDir dir;
    // The settings file lives in the temporary folder, and the constructor attaches these settings
    // to the session.
    Settings settings { dir.filePath("KARNO.INI"), dir.path() };
    // The clock starts one minute before midnight, so a run of more than a minute crosses into the
    // next day.
    QDateTime now { QDate(2019, 7, 1), QTime(23, 59, 0) };
    // The lambda captures this and reads now at every call, so advance changes what the clock
    // sees.
    TimeClock clock { session, [this] { return now; } };

    explicit Fixture(const QString &rate = QStringLiteral("60"))
    {
        session.settings = &settings;
        settings.preparer.mskHourlyRate = rate;
    }

    void advance(int seconds) { now = now.addSecs(seconds); }
    const Clock &state() const { return session.doc.clock; }
};

// Seconds in a day. Clock values are fractions of a day, so multiplying by Day gives seconds.
constexpr double Day = 86400.0;

} // namespace

class ClockTest : public QObject
{
    Q_OBJECT

private slots:
    void display_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("billing");

        QTest::newRow("zero") << 0.0 << "60"
                              << "00:00"
                              << "$0.00";
        QTest::newRow("1:30 at 60") << 5400.0 << "60"
                                    << "01:30"
                                    << "$90.00";
        // 5459 seconds is 1 hour, 30 minutes and 59 seconds. It shows as 01:30 and bills 1.5 hours
        // at 25, which is $37.50, so seconds past the whole minute are not billed.
        QTest::newRow("seconds dropped") << 5459.0 << "25"
                                         << "01:30"
                                         << "$37.50";
        // The hours do not wrap at 24, and the amount gets thousands separators.
        QTest::newRow("25 hours") << 25 * 3600.0 << "60"
                                  << "25:00"
                                  << "$1,500.00";
        // 100 hours 5 minutes is 100.0833 hours, which at 100 an hour comes to $10,008.33.
        QTest::newRow("100 hours 5 minutes") << 100 * 3600.0 + 300 << "100"
                                             << "100:05"
                                             << "$10,008.33";
        QTest::newRow("rate with text after it") << 3600.0 << "37.5 an hour"
                                                 << "01:00"
                                                 << "$37.50";
        // A dollar sign before the digits makes the leading number 0, so nothing is billed.
        QTest::newRow("rate with a dollar sign bills 0") << 3600.0 << "$60"
                                                         << "01:00"
                                                         << "$0.00";
        QTest::newRow("no rate") << 3600.0 << ""
                                 << "01:00"
                                 << "$0.00";
        // -12.5 for one hour gives a negative amount, which is shown in parentheses.
        QTest::newRow("negative rate") << 3600.0 << "-12.5"
                                       << "01:00"
                                       << "($12.50)";
    }

    void display()
    {
        QFETCH(double, seconds);
        QFETCH(QString, rate);
        QTEST(clockTimeText(seconds / Day), "time");
        QTEST(usCurrencyText(leadingNumber(rate) * billedHours(seconds / Day)), "billing");
    }

    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("plain") << "75" << 75.0;
        QTest::newRow("decimal") << "75.25" << 75.25;
        // Blanks are skipped even between digits, so " 1 2.5" reads as 12.5.
        QTest::newRow("blanks inside") << " 1 2.5" << 12.5;
        // A comma ends the number, so "1,250" reads as 1.
        QTest::newRow("thousands comma stops") << "1,250" << 1.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("trailing point") << "5." << 5.0;
        QTest::newRow("exponent") << "1e2x" << 100.0;
        // An exponent marker with no digits after it is dropped, leaving 7.
        QTest::newRow("unfinished exponent") << "7e" << 7.0;
        QTest::newRow("word") << "sixty" << 0.0;
        // A sign with no digits reads as 0, the same as a word.
        QTest::newRow("sign only") << "-" << 0.0;
    }

    void leadingNumbers()
    {
        QFETCH(QString, text);
        QTEST(leadingNumber(text), "number");
    }

    void ticksCountTimeUpToTheLastTick()
    {
        Fixture f;
        f.clock.setChecked(true);
        // Starting the clock marks the return as changed.
        QVERIFY(f.session.state.FormsChanged);
        f.advance(10);
        f.clock.tick();
        f.advance(10);
        f.clock.tick();
        f.advance(5);
        f.clock.setChecked(false);
        // Only the time up to the last tick counts: 10 plus 10 seconds. The 5 seconds before
        // stopping are lost.
        QCOMPARE(qRound(f.state().ClockAccumulated * Day), 20);

        // Stopped: a tick changes nothing.
        f.advance(3600);
        // The clock is stopped, so this tick must not add the hour.
        f.clock.tick();
        QCOMPARE(qRound(f.state().ClockElapsed * Day), 20);
    }

    void runsAddUpAcrossMidnight()
    {
        Fixture f;
        f.clock.setChecked(true);
        f.advance(30 * 60);
        f.clock.tick();
        // The run went from one minute before midnight to 29 minutes after, and the clock shows 30
        // minutes of work.
        QCOMPARE(f.state().lblClockTime, QStringLiteral("00:30"));
        QCOMPARE(f.state().lblBillings, QStringLiteral("$30.00"));
        f.clock.setChecked(false);
        // The 10 minutes while stopped are not counted, so the second run's hour brings the total
        // to 01:30 and $90.00.
        f.advance(600);
        f.clock.setChecked(true);
        f.advance(3600);
        f.clock.tick();
        QCOMPARE(f.state().lblClockTime, QStringLiteral("01:30"));
        QCOMPARE(f.state().lblBillings, QStringLiteral("$90.00"));
        // The rate is read afresh at every tick.
        f.settings.preparer.mskHourlyRate = "100";
        f.advance(10);
        f.clock.tick();
        // The new rate applies to the whole time. 1 hour 30 minutes 10 seconds bills as 1.5 hours
        // at 100, which is $150.00.
        QCOMPARE(f.state().lblBillings, QStringLiteral("$150.00"));
    }

    void twentyFiveHourClock()
    {
        Fixture f;
        f.clock.setChecked(true);
        f.advance(25 * 3600);
        f.clock.tick();
        QCOMPARE(f.state().lblClockTime, QStringLiteral("25:00"));
        QCOMPARE(f.state().lblBillings, QStringLiteral("$1,500.00"));
    }

    void storedTimeSurvivesAShortRun()
    {
        Fixture f;
        f.clock.setChecked(true);
        // restoreClock loads the stored text and time, and leaves the clock stopped with no
        // current run.
        restoreClock(f.session.doc.clock, "02:30", "$150.00", 2.5 / 24);
        QVERIFY(!f.clock.isRunning());
        QCOMPARE(f.state().ClockElapsed, 0.0);
        f.clock.setChecked(true);
        f.advance(9);
        // No tick happened during the 9 seconds, so the stored 2.5 hours are unchanged.
        f.clock.setChecked(false);
        QCOMPARE(f.state().ClockAccumulated, 2.5 / 24);
        QCOMPARE(f.state().lblClockTime, QStringLiteral("02:30"));

        f.clock.setChecked(true);
        f.advance(10 * 60);
        // This tick adds the 10 minutes of the new run to the stored time, giving 02:40.
        f.clock.tick();
        QCOMPARE(f.state().lblClockTime, QStringLiteral("02:40"));
        // Saved while running: the running total is stored.
        QCOMPARE(qRound(storedElapsedTime(f.state()) * Day), 2 * 3600 + 40 * 60);
    }

    void clearStopsAndZeroes()
    {
        Fixture f;
        f.clock.setChecked(true);
        f.advance(3600);
        f.clock.tick();
        // The flag is cleared so the next check shows that clear sets it again.
        f.session.state.FormsChanged = false;
        f.clock.clear();
        QVERIFY(!f.clock.isRunning());
        QVERIFY(f.session.state.FormsChanged);
        QCOMPARE(f.state().ClockAccumulated, 0.0);
        QCOMPARE(f.state().ClockElapsed, 0.0);
        QCOMPARE(f.state().lblClockTime, QStringLiteral("00:00"));
        QCOMPARE(f.state().lblBillings, QStringLiteral("$0.00"));
        f.advance(3600);
        // After clear the clock is stopped, so a tick an hour later still shows 00:00.
        f.clock.tick();
        QCOMPARE(f.state().lblClockTime, QStringLiteral("00:00"));
    }

    void newStopsTheClock()
    {
        Fixture f;
        f.clock.setChecked(true);
        f.advance(3600);
        f.clock.tick();
        // The scripted No answers the question NewReturn puts, and NewReturn still returns true.
        f.prompter.answers = { Answer::No };
        QVERIFY(f.session.NewReturn());
        QVERIFY(!f.clock.isRunning());
        QCOMPARE(f.state().lblClockTime, QStringLiteral("00:00"));
        QCOMPARE(f.state().lblBillings, QStringLiteral("$0.00"));
        QCOMPARE(f.state().ClockAccumulated, 0.0);
        // The new return starts out unchanged, even though the clock had marked the old one
        // changed.
        QVERIFY(!f.session.state.FormsChanged);
    }
};

QTEST_GUILESS_MAIN(ClockTest)
#include "test_clock.moc"
