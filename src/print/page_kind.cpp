/*
 * Maps each PageKind to its progress line, error line and command-line name through one lookup
 * table; orientation comes straight from the kind. The table has one entry for each of the ten
 * kinds, so info uses its fallback only for a value outside the enum.
 */
#include "page_kind.h"

namespace karno
{

namespace
{

struct PageInfo {
    PageKind page;
    // Must begin with "Printing ": jobTitle strips that prefix, turning "Printing Page 1" into
    // "Page 1".
    const char *progress;
    const char *errorLine;
    // Also the file-name tag of archive copies; it must stay unique so that pageFromCliName maps
    // back to the right kind.
    const char *cliName;
};

// The error lines of the voucher, D-3/D-4, QHTC-CERT and the letters name
// their page in the manner of the others.
constexpr PageInfo Pages[] = {
    { PageKind::Page1, "Printing Page 1", "The error occurred while printing Page 1.", "page1" },
    { PageKind::Page2, "Printing Page 2", "The error occurred while printing page 2.", "page2" },
    { PageKind::Schedules, "Printing Schedules", "The error occurred while printing schedules.", "schedules" },
    { PageKind::Extension, "Printing Extension", "The error occurred while printing extensions.", "extension" },
    { PageKind::Qhtc, "Printing Page QHTC", "The error occurred while printing QHTC page.", "qhtc" },
    { PageKind::D3D4, "Printing Page D3D4", "The error occurred while printing D3D4 page.", "d3d4" },
    { PageKind::GeneralNotes, "Printing Prep Notes", "The error occurred while printing general notes page.", "notes" },
    { PageKind::FormLetter, "Printing Form Letter", "The error occurred while printing form letter.", "letter" },
    { PageKind::BillingLetter, "Printing Billing Letter", "The error occurred while printing billing letter.",
        "billing" },
    { PageKind::PaymentVoucher, "Printing Payment Voucher", "The error occurred while printing payment voucher.",
        "voucher" },
};

const PageInfo &info(PageKind page)
{
    for (const PageInfo &entry : Pages)
        if (entry.page == page)
            return entry;
    return Pages[0];
}

} // namespace

QString progressLine(PageKind page)
{
    return QString::fromLatin1(info(page).progress);
}

QString errorLastLine(PageKind page)
{
    return QString::fromLatin1(info(page).errorLine);
}

QPageLayout::Orientation pageOrientation(PageKind page)
{
    return page == PageKind::D3D4 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QString pageCliName(PageKind page)
{
    return QString::fromLatin1(info(page).cliName);
}

// Exact, case-sensitive match against the table; "Page1" or any unknown name gives nullopt.
std::optional<PageKind> pageFromCliName(const QString &name)
{
    for (const PageInfo &entry : Pages)
        if (name == QLatin1String(entry.cliName))
            return entry.page;
    return std::nullopt;
}

} // namespace karno
