// What a stream open mode asks of the host's open call. Internal to platform.
#pragma once

namespace gkplatform {

// The host's open flags (O_RDONLY and the like).
struct StHostOpenFlags {
    int nReadOnly, nWriteOnly, nReadWrite, nAppend, nTrunc, nCreate, nExclusive;
};

// The host flags of ClFileStream::_OpenMode bits; -1 for a combination the library
// refuses. A replacement (OM_REPLACE) asks for writing alone: its temporary file starts
// empty.
int OpenFlags(int nMode, const StHostOpenFlags& host);

} // namespace gkplatform
