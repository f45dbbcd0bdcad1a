// The clearing of a volume before its removal: its domains leave it while they are all alive, so
// that the destruction of its subdivision volume later meets no domain.

#include "KyrSubdVolume.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVolume.h"

void KyrVqVolume::Clear() {
  if (KyrVqLocatedDomains* domains = GetDomains()) domains->Clear();
  KyrVqCell::Clear();
}
