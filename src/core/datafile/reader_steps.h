#pragma once

#include "core/document/return_document.h"

#include <QString>
#include <memory>

namespace karno
{

// Steps the readers of the three layouts share.

// The return a file is read into before it takes the open return's place,
// a new return's values in every field. A return is large (20,000 cells):
// rather than one built and freed for each file, the one the open return
// gave up is emptied in place and kept for the next read.
class FreshCopy
{
public:
    FreshCopy();
    ~FreshCopy();
    FreshCopy(const FreshCopy &) = delete;
    FreshCopy &operator=(const FreshCopy &) = delete;

    ReturnDocument &doc() { return *m_doc; }

private:
    std::unique_ptr<ReturnDocument> m_doc;
};

// An empty preparer number takes the preparer's FEIN, or failing that the
// SSN, without its dashes (an empty mask does not count).
void upgradePreparerNumber(QString &preparerNumber, const QString &fein, const QString &ssn);

} // namespace karno
