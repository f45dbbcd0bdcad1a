/*
 * Writes two kinds of text about running operators: single trace lines filtered by level and
 * operator kind, and a nested run-result report for one followed operator. Settings, outputs and
 * report data sit in one process-wide State, which S() builds from the debug switches at its first
 * use. TFOTraceFollowRunOfFirstOperator opens the report on its first call for an operator and
 * closes it on the second call for the same one. Between them, before-run and after-run calls must
 * come in pairs, since they move the depth up and down. In no-spam mode the standard output stays
 * detached, and the writers attach it just around their own lines.
 */
#include "KyrtfoUtilTrace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "KyrAdvancedExtTopOperator.h"
#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxTopOperator.h"
#include "KyrIPGMTopOperator.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxItfProtectedServices.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrUnicodeString.h"
#include "KyrVq_NOrx.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoProjectPilot.h"

namespace {

// Sizes the name table and the display switches, so a kind must lie in 0 to kKinds - 1 before it
// is used as an index.
constexpr int kKinds = KyrtfoUtilTrace_OperatorNameCount;
// Type code of bodies, used to ask operators for their body inputs and to check an object found by
// its tag before it is dumped as a body.
constexpr unsigned kBodyType = 0x8000004u;
constexpr const char* kDashes = "----------------------------------------------------------";

// The display names of the kinds; null stands for "Unknown".
const char* const kNames[kKinds] = {
    "DebugMessage", "ModifyFace", "SingleModifyFace", "TransformFace", "SingleTransformFace",
    "TransformFaceEngine", "DeformFace", "ThicknessFace", "DraftFace", "EraseFace",
    "LiveRemoveFace", "RemoveFeature", nullptr, nullptr, nullptr,
    // 15
    "RedoFeature", "ManifoldEditor", "WuzManipulate", "GetLiveResult", "CellManifoldsManager",
    "SelectFace", "DeformSubdiv", "ConvertSubDiv", "DeformShell", "BRepToDRep",
    "VariationalTransformCell", "FuzzyExtrapol", "XTrim", "SkinHolePlug", "RemoveEdgePlus",
    "ReplaceFace", "DRepDependencyUpdater", "Fillet", nullptr,
    // 34
    "Runner", "DispatchBody", "ClashStatus", "ComputeClash", "SolveClash", "SolveBodyClash",
    "SolveSystem", "LiveCompatible", "LiveDrawClosure", "LiveValidate", "Interrupt", "Defeature",
    "GroupOperator", nullptr,
    // 48
    "AdvancedRemoveFace", "LiveExtrapol", "OffsetDRepCreator", "SplitOperator",
    "SingleSplitOperator", "IndustryAssistant", "CircularShapeOperator", "PowerRevolPrismOperator",
    "LiveDRepGroupOpe", "CMManagerOpe", "CMManagerPCOnlyOpe", "FaceAnalyzer",
    "GlobalThicknessAnalyzer", "KyrGlobalFaceThicknessAnalyzer", "KyrGMLiveCreateBorderFaces",
    "KyrGMAdvancedStamp", "LocalAdvancedStampRecognizer", "MultipleSkinOffset", "RemoveDraft",
    nullptr, nullptr,
    // 69
    nullptr, "FilletScar", nullptr, nullptr, nullptr, nullptr, nullptr,
    "AutoPartitioning_QualityChecker", nullptr, "VolumeMerger", nullptr};

// Indexed directly by the value of the prefix, so the order must follow the enumeration from 0 to
// 9.
const char* const kPoints[10] = {
    "CONSTRUCTOR_BEGINNING",   "CONSTRUCTOR_END",   "RUN_BEGINNING",         "RUN_END",
    "RUN_FIRSTPASS_BEGINNING", "RUN_FIRSTPASS_END", "RUN_ALLPASS_BEGINNING", "RUN_ALLPASS_END",
    "DESTRUCTOR_BEGINNING",    "DESTRUCTOR_END"};

// Kinds out of range and kinds with a null entry both give "Unknown". ReadSettings builds switch
// names from this, so all unnamed kinds share the one switch KyrTFOTrace_Unknown.
const char* NameOf(int kind) {
  if (kind < 0 || kind >= kKinds || !kNames[kind]) return "Unknown";
  return kNames[kind];
}

// The switches of the debug readers count as unset while debugging is not available.
int DebugInt(const char* name, int fallback) {
  if (!KyrOrxDebugAvailable()) return fallback;
  const char* text = KyrMathDebug::_stringGetEnv(name);
  // atoi answers 0 for text that is not a number, so a switch set to "yes" counts as off; it takes
  // a non-zero number to turn it on.
  return text ? std::atoi(text) : fallback;
}

const char* DebugText(const char* name) {
  return KyrOrxDebugAvailable() ? KyrMathDebug::_stringGetEnv(name) : nullptr;
}

// A CPU and elapsed-time timer in milliseconds since it was made.
struct Timer {
  // Both start points are taken when the object is made, so a restart means making a new Timer.
  std::clock_t cpu = std::clock();
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  unsigned Cpu() const {
    // The factor 1000.0 makes the calculation a floating one, so the division loses no fraction
    // before the final cut to whole milliseconds.
    return static_cast<unsigned>((std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC);
  }
  unsigned Elapsed() const {
    // The steady clock does not follow changes of the system time, so a wait measured with it
    // cannot jump.
    return static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - wall)
                                     .count());
  }
};

