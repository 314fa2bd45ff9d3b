#include "cli_session.h"

namespace karno::cli
{

CliSession::CliSession()
{
    installLetterEditorModel(session, letters);
    session.state.BatchActive = true;
}

} // namespace karno::cli
