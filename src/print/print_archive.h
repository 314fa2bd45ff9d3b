#pragma once

#include "page_kind.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace karno
{

struct ReturnDocument;

// The PDF copy of one print job, written beside the return under
// Printed/NAME/. The driver draws every sheet of the job on it as well; the
// copy is written under a temporary name and takes its final name only once
// the job has ended.
class PrintArchiveCopy
{
public:
    // `pages` names the file; the copy takes the page set-up of `jobPrinter`.
    PrintArchiveCopy(const QString &returnPath, const std::vector<PageKind> &pages, const QPrinter &jobPrinter);
    ~PrintArchiveCopy();
    PrintArchiveCopy(const PrintArchiveCopy &) = delete;
    PrintArchiveCopy &operator=(const PrintArchiveCopy &) = delete;

    QPrinter &printer() { return *m_printer; }
    // The folder the copy goes into.
    QString folder() const { return m_folder; }
    // After the job: the copy gets its final name (a job without sheets
    // leaves none). The copy's path, or empty with `error` set.
    QString finish(int sheets, QString &error);
    // The error of a copy nothing could be drawn on.
    QString notWrittenError() const;

private:
    std::unique_ptr<QPrinter> m_printer;
    QString m_folder;
    QString m_name;
    QString m_partPath;
    bool m_finished = false;
};

// Decides which print jobs get a copy. The desktop program and karno-cli
// install one; without one nothing is archived.
class PrintArchiver
{
public:
    virtual ~PrintArchiver() = default;
    // The copy of a job printing `pages` of `doc`; null for no copy.
    virtual std::unique_ptr<PrintArchiveCopy> begin(
        const ReturnDocument &doc, const std::vector<PageKind> &pages, const QPrinter &jobPrinter)
        = 0;
    // The folder a job of `doc` would leave its copy in; empty for no copy.
    virtual QString copyFolder(const ReturnDocument &doc) = 0;
    // The job ended: where its copy went, or why it could not be kept.
    virtual void archived(const QString &path, const QString &error)
    {
        Q_UNUSED(path);
        Q_UNUSED(error);
    }
};

// The archiver of this process; null removes it.
void installPrintArchiver(PrintArchiver *archiver);
PrintArchiver *installedPrintArchiver();

// While it lives, jobs keep no copy: a preview is not a print.
class PrintArchiverPaused
{
public:
    PrintArchiverPaused();
    ~PrintArchiverPaused();
    PrintArchiverPaused(const PrintArchiverPaused &) = delete;
    PrintArchiverPaused &operator=(const PrintArchiverPaused &) = delete;

private:
    PrintArchiver *m_paused;
};

// The usual archiver: a copy for every job of a return that `returnPath`
// gives a file for, when `enabled()`.
class ReturnPrintArchiver : public PrintArchiver
{
public:
    ReturnPrintArchiver(std::function<QString(const ReturnDocument &)> returnPath, std::function<bool()> enabled);
    std::unique_ptr<PrintArchiveCopy> begin(
        const ReturnDocument &doc, const std::vector<PageKind> &pages, const QPrinter &jobPrinter) override;
    QString copyFolder(const ReturnDocument &doc) override;
    void archived(const QString &path, const QString &error) override;

    // Told after each job (the status line of the desktop program).
    std::function<void(const QString &path, const QString &error)> onArchived;
    QString lastCopy() const { return m_lastCopy; }

private:
    std::function<QString(const ReturnDocument &)> m_returnPath;
    std::function<bool()> m_enabled;
    QString m_lastCopy;
};

} // namespace karno