// A file output stream and the trace stream over it.
struct FileOutput {
  // The stream `out` writes into `file`, so it must go first. Declaring it second gives that order
  // on destruction, and Close keeps the same order.
  std::unique_ptr<std::ofstream> file;
  std::unique_ptr<KyrOrxOutput> out;
  // An existing file is emptied. Call Close before opening again, because replacing `file` while
  // `out` still refers to the old one would leave `out` without its stream. On failure `file` is
  // null again and false is answered.
  bool Open(const std::string& path) {
    file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) {
      file.reset();
      return false;
    }
    out = std::make_unique<KyrOrxOutput>(*file);
    return true;
  }
  // Can be called on an output that is not open; the flush is then skipped and the resets do
  // nothing.
  void Close() {
    if (out) out->Flush();
    out.reset();
    file.reset();
  }
};

struct State {
  // Settings.
  bool noSpam = false, cpuTime = false, beep = false, runResult = false, htmlFile = false;
  // Two values mean "not set": a run level filter of 0 is replaced by 4 when it is first needed,
  // and a negative body limit means no limit.
  int maxLevel = 0, minLevel = 0, runLevelFilter = 0, bodyLimit = -1;
  std::string hide;
  bool hasHide = false;
  // The word "console" selects the standard output; other text is taken as a file path.
  std::string path = "console";
  bool display[kKinds] = {};
  // Outputs.
  KyrOrxOutput* traceOut = nullptr;
  // Owns the stream that traceOut points to when the path names a file. With "console", traceOut
  // points to the standard output instead, and it is null when the file could not be opened, which
  // silences the level traces.
  FileOutput traceFile;
  // Points to the standard output or into runFile, without owning either; null while there is
  // nowhere to write the report.
  KyrOrxOutput* runOut = nullptr;
  FileOutput runFile;
  // Run-result state.
  const KyrTopOperator* first = nullptr;
  // `depth` is the nesting of the current run, 1 for the followed operator. `lastDepth` is the
  // depth of the latest run begun or ended, and comparing the two tells which stretch of time lies
  // between runs.
  int callCounter = 0, runNumber = 0, depth = 0, lastDepth = 0;
  std::unique_ptr<Timer> timer;
  std::unique_ptr<std::vector<unsigned>> startTimes, endTimes;  // entries 1..filter
  // Tags of the bodies met, in order of first meeting. A body is named in the report by its
  // position here, counted from 1: the first tag is "B1".
  std::unique_ptr<std::vector<uint32_t>> tags;
  // True from the start of a timed report until the first interrupt message, so that one alone
  // sets firstInterruptTime.
  bool firstInterruptPending = false;
  bool interrupted = false;
  unsigned firstInterruptTime = 0;
};

void OpenTraceOutput(State& s) {
  // The trace file is closed unless the standard output was in use. traceOut is cleared before the
  // new output is tried, so a failed open leaves it null and not pointing to a closed stream.
  if (s.traceOut != &KyrOrxOutput::GetOut()) s.traceFile.Close();
  s.traceOut = nullptr;
  if (s.path == "console") {
    s.traceOut = &KyrOrxOutput::GetOut();
  } else if (s.traceFile.Open(s.path)) {
    s.traceOut = s.traceFile.out.get();
  }
}

void ReadSettings(State& s) {
  s.noSpam = DebugInt("KyrGMTessformOperator_NoSpam", 0) != 0;
  s.cpuTime = DebugInt("KyrGMTessformOperator_CPUTimeTrace", 0) != 0;
  s.beep = DebugInt("KyrGMTessformOperator_BeepTrace", 0) != 0;
  s.runResult = DebugInt("KyrGMTessformOperator_RunResult", 0) != 0;
  s.htmlFile = DebugInt("KyrGMTessformOperator_RunResultFileMode", 0) != 0;
  s.maxLevel = DebugInt("KyrGMTessformOperator_MaxLevelTrace", 0);
  s.minLevel = DebugInt("KyrGMTessformOperator_MinLevelTrace", 0);
  s.runLevelFilter = DebugInt("KyrGMTessformOperator_RunLevelFilter", 0);
  // Read with KyrGetEnv and not through DebugInt, so this limit also applies while debugging is
  // not available.
  const char* limit = KyrGetEnv("KyrGMTessformOperator_NbMaxDisplayBodyTrace");
  s.bodyLimit = limit ? std::atoi(limit) : -1;
  const char* hide = DebugText("KyrGMTessformOperator_HideOperatorTrace");
  s.hasHide = hide != nullptr;
  s.hide = hide ? hide : "";
  const char* path = DebugText("KyrGMTessformOperator_PathNameTrace");
  // An unset or empty path means "console". Longer text is cut to its first 499 characters, as in
  // SetTFOTracePathName.
  s.path = path && *path ? std::string(path).substr(0, 499) : "console";
  OpenTraceOutput(s);
  // With no kind switched on, all are shown; as soon as one switch is set, only the kinds whose
  // switches are set remain.
  bool any = false;
  for (int kind = 0; kind < kKinds; ++kind) {
    const std::string name = std::string("KyrTFOTrace_") + NameOf(kind);
    s.display[kind] = DebugInt(name.c_str(), 0) != 0;
    any = any || s.display[kind];
  }
  if (!any) std::fill(std::begin(s.display), std::end(s.display), true);
  // A standard output detached by no-spam stays so.
  if (s.noSpam) KyrOrxOutput::GetOut().SetDetached(true);
}

