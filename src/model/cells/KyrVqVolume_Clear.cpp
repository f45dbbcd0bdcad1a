// The clearing of a volume before its removal: its domains leave it while they are all alive, so
// that the destruction of its subdivision volume later meets no domain.

#include "KyrSubdVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

void KyrVqVolume::Clear() {
  if (KyrVqLocatedDomains* domains = GetDomains()) {
    // The full wires outlive the volume: they forget it as their federator.
    for (int i = 0; i < domains->Size(); ++i)
      if (KyrVqWire* wire = (*domains)[i] ? (*domains)[i]->CastToWire() : nullptr)
        if (wire->GetSubdVolume() == subdVolume_) wire->SetFederator(nullptr);
    domains->Clear();
  }
  KyrVqCell::Clear();
}
