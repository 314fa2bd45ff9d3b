#include "file_system.h"

namespace karno
{

namespace
{

FileSystem *replacementFileSystem = nullptr;

} // namespace

FileSystem &activeFileSystem()
{
    return replacementFileSystem ? *replacementFileSystem : platformFileSystem();
}

ScopedFileSystem::ScopedFileSystem(FileSystem &replacement)
    : previous_(replacementFileSystem)
{
    replacementFileSystem = &replacement;
}

ScopedFileSystem::~ScopedFileSystem()
{
    replacementFileSystem = previous_;
}

} // namespace karno
