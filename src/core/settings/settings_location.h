#pragma once

#include <QString>
#include <QStringList>

namespace karno
{

// The value of the first "NAME=value" entry whose name is `name` (trimmed),
// compared without regard to case; entries are scanned in order up to the
// first empty one. Empty when there is none.
QString FindEnvironmentValue(const QString &name, const QStringList &environment);
// The same over this process's environment.
QString FindEnvironmentValue(const QString &name);

// The settings file named by the "KARNO.INI" environment entry (trimmed of
// spaces, letter case kept: file names are case-sensitive here), otherwise
// "KARNO.INI" in `configFolder`.
QString settingsFilePath(const QStringList &environment, const QString &configFolder);

// The settings file of this run: resolved at the first call from the
// environment and the user's configuration folder, then kept.
QString runSettingsFilePath();

// True when the run's settings file is the default one (not named by the
// environment); its folder is then created when missing.
bool runSettingsFileIsDefault();

// The per-user folder for the files the program writes (the yearly marker
// file, the letter templates).
QString userDataFolder();

// The user's documents folder (the home folder when there is none), under
// which the returns' default folders lie.
QString userDocumentsFolder();

} // namespace karno
