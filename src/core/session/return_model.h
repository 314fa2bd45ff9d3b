#pragma once

#include "core/document/document_delta.h"
#include "core/document/return_document.h"

#include <QObject>
#include <QUndoStack>

namespace karno
{

class Session;

// The return's history of work, for undo and redo. Edits are made in the
// session's document as before; at the end of each piece of work (a field
// left, a cell stored with its computations, a paste, an import, a
// recalculation, the location form's OK) the model records what changed as
// one step. Undoing a step puts back every value it changed, the figures
// the computations derived included, and tells the views what it changed. The caption follows: back at the step the
// return was last saved at, it reads unchanged again.
class ReturnModel : public QObject
{
    Q_OBJECT

public:
    explicit ReturnModel(Session &session, QObject *parent = nullptr);
    ~ReturnModel() override;

    QUndoStack &undoStack() { return m_stack; }

    // Records the work since the last step as one step named `label`.
    // False when the work changed nothing.
    bool commit(const QString &label = QString());

    // New, Open or an import: the history starts again from the return as it
    // is now. A return that is unsaved from the start (an import) has no
    // step at which it reads unchanged.
    void restart();

    // The return as it is now was written to its file.
    void saved();

    void undo();
    void redo();

    // The session recorded an edit: the rules that derive one value of the
    // return from another run, and the step is recorded when the work ends.
    void noteEdit();

signals:
    // Work is changing the return (a step is to be recorded when it ends).
    void edited();
    // What a recorded step, an undo, a redo or a restart changed: the views
    // that show any of it show it anew.
    void changed(const karno::ReturnChange &change);

private:
    class Step;
    // The rules that derive one value of the return from another (page 2's
    // name from page 1's).
    void runDerivedRules();
    void applyStep(const DocumentDelta &delta, bool after);
    void cleanChanged(bool clean);

    Session &m_session;
    // The return as the last step left it.
    ReturnDocument m_baseline;
    // Page 1's name as the derived rules last saw it.
    QString m_page1Name;
    QUndoStack m_stack;
};

} // namespace karno
