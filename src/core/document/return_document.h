#pragma once

#include "cell_table.h"
#include "masks.h"

#include <QDateTime>
#include <QString>

namespace karno {

// The tax year this release prepares. Every year shown is built from it.
constexpr int TaxYear = 2019;

constexpr int LocationCount = 10;
constexpr int ScheduleARowsPerLocation = 200;
constexpr int OtherScheduleRowsPerLocation = 30;

// Row r (from 1) of location L (1 to 10) in a location table.
constexpr int scheduleATableRow(int location, int row) { return (location - 1) * ScheduleARowsPerLocation + row; }
constexpr int otherScheduleTableRow(int location, int row) { return (location - 1) * OtherScheduleRowsPerLocation + row; }

// Location 1, line 1 of a new return: 18 spaces and "1/1".
inline const QString DefaultLocation1Line1 = QString(18, QLatin1Char(' ')) + QStringLiteral("1/1");

// Fixed cells of the computation grid (column 3).
inline const QString ExclusionText = QStringLiteral("225,000");
inline const QString TaxRateText = QStringLiteral(".0340");
inline const QString D3D4TotalLabel = QStringLiteral("Total:");

struct Page1 {
    int chkAddressChange = 0;
    QString mskFedEmployerIDNo = EmptyValue::FEIN;
    QString mskSSN = EmptyValue::SSN;
    QString txtName;
    QString txtPrincipalDCBusinessAddress;
    QString txtBusinessAddress2;
    QString txtBusinessCity;
    QString txtBusinessState;
    QString txtZipCode2;
    QString txtZipCode2plus4;
    QString txtMailingAddress;
    QString txtMailingAddress2;
    QString txtCity;
    QString txtState;
    QString txtZipCode1;
    QString txtZipCode1plus4;
    QString txtKindofBusiness;
    QString txtNoDCLocation;
    QString txtNoOfRooms;
    int chkQHTC = 0;
    int chkUnder50000 = 0;
    int chkBoxDYes = 0;
    int chkBoxDNo = 0;
    int chkBoxEYes = 0;
    int chkBoxENo = 0;
    int chkBoxFYes = 0;
    int chkBoxFNo = 0;
    int chkBoxGYes = 0;
    int chkBoxGNo = 0;
    int chkAmendedReturn = 0;
    int chkFinalReturn = 0;
    QString TaxpayerIDNo = EmptyValue::TIN;
    bool chkFEIN = false;
    bool chkSSN = false;

    bool operator==(const Page1 &) const = default;
};

// The computation grid: column 1 the line texts, column 2 column A (original
// cost), column 3 column B (remaining cost). The return keeps columns 2 and 3
// of rows 2 to 20; row 1 is the heading.
using ComputationGrid = CellTable<20, 3>;

struct Page2 {
    Page2();

    QString txtTaxPayerName;
    ComputationGrid grdComputationOfPPT;
    QString txtTitle;
    QString mskOwnerDate = EmptyValue::Date;
    QString mskDayTimePhone = EmptyValue::Phone;
    QString txtFirmName;
    QString txtAddress;
    QString mskPreparerDate = EmptyValue::Date;
    QString txtPreparerPTIN;
    QString mskPreparerSSN = EmptyValue::SSN;
    QString mskPreparerFEIN = EmptyValue::FEIN;
    QString mskDayTimePhonePreparer = EmptyValue::Phone;
    bool rdoOutSideUSYes = false;
    bool rdoOutSideUSNo = false;
    bool rdoPaymentOutSideUSYes = false;
    bool rdoPaymentOutSideUSNo = false;
    int chkDesignee = 0;
    QString txtDesignee;
    QString mskDesigneePhoneNumber = EmptyValue::Phone;

    bool operator==(const Page2 &) const = default;
};

struct Schedules {
    CellTable<2000, 7> ScheduleARows;
    CellTable<10, 2> ScheduleATotals;
    CellTable<300, 3> ScheduleBRows;
    CellTable<10, 1> ScheduleBTotals;
    CellTable<300, 7> ScheduleCRows;
    CellTable<300, 5> ScheduleD1Rows;
    CellTable<300, 5> ScheduleD2Rows;

    // Every cell emptied in place.
    void clear();

    bool operator==(const Schedules &) const = default;
};

// Address lines 1 and 2 of each location.
struct Locations {
    Locations();
    CellTable<10, 2> LocationAddresses;

