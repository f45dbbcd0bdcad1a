// The clash test of the toolbox: whether two bodies share some matter.

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqLoop.h"
#include "KyrVqTopology.h"

namespace {

// The newest tag of `container`'s objects, 0 when it holds none.
int NewestTag(KyrOrxContainer* container) {
  int newest = 0;
  for (KyrOrxObject* o = container->First(); o; o = container->Next(o))
    newest = std::max(newest, o->GetTag());
  return newest;
}

// Takes out of `container` everything the test made after the tag `mark` and gave to nobody:
// the intersection body `common` (may be null) with its domains and cells, the working
// topology of the run that belongs to no body, then every object after `mark` left unused (the
// geometry of those cells and of the intersection edges). That topology holds itself (a face
// its loops, a loop its edges, an edge its vertices and back), so the loops are dismantled
// first, then each piece leaves the factory, newest first, and lets go of what it holds once
// all are out; the geometry is then unused. Topology held by another body (an operand the run
// changed) and frozen objects stay.
void RemoveMadeAfter(KyrOrxContainer* container, int mark, KyrBody* common) {
  KyrOrxObject* commonImpl = common ? common->GetImpl() : nullptr;
  KyrVqBody* vqCommon = common ? KyrOrxTopologyImpl::GetImplementVqBody(common) : nullptr;
  auto made = [&](KyrOrxObject* object) {
    if (!object || object->GetTag() <= mark || object->IsFrozen() || object->IsBeingRemoved())
      return false;
    KyrVqTopology* topology = object->CastToKyrVqTopology();
    if (!topology || topology->IsBody()) return false;
    KyrVqBody* body = topology->GetUpwardLinksBody();
    return !body || body == vqCommon;
  };
  std::vector<int> tags;
  for (KyrOrxObject* object = container->First(); object; object = container->Next(object)) {
    if (!made(object)) continue;
    tags.push_back(object->GetTag());
    if (KyrVqLoop* loop = object->CastToKyrVqTopology()->CastToLoop()) loop->Isolate();
  }
  // Each piece is kept alive until all have let go of each other.
  std::vector<KyrOrxObject*> removed;
  auto take = [&](KyrOrxObject* object) {
    object->AddRef();
    removed.push_back(object);
    container->Remove(object);
  };
  for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
    KyrOrxObject* object = container->FindObjectFromTag(*tag);
    if (made(object)) take(object);
  }
  if (commonImpl && commonImpl->GetTag() > mark && commonImpl->GetContainer() == container &&
      !commonImpl->IsFrozen())
    take(commonImpl);
  for (KyrOrxObject* object : removed) object->Clear();
  for (KyrOrxObject* object : removed) object->Release();
  container->RemoveUnusedAfter(mark);
}

}  // namespace

int KyrTopologicalOperator::IsClashing(KyrBody* first, KyrBody* second, int /*mode*/) {
  if (!first || !second) KyrSubdBlockThrowInternalError(0x2000d);
  // Everything the test makes comes after this tag. None of it is the caller's, so all of it
  // goes before return, with an answer or with an error.
  KyrOrxObject* firstImpl = first->GetImpl();
  KyrOrxContainer* container = firstImpl ? firstImpl->GetContainer() : nullptr;
  const int mark = container ? NewestTag(container) : 0;
  // The intersection body never leaves the test: it is made unfrozen, so that it can go.
  const short freeze = GetFreezeResultBody();
  SetFreezeResultBody(0);
  KyrBody* common = nullptr;
  try {
    common = Inter(first, second, nullptr);
  } catch (...) {
    SetFreezeResultBody(freeze);
    if (container) RemoveMadeAfter(container, mark, nullptr);
    throw;
  }
  SetFreezeResultBody(freeze);
  const int clash = common && common->GetNbDomains() > 0 ? 1 : 0;
  if (common == first || common == second) common = nullptr;
  if (container) RemoveMadeAfter(container, mark, common);
  return clash;
}
