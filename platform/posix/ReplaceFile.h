// Files written whole or not at all: a temporary file beside the target, flushed to the
// disk and renamed over the target in one step; host paths throughout.
#pragma once

#include <cstddef>
#include <string>

// Creates a new temporary file, exclusively and unique to this writer, in the folder of
// the file that strHost leads to (a symbolic link is followed, so the link stays), with
// the permissions of the file it will replace. Temporaries that a writer which no longer
// runs left for the same target are removed first. The descriptor, or -1 when the target
// exists and is no writable regular file, the link leads nowhere, or creation fails.
int ReplaceOpen(const std::string& strHost, std::string& strTarget, std::string& strTemp);
// After nWritten more bytes went to iFd: starts the disk writes of what lies before the
// last step boundary that they crossed, so that the flush of the commit finds little left.
void ReplaceWriteBehind(int iFd, std::size_t nWritten);
// Flushes iFd to the disk, closes it and renames strTemp over strTarget; on any failure
// the temporary file is removed and the target left as it was.
bool ReplaceCommit(int iFd, const std::string& strTemp, const std::string& strTarget);
// Closes iFd and removes the temporary file; the target stays as it was.
void ReplaceDiscard(int iFd, const std::string& strTemp);
