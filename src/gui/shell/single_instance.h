#pragma once

#include <QLockFile>
#include <memory>

namespace karno
{
class Prompter;
}

namespace karno::gui
{

// The guard against a second running copy: a lock file in the user's
// runtime folder, held while the program runs.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &lockPath = defaultLockPath());

    // False when another copy runs and the user chose not to start this one.
    bool allowStart(Prompter &prompter);

    static QString defaultLockPath();
    static QString question();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace karno::gui
