// The settings file, read as at start-up and when a file dialog opens.
#include "core/settings/settings.h"
#include "support/fuzz_support.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    karno::fuzz::startQt();
    static QTemporaryDir dataFolder;
    karno::Settings settings(karno::fuzz::inputFile(karno::fuzz::inputBytes(data, size)), dataFolder.path());
    settings.loadAtStartUp();
    settings.startingFolder(karno::Settings::FolderYear::LastYear);
    settings.DialogDirectory(QStringLiteral("Get"), QStringLiteral("Open"), QString());
    return 0;
}
