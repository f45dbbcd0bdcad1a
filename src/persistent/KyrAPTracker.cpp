/*
 * Times nested steps and writes a line for each, with its elapsed and processor times, to the
 * console or to a file. KyrAPTStart goes one level down and stores its readings in tables indexed
 * by level; KyrAPTEnd subtracts them, writes the line and goes back up. Time spent between
 * sub-steps is reported as gap lines when it is long enough. Starts and ends must be paired, since
 * the level, the tables and the output are shared by all callers.
 */
#include "KyrAPTracker.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrTFOTrace.h"
#include "KyrVqSwitch.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"

namespace {
// Marks a table slot that holds no reading.
constexpr unsigned kUnset = 4294967295u;
// Processor time of a gap below which no gap line is written (milliseconds).
constexpr unsigned kGapThreshold = 5;

// Everything below is constant-initialised, so that the multi-run start made while the library
// loads finds it ready.
int gLevel = -1;
int gTransaction = 1;
int gRunCounter = 0;
bool gTimerMade = false;
double gTimerElapsedOrigin = 0.0;
double gTimerProcessorOrigin = 0.0;
double gCounterOrigin = 0.0;
std::vector<std::string>* gNames = nullptr;
std::vector<bool>* gNamed = nullptr;
std::vector<unsigned>* gProcessorStart = nullptr;
std::vector<unsigned>* gProcessorLastEnd = nullptr;
std::vector<unsigned>* gElapsedStart = nullptr;
std::vector<unsigned>* gElapsedLastEnd = nullptr;
KyrOrxOutput* gOutput = nullptr;
std::ofstream* gFile = nullptr;
KyrAPTracker::ReadingSource* gSource = nullptr;

// The steady clock stands for the high-resolution performance counter: its frequency in ticks
// per second is the inverse of its period.
double CounterTicksPerMillisecond() {
  using Period = std::chrono::steady_clock::period;
  // A clock with a period of 1/1000000000 second gives 1000000000 ticks per second, hence 1000000
  // per millisecond.
  const double frequency = static_cast<double>(Period::den) / static_cast<double>(Period::num);
  return frequency / 1000.0;
}

double CounterMilliseconds() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  // Needs _ClockResolution to be set already, as it is the divisor: 3000000 ticks at 1000000 per
  // millisecond give 3.
  return static_cast<double>(ticks) / KyrAPTracker::_ClockResolution;
}

double ProcessorMilliseconds() {
  return static_cast<double>(std::clock()) * 1000.0 / static_cast<double>(CLOCKS_PER_SEC);
}

bool NewTimer() {
  return GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(71));
}

// The platform timer: restarted at the start of each outermost step.
void ResetTimer() {
  gTimerElapsedOrigin = CounterMilliseconds();
  gTimerProcessorOrigin = ProcessorMilliseconds();
}

void MakeTimer() {
  if (gTimerMade) return;
  gTimerMade = true;
  ResetTimer();
  gCounterOrigin = CounterMilliseconds();
}

// Gives both times in whole milliseconds since the last timer reset, the fractions being cut off.
// A reading source, when set, replaces the clocks altogether and the timer is not even made.
void Read(unsigned& processor, unsigned& elapsed) {
  if (gSource) {
    (*gSource)(processor, elapsed);
    return;
  }
  MakeTimer();
  const double now = CounterMilliseconds();
  elapsed = static_cast<unsigned>(now - gTimerElapsedOrigin);
  processor = static_cast<unsigned>(ProcessorMilliseconds() - gTimerProcessorOrigin);
  // In this mode the processor column holds steady-clock time since gCounterOrigin, not processor
  // time.
  if (NewTimer()) processor = static_cast<unsigned>(now - gCounterOrigin);
}

std::string Seconds(unsigned milliseconds) {
  // 1234 milliseconds become "1.234s".
  char text[32];
  std::snprintf(text, sizeof text, "%.3fs", static_cast<double>(milliseconds) / 1000.0);
  return text;
}

