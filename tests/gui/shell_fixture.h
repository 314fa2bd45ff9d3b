#pragma once

#include "core/session/session.h"
#include "gui/launcher.h"
#include "gui/main_window.h"
#include "gui/page_window.h"
#include "support/scripted_prompter.h"

#include <QLineEdit>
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

} // namespace karno::test
