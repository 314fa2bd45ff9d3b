/*
 * Builds the location form, where the user picks which location of a multi-location return to edit
 * and types its two address lines, and the read-only special instructions frame. Typing, the spin
 * arrows and the Up and Down keys all go through Session helpers that update the shared AppState.
 * After each of these, showReturn or numberTyped copies that state back into the boxes. OK runs
 * SwitchToShownLocation and, when the effective location changed, has the Schedules page show it
 * before the Schedules tab is brought forward. The instructions frame only displays text, and its
 * OK shows and raises the Schedules page.
 */
#include "location_page.h"

#include "core/entry/locations.h"
#include "core/session/session.h"
#include "gui/shell/main_window.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "instruction_texts.h"
#include "schedules_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace karno::gui
{

namespace
{

// Index passed to MainWindow::selectTab so that OK lands on the Schedules page's tab.
constexpr int SchedulesTabIndex = 2;

// Builds a read-only text box that never wraps and always shows a vertical bar, so long lines
// scroll sideways instead of breaking.
QPlainTextEdit *readOnlyText(const char *name, const QString &text, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setPlainText(text);
    return box;
}

// The arrows take no focus, so clicking them leaves the caret in the number box. Auto-repeat keeps
// stepping while a button is held down.
QToolButton *arrowButton(const char *name, Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    return button;
}

} // namespace

LocationPage::LocationPage(Session &session, SchedulesPage *schedules, QWidget *parent)
    : PageWindow(QStringLiteral("frmLocation"), QString(), Scrolling::None, parent)
    , m_session(session)
    , m_schedules(schedules)
{
    setWindowTitle(QStringLiteral("Location Form"));
    setGeometry(sheetRect(10, 5, 140, 117.5));

    auto *numberLabel = new QLabel(QStringLiteral("Location Number"), this);
    numberLabel->setGeometry(sheetRect(5, 6.5, 37.5, 6));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("TxtLocationNo"));
    m_number->setAlignment(Qt::AlignCenter);
    QFont large = m_number->font();
    large.setPointSize(16);
    large.setBold(true);
    m_number->setFont(large);
    m_number->setGeometry(sheetRect(45, 4, 17.5, 10));

    // The spin button `UpDown1`: two arrows beside the number.
    auto *spin = new QWidget(this);
    spin->setObjectName(QStringLiteral("UpDown1"));
    spin->setGeometry(sheetRect(63, 4, 5.5, 10));
    QToolButton *up = arrowButton("UpDown1Up", Qt::UpArrow, spin);
    up->setGeometry(sheetRect(0, 0, 5.5, 5));
    QToolButton *down = arrowButton("UpDown1Down", Qt::DownArrow, spin);
    down->setGeometry(sheetRect(0, 5, 5.5, 5));

    auto *addressLabel = new QLabel(QStringLiteral("Location Address:"), this);
    addressLabel->setGeometry(sheetRect(5, 18.5, 37.5, 6));
    m_address1 = new QLineEdit(this);
    m_address1->setObjectName(QStringLiteral("txtLocationAddress1"));
    m_address1->setGeometry(sheetRect(45, 18, 90, 6));
    m_address2 = new QLineEdit(this);
    m_address2->setObjectName(QStringLiteral("txtLocationAddress2"));
    m_address2->setGeometry(sheetRect(45, 25, 90, 6));

    QPlainTextEdit *instruction = readOnlyText("txtLocationInstruction", locationInstructionText(), this);
    instruction->setGeometry(sheetRect(5, 34, 130, 67.5));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOKLocation"));
    ok->setGeometry(sheetRect(57.5, 105, 25, 7.5));

    attachField(m_number, Rules::Masked);
    attachField(m_address1, Rules::Text);
    attachField(m_address2, Rules::Text);

    AppState &state = session.state;
    // The number box uses textEdited, which fires only for user typing, so the setText calls in
    // showReturn and the step methods never re-run numberTyped. The address boxes use textChanged
    // instead, so every setText also stores the filtered text back into the state.
    connect(m_number, &QLineEdit::textEdited, this, &LocationPage::numberTyped);
    connect(m_address1, &QLineEdit::textChanged, this,
        [&state](const QString &text) { state.txtLocationAddress1 = FilterQuotes(text); });
    connect(m_address2, &QLineEdit::textChanged, this,
        [&state](const QString &text) { state.txtLocationAddress2 = FilterQuotes(text); });
    // Leaving either address box, or pressing Return in it, stores both lines through the session.
    for (QLineEdit *address : { m_address1, m_address2 })
        connect(address, &QLineEdit::editingFinished, this, [&session]() { StoreLocationAddressFields(session); });
    // The number box takes Up and Down as its spin button does.
    m_number->installEventFilter(this);
    connect(up, &QToolButton::clicked, this, &LocationPage::stepUp);
    connect(down, &QToolButton::clicked, this, &LocationPage::stepDown);
    connect(ok, &QPushButton::clicked, this, &LocationPage::switchLocation);

    // The form as first loaded shows "1" without the spin button's blank.
    state.TxtLocationNo = QStringLiteral("1");
    // showReturn fills all three boxes from the state; the address lines show whatever the state
    // already held.
    showReturn();
}

