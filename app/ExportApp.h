// The application object: start-up and connection, the environment level check, the
// selected company data, the export run and the completion report.
#pragma once

#include "platform/DialogHost.h"
#include "platform/WinTypes.h"

#include <functional>
#include <set>
#include <string>

struct StCMDLINE;
struct StDATAINFO;
struct StEDITION;
class ClSetData;
class ClAssetExporter;
class ClExportFileSet;

// Caption of every message box and the connection's title.
extern const char G_TITLE[];

class ClExportApp : public ClWinApp {
public:
    // The edition announces the program and names its settings file and error log.
    explicit ClExportApp(const StEDITION& edition) : m_rEdition(edition) {}

    // Kinds of GetDataInfoText.
    enum _InfoKind : short {
        INFO_COMPANY = 0,
        INFO_PERIOD = 1,
    };

    // Connects, checks the environment, links to the selected data and runs one export.
    // FALSE when no export took place.
    BOOL InitInstance() override;
    // Closes the connection, whatever InitInstance reached.
    int ExitInstance() override;
    // The export that the options ask for, without the dialog and without a user
    // interface: start-up as InitInstance, the export or exports, the report on standard
    // output, the connection closed. Returns the exit status (_ExitStatus).
    int RunCommandLine(const StCMDLINE& cmd);

    // TRUE when WendmoorDef.ini in the current folder allows this program to run; with
    // bShowMsg a refusal is shown through the link library.
    BOOL CheckProgramLevel(BOOL bShowMsg);
    // The selected data's record, all zero when the walk finds no match. FALSE only for
    // a null pointer.
    BOOL LoadDataInfo(StDATAINFO* pInfo);
    // The dialog text of a kind: a blank and the company name, or a blank and the
    // accounting period. Lives in a static buffer until the next call.
    const char* GetDataInfoText(short sKind, const StDATAINFO* pInfo);
    // Starts szCmdLine in szCurDir and, with bWait, waits for its end and drops the input
    // that arrived meanwhile. FALSE when it did not start.
    BOOL ExecuteAndWait(const char* szCmdLine, const char* szCurDir, BYTE bWait);

private:
    // What an export left: the files not written, one name a line, and whether the error
    // log was written with messages (an empty one is deleted by then).
    struct StOUTCOME {
        std::string strFailed;
        BOOL bLogged = FALSE;
    };
    // A command-line export of one company data: its exit status and its summary.
    struct StDATARESULT {
        int nStatus = 0;
        std::string strSummary; // UTF-8
        bool bSkipped = false;  // past-results data, which --all-data leaves out
    };

    // Connection, program folder, level check and link; FALSE when the run must end.
    BOOL _StartUp();
    // The level code: -1 no environment, 0 passes, 1 program too new, 2 program too old.
    int _GetLevelCode();
    void _EnterProgramFolder();
    // The set object of the company data, fetched on first use.
    ClSetData* _SetData();
    // Walks the company data in their order until fnVisit returns false.
    void _WalkData(const std::function<bool(const StDATAINFO&)>& fnVisit);
    // The dialog, the export and the completion report.
    BOOL _RunExport();
    // The three export steps to strOutPath, under the wait cursor.
    static void _Export(ClAssetExporter& exporter, const StDATAINFO& info,
                        const std::string& strOutPath);
    StOUTCOME _Conclude(const ClExportFileSet& fileSet, const std::string& strOutPath);
    void _ReportCompletion(const ClExportFileSet& fileSet, const std::string& strOutPath);
    static std::string _WriteFailedText(const std::string& strFailed);
    void _ShowErrorLog(const char* szErrLog);

    // The command-line exports (app/CommandRun.cpp).
    int _ExportSelected(const StCMDLINE& cmd);
    int _ExportAllData(const StCMDLINE& cmd);
    StDATARESULT _ExportIntoFolder(const StCMDLINE& cmd, const StDATAINFO& info,
                                   const std::string& strFolder, std::set<std::string>& setSeen);
    // strPrefix leads every line that tells of this company data on standard error.
    StDATARESULT _ExportData(const StCMDLINE& cmd, const StDATAINFO& info,
                             const std::string& strOutPath, const std::string& strPrefix);
    static std::string _MessageCounts(const ClExportFileSet& fileSet);
    void _PrintReport(const ClExportFileSet& fileSet, const std::string& strOutPath,
                      const StOUTCOME& outcome);

    const StEDITION& m_rEdition;
    ClSetData* m_pSetData = nullptr; // lent by the data manager, never freed here
};
