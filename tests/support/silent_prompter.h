#pragma once

#include "core/session/prompter.h"

namespace karno::test
{

// Answers every question with its default and shows nothing: for benchmarks,
// where recording the messages would only cost time.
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

} // namespace karno::test
