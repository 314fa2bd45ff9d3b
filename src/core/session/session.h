#pragma once

#include "app_state.h"
#include "core/document/return_document.h"
#include "prompter.h"

#include <QStringList>
#include <functional>

namespace karno
{

class ReturnLockKeeper;
class ReturnModel;
class Settings;

// What the windows do when the session changes the return behind them. The
// desktop program implements it; karno-cli and the core tests need none.
class SessionView
{
public:
    virtual ~SessionView() = default;
    virtual void captionChanged(const QString &caption) { Q_UNUSED(caption); }
    // The window steps of New: page 1 shown, pages scrolled to the top,
    // focus on TaxpayerIDNo, the first-key rule re-armed, clock box cleared.
    virtual void returnReset() { }
    // The return was filled from a file or an import: every page shows it anew.
    virtual void returnLoaded() { }
    // After Save and Save As: the first-key rule is armed again on the pages.
    virtual void firstKeyRuleRearmed() { }
};

// The open return with its state, and the one place that records edits.
class Session
{
public:
    explicit Session(Prompter &prompter);

    ReturnDocument doc;
    AppState state;
    Prompter &prompter;
    SessionView *view = nullptr;
    // The preparer's settings (recent files, default folders, preparer's
    // data); owned by whoever runs the session, absent in some tests.
    Settings *settings = nullptr;
    // The lock on the open return's file, for the file commands: the desktop
    // program installs one; karno-cli and most tests have none.
    ReturnLockKeeper *lockKeeper = nullptr;
    // Whether `path` is open read-only in this session, for the caption; set
    // with the lock keeper (installLockKeeper).
    std::function<bool(const QString &path)> readOnlyFile;
    // The history of work for undo: the desktop program installs one.
    ReturnModel *model = nullptr;

    // Save of the file commands (Save, or Save As without a file name); the
    // file commands install it.
    std::function<void()> saveCommand;
    // Save As of the file commands; the dispatcher's save question runs it.
    std::function<void()> saveAsCommand;
    // Gives both letters and their margins their first-time state; the
    // letters install it.
    std::function<void(Session &)> lettersFirstTimeSetUp;
    // While set, the entry rules' messages are gathered here instead of
    // shown one box at a time (a pasted block reports them in one message).
    QStringList *gatheredEntryMessages = nullptr;

    void setCaption(const QString &caption);

    // Records an edit: FormsChanged and the "(Changed)" caption. Does nothing
    // while ChangeTrackingOn is false.
    void MarkReturnChanged();

    // Resets the return to its defaults after asking whether unsaved edits
    // are to be saved. Returns false when the user cancelled.
    bool NewReturn();

    // The location page's view of location 1 after a reset.
    void showLocationOne();

    // The return was replaced (New, Open, an import): its history starts
    // again. Called once the changed state of the new return is settled.
    void historyRestarts();

private:
    void resetReturn();
};

} // namespace karno
