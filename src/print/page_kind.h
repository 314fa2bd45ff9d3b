#pragma once

#include <QPageLayout>
#include <QString>
#include <optional>

namespace karno
{

// The pages the print driver knows, in the order of the print dialog's
// selected-pages sequence.
enum class PageKind {
    Page1,
    Page2,
    Schedules,
    Extension,
    Qhtc,
    D3D4,
    GeneralNotes,
    FormLetter,
    BillingLetter,
    PaymentVoucher,
};

inline constexpr PageKind AllPageKinds[] = {
    PageKind::Page1,
    PageKind::Page2,
    PageKind::Schedules,
    PageKind::Extension,
    PageKind::Qhtc,
    PageKind::D3D4,
    PageKind::GeneralNotes,
    PageKind::FormLetter,
    PageKind::BillingLetter,
    PageKind::PaymentVoucher,
};

// The progress window's line for the page, e.g. "Printing Page 1".
QString progressLine(PageKind page);
// The last line of the "Print Error" message of the page's renderers.
QString errorLastLine(PageKind page);
// Landscape for D-3/D-4, portrait for every other page.
QPageLayout::Orientation pageOrientation(PageKind page);
// karno-cli's name of the page ("page1", "voucher", ...), and back.
QString pageCliName(PageKind page);
std::optional<PageKind> pageFromCliName(const QString &name);

} // namespace karno
