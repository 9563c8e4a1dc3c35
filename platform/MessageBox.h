// Message boxes. The active user-interface backend shows them.
#pragma once

#include "platform/WinTypes.h"

#ifdef _WIN32
// The system's MessageBox shows a box on the screen; ours goes through the sink below.
#undef MessageBox
#else
// The buttons of a box (MB_TYPEMASK) and its icon (MB_ICONMASK) share its type.
inline constexpr UINT MB_TYPEMASK = 0x0F;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_OK = 0x00;
inline constexpr UINT MB_YESNO = 0x04;
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
#endif

// Shows a box; texts are CP932. Returns IDOK, IDYES or IDNO.
int MessageBox(HWND hOwner, const char* szText, const char* szCaption, UINT uType);

// What shows the boxes: a backend installs itself, tests install a recorder. Without
// one, boxes are the host's own: on Windows the system's, elsewhere ClStderrSink's.
class ClMessageSink {
public:
    virtual ~ClMessageSink() = default;
    virtual int Show(HWND hOwner, const char* szText, const char* szCaption, UINT uType) = 0;
};
// Returns the sink that was installed before.
ClMessageSink* SetMessageSink(ClMessageSink* pSink);

// Boxes as lines on standard error ("[caption] text", UTF-8), answered with IDOK or IDNO:
// the posix host's own way, and a run's without a screen on every host.
class ClStderrSink : public ClMessageSink {
public:
    int Show(HWND hOwner, const char* szText, const char* szCaption, UINT uType) override;
};
