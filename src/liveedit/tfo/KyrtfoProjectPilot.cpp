/*
 * Keeps a process-wide set of numbered option levels, taken once from debug switches and
 * environment variables and then read or overwritten by row number. Build combines the constant
 * rows of kTable with what the readers report into a fresh Table, and Current owns the one
 * instance that the level getters, the setters and Reload share. Labels come straight from kTable
 * and need no built table. Rows 0 and 1 have a second gate: TestLevel gives their level only to a
 * caller naming the tester held in the matching filter.
 */
#include "KyrtfoProjectPilot.h"

#include <cstdlib>
#include <string>

#include "GetTFOProjectIntegerEnv.h"
#include "KyrEnvironment.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoIntegrity.h"

namespace {

// Sizes kTable and both level arrays together. Raising it without adding a row leaves a zeroed
// last row, which reads as kDebug with a null name and would be passed to the debug reader.
constexpr int kRows = 91;

// How a row's level is read at load: through the debug readers, and only when debugging is
// available (kDebug); through the plain environment reader (kEnvironment); not at all (kNone).
enum Read { kDebug, kEnvironment, kNone };

// A row's number is its position in kTable, and Build tests rows 0, 1, 5 and 84 by number, so
// inserting or moving a row changes what the numbers passed by callers mean.
struct Row {
  // Null only in row 47, where kNone keeps Build from handing the null name to a reader.
  const char* name;
  Read read;
  // Build may replace this for row 84, so the effective default is the one in Table::defaults.
  int defaultLevel;
  const char* label;
};

// Rows 85 and 90 share their switch.
const Row kTable[kRows] = {
    {"KyrTFOProject_Test", kDebug, 0, "Use only for test"},  // 0
    {"KyrTFOProject_Test_2", kDebug, 0, "Use only for test"},  // 1
    {"KyrOrxRemoveFaceG1G2Level", kDebug, 0, "RemoveFaceG1G2 (debug) [0,1,...]"},  // 2
    {"KyrTFODebug_NoRemoveBody", kDebug, 0, "No Remove Body (debug) [0(off),1(on)]"},  // 3
    {"KyrTFODebug_FaceReplaceSurFace", kDebug, 0, "TF to FRS (debug) [0(off),1(on)]"},  // 4
    {"KyrTFODebug_DRepChecker", kDebug, 0, "DRep Checker (debug) [0(off),1(on)]"},  // 5
    {"KyrTFODebug_SynthesisDump", kDebug, 0, "DRep Synthesis Dump (debug) [0(off),1(on)]"},  // 6
    {"KyrTFO_IncrementalRun_Start", kDebug, 0,  // 7
     "Start Value (Nox Incremental Multi Run) [ ...(value) ]"},
    {"KyrTFO_DichotomyForExtrapol", kDebug, 0, "Dichotomy [0(off),1(on)]"},  // 8
    {"KyrTessformCheckJournal", kDebug, 0, "Check Journal [0(off),1(on),2(on+dump)]"},  // 9
    {"KyrTFO_XTrim_Debug_Bodies", kDebug, 0,  // 10
     "XTrim Debug OrxReplay [0(off),1(on)] (DEFAULT: OFF)"},
    {"KyrTFO_Debug_InterruptTraces", kDebug, 0,  // 11
     "Interrupt Traces [0(off),1(on)] (DEFAULT: OFF)"},
    {"KyrTFO_Debug_InterruptStage", kDebug, 0,  // 12
     "Interrupt Stage [0(off),1(on)] (DEFAULT: OFF)"},
    {"KyrTFODebug_TFOTraces_ShortMode", kDebug, 1,  // 13
     "TFOTraces ShortMode [0(all traces), 1(no bodydump), 2(+no createmanifold)] (DEFAULT: 1)"},
    {"KyrTFOProject_CreatePB", kEnvironment, 0,  // 14
     "Perfo CreatePB [0(off),1(on)] (DEFAULT: OFF)"},
    {"KyrTFOProject_NewCanonicDRep", kEnvironment, 1,  // 15
     "New Canonic DRep [0(off), 1(on)] (DEFAULT : ON)"},
    {"KyrTFOProject_ChangeDRepBehavior", kEnvironment, 0,  // 16
     "Force Change DRepBehavior [0(off), 1(on)] (DEFAULT : OFF)"},
    {"KyrTFOProject_RFO_JointsOnly", kDebug, 0,  // 17
     "RibFilOrder Joints Only [0(off), 1(on)] (DEFAULT : OFF)"},
    {"KyrTFOProject_NRF", kDebug, 2,  // 18
     "NRF [0(off), 1(iso), 2(draft) , 3(smart)] (DEFAULT : 2)"},
    {"KyrTFOProject_NRF_LOGOSANDEXTRUSIONS", kDebug, 0,  // 19
     "NRF_LOGOSANDEXTRUSIONS [0(off), 1(on)] (DEFAULT : OFF)"},
    {"KyrTFOProject_XTrim_InputJournal", kDebug, 0,  // 20
     "XTrim Input Journal [0(off), 1(on)] (DEFAULT : 0)"},
    {"KyrTFOProject_Defeature_PairingFaces", kDebug, 0,  // 21
     "Defeature Filter pairing faces [0(off), 1(normal), 2(accurate)] (DEFAULT : 0)"},
    {"KyrTFOProject_Nox_BRepToDrep_First", kDebug, 0,  // 22
     "Replay Nox with BRepToDRep fisrt [0(off), 1(on)] (DEFAULT : 0)"},
    {"KyrTFOProject_BrepToDrep_OneCMManager", kDebug, 0,  // 23
     "BRepToDRep with one CCManager [0(off), 1(on)] (DEFAULT : 0)"},
    {"KyrTFOProject_MSO_IndusAndDebug", kDebug, 0,  // 24
     "MSO Indus'n Debug Indus [0(off), 1(on)] (DEFAULT : 0)"},
    {"KyrTFOProject_MSO_DebugMode", kDebug, 0,  // 25
     "MSO Check DebugMode [0(no check), 1(msg), 2(coredump)] (default: 0)"},
    {"KyrTFOProject_PolyMorhing_PointFilter", kEnvironment, 0,  // 26
     "PolyMorphing filter some input points [0(off), 1(KeepVertex), 2(Keep half) 3(keep 1/4)] "
     "(default: 0)"},
    {"KyrTFOProject_PolyMorhing_GroupingMode", kEnvironment, 0,  // 27
     "PolyMorphing grouping mode [0(off), 1(global connexity), 2(global smooth)] (default: 0)"},
    {"KyrTFOProject_OrxReplayPrefix", kDebug, 1,  // 28
     "OrxReplay Prefix [0(force off), 1(force on), 2(force force)] (default: 1)"},
    {"KyrTFOProject_Dispatch_No_Preview_2", kDebug, 1,  // 29
     "Dispatch delete preview mode project [0(off),1(on)]"},
    {"KyrTFOProject_Transfert_Activate", kEnvironment, 0,  // 30
     "Perfos - transfert activate project [0(off),1(on)]"},
    {"KyrTFOProject_Local_Build", kEnvironment, 18,  // 31
     "Perfos - local build [0(off),1(Propagation using Minimap Bump)]"},
    {"KyrTFOProject_DraftColor_R", kEnvironment, 0, "Draft color Red [ 0(off) , 1-255]"},  // 32
    {"KyrTFOProject_DraftColor_G", kEnvironment, 0, "Draft color Green [0-255]"},  // 33
    {"KyrTFOProject_DraftColor_B", kEnvironment, 0, "Draft color Blue [0-255]"},  // 34
    {"KyrTFOProject_FPS", kEnvironment, 0, "FPS [0 off - 1 on]"},  // 35
    {"KyrTFOProject_ONEFPS", kEnvironment, 0, "One FPS [0 off - 1 on]"},  // 36
    {"KyrTFOProject_AVOID_UNIONPCELL", kEnvironment, 0,  // 37
     "Avoid Union Persistent Cell [0 off - 1 on]"},
    {"KyrTFOProject_MPRunner_Debug", kEnvironment, 0,  // 38
     "MPRunner DebugMode (force mono-thread) [ 0 off - 1 on]"},
    {"KyrTFOProject_GTA_EDGECOUPLE_DEBUG", kEnvironment, 0,  // 39
     "Display GTA couple edges in orange [ 0 off - 1 on]"},
    {"KyrTFOProject_GTA_PAIRINGTHICKNESS_DEBUG", kEnvironment, 0,  // 40
     "Display GTAPairingThicknessAnalyser Advanced Debug [ 0 off - 1 on]"},
    {"KyrTFOProject_AUTOPARTITIONING_TessaryCHECKERCONSISTENCY", kEnvironment, 0,  // 41
     "Autopartitioning - Check if Tessary Meshability Checker give the same result than our "
     "Checker [ 0 off - 1 on]"},
    {"KyrTFOProject_AUTOPARTITIONING_ROLLBACKMODE", kEnvironment, 0,  // 42
     "Autopartitioning - Roll Back Mode [ 0 off - 1 on]"},
    {"KyrTFOProject_POLYMORPHING_ONLY_AREA", kEnvironment, 0,  // 43
     "PolyMorph - Keep only the #-th area [ 0 off - >=1 set #-th area to keep]"},
    {"KyrTFOProject_POLYMORPH_CHECK_NEEDDEFORM", kEnvironment, 0,  // 44
     "PolyMorph - Ignore the Deform ope if max moving < tol"},
    {"KyrTFOProject_POLYMORPH_ADAPT_ATTENUATION", kEnvironment, 0,  // 45
     "PolyMorph - Adapt the Attenuation if delta deform < tol"},
    {"KyrTFOProject_AUTOPARTITION_MIGRATION", kEnvironment, 1,  // 46
     "Auto Partition : Migration [ 0 off - 1 on]"},
    {nullptr, kNone, 0, nullptr},  // 47
    {"KyrTFOProject_Flexible", kDebug, 3,  // 48
     "Flexible [0(off),1(on),2(only flexible),3(flexible NewInputs)]"},
    {"KyrTFOProject_TF_XTrim", kDebug, 1, "XTrim [0(off),1(on),2(only XTrim)]"},  // 49
    {"KyrTFOProject_STEP3_USERPCELLS", kEnvironment, 0,  // 50
     "User PCell for LiveOpe [0(off),1(on)]"},
    {"KyrTessformVariational", kDebug, 1, "Variationnel [0(off),1(on)]"},  // 51
    {"KyrTFOProject_DeformNewSew", kDebug, 0, "DeformFace New Sew [0(off),1(on)]"},  // 52
    {"KyrTFOProject_DRep_Offset", kDebug, 0, "DRep Offset [0(off),1(on)]"},  // 53
    {"KyrTFOProject_Mirror", kDebug, 0, "Mirror [0(off),1(on)]"},  // 54
    {"KyrTFOProject_PatternLimitation", kDebug, 1, "Pattern Limitation [0(off),1(on)]"},  // 55
    {"KyrTFOProject_NO_SPLIT_IN_DOMAINS", kEnvironment, 0,  // 56
     "No Split in Domains [0(off),1(TF),2(all)]"},
    {"KyrTFOProject_ClashStatus_NewSpec", kDebug, 0,  // 57
     "SolveClashStatus - New Spec. [0(off), 1(on)]"},
    {"KyrTFOProject_JournalBasedPatternCreation", kDebug, 0,  // 58
     "Journal Based Pattern Creation [0(off),1(on)]"},
    {"KyrTFOProject_MSO_AlgoSequence", kDebug, 3,  // 59
     "MSO Sequence [1(FuzzyUpTo), 2(Fuzzy+Trim)]"},
    {"KyrTFOProject_FilterBeforeTrimsew", kDebug, 0,  // 60
     "Filter to call TrimSew or not [0(off),1(on)]"},
    {"KyrTFOProject_LiveSingleBoolean", kDebug, 2,  // 61
     "Live SingleBoolean Operator [0(off),1(on)]"},
    {"KyrTFOProject_PatternReplicator", kDebug, 0, "Replicator for Pattern [0(off),1(on)]"},  // 62
    {"KyrTFOProject_PlanNurbs", kDebug, 0, "PlanNurbs for TransformFace [0(off),1(on)]"},  // 63
    {"KyrTFOProject_IsoPattern", kDebug, 0, "Isotopological Pattern [0(off),1(on)]"},  // 64
    {"KyrTFOProject_AutoMirror", kDebug, 0, "AutoMirror [0(off),1(on),2(NotBodyAnalyzer)]"},  // 65
    {"KyrTFOProject_ProtoCarton", kDebug, 0, "ProtoCarton [0(off),1(on)]"},  // 66
    {"KyrTFOProject_PowerRevolPrism", kDebug, 0, "Power RevolPrism [0(off),1(on)]"},  // 67
    {"KyrTFOProject_VariableFilletRecognition", kDebug, 0,  // 68
     "Variable Radius Fillet Recognition [0(off),1(on)]"},
    {"KyrTFOProject_NotUpToDatePatternImprovement", kDebug, 1,  // 69
     "NotUpToDate pattern improvement [0(off),1(on)]"},
    {"KyrTFOProject_DRep_Offset_Creator", kDebug, 0,  // 70
     "DRep Offset Creator (operator) [0(off),1(on)]"},
    {"KyrTFOProject_APTracker_NewTimer", kEnvironment, 0,  // 71
     "Application performance tracker - new timer [0(off),1(on)]"},
    {"KyrTFOProject_FaceAnalyzerEnhancement", kEnvironment, 0,  // 72
     "Face Analyzer Enhancement [0(off),1(on)]"},
    {"KyrTFOProject_Editor_UXDRep", kDebug, 0,  // 73
     "Manifold Editor UserExperience DRep [0(off),1(on)]"},
    {"KyrTFOProject_MSO_Zoning", kDebug, 1,  // 74
     "MSO Orchestration Multi-HVO [0(off),1(on),2(forced)3(zoning)]"},
    {"KyrTFOProject_Create_Border_Faces", kDebug, 1,  // 75
     "Create border faces project [0(off),1(on)]"},
    {"KyrTFOProject_Dispatch_Del_PreviewMode", kDebug, 0,  // 76
     "Dispatch delete preview mode project [0(off),1(on)]"},
    {"KyrTFOProject_FilletScar_PersistentEdge", kDebug, 0,  // 77
     "Fillet Scar project (only use Persistent Edges to follow fillet scar) [0(off),1(on)]"},
    {"KyrTFOProject_Contextual_Dependency", kDebug, 1,  // 78
     "Contextual Manifold Dependencies [0(off),1(on)]"},
    {"KyrTFOProject_ExtrudeDraft_NewSpec", kDebug, 0,  // 79
     "Extrude Draft - New Spec [0(off),1(on)]"},
    {"KyrTFOProject_Contextual_Dependency_Ribbon_Propagation", kDebug, 0,  // 80
     "For Ribbon propagation convergence - Contextual Manifold Dependencies [0(off),1(on)]"},
    {"KyrTFOProject_AutoPartitioning_CSV", kDebug, 0,  // 81
     "For Auto Partitioning - Use CSV Files to manage Ribbon Choice and Splitting method Choice "
     "[0(off),1(on)]"},
    {"KyrTFOProject_AutoPartitioning_Defeaturing", kDebug, 1,  // 82
     "For Auto Partitioning - Defeaturing [0(off),1(on)]"},
    {"KyrTFOProject_Defeature_DraftGrouping", kDebug, 0,  // 83
     "Defeature - Draft grouping [0(off),1(on)]"},
    {"KyrTFOProject_MoveDraft", kDebug, 0, "Move Draft [0(off),1(on)]"},  // 84
    {"AdvancedStamp", kEnvironment, 0, "New Neutral Draft Move [0(off),1(on)]"},  // 85
    {"KyrTFOProject_AutoPartitioning_GridPattern", kDebug, 1,  // 86
     "Grid Pattern Detection [0(off),1(on)]"},
    {"KyrTFOProject_AutoPartitioning_TargetLimitations", kDebug, 1,  // 87
     "Target Limitations [0(off),1(on)]"},
    {"KyrGTA_PairingThickness", kEnvironment, 0,  // 88
     "GTA Pairing Thickness [0(off),1(force on)]"},
    {"KyrTFOProject_AutoPartitioning_ConfigurationFile", kDebug, 0,  // 89
     "For Auto Partitioning - Use new configuration file format [0(off),1(on)]"},
    {"AdvancedStamp", kEnvironment, 0, "Keep Top for TMC - [0(off),1(on)]"},  // 90

};

// The mutable state, assigned as a whole by Reload. The two arrays have no initial values: Build
// must fill each row before the table is used. The filters start off.
struct Table {
  int defaults[kRows];
  int levels[kRows];
  // Indexed by test row, 0 or 1. The flag is separate from the text, so that having no tester at
  // all is distinct from any stored name.
  bool filtered[2] = {false, false};
  std::string filters[2];
};

// A debug switch: its integer value when present, else the default.
int DebugLevel(const char* name, int defaultLevel) {
  // Text that does not start with a number counts as 0, not as the default. For row 18, whose
  // default is 2, "3" gives 3, "on" gives 0, and only a missing switch gives 2.
  const char* value = KyrMathDebug::_stringGetEnv(name);
  return value ? std::atoi(value) : defaultLevel;
}

// The tester's name of a test row: the debug switch "KyrTFOProject_TestName", else the user
// name of the process.
void ReadFilter(Table& table, int which) {
  // Both filters are read from the same sources, so when Build fills both they hold the same name;
  // the two filter setters can make them differ.
  const char* name = KyrMathDebug::_stringGetEnv("KyrTFOProject_TestName");
  if (!name) name = KyrMathDebug::_stringGetEnv("USER");
  // With neither source present the filter stays off, and TestLevel then answers 0 whatever the
  // row's level.
  if (!name) return;
  table.filtered[which] = true;
  table.filters[which] = name;
}

// Works on a local table and leaves the current one alone, so the result depends on the switches
// and not on levels set earlier.
Table Build() {
  Table table;
  // Asked once per build, so that all kDebug rows follow the same answer. When it is false they
  // keep their defaults even if their switches are set.
  const bool debugging = KyrOrxDebugAvailable();
  for (int row = 0; row < kRows; ++row) {
    // A reference into the table, so that the adjustment for row 84 is also what
    // SetTFOProjectToDefaultLevel restores later.
    int& defaultLevel = table.defaults[row];
    defaultLevel = kTable[row].defaultLevel;
    // Must come before the level is derived, because the default is also the fallback of the
    // readers. When the versioning test holds, row 84 has default 1 and starts at 1 unless its
    // debug switch says otherwise; a switch of "0" gives level 0 with default 1.
    if (row == 84 && GetWeekVersioning("MoveDraftLevel1", 28, true)) defaultLevel = 1;
    int level = defaultLevel;
    // A kNone row takes neither branch and keeps its default, so row 47 ends at 0.
    if (kTable[row].read == kDebug && debugging)
      level = DebugLevel(kTable[row].name, defaultLevel);
    else if (kTable[row].read == kEnvironment)
      level = GetTFOProjectIntegerEnv(defaultLevel, kTable[row].name);
    // Comes after the switch has been read, so an active integrity check wins even over an
    // explicit "0". Only the level is forced: the default of row 5 stays 0, and resetting the row
    // to its default turns it off again.
    if (row == 5 && IsIntegrityActive("LiveBodyChecker", "")) level = 1;
    table.levels[row] = level;
  }
  // Needs the finished levels, so it follows the loop. A filter is read only for a test row that
  // is on now; if row 0 is turned on later by a setter, its filter is still off and tests get 0
  // until SetTFOProjectUserNameFilter is called.
  if (table.levels[0] != 0) ReadFilter(table, 0);
  if (table.levels[1] != 0) ReadFilter(table, 1);
  return table;
}

Table& Current() {
  // Built on the first call, so a static initializer elsewhere that asks for a level before
  // sLoaded is set still finds a complete table.
  static Table table = Build();
  return table;
}

// Built when the library is loaded, before any operator.
[[maybe_unused]] const bool sLoaded = (Current(), true);

// The same index serves the filter and the level because the two test rows are rows 0 and 1. With
// level 2 in row 0 and the filter "tester1", the name "tester1" gets 2, while "Tester1" or null
// gets 0.
int TestLevel(int which, const char* name) {
  const Table& table = Current();
  if (!table.filtered[which] || !name || table.filters[which] != name) return 0;
  return table.levels[which];
}

}  // namespace

