#pragma once

#include "print/print_queue.h"

#include <QList>
#include <QStringList>

namespace karno::test
{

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
