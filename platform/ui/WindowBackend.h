// What the window backends of both hosts share: one dialog window on the screen per open
// dialog, mirroring the dialog host's model, and one progress window during a long run.
#pragma once

#include "platform/ui/UiBackend.h"

#include <exception>
#include <memory>
#include <utility>

// The user's input handed to the model from a toolkit's event handler. What a handler
// throws is kept for the caller of the modal loop, since it cannot pass through the
// toolkit; input that arrives while a handler runs (a nested loop) is counted.
class ClModelInput {
public:
    // Runs fnInput; TRUE when it was the outermost input, so that the dialog may end or
    // take the model's focus now.
    template <class FnInput>
    bool Run(FnInput fnInput) {
        ++m_nBusy;
        try {
            fnInput();
        } catch (...) {
            m_pException = std::current_exception();
        }
        return --m_nBusy == 0;
    }
    bool IsBusy() const { return m_nBusy != 0; }
    bool HasFailed() const { return m_pException != nullptr; }
    // After the modal loop: what a handler threw goes on to the caller.
    void Rethrow() {
        if (m_pException)
            std::rethrow_exception(std::exchange(m_pException, nullptr));
    }

private:
    int m_nBusy = 0;
    std::exception_ptr m_pException;
};

// TDialog: the toolkit's dialog of a model, constructed from it, with GetModel, RunModal
// (until the model has ended), Sync (one control's state) and SyncFocus.
// TProgress: the progress window, constructed empty, with Set(lDone, lTotal).
// PFN_PUMP handles what the toolkit has waiting for at most the milliseconds given.
template <class TDialog, class TProgress, void (*PFN_PUMP)(DWORD)>
class ClWindowBackend : public ClUiBackend {
public:
    void DialogCreated(ClDialogWindow& rWnd) override { m_pDlg = std::make_unique<TDialog>(rWnd); }

    void RunDialog(ClDialogWindow& rWnd) override {
        if (TDialog* pDlg = _DialogOf(rWnd))
            pDlg->RunModal();
    }

    void DialogEnded(ClDialogWindow& rWnd) override {
        if (!_DialogOf(rWnd))
            return;
        m_pDlg.reset();
        PFN_PUMP(100); // the display drops the window before the program goes on
    }

    void ControlChanged(ClHostWindow& rCtl) override {
        if (TDialog* pDlg = _DialogOf(rCtl))
            pDlg->Sync(rCtl);
    }

    void FocusChanged(ClDialogWindow& rWnd, ClHostWindow* pOld) override {
        (void)pOld;
        if (TDialog* pDlg = _DialogOf(rWnd))
            pDlg->SyncFocus();
    }

    void ShowProgress(LONG lDone, LONG lTotal) override {
        if (!m_pProgress)
            m_pProgress = std::make_unique<TProgress>();
        m_pProgress->Set(lDone, lTotal);
        PFN_PUMP(10); // the window draws itself while the export goes on
    }

    void EndProgress() override {
        m_pProgress.reset();
        PFN_PUMP(50);
    }

    void PumpMessages(DWORD dwMaxMs) override { PFN_PUMP(dwMaxMs); }

protected:
    // The dialog window of rWnd's dialog, null when it is not on the screen.
    TDialog* _DialogOf(const ClHostWindow& rWnd) const {
        return m_pDlg && &m_pDlg->GetModel() == &rWnd.GetDialog() ? m_pDlg.get() : nullptr;
    }
    // Before the toolkit goes: its windows go first.
    void _DropWindows() {
        m_pDlg.reset();
        m_pProgress.reset();
    }

private:
    std::unique_ptr<TDialog> m_pDlg;
    std::unique_ptr<TProgress> m_pProgress;
};
