// The active backend and the choice of one by GKLINK_UI.
#include "platform/ui/UiBackend.h"

#include "platform/ui/ProgressMeter.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

using PFNCREATE = std::unique_ptr<ClUiBackend> (*)(const std::string&, std::string&);

struct StBACKEND {
    const char* szName;
    bool bTakesArg;      // "name:ARG"
    PFNCREATE pfnCreate; // null: not built
};

#ifdef GK_UI_HAS_GUI
constexpr PFNCREATE PFN_GUI = CreateGuiBackend;
#else
constexpr PFNCREATE PFN_GUI = nullptr;
#endif
#ifdef GK_UI_HAS_TUI
constexpr PFNCREATE PFN_TUI = CreateTuiBackend;
#else
constexpr PFNCREATE PFN_TUI = nullptr;
#endif

// Searched by exact name, in this order.
constexpr StBACKEND G_BACKENDS[] = {
    {"gui", false, PFN_GUI},
    {"tui", false, PFN_TUI},
    {"script", true, CreateScriptBackend},
};

std::unique_ptr<ClUiBackend> g_pActive;
std::unique_ptr<ClProgressMeter> g_pMeter;
// The message sink in place before the backend took over; it is put back when the backend goes.
ClMessageSink* g_pPrevSink = nullptr;

bool _IsSet(const char* szName) {
    const char* szValue = std::getenv(szName);
    return szValue && *szValue;
}

} // namespace

ClUiBackend* ClUiBackend::Active() {
    return g_pActive.get();
}

void ClUiBackend::Activate(std::unique_ptr<ClUiBackend> pBackend) {
    // The old backend is taken down first. The progress sink is cleared before the meter it points
    // at is destroyed, and the message sink is restored before the backend it points at goes.
    if (g_pActive) {
        SetProgressSink(nullptr);
        g_pMeter.reset();
        SetMessageSink(g_pPrevSink);
        g_pActive.reset();
    }
    if (pBackend) {
        g_pActive = std::move(pBackend);
        // The new backend becomes the message sink, and the meter built around it becomes the
        // progress sink.
        g_pPrevSink = SetMessageSink(g_pActive.get());
        g_pMeter = std::make_unique<ClProgressMeter>(*g_pActive);
        SetProgressSink(g_pMeter.get());
    }
}

BOOL ClUiBackend::Activate(const std::string& strSpec, std::string& strError) {
    // Only the first colon splits, so the argument may hold colons. "gui:" has a colon and is
    // refused as "write gui alone"; "script:" has an empty argument and is refused too.
    const std::size_t nColon = strSpec.find(':');
    const std::string strName = strSpec.substr(0, nColon);
    const std::string strArg = nColon == std::string::npos ? "" : strSpec.substr(nColon + 1);
    for (const StBACKEND& rEntry : G_BACKENDS) {
        if (strName != rEntry.szName)
            continue;
        if (rEntry.bTakesArg != (nColon != std::string::npos) ||
            (rEntry.bTakesArg && strArg.empty())) {
            strError = "GKLINK_UI=" + strSpec + ": write " + rEntry.szName +
                       (rEntry.bTakesArg ? ":HOSTPATH" : " alone");
            return FALSE;
        }
        if (!rEntry.pfnCreate) {
            strError = std::string("the ") + rEntry.szName + " user interface is not built";
            return FALSE;
        }
        // A factory that fails leaves its own strError, and no backend stays active.
        std::unique_ptr<ClUiBackend> pBackend = rEntry.pfnCreate(strArg, strError);
        if (!pBackend)
            return FALSE;
        Activate(std::move(pBackend));
        return TRUE;
    }
    strError = "GKLINK_UI=" + strSpec + ": unknown user interface (gui, tui or script:HOSTPATH)";
    return FALSE;
}

std::string ClUiBackend::ChosenSpec() {
    // A variable that is set but empty counts as unset.
    if (_IsSet("GKLINK_UI"))
        return std::getenv("GKLINK_UI");
#ifdef _WIN32
    return "gui"; // the desktop; a Wine without display says so when the window fails
#else
    if (_IsSet("DISPLAY") || _IsSet("WAYLAND_DISPLAY"))
        return "gui";
    // With no display and no terminal, the result is empty.
    if (isatty(STDIN_FILENO))
        return "tui";
    return "";
#endif
}
