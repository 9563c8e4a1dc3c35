// Exports without the dialog: one company data to a path, or every company data into a
// folder each, with the dialog's checks, a report on standard output and an exit status.
#include "app/CommandLine.h"
#include "app/ExportApp.h"

#include "dialog/OutputCheck.h"
#include "dialog/PathUtil.h"
#include "export/AssetExporter.h"
#include "platform/CodePage.h"
#include "platform/DriveMap.h"
#include "platform/MessageBox.h"
#include "services/DataMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace {

// Appended to the data ID to name each --all-data asset file: FOLDER\ID\ID.csv.
constexpr char SZ_EXTENSION[] = ".csv";

// Only strText is converted from CP932 to UTF-8. The prefix is printed as given, since the callers
// build it in UTF-8.
void _PrintLine(std::FILE* pOut, const std::string& strPrefix, const std::string& strText) {
    std::fprintf(pOut, "%s%s\n", strPrefix.c_str(), Cp932ToUtf8OrMark(strText).c_str());
}

// A fixed text field of a record, up to its first NUL.
template <std::size_t N>
std::string _Field(const char (&acText)[N]) {
    // strnlen stops at N, so a field filled to its end without a NUL gives all N bytes and no read
    // goes past the array.
    return std::string(acText, strnlen(acText, N));
}

// "C:\out\a.csv (/home/me/.../out/a.csv)": the full Windows path and where it lies here
// (on Windows the same path, said once).
std::string _BothPaths(const std::string& strWinPath) {
    // When FullPath fails, the path is shown as given. The host path is added only when ToHost
    // succeeds and gives a different text. The Windows part is converted to UTF-8; the host part
    // is printed as ToHost gives it.
    const ClDriveMap& map = ClDriveMap::Inst();
    std::string strFull, strHost;
    if (!map.FullPath(strWinPath.c_str(), strFull))
        strFull = strWinPath;
    const std::string strWin = Cp932ToUtf8OrMark(strFull);
    return map.ToHost(strFull.c_str(), strHost) && strHost != strFull
               ? strWin + " (" + strHost + ")"
               : strWin;
}

// The dialog's checks with the refusals on standard error and the questions answered by
// the options.
class ClCommandCheck : public ClOutputCheck {
public:
    // The check keeps a reference to cmd, so it must not outlive it; _ExportData uses it only as a
    // temporary within one call.
    ClCommandCheck(const StEDITION& edition, const StCMDLINE& cmd, std::string strPrefix)
        : ClOutputCheck(edition), m_rCmd(cmd), m_strPrefix(std::move(strPrefix)) {}

protected:
    void Refuse(const char* szText) override { _PrintLine(stderr, m_strPrefix, szText); }
    BOOL Ask(_Question eQuestion, const char* szText) override {
        // The folder question follows --create-folders and every other question follows
        // --overwrite. A No prints the question and names the option that would answer Yes; a Yes
        // prints nothing.
        const bool bCreate = eQuestion == ASK_CREATE_FOLDER;
        const bool bYes = bCreate ? m_rCmd.bCreateFolders : m_rCmd.bOverwrite;
        if (!bYes) {
            _PrintLine(stderr, m_strPrefix, szText);
            std::fprintf(stderr, "%sNo (%s answers Yes)\n", m_strPrefix.c_str(),
                         bCreate ? "--create-folders" : "--overwrite");
        }
        return bYes;
    }

private:
    const StCMDLINE& m_rCmd;
    std::string m_strPrefix;
};

// Boxes as lines on standard error while it lives: a run on the command line has no
// screen on any host (on Windows the system's box would wait unseen).
class ClStderrBoxes {
public:
    // The constructor installs the sink and keeps the one it replaces, and the destructor puts
    // that one back, so nested lifetimes unwind in reverse order. Copies are deleted because a
    // copy would restore the previous sink a second time.
    ClStderrBoxes() : m_pPrev(SetMessageSink(&m_sink)) {}
    ~ClStderrBoxes() { SetMessageSink(m_pPrev); }
    ClStderrBoxes(const ClStderrBoxes&) = delete;
    ClStderrBoxes& operator=(const ClStderrBoxes&) = delete;

private:
    // Declared before m_pPrev, so it is constructed before the constructor hands its address to
    // SetMessageSink.
    ClStderrSink m_sink;
    ClMessageSink* m_pPrev;
};

} // namespace

int ClExportApp::RunCommandLine(const StCMDLINE& cmd) {
    // Made first and destroyed last, so the message boxes of start-up, the export and ExitInstance
    // all become lines on standard error.
    const ClStderrBoxes boxes;
    // Stays EXIT_STARTUP (4) when _StartUp fails.
    int nStatus = EXIT_STARTUP;
    try {
        if (_StartUp())
            nStatus = cmd.bAllData ? _ExportAllData(cmd) : _ExportSelected(cmd);
    } catch (...) {
        // The connection is closed on the exception path too, and then the exception goes on to
        // the caller.
        ExitInstance();
        throw;
    }
    ExitInstance();
    return nStatus;
}

