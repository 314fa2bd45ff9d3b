#include "import_assets_wiring.h"

#include "core/assets/asset_import.h"
#include "gui/pages/page_window.h"
#include "gui/shell/main_window.h"
#include "import_assets_dialog.h"

#include <QPushButton>

namespace karno::gui
{

void connectImportAssets(MainWindow &window, Settings *settings)
{
    PageWindow *schedules = window.pages().byName(QStringLiteral("frmSchedules"));
    auto *button = schedules ? schedules->findChild<QPushButton *>(QStringLiteral("cmdImportAssets")) : nullptr;
    if (!button)
        return;
    QObject::connect(
        button, &QPushButton::clicked, &window, [&window, settings]() { runImportAssets(window, settings); });
}

bool runImportAssets(MainWindow &window, Settings *settings)
{
    // The rows landed are one step of the return's history: Undo takes them
    // back, unsaved edits or not.
    ImportAssetsDialog dialog(window.session(), settings, &window);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    window.returnLoaded();
    return true;
}

} // namespace karno::gui
