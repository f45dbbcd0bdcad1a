// The subdivision data of a shell: what the engine keeps on it between its steps.

#include "KyrSubdAdjacentLink.h"
#include "KyrSubdCompositeShell.h"
#include "KyrVqShell.h"

// The engine's data on a shell is its ring of adjacency records (made on demand, freed here)
// and a bound composite shell, which is isolated and deleted; the faces and their occurrences
// belong to the model and stay.
void KyrVqShell::LightIsolate() {
  if (KyrSubdCompositeShell* composite = compositeShell_) {
    composite->Isolate();
    delete composite;
    compositeShell_ = nullptr;
  }
  if (adjacentLinks_) KyrVqShellRemoveAdjacentLinks(this);
}
