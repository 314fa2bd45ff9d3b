#pragma once

#include "prompter.h"

namespace karno
{

// Answers every question with its default and shows nothing: for work on a
// copy of a return whose messages are not the preparer's to see, and for
// benchmarks and tests.
class SilentPrompter : public Prompter
{
public:
    Answer ask(const Question &question) override { return question.defaultAnswer; }
    void inform(const QString &, const QString &, MessageIcon) override { }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseFolder(const QString &, const QString &) override { return {}; }
    void setBusy(bool) override { }
};

} // namespace karno
