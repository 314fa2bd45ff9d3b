#pragma once

#include <QString>

namespace karno
{

// What the print driver tells whoever watches it: the progress window and
// message boxes in the desktop program, standard error in karno-cli, a
// record in the tests.
class PrintObserver
{
public:
    virtual ~PrintObserver() = default;

    // A copy begins: the progress window shows the client's name and "Copy n".
    virtual void copyStarted(const QString &clientName, int copy)
    {
        Q_UNUSED(clientName);
        Q_UNUSED(copy);
    }
    // Called before each page: lets pending window events run and answers
    // whether Cancel was pressed.
    virtual bool cancelRequested() { return false; }
    // The page's progress line, e.g. "Printing Page 1".
    virtual void pageStarted(const QString &progressLine) { Q_UNUSED(progressLine); }
    // The page has no renderer in this program yet; nothing was drawn for it.
    virtual void pageSkipped(const QString &progressLine) { Q_UNUSED(progressLine); }
    // A renderer failed: the "Print Error" report (title and text).
    virtual void printError(const QString &title, const QString &text) = 0;
    // The job has ended (normally or cancelled).
    virtual void finished() { }
};

} // namespace karno
