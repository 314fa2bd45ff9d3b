#include "core/settings/settings.h"
#include "core/settings/settings_location.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;

// Without the environment entry the settings file lives in the user's
// configuration folder (here a temporary one), resolved once per run.
class SettingsDefaultLocationTest : public QObject
{
    Q_OBJECT

    QTemporaryDir home;

private slots:
    void initTestCase()
    {
#ifndef Q_OS_LINUX
        QSKIP("the configuration folder is redirected through XDG_CONFIG_HOME");
#endif
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
        qunsetenv("KARNO.INI");
    }

    void defaultFileInTheConfigurationFolder()
    {
        const QString expected = home.filePath(QStringLiteral("config/karno/KARNO.INI"));
        QVERIFY(!QFileInfo::exists(QFileInfo(expected).absolutePath()));

        QCOMPARE(Settings::runFilePath(), expected);
        QVERIFY(runSettingsFileIsDefault());
        QVERIFY(QFileInfo(QFileInfo(expected).absolutePath()).isDir());

        // Set later in the run, the entry changes nothing.
        qputenv("KARNO.INI", "/elsewhere/KARNO.INI");
        QCOMPARE(runSettingsFilePath(), expected);
        qunsetenv("KARNO.INI");

        Settings settings(Settings::runFilePath(), home.filePath("data"));
        QVERIFY(settings.WriteSetting("KARNO2019", "PREPARER", "Ann"));
        QVERIFY(QFile::exists(expected));
    }
};

QTEST_GUILESS_MAIN(SettingsDefaultLocationTest)
#include "test_settings_default_location.moc"
