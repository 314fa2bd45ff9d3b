#pragma once

#include "gui/pages/page_window.h"

#include <QFrame>

class QLineEdit;

namespace karno
{
class Session;
}

namespace karno::gui
{

class SchedulesPage;

// The location form `frmLocation`: the number of the location to work on,
// stepped with the spin button, its two address lines, and OK, which makes
// it the location the Schedules page shows.
class LocationPage : public PageWindow
{
    Q_OBJECT

public:
    LocationPage(Session &session, SchedulesPage *schedules, QWidget *parent);

    void showReturn() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void numberTyped(const QString &text);
    void stepUp();
    void stepDown();
    void switchLocation();

    Session &m_session;
    SchedulesPage *m_schedules;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_address1 = nullptr;
    QLineEdit *m_address2 = nullptr;
};

// The read-only special instructions `frmSpecialInst` for the schedules.
class SpecialInstructionsWindow : public QFrame
{
    Q_OBJECT

public:
    SpecialInstructionsWindow(SchedulesPage *schedules, QWidget *parent);
};

} // namespace karno::gui
