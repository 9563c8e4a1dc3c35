// The checks of an output path before an export: refusals, the two questions, folder
// creation. The dialog shows them in message boxes; the command line overrides how.
#pragma once

#include "platform/WinTypes.h"

#include <string>

struct StEDITION;

// The caption of the dialog's message boxes.
extern const char G_BOX_TITLE[];
// The dialog's refusal of past-results data, which the command line gives as well.
extern const char G_MSG_PASTDATA[];
// The dialog's refusal of a path with a character that is not allowed.
extern const char G_MSG_BADCHAR[];

class ClOutputCheck {
public:
    enum _Result {
        CHECK_OK,       // the path may be written
        CHECK_REFUSED,  // refused with a message
        CHECK_DECLINED, // a question was answered No
    };
    enum _Question {
        ASK_CREATE_FOLDER,
        ASK_OVERWRITE,
    };

    // The edition names the error log, which the path may not take; refusals and
    // questions are owned by hOwner (null: no owner).
    explicit ClOutputCheck(const StEDITION& edition, HWND hOwner = nullptr)
        : m_rEdition(edition), m_hOwner(hOwner) {}
    virtual ~ClOutputCheck() = default;

    // Checks strPath in the dialog's order; creates a missing folder when told Yes.
    _Result Check(const std::string& strPath);

protected:
    // A refusal: the dialog's message box with MB_ICONEXCLAMATION.
    virtual void Refuse(const char* szText);
    // A question: the dialog's Yes/No box; TRUE for Yes.
    virtual BOOL Ask(_Question eQuestion, const char* szText);

private:
    _Result _Refused(const char* szText);

    const StEDITION& m_rEdition;
    HWND m_hOwner;
};
