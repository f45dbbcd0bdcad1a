#include "KyrSubdBooleanRunGuards.h"

#include <vector>

#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrVqBody.h"
#include "KyrVqLoop.h"
#include "KyrVqTopology.h"

namespace KyrSubdBooleanRun {

// Saves the bodies of both lists under the debug switch `name`, when it is on.
void SaveBodies(const char* name, const KyrListPtrKyrBody& first, const KyrListPtrKyrBody& second) {
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(name);
  if (!dump) return;
  KyrListPtrKyrIOrxObject objects;
  for (const KyrListPtrKyrBody* list : {&first, &second}) {
    for (int i = 1; i <= list->Size(); ++i) objects.Append((*list)[i]);
  }
  dump->SaveObjects(objects);
}

// Lets go of what a failed run made after its result body `result`: the working copies of the
// touched faces with their loops and shells, and the intersection edges with their vertices and
// geometry. None of it belongs to a body, but a face holds its loops, a loop its edges through
// the engine, and the failed run's journal items may still name them, so the unused clean-up
// alone keeps most of it. The loops are dismantled, then every object made after `result` that
// nothing froze leaves the factory, newest first; topology that another body holds stays. An
// object still named by another leaves the factory all the same and lives on for that one.
namespace {

// Whether `object` is a leftover of the failed run whose result body is `result`: made after it
// (tag above `after`), not frozen, not on its way out, and no topology of another body.
bool IsLeftover(KyrOrxObject* object, KyrVqBody* result, int after) {
  if (!object || object->GetTag() <= after || object->IsFrozen() || object->IsBeingRemoved())
    return false;
  KyrVqTopology* topology = object->CastToKyrVqTopology();
  if (!topology) return true;
  KyrVqBody* body = topology->GetUpwardLinksBody();
  return !topology->IsBody() && (!body || body == result);
}

}  // namespace

void IsolateNewerLoops(KyrVqBody* result) {
  KyrOrxContainer* container = result->GetContainer();
  if (!container) return;
  const int after = result->GetTag();
  for (KyrOrxObject* object = container->First(); object; object = container->Next(object)) {
    if (!IsLeftover(object, result, after)) continue;
    KyrVqTopology* topology = object->CastToKyrVqTopology();
    if (KyrVqLoop* loop = topology ? topology->CastToLoop() : nullptr) loop->Isolate();
  }
}

void ReleaseNewerLeftovers(KyrVqBody* result) {
  KyrOrxContainer* container = result->GetContainer();
  if (!container) return;
  result->CleanNewerUnused(0);
  const int after = result->GetTag();
  std::vector<int> tags;
  for (KyrOrxObject* object = container->First(); object; object = container->Next(object)) {
    if (!IsLeftover(object, result, after)) continue;
    tags.push_back(object->GetTag());
    KyrVqTopology* topology = object->CastToKyrVqTopology();
    if (KyrVqLoop* loop = topology ? topology->CastToLoop() : nullptr) loop->Isolate();
  }
  for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
    KyrOrxObject* object = container->FindObjectFromTag(*tag);
    if (IsLeftover(object, result, after)) container->Remove(object);
  }
}

}  // namespace KyrSubdBooleanRun
