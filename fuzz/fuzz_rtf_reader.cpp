// A letter's rich text as a return file or a template brings it, read, written
// back as the letter editor saves it, and read again.
#include "core/document/windows1252.h"
#include "core/letters/rtf_reader.h"
#include "core/letters/rtf_writer.h"
#include "support/fuzz_support.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    karno::fuzz::startQt();
    QTextDocument document;
    karno::readRtf(karno::fromWindows1252(karno::fuzz::inputBytes(data, size)), document);
    QTextDocument again;
    karno::readRtf(karno::writeRtf(document), again);
    return 0;
}
