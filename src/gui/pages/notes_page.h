#pragma once

#include "gui/pages/page_window.h"

#include <QDate>
#include <functional>
#include <optional>

class QLineEdit;

namespace karno
{
class Session;
struct NotesBox;
} // namespace karno

namespace karno::gui
{

class DocumentFields;
class LimitedTextEdit;

// `frmNoteGeneral`, "General Notes": the preparer's three status dates, each
// with a "<-Today" button, and the free preparation notes.
class NotesPage : public PageWindow
{
    Q_OBJECT

public:
    NotesPage(Session &session, QWidget *parent = nullptr);
    ~NotesPage() override;

    void showReturn() override;

    // Where "<-Today" learns the date (the system's date unless replaced).
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    // The notes box as it wraps its text now, for the notes printer.
    NotesBox notesBox() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void putToday(QLineEdit *date, QString &field);
    void layoutNotes();
    int chrome() const;

    Session &m_session;
    DocumentFields *m_fields;
    LimitedTextEdit *m_notes;
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
};

} // namespace karno::gui