int GetTFOProjectNumber() { return kRows; }

int GetTFOProjectLevel(KyrtfoProjectPilot::ProjectName row) { return Current().levels[row]; }

// A negative level counts as on too, since only 0 is off.
bool GetTFOProjectStatus(KyrtfoProjectPilot::ProjectName row) {
  return Current().levels[row] != 0;
}

const char* GetTFOProjectName(KyrtfoProjectPilot::ProjectName row) { return kTable[row].label; }

// Answers the default worked out by Build, which for row 84 can be 1 where kTable has 0.
int GetTFOProjectDefaultLevel(KyrtfoProjectPilot::ProjectName row) {
  return Current().defaults[row];
}

// The level is stored as given, without a check against the values listed in the label. It lasts
// until the next setter call on the row or a Reload.
void SetTFOProjectLevel(KyrtfoProjectPilot::ProjectName row, int level) {
  Current().levels[row] = level;
}

// Turning a multi-level row on this way selects level 1, not its default: row 18, default 2, goes
// to 1.
void SetTFOProjectStatus(KyrtfoProjectPilot::ProjectName row, unsigned char flag) {
  Current().levels[row] = flag ? 1 : 0;
}

// The switch is not read again: if it had put row 18 at 3, this call brings the row to 2. Reload
// is the way back to the switch's value.
void SetTFOProjectToDefaultLevel(KyrtfoProjectPilot::ProjectName row) {
  Current().levels[row] = Current().defaults[row];
}

int GetTFOOnlyForTestLevel(const char* name) { return TestLevel(0, name); }

bool GetTFOOnlyForTestStatus(const char* name) { return TestLevel(0, name) != 0; }

int GetTFOOnlyForTestLevel2(const char* name) { return TestLevel(1, name); }

bool GetTFOOnlyForTestStatus2(const char* name) { return TestLevel(1, name) != 0; }

// Changes only who passes the filter. Row 0 must also have a nonzero level before
// GetTFOOnlyForTestLevel answers anything but 0.
void SetTFOProjectUserNameFilter(const char* name) {
  Current().filtered[0] = true;
  Current().filters[0] = name;
}

void SetTFOProjectUserNameFilter2(const char* name) {
  Current().filtered[1] = true;
  Current().filters[1] = name;
}

// The new table is complete before it replaces the old one. Levels and name filters set since the
// last build are lost, while references obtained from Current stay valid because the object itself
// is kept.
void KyrtfoProjectPilotHooks::Reload() { Current() = Build(); }
