#pragma once

#include "core/session/session.h"
#include "core/settings/settings.h"
#include "gui/pages/page_window.h"
#include "gui/shell/desktop_shell.h"
#include "gui/shell/launcher.h"
#include "gui/shell/main_window.h"
#include "support/scripted_prompter.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

namespace karno::test
{

// Records what the program would open or start instead of doing it.
class RecordingLauncher : public gui::Launcher
{
public:
    QList<QUrl> openedUrls;
    QStringList startedPrograms;
    QHash<QString, QString> programs; // name -> full path of the ones "installed"
    bool openSucceeds = true;

    bool openUrl(const QUrl &url) override
    {
        openedUrls.append(url);
        return openSucceeds;
    }
    bool startProgram(const QString &program, const QStringList &) override
    {
        startedPrograms.append(program);
        return true;
    }
    QString findProgram(const QString &name, const QStringList &) override { return programs.value(name); }
};

// A main window over a scripted session.
struct ShellFixture {
    ScriptedPrompter prompter;
    Session session { prompter };
    RecordingLauncher launcher;
    std::unique_ptr<gui::MainWindow> window = std::make_unique<gui::MainWindow>(session, launcher);

    gui::PageWindow *page(const char *formName) const { return window->pages().byName(QLatin1String(formName)); }

    // A text field on a page, for the tests of the shared field rules.
    QLineEdit *addLineEdit(const char *formName, const char *fieldName, int top = 10)
    {
        auto *field = new QLineEdit(page(formName)->panel());
        field->setObjectName(QLatin1String(fieldName));
        field->setGeometry(10, top, 200, 22);
        field->show();
        return field;
    }
};

// The desktop program over a scripted session and a settings file in a
// folder of its own.
struct DesktopFixture {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Session session { prompter };
    RecordingLauncher launcher;
    Settings settings { dir.filePath(QStringLiteral("KARNO.INI")), dir.filePath(QStringLiteral("data")) };
    std::unique_ptr<gui::DesktopShell> shell;

    void write(const QString &section, const QString &key, const QString &value)
    {
        settings.WriteSetting(section, key, value);
    }
    // The program put together, without start-up.
    void create() { shell = std::make_unique<gui::DesktopShell>(session, settings, launcher); }
    // The program put together and started, without the splash's pause;
    // `returnFile` as if named on the command line.
    void start(const QString &returnFile = QString())
    {
        create();
        gui::StartupSteps steps = shell->startupSteps();
        steps.pauseSeconds = 0;
        steps.returnFile = returnFile;
        gui::runStartup(shell->window(), steps);
    }
    template <typename T> T *child(QWidget *parent, const char *name)
    {
        return parent->findChild<T *>(QLatin1String(name));
    }
};

} // namespace karno::test
