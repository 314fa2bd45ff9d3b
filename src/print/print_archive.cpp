/*
 * Writes a PDF copy of each print job next to the return, and keeps one process-wide archiver
 * pointer that decides whether a job gets a copy. A PrintArchiveCopy draws to a hidden part file
 * that only finish renames into place; if finish is never called, the destructor deletes that
 * file. PrintArchiverPaused clears the pointer for its lifetime and restores the saved value, so
 * nested pauses unwind in reverse order.
 */
#include "print_archive.h"

#include "core/office/print_archive_names.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace karno
{

namespace
{

PrintArchiver *g_archiver = nullptr;

// Command-line names in first-seen order without repeats: {Page1, Page2, Page1} gives "page1",
// "page2".
QStringList pageTags(const std::vector<PageKind> &pages)
{
    QStringList tags;
    for (PageKind page : pages)
        if (!tags.contains(pageCliName(page)))
            tags << pageCliName(page);
    return tags;
}

// "name.pdf", or "name (2).pdf" and so on when a job of the same minute
// already has the name.
QString freeName(const QDir &folder, const QString &name)
{
    if (!folder.exists(name))
        return name;
    // Assumes the name ends in ".pdf" and drops those four characters; if "x.pdf" and "x (2).pdf"
    // exist, the loop returns "x (3).pdf".
    const QString stem = name.chopped(4);
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2).pdf").arg(stem).arg(n);
        if (!folder.exists(candidate))
            return candidate;
    }
}

} // namespace

PrintArchiveCopy::PrintArchiveCopy(
    const QString &returnPath, const std::vector<PageKind> &pages, const QPrinter &jobPrinter)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_folder(printArchiveFolder(returnPath))
    , m_name(printArchiveFileName(QDateTime::currentDateTime(), pageTags(pages)))
{
    QDir().mkpath(m_folder);
    // The object's address goes into the part name, so two copies with the same final name in one
    // folder write different files.
    m_partPath
        = QDir(m_folder).filePath(QStringLiteral(".%1.%2.part").arg(m_name).arg(reinterpret_cast<quintptr>(this)));
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(m_partPath);
    m_printer->setFullPage(jobPrinter.fullPage());
    m_printer->setPageLayout(jobPrinter.pageLayout());
    m_printer->setDocName(m_name);
}

PrintArchiveCopy::~PrintArchiveCopy()
{
    if (!m_finished)
        QFile::remove(m_partPath);
}

QString PrintArchiveCopy::notWrittenError() const
{
    return QStringLiteral("the PDF copy could not be written in %1").arg(QDir::toNativeSeparators(m_folder));
}

QString PrintArchiveCopy::finish(int sheets, QString &error)
{
    // Set first so the destructor leaves the file to this method, which removes the part file
    // itself on each failure path.
    m_finished = true;
    if (sheets <= 0) {
        QFile::remove(m_partPath);
        return {};
    }
    const QFileInfo written(m_partPath);
    // A part file that is missing or empty counts as not written.
    if (!written.exists() || written.size() == 0) {
        error = QStringLiteral("the PDF copy could not be written in %1").arg(m_folder);
        QFile::remove(m_partPath);
        return {};
    }
    const QDir folder(m_folder);
    const QString finalPath = folder.filePath(freeName(folder, m_name));
    if (!QFile::rename(m_partPath, finalPath)) {
        error = QStringLiteral("the PDF copy could not be named %1").arg(finalPath);
        QFile::remove(m_partPath);
        return {};
    }
    return finalPath;
}

void installPrintArchiver(PrintArchiver *archiver)
{
    g_archiver = archiver;
}

PrintArchiver *installedPrintArchiver()
{
    return g_archiver;
}

PrintArchiverPaused::PrintArchiverPaused()
    : m_paused(g_archiver)
{
    g_archiver = nullptr;
}

PrintArchiverPaused::~PrintArchiverPaused()
{
    g_archiver = m_paused;
}

ReturnPrintArchiver::ReturnPrintArchiver(
    std::function<QString(const ReturnDocument &)> returnPath, std::function<bool()> enabled)
    : m_returnPath(std::move(returnPath))
    , m_enabled(std::move(enabled))
{
}

std::unique_ptr<PrintArchiveCopy> ReturnPrintArchiver::begin(
    const ReturnDocument &doc, const std::vector<PageKind> &pages, const QPrinter &jobPrinter)
{
    // No copy when the job has no pages, or when copyFolder finds no return file or finds
    // archiving switched off.
    if (pages.empty() || copyFolder(doc).isEmpty())
        return nullptr;
    return std::make_unique<PrintArchiveCopy>(m_returnPath(doc), pages, jobPrinter);
}

QString ReturnPrintArchiver::copyFolder(const ReturnDocument &doc)
{
    // A missing returnPath callback means no copy; a missing enabled callback counts as enabled.
    const QString path = m_returnPath ? m_returnPath(doc) : QString();
    if (path.isEmpty() || (m_enabled && !m_enabled()))
        return {};
    return printArchiveFolder(path);
}

void ReturnPrintArchiver::archived(const QString &path, const QString &error)
{
    // lastCopy keeps the last successful path; a failed copy leaves it unchanged.
    if (!path.isEmpty())
        m_lastCopy = path;
    if (onArchived)
        onArchived(path, error);
}

} // namespace karno
