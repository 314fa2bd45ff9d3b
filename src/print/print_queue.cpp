#include "print_queue.h"

namespace karno
{

QString queueRefusal(const QString &queue, const QueueState &state)
{
    const QString because = state.reason.isEmpty() ? QString() : QStringLiteral("\n\n") + state.reason;
    if (queue.isEmpty())
        return QStringLiteral("No printer is set up on this computer.\n\nNothing was printed.");
    if (!state.exists)
        return QStringLiteral("The printer \"%1\" does not exist.\n\nNothing was printed. Choose another printer "
                              "with Setup...")
            .arg(queue);
    if (!state.accepting)
        return QStringLiteral("The printer \"%1\" is not accepting jobs.%2\n\nNothing was printed. Let the printer "
                              "accept jobs again, or choose another printer with Setup...")
            .arg(queue, because);
    if (!state.enabled)
        return QStringLiteral("The printer \"%1\" is stopped.%2\n\nNothing was printed. Start the printer again, "
                              "or choose another printer with Setup...")
            .arg(queue, because);
    return {};
}

QString jobMissingMessage(const QString &queue)
{
    return QStringLiteral("The print job did not reach the printer \"%1\": no job was created.\n\n"
                          "Nothing will be printed. Check the printer and print again.")
        .arg(queue);
}

} // namespace karno
