// The clean-up of the factory after a failed run: the diagnosis body of an undecomposable face,
// the bodies nothing uses, the objects made by the run that nothing uses, and the bodies that
// locate the run's error once only the operator's error information holds them.

#include "KyrFailedRunLeftovers.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxOperator.h"
#include "KyrOrxRemoveWithDependencies.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqTopology.h"

namespace {

// The references that `info` and its sub-informations hold on each body (one per list entry);
// the location and context bodies among them, in order and each once; and the input bodies.
struct ErrorBodies {
  std::map<KyrBody*, unsigned long> held;
  std::vector<KyrBody*> locating;
  std::set<KyrBody*> inputs;
};

void CollectBodies(const KyrGMTopErrorInfo& info, ErrorBodies& bodies) {
  for (int i = 1; i <= info.GetSubInfos().Size(); ++i) {
    const KyrGMErrorInfo* sub = info.GetSubInfos()[i];
    if (sub && sub->IsTopErrorInfo())
      CollectBodies(static_cast<const KyrGMTopErrorInfo&>(*sub), bodies);
  }
  for (const KyrListPtrKyrBody* list :
       {&info.GetLocationBodies(), &info.GetInputBodies(), &info.GetContextBodies()}) {
    const bool inputs = list == &info.GetInputBodies();
    for (int i = 1; i <= list->Size(); ++i) {
      KyrBody* body = (*list)[i];
      if (!body) continue;
      if (inputs)
        bodies.inputs.insert(body);
      else if (std::find(bodies.locating.begin(), bodies.locating.end(), body) ==
               bodies.locating.end())
        bodies.locating.push_back(body);
      ++bodies.held[body];
    }
  }
}

// The references on `body` beyond its factory's and those of the members of its own upward
// circle, which hold their context body.
unsigned long HoldersOf(const KyrVqBody* body) {
  const unsigned long uses = body->GetTrueUseCount();
  if (body->GetUpwardLinksBody() != body) return uses;
  const unsigned long members = static_cast<unsigned long>(body->GetNbCircleMembers());
  return uses > members ? uses - members : 0;
}

// `body` lets go of its domains and leaves its factory (when it is still in one); each of its
// former domains that nothing uses any more then leaves with what only it held.
void DropWithItsDomains(KyrVqBody* body) {
  std::vector<KyrVqDomain*> domains;
  if (KyrVqLocatedDomains* list = body->GetDomains()) {
    for (int i = 0; i < list->Size(); ++i) {
      KyrVqDomain* domain = (*list)[i];
      if (!domain) continue;
      domain->AddRef();  // kept alive while the body lets it go
      domains.push_back(domain);
    }
  }
  body->SetStateBits(KyrOrxObject::kBeingRemoved);
  body->Clear();
  if (KyrOrxContainer* container = body->GetContainer()) container->Remove(body);
  for (KyrVqDomain* domain : domains) {
    KyrOrxContainer* container = domain->GetContainer();
    const bool unused = container && domain->GetUseCount() == 1;
    domain->Release();
    if (unused) KyrOrxRemoveWithDependencies(container, domain);
  }
}

}  // namespace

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

void DropErrorLocationsOf(KyrOrxOperator* op) {
  KyrExtGeoOperator* extension = op ? op->GetExtensible() : nullptr;
  const KyrGMErrorInfo* info = extension ? extension->GetErrorInfo() : nullptr;
  if (!info || !info->IsTopErrorInfo() || !info->GetOwnership()) return;
  ErrorBodies bodies;
  CollectBodies(static_cast<const KyrGMTopErrorInfo&>(*info), bodies);
  for (KyrBody* body : bodies.locating) {
    // An input of the operator that also locates the error stays as it is.
    if (bodies.inputs.count(body)) continue;
    KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
    if (!impl || HoldersOf(impl) != bodies.held[body]) continue;
    // This runs in destructors: a broken model met on the way is reported, not thrown.
    try {
      DropWithItsDomains(impl);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      KyrOrxnull(__FILE__, __LINE__);
    }
  }
}

}  // namespace KyrFailedRunLeftovers
