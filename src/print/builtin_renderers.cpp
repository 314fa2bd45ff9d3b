#include "page1_renderer.h"
#include "page2_renderer.h"
#include "payment_voucher_renderer.h"
#include "renderer_registry.h"

namespace karno
{

RendererRegistry builtInRenderers()
{
    RendererRegistry registry;
    registry.add(PageKind::Page1, { PrintPage1 });
    registry.add(PageKind::Page2, { PrintPage2 });
    registry.add(PageKind::PaymentVoucher, { PrintPaymentVoucher });
    return registry;
}

} // namespace karno
