// A letter template file: four margins, then the letter's rich text.
#include "core/letters/rtf_reader.h"
#include "core/letters/template_file.h"
#include "support/fuzz_support.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    karno::fuzz::startQt();
    const karno::TemplateFileContent content
        = karno::readTemplateFile(karno::fuzz::inputFile(karno::fuzz::inputBytes(data, size)));
    if (content.error.number == 0) {
        QTextDocument document;
        karno::readRtf(content.letter, document);
    }
    return 0;
}