int ClExportApp::_ExportSelected(const StCMDLINE& cmd) {
    StDATAINFO info;
    if (cmd.bData) {
        std::string strID;
        bool bFound = false;
        // The ID is compared in CP932, the record's encoding. An ID that does not convert, or is
        // empty, finds nothing and is refused with 2. The walk stops at the first match.
        if (Utf8ToCp932(cmd.strDataID, strID) && !strID.empty())
            _WalkData([&](const StDATAINFO& work) {
                bFound = _Field(work.szDataID) == strID;
                if (bFound)
                    std::memcpy(&info, &work, sizeof work);
                return !bFound;
            });
        if (!bFound) {
            std::fprintf(stderr, "%s: no company data has the data ID %s\n", cmd.strProgram.c_str(),
                         cmd.strDataID.c_str());
            return EXIT_REFUSED;
        }
        // Selects the found data in the set object before the export.
        _SetData()->SelectDataID(info.szDataID);
    } else {
        // Without --data the user's selection is used; if nothing matches, info is left all zero.
        LoadDataInfo(&info);
    }
    std::string strPath;
    // A path with a character that has no CP932 form refuses the run with 2.
    if (!Utf8ToCp932(cmd.strExport, strPath)) {
        _PrintLine(stderr, "", G_MSG_BADCHAR);
        return EXIT_REFUSED;
    }
    return _ExportData(cmd, info, strPath, "").nStatus;
}

int ClExportApp::_ExportAllData(const StCMDLINE& cmd) {
    std::string strFolder;
    if (!Utf8ToCp932(cmd.strAllData, strFolder)) {
        _PrintLine(stderr, "", G_MSG_BADCHAR);
        return EXIT_REFUSED;
    }
    // AddBackslash writes in place, so the buffer gets two more bytes: one for a backslash and one
    // for the terminator. "C:\out" (6 bytes) becomes an 8-byte buffer that can hold "C:\out\" and
    // its NUL.
    std::vector<char> vFolder(strFolder.begin(), strFolder.end());
    vFolder.resize(strFolder.size() + 2, '\0');
    AddBackslash(vFolder.data(), vFolder.size());
    // Reading up to the first NUL drops the spare bytes.
    strFolder = vFolder.data();

    std::vector<StDATAINFO> vData;
    // All records are gathered before any export, so no export runs while the walk's cursor is
    // open.
    _WalkData([&](const StDATAINFO& work) {
        vData.push_back(work);
        return true;
    });
    std::vector<std::string> vSummary;
    // The data IDs that have already named a folder in this run.
    std::set<std::string> setSeen;
    int nStatus = EXIT_EXPORTED;
    // Indexed by status and sized for every _ExitStatus value.
    int anCount[EXIT_STARTUP + 1] = {};
    int nSkipped = 0;
    for (const StDATAINFO& info : vData) {
        const StDATARESULT result = _ExportIntoFolder(cmd, info, strFolder, setSeen);
        vSummary.push_back(result.strSummary);
        // Skipped data count neither in a status total nor toward the highest status.
        if (result.bSkipped) {
            ++nSkipped;
            continue;
        }
        ++anCount[result.nStatus];
        // The run's status is the highest one: statuses 0, 1 and 3 give 3.
        nStatus = std::max(nStatus, result.nStatus);
    }
    // The summary lines come after every data's own output, so they stand together at the end.
    for (const std::string& strLine : vSummary)
        std::printf("%s\n", strLine.c_str());
    // The count of company data includes the skipped ones. Five data with statuses 0, 1, 1 and 2
    // and one skipped print "5 company data, 3 exported (2 with messages), 1 refused, 0 not
    // written, 1 skipped; status 2".
    std::printf("total: %zu company data, %d exported (%d with messages), %d refused, %d not "
                "written, %d skipped; status %d\n",
                vData.size(), anCount[EXIT_EXPORTED] + anCount[EXIT_MESSAGES],
                anCount[EXIT_MESSAGES], anCount[EXIT_REFUSED], anCount[EXIT_NOT_WRITTEN], nSkipped,
                nStatus);
    return nStatus;
}