// The process-wide state, read from the switches at its first use (and again, as in a new
// process, after the test hook that forgets every value read once).
State& S() {
  static std::unique_ptr<State> state;
  // The counter goes up when KyrReadOnce runs the lambda: at the first call, and again after its
  // values have been forgotten. The first call gets 1 while `seen` is 0, so the state is built;
  // later calls get 1 again and keep it; after a reset the value is 2 and the state is rebuilt.
  static KyrReadOnce<unsigned> generation;
  static unsigned made = 0;
  const unsigned current = generation.Get([] { return ++made; });
  static unsigned seen = 0;
  if (!state || seen != current) {
    if (state) {
      // Undoes what the old state did to shared outputs: the standard output is attached again and
      // the files are closed before ReadSettings may detach or reopen them.
      KyrOrxOutput::GetOut().SetDetached(false);
      state->runFile.Close();
      state->traceFile.Close();
    }
    state = std::make_unique<State>();
    // ReadSettings and OpenTraceOutput take the state as a parameter and must not call S(): `seen`
    // is updated only after they return, so a call from there would start another rebuild.
    ReadSettings(*state);
    seen = current;
  }
  return *state;
}

// Attach and Detach act only in no-spam mode and are not counted. With nested pairs the inner
// Detach would already end the outer one, so helpers such as CodeLine leave the pair to their
// caller.
void Attach() {
  if (S().noSpam) KyrOrxOutput::GetOut().SetDetached(false);
}
void Detach() {
  if (S().noSpam) KyrOrxOutput::GetOut().SetDetached(true);
}

bool Shown(int level, int kind) {
  // Both level bounds are inclusive. With the default bounds of 0 and 0, level 1 is hidden until
  // the maximum is raised to at least 1.
  State& s = S();
  return s.traceOut && kind >= 0 && kind < kKinds && level >= s.minLevel && level <= s.maxLevel &&
         s.display[kind];
}

// "Time CPU (ms) - " cpu " - Time Elapsed (ms)- " elapsed " - " on the trace output; makes the
// timer when there is none.
void CpuFragment() {
  State& s = S();
  // The timer is made before the output is tested, so a call serves to start the timer even when
  // there is no trace output to write on.
  if (!s.timer) s.timer = std::make_unique<Timer>();
  if (!s.traceOut) return;
  *s.traceOut << "Time CPU (ms) - " << s.timer->Cpu() << " - Time Elapsed (ms)- "
              << s.timer->Elapsed() << " - ";
}

// ---- Run-result lines -------------------------------------------------------------------

enum class Status { kNone, kRun, kOk, kKo };

// Asked again for each column, so text and HTML lines are built by the same code.
const char* Separator() { return S().htmlFile ? "</TD><TD>" : " : "; }

// Opens the row and its first cell in HTML; in text the prefix and separator give "TFOTRACE : ".
void LineStart(KyrOrxOutput& out) {
  if (S().htmlFile)
    out << "<TR><TD>";
  else
    out << "TFOTRACE" << Separator();
}

void LineEnd(KyrOrxOutput& out) {
  if (S().htmlFile) out << "</TD></TR>";
  out << "\n";
}

// The time columns when a timer exists: the CPU time, the duration or six blanks. Answers the
// CPU time written (0 without timer).
unsigned TimeColumns(KyrOrxOutput& out, bool hasDuration, unsigned duration) {
  State& s = S();
  // Without a timer the columns are left out altogether, not written blank.
  if (!s.timer) return 0;
  const unsigned now = s.timer->Cpu();
  out.Printf("%.3fs", now / 1000.0);
  out << Separator();
  if (hasDuration)
    out.Printf("%.3fs", duration / 1000.0);
  else
    out << "      ";
  out << Separator();
  return now;
}

// The status words are padded to four characters, and the absent status writes four blanks, so the
// column keeps its width.
void WriteStatus(KyrOrxOutput& out, Status status) {
  const bool html = S().htmlFile;
  const char* text = status == Status::kRun  ? "Run "
                     : status == Status::kOk ? "Ok  "
                     : status == Status::kKo ? "Ko  "
                                             : nullptr;
  if (!text) {
    out << "    ";
  } else if (html) {
    const char* colour = status == Status::kRun  ? "#999999"
                         : status == Status::kOk ? "#009900"
                                                 : "#990000";
    out << "<font color=\"" << colour << "\"><b>" << text << "</font></b>";
  } else if (status == Status::kRun) {
    out << text;
  } else {
    // In text the colour is changed just around the word; SetColor(7) follows, as it does after
    // the report heading.
    out.SetColor(status == Status::kOk ? 10 : 12);
    out << text;
    out.SetColor(7);
  }
  out << Separator();
}

void Indentation(KyrOrxOutput& out, int depth) {
  // Depth 1 gets no dashes and depth 3 gets "----", two dashes for each level below the first.
  for (int i = 1; i < depth; ++i) out << "--";
}

const char* OperatorName(const KyrTopOperator* op, const char* name) {
  // The operator's own identifier wins over the given name, which serves runs reported without an
  // operator.
  if (op && op->GetOperatorId()) return op->GetOperatorId();
  return name ? name : "unknown";
}

uint32_t TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetTag()) : 0u;
}

// The position of `tag` in the body list (from 1), 0 when absent.
int PositionOf(uint32_t tag) {
  // The tag list must exist, as it does between the start and the end of a following; the callers
  // test s.tags before they come here.
  const std::vector<uint32_t>& tags = *S().tags;
  auto found = std::find(tags.begin(), tags.end(), tag);
  return found == tags.end() ? 0 : static_cast<int>(found - tags.begin()) + 1;
}

void AddTag(uint32_t tag) {
  // Tags are added at the end and none is removed while a report runs, so a body keeps its number
  // throughout the report.
  if (PositionOf(tag) == 0) S().tags->push_back(tag);
}

// The input objects of an operator for the journal check (both kinds, bodies), or the body.
KyrListPtrKyrIOrxObject InputsOf(KyrTopOperator* op, KyrBody* body) {
  // Operators are asked in both journal modes, so inputs known in just one of them are found as
  // well. Without an operator the list holds the given body alone.
  KyrListPtrKyrIOrxObject objects;
  if (op) {
    bool defined = false;
    op->GetInputObjectsForJournal(defined, objects, KyrTopCheckJournalType_NoCopyMode, kBodyType);
    op->GetInputObjectsForJournal(defined, objects, KyrTopCheckJournalType_CopyMode, kBodyType);
  } else {
    objects.Append(body);
  }
  return objects;
}

