// The clean-up of the factory after a failed run: the diagnosis body of an undecomposable face,
// the bodies nothing uses and the objects made by the run that nothing uses.

#include "KyrFailedRunLeftovers.h"

#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxRemoveWithDependencies.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

namespace KyrFailedRunLeftovers {

void DropCuttingEdgesOf(KyrError& error) {
  auto* undecomposable = dynamic_cast<KyrSubdImportGraphIntError*>(&error);
  KyrVqBody* body = undecomposable ? undecomposable->GetCuttingEdges() : nullptr;
  if (!body) return;
  // The factory keeps its reference until the removal. The body leaves with the copies it alone
  // held, and lets go of its upward-links context first: its copies hold it through that
  // context, and a plain removal would leave the two keeping each other out of reach.
  undecomposable->SetCuttingEdges(nullptr);
  if (KyrOrxContainer* container = body->GetContainer())
    KyrOrxRemoveWithDependencies(container, body);
}

int RemoveUnusedAfter(KyrGeoFactory* factory, int tag) {
  if (!factory) return 0;
  std::vector<KyrOrxObject*> bodies;
  for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object)) {
    if (object->GetTag() <= tag || object->GetUseCount() != 0) continue;
    KyrVqTopology* topology = object->CastToKyrVqTopology();
    if (topology && topology->IsBody()) bodies.push_back(object);
  }
  for (KyrOrxObject* body : bodies) factory->Remove(body);
  return static_cast<int>(bodies.size()) + factory->RemoveUnusedAfter(tag);
}

}  // namespace KyrFailedRunLeftovers
