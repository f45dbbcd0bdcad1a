// Confusion limits at the corners of an intersection edge: their corners, free corners, links
// and the orientations kept in step with the edge.

#include "KyrEdgeCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"

namespace {

KyrSubdBoolean Reversed(KyrSubdBoolean orientation) {
  if (orientation == KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  if (orientation == KyrSubdBooleanFalse) return KyrSubdBooleanTrue;
  return orientation;
}

// Whether the model edge `carrier` may take the occurrences of `carried` and not the other way
// round: both are edges on different curves, the curve of `carrier` holds the curve of
// `carried` but is not held by it, and `carrier` is not frozen.
bool CarriesCurveOf(KyrVqCell* carrier, KyrVqCell* carried) {
  KyrVqEdge* a = carrier ? carrier->CastToEdge() : nullptr;
  KyrVqEdge* b = carried ? carried->CastToEdge() : nullptr;
  KyrEdgeCurve* outer = a ? a->GetCurve() : nullptr;
  KyrEdgeCurve* inner = b ? b->GetCurve() : nullptr;
  if (!outer || !inner || outer == inner || a->IsFrozen()) return false;
  return outer->HasCurve(inner) && !inner->HasCurve(outer);
}

}  // namespace

int KyrSubdIntersectionEdge::GetConfusionLimitCorner(const KyrSubdConfusionLimitEdge* limit) const {
  if (limit && limit == LL) return 0;
  if (limit && limit == LR) return 1;
  if (limit && limit == RR) return 3;
  if (limit && limit == RL) return 2;
  KyrSubdBlockThrowInternalError(0x2000c);
}

KyrSubdBoolean KyrSubdIntersectionEdge::GetAnyConfusionLimit(KyrSubdConfusionLimitEdge** limit) const {
  KyrSubdConfusionLimitEdge* found = nullptr;
  for (KyrSubdConfusionLimitEdge* corner : {LL, LR, RL, RR})
    if (corner) found = corner;
  if (!found) return KyrSubdBooleanFalse;
  if (limit) *limit = found;
  return KyrSubdBooleanTrue;
}

// A pair of intersection edges bounds at most two confusions.
int32_t KyrSubdIntersectionEdge::CountConfusionLimits() const {
  int count = 0;
  for (KyrSubdConfusionLimitEdge* corner : {LL, LR, RL, RR})
    if (corner) ++count;
  if (count > 2) KyrSubdBlockThrowInternalError();
  return count;
}

// With `direction` -1 a corner is free only when the linked edge's matching corner is too.
int KyrSubdIntersectionEdge::FindFreeCorner(int corner, int direction) const {
  if (corner < 0 || corner > 3) KyrSubdBlockThrowInternalError();
  if (direction != 1 && direction != -1) KyrSubdBlockThrowInternalError();
  if (direction == -1 && !IsLive(_Inter)) KyrSubdBlockThrowInternalError();
  auto isFree = [&](int c) {
    if (GetConfusionLimit(c)) return false;
    return direction == 1 || !_Inter->GetConfusionLimit(GetLinkedCorner(c));
  };
  if (isFree(corner)) return corner;
  for (int c = 0; c < 4; ++c)
    if (c != corner && isFree(c)) return c;
  return 4;
}

void KyrSubdIntersectionEdge::DetachConfusionLimits() {
  for (int corner = 0; corner < 4; ++corner) DetachConfusionLimit(corner);
}

// An unset orientation is simply written: a new edge takes its first orientation this way.
void KyrSubdIntersectionEdge::UpdateOriVsClass(KyrSubdBoolean orientation) {
  const KyrSubdBoolean current = GetOriVsClass();
  if (current == KyrSubdBooleanUnset) {
    SetOriVsClass(orientation);
    return;
  }
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  const int product = current * orientation;
  if (product == 1) return;
  if (product != -1) KyrSubdBlockThrowInternalError(0x20006);
  SetOriVsClass(orientation);
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RR, RL})
    if (limit) limit->SetOriVsClass(Reversed(limit->GetOriVsClass()));
}

