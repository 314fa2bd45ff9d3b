#pragma once

#include "core/check/check_finding.h"

#include <QDialog>

class QLabel;
class QTreeWidget;

namespace karno::gui
{

class MainWindow;

// The Check Return window `frmCheckReturn`: the findings of the open return,
// errors first in page order; a double click takes the preparer to the field
// or cell. "Check Again" runs the check anew after corrections.
class CheckReturnWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CheckReturnWindow(MainWindow &window);

    void recheck();
    QTreeWidget *findingList() const { return m_list; }
    const QList<CheckFinding> &findings() const { return m_findings; }

private:
    void goTo(int index);

    MainWindow &m_window;
    QList<CheckFinding> m_findings;
    QTreeWidget *m_list = nullptr;
    QLabel *m_summary = nullptr;
};

} // namespace karno::gui
