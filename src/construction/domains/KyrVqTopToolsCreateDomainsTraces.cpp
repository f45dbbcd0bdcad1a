/*
 * Makes two debug trace switches while the library's static objects are initialized and answers
 * whether each one is on. Both pointers start null and stay null when there is no debug facility,
 * so the queries test the pointer first and then answer false.
 */
#include "KyrVqTopToolsCreateDomainsTraces.h"

#include "KyrOrxDebugFacility.h"
#include "KyrTrace.h"
#include "KyrVqSwitch.h"

KyrTrace* KyrVqTopToolsCreateDomainsTraces::_BuildBody = nullptr;
KyrTrace* KyrVqTopToolsCreateDomainsTraces::_BuildStep = nullptr;

bool KyrVqTopToolsCreateDomainsTraces::IsBuildBodyActive() {
  return _BuildBody && _BuildBody->IsActive();
}

bool KyrVqTopToolsCreateDomainsTraces::IsBuildStepActive() {
  return _BuildStep && _BuildStep->IsActive();
}

namespace {

KyrTrace* MakeTrace(const char* name, const char* comment) {
  KyrOrxDebugFacility* facility = KyrOrxDebugFacility::Get();
  if (!facility) return nullptr;
  KyrTrace* trace = facility->CreateTrace(name, comment, 0, "STDOUT", 1024);
  if (trace && KyrVqSwitch::DebugFlagAtLeastOne(name)) trace->SetActive(1);
  return trace;
}

// The traces live as long as the process.
int MakeTracesAtLoad() {
  KyrVqTopToolsCreateDomainsTraces::_BuildBody =
      MakeTrace("KyrVqBuildBody", "Force New behavior of TopToolsCreateDomains()");
  KyrVqTopToolsCreateDomainsTraces::_BuildStep =
      MakeTrace("KyrVqBuildStep", "NOrx Active Debug of TopToolsCreateDomains()");
  return 1;
}

// This dynamic initializer runs after the constant null initialization of the two pointers above,
// so the traces it stores are not overwritten.
const int gTracesMade = MakeTracesAtLoad();

}  // namespace
