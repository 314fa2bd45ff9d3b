#include "reader_steps.h"

namespace karno
{

namespace
{

thread_local std::unique_ptr<ReturnDocument> keptCopy;

} // namespace

FreshCopy::FreshCopy()
    : m_doc(std::move(keptCopy))
{
    if (!m_doc)
        m_doc = std::make_unique<ReturnDocument>();
}

FreshCopy::~FreshCopy()
{
    // What the copy holds now (the return it replaced, or a file that could
    // not be read) is let go at once.
    m_doc->reset();
    keptCopy = std::move(m_doc);
}

void upgradePreparerNumber(QString &preparerNumber, const QString &fein, const QString &ssn)
{
    if (!preparerNumber.isEmpty())
        return;
    if (fein != EmptyValue::FEIN)
        preparerNumber = QString(fein).remove(QLatin1Char('-'));
    else if (ssn != EmptyValue::SSN)
        preparerNumber = QString(ssn).remove(QLatin1Char('-'));
}

} // namespace karno
