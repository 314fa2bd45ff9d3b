/*
 * Builds and runs the Check Return dock. The constructor lays out a summary line, the Check Again
 * and Recalculate buttons and a three-column findings list, then connects the return model's edit
 * signals to a single-shot timer. recheck runs CheckReturn over the session's document, sorts the
 * findings and refills the list; each item stores its index into m_findings. Activating an item
 * passes that index to goTo, which hands the finding's target to goToFinding. recalculate fixes
 * stale figures, marks the return changed, has the main window take up the return again and then
 * checks again.
 */
#include "check_return_window.h"

#include "core/check/check_return.h"
#include "core/session/return_model.h"
#include "finding_navigator.h"
#include "gui/shell/main_window.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace karno::gui
{

namespace
{

// A pause after the last edit before the return is checked again, so that a
// burst of changes (a page shown anew, a paste) costs one check.
constexpr int RecheckDelayMs = 150;

} // namespace

CheckReturnWindow::CheckReturnWindow(MainWindow &window)
    : QDockWidget(QStringLiteral("Check Return"), &window)
    , m_window(window)
{
    // showCheckReturn looks this dock up by this object name, so a different name would create a
    // second window on each request.
    setObjectName(QStringLiteral("frmCheckReturn"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);

    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    auto *top = new QHBoxLayout;
    m_summary = new QLabel(content);
    m_summary->setObjectName(QStringLiteral("lblCheckSummary"));
    top->addWidget(m_summary, 1);
    QPushButton *again = new QPushButton(QStringLiteral("Check &Again"), content);
    again->setObjectName(QStringLiteral("cmdCheckAgain"));
    again->setAutoDefault(false);
    connect(again, &QPushButton::clicked, this, &CheckReturnWindow::recheck);
    top->addWidget(again);
    m_recalculate = new QPushButton(QStringLiteral("&Recalculate"), content);
    m_recalculate->setObjectName(QStringLiteral("cmdRecalculate"));
    m_recalculate->setAutoDefault(false);
    m_recalculate->setToolTip(QStringLiteral("Recompute the stale figures from the return's entries."));
    connect(m_recalculate, &QPushButton::clicked, this, &CheckReturnWindow::recalculate);
    top->addWidget(m_recalculate);
    layout->addLayout(top);

    m_list = new QTreeWidget(content);
    m_list->setObjectName(QStringLiteral("lstFindings"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({ QStringLiteral("Kind"), QStringLiteral("Finding"), QStringLiteral("Code") });
    // Kind and Code take only the width their text needs, and Finding stretches over the rest;
    // stretchLastSection is off so Code does not grow.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_list->setToolTip(QStringLiteral("Press Enter or double click a finding to go to its field."));
    layout->addWidget(m_list, 1);
    // Enter and a double click both activate an item.
    connect(m_list, &QTreeWidget::itemActivated, this,
        [this](QTreeWidgetItem *item) { goTo(item->data(0, Qt::UserRole).toInt()); });
    setWidget(content);

    // Each edit restarts this single-shot timer, so only the last edit of a burst triggers a
    // check.
    m_recheckSoon = new QTimer(this);
    m_recheckSoon->setSingleShot(true);
    m_recheckSoon->setInterval(RecheckDelayMs);
    connect(m_recheckSoon, &QTimer::timeout, this, [this] {
        // While the dock is hidden the check is skipped; showCheckReturn calls recheck itself when
        // it shows an existing window.
        if (isVisible())
            recheck();
    });
    // Edits are followed before the first check, so an edit made after this point is not missed.
    followEdits();

    window.addDockWidget(Qt::BottomDockWidgetArea, this);
    recheck();
}

// The return model tells of every edit as it is made and of every step,
// undo and redo: each is a change to check again after.
void CheckReturnWindow::followEdits()
{
    const auto soon = [this] { m_recheckSoon->start(); };
    ReturnModel *model = m_window.session().model;
    // Without a model no edits are followed, and the list changes only through Check Again,
    // Recalculate or showCheckReturn.
    if (!model)
        return;
    // start() on a running timer restarts it: two edits 100 ms apart put the check 150 ms after
    // the second.
    connect(model, &ReturnModel::edited, this, soon);
    connect(model, &ReturnModel::changed, this, soon);
}

void CheckReturnWindow::recheck()
{
    // This check covers any pending edits, so a queued timeout would only repeat it.
    m_recheckSoon->stop();
    // This is the row to restore after the refill, or -1 when no item was current.
    const int current = m_list->indexOfTopLevelItem(m_list->currentItem());
    m_findings = CheckReturn(m_window.session().doc);
    // The sort is stable, so findings of the same severity keep the order CheckReturn gave them.
    std::stable_sort(m_findings.begin(), m_findings.end(),
        [](const CheckFinding &a, const CheckFinding &b) { return a.severity < b.severity; });
    m_list->clear();
    bool stale = false;
    for (int i = 0; i < m_findings.size(); ++i) {
        const CheckFinding &finding = m_findings[i];
        auto *item = new QTreeWidgetItem(m_list, { severityWord(finding.severity), finding.text, finding.code });
        // Because the index is stored after sorting, it points into the sorted m_findings that
        // goTo reads.
        item->setData(0, Qt::UserRole, i);
        if (finding.severity == FindingSeverity::Error)
            item->setForeground(0, QColor(0xB0, 0, 0));
        // One stale figure among the findings is enough to enable Recalculate.
        stale = stale || isStaleFigure(finding);
    }
    // The old row is clamped to the new list: row 5 with three findings left becomes row 2, and an
    // empty list selects nothing.
    if (current >= 0 && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(std::min(current, m_list->topLevelItemCount() - 1)));
    m_recalculate->setEnabled(stale);
    const FindingCounts counts = countFindings(m_findings);
    m_summary->setText(m_findings.isEmpty()
            ? QStringLiteral("The check found nothing to correct.")
            : QStringLiteral("%1 error(s) and %2 warning(s). Double click a finding to go to its field.")
                  .arg(counts.errors)
                  .arg(counts.warnings));
}

void CheckReturnWindow::goTo(int index)
{
    // An index outside the current findings does nothing.
    if (index >= 0 && index < m_findings.size())
        goToFinding(m_window, m_findings[index].target);
}

void CheckReturnWindow::recalculate()
{
    Session &session = m_window.session();
    RecalculateStaleFigures(session.doc);
    // The document is changed directly, not through an edit, so the change is marked here and the
    // main window is told to take up the return again.
    session.MarkReturnChanged();
    m_window.returnLoaded();
    // The check runs once more, so the summary and Recalculate now reflect the corrected figures.
    recheck();
}

} // namespace karno::gui
