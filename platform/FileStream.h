// A bidirectional file stream with the classic iostream open modes, on Windows paths.
// The buffering and the text mode are the same on every host (FileStream.cpp); opening,
// reading, writing and closing are the host's (posix/, win32/).
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>

// The file buffer: text mode (the default) turns CR LF into LF on reading and LF into
// CR LF on writing, as the Windows runtime does; binary mode passes bytes unchanged.
class ClFileBuf : public std::streambuf {
public:
    ClFileBuf();
    ~ClFileBuf() override;
    ClFileBuf(const ClFileBuf&) = delete;
    ClFileBuf& operator=(const ClFileBuf&) = delete;

    // nMode: ClFileStream::_OpenMode bits. Null when the file does not open.
    ClFileBuf* Open(const char* szWinPath, int nMode);
    ClFileBuf* Close(); // null when not open or when flushing or closing failed
    // Closes without putting a replacement in place; otherwise as Close.
    ClFileBuf* Discard();
    bool IsOpen() const { return m_iFd >= 0; }
    // Pending output goes out in the old mode first.
    void SetBinary(bool bBinary);

protected:
    int_type overflow(int_type c) override;
    int_type underflow() override; // a read error throws, which the stream turns into badbit
    int sync() override;

private:
    static constexpr int BUF_SIZE = 4096;  // of reading, and of a text-mode conversion
    static constexpr int OUT_SIZE = 65536; // of writing: a long file in few large writes

    bool _FlushOut();
    bool _DropInput();
    void _Reset();
    // Takes the host's descriptor of a file opened in nMode; null for none (-1).
    ClFileBuf* _Opened(int iFd, int nMode);

    // The host's part.
    bool _WriteAll(const char* p, std::size_t n);
    std::size_t _Fill(char* p, std::size_t nRoom); // a read error throws
    bool _SeekBack(std::int64_t nBytes);
    // Closes the file; a replacement is put in place when bCommit, else dropped (false).
    bool _HostClose(bool bCommit);

    int m_iFd = -1;
    int m_nMode = 0;
    std::string m_strTemp;   // host paths of a replacement: what is written,
    std::string m_strTarget; // and what it replaces
    bool m_bBinary = false;
    bool m_bWriteError = false; // sticks until the file is closed
    bool m_bPendingCR = false;  // a CR ended the last read; the next byte decides
    char m_acIn[BUF_SIZE];
    char m_acOut[OUT_SIZE];
    std::bitset<BUF_SIZE> m_bsCrLf; // input positions whose LF stood for CR LF
};

class ClFileStream : public std::iostream {
public:
    enum _OpenMode {
        OM_IN = 0x01,
        OM_OUT = 0x02,
        OM_APP = 0x04,
        OM_TRUNC = 0x08,
        OM_NOCREATE = 0x20,  // fail when the file is missing
        OM_NOREPLACE = 0x40, // fail when the file exists
        OM_BINARY = 0x80,
        // With OM_OUT alone: the file is replaced whole or not at all. The output goes to
        // a new temporary file beside it, which a clean Close puts in its place in one
        // step; Discard, a failed write or an end of the process before Close leave the
        // file as it was. Only a regular file or a missing one opens; a symbolic link is
        // followed and stays.
        OM_REPLACE = 0x100,
    };

    ClFileStream();
    // Sets failbit when the file does not open.
    void Open(const char* szWinPath, int nMode);
    // Clears the state when the file closed cleanly; sets failbit when it was not open or
    // when a write, the flush or the close failed.
    void Close();
    // Closes and drops what was written to a replacement; otherwise as Close.
    void Discard();
    bool IsOpen() const { return m_buf.IsOpen(); }
    ClFileBuf* rdbuf() { return &m_buf; }

private:
    ClFileBuf m_buf;
};