// The photo of a body of the report, taken while the photo debug key is on; in an HTML report
// the line shows it (the image is named after the body's tag in the record directory).
void Photo(KyrOrxOutput& out, KyrIOrxObject* object) {
  auto* body = dynamic_cast<KyrBody*>(object);
  // Objects that are not bodies, and null ones, are passed over.
  if (!body) return;
  TFOTraceCreateBodyPhoto(*body, KyrUnicodeString("TFOPhoto"), KyrtfoUtilTrace::ImageNameByTag,
                          nullptr, 460);
  // The photo call above comes before this test, so it is made for text reports too; only the
  // image link is limited to HTML.
  if (!S().htmlFile || !KyrVq_NOrx::GetDebug("TFOPhoto")) return;
  const std::string directory = KyrVq_NOrx::GetRecordDirectory();
  if (directory.empty()) return;
  out << "<img src=\"" << directory << "/" << TagOf(object) << ".jpg\">";
}

// The time of `depth` in a per-depth array, null for a depth the array has no entry for (the
// filter may have been raised since the array was made): such times are neither kept nor read.
unsigned* TimeAt(std::vector<unsigned>& times, int depth) {
  // The arrays hold filter + 1 entries with entry 0 unused: a filter of 4 gives five entries and
  // accepts depths 1 to 4.
  if (depth < 1 || depth >= static_cast<int>(times.size())) return nullptr;
  return &times[static_cast<size_t>(depth)];
}

void CodeLine(int level, unsigned difference) {
  State& s = S();
  // A stretch shorter than a millisecond comes in as 0 and gets no line. The caller must have
  // attached the output.
  if (difference == 0 || !s.runOut) return;
  KyrOrxOutput& out = *s.runOut;
  LineStart(out);
  TimeColumns(out, true, difference);
  out << level << Separator() << "Code" << Separator();
  Indentation(out, level);
  // The time lies between nested runs, so it belongs to the enclosing operator, one level up: a
  // line of level 2 speaks of the operator of level 1.
  out << "Code in the operator of level " << level - 1;
  LineEnd(out);
}

// Answers the CPU time written on the line, or 0 when nothing or no time was written. A caller
// keeps this value and passes it as `startTime` of a later message to get a duration.
unsigned MessageLine(const char* text, Status status, KyrBody* body, unsigned startTime) {
  State& s = S();
  if (!s.runOut || !s.runResult || s.depth > s.runLevelFilter) return 0;
  Attach();
  KyrOrxOutput& out = *s.runOut;
  LineStart(out);
  unsigned written = 0;
  if (startTime != 0 && s.timer)
    written = TimeColumns(out, true, s.timer->Cpu() - startTime);
  else
    written = TimeColumns(out, false, 0);
  // Comes after the columns, so this line has none; the new timer serves the lines that follow.
  if (startTime != 0 && !s.timer) s.timer = std::make_unique<Timer>();
  out << s.depth << Separator();
  WriteStatus(out, status);
  Indentation(out, s.depth);
  out << (text ? text : "unknown");
  if (!out.IsDetached() && s.tags) {
    // One separator here and one before the body skip the input column, so the body lands in the
    // result column that AfterRun also uses.
    out << Separator();
    if (body) {
      AddTag(TagOf(body));
      out << Separator() << " B" << PositionOf(TagOf(body)) << " ";
    }
  }
  LineEnd(out);
  Detach();
  return written;
}

// The result of the operator or the given body, asked with the standard output detached; a
// platform error raised meanwhile counts as no result.
KyrBody* ResultOf(KyrTopOperator* op, KyrBody* result) {
  if (!op) return result;
  KyrOrxOutput& std_out = KyrOrxOutput::GetOut();
  // The earlier setting is remembered and put back on the normal path and on a platform error, so
  // an output that was already detached stays detached.
  const bool wasDetached = std_out.IsDetached();
  std_out.SetDetached(true);
  KyrBody* body = nullptr;
  try {
    body = op->GetResult();
  } catch (KyrError& error) {
    std_out.SetDetached(wasDetached);
    // The "not yet built" error is passed on to the caller, after the output has been put back;
    // other platform errors are flushed and count as no result.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    body = nullptr;
  }
  std_out.SetDetached(wasDetached);
  return body;
}

void BeforeRun(KyrTopOperator* op, const char* name, KyrBody* body) {
  State& s = S();
  if (!s.runResult) return;
  // Counted before the filter is tested, because AfterRun counts down for filtered runs too and
  // the depth would drift without this.
  ++s.depth;
  if (s.depth > s.runLevelFilter) return;
  // Inputs are numbered at the start of a run, so they get their B numbers before the bodies that
  // the run makes.
  if (s.tags && (op || body))
    for (KyrIOrxObject* object : InputsOf(op, body)) AddTag(TagOf(object));
  if (s.timer && s.startTimes) {
    unsigned* start = TimeAt(*s.startTimes, s.depth);
    if (start) *start = s.timer->Cpu();
    if (s.endTimes) {
      Attach();
      // Going deeper, the time since the enclosing run began is its own code: with a parent
      // started at 100 ms and its first child at 130 ms, a line of 30 ms is written.
      if (s.lastDepth < s.depth) {
        const unsigned* before = TimeAt(*s.startTimes, s.lastDepth);
        if (start && before) CodeLine(s.lastDepth, *start - *before);
        s.lastDepth = s.depth;
      } else if (s.lastDepth == s.depth && s.lastDepth >= 2) {
        const unsigned* end = TimeAt(*s.endTimes, s.depth);
        if (start && end) CodeLine(s.depth, *start - *end);
      }
      Detach();
    }
  }
  if (!s.runOut) return;
  Attach();
  KyrOrxOutput& out = *s.runOut;
  LineStart(out);
  TimeColumns(out, false, 0);
  out << s.depth << Separator();
  WriteStatus(out, Status::kRun);
  Indentation(out, s.depth);
  out << OperatorName(op, name);
  // The HTML report names the input and result columns on the run line; AfterRun fills them on the
  // closing line.
  if (s.htmlFile) out << Separator() << "input" << Separator() << "result ";
  LineEnd(out);
  Detach();
}

