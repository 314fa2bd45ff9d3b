/*
 * Keeps the open return's state and routes its changes. Edits go through MarkReturnChanged, which
 * sets FormsChanged and a changed caption. NewReturn asks about unsaved edits before resetReturn
 * puts the document, tabs and location view back to their defaults. Every caption passes through
 * setCaption, which marks read-only files and tells the view. The view, model, read-only test,
 * save command and letter set-up are optional hooks, and each is checked before it is called.
 */
#include "session.h"

#include "caption.h"
#include "return_model.h"

namespace karno
{

Session::Session(Prompter &messages)
    : prompter(messages)
{
    state.Caption = startingCaption();
    showLocationOne();
}

void Session::setCaption(const QString &caption)
{
    // When readOnlyFile is unset, the caption is used as given.
    const bool readOnly = readOnlyFile && readOnlyFile(state.CurrentFileName);
    state.Caption = readOnly ? readOnlyCaption(caption, state.CurrentFileName) : caption;
    if (view)
        view->captionChanged(state.Caption);
}

void Session::MarkReturnChanged()
{
    // resetReturn switches tracking off while it refills the fields, so any call made during the
    // reset leaves the fresh return unchanged.
    if (!state.ChangeTrackingOn)
        return;
    state.FormsChanged = true;
    // An unnamed return gets the new-changed caption; a named one gets its file caption with the
    // changed flag set.
    setCaption(state.CurrentFileName.isEmpty() ? newChangedCaption() : fileCaption(state.CurrentFileName, true));
    if (model)
        model->noteEdit();
}

void Session::historyRestarts()
{
    if (model)
        model->restart();
}

bool Session::NewReturn()
{
    state.ReturnStatus = QStringLiteral("Scratch");
    if (state.FormsChanged) {
        const Answer answer = prompter.ask({ QStringLiteral("Save Modifications?"),
            QStringLiteral("Tax Forms Changed -- Do you wish to Save before clearing to start again?"),
            ButtonSet::YesNoCancel, Answer::Cancel, MessageIcon::Question });
        // Cancel leaves the return, its caption and FormsChanged as they were.
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Yes) {
            // The reset goes on whatever became of the save.
            if (saveCommand)
                saveCommand();
        } else {
            state.FormsChanged = false;
        }
    }
    resetReturn();
    return true;
}

void Session::resetReturn()
{
    state.ChangeTrackingOn = false;

    // Every group back to its defaults; the letters are set up again below.
    const QString status = state.ReturnStatus;
    doc.reset();
    state.ReturnStatus = status;
    if (lettersFirstTimeSetUp)
        lettersFirstTimeSetUp(*this);

    state.Page2TabCaption = QStringLiteral("Page 2");
    state.SchedulesTabCaption = QStringLiteral("Schedules");
    state.lblFEIN_SSN.clear();
    state.negativeDepreciationWarned.clear();
    showLocationOne();
    state.CurrentLocation = 0;

    if (view)
        view->returnReset();

    setCaption(newReturnCaption());
    // FormsChanged is cleared after the new caption is set and before tracking comes back on, so
    // the new return starts unchanged; the history restart comes last, once that state is settled.
    state.FormsChanged = false;
    state.CurrentFileName.clear();
    state.ChangeTrackingOn = true;
    historyRestarts();
}

void Session::showLocationOne()
{
    state.TxtLocationNo = QStringLiteral(" 1");
    state.txtLocationAddress1 = doc.locations.LocationAddresses.at(1, 1);
    state.txtLocationAddress2 = doc.locations.LocationAddresses.at(1, 2);
}

} // namespace karno
