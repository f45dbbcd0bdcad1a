#include "KyrTopoDebug.h"

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

KyrTopoDebug* KyrTopoDebug::_Debug = nullptr;
short KyrTopoDebug::_Once = 0;
unsigned char KyrTopoDebug::_TemporaryInactivated = 0;

KyrTopoDebug* KyrTopoDebug::GetDebugOnly() {
  if (_Once == 0) {
    _Once = 1;
    if (KyrOrxDebugAvailable()) {
      using Entry = void (*)();
      auto entry = reinterpret_cast<Entry>(KyrOrxFunctionRegistry::Find(kDebugLibrary, kDebugEntry));
      if (entry) entry();
    }
  }
  return _Debug;
}

bool KyrTopoDebug::IsActive() { return GetDebugOnly() != nullptr; }

void KyrTopoDebug::CallCheckActivation(KyrVqTopology* topology) {
  if (KyrTopoDebug* debug = GetDebugOnly()) debug->CheckActivation(topology);
}

void KyrTopoDebug::CallDebugBorderedFaces(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& faces,
                                          KyrRawCollint& counts, short mode, long status) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated)
    debug->DebugBorderedFaces(body, cell, faces, counts, mode, status);
}

void KyrTopoDebug::CallDebugCreateDomains(KyrBody* body, KyrListPtrKyrCell& cells,
                                          KyrRawCollint& orientations,
                                          KyrListPtrKyrTopology& domains) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated)
    debug->DebugCreateDomains(body, cells, orientations, domains);
}

KyrBody* KyrTopoDebug::GetLastBodyContextForDebugOnly(KyrTopology* topology) {
  KyrVqTopology* model = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  KyrVqBody* body = model ? model->GetUpwardLinksBody() : nullptr;
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

short KyrTopoDebug::GetCompletedLevel(KyrBody* body) {
  KyrVqBody* model = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!model) return -1;
  const short level = model->GetCompletedLevel();
  return level == static_cast<short>(0xFFFF) ? -1 : level;
}

const char* KyrTopoDebug::GetDynamicFlag(const char*) { return nullptr; }

void KyrTopoDebug::Command(const char*, KyrListPtrKyrBody*) {}

const char* KyrTopoDebug::CallGetDynamicFlag(const char* name) {
  KyrTopoDebug* debug = GetDebugOnly();
  return debug ? debug->GetDynamicFlag(name) : nullptr;
}

void KyrTopoDebug::CallCommand(const char* command, KyrListPtrKyrBody* bodies) {
  if (KyrTopoDebug* debug = GetDebugOnly()) debug->Command(command, bodies);
}
