#pragma once

#include "client_row.h"

#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

namespace karno
{

// Every return (this year's extension) under `folder` and its subfolders,
// sorted by path. The backup and print archive folders hold copies, not
// clients, and are skipped.
QStringList findReturnFiles(const QString &folder);

// The files the client list shows: this year's returns, then last year's of
// the clients who have none of this year yet (in the same folder, by name).
QStringList findClientFiles(const QString &folder);

// Sets the row's status, preparer, due date and extension filed from what is
// kept beside its return ("not started" when nothing is; "to roll forward"
// for last year's return).
void addWorkflow(ClientRow &row);

// Rows as they become known, for a window that shows them before the whole
// list is read.
using RowsReady = std::function<void(std::vector<ClientRow> rows)>;

// Reads `files` into rows, in the order of `files`. `cancel` is checked
// before each file; `fileRead` (may be empty) is told how many are done.
// With `indexFolder`, the rows of files unchanged since the last listing come
// from the index kept there (see ClientListIndex), which is brought up to
// date: those come first, all together to `rowsReady` (may be empty), then
// each file that has to be read, as it is read.
std::vector<ClientRow> readClientList(const QStringList &files, const std::atomic<bool> &cancel,
    const std::function<void(int done)> &fileRead = {}, const QString &indexFolder = {},
    const RowsReady &rowsReady = {});

} // namespace karno
