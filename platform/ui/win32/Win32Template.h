// A dialog resource (StDLGTEMPLATE) as the system's in-memory dialog template, the form
// DialogBoxIndirectParam takes.
#pragma once

#include "platform/DialogHost.h"

#include <vector>

// The system's window classes of the resource's kinds, by their atoms.
inline constexpr WORD ATOM_BUTTON = 0x0080;
inline constexpr WORD ATOM_EDIT = 0x0081;
inline constexpr WORD ATOM_STATIC = 0x0082;

// DLGTEMPLATE with the caption and, under DS_SETFONT, the font; then one DLGITEMTEMPLATE
// per item in resource order, each on a DWORD boundary, with its class atom, its text
// and no creation data. Styles, ids and dialog-unit geometry are the resource's; the
// texts are UTF-16. The words start on a DWORD boundary, as the system wants.
std::vector<WORD> BuildDialogTemplate(const StDLGTEMPLATE& rTemplate);
