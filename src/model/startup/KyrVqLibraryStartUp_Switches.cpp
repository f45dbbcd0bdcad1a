// The table of the environment switches read when the library is loaded, and the initialiser
// that reads the rows whose values are kept here.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KyrAPTracker.h"
#include "KyrOrxFatal.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrTopOperatorDataServiceCheck.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrTopRibObject.h"
#include "KyrVqStartUpSwitches.h"
#include "KyrVqSwitch.h"
#include "KyrtfoProgressBarDebug.h"

namespace {
using Kind = KyrVqStartUpSwitches::Kind;
using Row = KyrVqStartUpSwitches::Row;

// These aliases only shorten the table rows. Each kind listed here has its own case in
// ReadInteger, so a new kind needs an alias, a case there and, if its value is text, a place in
// IsText.
constexpr auto PF = Kind::kPlainFlag;
constexpr auto PT = Kind::kPlainText;
constexpr auto PI = Kind::kPlainInteger;
constexpr auto VI = Kind::kValueInteger;
constexpr auto XF = Kind::kProcessFlag;
// A row's defaultValue is passed to a reader for three kinds only: this one, FD and PI. For the
// other kinds ReadInteger leaves the field out, so setting it in such a row changes nothing.
constexpr auto ID = Kind::kIntegerWithDefault;
constexpr auto FD = Kind::kFlagWithDefault;
constexpr auto DI = Kind::kDebugInteger;
constexpr auto D1 = Kind::kDebugFlagEqualsOne;
constexpr auto DZ = Kind::kDebugFlagNotZero;
constexpr auto DA = Kind::kDebugFlagAtLeastOne;
constexpr auto DT = Kind::kDebugText;
// DP and DL look up a text but give an integer, so IsText is false for both and their rows are
// answered by IntegerOf, not TextOf.
constexpr auto DP = Kind::kDebugTextPresent;
constexpr auto DL = Kind::kDebugTextLevel;

// A row kept here: no owner, no reader of its own.
constexpr Row Own(const char* name, Kind kind, int subsystem, const char* consumer,
                  int defaultValue = 0) {
  // The three null pointers are what mark the row as kept here: ReadAtLoad fills a slot only for
  // rows with no integer reader, no text reader and no reading file.
  return {name, kind, defaultValue, subsystem, consumer, nullptr, nullptr, nullptr};
}
// The reader of an exported static of a consumer, as the table's rows read it.
template <auto& value>
int ValueOf() {
  // Each instantiation is a separate function with the same plain signature, so statics of
  // different types can share one function-pointer field. The static is read at every call, so a
  // later change to it shows at once and the table holds no copy that could go stale.
  return static_cast<int>(value);
}
// A row whose value is the exported static `value` of `consumer`.
template <auto& value>
constexpr Row Owned(const char* name, Kind kind, int subsystem, const char* consumer,
                    int defaultValue = 0) {
  // ReadAtLoad passes over these rows, so the kind and default given here describe the switch
  // without driving a read. KyrGMAPT_Depth carries the default 2, for instance, but IntegerOf
  // returns whatever KyrAPTracker::_Depth holds.
  return {name, kind, defaultValue, subsystem, consumer, &ValueOf<value>, nullptr, nullptr};
}
// A plain text row whose value is an exported static of `consumer`.
constexpr Row OwnedText(const char* name, int subsystem, const char* consumer,
                        const char* (*value)()) {
  // The reader goes in the text position and the integer one stays null, so TextOf answers through
  // it while IntegerOf falls to its text-kind test and gives 0.
  return {name, Kind::kPlainText, 0, subsystem, consumer, nullptr, value, nullptr};
}
// A row that the consuming source file reads itself.
constexpr Row ReadBy(const char* name, Kind kind, int subsystem, const char* consumer,
                     const char* file) {
  // The file name makes the row descriptive only: nothing is read for it here, and IntegerOf gives
  // 0 and TextOf null whatever the environment holds. The real value has to be asked of the named
  // file.
  return {name, kind, 0, subsystem, consumer, nullptr, nullptr, file};
}

// The two switches named here by their role only: journals keep their subdivision items, and
// the progress bar's interruption check has no minimum time.
constexpr const char* kNoJournalSubdToModif = "KyrTopJournal_NoSubdToModifPostProcess";
constexpr const char* kProgressBarNoMinTime = "KyrtfoProgressBar_NoMinimumTime";

// The position of a row is also its slot in Values, so rows may be moved or inserted freely as
// long as nobody keeps an index across builds. The entries are constant expressions, so the table
// is complete before any load-time initialiser runs, including one in another source file that
// asks for a switch early. Five names appear twice, once per consumer; both rows of such a pair
// have the same kind, and Find tells them apart by occurrence.
const Row kRows[] = {
    // 1: topology model core.
    Own("GrpCells_2Elems_ForceActivations", PF, 1, "cell grouping"),
    Own("KyrVqCutting", DA, 1, "model debug traces"),
    Own("KyrVqCtrlPoseSur", DA, 1, "model debug traces"),
    // 2: topology model cells.
    Own("KyrTopGetGlobalSharpnessOld", PT, 2, "edge"),
    Own("KyrVq_PHYSICAL_SHARPNESS", DP, 2, "edge"),
    Own("KyrVq_PHYSICAL_SHARPNESS", DP, 2, "vertex"),
    // 3: topology persistence.
    Own("ActivateOrxStreamTraces", PF, 3, "stream"),
    Own("ActiveIncrementalStreamTrace", PF, 3, "stream"),
    Own("DesactiveIncrementalShell", PT, 3, "stream"),
    // 4: traversal, tracking and utilities.
    Own("KyrOrxCellTrackerCheckOutput", DT, 4, "cell tracker"),
    Own("KyrOrxCellTrackerNoTassJournal", DT, 4, "cell tracker"),
    Own("KyrOrxCellTracker_ByPass_LivePrism", DT, 4, "cell tracker"),
    Own("KyrOrxCellTrackerDisableUseCompleteJournal", DP, 4, "cell tracker"),
    Own("KyrOrxCellTrackerRecordPertinentCell", DP, 4, "cell tracker"),
    Own("KyrOrxCellTrackerReportCTDMappingStats", DP, 4, "cell tracker"),
    Own("KyrOrxCellTrackerCTDMappingWarningAsError", DP, 4, "cell tracker"),
    Own("DumpAdresseImprintAttribute", DP, 4, "imprint attribute"),
    Own("KyrOrxCellTrackerCTDMappingValidation", DZ, 4, "cell tracker"),
    // 5: operator framework and interface layer.
    Own("KyrOrx_NuxTrace_TopOperator", VI, 5, "operator before-run"),
    Own("KyrGMTessformCheckInputJournal", DI, 5, "operator journal check"),
    Own("KyrOrxCellTracker", D1, 5, "operator construction"),
    Owned<KyrTopCheckJournalManagement::_KyrOrxJCRuleNameDimension>(
        "KyrOrxJCRuleNameDimension", DP, 5, "KyrTopCheckJournalManagement"),
    Owned<KyrTopCheckJournalManagement::_KyrOrxJCRuleOnlyExistingBorderCells>(
        "KyrOrxJCRuleOnlyExistingBorderCells", DP, 5, "KyrTopCheckJournalManagement"),
    Owned<KyrTopCheckJournalManagement::_KyrOrxJCRuleValidCellTypes>(
        "KyrOrxJCRuleValidCellTypes", DP, 5, "KyrTopCheckJournalManagement"),
    Owned<KyrTopCheckJournalManagement::_KyrOrxJCRuleVerifCellsInBody>(
        "KyrOrxJCRuleVerifCellsInBody", DP, 5, "KyrTopCheckJournalManagement"),
    Owned<KyrTopCheckJournalManagement::_KyrOrxJMDumpJournals>("KyrOrxJMDumpJournals", DP, 5,
                                                               "KyrTopCheckJournalManagement"),
    Owned<KyrTopOperatorDataServiceCheck::_KyrTopGenericProtocolCheckReport>(
        "KyrTopGenericProtocolCheckReport", PF, 5, "KyrTopOperatorDataServiceCheck"),
    // Kept as a string, which an unset switch leaves empty.
    OwnedText("SpecificOperator_ForceFiltering", 5, "KyrTopOperatorUtilities",
              [] {
                // The string is fetched when the row is queried, not when the table is built, so
                // the row does not depend on that string being constructed before this table.
                const char* t = KyrTopOperatorUtilities::_ForceFilteringOperatorId.CastToCharPtr();
                // An empty string is turned into null so that callers can test this row for "not
                // set" with a plain null check.
                return *t ? t : static_cast<const char*>(nullptr);
              }),
    // 6: journals and generic naming.
    Own("KyrComputeDomainJournal_CheckInput", DI, 6, "domain journal"),
    Own("KyrComputeDomainJournal_CheckOutput", DI, 6, "domain journal"),
    Own("KyrComputeDomainJournal_NoCheckInput", DI, 6, "domain journal"),
    Own("KyrComputeJournalOfDomains_Save", DI, 6, "domain journal"),
    Own("KyrTopComputeDomainJournal_OldStream", DI, 6, "domain journal"),
    Own("KyrTopComputeDomainJournal_OldUnstream", DI, 6, "domain journal"),
    Own("KyrTopCheckDomainJournal_Inactivate_Rule_1", DI, 6, "domain journal check"),
    Own("KyrTopImprintCellAttributeUnStreamOldVersion", DI, 6, "imprint cell"),
    Owned<KyrTopCheckJournalManagement::_KyrTopCheckJournalLevel>("KyrTopCheckJournal", DL, 6,
                                                                  "KyrTopCheckJournalManagement"),
    Owned<KyrTopCheckJournalManagement::_KyrTCJQelCompliantLevel>("KyrTCJQelCompliant", DL, 6,
                                                                  "KyrTopCheckJournalManagement"),
    Owned<KyrTopCheckJournalManagement::_KyrTCJFullCheck>("KyrTCJFullCheck", DP, 6,
                                                          "KyrTopCheckJournalManagement"),
    Own("DumpAdresseImprintAttribute", DP, 6, "imprint cell"),
    Own("KyrTopOrxAttributePropagationPCS", PI, 6, "attribute propagation"),
    Own("KyrTopForceNoCellTracker", PI, 6, "journals"),
    Own("KyrTopGNCommonEdges_CheckSameList", PI, 6, "generic naming common edges"),
    Own("GenService_BM_LightMode", PF, 6, "generic services"),
    Own("CommonEdges_GetAllCells", PF, 6, "generic naming common edges"),
    Own(kNoJournalSubdToModif, PF, 6, "journal post-processing"),
    Own("KyrTopDomainGraphDebug", PT, 6, "domain graph"),
    Own("KyrComputeDomainJournal_Inactivate_EmptyDomainJournal", PT, 6, "domain journal"),
    Own("KyrComputeDomainJournal_InactivateEvolution_1", PT, 6, "domain journal"),
    Own("KyrComputeDomainJournal_InactivateEvolution_3", PT, 6, "domain journal"),
    Own("KyrComputeDomainJournal_InactivateEvolution_4", PT, 6, "domain journal"),
    Own("KyrComputeDomainJournal_InactivateEvolution_5", PT, 6, "domain journal"),
    Own("KyrComputeDomainJournal_InactivateEvolution_6", PT, 6, "domain journal"),
    Own("KyrComputeDomainJournal_ActivateEvolution_2", PT, 6, "domain journal"),
    Own("KyrComputeDomainJournal_ActivateEvolution_5", PT, 6, "domain journal"),
    Own("KyrComputeDomainJournal_ActivateEvolution_7", PT, 6, "domain journal"),
    Own("KyrTopImprintCellServices_GetStandardAndImprintJournal_OldVersion", PT, 6,
        "imprint cell services"),
    Own("KyrTopComputeDomainJournal_CheckValidityBodies", PT, 6, "domain journal"),
    Own("KyrTopComputeDomainJournal_FilterInvalidBodies", PT, 6, "domain journal"),
    // 7: subdivision engine object model.
    ReadBy("KyrOrxSubdStats", PF, 7, "occurrence statistics", "KyrSubdOccurence.cpp"),
    ReadBy("KyrSubdPerfOn", XF, 7, "engine step timing", "KyrSubdPerfo.cpp"),
    // 19: boolean operation driver.
    Own("KyrBothJournalTrace", DZ, 19, "boolean journals"),
    Own("KyrTopToolJournalNewVersion", PT, 19, "boolean journals"),
    // 24: body construction operators and topology tools.
    Own("KyrTopToolsCreateDomains_ForceGenericRun", DI, 24, "create domains"),
    Own("RecomposeShells_ForceGenericRun", DI, 24, "recompose shells"),
    // 29: topology self-check.
    Own("KyrTopGetGlobalSharpnessOld", PT, 29, "shell check-up"),
    // 30: explicit checks and anomaly reports.
    Own("KyrOrxEdgeDomain_AutoIntersection_ExtremityInteriorAsWarning", DI, 30,
        "edge-domain auto-intersection"),
    Own("KyrOrxEdgeDomain_AutoIntersection_Options", DI, 30, "edge-domain auto-intersection"),
    Own("Old_Behaviour", DI, 30, "explicit checks"),
    Own("LiveBodyChecker_OptionForBRepToDRepOperators", DI, 30, "live-body checker"),
    Own("KyrNOrx_Save_AssembleDomainsOfTheBody", DT, 30, "explicit checks"),
    Own("KyrExplicitCheckEdge_ArcLengthDegenerated_NewAlgo", PT, 30, "explicit edge check"),
    Own("KyrExplicitCheckEdge_GapXYZ_NoSampleSize_CurveNurbs", PT, 30, "explicit edge check"),
    Own("KyrExplicitCheckEdge_GapXYZ_NotSymmetrizedMapping", PT, 30, "explicit edge check"),
    Own("KyrExplicitCheckOperator_Save_Face_WavySurface", PT, 30, "explicit check operator"),
    Own("KyrExplicitCheckDump", PT, 30, "explicit check operator"),
    Own("KyrExplicitCheckReport", PT, 30, "explicit check operator"),
    Own("KyrExplicitCheckOperator_ActivateOrxInternalAnomaliesBehavior", PT, 30,
        "explicit check operator"),
    Own("KyrVq_SetOfAnomalyManagerOptim", PI, 30, "anomaly tracker"),
    Own("KyrVq_SetOfAnomalyManagerRemoved", PI, 30, "anomaly tracker"),
    // 33: operator record and replay.
    Own("KyrOrxCellTrackerIncativateOrxReplayRecording", DT, 33, "replay recording"),
    Own("KyrOrxReplayStreamHeader", DI, 33, "replay stream"),
    Own("KyrOrxReplay_NoCellTrackerMapping", DI, 33, "replay mapping"),
    Own("KyrOrxReplay_NoJournalMapping", DI, 33, "replay mapping"),
    Own("KyrOrxReplay_NoJournalMapping", DI, 33, "replay journal"),
    // 36: persistent cells.
    Owned<KyrAPTracker::_Global>("KyrGMAPT_Global", ID, 36, "KyrAPTracker"),
    Owned<KyrAPTracker::_Activation>("KyrGMAPT_Activation", ID, 36, "KyrAPTracker"),
    Owned<KyrAPTracker::_Console>("KyrGMAPT_Console", ID, 36, "KyrAPTracker"),
    Owned<KyrAPTracker::_Depth>("KyrGMAPT_Depth", ID, 36, "KyrAPTracker", 2),
    Owned<KyrAPTracker::_MultiRun>("KyrGMAPT_Activation_MultiRun", FD, 36, "KyrAPTracker"),
    Owned<KyrAPTracker::_NbRuns>("KyrOrxReplay_NbRuns", ID, 36, "KyrAPTracker", 1),
    Owned<KyrAPTracker::_OrxReplay>("KyrGMAPT_OrxReplay", ID, 36, "KyrAPTracker"),
    Own("DebugModeForIsInside", PF, 36, "persistent cells"),
    Own("DebugModeForIsInside", PF, 36, "persistent cells infrastructure"),
    // 38: feature manifold attributes and navigators.
    Own("KyrTopRibSimulateInteractiveDebug", DI, 38, "rib objects"),
    Owned<KyrTopRibObject::_TraceOption>("KyrTopRibTrace", DI, 38, "KyrTopRibObject"),
    Owned<KyrTopRibObject::_CheckOption>("KyrTopRibCheck", DI, 38, "KyrTopRibObject"),
    // 47: face-editing operator framework.
    Own("KyrtfoBodyTracker", PI, 47, "face-editing traces"),
    Own("KyrGMTessformOperator_NbMaxDisplayBodyTrace", PI, 47, "face-editing traces", -1),
    Own("KyrtfoIntegrityChecker", DZ, 47, "integrity checker"),
    Owned<KyrtfoProgressBarDebug::_DebugMode>("KyrtfoProgressBar_Debug", DZ, 47,
                                              "KyrtfoProgressBarDebug"),
    Own("KyrGMTessformOperator_BeepTrace", DZ, 47, "face-editing traces"),
    Own("KyrGMTessformOperator_CPUTimeTrace", DZ, 47, "face-editing traces"),
    Own("KyrGMTessformOperator_NoSpam", DZ, 47, "face-editing traces"),
    Own("KyrGMTessformOperator_RunResult", DZ, 47, "face-editing traces"),
    Own("KyrGMTessformOperator_RunResultFileMode", DZ, 47, "face-editing traces"),
    Own("KyrGMTessformOperator_MaxLevelTrace", DI, 47, "face-editing traces"),
    Own("KyrGMTessformOperator_MinLevelTrace", DI, 47, "face-editing traces"),
    Own("KyrGMTessformOperator_RunLevelFilter", DI, 47, "face-editing traces"),
    Own("KyrtfoIntegritySubChecker", DT, 47, "integrity checker"),
    Own("KyrGMTessformOperator_HideOperatorTrace", DT, 47, "face-editing traces"),
    Own("KyrGMTessformOperator_PathNameTrace", DT, 47, "face-editing traces"),
    Own("KyrtfoPersistentTrace_Activation", ID, 47, "persistent traces"),
    Own("KyrtfoPersistentTrace_AllDim", ID, 47, "persistent traces"),
    Own("KyrtfoPersistentTrace_FileMode", ID, 47, "persistent traces"),
    Own(kProgressBarNoMinTime, PF, 47, "progress bar"),
};
// The count is derived from the array, and it sizes both arrays of Values and bounds At, so those
// follow by themselves when rows are added.
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
// Adding or removing a row stops the build here until the total is brought up to date, which
// guards against a row lost in an edit. 111 names plus 5 second rows give 116.
static_assert(kRowCount == 116, "111 switches, five of them read by two files");

// The values of the rows kept here, by row position.
struct Values {
  // The two arrays run parallel to kRows. At most one slot of a row is filled, according to its
  // kind; the slots of rows read elsewhere stay 0 and null. For texts only the pointer is kept,
  // with no copy of the characters.
  int integer[kRowCount] = {};
  const char* text[kRowCount] = {};
};

// This test decides which array of Values a row uses. ReadAtLoad, IntegerOf and TextOf all rely on
// it, so writing and reading cannot disagree about where a value lives.
bool IsText(Kind kind) { return kind == PT || kind == DT; }

// Turns the kind of a row into the matching KyrVqSwitch call. There is no default label, so a
// compiler that warns about unhandled enumerators can point out a kind added without a case.
int ReadInteger(const Row& row) {
  switch (row.kind) {
    case Kind::kPlainFlag:
      return KyrVqSwitch::PlainFlag(row.name);
    case Kind::kPlainInteger:
      // The name comes first here, while the two "WithDefault" readers below take the default
      // first. KyrGMTessformOperator_NbMaxDisplayBodyTrace is the row that passes something other
      // than 0, namely -1.
      return KyrVqSwitch::PlainInteger(row.name, row.defaultValue);
    case Kind::kValueInteger:
      return KyrVqSwitch::ValueInteger(row.name);
    case Kind::kProcessFlag:
      return KyrVqSwitch::ProcessFlag(row.name);
    case Kind::kIntegerWithDefault:
      return KyrVqSwitch::IntegerWithDefault(row.defaultValue, row.name);
    case Kind::kFlagWithDefault:
      return KyrVqSwitch::FlagWithDefault(row.defaultValue, row.name);
    case Kind::kDebugInteger:
      return KyrVqSwitch::DebugInteger(row.name);
    case Kind::kDebugFlagEqualsOne:
      return KyrVqSwitch::DebugFlagEqualsOne(row.name);
    case Kind::kDebugFlagNotZero:
      return KyrVqSwitch::DebugFlagNotZero(row.name);
    case Kind::kDebugFlagAtLeastOne:
      return KyrVqSwitch::DebugFlagAtLeastOne(row.name);
    case Kind::kDebugTextPresent:
      return KyrVqSwitch::DebugTextPresent(row.name);
    case Kind::kDebugTextLevel: {
      const char* text = KyrVqSwitch::DebugText(row.name);
      // An absent text counts as level 0, and atoi must not be given null. It reads leading digits
      // only: "3" and "3x" give 3, while "on" gives 0, the same as not set.
      return text ? std::atoi(text) : 0;
    }
    // ReadAtLoad sends text rows to ReadText, so these cases are here to keep the list of kinds
    // complete; 0 is also what IntegerOf reports for a text row.
    case Kind::kPlainText:
    case Kind::kDebugText:
      return 0;
  }
  // Reached only by a kind value outside the enumerators handled above; it gives every path a
  // result.
  return 0;
}

// Expects a text kind. Anything other than PT goes to the debug reader, so a further text kind
// would need its own branch here as well as a place in IsText.
const char* ReadText(const Row& row) {
  return row.kind == PT ? KyrVqSwitch::PlainText(row.name) : KyrVqSwitch::DebugText(row.name);
}

Values ReadAtLoad() {
  Values v;
  for (int i = 0; i < kRowCount; ++i) {
    const Row& row = kRows[i];
    // These rows belong to another source file, which does its own reading. Reading them here too
    // would create a second value that could differ from the one the consumer uses.
    if (row.ownerInteger || row.ownerText || row.readBy) continue;
    if (IsText(row.kind))
      v.text[i] = ReadText(row);
    else
      v.integer[i] = ReadInteger(row);
  }
  return v;
}

// Read on the first request, so that an initialiser of another source file that asks for a
// value at load sees it read; the file-level value below makes the reading happen at load in any
// case.
const Values& TheValues() {
  // A function-level static is built once, on first use, even if several threads arrive together.
  // The order of initialisers across source files is not fixed by the language, which is why a
  // plain file-level object would not do. Later changes to the environment are not seen by the
  // integers kept here.
  static const Values values = ReadAtLoad();
  return values;
}

// The comma expression calls TheValues for its effect and throws the result away; the bool itself
// carries no information. It stands before the trace-path constant because initialisers within one
// file run in the order they are written.
const bool gValuesReadAtLoad = (TheValues(), true);

// The face-editing layer's trace path, formed right after the switches. The buffer holds 500
// bytes with the terminating null, so a value of 500 characters or more does not fit: it is
// refused (the path stays "console") rather than shortened, since a shortened path would name
// another file than the one asked for.
struct TFOTracePath {
  // The default is in place before the constructor body runs, so every way out of that body leaves
  // a valid, terminated path.
  char text[KyrVqStartUpSwitches::kTFOTracePathSize] = "console";
  TFOTracePath() {
    // The same switch also has a row in the table, and that row keeps the value as it was given.
    // Text() on this name can therefore return a value that was refused here, or null, while
    // TFOTracePathName() says "console".
    const char* value = KyrVqSwitch::DebugText("KyrGMTessformOperator_PathNameTrace");
    // The tests must run in this order, since the value may be null. An empty value keeps the
    // default. A length of 499 passes because the terminator takes the last byte; 500 does not.
    // The "%s" format copies the value as plain data, so a percent sign in a path is kept as it
    // is.
    if (value && *value && std::strlen(value) < sizeof(text))
      std::snprintf(text, sizeof(text), "%s", value);
  }
};

// Built on first use for the same reason as TheValues, so a path requested during loading is
// already formed.
const TFOTracePath& TheTFOTracePath() {
  static const TFOTracePath path;
  return path;
}

const bool gTFOTracePathFormedAtLoad = (TheTFOTracePath(), true);
}  // namespace

