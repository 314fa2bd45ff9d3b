#include "import_prior_year.h"

#include "core/commands/file_settings.h"
#include "core/commands/open_return_file.h"
#include "core/document/return_document.h"
#include "core/session/session.h"
#include "core/settings/settings.h"

#include <QDir>

namespace karno
{

namespace
{
void importChosenFile(Session &session, const QString &path);
} // namespace

QString priorYearFileFilter()
{
    const QString digits = QString::number(TaxYear - 1).right(2);
    return QStringLiteral("Company Files (D%1)|*.D%1|All Files (*.*)|*.*").arg(digits);
}

void ImportPriorYear(Session &session)
{
    // Whatever the answer to the save question, the import goes on.
    session.NewReturn();
    session.state.ImportedPriorYear = true;

    const QString folder = dialogDirectory(session, QStringLiteral("Get"), QStringLiteral("Import"), QString());
    const QString path
        = session.prompter.chooseOpenFile(QStringLiteral("Import Prior Year"), folder, priorYearFileFilter());
    if (path.isEmpty()) {
        if (session.settings)
            dialogDirectory(session, QStringLiteral("Set"), QStringLiteral("Import"),
                QDir(session.settings->fallbackFolder(Settings::FolderYear::LastYear))
                    .filePath(QStringLiteral("KARNO")));
        return;
    }
    importChosenFile(session, path);
}

void ImportPriorYearFile(Session &session, const QString &path)
{
    session.NewReturn();
    session.state.ImportedPriorYear = true;
    importChosenFile(session, path);
}

namespace
{

void importChosenFile(Session &session, const QString &path)
{
    // A file that gives the return nothing (unreadable, damaged, of no known
    // layout, or its import declined) leaves the return as it was before the
    // read: not changed, and not tied to that file.
    const QString fileNameBefore = session.state.CurrentFileName;
    const bool changedBefore = session.state.FormsChanged;
    const QString captionBefore = session.state.Caption;
    session.state.CurrentFileName = path;
    session.prompter.setBusy(true);
    const OpenResult opened = OpenReturnFile(session, path);
    session.prompter.setBusy(false);
    if (opened.outcome == OpenOutcome::Loaded) {
        session.MarkReturnChanged();
        return;
    }
    // A save asked for on the way gave the return a name of its own: that stands.
    if (session.state.CurrentFileName == path) {
        session.state.CurrentFileName = fileNameBefore;
        session.state.FormsChanged = changedBefore;
        session.setCaption(captionBefore);
    }
}

} // namespace

} // namespace karno
