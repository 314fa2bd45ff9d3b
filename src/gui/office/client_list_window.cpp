/*
 * A window that lists the client returns found in a folder, reading them on a worker thread and
 * streaming rows into a filterable, sortable table. listFolder starts a read. The worker posts
 * progress, batches of rows and the final rows back through queued calls to fileRead, appendRows
 * and readingDone, and a non-null m_worker marks a read in progress. m_rows keeps the rows in file
 * order, while the proxy model decides what is shown and in what order. Rows are matched back by
 * path for export, opening and workflow editing.
 */
#include "client_list_window.h"

#include "core/document/amounts.h"
#include "core/io/durable_save.h"
#include "core/office/client_list.h"
#include "core/office/client_list_csv.h"
#include "core/office/office_settings.h"
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "workflow_dialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

namespace karno::gui
{

namespace
{

// Custom item roles: SortRole holds the key the proxy sorts by, and PathRole holds the return's
// file path on every cell of a row.
constexpr int SortRole = Qt::UserRole + 1;
constexpr int PathRole = Qt::UserRole + 2;

} // namespace

ClientListWindow::ClientListWindow(Session &session, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmClientList"));
    setWindowTitle(QStringLiteral("Client List"));
    buildControls();
    resize(1100, 600);
}

ClientListWindow::~ClientListWindow()
{
    // A running read is stopped and waited for before destruction, because the worker's queued
    // calls capture this.
    if (m_worker) {
        m_cancelFlag->store(true);
        m_worker->wait();
    }
}

void ClientListWindow::buildControls()
{
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("txtClientFolder"));
    auto *browse = new QPushButton(QStringLiteral("&Folder..."), this);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    auto *refresh = new QPushButton(QStringLiteral("&Refresh"), this);
    refresh->setObjectName(QStringLiteral("cmdRefresh"));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("txtFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter"));
    m_filter->setClearButtonEnabled(true);

    m_model = new QStandardItemModel(this);
    QStringList headings;
    for (const ClientColumn &column : clientColumns())
        headings << QString::fromLatin1(column.heading);
    m_model->setHorizontalHeaderLabels(headings);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    // Column -1 filters across every column, so the filter text can match any cell.
    m_proxy->setFilterKeyColumn(-1);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Sorting uses SortRole instead of the shown text: lowercased text or a numeric value, as set
    // in addModelRows.
    m_proxy->setSortRole(SortRole);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("grdClients"));
    m_table->setModel(m_proxy);
    m_table->setSortingEnabled(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgReading"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setEnabled(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    auto *exportButton = new QPushButton(QStringLiteral("&Export CSV..."), this);
    exportButton->setObjectName(QStringLiteral("cmdExportCsv"));
    auto *workflow = new QPushButton(QStringLiteral("&Workflow..."), this);
    workflow->setObjectName(QStringLiteral("cmdWorkflow"));
    auto *open = new QPushButton(QStringLiteral("&Open / Roll Forward"), this);
    open->setObjectName(QStringLiteral("cmdOpen"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Folder:"), this));
    top->addWidget(m_folder, 1);
    top->addWidget(browse);
    top->addWidget(refresh);
    top->addWidget(m_filter);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(open);
    bottom->addWidget(workflow);
    bottom->addWidget(m_progress);
    bottom->addWidget(m_cancel);
    bottom->addWidget(exportButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addLayout(bottom);

    connect(browse, &QPushButton::clicked, this, &ClientListWindow::browse);
    connect(refresh, &QPushButton::clicked, this, [this]() { listFolder(m_folder->text()); });
    connect(m_folder, &QLineEdit::returnPressed, this, [this]() { listFolder(m_folder->text()); });
    connect(m_filter, &QLineEdit::textChanged, this, &ClientListWindow::setFilterText);
    connect(m_cancel, &QPushButton::clicked, this, &ClientListWindow::cancelReading);
    connect(exportButton, &QPushButton::clicked, this, &ClientListWindow::exportCsv);
    connect(workflow, &QPushButton::clicked, this, &ClientListWindow::editWorkflow);
    connect(open, &QPushButton::clicked, this, [this]() {
        if (m_table->currentIndex().isValid())
            openShownRow(m_table->currentIndex().row());
    });
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { openShownRow(index.row()); });
}

QString ClientListWindow::folder() const
{
    return m_folder->text();
}

void ClientListWindow::browse()
{
    // An empty result, as from cancelling the folder dialog, leaves the list as it is.
    const QString chosen = m_session.prompter.chooseFolder(QStringLiteral("Client List"), m_folder->text());
    if (!chosen.isEmpty())
        listFolder(chosen);
}

void ClientListWindow::listFolder(const QString &folder)
{
    // Any earlier read is stopped first and its queued results are handled, so they land before
    // the table is cleared below.
    cancelReading();
    m_folder->setText(folder);
    if (m_session.settings) // shown again the next time the list opens
        m_session.settings->file.WriteSetting(officeSection(), ClientListFolderKey, folder);
    const QStringList files = findClientFiles(folder);
    m_rows.clear();
    fillModel();
    m_progress->setRange(0, static_cast<int>(files.size()));
    m_progress->setValue(0);
    m_status->setText(QStringLiteral("Reading %1 returns...").arg(files.size()));
    m_cancel->setEnabled(true);

    // Each read gets a new shared flag; the worker captures its own copy, so the flag outlives the
    // member being replaced.
    m_cancelFlag = std::make_shared<std::atomic<bool>>(false);
    auto cancel = m_cancelFlag;
    const int total = static_cast<int>(files.size());
    // By client name, A to Z, until the preparer sorts otherwise.
    m_table->sortByColumn(0, Qt::AscendingOrder);
    // The callbacks run on the worker thread, so each result is posted back with
    // Qt::QueuedConnection and handled on the window's thread; the last call carries all rows and
    // whether the cancel flag was set.
    m_worker = QThread::create([this, files, cancel, total, folder]() {
        std::vector<ClientRow> rows = readClientList(
            files, *cancel,
            [this, total](int done) {
                QMetaObject::invokeMethod(
                    this, [this, done, total]() { fileRead(done, total); }, Qt::QueuedConnection);
            },
            folder,
            [this](std::vector<ClientRow> ready) {
                QMetaObject::invokeMethod(
                    this, [this, ready = std::move(ready)]() { appendRows(ready); }, Qt::QueuedConnection);
            });
        const bool cancelled = cancel->load();
        QMetaObject::invokeMethod(
            this, [this, rows = std::move(rows), cancelled]() mutable { readingDone(std::move(rows), cancelled); },
            Qt::QueuedConnection);
    });
    // The thread object deletes itself once finished; m_worker is cleared only in readingDone.
    connect(m_worker, &QThread::finished, m_worker, &QObject::deleteLater);
    m_worker->start();
}

void ClientListWindow::cancelReading()
{
    // Does nothing when no read is running. Otherwise it sets the flag, blocks until the thread
    // ends, then delivers the queued calls at once, so readingDone has run and m_worker is null
    // before this returns.
    if (!m_worker)
        return;
    m_cancelFlag->store(true);
    m_worker->wait();
    // The worker's last queued call delivers the rows read so far.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void ClientListWindow::fileRead(int done, int total)
{
    // Progress arriving when no read is running is ignored.
    if (!m_worker)
        return;
    m_progress->setValue(done);
    m_status->setText(QStringLiteral("Reading %1 of %2...").arg(done).arg(total));
}

void ClientListWindow::readingDone(std::vector<ClientRow> rows, bool cancelled)
{
    m_worker = nullptr;
    m_rows = std::move(rows); // in the order of the files
    m_cancel->setEnabled(false);
    if (m_model->rowCount() != int(m_rows.size())) // every row is shown as it comes; this is a safety net
        fillModel();
    // Rows with a non-empty problem count as unreadable; 40 rows with 3 problems give "40 returns,
    // 3 could not be read", plus " (cancelled)" if the read was stopped.
    qsizetype unreadable = 0;
    for (const ClientRow &row : m_rows)
        unreadable += row.problem.isEmpty() ? 0 : 1;
    m_readStatus = QStringLiteral("%1 returns").arg(m_rows.size());
    if (unreadable > 0)
        m_readStatus += QStringLiteral(", %1 could not be read").arg(unreadable);
    if (cancelled)
        m_readStatus += QStringLiteral(" (cancelled)");
    showCount();
    m_table->resizeColumnsToContents();
    emit readingFinished();
}

void ClientListWindow::fillModel()
{
    // Sorting is switched off while rows are added so the view does not re-sort on every append;
    // switching it back on sorts once by the current sort column.
    m_model->removeRows(0, m_model->rowCount());
    m_table->setSortingEnabled(false);
    addModelRows(m_rows);
    m_table->setSortingEnabled(true);
    m_table->resizeColumnsToContents();
}

void ClientListWindow::appendRows(const std::vector<ClientRow> &rows)
{
    if (!m_worker)
        return; // a reading that was cancelled or replaced
    // Column widths are fitted to the first batch only, not to every batch.
    const bool first = m_model->rowCount() == 0;
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    addModelRows(rows);
    if (first)
        m_table->resizeColumnsToContents();
}

void ClientListWindow::addModelRows(const std::vector<ClientRow> &rows)
{
    const auto &columns = clientColumns();
    for (const ClientRow &row : rows) {
        QList<QStandardItem *> items;
        for (const ClientColumn &column : columns) {
            // Each column names a ClientRow member through a pointer-to-member, so one loop fills
            // every cell.
            QString text = row.*column.value;
            // A return that could not be read still shows which one it is.
            if (column.value == &ClientRow::businessName && text.isEmpty() && !row.problem.isEmpty())
                text = QFileInfo(row.path).fileName();
            auto *item = new QStandardItem(text);
            // Numeric columns sort by cellValue of the text and the rest by lowercased text, so
            // "apple" comes before "Banana".
            item->setData(column.numeric ? QVariant(cellValue(text)) : QVariant(text.toLower()), SortRole);
            // Every cell carries the path, though shownPath reads it from column 0.
            item->setData(row.path, PathRole);
            items << item;
        }
        m_model->appendRow(items);
    }
}

QString ClientListWindow::statusText() const
{
    return m_status->text();
}

int ClientListWindow::shownRowCount() const
{
    return m_proxy->rowCount();
}

QString ClientListWindow::shownPath(int row) const
{
    // The row number counts in the proxy's filtered and sorted order, not in m_rows order.
    return m_proxy->index(row, 0).data(PathRole).toString();
}

void ClientListWindow::setFilterText(const QString &text)
{
    // When called from code, the field is updated too; that re-enters through textChanged, where
    // this equality check stops further recursion.
    if (m_filter->text() != text)
        m_filter->setText(text);
    m_proxy->setFilterFixedString(text);
    showCount();
}

void ClientListWindow::showCount()
{
    if (m_worker)
        return; // the progress of the reading is shown
    const QString filter = m_filter->text();
    // With a filter and a finished read, e.g. "12 of 40 returns shown"; without a filter, just the
    // read summary.
    m_status->setText(filter.isEmpty() || m_readStatus.isEmpty()
            ? m_readStatus
            : QStringLiteral("%1 of %2 shown").arg(m_proxy->rowCount()).arg(m_readStatus));
}

void ClientListWindow::sortByColumn(int column, Qt::SortOrder order)
{
    m_table->sortByColumn(column, order);
}

std::vector<ClientRow> ClientListWindow::shownRows() const
{
    std::vector<ClientRow> shown;
    // Shown order and filtering are kept by looking up each shown path in m_rows; if two rows
    // share a path, the first match is taken.
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        const QString path = shownPath(row);
        for (const ClientRow &candidate : m_rows)
            if (candidate.path == path) {
                shown.push_back(candidate);
                break;
            }
    }
    return shown;
}

bool ClientListWindow::exportCsv()
{
    // Cancelling the file dialog returns false without writing anything.
    const QString path = m_session.prompter.chooseSaveFile(
        QStringLiteral("Export Client List"), m_folder->text(), QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return false;
    // Only the rows the filter shows are exported, in the table's current order, in the
    // spreadsheet CSV style.
    const QByteArray csv = clientListCsv(shownRows(), CsvReader::Spreadsheet);
    const SaveResult saved = saveDurably(path, csv);
    // On a failure the error number is turned into text with qt_error_string, and the status line
    // stays as it was.
    if (!saved.saved()) {
        m_session.prompter.inform(QStringLiteral("Client List"),
            QStringLiteral("The list could not be written to %1: %2").arg(path, qt_error_string(saved.error)),
            MessageIcon::Critical);
        return false;
    }
    m_status->setText(QStringLiteral("Exported %1 returns to %2").arg(shownRowCount()).arg(path));
    return true;
}

void ClientListWindow::openShownRow(int row)
{
    const QString path = shownPath(row);
    if (path.isEmpty())
        return;
    // Prior-year files are offered for roll forward instead of being opened; the window only
    // emits, and the receiver does the work.
    if (isPriorYearFile(path))
        emit rollForwardRequested(path);
    else
        emit openRequested(path);
}

void ClientListWindow::selectShownRow(int row)
{
    m_table->setCurrentIndex(m_proxy->index(row, 0));
}

QString ClientListWindow::selectedPath() const
{
    return m_table->currentIndex().isValid() ? shownPath(m_table->currentIndex().row()) : QString();
}

void ClientListWindow::editWorkflow()
{
    const QString path = selectedPath();
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const ClientRow &r) { return r.path == path; });
    // With no current row the path is empty and matches nothing, so nothing happens.
    if (row == m_rows.end())
        return;
    if (isPriorYearFile(path)) {
        m_session.prompter.inform(QStringLiteral("Client List"),
            QStringLiteral("%1 is last year's return: roll it forward first.").arg(QFileInfo(path).fileName()),
            MessageIcon::Information);
        return;
    }
    const QString name = row->businessName.isEmpty() ? QFileInfo(path).fileName() : row->businessName;
    WorkflowDialog dialog(name, readWorkflow(path), this);
    // The fields as first shown are kept so keepWorkflow can tell what the user changed.
    const WorkflowFields before = dialog.fields();
    if (dialog.exec() == QDialog::Accepted)
        keepWorkflow(path, before, dialog.fields());
}

bool ClientListWindow::keepWorkflow(const QString &path, const WorkflowFields &before, const WorkflowFields &edited)
{
    // Unchanged fields write nothing; a problem reported by workflowProblem stops the save with a
    // warning.
    if (edited == before)
        return true; // nothing to keep
    const QString problem = workflowProblem(edited);
    if (!problem.isEmpty()) {
        m_session.prompter.inform(QStringLiteral("Client List"),
            QStringLiteral("The workflow of %1 was not kept: %2.").arg(QFileInfo(path).fileName(), problem),
            MessageIcon::Warning);
        return false;
    }
    // The workflow is read from the file again and merged with before and edited, instead of
    // writing the edited fields as they stand.
    const SaveResult saved = writeWorkflow(path, mergedWorkflow(readWorkflow(path), before, edited));
    if (!saved.saved()) {
        m_session.prompter.inform(QStringLiteral("Client List"),
            QStringLiteral("The workflow of %1 could not be written: %2")
                .arg(QFileInfo(path).fileName(), qt_error_string(saved.error)),
            MessageIcon::Critical);
        return false;
    }
    // Every row with this path is refreshed, first in m_rows and then in the model's workflow
    // cells.
    for (ClientRow &row : m_rows)
        if (row.path == path) {
            addWorkflow(row);
            showRow(row);
        }
    return true;
}

void ClientListWindow::showRow(const ClientRow &row)
{
    const auto &columns = clientColumns();
    // Model rows are found by the PathRole of column 0; only workflow columns are rewritten, and
    // their sort keys become the new lowercased text.
    for (int source = 0; source < m_model->rowCount(); ++source) {
        if (m_model->item(source, 0)->data(PathRole).toString() != row.path)
            continue;
        for (size_t column = 0; column < columns.size(); ++column) {
            if (!columns[column].workflow)
                continue;
            QStandardItem *item = m_model->item(source, int(column));
            item->setText(row.*columns[column].value);
            item->setData(item->text().toLower(), SortRole);
        }
    }
}

void ClientListWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter or Return opens the current row as a double-click does; other keys go on to QWidget.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_table->currentIndex().isValid()) {
        openShownRow(m_table->currentIndex().row());
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace karno::gui
