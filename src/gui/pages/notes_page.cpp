#include "gui/pages/notes_page.h"

#include "core/session/session.h"
#include "gui/widgets/document_fields.h"
#include "gui/widgets/limited_text_edit.h"
#include "gui/widgets/masked_field.h"
#include "print/notes_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace karno::gui
{

namespace
{

constexpr int Margin = 16;
constexpr int LabelWidth = 170;
constexpr int DateWidth = 90;
constexpr int ButtonWidth = 70;
constexpr int RowHeight = 24;
constexpr int RowStep = 30;
constexpr int HeadingTop = 8;
constexpr int FirstDateTop = 44;

} // namespace

NotesPage::NotesPage(Session &session, QWidget *parent)
    : PageWindow(QStringLiteral("frmNoteGeneral"), QStringLiteral("general notes"), Scrolling::None, parent)
    , m_session(session)
    , m_fields(new DocumentFields(session, "notes", this))
{
    setWindowTitle(QStringLiteral("General Notes"));

    auto *heading = new QLabel(QStringLiteral("Preparation Notes"), this);
    QFont headingFont = heading->font();
    headingFont.setPointSize(14);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->move(Margin, HeadingTop);
    heading->adjustSize();

    struct DateRow {
        const char *field;
        const char *label;
        const char *button;
        QString Notes::*member;
    };
    const DateRow rows[] = {
        { "mskDateReturnCompleted", "Date return completed:", "Command1", &Notes::mskDateReturnCompleted },
        { "mskDateReturnFiled", "Date return filed:", "Command3", &Notes::mskDateReturnFiled },
        { "mskDateOfExtensionRequest", "Date of extension request:", "Command2", &Notes::mskDateOfExtensionRequest },
    };
    int top = FirstDateTop;
    for (const DateRow &row : rows) {
        auto *label = new QLabel(QLatin1String(row.label), this);
        label->setGeometry(Margin, top, LabelWidth, RowHeight);
        // A date typed by hand is not checked on this page.
        QLineEdit *date
            = m_fields->masked(row.field, this, QRect(Margin + LabelWidth, top, DateWidth, RowHeight), Rules::Masked);
        auto *today = new QPushButton(QStringLiteral("<-Today"), this);
        today->setObjectName(QLatin1String(row.button));
        today->setGeometry(Margin + LabelWidth + DateWidth + 6, top, ButtonWidth, RowHeight);
        const auto member = row.member;
        connect(
            today, &QPushButton::clicked, this, [this, date, member] { putToday(date, m_session.doc.notes.*member); });
        top += RowStep;
    }

    // The notes mark the return changed only through the first key typed on
    // the page; Enter starts a new line.
    m_notes = m_fields->multiLine(
        "txtGeneralNotes", this, QRect(Margin, top + 6, 640, 400), FieldRules(FieldRule::QuoteFilter), Marking::Never);
    m_notes->setFont(defaultNotesBox().font);
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_notes->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layoutNotes();

    setNotesBoxSource([page = QPointer<NotesPage>(this)]() -> std::optional<NotesBox> {
        if (!page)
            return std::nullopt;
        return page->notesBox();
    });
}

NotesPage::~NotesPage() = default;

void NotesPage::showReturn()
{
    m_fields->showReturn();
}

NotesBox NotesPage::notesBox() const
{
    // The width the box lays its lines out in: the box less its frame, its
    // scroll bar and the document's margins. Taken from the box's own
    // geometry, which is current even while the page has never been shown.
    const double width = m_notes->width() - chrome() - 2 * m_notes->document()->documentMargin();
    return { m_notes->font(), width, static_cast<double>(m_notes->logicalDpiX()) };
}

int NotesPage::chrome() const
{
    return 2 * m_notes->frameWidth() + m_notes->verticalScrollBar()->sizeHint().width();
}

void NotesPage::putToday(QLineEdit *date, QString &field)
{
    const QString mask = date->inputMask();
    date->setInputMask(QString());
    date->clear();
    date->setInputMask(mask);
    showMaskedValue(date, m_today().toString(QStringLiteral("MM/dd/yyyy")));
    // Whatever the box held before, the button counts as an edit.
    field = date->displayText();
    m_session.MarkReturnChanged();
}

void NotesPage::resizeEvent(QResizeEvent *event)
{
    PageWindow::resizeEvent(event);
    layoutNotes();
}

void NotesPage::layoutNotes()
{
    // The box keeps the width its text was designed to wrap in (the printed
    // notes fill the page's width in the same proportion), narrower only
    // when the window is.
    const int designed
        = static_cast<int>(defaultNotesBox().textWidthPixels + 2 * m_notes->document()->documentMargin()) + chrome();
    const int available = isVisible() || testAttribute(Qt::WA_Resized) ? width() - 2 * Margin : designed;
    const int top = m_notes->y();
    m_notes->setGeometry(
        Margin, top, std::max(200, std::min(designed, available)), std::max(100, height() - top - Margin));
}

} // namespace karno::gui
