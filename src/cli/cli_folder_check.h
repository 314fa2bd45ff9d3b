#pragma once

#include <QString>

namespace karno::cli
{

// Why `path` cannot be used as a folder: "not a folder", with the system's
// reason when it could not even be looked at ("not a folder (Input/output
// error)"); empty when it is a folder.
QString folderProblem(const QString &path);

} // namespace karno::cli