void AfterRun(KyrTopOperator* op, unsigned char success, const char* name, KyrBody* input,
              KyrBody* result) {
  State& s = S();
  if (!s.runOut || !s.runResult) return;
  // Runs below the filter write nothing; they just take back the step that BeforeRun made.
  if (s.depth > s.runLevelFilter) {
    --s.depth;
    return;
  }
  Attach();
  unsigned duration = 0;
  if (s.timer && s.startTimes && s.endTimes) {
    const unsigned now = s.timer->Cpu();
    const unsigned* start = TimeAt(*s.startTimes, s.depth);
    unsigned* end = TimeAt(*s.endTimes, s.depth);
    if (start) duration = now - *start;
    if (end) *end = now;
    const unsigned* deeperEnd = TimeAt(*s.endTimes, s.lastDepth);
    // When deeper runs came before, the time since the last of them ended is this operator's
    // remaining code: a child ended at 240 ms and a parent at 250 ms give a line of 10 ms.
    if (s.lastDepth > s.depth && end && deeperEnd) CodeLine(s.depth, *end - *deeperEnd);
  }
  KyrOrxOutput& out = *s.runOut;
  LineStart(out);
  TimeColumns(out, true, duration);
  out << s.depth << Separator();
  WriteStatus(out, success ? Status::kOk : Status::kKo);
  Indentation(out, s.depth);
  out << OperatorName(op, name);
  if (!out.IsDetached() && s.tags && (op || input)) {
    out << Separator();
    const KyrListPtrKyrIOrxObject objects = InputsOf(op, input);
    // A negative limit shows all inputs. With a limit of 2 and five inputs the first two are
    // written, followed by "... ".
    const int shown = s.bodyLimit < 0 ? objects.Size() : std::min(s.bodyLimit, objects.Size());
    for (int i = 1; i <= shown; ++i) {
      out << " B" << PositionOf(TagOf(objects[i])) << " ";
      Photo(out, objects[i]);
    }
    if (shown < objects.Size()) out << "... ";
    if (KyrBody* made = ResultOf(op, result)) {
      // The result is numbered after the inputs. A result that is one of the bodies already met
      // keeps its earlier number.
      AddTag(TagOf(made));
      out << Separator() << " B" << PositionOf(TagOf(made)) << " ";
      Photo(out, made);
    }
  }
  LineEnd(out);
  Detach();
  // Closes an interrupted report at the outermost run. With a first request at 1500 ms and the end
  // at 1720 ms it writes "Interrupt after 1.500s" and "Exit 0.220s after first interruption".
  if (s.depth == 1 && s.timer && !s.firstInterruptPending && s.interrupted && s.runOut) {
    Attach();
    *s.runOut << kDashes << "\n";
    Detach();
    char line[80];
    std::snprintf(line, sizeof line, "Interrupt after %.3fs", s.firstInterruptTime / 1000.0);
    // MessageLine attaches and detaches by itself, so it is called outside the pair above, and
    // before the depth is lowered, because it writes the current depth.
    MessageLine(line, Status::kNone, nullptr, 0);
    std::snprintf(line, sizeof line, "Exit %.3fs after first interruption",
                  (s.timer->Cpu() - s.firstInterruptTime) / 1000.0);
    MessageLine(line, Status::kNone, nullptr, 0);
  }
  // Must be set before the depth is lowered: the next BeforeRun or the parent's AfterRun compares
  // against the depth that has just ended.
  s.lastDepth = s.depth;
  --s.depth;
}

// The list of the bodies met, closing a following.
void BodyList(KyrTopOperator* op) {
  State& s = S();
  if (!s.tags || !s.runOut) return;
  KyrOrxOutput& out = *s.runOut;
  Attach();
  if (s.htmlFile)
    out << "</table><br><H3>Body List<H3><table border=\"1\">";
  else
    out << "\n"
        << " --- Body List ---";
  out << "\n";
  const std::vector<uint32_t>& tags = *s.tags;
  const int count = static_cast<int>(tags.size());
  // The last body is written even beyond the limit: with a limit of 2 and five bodies the list
  // shows B1, B2, " ... " and B5.
  const int shown = s.bodyLimit < 0 ? count : std::min(s.bodyLimit, count);
  // `k` is the B number, counted from 1, hence the k - 1 for the position in the vector.
  auto line = [&](int k) {
    const uint32_t tag = tags[static_cast<size_t>(k - 1)];
    if (s.htmlFile)
      out << "<tr><td> B" << k << " </td><td> tag" << tag << " </td></tr>";
    else
      out << " B" << k << " : tag" << tag;
    out << "\n";
    if (GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(13)) == 0 && tag != 0) {
      // The report keeps tags and not pointers, so the body is looked up again in the operator's
      // factory. Without an operator or factory the object stays null, and `op` is not used below.
      KyrGeoFactory* factory = op ? op->GetFactory() : nullptr;
      KyrOrxObject* object = factory ? factory->FindObjectFromTag(static_cast<int>(tag)) : nullptr;
      if (object && object->IsATypeOf(kBodyType))
        KyrtfoBodyUtil::DumpTopoAndDRep(dynamic_cast<KyrBody*>(object->GetInterface()),
                                        op->GetSoftwareConfiguration(), out);
    }
  };
  for (int k = 1; k <= shown; ++k) line(k);
  if (shown < count) {
    out << " ... "
        << "\n";
    line(count);
  }
  if (s.htmlFile) out << "</table>";
  out << "\n";
  Detach();
}

}  // namespace

