#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractItemView;
class QScrollBar;

namespace karno::gui
{

// One entry page of the main window. It fills the main window's client area;
// the scrolling pages draw their form page on the panel `Picture1`, which is
// larger than the window and moves under the bars `HScroll1` and `VScroll1`.
class PageWindow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ tag)

public:
    enum class Scrolling { None, Both, BothHorizontalOnRelease };

    PageWindow(const QString &formName, const QString &tag, Scrolling scrolling, QWidget *parent = nullptr);

    // Identifies the page to the print driver ("page1", "schedules", ...).
    QString tag() const { return m_tag; }

    // Where the page's fields live: `Picture1` on a scrolling page, else the
    // window itself.
    QWidget *panel() const;
    QScrollBar *horizontalBar() const { return m_hScroll; }
    QScrollBar *verticalBar() const { return m_vScroll; }
    void setPanelSize(const QSize &size);

    // Shows the return anew (after New, Open, an import, or a tab change).
    virtual void showReturn() { }

    // Back to the top left corner.
    void scrollToTop();
    // Scrolls the panel as little as it takes to show `area` (panel
    // coordinates) whole, or its top left corner where it is larger than the
    // window.
    void scrollIntoView(const QRect &area);

    // The control that takes the keyboard when the page is brought up by its
    // tab: the page's first field in the Enter order or, on a page that opens
    // with a grid, the grid last worked in on the page, on its current cell.
    QWidget *fieldForTab() const;
    void focusFieldForTab();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutBars();
    void followBars();

    QString m_tag;
    QWidget *m_panel = nullptr;
    QScrollBar *m_hScroll = nullptr;
    QScrollBar *m_vScroll = nullptr;
    QPointer<QAbstractItemView> m_lastGrid;
};

} // namespace karno::gui