int KyrVqStartUpSwitches::Count() { return kRowCount; }

// Valid indexes run from 0 to Count() - 1, that is 0 to 115. The returned reference is to the
// table's own row, which is what IntegerOf and TextOf need.
const KyrVqStartUpSwitches::Row& KyrVqStartUpSwitches::At(int index) {
  if (index < 0 || index >= kRowCount)
    KyrOrxFatalError("AssertionFailed:index >= 0 && index < Count()");
  return kRows[index];
}

// The occurrence counts from 0. It goes down only on a name match, because the right side of && is
// not evaluated otherwise. Find("KyrVq_PHYSICAL_SHARPNESS", 1) meets the edge row with 1, lowers
// it to 0, then returns the vertex row. A negative occurrence, or one beyond the last match, gives
// null. Names are compared with case.
const KyrVqStartUpSwitches::Row* KyrVqStartUpSwitches::Find(const char* name, int occurrence) {
  if (!name) return nullptr;
  for (const Row& row : kRows)
    if (std::strcmp(row.name, name) == 0 && occurrence-- == 0) return &row;
  return nullptr;
}

// The owner's reader is asked first, so an owned row gives the live static and the other rows the
// value read once.
int KyrVqStartUpSwitches::IntegerOf(const Row& row) {
  if (row.ownerInteger) return row.ownerInteger();
  // These rows have no integer slot that was ever filled; they answer 0 rather than fail.
  if (row.readBy || IsText(row.kind)) return 0;
  // The slot is found from the address of the row, so the row must be an element of kRows, as
  // given by At or Find. A copy of a row would make this subtraction meaningless. For the
  // KyrVqCutting row, second in the table, the result is 1.
  return TheValues().integer[&row - kRows];
}

