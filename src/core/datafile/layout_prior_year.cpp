#include "layout_builder.h"

namespace karno
{

namespace
{

using Order = LayoutBuilder::Order;

// Last year's layout: no comments, version, date or status, no questions E
// and F, no D-3, D-4 or QHTC-CERT.
DataLayout buildPriorYearLayout()
{
    LayoutBuilder b(PriorYearHeader);
    b.skip(ValueKind::Integer); // the address change mark
    b.fields("page1",
        { "mskFedEmployerIDNo", "mskSSN", "txtName", "txtPrincipalDCBusinessAddress", "txtBusinessAddress2",
            "txtBusinessCity", "txtBusinessState", "txtZipCode2", "txtZipCode2plus4", "txtMailingAddress",
            "txtMailingAddress2", "txtCity", "txtState", "txtZipCode1", "txtZipCode1plus4", "txtKindofBusiness",
            "txtNoDCLocation", "txtNoOfRooms", "chkQHTC" });
    b.skip(ValueKind::Integer); // chkUnder50000
    b.fields("page1", { "chkBoxDYes", "chkBoxDNo", "chkBoxGYes", "chkBoxGNo" });
    b.skip(ValueKind::Integer, 2); // amended and final return marks
    b.fields("page1", { "TaxpayerIDNo", "chkFEIN", "chkSSN" });
    b.field("page2", "txtTaxPayerName");
    b.cells("grdComputationOfPPT", Order::ColumnByColumn);
    b.fields("page2",
        { "txtTitle", "mskOwnerDate", "mskDayTimePhone", "txtFirmName", "txtAddress", "mskPreparerDate",
            "txtPreparerPTIN", "mskPreparerSSN", "mskPreparerFEIN", "mskDayTimePhonePreparer" });
    b.skip(ValueKind::Boolean, 4).skip(ValueKind::Integer); // outside-US answers and the designee mark
    addScheduleTables(b);
    addExtensionAndNotes(b);
    // Clock, billing, elapsed time, the two letters and their margins.
    b.skip(ValueKind::String, 2).skip(ValueKind::Number);
    b.skip(ValueKind::String).skip(ValueKind::Number, 4);
    b.skip(ValueKind::String).skip(ValueKind::Number, 4);
    b.cells("LocationAddresses", Order::ColumnByColumn);
    return b.build();
}

} // namespace

const DataLayout &priorYearLayout()
{
    static const DataLayout layout = buildPriorYearLayout();
    return layout;
}

} // namespace karno
