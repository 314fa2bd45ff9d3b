#pragma once

#include "core/check/check_finding.h"

#include <QDockWidget>

class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace karno::gui
{

class MainWindow;

// The Check Return window `frmCheckReturn`, docked below the pages so that it
// never covers the field it takes the preparer to: the findings of the open
// return, errors first in page order; Enter or a double click on a finding
// goes to its field or cell. The list follows every edit of the return;
// "Recalculate" puts stale figures right.
class CheckReturnWindow : public QDockWidget
{
    Q_OBJECT

public:
    explicit CheckReturnWindow(MainWindow &window);

    void recheck();
    QTreeWidget *findingList() const { return m_list; }
    const QList<CheckFinding> &findings() const { return m_findings; }

private:
    void goTo(int index);
    void recalculate();
    void followEdits();

    MainWindow &m_window;
    QList<CheckFinding> m_findings;
    QTreeWidget *m_list = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_recalculate = nullptr;
    QTimer *m_recheckSoon = nullptr;
};

} // namespace karno::gui
