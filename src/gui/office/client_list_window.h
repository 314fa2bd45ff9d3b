#pragma once

#include "core/office/client_row.h"
#include "core/office/workflow.h"

#include <QWidget>
#include <atomic>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QThread;

namespace karno
{
class Session;
}

namespace karno::gui
{

// "Client List": every return under a folder with its key figures. The files
// are read on a worker thread; the window stays usable, shows the progress
// and can cancel. Enter or a double click asks to open the chosen return.
class ClientListWindow : public QWidget
{
    Q_OBJECT

public:
    ClientListWindow(Session &session, QWidget *parent = nullptr);
    ~ClientListWindow() override;

    QString folder() const;
    // Lists the returns under `folder` (reading starts at once).
    void listFolder(const QString &folder);
    // Stops a running read; the rows read so far stay listed.
    void cancelReading();
    bool reading() const { return m_worker != nullptr; }

    // The rows as shown (filtered and sorted), and the path of a shown row.
    int shownRowCount() const;
    // "12 returns", "4 of 12 returns shown" ...
    QString statusText() const;
    QString shownPath(int row) const;
    void setFilterText(const QString &text);
    void sortByColumn(int column, Qt::SortOrder order);

    // Writes the rows shown to a CSV file chosen through the prompter.
    bool exportCsv();
    // The rows as last read, in reading order.
    const std::vector<ClientRow> &rows() const { return m_rows; }

    // Asks for the workflow fields of the selected return and keeps them.
    void editWorkflow();
    // Keeps the edit of a return's workflow fields from `before` to `edited`
    // (merged with what another preparer kept meanwhile) and shows them;
    // false, with a message, when they were not kept.
    bool keepWorkflow(const QString &path, const WorkflowFields &before, const WorkflowFields &edited);
    // Selects the shown row (for the buttons that act on it).
    void selectShownRow(int row);

signals:
    void openRequested(const QString &path);
    // Last year's return of a client without this year's was chosen.
    void rollForwardRequested(const QString &path);
    void readingFinished();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void browse();
    void fileRead(int done, int total);
    void readingDone(std::vector<ClientRow> rows, bool cancelled);
    void fillModel();
    // Rows the reading gives before it is done: shown at once.
    void appendRows(const std::vector<ClientRow> &rows);
    void addModelRows(const std::vector<ClientRow> &rows);
    // The status line: the count of returns, and how many the filter shows.
    void showCount();
    void openShownRow(int row);
    std::vector<ClientRow> shownRows() const;
    QString selectedPath() const;
    void showRow(const ClientRow &row);

    Session &m_session;
    QLineEdit *m_folder = nullptr;
    QLineEdit *m_filter = nullptr;
    QTableView *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_status = nullptr;
    QString m_readStatus; // "12 returns, 1 could not be read"
    QThread *m_worker = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancelFlag;
    std::vector<ClientRow> m_rows;
};

} // namespace karno::gui
