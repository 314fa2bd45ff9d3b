#pragma once

#include "core/session/silent_prompter.h"

namespace karno::test
{

using SilentPrompter = karno::SilentPrompter;

} // namespace karno::test
