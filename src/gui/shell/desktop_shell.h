#pragma once

#include "gui/shell/main_window.h"
#include "gui/shell/startup.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace karno
{
class LetterEditorModel;
class Settings;
} // namespace karno

namespace karno::gui
{

class BatchFinderWindow;
class CalculatorWindow;
class DefaultDirectoriesDialog;
class LetterEditorWindow;
class PreparerDialog;

// The desktop program put together: the main window, its dialogs and tools,
// and the commands of the rest of the program behind its menus.
class DesktopShell : public QObject
{
    Q_OBJECT

public:
    DesktopShell(Session &session, Settings &settings, Launcher &launcher);
    ~DesktopShell() override;

    MainWindow &window() { return *m_window; }
    // Start-up's settings steps for this program's settings.
    StartupSteps startupSteps();

    PreparerDialog &preparerDialog();
    DefaultDirectoriesDialog &defaultDirectoriesDialog();
    CalculatorWindow &calculator();
    void showAbout();
    // The batch finder of File > Import Prior Year > Multiple Clients (import
    // mode) or File > Batch Print (print mode).
    BatchFinderWindow &openBatchFinder(bool importMode);
    BatchFinderWindow *batchFinder() const;

private:
    void connectSettings();
    void connectTools();
    void connectLettersAndPrinting();

    Session &m_session;
    Settings &m_settings;
    Launcher &m_launcher;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<LetterEditorModel> m_letters;
    QPointer<LetterEditorWindow> m_letterEditor;
    QPointer<PreparerDialog> m_preparer;
    QPointer<DefaultDirectoriesDialog> m_directories;
    QPointer<CalculatorWindow> m_calculator;
    QPointer<BatchFinderWindow> m_finder;
};

} // namespace karno::gui
