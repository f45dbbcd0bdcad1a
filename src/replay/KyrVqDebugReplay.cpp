#include "KyrVqDebugReplay.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextForFastRun.h"
#include "KyrEdgeCurve.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVisuData.h"
#include "KyrOrxVisuDataPriv.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrVisuSink.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {

constexpr const char* kBooleanIdentifier = "DynSolidBoolean";
constexpr const char* kAnomalyOpen = "<**---------------------------------------------- ***";
constexpr const char* kAnomalyClose = "<**----------------------** anomalie is registred ***";

// Process CPU time and wall-clock time of one step, in milliseconds.
class StepTimer {
 public:
  StepTimer() { Reset(); }
  void Reset() {
    cpu_ = std::clock();
    elapsed_ = std::chrono::steady_clock::now();
  }
  void Read(unsigned& cpu, unsigned& elapsed) const {
    const std::clock_t now = std::clock();
    cpu = now >= cpu_ ? static_cast<unsigned>((now - cpu_) * 1000.0 / CLOCKS_PER_SEC) : 0u;
    elapsed = static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - elapsed_)
                                        .count());
  }

 private:
  std::clock_t cpu_ = 0;
  std::chrono::steady_clock::time_point elapsed_;
};

// Writes `prefix` ("Dump(--) Time(ms) { CPU = " and the like) with the step's times.
void WriteTimes(KyrOrxOutput& os, const char* prefix, unsigned cpu, unsigned elapsed) {
  os << prefix << cpu << " ELS = " << elapsed << " } ";
}

void WriteTimes(KyrOrxOutput& os, const char* prefix, const StepTimer& timer) {
  unsigned cpu = 0, elapsed = 0;
  timer.Read(cpu, elapsed);
  WriteTimes(os, prefix, cpu, elapsed);
}

// An integer switch of the replay: read once, and only when debugging is available.
int ReadDebugSwitch(const char* name) {
  if (!KyrOrxDebugAvailable()) return 0;
  const char* value = KyrGetEnv(name);
  return value ? std::atoi(value) : 0;
}

int FastRunSwitch() {
  static KyrReadOnce<int> kValueOnce;
  const int kValue = kValueOnce.Get([&] { return ReadDebugSwitch("KyrOrxReplay_FastRun"); });
  return kValue;
}

// The visualisation timing of a body: the visualisation data of each of its edges (request 3,
// half a degree), one record reused; answers the number of edges. The edges are drawn into the
// visualisation output when one is set.
int VisuDataOfBody(KyrBody* body) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  KyrOrxVisuData data;
  for (KyrCell* edge : edges) KyrOrxGetVisuData(edge, body, &data, 3, 0.0087266463);
  if (KyrVisuSink::IsOn()) {
    // With a visualisation output set, the edges are drawn too (black, along their curves
    // between their vertices) and the picture written again.
    for (KyrCell* cell : edges) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
      KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
      KyrPointOnEdgeCurve* start = nullptr;
      KyrPointOnEdgeCurve* end = nullptr;
      if (curve) edge->GetVerticesPointsOnEdgeCurve(&start, &end);
      if (start && end)
        KyrVisuSink::AddCurve(*curve, start->GetParam().GetParam(), end->GetParam().GetParam(), 0,
                              0, 0, edge->GetTag());
    }
    KyrVisuSink::Write();
  }
  return edges.Size();
}

// The name of a result body in the run summary: "#" and its tag; empty without body.
std::string ResultName(KyrBody* body) {
  const KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  return impl ? "#" + std::to_string(impl->GetTag()) : std::string();
}

// One call of the driver: the anomaly count and the guard of the replay calls.
class Session {
 public:
  int anomalies = 0;

  void Anomaly(const char* message) {
    KyrOrxOutput& out = KyrVqDebugReplay::AnomalyOutput();
    out << kAnomalyOpen << KyrOrxEndl << "<** " << message << KyrOrxEndl << kAnomalyClose
        << KyrOrxEndl;
    ++anomalies;
  }