void WriteEnvironment(KyrOrxOutput& out) {
  const std::string rule(65, '=');
  out << rule << "\n";
  out << "|| Environment variables                                       ||" << "\n";
  out << "ENV : KyrVqCheckUp : ";
  // Only the first character of the value is shown; an empty value shows nothing.
  if (const char* v = KyrGetEnv("KyrVqCheckUp")) out << std::string(v, v[0] ? 1 : 0);
  out << "\n";
  out << "ENV : KyrCleaner   : ";
  if (const char* v = KyrGetEnv("KyrOrxCleaner")) out << std::string(v, v[0] ? 1 : 0);
  out << "\n";
  out << "ENV : Interrupt    : "
      << (KyrVqSwitch::DebugInteger("KyrTessformInterrupt") != 0 ? "FALSE" : "TRUE") << "\n";
  // This platform keeps no settings repository: the setting cannot be read.
  out << "ENV : MiniMap      : FALSE" << "\n";
  struct utsname system {};
  if (::uname(&system) == 0) {
    out << "ENV : HostName            : " << system.nodename << "\n";
    out << "ENV : OSName              : " << system.sysname << "\n";
    out << "ENV : OSVersion           : " << system.release << "\n";
    out << "ENV : Build_Level         : " << "\n";
    out << "ENV : KyrDevelopmentStage : ";
    if (const char* v = KyrGetEnv("KyrDevelopmentStage")) out << v;
    out << "\n";
    out << "ENV : OS                  : " << (sizeof(void*) == 8 ? "linux64" : "linux32") << "\n";
  }
  out << rule << "\n";
}

// Opens the output on first use and writes the header then, so later calls only return it. The
// file name carries the transaction number, which KyrAPTEnd raises after closing, so the next
// outermost step gets a new file.
KyrOrxOutput& Output() {
  if (gOutput) return *gOutput;
  if (KyrAPTracker::_Console) {
    gOutput = &KyrOrxOutput::GetOut();
  } else {
    char name[64];
    std::snprintf(name, sizeof name, "PerfTracker_Transaction_%d.txt", gTransaction);
    gFile = new std::ofstream(GetTFOTmpAddressForDebug() + "/" + name);
    if (!gFile->is_open()) {
      // The stream is dropped before the throw, so a later call tries to open the file again
      // instead of finding a closed one.
      delete gFile;
      gFile = nullptr;
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    }
    gOutput = new KyrOrxOutput(*gFile);
  }
  KyrOrxOutput& out = *gOutput;
  out << "Version : " << 1 << "\n";
  out << "Depth   : " << KyrAPTracker::_Depth << "\n";
  WriteEnvironment(out);
  out << "   Level      |ElpasTim|ElpasDur|CPUTime |CPUDurat| Typ : Operator name or msg" << "\n";
  return out;
}

void CloseOutput() {
  // The console output is shared and must not be deleted. The file goes last because gOutput
  // writes to it.
  if (gOutput && gOutput != &KyrOrxOutput::GetOut()) delete gOutput;
  gOutput = nullptr;
  delete gFile;
  gFile = nullptr;
}

void MakeTables() {
  if (gNames) return;
  // One slot for each level from 0 to the depth: a depth of 2 gives three slots.
  const std::size_t size = static_cast<std::size_t>(KyrAPTracker::_Depth) + 1;
  gNames = new std::vector<std::string>(size);
  gNamed = new std::vector<bool>(size, false);
  gProcessorStart = new std::vector<unsigned>(size, kUnset);
  gProcessorLastEnd = new std::vector<unsigned>(size, kUnset);
  gElapsedStart = new std::vector<unsigned>(size, kUnset);
  gElapsedLastEnd = new std::vector<unsigned>(size, kUnset);
}

void DeleteTables() {
  delete gNames;
  delete gNamed;
  delete gProcessorStart;
  delete gProcessorLastEnd;
  delete gElapsedStart;
  delete gElapsedLastEnd;
  // The null pointers tell MakeTables to build new tables for the next step.
  gNames = nullptr;
  gNamed = nullptr;
  gProcessorStart = gProcessorLastEnd = gElapsedStart = gElapsedLastEnd = nullptr;
}

void Line(int level, unsigned elapsed, unsigned elapsedDuration, unsigned processor,
          unsigned processorDuration, bool ok, const std::string& name) {
  Output() << "CPU : " << "Level : " << level << " | " << Seconds(elapsed) << " | "
           << Seconds(elapsedDuration) << " | " << Seconds(processor) << " | "
           << Seconds(processorDuration) << " | " << (ok ? "OK" : "KO") << " | " << name << "\n";
}

// A gap of the step at `owner` between two of its sub-steps: written when its processor part
// is at least the threshold, at the level of the sub-steps.
void Gap(int owner, unsigned processor, unsigned elapsed, unsigned processorFrom,
         unsigned elapsedFrom, const char* label) {
  // From 100 to 103 the gap is 3 and no line is written; from 100 to 105 it is 5 and the line
  // appears. Elapsed time alone never causes a line.
  const unsigned processorGap = processor - processorFrom;
  if (processorGap < kGapThreshold) return;
  const std::size_t at = static_cast<std::size_t>(owner);
  // A step named "Load" with the label "End-Start" gives "Load_OTHEREnd-Start"; a step without a
  // name gives "OTHEREnd-Start".
  const std::string name =
      ((*gNamed)[at] ? (*gNames)[at] + "_OTHER" : std::string("OTHER")) + label;
  Line(owner + 1, elapsed, elapsed - elapsedFrom, processor, processorGap, true, name);
}

