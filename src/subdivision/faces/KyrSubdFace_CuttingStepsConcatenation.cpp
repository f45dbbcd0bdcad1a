// The concatenation of the cuttings that a face receives from another face: a run of
// intersection edges along the same two containing edges becomes one pair of intersection edges
// on the merged curve of those edges.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTopObjInternalError.h"

namespace {

bool IsNotYetBuilt(const KyrError& error) {
  const auto* internal = dynamic_cast<const KyrTopObjInternalError*>(&error);
  return internal && internal->GetCode() == KyrTopObjInternalError::kNotProvided;
}

// The orientation of an intersection edge against the limit it lies on.
KyrSubdBoolean OriVsLimitOf(KyrSubdIntersectionEdge* edge) {
  (void)edge;
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::RetrieveOriVsLimit");
}

// Owns the groups made from the candidates until the call ends.
struct Groups {
  KyrSubdArrayArrayOccurencePP list;
  ~Groups() {
    for (int i = 0; i < list.GetCount(); ++i) delete list[i];
  }
};

}  // namespace

void KyrSubdFace::ConcatenCuttingByFace(KyrSubdFace* face, KyrSubdArrayOccurenceP& input,
                                        KyrSubdArrayOccurenceP& output) {
  output.Reset();
  KyrSubdArrayOccurenceP candidates;
  for (int i = 0; i < input.GetCount(); ++i) {
    KyrSubdOccurence* cutting = input[i];
    if (!cutting) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* edge = IsLive(cutting) ? cutting->CastToIntersectionEdge() : nullptr;
    KyrSubdIntersectionEdge* partner = edge ? edge->GetInter() : nullptr;
    if (edge && OriVsLimitOf(edge) == KyrSubdBooleanTrue && partner &&
        OriVsLimitOf(partner) == KyrSubdBooleanTrue)
      candidates.Add(cutting);
    else
      output.Add(cutting);
  }
  Groups groups;
  if (candidates.GetCount() >= 2) GroupCuttingsByContainers(this, candidates, groups.list);
  for (int g = 0; g < groups.list.GetCount(); ++g) {
    KyrSubdArrayOccurenceP* group = groups.list[g];
    if (!group) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* merged = nullptr;
    if (group->GetCount() > 3) {
      KyrSubdEdge* first = (*group)[0] ? (*group)[0]->CastToEdge() : nullptr;
      KyrSubdEdge* second = (*group)[1] ? (*group)[1]->CastToEdge() : nullptr;
      try {
        merged = CreateMergedIntersectionEdge(this, face, first, second);
      } catch (KyrError& error) {
        if (IsNotYetBuilt(error)) throw;
        error.Flush();
        merged = nullptr;
      }
    }
    if (merged) {
      output.Add(merged);
      for (int k = 2; k < group->GetCount(); ++k) {
        KyrSubdOccurence* edge = (*group)[k];
        edge->Destroy(nullptr);
        AddInGlobalGarbageCollectorOrDelete(edge);
      }
    } else {
      for (int k = 2; k < group->GetCount(); ++k) output.Add((*group)[k]);
    }
  }
  for (int i = 0; i < candidates.GetCount(); ++i) {
    if (!candidates[i]) KyrSubdBlockThrowInternalError();
    output.Add(candidates[i]);
  }
}

// The candidates make one group when they all lie on one container and their partners on one
// container too.
void KyrSubdFace::GroupCuttingsByContainers(KyrSubdFace*, KyrSubdArrayOccurenceP& candidates,
                                            KyrSubdArrayArrayOccurencePP& groups) {
  KyrSubdOccurence* container = nullptr;
  KyrSubdOccurence* partnerContainer = nullptr;
  for (int i = 0; i < candidates.GetCount(); ++i) {
    KyrSubdOccurence* candidate = candidates[i];
    if (!candidate) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* edge = candidate->CastToIntersectionEdge();
    KyrSubdIntersectionEdge* partner = edge ? edge->GetInter() : nullptr;
    if (!partner) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* mine = edge->RetrieveContainer();
    KyrSubdOccurence* theirs = partner->RetrieveContainer();
    if (i == 0) {
      container = mine;
      partnerContainer = theirs;
    } else if (mine != container || theirs != partnerContainer) {
      container = nullptr;
      partnerContainer = nullptr;
    }
  }
  if (!container || !partnerContainer) return;
  auto* group = new KyrSubdArrayOccurenceP;
  group->Add(container);
  group->Add(partnerContainer);
  group->Concat(candidates);
  groups.Add(group);
  candidates.Reset();
}

KyrSubdIntersectionEdge* KyrSubdFace::CreateMergedIntersectionEdge(KyrSubdFace*, KyrSubdFace*,
                                                                   KyrSubdEdge*, KyrSubdEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CreateMergedIntersectionEdge");
}
