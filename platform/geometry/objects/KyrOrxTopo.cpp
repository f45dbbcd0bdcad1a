#include "KyrOrxTopo.h"

#include "KyrOrxFunctionRegistry.h"

// Looks up the topology implementation through the function registry and keeps it in a static
// pointer shared by all callers.
KyrOrxTopo* KyrOrxTopo::_KyrVq = nullptr;
unsigned char KyrOrxTopo::_alreadyInitialised = 0;

KyrOrxTopo::~KyrOrxTopo() = default;

KyrOrxTopo* KyrOrxTopo::FindOrxImplement() {
  _alreadyInitialised = 1;
  // A null result is not final: another direct call searches the registry again.
  if (!_KyrVq) {
    if (auto maker = reinterpret_cast<Maker>(
            KyrOrxFunctionRegistry::Find(kImplementationLibrary, kMakerFunction)))
      _KyrVq = maker();
  }
  return _KyrVq;
}
