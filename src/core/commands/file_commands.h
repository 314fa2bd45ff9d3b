#pragma once

#include "core/datafile/data_file_names.h"
#include "open_return_file.h"

#include <QString>

namespace karno
{

class Session;

// The File menu's commands on the open return: New, Open, Close, Save,
// Save As and the recent files. The questions and file choosers go through
// the session's Prompter.

// Installs Save and Save As as the session's save commands (used by New's
// and Open's save questions).
void installFileCommands(Session &session);

void FileNew(Session &session);
void FileOpen(Session &session);
void FileClose(Session &session);
void FileSave(Session &session);
void FileSaveAs(Session &session);
// Open of a file already named (the command line, a recent file): the save
// question, then `path` read as the chosen file of File > Open.
void OpenNamedFile(Session &session, const QString &path);
// Entry `index` (1 to 5) of the recent files, whose caption is `path`.
void OpenRecentFile(Session &session, int index, const QString &path);

// Save: Save As for a return without a file name or imported from last
// year's file, otherwise written to `path`. True when the file was written.
bool SaveReturn(Session &session, QString &path);
// Save As: asks for a file name; on success `path` takes it.
bool SaveReturnAs(Session &session, QString &path);

// The name Save As proposes for a return imported from `path`: its name up to
// and including the last ".", then this year's extension ("" without a ".").
QString importedSaveName(const QString &path);

} // namespace karno