// Several limits make the side undecided (0).
KyrSubdBoolean KyrSubdIntersectionEdge::RetrieveOriVsMaterial() {
  if (KyrSubdEdge* confused = GetConfusedEdge()) return confused->RetrieveOriVsMaterial();
  int answer = KyrSubdBooleanUnset;
  KyrSubdConfusionLimitEdge* corners[4] = {LL, LR, RL, RR};
  for (int c = 0; c < 4; ++c) {
    KyrSubdConfusionLimitEdge* limit = corners[c];
    if (!limit) continue;
    if (answer == KyrSubdBooleanUnset) {
      answer = limit->RetrieveOriVsMaterial();
    } else {
      if (c == 3) return static_cast<KyrSubdBoolean>(0);
      answer = 0;
    }
  }
  return answer == KyrSubdBooleanUnset ? KyrSubdBooleanTrue : static_cast<KyrSubdBoolean>(answer);
}

void KyrSubdIntersectionEdge::NewUpdatePOECS(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                                             KyrSubdBoolean updatePoints) {
  KyrSubdEdge::NewUpdatePOECS(start, end, updatePoints);
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RL, RR})
    if (limit) limit->NewUpdatePOECS(start, end, updatePoints);
}

// ---- Attaching limits -------------------------------------------------------------------

KyrSubdConfusionLimitEdge*& KyrSubdIntersectionEdge::CornerSlot(int corner) {
  switch (corner) {
    case 0:
      return LL;
    case 1:
      return LR;
    case 2:
      return RL;
    case 3:
      return RR;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// From the clean-old level on, a limit replaced at its corner no longer names this edge.
void KyrSubdIntersectionEdge::LinkConfusionLimit(int corner, KyrSubdConfusionLimitEdge* limit) {
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::SafeGetConfig();
  const int level = configuration
                        ? configuration->GetOrxLevel(
                              "Orx_Versionning_LinlCLEFromType_CleanOldCLE")
                        : 0;
  KyrSubdConfusionLimitEdge*& slot = CornerSlot(corner);
  if (slot && level >= KyrOrxVersionLevel_LinlCLEFromType_CleanOldCLE)
    KyrSubdEdgeSetContainer(slot, nullptr);
  slot = limit;
  KyrSubdEdgeSetContainer(limit, this);
}

void KyrSubdIntersectionEdge::AdaptConfusionLimit(KyrSubdConfusionLimitEdge* limit,
                                                  KyrSubdBoolean orientation) {
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean own = limit->GetOriVsClass();
  if (own == KyrSubdBooleanUnset) KyrSubdBlockThrowInternalError(0x20006);
  const int mine = GetOriVsClass();
  const int wanted = (mine == KyrSubdBooleanUnset || orientation == KyrSubdBooleanUnset)
                         ? KyrSubdBooleanUnset
                         : mine * orientation;
  const bool held = limit->GetConfusedEdge() || limit->GetMultiConfused() == KyrSubdBooleanTrue;
  if (wanted != own) {
    if (held)
      ChangeOriVsClass(own);
    else
      limit->ChangeOriVsClass(static_cast<KyrSubdBoolean>(wanted));
  }
  if (KyrSubdEdge* confused = limit->GetConfusedEdge()) {
    if (KyrVqCell* model = confused->GetClass()) {
      // The confused edge's model edge joins this edge's (or takes this edge), whose points
      // then are the limit's, in the limit's direction. When the confused edge's curve carries
      // this edge's curve and not the other way round (a merged curve of the two operands'
      // edges), this edge's model edge joins the confused edge's instead: the class keeps the
      // curve the limit's points lie on and that holds the p-curves of every occurrence.
      if (KyrVqCell* mine = GetClass()) {
        if (CarriesCurveOf(model, mine))
          model->Merge(mine, nullptr);
        else
          mine->Merge(model, nullptr);
      } else {
        model->LinkOccurence(this);
      }
      KyrSubdBoundingVertex* start = limit->GetStart();
      KyrSubdBoundingVertex* end = limit->GetEnd();
      KyrPointOnEdgeCurve* from = start ? start->GetPOEC() : nullptr;
      KyrPointOnEdgeCurve* to = end ? end->GetPOEC() : nullptr;
      const KyrSubdBoolean again = limit->GetOriVsClass();
      if (again == KyrSubdBooleanTrue)
        NewChangePOECS(from, to, KyrSubdBooleanFalse);
      else if (again == KyrSubdBooleanFalse)
        NewChangePOECS(to, from, KyrSubdBooleanFalse);
      else
        KyrSubdBlockThrowInternalError();
    }
  }
  if (limit->GetMultiConfused() == KyrSubdBooleanTrue &&
      GetMultiConfused() != limit->GetMultiConfused())
    PropagateMultiConfused(limit->GetMultiConfused());
}

void KyrSubdIntersectionEdge::AttachConfusionLimit(int corner, KyrSubdConfusionLimitEdge* limit,
                                                   KyrSubdBoolean orientation) {
  AdaptConfusionLimit(limit, orientation);
  LinkConfusionLimit(corner, limit);
}

void KyrSubdIntersectionEdge::AttachLeftConfusionLimit(KyrSubdConfusionLimitEdge* limit, int side,
                                                       KyrSubdBoolean orientation) {
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  AdaptConfusionLimit(limit, orientation);
  if (side == 1)
    LL = limit;
  else if (side == -1)
    LR = limit;
  else
    KyrSubdBlockThrowInternalError();
  KyrSubdEdgeSetContainer(limit, this);
}

void KyrSubdIntersectionEdge::AttachRightConfusionLimit(KyrSubdConfusionLimitEdge* limit,
                                                        int side, KyrSubdBoolean orientation) {
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  AdaptConfusionLimit(limit, orientation);
  if (side == 1)
    RL = limit;
  else if (side == -1)
    RR = limit;
  else
    KyrSubdBlockThrowInternalError();
  KyrSubdEdgeSetContainer(limit, this);
}

// ---- Faces of the limits ----------------------------------------------------------------

// With several limits on the face, the one at `corner` wins; `corner` naming none of them is an
// error.
KyrSubdConfusionLimitEdge* KyrSubdIntersectionEdge::FindConfusionLimitOnFace(
    int corner, KyrSubdFace* face) const {
  KyrSubdConfusionLimitEdge* candidate = nullptr;
  int candidateCorner = 4;
  KyrSubdConfusionLimitEdge* corners[4] = {LL, LR, RL, RR};
  for (int c = 0; c < 4; ++c) {
    KyrSubdConfusionLimitEdge* limit = corners[c];
    if (!limit || limit->RetrieveLoopFace() != face) continue;
    if (!candidate) {
      candidate = limit;
      candidateCorner = c;
    } else if (c == corner) {
      candidate = limit;
      candidateCorner = c;
    } else if (candidateCorner != corner) {
      KyrSubdBlockThrowInternalError();
    }
  }
  return candidate;
}

void KyrSubdIntersectionEdge::RetrieveLimitLoop(KyrVqLoop*& loop) const {
  loop = nullptr;
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RL, RR})
    if (limit) loop = limit->ReturnLoop();
}

