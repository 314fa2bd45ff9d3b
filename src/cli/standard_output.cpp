/*
 * Writes a whole byte buffer to stdout and flushes it; on failure it prints errno's text, or EIO's
 * when errno stayed zero, on standard error and clears stdout's error state.
 */
#include "standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace karno::cli
{

bool writeStandardOutput(const QByteArray &bytes)
{
    errno = 0;
    const size_t size = static_cast<size_t>(bytes.size());
    const bool written = std::fwrite(bytes.constData(), 1, size, stdout) == size;
    if (written && std::fflush(stdout) == 0)
        return true;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "karno-cli: cannot write to standard output: %s\n", std::strerror(error));
    std::clearerr(stdout);
    return false;
}

} // namespace karno::cli