// ---- Level traces -----------------------------------------------------------------------

void TFOTraceLevel1or2(KyrtfoUtilTrace_OperatorName kind, KyrtfoUtilTrace_Level1Prefix point,
                       unsigned char newLine) {
  State& s = S();
  if (!s.traceOut) return;
  // Level 1 is kept for the outermost two points of an operator's life, the start of its
  // constructor and the end of its destructor; the other points are level 2.
  const int level =
      point == KyrtfoUtilTrace_CONSTRUCTOR_BEGINNING || point == KyrtfoUtilTrace_DESTRUCTOR_END ? 1
                                                                                                : 2;
  Attach();
  if (Shown(level, kind)) {
    KyrOrxOutput& out = *s.traceOut;
    out << "GMTFO - Level" << level << " - " << NameOf(kind) << "  - ";
    if (s.cpuTime) CpuFragment();
    if (point >= 0 && point <= 9) out << kPoints[point];
    // Without the line end the line stays open, so that the caller can add text to it.
    if (newLine) out << "\n";
  }
  Detach();
}

void TFOTraceLevelN(int level, KyrtfoUtilTrace_OperatorName kind, const char* text,
                    const int32_t* result, unsigned char newLine) {
  State& s = S();
  if (!s.traceOut) return;
  Attach();
  if (Shown(level, kind)) {
    KyrOrxOutput& out = *s.traceOut;
    out << "GMTFO - Level" << level << " - " << NameOf(kind);
    if (s.cpuTime) CpuFragment();
    out << "  - " << (text ? text : "");
    if (result) {
      // The code is compared unsigned because a failure such as 0x80004005 is negative as a 32-bit
      // signed value. Codes other than these three are written as "hresult to code".
      const uint32_t code = static_cast<uint32_t>(*result);
      out << (code == 0u            ? "S_OK"
              : code == 1u          ? "S_FALSE"
              : code == 0x80004005u ? "E_FAIL"
                                    : "hresult to code");
    }
    if (newLine) out << "\n";
  }
  Detach();
}

void TFOTraceLevelN(int level, int kind, const char* text) {
  // Out-of-range kinds are dropped before the cast. This form writes no result and leaves the line
  // open.
  if (kind < 0 || kind >= kKinds) return;
  TFOTraceLevelN(level, static_cast<KyrtfoUtilTrace_OperatorName>(kind), text, nullptr, 0);
}

KyrOrxOutput* GetTFOTraceOuput(int level, KyrtfoUtilTrace_OperatorName kind) {
  // A null answer means the level or kind is not shown. The stream is handed out without being
  // attached, so in no-spam mode the caller attaches it with TFOTraceRestoreOrxoutForNoSpam and
  // detaches it again afterwards.
  return Shown(level, kind) ? S().traceOut : nullptr;
}

KyrOrxOutput* GetTFOTraceOuput(int level, int kind) {
  if (kind < 0 || kind >= kKinds) return nullptr;
  return GetTFOTraceOuput(level, static_cast<KyrtfoUtilTrace_OperatorName>(kind));
}

void TFOTraceBeep() {
  State& s = S();
  if (!s.beep || !s.traceOut) return;
  Attach();
  *s.traceOut << "Beep" << '\a' << "\n";
  Detach();
}

void WaitOnlyForDebug(unsigned int milliseconds) {
  State& s = S();
  // Spells out the Shown test for level 2 and the Interrupt kind. It governs the message alone;
  // the wait below happens in either case.
  if (s.display[KyrtfoUtilTrace_Interrupt] && s.maxLevel >= 2 && s.minLevel <= 2 && s.traceOut) {
    Attach();
    KyrOrxOutput& out = *s.traceOut;
    out << "GMTFO - Level" << 2 << " - "
        << "Interrupt";
    if (s.cpuTime) CpuFragment();
    out << "  - ";
    out.Printf("For debug : Wait %d ms", static_cast<int>(milliseconds));
    out << "\n";
    Detach();
  }
  if (milliseconds == 0) return;
  const Timer wait;
  // The loop waits actively, so the time also counts as CPU time in the columns of a running
  // report.
  while (wait.Elapsed() < milliseconds) {
  }
}

void TFOTraceDisableOrxoutForNoSpam() { Detach(); }

void TFOTraceRestoreOrxoutForNoSpam() { Attach(); }

// ---- Run-result report ------------------------------------------------------------------