// One company data of --all-data into strFolder\<data ID>\; its summary line names it.
ClExportApp::StDATARESULT ClExportApp::_ExportIntoFolder(const StCMDLINE& cmd,
                                                         const StDATAINFO& info,
                                                         const std::string& strFolder,
                                                         std::set<std::string>& setSeen) {
    const std::string strID = _Field(info.szDataID);
    const std::string strName = "data ID " + Cp932ToUtf8OrMark(strID) + " (" +
                                Cp932ToUtf8OrMark(_Field(info.szCompanyName)) + ")";
    StDATARESULT result;
    // Past-results data are skipped before the ID checks, so they take no folder and do not raise
    // the status; _ExportData would refuse them with 2 instead.
    if (info.sDataKind == DATA_KIND_PAST) {
        result.bSkipped = true;
        result.strSummary = strName + ": skipped, past-results data";
        return result;
    }
    // The data ID names a folder of its own: one folder level, and only once.
    const char* szUnusable = nullptr;
    // The ID must be non-empty, come back unchanged from SplitFileName, and be neither "." nor
    // "..".
    if (strID.empty() || SplitFileName(strID) != strID || strID == "." || strID == "..")
        szUnusable = "the data ID cannot name a folder";
    else if (!setSeen.insert(strID).second)
        szUnusable = "the data ID of an earlier company data";
    if (szUnusable) {
        std::fprintf(stderr, "%s: %s\n", strName.c_str(), szUnusable);
        // A refused ID gets status 2 and no export. The result is rebuilt, so bSkipped is false.
        result = {EXIT_REFUSED, std::string("refused, ") + szUnusable};
    } else {
        // The heading goes to standard output before the export, so the file lines from
        // _PrintReport follow under it.
        std::printf("%s:\n", strName.c_str());
        _SetData()->SelectDataID(strID.c_str());
        // With the folder "C:\out\" and the ID "0001", the asset file is "C:\out\0001\0001.csv".
        // The prefix marks this data's lines on standard error.
        result =
            _ExportData(cmd, info, strFolder + strID + "\\" + strID + SZ_EXTENSION, strName + ": ");
    }
    // For example: "data ID 0001 (name): status 1, exported with messages, 2 ERROR, 0 WARNING".
    result.strSummary =
        strName + ": status " + std::to_string(result.nStatus) + ", " + result.strSummary;
    return result;
}

ClExportApp::StDATARESULT ClExportApp::_ExportData(const StCMDLINE& cmd, const StDATAINFO& info,
                                                   const std::string& strOutPath,
                                                   const std::string& strPrefix) {
    // Checked here for --export, where no earlier step leaves past-results data out.
    if (info.sDataKind == DATA_KIND_PAST) {
        _PrintLine(stderr, strPrefix, G_MSG_PASTDATA);
        return {EXIT_REFUSED, "refused, past-results data"};
    }
    // The check prints its refusals and the questions answered No itself; only its result decides
    // the summary.
    const ClOutputCheck::_Result eCheck =
        ClCommandCheck(m_rEdition, cmd, strPrefix).Check(strOutPath);
    if (eCheck != ClOutputCheck::CHECK_OK)
        return {EXIT_REFUSED, eCheck == ClOutputCheck::CHECK_DECLINED
                                  ? "refused, a question answered No"
                                  : "refused, the output path"};
    ClAssetExporter exporter(m_rEdition);
    _Export(exporter, info, strOutPath);
    const ClExportFileSet& fileSet = exporter.GetFileSet();
    // _Conclude deletes an empty error log and lists the failed files. It must come before the
    // report, which lists the log only when bLogged is set.
    const StOUTCOME outcome = _Conclude(fileSet, strOutPath);
    _PrintReport(fileSet, strOutPath, outcome);
    // A file not written decides the status before any log messages: the result is 3, and the
    // viewer is not started.
    if (!outcome.strFailed.empty()) {
        _PrintLine(stderr, strPrefix, _WriteFailedText(outcome.strFailed));
        return {EXIT_NOT_WRITTEN, "files not written"};
    }
    if (!outcome.bLogged)
        return {EXIT_EXPORTED, "exported"};
    // The viewer starts only with --show-log, and only for a log with messages.
    if (cmd.bShowLog)
        _ShowErrorLog(fileSet.GetOutputName(ClExportFileSet::OUT_ERRLOG));
    return {EXIT_MESSAGES, "exported with messages, " + _MessageCounts(fileSet)};
}

// GetMessageCount(TRUE) gives the ERROR count and FALSE the WARNING count.
std::string ClExportApp::_MessageCounts(const ClExportFileSet& fileSet) {
    return std::to_string(fileSet.GetMessageCount(TRUE)) + " ERROR, " +
           std::to_string(fileSet.GetMessageCount(FALSE)) + " WARNING";
}

void ClExportApp::_PrintReport(const ClExportFileSet& fileSet, const std::string& strOutPath,
                               const StOUTCOME& outcome) {
    // Indexed by the output kind, so the labels must follow the kinds' values in the order of the
    // loop below.
    static const char* const s_apszLabel[] = {"asset data file", "asset type file", "error log"};
    for (auto eKind : {ClExportFileSet::OUT_ASSET, ClExportFileSet::OUT_ASSETTYPE,
                       ClExportFileSet::OUT_ERRLOG}) {
        // A file not written is named on standard error instead. The error log is listed only when
        // it holds messages.
        if (fileSet.HasFailed(eKind) || (eKind == ClExportFileSet::OUT_ERRLOG && !outcome.bLogged))
            continue;
        const std::string strPath =
            eKind == ClExportFileSet::OUT_ASSET ? strOutPath : fileSet.GetOutputName(eKind);
        std::printf("%s: %s", s_apszLabel[eKind], _BothPaths(strPath).c_str());
        if (eKind == ClExportFileSet::OUT_ERRLOG)
            std::printf(": %s", _MessageCounts(fileSet).c_str());
        std::printf("\n");
    }
    // Flushed so the report is out before any failure text on standard error or any wait for the
    // viewer.
    std::fflush(stdout);
}