  // Runs `call`; a platform error is reported under `where`, counted with `message` and
  // flushed, and the answer is false. Other exceptions go on.
  template <class Call>
  bool Guard(const char* where, const char* message, Call&& call,
             void (*dumpError)(const char*, const KyrError*, KyrOrxOutput&)) {
    try {
      call();
      return true;
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      dumpError(where, &error, KyrVqDebugReplay::AnomalyOutput());
      Anomaly(message);
      error.Flush();
      return false;
    }
  }
};

// The verdict text of a check diagnostic.
const char* CheckText(int diagnostic) {
  if (diagnostic == 0) return "Okay";
  if (diagnostic == 1) return "\?\? Warning";
  return "** KO";
}

// The results and times of the two more replays of a boolean.
struct FastRunResults {
  KyrBody* second = nullptr;
  KyrBody* third = nullptr;
  unsigned secondCpu = 0, secondElapsed = 0, thirdCpu = 0, thirdElapsed = 0;
};

// Whether `left` and `right` map each other within the resolution of `factory`; false (after
// a null report) when the mapping cannot be made.
bool ResultsMap(KyrBody* left, KyrBody* right, KyrGeoFactory* factory, bool& made) {
  std::unique_ptr<KyrBodiesMapping> mapping(CreateBodiesMapping(left, right, 0));
  made = mapping != nullptr;
  if (!mapping) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  mapping->SetTolerance(factory->GetResolution());
  mapping->Run();
  return mapping->GetVerdict() == 0;
}

// The topological operator and its extension held by `replay`; false when one is missing.
bool HeldOperator(KyrExtOrxReplay& replay, KyrTopOperator*& top, KyrExtTopOperator*& ext) {
  KyrOrxOperator* op = nullptr;
  KyrGeoFactory* factory = nullptr;
  replay.GetReplayDefinition(op, factory);
  top = op ? op->IsTopological() : nullptr;
  ext = top ? top->GetTopExtensible(false) : nullptr;
  return ext != nullptr;
}

// The two more replays of a boolean after its first run: the copy taken before the run replays
// with a fast-run context made from the first run, a copy of that one replays without context,
// and each result is checked and mapped onto the one before it. A failed check or mapping sets
// `runStatus` to the failure and is an anomaly. Answers false (after a null report) when an
// operator, an extension or a copy is missing or a mapping cannot be made: the driver then
// ends at once.
bool FastRunReplays(KyrOrxOutput& os, Session& session, StepTimer& timer,
                    KyrExtTopOperator& firstExt, KyrBody* firstResult, KyrGeoFactory* factory,
                    KyrExtOrxReplay& firstDuplicate, KyrExtOrxReplay*& secondDuplicate,
                    FastRunResults& more, long& runStatus) {
  KyrContextForFastRun* context = firstExt.NoxGenerateFastRunContextFromFirstRun();
  KyrTopOperator* second = nullptr;
  KyrExtTopOperator* secondExt = nullptr;
  if (!context || !HeldOperator(firstDuplicate, second, secondExt)) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The context moves from the first run's extension to the copy's.
  context->AddRef();
  firstExt.SetContextForFastRun(nullptr);
  secondExt->SetContextForFastRun(context);
  context->Release();
  // The operator extensions of this library hold no definition attribute to copy.
  secondDuplicate = KyrExtOrxReplay::DuplicateOrxOperator(second);
  KyrTopOperator* third = nullptr;
  KyrExtTopOperator* thirdExt = nullptr;
  if (!secondDuplicate || !HeldOperator(*secondDuplicate, third, thirdExt)) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (thirdExt->GetContextForFastRun()) thirdExt->SetContextForFastRun(nullptr);

  const auto replayCopy = [&](KyrExtOrxReplay& copy, KyrTopOperator& held, KyrBody* previous,
                              KyrBody*& result, unsigned& cpu, unsigned& elapsed,
                              const char* checkFailed, const char* mappingFailed) {
    timer.Reset();
    int operatorStatus = 0;
    copy.Run(os, operatorStatus, nullptr, false);
    result = held.GetResult();
    timer.Read(cpu, elapsed);
    const int check = copy.CheckOutput(os);
    if (check != 0) {
      runStatus = KyrVqDebugReplay::kFailure;
      session.Anomaly(checkFailed);
    }
    if (previous && result && factory && check == 0) {
      bool made = false;
      if (!ResultsMap(previous, result, factory, made)) {
        if (!made) return false;
        runStatus = KyrVqDebugReplay::kFailure;
        session.Anomaly(mappingFailed);
      }
    }
    return true;
  };
  os << "FastRun() start with context of first Run" << KyrOrxEndl;
  if (!replayCopy(firstDuplicate, *second, firstResult, more.second, more.secondCpu,
                  more.secondElapsed, "FastRun() FAILED CheckOutput .",
                  "FastRun() FAILED KyrBodiesMapping ."))
    return false;
  os << "FastRun() end with context of first Run" << KyrOrxEndl
     << "Third Run(Without Context) starts " << KyrOrxEndl;
  if (!replayCopy(*secondDuplicate, *third, more.second, more.third, more.thirdCpu,
                  more.thirdElapsed, "Third Run(Without Context) FAILED CheckOutput .",
                  "Third Run(Without Context) FAILED KyrBodiesMapping ."))
    return false;
  os << "Third Run(Without Context) ended" << KyrOrxEndl;
  return true;
}

}  // namespace

