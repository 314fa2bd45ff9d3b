/*
 * Keeps page 2's taxpayer name equal to page 1's name.
 */
#include "page2_identity.h"

#include "return_document.h"

namespace karno
{

void FollowPage1Identity(ReturnDocument &doc)
{
    // Assigns only when the names differ, so an equal name is left untouched.
    if (doc.page2.txtTaxPayerName != doc.page1.txtName)
        doc.page2.txtTaxPayerName = doc.page1.txtName;
}

} // namespace karno
