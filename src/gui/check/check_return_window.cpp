#include "check_return_window.h"

#include "core/check/check_return.h"
#include "finding_navigator.h"
#include "gui/shell/main_window.h"

#include <QColor>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace karno::gui
{

CheckReturnWindow::CheckReturnWindow(MainWindow &window)
    : QDialog(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("frmCheckReturn"));
    setWindowTitle(QStringLiteral("Check Return"));
    resize(760, 420);

    auto *layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblCheckSummary"));
    layout->addWidget(m_summary);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstFindings"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({ QStringLiteral("Kind"), QStringLiteral("Finding") });
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->setToolTip(QStringLiteral("Double click a finding to go to its field."));
    layout->addWidget(m_list, 1);
    connect(m_list, &QTreeWidget::itemActivated, this,
        [this](QTreeWidgetItem *item) { goTo(item->data(0, Qt::UserRole).toInt()); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *again = buttons->addButton(QStringLiteral("Check &Again"), QDialogButtonBox::ActionRole);
    again->setObjectName(QStringLiteral("cmdCheckAgain"));
    connect(again, &QPushButton::clicked, this, &CheckReturnWindow::recheck);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);

    recheck();
}

void CheckReturnWindow::recheck()
{
    m_findings = CheckReturn(m_window.session().doc);
    std::stable_sort(m_findings.begin(), m_findings.end(),
        [](const CheckFinding &a, const CheckFinding &b) { return a.severity < b.severity; });
    m_list->clear();
    for (int i = 0; i < m_findings.size(); ++i) {
        const CheckFinding &finding = m_findings[i];
        auto *item = new QTreeWidgetItem(m_list, { severityWord(finding.severity), finding.text });
        item->setData(0, Qt::UserRole, i);
        if (finding.severity == FindingSeverity::Error)
            item->setForeground(0, QColor(0xB0, 0, 0));
    }
    const FindingCounts counts = countFindings(m_findings);
    m_summary->setText(m_findings.isEmpty()
            ? QStringLiteral("The check found nothing to correct.")
            : QStringLiteral("%1 error(s) and %2 warning(s). Double click a finding to go to its field.")
                  .arg(counts.errors)
                  .arg(counts.warnings));
}

void CheckReturnWindow::goTo(int index)
{
    if (index >= 0 && index < m_findings.size())
        goToFinding(m_window, m_findings[index].target);
}

} // namespace karno::gui