KyrOrxOutput& KyrVqDebugReplay::AnomalyOutput() { return KyrOrxOutput::GetOut(); }

void KyrVqDebugReplay::DumpError(const char* where, const KyrError* error, KyrOrxOutput& out) {
  out << "<** " << (where ? where : "") << " failed due to : " << KyrOrxEndl;
  if (!error) return;
  const char* file = error->GetSourceFile();
  if (file && *file) {
    out << "    Fichier : " << file << KyrOrxEndl;
    out << "    Ligne   : " << error->GetSourceLine() << KyrOrxEndl;
    out << KyrOrxEndl;
  }
  out << "    Message : " << KyrOrxEndl << "--------------------------" << KyrOrxEndl
      << error->GetText() << KyrOrxEndl;
}

int KyrVqDebugReplay::ReplayFull(KyrOrxOutput& os, KyrIOrxStreamFactory* factory, long& oResult,
                                 unsigned mode) {
  oResult = kFailure;
  Session session;
  long runStatus = 0;
  const auto after = [mode](unsigned bit) {
    return (mode & bit) != 0 || (mode & kModeAllAfterRun) != 0;
  };

  if (!factory) {
    session.Anomaly("No Adhesion to KyrIContainer on current KyrGeoFactory");
    return 1;
  }
  KyrExtOrxReplay* replay = factory->GetOrxExtension();
  if (!replay) {
    session.Anomaly("No KyrExtOrxReplay KyrGeoFactory");
    return 1;
  }
  KyrOrxOperator* op = nullptr;
  KyrGeoFactory* geoFactory = nullptr;
  const long definition = replay->GetReplayDefinition(op, geoFactory);
  if (KyrExtOrxReplay::Failed(definition) || !op) {
    session.Anomaly("No OrxOperator");
    return 1;
  }

  StepTimer timer;

  if (mode & kModeDump) {
    timer.Reset();
    os << KyrOrxEndl;
    session.Guard(
        "Replay->Dump()", "Dump() throw an error.", [&] { replay->Dump(os); }, &DumpError);
    os << KyrOrxEndl;
    WriteTimes(os, "Dump(--) Time(ms) { CPU = ", timer);
    os << KyrOrxEndl;
  }

  const auto check = [&](int (KyrExtOrxReplay::*call)(KyrOrxOutput&), const char* where,
                         const char* thrown, const char* failed, const char* label,
                         const char* timing) {
    timer.Reset();
    int diagnostic = 1;
    os << KyrOrxEndl;
    session.Guard(
        where, thrown, [&] { diagnostic = (replay->*call)(os); }, &DumpError);
    os << label << CheckText(diagnostic);
    if (diagnostic != 0 && diagnostic != 1) session.Anomaly(failed);
    os << KyrOrxEndl;
    WriteTimes(os, timing, timer);
    os << KyrOrxEndl;
  };

  if (mode & kModeCheckInput) {
    check(&KyrExtOrxReplay::CheckInput, "Replay->CheckInput()", "CheckInput() throw an error.",
          "CheckInput() FAILED.", "CheckInput = ", "CheckInput(--) Time(ms) { CPU = ");
  }

  KyrTopOperator* top = op->IsTopological();

  if ((mode & kModeVisuInput) && top) {
    timer.Reset();
    KyrListPtrKyrBody inputs;
    int edges = 0;
    session.Guard(
        "VisuData(--)", "VisuData(--) throw an error.",
        [&] {
          top->GetInputBodies(inputs);
          for (KyrBody* body : inputs) {
            const int count = VisuDataOfBody(body);
            if (count > 0) edges += count;
          }
        },
        &DumpError);
    WriteTimes(os, "VisuData(--) Time(ms) { CPU = ", timer);
    os << "for " << edges << " edges of " << inputs.Size() << " input Bodies " << KyrOrxEndl;
  }

  if (mode & kModeRun) {
    const char* identifier = op->GetOperatorId();
    const bool boolean = identifier && std::strcmp(identifier, kBooleanIdentifier) == 0;
    // The copy of a boolean is taken before the run, so that it holds the operator as recorded.
    KyrExtOrxReplay* firstDuplicate = boolean ? KyrExtOrxReplay::DuplicateOrxOperator(op) : nullptr;
    KyrExtOrxReplay* secondDuplicate = nullptr;
    KyrBody* firstResult = nullptr;
    FastRunResults more;
    unsigned runCpu = 0, runElapsed = 0;
    bool broken = false;
    timer.Reset();
    const bool ran = session.Guard(
        "Replay->Run()", "Run() throw an error.",
        [&] {
          int operatorStatus = 0;
          runStatus = replay->Run(os, operatorStatus, nullptr, false);
          if (top) firstResult = top->GetResult();
          timer.Read(runCpu, runElapsed);
          // A boolean replays twice more, with a fast-run context made from this run and without
          // context, and compares the three results.
          KyrExtTopOperator* firstExt = top ? top->GetTopExtensible(false) : nullptr;
          if (firstDuplicate && FastRunSwitch() != 0 && firstExt) {
            broken = !FastRunReplays(os, session, timer, *firstExt, firstResult, geoFactory,
                                     *firstDuplicate, secondDuplicate, more, runStatus);
          }
        },
        &DumpError);
    if (!ran) {
      runStatus = kFailure;
      if (runCpu == 0 && runElapsed == 0) timer.Read(runCpu, runElapsed);
    }
    for (KyrExtOrxReplay* duplicate : {firstDuplicate, secondDuplicate}) {
      if (!duplicate) continue;
      duplicate->Close();
      duplicate->Release();
    }
    if (broken) return 1;
    const bool failed = KyrExtOrxReplay::Failed(runStatus);
    os << "Run = " << (failed ? "FAILED" : "SUCCEEDED") << KyrOrxEndl;
    if (failed) session.Anomaly("Run() FAILED.");
    WriteTimes(os, "Run() Time(ms) { CPU = ", runCpu, runElapsed);
    os << ResultName(firstResult) << KyrOrxEndl;
    if (more.second) {
      WriteTimes(os, "Run(Second Fast Run) Time(ms) { CPU = ", more.secondCpu, more.secondElapsed);
      os << ResultName(more.second) << KyrOrxEndl;
    }
    if (more.third) {
      WriteTimes(os, "Run(Third Run) Time(ms) { CPU = ", more.thirdCpu, more.thirdElapsed);
      os << ResultName(more.third) << KyrOrxEndl;
    }
  }

  if (after(kModeVisuResult) && top && top->IsAKyrTopOperator() &&
      !KyrExtOrxReplay::Failed(runStatus)) {
    KyrBody* result = nullptr;
    int edges = 0;
    timer.Reset();
    const bool counted = session.Guard(
        "VisuData(++)", "VisuData(++) throw an error.",
        [&] {
          result = top->GetResult();
          if (result) edges = VisuDataOfBody(result);
        },
        &DumpError);
    if (result || !counted) {
      WriteTimes(os, "VisuData(++)  Time(ms) { CPU = ", timer);
      os << edges << " edges of Body result " << KyrOrxEndl;
    }
  }

  if (after(kModeDumpResult)) {
    timer.Reset();
    os << KyrOrxEndl;
    session.Guard(
        "Replay->DumpResult()", "DumpOutput() throw an error.", [&] { replay->DumpResult(os); },
        &DumpError);
    WriteTimes(os, "Dump(++) Time(ms) { CPU = ", timer);
    os << KyrOrxEndl;
  }

  if (after(kModeCheckOutput)) {
    check(&KyrExtOrxReplay::CheckOutput, "Replay->CheckOutput()", "CheckOutput() throw an error.",
          "CheckOutput() FAILED.", "CheckOutput = ", "CheckOutput(++) Time(ms) { CPU = ");
  }

  const bool referenceSteps = after(kModeDumpReference) || after(kModeValidate);
  if (referenceSteps) {
    bool hasReference = false;
    KyrTopCheckJournal* reference = nullptr;
    const long validate = replay->GetValidateDefinition(hasReference, reference);
    if (!KyrExtOrxReplay::Failed(validate) && hasReference) {
      if (after(kModeDumpReference)) {
        timer.Reset();
        os << KyrOrxEndl;
        session.Guard(
            "Replay->DumpReference()", "DumpReference() throw an error.",
            [&] { replay->DumpReference(os); }, &DumpError);
        WriteTimes(os, "DumpReference(++) Time(ms) { CPU = ", timer);
        os << KyrOrxEndl;
      }
      if (after(kModeValidate)) {
        timer.Reset();
        os << KyrOrxEndl;
        long status = kFailure;
        if (!session.Guard(
                "Replay->ValidateOutput()", "ValidateOutput() throws an error.",
                [&] { status = replay->ValidateOutput(os, nullptr); }, &DumpError)) {
          status = kFailure;
        }
        const bool failed = KyrExtOrxReplay::Failed(status);
        os << "ValidateOutput = " << (failed ? "FAILED" : "SUCCEEDED") << KyrOrxEndl;
        if (failed) session.Anomaly("ValidateOutput() FAILED.");
        WriteTimes(os, "ValidateOutput(++) Time(ms) { CPU = ", timer);
        os << KyrOrxEndl;
      }
    } else {
      os << "\?\?Reference Warning : NO Referential Found on OrxReplay " << KyrOrxEndl;
      // A record of an operator whose records carry a reference has lost it (or its output
      // half): nothing could be validated, which is a failure, not a success.
      if (replay->HasRecordedOutput() || replay->RecordsCarryReference()) {
        session.Anomaly("ValidateOutput() FAILED: the record holds no reference.");
      } else {
        os << "\?\?Reference Warning : the records of this operator carry no reference: nothing "
              "validated "
           << KyrOrxEndl;
      }
    }
  }

  oResult = runStatus;
  return session.anomalies;
}
