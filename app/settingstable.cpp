#include "app/settingstable.h"

#include "app/SqliteDBManager.h"

#include <type_traits>

namespace Settings {

namespace {

const char* const kSoftwareDate = "2024-12-13";
// The product's web host: a placeholder in a reserved domain, which the file
// can replace.
const char* const kProductWebHost = "www.vodarevivo.example";

// One accessor per member, so that the table below stays one line a key.
#define CONFIG(member) [](Target& t) -> Member { return &t.config.member; }
#define SNAPSHOT(member) [](FeatureSettings& s) -> SnapshotMember { return &s.member; }

// Rows of the settings table in the order they are read (the window's place
// is resolved after the read, against the screens), then the keys of the
// configuration file alone. A row: key, debug-mode key, kind, when written,
// member, check, where kept, the snapshot member, the built-in default.
// A function's own list, so that a configuration made while the program's
// statics are still being set up finds it made.
const std::vector<Row>& table()
{
    static const std::vector<Row> kRows = {
    {"LeftPaneSize", nullptr, Text, WithPreferences | AtExit, CONFIG(LeftPaneSize), SettingsCheck::isPaneSize,
     InTable | InFile, nullptr, CT1AppConfig::kDefaultLeftPaneSize},
    {"BKColor", nullptr, Text, AtExit, CONFIG(BKColor), SettingsCheck::isColour, InTable, nullptr,
     CT1AppConfig::kDefaultBKColor},
    {"FontSize", nullptr, Text, AtExit, CONFIG(FontSize), SettingsCheck::isFontSize, InTable, nullptr,
     CT1AppConfig::kDefaultFontSize},
    {"LeftX", nullptr, Number, AtExitWhenPlaced, CONFIG(LeftX), nullptr},
    {"LeftY", nullptr, Number, AtExitWhenPlaced, CONFIG(LeftY), nullptr},
    {"Width", nullptr, Number, AtExitWhenPlaced, CONFIG(Width), nullptr},
    {"Height", nullptr, Number, AtExitWhenPlaced, CONFIG(Height), nullptr},
    {"RetPath", nullptr, Path, WithPreferences, CONFIG(RetPath), nullptr},
    {"RetPdfPath", nullptr, Path, WithPreferences, CONFIG(RetPdfPath), nullptr, InTable, SNAPSHOT(pdfFolder)},
    {"PdfPathSameAsRet", nullptr, Number, WithPreferences, CONFIG(PdfPathSameAsRet), nullptr, InTable,
     SNAPSHOT(print.pdfBesideReturn)},
    {"LastOpenPath", nullptr, Path, AtExit, [](Target& t) -> Member { return &t.lastOpenPath; }, nullptr},
    {"LastImportPath", nullptr, Path, AtExit, [](Target& t) -> Member { return &t.lastImportPath; }, nullptr},
    {"BusinessName", nullptr, Text, WithPreferences, CONFIG(BusinessName), nullptr, InTable,
     SNAPSHOT(preparer.firm)},
    {"BusinessAddr", nullptr, Text, WithPreferences, CONFIG(BusinessAddr), nullptr, InTable,
     SNAPSHOT(preparer.address)},
    {"BusinessCity", nullptr, Text, WithPreferences, CONFIG(BusinessCity), nullptr, InTable,
     SNAPSHOT(preparer.city)},
    {"BusinessProv", nullptr, Text, WithPreferences, CONFIG(BusinessProv), nullptr, InTable,
     SNAPSHOT(preparer.province)},
    {"BusinessPostcode", nullptr, Text, WithPreferences, CONFIG(BusinessPostcode), nullptr, InTable,
     SNAPSHOT(preparer.postcode)},
    {"BusinessPhone", nullptr, Text, WithPreferences, CONFIG(BusinessPhone), nullptr, InTable,
     SNAPSHOT(preparer.phone)},
    // Debug mode keeps its own filer number and password, so trying things
    // out never overwrites the real ones.
    {"BusinessEFileNum", "BusinessEFileNumDbg", Text, WithPreferences, CONFIG(BusinessEFileNum), nullptr, InTable,
     SNAPSHOT(filing.efileNumber)},
    {"BusinessEFilePassword", "BusinessEFilePasswordDbg", Text, WithPreferences, CONFIG(BusinessEFilePassword),
     nullptr, InTable, SNAPSHOT(filing.efilePassword)},
    {"DiscounterCode", nullptr, Text, WithPreferences, CONFIG(DiscounterCode), nullptr},
    {"PreAssessment", nullptr, Number, WithPreferences, CONFIG(PreAssessment), nullptr},
    {"PostAssessment", nullptr, Number, WithPreferences, CONFIG(PostAssessment), nullptr},
    {"PrntClientLetter", nullptr, Number, WithPreferences, CONFIG(PrntClientLetter), nullptr, InTable,
     SNAPSHOT(print.clientLetterByDefault)},
    {"SaveBackup", nullptr, Number, WithPreferences, CONFIG(SaveBackup), nullptr},
    {"ShowRelMsg", nullptr, Text, WithPreferences, CONFIG(ShowRelMsg), nullptr},
    {"FilingReport", nullptr, Flag, WithPreferences, CONFIG(FilingReport), nullptr, InTable,
     SNAPSHOT(esign.filingReport)},
    {"CustomizedClientLetter", nullptr, Flag, WithPreferences, CONFIG(CustomizedClientLetter), nullptr, InTable,
     SNAPSHOT(esign.customizedClientLetter)},
    // Written by the client-letter download, not by the program's settings.
    {"CustomizedClientLetter_Ver", nullptr, Number, WithClientLetter, CONFIG(CustomizedClientLetter_Ver), nullptr,
     InTable, SNAPSHOT(esign.clientLetterVersion)},
    {"CustomizedClientLetter_Refused", nullptr, Text, WithClientLetter, CONFIG(CustomizedClientLetter_Refused),
     nullptr, InTable, SNAPSHOT(esign.clientLetterRefused)},
    {"QuillorEmail", nullptr, Text, WithPreferences, CONFIG(QuillorEmail), nullptr, InTable, SNAPSHOT(esign.email)},
    {"QuillorPswd", nullptr, Text, WithPreferences, CONFIG(QuillorPswd), nullptr, InTable,
     SNAPSHOT(esign.password)},
    {"QLFromEmail", nullptr, Text, WithPreferences, CONFIG(QLFromEmail), nullptr},

    // The configuration file's text keys.
    {"DireradSoftwareCode", nullptr, Text, OnlyRead, CONFIG(DireradSoftwareCode), nullptr, InFile,
     SNAPSHOT(agencyData.softwareCode)},
    {"DireradSoftwareDate", nullptr, Text, OnlyRead, CONFIG(DireradSoftwareDate), nullptr, InFile, nullptr,
     kSoftwareDate},
    {"EfileSoftwareCode", nullptr, Text, OnlyRead, CONFIG(EfileSoftwareCode), nullptr, InFile},
    {"EfileSoftwareDate", nullptr, Text, OnlyRead, CONFIG(EfileSoftwareDate), nullptr, InFile, nullptr,
     kSoftwareDate},
    {"EOLSERVER", nullptr, Text, OnlyRead, CONFIG(EOLSERVER), nullptr, InFile, SNAPSHOT(filing.efileHost)},
    {"DIRERADSERVER", nullptr, Text, OnlyRead, CONFIG(DIRERADSERVER), nullptr, InFile,
     SNAPSHOT(filing.direradHost)},
    {"T1013SERVER", nullptr, Text, OnlyRead, CONFIG(T1013SERVER), nullptr, InFile, SNAPSHOT(filing.t1013Host)},
    {"QuillorServer", nullptr, Text, OnlyRead, CONFIG(QuillorServer), nullptr, InFile, SNAPSHOT(esign.server)},
    {"NOARenderHost", nullptr, Text, OnlyRead, CONFIG(NOARenderHost), nullptr, InFile,
     SNAPSHOT(agencyData.noaRenderHost)},
    // The maker's help pages (the T1013 error codes) live on its web host.
    {"voDarevivoWebServer", nullptr, Text, OnlyRead, CONFIG(voDarevivoWebServer), nullptr, InFile,
     SNAPSHOT(filing.makerWebHost), kProductWebHost},
    {"URL_SEND_RETURN_FILE", nullptr, Text, OnlyRead, CONFIG(URL_SEND_RETURN_FILE), nullptr, InFile, nullptr,
     "/fileupload.php"},
    {"URL_SEND_COMMENT", nullptr, Text, OnlyRead, CONFIG(URL_SEND_COMMENT), nullptr, InFile, nullptr,
     "/commentupload.php"},
    {"PDFPATH", nullptr, Text, OnlyRead, CONFIG(PDFPATH), nullptr, InFile, SNAPSHOT(print.templateFolder)},
    {"XMLPATH", nullptr, Text, OnlyRead, CONFIG(XMLPATH), nullptr, InFile, SNAPSHOT(print.layoutFolder)},
    {"BFORM_XMLPATH", nullptr, Text, OnlyRead, CONFIG(BFORM_XMLPATH), nullptr, InFile},
    {"HTMLPATH", nullptr, Text, OnlyRead, CONFIG(HTMLPATH), nullptr, InFile},
    {"EFILEXML_TEMPLATE_PATH", nullptr, Text, OnlyRead, CONFIG(EFILEXML_TEMPLATE_PATH), nullptr, InFile},
    {"JAVACLASSPATH", nullptr, Text, OnlyRead, CONFIG(JAVACLASSPATH), nullptr, InFile, SNAPSHOT(print.classPath)},
    {"JAVAPROJPATH", nullptr, Text, OnlyRead, CONFIG(JAVAPROJPATH), nullptr, InFile},
    {"JVMPATH", nullptr, Text, OnlyRead, CONFIG(JVMPATH), nullptr, InFile, SNAPSHOT(print.jvmPath)},
    {"TDDDataFile", nullptr, Text, OnlyRead, CONFIG(TDDDataFile), nullptr, InFile, SNAPSHOT(agencyData.dataFile)},
    {"TestCAFile", nullptr, Text, OnlyRead, CONFIG(TestCAFile), nullptr, InFile},
    // Checked and turned into numbers by the configuration (soapTimeoutSec
    // and the two agency data session values); the snapshot takes those.
    {"SoapTimeoutSec", nullptr, Text, OnlyRead, CONFIG(SoapTimeoutSec), nullptr, InFile},
    {"TDDCallbackPort", nullptr, Text, OnlyRead, CONFIG(TDDCallbackPort), nullptr, InFile},
    {"TDDLoginWaitSeconds", nullptr, Text, OnlyRead, CONFIG(TDDLoginWaitSeconds), nullptr, InFile},
    // The test-mode hosts of the agency data services, under two spellings.
    {"TDDWEBSERVICE_HOST", nullptr, Text, OnlyRead, CONFIG(TDDServiceHostOverride), nullptr, InFile},
    {"TDDWEBSERVER_HOST", nullptr, Text, OnlyRead, CONFIG(TDDLoginHostOverride), nullptr, InFile},
    {"TDDWebServiceHost", nullptr, Text, OnlyRead, CONFIG(TDDServiceHostOverride), nullptr, InFile},
    {"TDDWebServerHost", nullptr, Text, OnlyRead, CONFIG(TDDLoginHostOverride), nullptr, InFile},

    // The configuration file's flag keys.
    {"PrintLogo", nullptr, Flag, OnlyRead, CONFIG(PrintLogo), nullptr, InFile},
    {"PrintHeader", nullptr, Flag, OnlyRead, CONFIG(PrintHeader), nullptr, InFile, SNAPSHOT(print.printHeader)},
    {"PrintTailer", nullptr, Flag, OnlyRead, CONFIG(PrintTailer), nullptr, InFile},
    {"FullLog", nullptr, Flag, OnlyRead, CONFIG(FullLog), nullptr, InFile, SNAPSHOT(agencyData.fullLog)},
    {"Allow2nd", nullptr, Flag, OnlyRead, CONFIG(Allow2nd), nullptr, InFile},
    {"MODEDEBUG", nullptr, Flag, OnlyRead, CONFIG(MODEDEBUG), nullptr, InFile, SNAPSHOT(testMode)},
    {"NoWarningMsg", nullptr, Flag, OnlyRead, CONFIG(NoWarningMsg), nullptr, InFile, SNAPSHOT(filing.noWarningMsg)},
    {"EnableGenPrint", nullptr, Flag, OnlyRead, CONFIG(EnableGenPrint), nullptr, InFile},
    {"OverwriteStatus", nullptr, Flag, OnlyRead, CONFIG(OverwriteStatus), nullptr, InFile},
    };
    return kRows;
}

#undef SNAPSHOT
#undef CONFIG

const std::vector<Row>& tableRows()
{
    static const std::vector<Row> kTableRows = [] {
        std::vector<Row> rows;
        for (const Row& row : table())
            if (row.stores & InTable)
                rows.push_back(row);
        return rows;
    }();
    return kTableRows;
}

constexpr int kPath = 1;

// A configuration value into a snapshot member: text to text, and numbers
// and flags to each other (a number is on when it is not 0). The table's
// test (tst_settingsnapshot) keeps text and the others apart.
template <class Out, class In>
void copyValue(Out* out, const In* in)
{
    if constexpr (std::is_same_v<Out, QString>) {
        if constexpr (std::is_same_v<In, CString>)
            *out = *in;
    } else if constexpr (!std::is_same_v<In, CString>) {
        *out = static_cast<Out>(*in);
    }
}

} // namespace

const std::vector<Row>& allRows() { return table(); }

const std::vector<Row>& rows() { return tableRows(); }

const char* keyOf(const Row& row, bool debugMode) { return debugMode && row.debugKey ? row.debugKey : row.key; }

void readAll(CSqliteDBManager& db, Target& target)
{
    for (const Row& row : tableRows()) {
        const char* key = keyOf(row, target.config.MODEDEBUG);
        const Member member = row.member(target);
        if (auto* const* text = std::get_if<CString*>(&member)) {
            CString stored;
            if (db.readParameter(key, stored, row.kind == Path ? kPath : 0) > 0
                && (!row.isValid || row.isValid(stored)))
                **text = stored.trimmed();
        } else if (auto* const* number = std::get_if<int*>(&member)) {
            db.readParameter(key, **number);
        } else if (auto* const* flag = std::get_if<bool*>(&member)) {
            db.readParameter(key, **flag);
        }
    }
}

void saveAll(CSqliteDBManager& db, Target& target, unsigned when)
{
    for (const Row& row : tableRows()) {
        if (!(row.when & when))
            continue;
        const char* key = keyOf(row, target.config.MODEDEBUG);
        const Member member = row.member(target);
        if (auto* const* text = std::get_if<CString*>(&member))
            db.saveParameter(key, **text, row.kind == Path ? kPath : 0);
        else if (auto* const* number = std::get_if<int*>(&member))
            db.saveParameter(key, **number);
        else if (auto* const* flag = std::get_if<bool*>(&member))
            db.saveParameter(key, **flag);
    }
}

void declareIn(CT1AppConfig& config, std::map<std::string, CString*>& texts, std::map<std::string, bool*>& flags)
{
    // Only the configuration's members are reached here.
    CString noOpenPath, noImportPath;
    Target target{config, noOpenPath, noImportPath};
    for (const Row& row : table()) {
        const Member member = row.member(target);
        if (row.initial)
            if (auto* const* text = std::get_if<CString*>(&member))
                **text = row.initial;
        if (!(row.stores & InFile))
            continue;
        if (auto* const* text = std::get_if<CString*>(&member))
            texts[row.key] = *text;
        else if (auto* const* flag = std::get_if<bool*>(&member))
            flags[row.key] = *flag;
    }
}

void copyIntoSnapshot(const CT1AppConfig& config, FeatureSettings& snapshot)
{
    // The accessors hand out members to write through; here they are only read.
    CString noOpenPath, noImportPath;
    Target target{const_cast<CT1AppConfig&>(config), noOpenPath, noImportPath};
    for (const Row& row : table()) {
        if (!row.snapshot)
            continue;
        std::visit([](auto* out, auto* in) { copyValue(out, in); }, row.snapshot(snapshot), row.member(target));
    }
}

} // namespace Settings