void TFOTraceFollowRunOfFirstOperator(const KyrAdvancedExtTopOperator* extension,
                                      unsigned char success) {
  State& s = S();
  KyrTopOperator* op = extension ? extension->GetTopOperator() : nullptr;
  // With the report off, the function still keeps track of the first operator for
  // TFOTraceIsFirstOperator: one call sets it and the next call for the same operator clears it.
  if (!s.runResult || !op) {
    if (s.first) {
      if (s.first == op) s.first = nullptr;
    } else {
      s.first = op;
    }
    return;
  }
  if (s.first) {
    // Another operator arriving during a following is a nested one and changes nothing here; its
    // lines come from the before-run and after-run calls.
    if (s.first != op) return;
    // The end of the following.
    AfterRun(op, success, nullptr, nullptr, nullptr);
    // The list must be written while the tags exist and runOut is open, so both are given up only
    // afterwards.
    BodyList(op);
    if (s.htmlFile && s.runOut) {
      *s.runOut << "</body></html>"
                << "\n";
      s.runFile.Close();
      s.runOut = nullptr;
    }
    s.first = nullptr;
    s.startTimes.reset();
    s.endTimes.reset();
    s.tags.reset();
    return;
  }
  const char* id = op->GetOperatorId();
  const std::string identifier = id ? id : "";
  // A hidden operator returns before `first` is set, so the next operator that reports, possibly
  // one nested in it, can become the followed one.
  if (GetWeekVersioning("TFOTRACE_HIDEOPE", 13, true) && s.hasHide && !s.hide.empty() &&
      identifier.find(s.hide) != std::string::npos)
    return;
  // The runner gets one line in text mode and is not followed either, which leaves the report to
  // an operator that comes after it.
  if (identifier == "GMTessformRunner") {
    if (s.htmlFile) return;
    Attach();
    KyrOrxOutput::GetOut() << "\n"
                           << "TFOTRACE : 0 : Run  :" << identifier << "\n"
                           << "\n";
    Detach();
    return;
  }
  if (GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(13)) >= 2 &&
      (identifier == "KyrPersistentCellsBasedCellManifoldsManagerOperator" ||
       identifier == "GMTessformMirrorNavigator"))
    return;

  ++s.callCounter;
  s.runNumber = const_cast<KyrAdvancedExtTopOperator*>(extension)->GetNumberOfRun() + 1;
  s.depth = 0;
  // BeforeRun raises the depth from 0 to 1, which then equals lastDepth, so no code line is
  // written ahead of the first run.
  s.lastDepth = 1;
  // Must come before the time arrays are made, since their size is taken from the filter.
  if (s.runLevelFilter == 0) s.runLevelFilter = 4;
  if (s.htmlFile) {
    std::string file = s.path;
    // Without a path of its own the report gets a name made from the call counter and run number,
    // ending for example in "Call#3_Run#1.html", so later reports in the process do not overwrite
    // it.
    if (file == "console") {
      char name[160];
      std::snprintf(name, sizeof name, "%s%s%d%s%d%s", "E", ":\\tmp\\tfotrace_RunResult_Call#",
                    s.callCounter, "_Run#", s.runNumber, ".html");
      file = name;
    }
    s.runFile.Close();
    s.runOut = s.runFile.Open(file) ? s.runFile.out.get() : nullptr;
  } else {
    KyrOrxOutput::GetOut().SetDetached(false);
    s.runOut = &KyrOrxOutput::GetOut();
    // A text report turns no-spam on, so that other output of the operators does not mix with its
    // lines. It is not turned off at the end of the following.
    if (!s.noSpam) SetTFOTraceNoSpam(1);
  }
  if (s.cpuTime && !s.timer) CpuFragment();
  s.first = op;
  // One entry more than the filter, so that depths can be used as indices from 1.
  s.startTimes = std::make_unique<std::vector<unsigned>>(s.runLevelFilter + 1, 0u);
  s.endTimes = std::make_unique<std::vector<unsigned>>(s.runLevelFilter + 1, 0u);
  s.tags = std::make_unique<std::vector<uint32_t>>();
  s.interrupted = false;
  if (!id || !s.runOut) return;
  Attach();
  KyrOrxOutput& out = *s.runOut;
  if (s.htmlFile) {
    out << "<html><body><hr><h1>" << identifier << " : run = " << s.runNumber
        << "</h1><hr><table BORDER=\"1\">"
        << "\n";
  } else {
    out << "\n";
    out.SetColor(11);
    out << kDashes << "\n"
        << "TFOTRACE : " << identifier << " : run = " << s.runNumber << "\n"
        << kDashes << "\n";
    out.SetColor(7);
  }
  Detach();
  if (s.timer) {
    // The timer is made anew so that the times of the report count from the start of this operator
    // and not from an earlier trace.
    s.timer.reset();
    Attach();
    CpuFragment();
    Detach();
    s.firstInterruptTime = 0;
    s.firstInterruptPending = true;
  }
  // Opens depth 1 for the followed operator; the matching AfterRun is made by the closing call of
  // this function.
  BeforeRun(op, nullptr, nullptr);
}

unsigned char TFOTraceIsFirstOperator(const KyrAdvancedExtTopOperator* extension) {
  State& s = S();
  // Without an extension the question becomes whether no operator is being followed at the moment.
  if (!extension) return s.first ? 0 : 1;
  KyrTopOperator* op = extension->GetTopOperator();
  return op && op == s.first ? 1 : 0;
}

void TFOTraceBeforeRun(KyrTopOperator* op, const char* name, KyrBody* body) {
  BeforeRun(op, name, body);
}

void TFOTraceBeforeRun(KyrIOrxTopOperator* op) {
  // An interface with no operator behind it is ignored, here and in the matching after-run form,
  // so the depth stays balanced.
  if (KyrTopOperator* handled = KyrOrxItfProtectedServices::GetHandledObject<KyrTopOperator>(op))
    BeforeRun(handled, nullptr, nullptr);
}

void TFOTraceBeforeRun(KyrIPGMTopOperator* op) {
  if (KyrTopOperator* handled = KyrOrxItfProtectedServices::GetHandledObject<KyrTopOperator>(op))
    BeforeRun(handled, nullptr, nullptr);
}

// For steps that have no operator object: the line carries the name, and no inputs are recorded.
void TFOTraceBeforeRun(const char* name) { BeforeRun(nullptr, name, nullptr); }

