#pragma once

namespace karno
{

class PrintTarget;
struct ReturnDocument;

// FP-129A, first sheet: the worksheet kept by the taxpayer and, below the
// perforation, the extension request itself.
void PrintExtension(PrintTarget &target, const ReturnDocument &doc);

// FP-129A, second sheet: the instructions, the declaration and the taxpayer's
// and paid preparer's signature blocks.
void PrintExtensionInstructions(PrintTarget &target, const ReturnDocument &doc);

} // namespace karno
