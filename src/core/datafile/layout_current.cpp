/*
 * Declares the current file layout. After the header come four values kept on the FileImage rather
 * than in the return, then page 1, page 2 with its computation grid, and the shared schedule,
 * extension and notes blocks. Next is the D-3, D-4 and QHTC block between two marker strings, and
 * last come the clock, the letters and the location addresses. A record's place in this sequence
 * is its place in the file, so moving or inserting one shifts every later value; the legacy and
 * prior-year files use their own lists.
 */
#include "layout_builder.h"

namespace karno
{

namespace
{

using Order = LayoutBuilder::Order;

DataLayout buildCurrentLayout()
{
    LayoutBuilder b(CurrentHeader);
    // These four go to FileImage members, not to fields of the return, and come right after the
    // header.
    b.fileValue("comments", ValueKind::String, [](FileImage &i) -> FieldRef { return &i.comments; })
        .fileValue("version", ValueKind::String, [](FileImage &i) -> FieldRef { return &i.version; })
        .fileValue("saveDate", ValueKind::String, [](FileImage &i) -> FieldRef { return &i.saveDate; })
        .fileValue("ReturnStatus", ValueKind::String, [](FileImage &i) -> FieldRef { return &i.returnStatus; });
    b.fields("page1",
        { "chkAddressChange", "mskFedEmployerIDNo", "mskSSN", "txtName", "txtPrincipalDCBusinessAddress",
            "txtBusinessAddress2", "txtBusinessCity", "txtBusinessState", "txtZipCode2", "txtZipCode2plus4",
            "txtMailingAddress", "txtMailingAddress2", "txtCity", "txtState", "txtZipCode1", "txtZipCode1plus4",
            "txtKindofBusiness", "txtNoDCLocation", "txtNoOfRooms", "chkQHTC", "chkUnder50000", "chkBoxDYes",
            "chkBoxDNo", "chkBoxEYes", "chkBoxENo", "chkBoxFYes", "chkBoxFNo", "chkBoxGYes", "chkBoxGNo",
            "chkAmendedReturn", "chkFinalReturn", "TaxpayerIDNo", "chkFEIN", "chkSSN" });
    b.field("page2", "txtTaxPayerName");
    // This is the whole kept range of the grid; this overload throws if the table keeps only every
    // other row.
    b.cells("grdComputationOfPPT", Order::ColumnByColumn);
    b.fields("page2",
        { "txtTitle", "mskOwnerDate", "mskDayTimePhone", "txtFirmName", "txtAddress", "mskPreparerDate",
            "txtPreparerPTIN", "mskPreparerSSN", "mskPreparerFEIN", "mskDayTimePhonePreparer", "rdoOutSideUSYes",
            "rdoOutSideUSNo", "rdoPaymentOutSideUSYes", "rdoPaymentOutSideUSNo", "chkDesignee", "txtDesignee",
            "mskDesigneePhoneNumber" });
    addScheduleTables(b);
    addExtensionAndNotes(b);
    b.marker(QStringLiteral("D3D4 and QHTC Variables"));
    b.fields("d3d4", { "txtD3D4TaxPayerName", "mskD3D4Tin", "mskTaxYearBeginning", "mskTaxYearEnding", "mskD3D4Tin2" });
    // The D-3 and D-4 grids are stored row by row, unlike the column-by-column tables elsewhere in
    // this layout.
    b.cells("grdScheduleD3", Order::RowByRow).cells("grdScheduleD4", Order::RowByRow);
    b.fields("qhtc",
        { "chkQHTCFEIN", "chkQHTCSSN", "txtDHTCFirstYearCertified", "txtDHTCTaxableYearEnding", "txtQHTC_TIN",
            "txtQHTCBusinessName", "txtQHTCCertYear", "txtQHTCCompanyAddress", "txtQHTCCompanyName",
            "txtQHTCEmailAddress", "txtQHTCLot", "txtQHTCQuestion8Text", "txtQHTCSquare", "txtQHTCSuffix",
            "chkQHTCQuestion1", "chkQHTCQuestion2", "chkQHTCQuestion3", "chkQHTCQuestion4", "chkQHTCQuestion5",
            "chkQHTCQuestion6", "chkQHTCQuestion7", "chkQHTCQuestion8", "chkQHTCQuestion4a", "chkQHTCQuestion4b",
            "chkQHTCQuestion4c", "chkQHTCQuestion4d", "chkQHTCQuestion4e", "mskQHTCFaxNo", "mskQHTCSignatureDate",
            "mskQHTCTelephoneNo" });
    b.marker(QStringLiteral("End of D3D4 and QHTC Variables"));
    b.fields("clock", { "lblClockTime", "lblBillings" });
    // The larger of the running and the banked time; read back as banked time.
    b.fileValue("ClockElapsed", ValueKind::Number, [](FileImage &i) -> FieldRef { return &i.clockElapsed; });
    b.fields("letters",
        { "PreparerLetter", "PreparerLeftMargin", "PreparerRightMargin", "PreparerTopMargin", "PreparerBottomMargin",
            "BillingLetter", "BillingLeftMargin", "BillingRightMargin", "BillingTopMargin", "BillingBottomMargin" });
    b.cells("LocationAddresses", Order::ColumnByColumn);
    return b.build();
}

} // namespace

const DataLayout &currentLayout()
{
    // The layout is built on the first call and kept for the rest of the run. A function-local
    // static is initialised only once, even with several threads; if the builder throws, it stays
    // uninitialised and the next call tries again.
    static const DataLayout layout = buildCurrentLayout();
    return layout;
}

} // namespace karno
