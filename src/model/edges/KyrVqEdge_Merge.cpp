// Merge of two edges that carry one curve: the kept edge takes the absorbed edge's modifiable
// occurrences, its decomposition-graph object and its junction status; the absorbed edge then
// leaves its factory unless it is frozen.

#include <vector>

#include "KyrIOrxObject.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"

void KyrVqEdge::BasicMerge(KyrVqCell* absorbed, KyrSoftwareConfiguration* configuration,
                           uint16_t) {
  if (!absorbed) return;
  KyrOrxValidObject(absorbed->GetInterface(), KyrOrxTopologyImpl::kEdgeCode, GetInterface());
  KyrVqEdge* other = absorbed->CastToEdge();
  if (!other) {
    KyrOrxnull();
    return;
  }
  CheckFreeze("EdgeMerge");
  if (other == this) KyrSubdBlockThrowInternalError();
  if (!configuration) {
    KyrOrxnull();
    return;
  }

  std::vector<KyrSubdEdge*> occurrences;
  KyrSubdArrayMemEdgeP& list = other->GetOccurences();
  occurrences.reserve(static_cast<size_t>(list.GetCount()));
  for (int i = 0; i < list.GetCount(); ++i) occurrences.push_back(list[i]);
  KyrIOrxObject* otherItf = other->GetInterface();
  if (!otherItf) {
    KyrOrxnull();
    return;
  }
  const bool otherFrozen = other->IsFrozen();
  // The reference keeps the absorbed edge alive until it has left its factory.
  if (!otherFrozen) otherItf->AddRef();
  struct Hold {
    KyrIOrxObject* itf;
    ~Hold() {
      if (itf) itf->Release();
    }
  } hold{otherFrozen ? nullptr : otherItf};

  const bool keepFrozenLyingOn =
      otherFrozen &&
      configuration->GetOrxLevel("KeepFrozenLyingOn") >= KyrOrxVersionLevel_Merge_KeepFrozenLyingOn;
  for (KyrSubdEdge* occurrence : occurrences) {
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->IsModifiable() != KyrSubdBooleanTrue) continue;
    KyrSubdBoolean representation = KyrSubdBooleanFalse;
    if (keepFrozenLyingOn && occurrence->BelongsToLyingOn(representation) == KyrSubdBooleanTrue)
      continue;
    LinkOccurence(occurrence);
  }

  if (KyrSubdGraphObject* graph = other->GetGraphObject()) {
    KyrSubdGraphObject* mine = GetGraphObject();
    if (!mine)
      LinkGraphObject(graph, other->GetOriVsGraphObject());
    else if (mine != graph)
      KyrSubdBlockThrowInternalError();
  }

  // From the level "Parallel_TransfertBouchage" a kept edge of status 1 keeps it.
  const bool blocked = configuration->GetOrxLevel("Parallel_TransfertBouchage") >=
                           KyrOrxVersionLevel_Parallel_TransfertBouchage &&
                       GetJunctionStatus() == 1;
  if (!blocked) VqSetJunctionStatus(other->GetJunctionStatus());

  if (otherFrozen) return;
  if (other->GetOccurences().GetCount() != 0) KyrSubdBlockThrowInternalError();
  if (!other->IsBeingRemoved())
    if (KyrOrxContainer* container = other->GetContainer()) container->Remove(other);
}
