#pragma once

namespace karno
{

struct ReturnDocument;

// "Get Page 1 Information" of QHTC-CERT: the identification number, the
// business name and the FEIN/SSN choice from page 1.
void GetPage1InformationQhtc(ReturnDocument &doc);

// "Get Company Information": the company name and a one-line address of at
// most 52 characters built from page 1's mailing address (the business
// address when there is none).
void GetCompanyInformation(ReturnDocument &doc);

} // namespace karno
