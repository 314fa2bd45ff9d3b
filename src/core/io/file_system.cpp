/*
 * Chooses the file system saves use: the platform's, or the replacement of the innermost living
 * ScopedFileSystem, each of which restores the one before it.
 */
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
    : m_previous(replacementFileSystem)
{
    replacementFileSystem = &replacement;
}

ScopedFileSystem::~ScopedFileSystem()
{
    replacementFileSystem = m_previous;
}

} // namespace karno
