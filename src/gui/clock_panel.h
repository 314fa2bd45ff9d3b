#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QTimer;

namespace karno::gui
{

// The time and billing clock on the main window's top panel: the switch
// `chkTime`, the elapsed time and the billing, refreshed by `Timer1`.
class ClockPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ClockPanel(QWidget *parent = nullptr);

    QCheckBox *clockSwitch() const { return m_switch; }
    QTimer *timer() const { return m_timer; }

    // New: the clock stopped and both labels at zero.
    void reset();
    // A return was read: the labels as stored, the clock stopped.
    void showReturn();

private:
    QCheckBox *m_switch;
    QLabel *m_time;
    QLabel *m_billings;
    QTimer *m_timer;
};

} // namespace karno::gui