void KyrSubdIntersectionEdge::CollectConfusedFaces(KyrSubdArrayFaceP* faces) const {
  if (!faces) KyrSubdBlockThrowInternalError();
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RL, RR})
    if (limit) {
      // A limit stands in a confused loop, whose face is a confused face, not a bounding face.
      KyrSubdFace* face = limit->RetrieveLoopFace();
      if (face && faces->Find(face) < 0) faces->Add(face);
    }
}

KyrSubdBoolean KyrSubdIntersectionEdge::ClassHasLimitOnFace(KyrSubdFace* face) {
  auto* model = dynamic_cast<KyrVqEdge*>(GetClass());
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->IsIE() != KyrSubdBooleanTrue) continue;
    auto* edge = static_cast<KyrSubdIntersectionEdge*>(occurrence);
    for (KyrSubdConfusionLimitEdge* limit : {edge->LL, edge->LR, edge->RL, edge->RR})
      if (limit && limit->RetrieveLoopFace() == face) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionEdge::SharesLimitFace(KyrSubdIntersectionEdge* other) const {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (HasConfusionLimit() == KyrSubdBooleanFalse ||
      other->HasConfusionLimit() != HasConfusionLimit())
    return KyrSubdBooleanFalse;
  for (KyrSubdConfusionLimitEdge* mine : {LL, LR, RL, RR}) {
    if (!mine) continue;
    KyrSubdFace* face = mine->RetrieveLoopFace();
    if (!face) continue;
    for (KyrSubdConfusionLimitEdge* theirs : {other->LL, other->LR, other->RL, other->RR})
      if (theirs && theirs->RetrieveLoopFace() == face) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}