int ReadMultiRun();
}  // namespace

// Defined in this order: the multi-run initialiser reads the activation, the depth and the clock
// resolution through KyrAPTStart, so they come first.
int KyrAPTracker::_Global = KyrVqSwitch::IntegerWithDefault(0, "KyrGMAPT_Global");
int KyrAPTracker::_Activation = KyrVqSwitch::IntegerWithDefault(0, "KyrGMAPT_Activation");
int KyrAPTracker::_Console = KyrVqSwitch::IntegerWithDefault(0, "KyrGMAPT_Console");
int KyrAPTracker::_Depth = KyrVqSwitch::IntegerWithDefault(2, "KyrGMAPT_Depth");
int KyrAPTracker::_OrxReplay = KyrVqSwitch::IntegerWithDefault(0, "KyrGMAPT_OrxReplay");
double KyrAPTracker::_ClockResolution = CounterTicksPerMillisecond();
int KyrAPTracker::_NbRuns = 0;
int KyrAPTracker::_MultiRun = ReadMultiRun();

namespace {
int ReadMultiRun() {
  const int on = KyrVqSwitch::FlagWithDefault(0, "KyrGMAPT_Activation_MultiRun");
  if (on) {
    KyrAPTracker::_Activation = 1;
    KyrAPTracker::_NbRuns = KyrVqSwitch::IntegerWithDefault(1, "KyrOrxReplay_NbRuns");
    // This step stays open at level 0, so the runs that follow are at level 1, where they are
    // counted.
    if (KyrAPTracker::_NbRuns > 0) KyrAPTStart("MultiRunStart");
  }
  return on;
}
}  // namespace

void KyrAPTStart(const char* name) {
  if (!KyrAPTracker::_Activation) return;
  // The level rises even beyond the depth, so that the matching KyrAPTEnd can bring it back; only
  // the recording is left out.
  ++gLevel;
  if (gLevel > KyrAPTracker::_Depth) return;
  if (KyrAPTracker::_MultiRun && gLevel == 1) ++gRunCounter;
  MakeTables();
  // Restarts the times near zero for each later outermost step. For the first one the timer does
  // not exist yet and Read makes it.
  if (gLevel == 0 && gTimerMade) {
    ResetTimer();
    if (NewTimer()) gCounterOrigin = CounterMilliseconds();
  }
  unsigned processor = 0;
  unsigned elapsed = 0;
  Read(processor, elapsed);
  const std::size_t at = static_cast<std::size_t>(gLevel);
  // The gap runs from the end of the previous sub-step, or from the parent's start for the first
  // one. With a parent started at 10, a first sub-step from 12 to 20 and a second started at 30,
  // the first gap of 2 is dropped and the second of 10 is written.
  if (gLevel > 0) {
    if ((*gProcessorLastEnd)[at] != kUnset)
      Gap(gLevel - 1, processor, elapsed, (*gProcessorLastEnd)[at], (*gElapsedLastEnd)[at],
          "End-Start");
    else
      Gap(gLevel - 1, processor, elapsed, (*gProcessorStart)[at - 1], (*gElapsedStart)[at - 1],
          "StartH-ThisStart");
  }
  (*gProcessorStart)[at] = processor;
  (*gElapsedStart)[at] = elapsed;
  (*gNames)[at] = name ? name : "";
  (*gNamed)[at] = name != nullptr;
}

void KyrAPTEnd(unsigned char ok) {
  if (!KyrAPTracker::_Activation || gLevel < 0) return;
  // A step too deep to be recorded has no slot in the tables, so only the level is restored.
  if (gLevel > KyrAPTracker::_Depth) {
    --gLevel;
    return;
  }
  MakeTables();
  // When this opens the output, the time taken by the header falls within the step being ended and
  // not in the gap after it.
  Output();
  unsigned processor = 0;
  unsigned elapsed = 0;
  Read(processor, elapsed);
  const std::size_t at = static_cast<std::size_t>(gLevel);
  // Reports the time between the last sub-step and this end. The depth test must come first, since
  // the deepest level has no slot below it.
  if (gLevel < KyrAPTracker::_Depth && (*gProcessorLastEnd)[at + 1] != kUnset)
    Gap(gLevel, processor, elapsed, (*gProcessorLastEnd)[at + 1], (*gElapsedLastEnd)[at + 1],
        "EndL-ThisEnd");
  const unsigned processorDuration = processor - (*gProcessorStart)[at];
  const unsigned elapsedDuration = elapsed - (*gElapsedStart)[at];
  (*gProcessorLastEnd)[at] = processor;
  (*gElapsedLastEnd)[at] = elapsed;
  // Forgets the ends of deeper steps, so that the next step at this level measures its first gap
  // from its own start and not from a sub-step of this one.
  for (std::size_t deeper = at + 1; deeper < gProcessorLastEnd->size(); ++deeper) {
    (*gProcessorLastEnd)[deeper] = kUnset;
    (*gElapsedLastEnd)[deeper] = kUnset;
  }
  std::string name = (*gNames)[at];
  // Only the direct parent is put in front: "Read" inside "Load" becomes "Load_Read".
  if (gLevel > 0 && (*gNamed)[at - 1]) name = (*gNames)[at - 1] + "_" + name;
  Line(gLevel, elapsed, elapsedDuration, processor, processorDuration, ok != 0, name);
  if (KyrAPTracker::_MultiRun && gLevel == 1) {
    --gLevel;
    // The end of the last run also closes the step opened by "MultiRunStart". With three runs, the
    // third end at level 1 calls KyrAPTEnd again at level 0.
    if (gRunCounter == KyrAPTracker::_NbRuns) KyrAPTEnd(1);
    return;
  }
  // In global mode the tables, the output and the transaction number stay, so all the outermost
  // steps go to the same output.
  if (gLevel == 0 && !KyrAPTracker::_Global) {
    DeleteTables();
    CloseOutput();
    ++gTransaction;
  }
  --gLevel;
}

