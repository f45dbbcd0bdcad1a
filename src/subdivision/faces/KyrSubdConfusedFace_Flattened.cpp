// A flattened confused face: its disconnection with its full loops marked touched, and the reset
// of its flattened count once every limit stands for a degenerate confusion.

#include <vector>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqLoop.h"

namespace {

KyrVqLoop* LoopOf(KyrVqDomain* domain) { return domain ? domain->CastToLoop() : nullptr; }

}  // namespace

KyrSubdStatus KyrSubdConfusedFace::DisconnectContent(KyrSubdArrayOccurenceP& pieces) {
  if (!IsLive(_ConfusedFace)) KyrSubdBlockThrowInternalError();
  FlattenTreatment(nullptr);
  UpdateFlattened(1);
  // The full loops are touched for the time of the disconnection only.
  std::vector<KyrVqLoop*> full;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (loop && loop->GetLocation() == KyrLocationFull) full.push_back(loop);
  }
  for (KyrVqLoop* loop : full) loop->SetTouched(true);
  KyrSubdStatus status = KyrSubdStatusError;
  try {
    status = DisconnectInterior(pieces);
  } catch (...) {
    for (KyrVqLoop* loop : full) loop->SetTouched(false);
    throw;
  }
  for (KyrVqLoop* loop : full) loop->SetTouched(false);
  return status;
}

void KyrSubdConfusedFace::ClearFlattenedWhenDegenerated() {
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      auto* limit = dynamic_cast<KyrSubdConfusionLimitEdge*>(edge);
      KyrSubdIntersectionEdge* container = limit ? limit->GetLimit() : nullptr;
      if (!IsLive(container)) KyrSubdBlockThrowInternalError();
      // A confusion that is not degenerate keeps the face flattened.
      if (container->GetIsDegeneratedCF() == KyrSubdBooleanFalse) return;
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  SetFlattened(0);
}
