#pragma once

#include <QString>

namespace karno
{

// The part of a path before its last separator ("Directory") or after it
// ("FileName"). A path without a separator has an empty directory and is its
// own file name. Any other part name gives an empty string.
QString ParsePathWithFileName(const QString &path, const QString &part);

// The folder of the read-only files shipped with the program (the default
// letter templates and the help among them): "data" beside the executable
// in the build folder, else the installed "share/karno" beside "bin".
QString programDataFolder();
// The same for a program in `programFolder`.
QString programDataFolder(const QString &programFolder);

// The preparer's own template folder: Save As Template starts there rather
// than over a template shipped with the program.
QString userTemplateFolder();

} // namespace karno
