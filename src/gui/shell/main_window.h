#pragma once

#include "core/session/return_model.h"
#include "core/session/session.h"
#include "gui/pages/entry_pages.h"
#include "gui/shell/focus_return.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QMenu;
class QTabBar;
class QToolBar;

namespace karno::gui
{

class ClockPanel;
class FirstKeyRule;
class UndoRecorder;
class EnterPressesButton;
class Launcher;

// What the menus and toolbar run beyond the shell itself: the file commands,
// printing, imports and letters. An empty command does nothing.
struct MainCommands {
    std::function<void()> newReturn;
    std::function<void()> open;
    std::function<void()> close;
    std::function<void()> save;
    std::function<void()> saveAs;
    std::function<void(int index, const QString &path)> openRecent; // entry 1 to 5
    std::function<void()> importPriorYear;
    std::function<void()> batchImport;
    std::function<void()> print;
    std::function<void()> batchPrint;
    std::function<void()> preparerLetter;
    std::function<void()> billingLetter;
    std::function<void()> preparerInformation;
    std::function<void()> defaultDirectories;
    std::function<void()> preferencesOpening; // re-reads "DO NOT ROTATE PRINT"
};

// The main window `mdiMain`: menus, toolbar, clock, the seven tabs with their
// page windows, and the caption of the open return.
class MainWindow : public QMainWindow, public SessionView, public FocusHome
{
    Q_OBJECT

public:
    MainWindow(Session &session, Launcher &launcher, QWidget *parent = nullptr);
    ~MainWindow() override;

    Session &session() { return m_session; }
    MainCommands &commands() { return m_commands; }
    FirstKeyRule &firstKeyRule() { return *m_firstKeyRule; }
    ClockPanel &clockPanel() { return *m_clockPanel; }
    const EntryPages &pages() const { return m_pages; }
    QWidget *clientArea() const { return m_clientArea; }
    QTabBar *tabStrip() const { return m_tabs; }
    QAction *action(const QString &name) const { return m_actions.value(name); }

    // The recent files, newest first; empty entries stay hidden.
    void showRecentFiles(const QStringList &paths);
    QStringList recentFiles() const;

    // The page whose tab is selected.
    PageWindow *currentPage() const;
    // FocusHome: the current page's field for its tab.
    QWidget *homeField() const override;
    void selectTab(int index);
    // The next (1) or previous (-1) tab that can be chosen, round the strip.
    void stepTab(int step);

    // Exit: the questions about unsaved edits and leaving. Answers whether
    // the program is to end.
    bool Exit();

    // Lays the pages out when start-up is over.
    void layoutPages();
    // The resize of the client area: no layout while start-up runs.
    void clientAreaResized();

    // SessionView
    void captionChanged(const QString &caption) override;
    void returnReset() override;
    void returnLoaded() override;
    // Undo and redo: the pages that show what changed show the return anew.
    void showChange(const karno::ReturnChange &change);
    void firstKeyRuleRearmed() override;

    // The captions of the Page 2 and Schedules tabs as the session holds them.
    void refreshTabCaptions();
    // The return's history: undo and redo of the preparer's steps.
    ReturnModel &returnModel() { return *m_returnModel; }
    UndoRecorder &undoRecorder() { return *m_undoRecorder; }

    // Runs a toolbar key ("New", "Open", ... "Calculator"); other keys do nothing.
    void runToolbarKey(const QString &key);

    // Sends an editing command ("undo", "cut", "copy", "paste") to the focused field.
    static void editFocusedField(const char *command);

signals:
    void exitConfirmed();
    void calculatorRequested();
    void aboutRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addEntry(QMenu *menu, const char *name, const QString &caption, std::function<void()> run,
        const QKeySequence &shortcut = {});
    void buildMenus();
    void buildTopPanel();
    void buildTabs();
    void tabChanged(int index);
    void run(const std::function<void()> &command);
    void showHelpIndex();
    void showHomePage();
    void checkForUpdates();

    Session &m_session;
    Launcher &m_launcher;
    MainCommands m_commands;
    FirstKeyRule *m_firstKeyRule = nullptr;
    ReturnModel *m_returnModel = nullptr;
    UndoRecorder *m_undoRecorder = nullptr;
    EnterPressesButton *m_enterPressesButton = nullptr;
    QHash<QString, QAction *> m_actions;
    QList<QAction *> m_recentEntries; // mnufilearray(0) to (5)
    QToolBar *m_toolbar = nullptr;
    ClockPanel *m_clockPanel = nullptr;
    QTabBar *m_tabs = nullptr;
    QWidget *m_clientArea = nullptr;
    EntryPages m_pages;
    int m_previousTab = 0;
    // How often the return was reset and filled from a file.
};

} // namespace karno::gui