    bool operator==(const Locations &) const = default;
};

// The worksheet grid of the extension: column 3 of rows 1 and 3 is kept;
// row 2 holds the fixed rate and is not stored.
using WorksheetGrid = CellTable<3, 3>;

struct Extension {
    QString mskFedEmployerIDNo = EmptyValue::FEIN;
    QString mskSSN = EmptyValue::SSN;
    QString txtName;
    QString txtPrincipalDCBusinessAddress;
    QString txtBusinessAddress2;
    QString txtBusinessCity;
    QString txtBusinessState;
    QString txtZipCode2;
    QString txtZipCode2plus4;
    int chkAddressChange = 0;
    WorksheetGrid grdEstimatedCost;
    int chkFP31 = 0;
    int chkFP32 = 0;
    int chkFP33 = 0;
    int chkFP34 = 0;
    QString txtPrintName;
    QString mskOwnerDate = EmptyValue::Date;
    QString mskDayTimePhone = EmptyValue::Phone;
    QString txtFirmName;
    QString txtAddress;
    int chkPowerOfAttorney = 0;
    QString mskPreparerDate = EmptyValue::Date;
    QString mskPreparerFEIN = EmptyValue::FEIN;
    QString txtPreparerPTIN;
    QString mskPreparerSSN = EmptyValue::SSN;
    QString mskDayTimePhonePreparer = EmptyValue::Phone;
    QString TaxpayerIDNo = EmptyValue::TIN;
    bool chkFEIN = false;
    bool chkSSN = false;

    bool operator==(const Extension &) const = default;
};

struct Notes {
    QString mskDateReturnCompleted = EmptyValue::Date;
    QString mskDateReturnFiled = EmptyValue::Date;
    QString mskDateOfExtensionRequest = EmptyValue::Date;
    QString txtGeneralNotes;

    bool operator==(const Notes &) const = default;
};

// Schedules D-3 and D-4: row 1 the heading, rows 2 to 5 property rows,
// row 6 the total row ("Total:" in column 3, totals in columns 4 and 5).
using D3D4Grid = CellTable<6, 8>;

struct D3D4 {
    D3D4();

    QString txtD3D4TaxPayerName;
    QString mskD3D4Tin = EmptyValue::TIN;
    QString mskTaxYearBeginning = EmptyValue::Date;
    QString mskTaxYearEnding = EmptyValue::Date;
    QString mskD3D4Tin2 = EmptyValue::TIN;
    D3D4Grid grdScheduleD3;
    D3D4Grid grdScheduleD4;

    bool operator==(const D3D4 &) const = default;
};

struct Qhtc {
    bool chkQHTCFEIN = false;
    bool chkQHTCSSN = false;
    QString txtDHTCFirstYearCertified;
    QString txtDHTCTaxableYearEnding;
    QString txtQHTC_TIN;
    QString txtQHTCBusinessName;
    QString txtQHTCCertYear;
    QString txtQHTCCompanyAddress;
    QString txtQHTCCompanyName;
    QString txtQHTCEmailAddress;
    QString txtQHTCLot;
    QString txtQHTCQuestion8Text;
    QString txtQHTCSquare;
    QString txtQHTCSuffix;
    int chkQHTCQuestion1 = 0;
    int chkQHTCQuestion2 = 0;
    int chkQHTCQuestion3 = 0;
    int chkQHTCQuestion4 = 0;
    int chkQHTCQuestion5 = 0;
    int chkQHTCQuestion6 = 0;
    int chkQHTCQuestion7 = 0;
    int chkQHTCQuestion8 = 0;
    int chkQHTCQuestion4a = 0;
    int chkQHTCQuestion4b = 0;
    int chkQHTCQuestion4c = 0;
    int chkQHTCQuestion4d = 0;
    int chkQHTCQuestion4e = 0;
    QString mskQHTCFaxNo = EmptyValue::Phone;
    QString mskQHTCSignatureDate = EmptyValue::Date;
    QString mskQHTCTelephoneNo = EmptyValue::Phone;

    bool operator==(const Qhtc &) const = default;
};

// Time and billing. Elapsed times are in days.
struct Clock {
    QString lblClockTime = QStringLiteral("00:00");
    QString lblBillings = QStringLiteral("$0.00");
    double ClockElapsed = 0;
    double ClockAccumulated = 0;
    // The clock's switch and the moment it was last switched on; not stored
    // in the file (a return always opens with the clock stopped).
    int chkTime = 0;
    QDateTime ClockStart;

    bool operator==(const Clock &) const = default;
};

// The two client letters (rich text source) and their margins in inches.
struct Letters {
    QString PreparerLetter;
    float PreparerLeftMargin = 0;
    float PreparerRightMargin = 0;
    float PreparerTopMargin = 0;
    float PreparerBottomMargin = 0;
    QString BillingLetter;
    float BillingLeftMargin = 0;
    float BillingRightMargin = 0;
    float BillingTopMargin = 0;
    float BillingBottomMargin = 0;

    bool operator==(const Letters &) const = default;
};

// One client's return: plain data, grouped as the entry pages show it.
struct ReturnDocument {
    Page1 page1;
    Page2 page2;
    Schedules schedules;
    Locations locations;
    Extension extension;
    Notes notes;
    D3D4 d3d4;
    Qhtc qhtc;
    Clock clock;
    Letters letters;

    // Back to a new return's values, in place: the 20,000 cells of the
    // schedules are emptied where they stand rather than built anew.
    void reset();

    bool operator==(const ReturnDocument &) const = default;
};

} // namespace karno
