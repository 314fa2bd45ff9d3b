/*
 * Lays out the clock row: a switch, bold captions, and bold labels for elapsed time and billings,
 * and starts a repeating timer. No handlers are connected here; the switch and the timer are
 * exposed through accessors so other code can connect to them. reset puts the switch and both
 * labels back to their starting state.
 */
#include "clock_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace karno::gui
{

namespace
{
QLabel *boldLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
} // namespace

ClockPanel::ClockPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("clockPanel"));
    m_switch = new QCheckBox(this);
    m_switch->setObjectName(QStringLiteral("chkTime"));
    // These starting texts are the same ones reset writes, so a new panel and a reset panel look
    // alike.
    m_time = boldLabel("lblClockTime", QStringLiteral("00:00"), this);
    m_billings = boldLabel("lblBillings", QStringLiteral("$0.00"), this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_switch);
    row->addWidget(boldLabel("Label2", QStringLiteral("Elapsed Time:"), this));
    row->addWidget(m_time);
    row->addSpacing(12);
    row->addWidget(boldLabel("Label1", QStringLiteral("Billings:"), this));
    row->addWidget(m_billings);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The timer is not single-shot, so once started it fires every 10000 ms, whether or not
    // anything is connected yet.
    m_timer->setInterval(10000);
    m_timer->start();
}

void ClockPanel::reset()
{
    m_switch->setChecked(false);
    m_time->setText(QStringLiteral("00:00"));
    m_billings->setText(QStringLiteral("$0.00"));
}

void ClockPanel::showReturn()
{
}

} // namespace karno::gui