void LocationPage::showReturn()
{
    m_number->setText(m_session.state.TxtLocationNo);
    m_address1->setText(m_session.state.txtLocationAddress1);
    m_address2->setText(m_session.state.txtLocationAddress2);
}

void LocationPage::showEvent(QShowEvent *event)
{
    PageWindow::showEvent(event);
    // The form opens ready for a location number.
    m_number->setFocus(Qt::OtherFocusReason);
    // Selecting the whole number lets a typed digit replace it.
    m_number->selectAll();
}

bool LocationPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the number box are taken here; everything else goes to the base filter.
    if (watched == m_number && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            key == Qt::Key_Up ? stepUp() : stepDown();
            // Returning true consumes the key, so the line edit never sees Up or Down. The text is
            // selected again so the next digit typed replaces the stepped number.
            m_number->selectAll();
            return true;
        }
    }
    return PageWindow::eventFilter(watched, event);
}

void LocationPage::keyPressEvent(QKeyEvent *event)
{
    // Escape is Cancel: the form closes and the Schedules page keeps its location.
    if (event->key() == Qt::Key_Escape) {
        // Hiding leaves the state and the shown location untouched, so no switch happens.
        hide();
        return;
    }
    PageWindow::keyPressEvent(event);
}

void LocationPage::numberTyped(const QString &text)
{
    // When the session does not accept the typed text, the address boxes keep what they show.
    // Otherwise they are reloaded from the state, and their textChanged handlers write the same
    // text back, filtered.
    if (!LocationNumberTyped(m_session, text))
        return;
    m_address1->setText(m_session.state.txtLocationAddress1);
    m_address2->setText(m_session.state.txtLocationAddress2);
}

void LocationPage::stepUp()
{
    // The session steps the number in the state; showReturn then copies the number and both
    // addresses into the boxes.
    SpinLocationUp(m_session);
    showReturn();
}

void LocationPage::stepDown()
{
    SpinLocationDown(m_session);
    showReturn();
}

void LocationPage::switchLocation()
{
    // Captured before the switch so the Schedules grids are reloaded only when the effective
    // location really changes. Confirming the same location therefore leaves their active cells
    // where they are.
    const int before = effectiveLocation(m_session.state);
    // A number box that does not hold a location from 1 to 10 switches nothing.
    if (!SwitchToShownLocation(m_session))
        return;
    // Refreshed first so the boxes show the new location's lines before they are stored back.
    showReturn();
    // The field and the table hold the same lines, the default text included.
    StoreLocationAddressFields(m_session);
    if (before != effectiveLocation(m_session.state))
        m_schedules->showCurrentLocation();
    // Inside the main window, OK refreshes the tab captions and goes to the Schedules tab. When
    // the top window is not a MainWindow, the Schedules page is shown and raised directly.
    if (auto *main = qobject_cast<MainWindow *>(window())) {
        main->refreshTabCaptions();
        main->selectTab(SchedulesTabIndex);
    } else {
        m_schedules->show();
        m_schedules->raise();
    }
}

// A QFrame placed inside its parent rather than a separate window, so it sets its own frame style,
// background and caption.
SpecialInstructionsWindow::SpecialInstructionsWindow(SchedulesPage *schedules, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("frmSpecialInst"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setWindowTitle(QStringLiteral("Schedule A Special Instructions Form"));
    setAutoFillBackground(true);
    // Every other geometry below is offset by this height so the contents sit under the drawn
    // caption.
    constexpr double CaptionHeight = 5.5;
    // Small enough to stand whole in the client area of an 800 by 600 window;
    // the long rows of hyphens scroll.
    setGeometry(sheetRect(10, 3.25, 185, 102.5 + CaptionHeight));

    // The form lives inside the main window, so it draws its own caption bar
    // (a fixed border without control box: no buttons on it).
    auto *caption = new QLabel(windowTitle(), this);
    caption->setObjectName(QStringLiteral("captionBar"));
    caption->setGeometry(sheetRect(0.25, 0.25, 184.5, CaptionHeight));
    caption->setIndent(6);
    caption->setStyleSheet(QStringLiteral("background: #000080; color: white; font-weight: bold;"));

    QPlainTextEdit *text = readOnlyText("txtSpecialSchAInst", specialInstructionsText(), this);
    // A fixed-width font keeps the columns of the instruction text aligned.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setPointSize(9);
    text->setFont(fixed);
    text->setGeometry(sheetRect(2, 2 + CaptionHeight, 181, 88));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOKLocation"));
    ok->setGeometry(sheetRect(80, 92.5 + CaptionHeight, 25, 7.5));
    // The Schedules page is the context object, so the connection ends when that page is
    // destroyed.
    connect(ok, &QPushButton::clicked, schedules, [schedules]() {
        schedules->show();
        schedules->raise();
    });
}

} // namespace karno::gui