// Needs no open step: the first message can itself open the output and write the header.
void KyrAPTMsg(const char* text) {
  if (!KyrAPTracker::_Activation) return;
  Output() << "MSG : " << (text ? text : "") << "\n";
}

void KyrAPTEnv(const char* text) {
  if (!KyrAPTracker::_Activation) return;
  Output() << "ENV : " << (text ? text : "") << "\n";
}

unsigned char KyrAPTGetActivation() { return KyrAPTracker::_Activation ? 1 : 0; }
void KyrAPTSetActivation(unsigned char on) { KyrAPTracker::_Activation = on; }
unsigned char KyrAPTGetConsole() { return KyrAPTracker::_Console ? 1 : 0; }
void KyrAPTSetConsole(unsigned char on) { KyrAPTracker::_Console = on; }
int KyrAPTGetDepth() { return KyrAPTracker::_Depth; }
void KyrAPTSetDepth(int depth) { KyrAPTracker::_Depth = depth; }
int KyrAPTGetLevel() { return gLevel; }

// Returns 1 whenever the switch is on, even if the number of runs is not positive and no step was
// opened.
unsigned char CheckMultirun() {
  if (!KyrVqSwitch::FlagWithDefault(0, "KyrGMAPT_Activation_MultiRun")) return 0;
  KyrAPTracker::_Activation = 1;
  KyrAPTracker::_NbRuns = KyrVqSwitch::IntegerWithDefault(1, "KyrOrxReplay_NbRuns");
  if (KyrAPTracker::_NbRuns > 0) KyrAPTStart("MultiRunStart");
  return 1;
}

// Works without activation. The time counts from the last timer reset, so two values can be
// compared only if no outermost step started between them.
void GetCPUTime(unsigned& milliseconds) {
  unsigned elapsed = 0;
  Read(milliseconds, elapsed);
}

void KyrPGMAPTStart(const char* name) { KyrAPTStart(name); }
void KyrPGMAPTEnd(unsigned char ok) { KyrAPTEnd(ok); }
int KyrPGMAPTGetLevel() { return KyrAPTGetLevel(); }

int KyrAPTracker::CurrentLevel() { return gLevel; }

// Answers null for a level that is not open, has no slot or was started without a name. The
// pointer belongs to the table and holds only until that name is replaced or the tables are
// deleted.
const char* KyrAPTracker::MeasureAt(int level) {
  if (!gNames || level < 0 || level >= static_cast<int>(gNames->size()) || level > gLevel ||
      !(*gNamed)[static_cast<std::size_t>(level)])
    return nullptr;
  return (*gNames)[static_cast<std::size_t>(level)].c_str();
}

int KyrAPTracker::TransactionNumber() { return gTransaction; }
int KyrAPTracker::RunCounter() { return gRunCounter; }

void KyrAPTracker::SetReadingSource(ReadingSource source) {
  delete gSource;
  // The tracker owns its copy of the source; an empty source brings the clocks back.
  gSource = source ? new ReadingSource(std::move(source)) : nullptr;
}

// Drops the tables and the output without writing lines for open steps. The console, depth and
// global settings and the reading source are kept, and nothing is recorded until activation is set
// again.
void KyrAPTracker::Reset() {
  DeleteTables();
  CloseOutput();
  gLevel = -1;
  gTransaction = 1;
  gRunCounter = 0;
  gTimerMade = false;
  _Activation = 0;
  _MultiRun = 0;
  _NbRuns = 0;
}