void TFOTraceAfterRun(KyrTopOperator* op, unsigned char success, const char* name, KyrBody* input,
                      KyrBody* result) {
  AfterRun(op, success, name, input, result);
}

void TFOTraceAfterRun(KyrIOrxTopOperator* op, unsigned char success) {
  if (KyrTopOperator* handled = KyrOrxItfProtectedServices::GetHandledObject<KyrTopOperator>(op))
    AfterRun(handled, success, nullptr, nullptr, nullptr);
}

void TFOTraceAfterRun(KyrIPGMTopOperator* op, unsigned char success) {
  if (KyrTopOperator* handled = KyrOrxItfProtectedServices::GetHandledObject<KyrTopOperator>(op))
    AfterRun(handled, success, nullptr, nullptr, nullptr);
}

void TFOTraceAfterRun(const char* name, unsigned char success) {
  AfterRun(nullptr, success, name, nullptr, nullptr);
}

unsigned int TFOTraceMessage1Run(const char* text) {
  // Keep the answer for TFOTraceMessage2Result: if 400 is returned here and the result is reported
  // at 650 ms, the duration is written as "0.250s". A start time of 0 means no duration.
  return MessageLine(text, Status::kRun, nullptr, 0);
}

void TFOTraceMessage2Result(const char* text, unsigned char success, KyrBody* body,
                            unsigned int startTime) {
  MessageLine(text, success ? Status::kOk : Status::kKo, body, startTime);
}

void TFOTraceInterruptMessage() {
  State& s = S();
  s.interrupted = true;
  // The first request fixes the time that the closing lines of the report refer to; later ones are
  // written without changing it.
  if (s.firstInterruptPending) {
    s.firstInterruptPending = false;
    if (s.timer) s.firstInterruptTime = s.timer->Cpu();
    MessageLine("First InterruptionRequest TRUE", Status::kNone, nullptr, 0);
  } else {
    MessageLine("InterruptionRequest TRUE", Status::kNone, nullptr, 0);
  }
}

// ---- Settings ---------------------------------------------------------------------------

unsigned char GetTFOTraceBeep() { return S().beep ? 1 : 0; }
unsigned char GetTFOTraceCPUTime() { return S().cpuTime ? 1 : 0; }
int GetTFOTraceMaxLevel() { return S().maxLevel; }
int GetTFOTraceMinLevel() { return S().minLevel; }
unsigned char GetTFOTraceNoSpam() { return S().noSpam ? 1 : 0; }

unsigned char GetTFOTraceOperatorDisplayStatus(KyrtfoUtilTrace_OperatorName kind) {
  if (kind < 0 || kind >= kKinds) return 0;
  return S().display[kind] ? 1 : 0;
}

// The pointer leads into the stored path and is valid until the path is changed or the state is
// rebuilt.
const char* GetTFOTracePathName() { return S().path.c_str(); }

int GetTFOTraceRunLevelFilter() {
  State& s = S();
  // Reading the filter also settles it: an unset 0 becomes 4 in the state, the same value that the
  // start of a following uses.
  if (s.runLevelFilter == 0) s.runLevelFilter = 4;
  return s.runLevelFilter;
}

unsigned char GetTFOTraceRunResult() { return S().runResult ? 1 : 0; }
unsigned char GetTFOTraceRunResultFileMode() { return S().htmlFile ? 1 : 0; }
const char* GetTFOTraceOpName(KyrtfoUtilTrace_OperatorName kind) { return NameOf(kind); }

void SetTFOTraceBeep(unsigned char flag) { S().beep = flag != 0; }

void SetTFOTraceCPUTime(unsigned char flag) {
  State& s = S();
  s.cpuTime = flag != 0;
  // Turning the times off drops the timer, and the time columns vanish from later lines. Turning
  // them on makes no timer at once; the next CpuFragment does.
  if (!s.cpuTime) s.timer.reset();
}

void SetTFOTraceMaxLevel(int level) { S().maxLevel = level; }
void SetTFOTraceMinLevel(int level) { S().minLevel = level; }

void SetTFOTraceNoSpam(unsigned char flag) {
  State& s = S();
  const bool on = flag != 0;
  // An unchanged flag returns early, so the standard output is not attached or detached when the
  // mode stays the same.
  if (on == s.noSpam) return;
  if (on) {
    s.noSpam = true;
    KyrOrxOutput::GetOut().SetDetached(true);
  } else {
    KyrOrxOutput::GetOut().SetDetached(false);
    s.noSpam = false;
  }
}

void SetTFOTraceOperatorDisplayStatus(KyrtfoUtilTrace_OperatorName kind, unsigned char flag) {
  if (kind < 0 || kind >= kKinds) return;
  S().display[kind] = flag != 0;
}

void SetTFOTracePathName(const char* path) {
  State& s = S();
  const std::string given = path ? path : "";
  // Setting the current path again must not reopen the file, since opening empties it.
  if (given == s.path) return;
  s.path = given.empty() ? "console" : given.substr(0, 499);
  OpenTraceOutput(s);
}

// Negative values become 4 at once, while 0 is stored as "not set". A filter raised during a
// report does not enlarge the time arrays; TimeAt answers null for the new depths.
void SetTFOTraceRunLevelFilter(int filter) { S().runLevelFilter = filter < 0 ? 4 : filter; }
void SetTFOTraceRunResult(unsigned char flag) { S().runResult = flag != 0; }
// Separators and line ends follow this flag at once, but the output is chosen when a following
// starts, so set it before the run that it is meant for.
void SetTFOTraceRunResultFileMode(unsigned char flag) { S().htmlFile = flag != 0; }

std::string GetTFOTmpAddressForDebug() { return std::string("E") + ":\\tmp"; }
