/*
 * Answers the print-queue questions from CUPS when the program is built with it, and otherwise
 * with a class that reports every queue ready and no job numbers; systemPrintQueue() picks one at
 * build time. Each CUPS call goes to the default server, and every destination or job list it
 * returns is freed before the method returns.
 */
#include "print_queue.h"

#ifdef KARNO_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace karno
{

namespace
{

#ifdef KARNO_HAVE_CUPS

class CupsPrintQueue : public PrintQueue
{
public:
    QString defaultQueue() override
    {
        cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        if (!dest)
            return {};
        const QString name = QString::fromUtf8(dest->name);
        cupsFreeDests(1, dest);
        return name;
    }

    QueueState state(const QString &queue) override
    {
        QueueState result;
        const QByteArray name = queue.toUtf8();
        cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
        if (!dest)
            return result;
        result.exists = true;
        const auto option = [dest](const char *key) {
            const char *value = cupsGetOption(key, dest->num_options, dest->options);
            return value ? QString::fromUtf8(value) : QString();
        };
        // A queue missing either option counts as accepting and not stopped, since only the exact
        // values "false" and "5" say otherwise.
        result.accepting = option("printer-is-accepting-jobs") != QLatin1String("false");
        result.enabled = option("printer-state") != QLatin1String("5"); // IPP_PSTATE_STOPPED
        result.reason = option("printer-state-message");
        cupsFreeDests(1, dest);
        return result;
    }

    int newestJob(const QString &queue) override
    {
        int newest = 0;
        // The list holds this user's jobs in every state, so a finished job still counts; with no
        // jobs the result stays 0.
        forEachJob(queue, [&newest](const cups_job_t &job) { newest = std::max(newest, job.id); });
        return newest;
    }

    bool withdrawJobsAfter(const QString &queue, int afterJob) override
    {
        bool all = true;
        const QByteArray name = queue.toUtf8();
        forEachJob(queue, [&](const cups_job_t &job) {
            // Jobs already cancelled, aborted or completed are left alone. Putting `&& all` after
            // the call means every later job is still tried after one cancel fails.
            if (job.id > afterJob && job.state < IPP_JSTATE_CANCELED)
                all = cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job.id, 0) == IPP_STATUS_OK && all;
        });
        return all;
    }

private:
    template <typename F> void forEachJob(const QString &queue, F visit)
    {
        const QByteArray name = queue.toUtf8();
        cups_job_t *jobs = nullptr;
        // The 1 limits the list to the current user's jobs.
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < count; ++i)
            visit(jobs[i]);
        cupsFreeJobs(count, jobs);
    }
};

#else

// Without CUPS the program cannot ask: every queue looks ready.
class UnknownPrintQueue : public PrintQueue
{
public:
    QString defaultQueue() override { return QStringLiteral("default"); }
    QueueState state(const QString &) override { return { true, true, true, {} }; }
    int newestJob(const QString &) override { return -1; }
    bool withdrawJobsAfter(const QString &, int) override { return false; }
};

#endif

} // namespace

std::unique_ptr<PrintQueue> systemPrintQueue()
{
#ifdef KARNO_HAVE_CUPS
    return std::make_unique<CupsPrintQueue>();
#else
    return std::make_unique<UnknownPrintQueue>();
#endif
}

} // namespace karno
