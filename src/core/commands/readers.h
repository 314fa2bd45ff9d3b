#pragma once

#include "core/datafile/value_lexer.h"

namespace karno
{

class Session;

enum class ReadOutcome {
    Loaded,
    Failed, // a value could not be read; the dispatcher reports it
    Cancelled, // the user cancelled the save question of the reset
};

// Fill the open return from a file positioned after its first value.
ReadOutcome ReadCurrentFormat(Session &session, ValueLexer &lexer);
ReadOutcome ReadPriorYearFormat(Session &session, ValueLexer &lexer);
ReadOutcome ReadLegacyFormat(Session &session, ValueLexer &lexer);

} // namespace karno
