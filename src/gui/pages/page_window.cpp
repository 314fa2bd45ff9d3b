/*
 * Builds the shared frame for entry pages: a white panel larger than the window that slides under
 * two scroll bars, plus helpers that pick the field the keyboard lands on. The constructor always
 * listens for application focus changes to remember the last item view worked in on the page. Only
 * scrolling pages get the panel and bars; after that, every panel resize, window resize or bar
 * move runs through layoutBars and followBars, which place the bars and shift the panel by the
 * negated bar values. On a page built with Scrolling::None the scroll methods return at once and
 * panel() is the window itself.
 */
#include "gui/pages/page_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

namespace karno::gui
{

namespace
{
// A letter-size form page at screen resolution until the page sets its own.
constexpr QSize DefaultPanelSize(816, 1056);

// A control the preparer types into or answers with the keyboard; the page's
// buttons are not fields.
bool isField(const QWidget *widget, const QWidget *page)
{
    // A field must be shown within the page, enabled, reachable by Tab and not a button, so a
    // control inside a hidden parent fails the first test.
    return widget->isVisibleTo(page) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
        && !qobject_cast<const QAbstractButton *>(widget);
}

QAbstractItemView *gridAround(QWidget *widget, const QWidget *page)
{
    // Walks up from the widget itself, stopping before the page, so the nearest item view wins;
    // nullptr when none is met.
    for (; widget && widget != page; widget = widget->parentWidget())
        if (auto *grid = qobject_cast<QAbstractItemView *>(widget))
            return grid;
    return nullptr;
}
} // namespace

PageWindow::PageWindow(const QString &formName, const QString &tag, Scrolling scrolling, QWidget *parent)
    : QWidget(parent)
    , m_tag(tag)
{
    setObjectName(formName);
    setAutoFillBackground(true);
    // Only a focused widget inside this page that lies in a grid updates m_lastGrid; being a
    // QPointer, it reads null once that grid is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && isAncestorOf(now))
            if (QAbstractItemView *grid = gridAround(now, this))
                m_lastGrid = grid;
    });
    if (scrolling == Scrolling::None)
        return;

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Picture1"));
    m_panel->setAutoFillBackground(true);
    QPalette paper = m_panel->palette();
    paper.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(paper);
    // Pages set their real size later through setPanelSize.
    m_panel->resize(DefaultPanelSize);

    m_hScroll = new QScrollBar(Qt::Horizontal, this);
    m_hScroll->setObjectName(QStringLiteral("HScroll1"));
    m_vScroll = new QScrollBar(Qt::Vertical, this);
    m_vScroll->setObjectName(QStringLiteral("VScroll1"));
    // The extension page follows its horizontal bar only when the thumb is let go.
    if (scrolling == Scrolling::BothHorizontalOnRelease)
        m_hScroll->setTracking(false);

    // Each bar move shifts the panel; with tracking off, the horizontal bar reports only when the
    // thumb is released.
    connect(m_hScroll, &QScrollBar::valueChanged, this, &PageWindow::followBars);
    connect(m_vScroll, &QScrollBar::valueChanged, this, &PageWindow::followBars);
    // The window has no real size yet; resizeEvent lays the bars out again once it does.
    layoutBars();
}

QWidget *PageWindow::panel() const
{
    // The cast lets this const getter hand out the window itself as a writable panel.
    return m_panel ? m_panel : const_cast<PageWindow *>(this);
}

void PageWindow::setPanelSize(const QSize &size)
{
    if (!m_panel)
        return;
    m_panel->resize(size);
    layoutBars();
}

void PageWindow::scrollToTop()
{
    if (!m_panel)
        return;
    m_hScroll->setValue(0);
    m_vScroll->setValue(0);
    // setValue does not signal when a bar is already at 0, so the panel is moved explicitly.
    followBars();
}

namespace
{
// The bar's value that shows [start, start + length) within `visible` pixels.
int valueShowing(const QScrollBar *bar, int start, int length, int visible)
{
    // Example: value 100, visible 400, area 450..550: 550 > 500 gives 150. Area 200..800 gives 400
    // and then 200, so the top-left corner wins.
    int value = bar->value();
    if (start + length > value + visible)
        value = start + length - visible;
    if (start < value)
        value = start;
    return std::clamp(value, bar->minimum(), bar->maximum());
}
} // namespace

void PageWindow::scrollIntoView(const QRect &area)
{
    if (!m_panel)
        return;
    // A bar that is not needed sits just outside the window.
    const int visibleWidth = m_vScroll->x();
    const int visibleHeight = m_hScroll->y();
    m_hScroll->setValue(valueShowing(m_hScroll, area.left(), area.width(), visibleWidth));
    m_vScroll->setValue(valueShowing(m_vScroll, area.top(), area.height(), visibleHeight));
}

QWidget *PageWindow::fieldForTab() const
{
    QWidget *first = nullptr;
    // The chain is walked from just after the page until it wraps back to it; widgets outside the
    // page are skipped.
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && isField(w, this)) {
            first = w;
            break;
        }
    }
    // The remembered grid wins only when the first field itself sits in a grid and that grid still
    // counts as a field.
    if (first && gridAround(first, this) && m_lastGrid && isField(m_lastGrid, this))
        return m_lastGrid;
    return first;
}

void PageWindow::focusFieldForTab()
{
    if (QWidget *field = fieldForTab())
        field->setFocus(Qt::TabFocusReason);
}

void PageWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutBars();
}

void PageWindow::layoutBars()
{
    if (!m_panel)
        return;
    const int innerWidth = width();
    const int innerHeight = height();
    const QSize panelSize = m_panel->size();
    const int barHeight = m_hScroll->sizeHint().height();
    const int barWidth = m_vScroll->sizeHint().width();

    // A bar that is not needed sits just out of sight.
    int hTop = panelSize.width() > innerWidth ? innerHeight - barHeight : innerHeight;
    int vLeft = innerWidth;
    if (panelSize.height() > hTop) {
        vLeft = innerWidth - barWidth;
        if (panelSize.width() > vLeft)
            hTop = innerHeight - barHeight;
    }
    m_hScroll->setGeometry(0, hTop, innerWidth, barHeight);
    // Where hTop is not positive, the vertical bar keeps its current height.
    m_vScroll->setGeometry(vLeft, 0, barWidth, hTop > 0 ? hTop : m_vScroll->height());

    // A window larger than its panel has nothing to scroll: the bars never go
    // below 0.
    const int hMax = std::max(0, panelSize.width() - vLeft);
    const int vMax = std::max(0, panelSize.height() - hTop);
    m_hScroll->setRange(0, hMax);
    m_vScroll->setRange(0, vMax);
    // With the example above, hMax 32 gives steps of 3 and 9; the +1 keeps each step at least 1
    // when the maximum is 0.
    m_hScroll->setSingleStep(hMax / 16 + 1);
    m_hScroll->setPageStep(hMax / 4 + 1);
    m_vScroll->setSingleStep(vMax / 16 + 1);
    m_vScroll->setPageStep(vMax / 4 + 1);
    m_hScroll->setVisible(hTop < innerHeight);
    m_vScroll->setVisible(vLeft < innerWidth);
    // The panel is created first, so the bars are lifted above it.
    m_hScroll->raise();
    m_vScroll->raise();
    followBars();
}

void PageWindow::followBars()
{
    m_panel->move(-m_hScroll->value(), -m_vScroll->value());
}

} // namespace karno::gui
