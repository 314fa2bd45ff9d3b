#pragma once

#include "core/session/clock.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QTimer;

namespace karno::gui
{

// The time and billing clock on the main window's top panel: the switch
// `chkTime`, the elapsed time and the billing, refreshed by `Timer1` every
// 10 seconds. The clock's values belong to the return.
class ClockPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ClockPanel(Session &session, QWidget *parent = nullptr);
    ~ClockPanel() override;

    QCheckBox *clockSwitch() const { return m_switch; }
    QTimer *timer() const { return m_timer; }
    TimeClock &clock() { return *m_clock; }

    // The clock reads the time from `now` (tests drive it).
    void useTime(TimeClock::Now now);

    void tick();
    // "&Clear Time and Billing".
    void clear();
    // Shows the return's clock values (after New, Open, Clear or a tick).
    void showReturn();

private:
    Session &m_session;
    std::unique_ptr<TimeClock> m_clock;
    QCheckBox *m_switch;
    QLabel *m_time;
    QLabel *m_billings;
    QTimer *m_timer;
};

} // namespace karno::gui
