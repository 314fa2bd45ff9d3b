#include "return_model.h"

#include "caption.h"
#include "core/document/page2_identity.h"
#include "session.h"

#include <QUndoCommand>

namespace karno
{

class ReturnModel::Step : public QUndoCommand
{
public:
    Step(ReturnModel &model, DocumentDelta delta, const QString &label)
        : QUndoCommand(label)
        , m_model(model)
        , m_delta(std::move(delta))
    {
    }

    void undo() override { m_model.applyStep(m_delta, false); }
    void redo() override
    {
        // Pushed after the work was done: the first redo has nothing to do.
        if (m_done) {
            m_done = false;
            return;
        }
        m_model.applyStep(m_delta, true);
    }

private:
    ReturnModel &m_model;
    DocumentDelta m_delta;
    bool m_done = true;
};

ReturnModel::ReturnModel(Session &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_baseline(session.doc)
    , m_page1Name(session.doc.page1.txtName)
{
    // A season's day of work on one return, with room to spare.
    m_stack.setUndoLimit(1000);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &ReturnModel::cleanChanged);
}

ReturnModel::~ReturnModel() = default;

void ReturnModel::noteEdit()
{
    runDerivedRules();
    emit edited();
}

void ReturnModel::runDerivedRules()
{
    // Page 2's name follows each change of page 1's; typed on page 2 it
    // stays until page 1's name changes again.
    if (m_session.doc.page1.txtName != m_page1Name) {
        m_page1Name = m_session.doc.page1.txtName;
        FollowPage1Identity(m_session.doc);
    }
}

bool ReturnModel::commit(const QString &label)
{
    DocumentDelta delta = DocumentDelta::between(m_baseline, m_session.doc);
    if (delta.isEmpty())
        return false;
    delta.applyAfter(m_baseline);
    const ReturnChange change = delta.change(ReturnChange::Origin::Edit);
    m_stack.push(new Step(*this, std::move(delta), label.isEmpty() ? QStringLiteral("Edit") : label));
    emit changed(change);
    return true;
}

void ReturnModel::restart()
{
    m_baseline = m_session.doc;
    m_page1Name = m_session.doc.page1.txtName;
    m_stack.clear();
    if (m_session.state.FormsChanged)
        m_stack.resetClean();
    else
        m_stack.setClean();
    emit changed(ReturnChange { ReturnChange::Origin::Restart, {}, {}, {} });
}

void ReturnModel::saved()
{
    commit();
    m_stack.setClean();
}

void ReturnModel::undo()
{
    commit();
    m_stack.undo();
}

void ReturnModel::redo()
{
    // Work not yet recorded would be lost to a redo over it: it becomes a
    // step of its own, which leaves nothing to redo.
    if (commit())
        return;
    m_stack.redo();
}

void ReturnModel::applyStep(const DocumentDelta &delta, bool after)
{
    if (after) {
        delta.applyAfter(m_session.doc);
        delta.applyAfter(m_baseline);
    } else {
        delta.applyBefore(m_session.doc);
        delta.applyBefore(m_baseline);
    }
    // The step put back derived values too: no rule runs over them.
    m_page1Name = m_session.doc.page1.txtName;
    const bool tracking = m_session.state.ChangeTrackingOn;
    m_session.state.ChangeTrackingOn = true;
    m_session.MarkReturnChanged();
    m_session.state.ChangeTrackingOn = tracking;
    emit changed(delta.change(after ? ReturnChange::Origin::Redo : ReturnChange::Origin::Undo));
}

void ReturnModel::cleanChanged(bool clean)
{
    if (!clean)
        return;
    // Back where the return was saved (or opened): unchanged again.
    m_session.state.FormsChanged = false;
    const QString &file = m_session.state.CurrentFileName;
    m_session.setCaption(file.isEmpty() ? newReturnCaption() : fileCaption(file, false));
}

} // namespace karno
