#include "d3d4_renderer.h"
#include "extension_renderer.h"
#include "letter_printer.h"
#include "notes_renderer.h"
#include "page1_renderer.h"
#include "page2_renderer.h"
#include "payment_voucher_renderer.h"
#include "print_target.h"
#include "qhtc_renderer.h"
#include "renderer_registry.h"
#include "schedules_renderer.h"

namespace karno
{

namespace
{

// A client letter, merged and printed from the current sheet on; its further
// sheets are started through the target.
SheetRenderer letterRenderer(const PreparerInfo &preparer, LetterKind kind)
{
    return [preparer, kind](PrintTarget &target, const ReturnDocument &doc) {
        printClientLetter(target.painter(), target.printer(), doc, preparer, kind, [&target] {
            target.ejectSheet();
            target.painter();
            return true;
        });
    };
}

} // namespace

RendererRegistry builtInRenderers(const PreparerInfo &preparer)
{
    RendererRegistry registry;
    registry.add(PageKind::Page1, { PrintPage1 });
    registry.add(PageKind::Page2, { PrintPage2 });
    registry.add(PageKind::Schedules, { PrintSchedules });
    registry.add(PageKind::Extension, { PrintExtension, PrintExtensionInstructions });
    registry.add(PageKind::Qhtc, { PrintQHTC });
    registry.add(PageKind::D3D4, { PrintD3D4 });
    // The notes box is measured when the notes print: the page may have been resized.
    registry.add(PageKind::GeneralNotes,
        { [](PrintTarget &target, const ReturnDocument &doc) { PrintGeneralNotes(target, doc, currentNotesBox()); } });
    registry.add(PageKind::PaymentVoucher, { PrintPaymentVoucher });
    registry.add(PageKind::FormLetter, { letterRenderer(preparer, LetterKind::Preparer) });
    registry.add(PageKind::BillingLetter, { letterRenderer(preparer, LetterKind::Billing) });
    return registry;
}

} // namespace karno
