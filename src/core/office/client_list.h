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

// Reads `files` one after the other into rows. `cancel` is checked before
// each file; `fileRead` (may be empty) is told how many are done. With
// `indexFolder`, the rows of files unchanged since the last listing come
// from the index kept there (see ClientListIndex), which is brought up to
// date.
std::vector<ClientRow> readClientList(const QStringList &files, const std::atomic<bool> &cancel,
    const std::function<void(int done)> &fileRead = {}, const QString &indexFolder = {});

} // namespace karno
