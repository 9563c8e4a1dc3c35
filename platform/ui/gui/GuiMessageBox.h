// The message box of the window backend and the viewer, as Windows draws MessageBox:
// the icon, the text broken to fit the screen, the buttons centred in Windows' order.
#pragma once

#include "platform/WinTypes.h"

#include <wx/string.h>

class wxWindow;

// uType takes MB_OK or MB_YESNO and one MB_ICON* (MB_ICONSTOP included). Returns IDOK,
// IDYES or IDNO. A Yes/No box has no close box and ignores Esc, as on Windows: only an
// answer ends it; Y and N answer it, with or without Alt.
int GuiMessageBox(wxWindow* pOwner, const wxString& strText, const wxString& strCaption,
                  UINT uType);

// The text broken into lines of at most nWidth pixels in the window's font; a line
// breaks between characters where no blank is near.
wxString GuiWrapText(wxWindow& rWnd, const wxString& strText, int nWidth);
