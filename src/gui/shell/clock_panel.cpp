/*
 * Shows and drives the return's time and billing clock: a checkbox, the elapsed-time and billing
 * labels in one row, and a timer that ticks every 10 seconds. Each change goes to the TimeClock
 * first. showReturn then copies the session document's clock values back into the widgets.
 */
#include "gui/shell/clock_panel.h"

#include "core/session/session.h"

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

ClockPanel::ClockPanel(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_clock(std::make_unique<TimeClock>(session))
{
    setObjectName(QStringLiteral("clockPanel"));
    m_switch = new QCheckBox(this);
    m_switch->setObjectName(QStringLiteral("chkTime"));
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

    // Toggling hands the new state to the clock, then shows what the clock left in the return.
    connect(m_switch, &QCheckBox::toggled, this, [this](bool checked) {
        m_clock->setChecked(checked);
        showReturn();
    });

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(10000);
    connect(m_timer, &QTimer::timeout, this, &ClockPanel::tick);
    m_timer->start();
}

ClockPanel::~ClockPanel() = default;

void ClockPanel::useTime(TimeClock::Now now)
{
    // Replaces the clock outright. The switch and timer handlers reach it through m_clock, so from
    // then on they use the new one.
    m_clock = std::make_unique<TimeClock>(m_session, std::move(now));
}

void ClockPanel::tick()
{
    m_clock->tick();
    showReturn();
}

void ClockPanel::clear()
{
    m_clock->clear();
    showReturn();
}

void ClockPanel::showReturn()
{
    const Clock &clock = m_session.doc.clock;
    // Blocks the switch's signals so that setting it from the return does not fire toggled and
    // feed the value back into the clock.
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(clock.chkTime != 0);
    m_time->setText(clock.lblClockTime);
    m_billings->setText(clock.lblBillings);
}

} // namespace karno::gui
