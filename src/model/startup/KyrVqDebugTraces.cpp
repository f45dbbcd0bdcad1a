#include "KyrVqDebugTraces.h"

#include "KyrOrxDebugFacility.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrTrace.h"
#include "KyrVqSwitch.h"
#include "KyrYbnMEM.h"

KyrTrace* KyrVqDebugTraces::_Cutting = nullptr;
KyrTrace* KyrVqDebugTraces::_CtrlPoseSur = nullptr;

void KyrVqDebugTraces::DeleteTraces() {
  delete _Cutting;
  _Cutting = nullptr;
  delete _CtrlPoseSur;
  _CtrlPoseSur = nullptr;
}

KyrTrace* KyrVqDebugTraces::Make(const char* name, const char* comment, bool on) {
  KyrOrxDebugFacility* facility = KyrOrxDebugFacility::Get();
  if (!facility) return nullptr;
  KyrTrace* trace = facility->CreateTrace(name, comment, 0, "STDOUT", 1024);
  if (trace && on) trace->SetActive(1);
  return trace;
}

namespace {
// Makes one of the model's load-time traces, switched on by its debug integer.
KyrTrace* MakeTrace(const char* name, const char* comment, const char* switchName) {
  return KyrVqDebugTraces::Make(name, comment, KyrVqSwitch::DebugFlagAtLeastOne(switchName));
}

// Runs at the library's unload: takes the exit clean-up off the memory-accounting service's
// list, then runs it, so that it runs once whichever end comes first.
struct ExitCleanUpAtUnload {
  ~ExitCleanUpAtUnload() {
    KyrYbnMEM_AtExit_Remove(&KyrOrxTopoVqMODEL::VqMODELDebugAtExit);
    KyrOrxTopoVqMODEL::VqMODELDebugAtExit();
  }
};

int MakeTracesAtLoad() {
  KyrVqDebugTraces::_Cutting =
      MakeTrace("KyrVqCutting", "Appropriate Mngt and Ctrl of cutting links (Freeze & CheckUp)",
                "KyrVqCutting");
  KyrVqDebugTraces::_CtrlPoseSur = MakeTrace(
      "CtrlPoseSur", "Control Life Cycle of Lying On Links (unexpected lost)", "KyrVqCtrlPoseSur");
  KyrYbnMEM_AtExit(&KyrOrxTopoVqMODEL::VqMODELDebugAtExit);
  static ExitCleanUpAtUnload atUnload;
  return 1;
}

const int gTracesMade = MakeTracesAtLoad();
}  // namespace
