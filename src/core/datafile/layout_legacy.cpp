/*
 * Declares the oldest file layout. It has fewer fields than the current one, plus values no longer
 * kept; skip records pass over those so that later values stay in position. Like the current
 * layout, it is built once on first use.
 */
#include "layout_builder.h"

namespace karno
{

namespace
{

using Order = LayoutBuilder::Order;

// The oldest layout: its first value is the empty string.
DataLayout buildLegacyLayout()
{
    LayoutBuilder b(LegacyHeader);
    b.fields("page1", { "mskFedEmployerIDNo", "mskSSN" });
    // One string stands here in the file, between the SSN and the name, with no field in the
    // return; it is read and dropped.
    b.skip(ValueKind::String);
    b.fields("page1",
        { "txtName", "txtPrincipalDCBusinessAddress", "txtBusinessAddress2", "txtBusinessCity", "txtBusinessState",
            "txtZipCode2", "txtZipCode2plus4", "txtMailingAddress", "txtMailingAddress2", "txtCity", "txtState",
            "txtZipCode1", "txtZipCode1plus4", "txtKindofBusiness", "txtNoDCLocation", "txtNoOfRooms", "chkQHTC",
            "chkBoxDYes", "chkBoxDNo", "chkBoxGYes", "chkBoxGNo", "chkAmendedReturn" });
    b.field("page2", "txtTaxPayerName");
    // Only rows 2 to 19 and columns 2 and 3 are stored: 18 rows by 2 columns, 36 values, with all
    // of the first column before the second.
    b.cells("grdComputationOfPPT", Order::ColumnByColumn, 2, 19, 2, 3);
    b.fields("page2",
        { "txtTitle", "mskOwnerDate", "mskDayTimePhone", "txtFirmName", "txtAddress", "mskPreparerDate",
            "txtPreparerPTIN", "mskPreparerSSN", "mskPreparerFEIN", "mskDayTimePhonePreparer" });
    addScheduleTables(b);
    b.fields("extension",
        { "mskFedEmployerIDNo", "mskSSN", "txtName", "txtPrincipalDCBusinessAddress", "txtBusinessAddress2",
            "txtBusinessCity", "txtBusinessState", "txtZipCode2", "txtZipCode2plus4" });
    b.cell("grdEstimatedCost", 1, 3).cell("grdEstimatedCost", 3, 3);
    b.fields("extension", { "chkFP31", "chkFP32", "chkFP33", "chkFP34" });
    b.skip(ValueKind::String);
    b.fields("extension",
        { "mskOwnerDate", "mskDayTimePhone", "txtFirmName", "txtAddress", "chkPowerOfAttorney", "mskPreparerDate",
            "mskPreparerFEIN", "txtPreparerPTIN", "mskPreparerSSN", "mskDayTimePhonePreparer" });
    b.field("notes", "txtGeneralNotes");
    b.skip(ValueKind::String, 3);
    b.cells("LocationAddresses", Order::ColumnByColumn);
    return b.build();
}

} // namespace

const DataLayout &legacyLayout()
{
    static const DataLayout layout = buildLegacyLayout();
    return layout;
}

} // namespace karno
