// A homogenised cutting that falls onto a confused edge of its own model edge: the confusion
// stands for the cut already. The intersection edges that the confusion's ring places across
// the container's shells take in the cutting's confusion limits and projection records, every
// pair along the confusion forgets its side positions, the ring of the cutting's linked edge
// joins this ring, and the cutting goes.

#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqShell.h"

namespace {

constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;
constexpr int32_t kUnknown = 4;
constexpr int32_t kOrderUnset = 5;

KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

// Neither side position nor the first order of the pair holds once the cutting is taken in.
void Forget(KyrSubdIntersectionEdge* edge) {
  edge->SetSidePositions(kUnknown, kUnknown, kUnknown, kUnknown);
  edge->SetInitialOrder(kOrderUnset);
}

// The partner of a ring member as an intersection edge, null without partner; a partner of
// another kind or a collected one is refused.
KyrSubdIntersectionEdge* IntersectionPartner(KyrSubdConfusedEdge* member) {
  KyrSubdEdge* partner = member->GetConfusedEdge();
  if (!partner) return nullptr;
  KyrSubdIntersectionEdge* edge = partner->CastToIntersectionEdge();
  if (!edge || !KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  return edge;
}

}  // namespace

void KyrSubdConfusedEdge::AbsorbHomogenizedCutting(int, KyrSubdEdge* cutting) {
  KyrSubdIntersectionEdge* absorbed = cutting ? cutting->CastToIntersectionEdge() : nullptr;
  if (!absorbed || !IsLive(absorbed) || !GetClass() || absorbed->GetClass() != GetClass())
    KyrSubdBlockThrowInternalError();
  if (absorbed->GetMultiConfused() == kF) absorbed->PropagateMultiConfused(kT);

  // Across each shell of the container, the ring member on the facing edge curve stands for the
  // same confusion; its intersection edge takes what the cutting carried.
  if (_Report) {
    if (!IsLive(_Container) || _Container->IsEC() != kT) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* holder = _Container->CastToEdge();
    if (!holder) KyrSubdBlockThrowInternalError();
    const auto takeOver = [&](KyrSubdEdge* facing) {
      KyrSubdConfusedEdge* member = facing ? FindInRingBySupport(facing) : nullptr;
      if (!member) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionEdge* partner = IntersectionPartner(member);
      if (!partner) return;
      partner->AbsorbConfusionLimit(absorbed, kT);
      if (partner->GetMultiConfused() == kF) partner->PropagateMultiConfused(kT);
      KyrSubdBoolean moved = kF;
      partner->MergeProjectionData(absorbed, kT, &moved);
    };
    if (KyrSubdEdgeSessionLevel("") <
        KyrOrxVersionLevel_SubdCE_AbsorbHomogenizedCutting_DontUseActiveShell) {
      KyrSubdParameters* parameters = SessionParameters();
      KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
      if (!shell) KyrSubdBlockThrowInternalError();
      takeOver(holder->GetAdjacentEdge(shell, 1));
    } else {
      KyrVqShell* first = nullptr;
      KyrVqShell* second = nullptr;
      holder->RetrieveShells(first, second);
      for (KyrVqShell* shell : {first, second})
        if (shell) takeOver(holder->GetAdjacentEdge(shell, 1));
    }
  }

  // The cutting's linked edge, and every intersection edge along the ring with its own linked
  // edge, are to be positioned again.
  KyrSubdIntersectionEdge* linked = absorbed->GetInter();
  if (linked) {
    if (!IsLive(linked)) KyrSubdBlockThrowInternalError();
    Forget(linked);
  }
  KyrSubdConfusedEdge* member = this;
  do {
    if (!IsLive(member)) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionEdge* partner = IntersectionPartner(member)) {
      Forget(partner);
      if (KyrSubdIntersectionEdge* inter = partner->GetInter()) {
        if (!IsLive(inter)) KyrSubdBlockThrowInternalError();
        Forget(inter);
      }
    }
    member = member->_Report;
  } while (member && member != this);

  // The confusion of the cutting's linked edge is this confusion seen from the other face.
  if (KyrSubdEdge* across = linked ? linked->GetConfusedEdge() : nullptr) {
    KyrSubdConfusedEdge* confused = across->CastToConfusedEdge();
    if (!confused || !IsLive(confused)) KyrSubdBlockThrowInternalError();
    if (confused != this) MergeConfusionRings(this, confused);
  }

  if (KyrSubdParameters* parameters = SessionParameters())
    if (KyrSubdArrayOccurenceP* pending = parameters->_CurrentOccurences) {
      const int at = pending->Find(absorbed);
      if (at >= 0) pending->RemoveByIndex(at);
    }
  absorbed->Isolate();
  KyrSubdOccurence* collected = absorbed;
  AddInGlobalGarbageCollectorOrDelete(collected);
  if (!IsLive(this)) KyrSubdBlockThrowInternalError();
}
