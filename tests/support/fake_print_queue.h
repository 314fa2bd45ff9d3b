#pragma once

#include "print/print_queue.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>

namespace karno::test
{

// A test program that includes this file never meets the machine's own
// printers: before any printer is made, the print system is looked for at a
// socket where none listens, so no default printer of this machine shows in
// a dialog or takes a job.
inline const bool MachinePrintersHidden = [] {
    qputenv("CUPS_SERVER", "/nonexistent/karno-tests/cups.sock");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    return true;
}();

// The print system as the tests want it: any queue state, and jobs that
// arrive or not.
class FakePrintQueue : public PrintQueue
{
public:
    QueueState queueState { true, true, true, {} };
    QStringList asked;
    int newest = 7;
    bool jobsArrive = true; // each look at the queue finds one job more
    bool spools = false; // a PDF printer stands for the queue's spool file
    QList<int> withdrawnAfter;

    QString defaultQueue() override { return QStringLiteral("office"); }
    QueueState state(const QString &queue) override
    {
        asked << queue;
        return queueState;
    }
    int newestJob(const QString &) override { return jobsArrive ? newest++ : newest; }
    bool withdrawJobsAfter(const QString &, int afterJob) override
    {
        withdrawnAfter << afterJob;
        return true;
    }
    bool feedsQueue(const QPrinter &printer) override { return spools || PrintQueue::feedsQueue(printer); }
};

} // namespace karno::test