// Mirrors IntegerOf for texts: owner first, then the kept pointer. The same rule holds that the
// row must come from the table and not be a copy.
const char* KyrVqStartUpSwitches::TextOf(const Row& row) {
  if (row.ownerText) return row.ownerText();
  // Null stands both for a row without a text value and for a text switch whose reader gave null,
  // so check the kind if the difference matters.
  if (row.readBy || !IsText(row.kind)) return nullptr;
  return TheValues().text[&row - kRows];
}

// An unknown name gives 0, just like a switch that is off, so a misspelt name goes unnoticed here.
// Use Find when the caller must know whether the switch exists.
int KyrVqStartUpSwitches::Integer(const char* name) {
  const Row* row = Find(name);
  return row ? IntegerOf(*row) : 0;
}

// As with Integer, null does not tell an unknown name from an unset switch or from a row that
// holds an integer.
const char* KyrVqStartUpSwitches::Text(const char* name) {
  const Row* row = Find(name);
  return row ? TextOf(*row) : nullptr;
}

// The two casts to void count as uses of the load-time constants, which would otherwise draw
// unused-variable warnings; they do nothing at run time.
const char* KyrVqStartUpSwitches::TFOTracePathName() {
  (void)gValuesReadAtLoad;
  (void)gTFOTracePathFormedAtLoad;
  // The pointer is to the static buffer, is never null and must not be freed by the caller.
  return TheTFOTracePath().text;
}
