#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace karno
{

class Session;
struct ReturnDocument;

// The batch file finder's rules, apart from its window: where it starts, the
// patterns it offers, the folder tree search and the preview of a file.

// The folder the finder opens first: last year's default folder when it
// imports, this year's when it prints (then the usual fallbacks).
QString batchFinderStartFolder(Session &session, bool importMode);

// "Corporation(*.D18)" when importing; "Corporation(*.D19)" and
// "All Files(*.*)" when printing.
QStringList batchFileTypes(bool importMode);
// The pattern the finder starts with: "*.D18" when importing, "*.D19" when printing.
QString batchFilePattern(bool importMode);
// The pattern of an entry of the type list; empty when choosing it changes nothing.
QString patternOfFileType(bool importMode, int typeIndex);

// The files of `folder` matching `pattern` (wildcards, several patterns
// separated by ";", letter case ignored), by name.
QStringList filesMatching(const QString &folder, const QString &pattern);
// `folder` and `name` joined by one separator (a root keeps its own).
QString joinFolderAndName(const QString &folder, const QString &name);

// The entries the found-files list holds at most.
inline constexpr int FoundFilesCapacity = 32767;

struct FolderSearch {
    QStringList found;
    bool filled = false; // the list was full: the search was abandoned
    bool stopped = false; // `keepGoing` said no
};

// Searches the tree under `folder` depth first: each folder's subfolders from
// the last to the first, then its own matching files, so that a folder's files
// come after those of its subfolders. `keepGoing` is asked at every folder;
// a folder that cannot be read is passed over.
FolderSearch SearchFolderTree(const QString &folder, const QString &pattern, const std::function<bool()> &keepGoing,
    int capacity = FoundFilesCapacity);

// The three preview lines of an opened file, each ended by CR LF: from the
// found-files list the mailing address, from the file list the DC business
// address.
QString batchPreviewText(const ReturnDocument &doc, bool fromFoundList);

// The message of a full found-files list.
QString foundFilesFullMessage();

} // namespace karno
