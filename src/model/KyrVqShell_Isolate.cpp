// The subdivision data of a shell: what the engine keeps on it between its steps.

#include "KyrNotYetBuilt.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrVqShell.h"

// The engine's data on a shell is its ring of adjacency records (made on demand, freed here)
// and a bound composite shell; the faces and their occurrences belong to the model and stay.
void KyrVqShell::LightIsolate() {
  if (compositeShell_) KYR_NOT_YET_BUILT("KyrVqShell::LightIsolate(composite shell)");
  if (adjacentLinks_) KyrVqShellRemoveAdjacentLinks(this);
}
