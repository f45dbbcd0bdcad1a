// The pieces of a confusion limit edge's work that take it out of its confusion: its lay onto
// another intersection edge (Flatten), its isolation out of a multiple confusion and the
// degeneration of the face that holds the confusion.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

namespace {

// The product of two orientations against the class; UNSET when either is UNSET.
KyrSubdBoolean OrientationProduct(KyrSubdBoolean a, KyrSubdBoolean b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(a * b);
}

// `edge` takes the sign of `source` against its face/face intersection.
void CopyOrientationVsInter(KyrSubdIntersectionEdge* edge, KyrSubdIntersectionEdge* source) {
  edge->SetIntersectionSign(source->GetIntersectionSign());
}

// The twin of `vertex`, else its adjacent vertex.
KyrSubdBoundingVertex* TwinElseAdjacent(KyrSubdBoundingVertex* vertex) {
  KyrSubdTwinVertexData* data = vertex->GetTwinData();
  KyrSubdBoundingVertex* twin = data ? data->GetTwin() : nullptr;
  return twin ? twin : vertex->GetAdjacentVertex();
}

// The intersection vertex a limit vertex stands for; a vertex of another kind or without limit
// is refused.
KyrSubdIntersectionVertex* LimitOfEnd(KyrSubdBoundingVertex* vertex) {
  KyrSubdConfusionLimitVertex* own = vertex ? vertex->CastToCLV() : nullptr;
  KyrSubdIntersectionVertex* limit = own ? own->GetLimit() : nullptr;
  KyrSubdOccurence* checked = limit;
  if (!KyrSubdOccurence::IsLive(checked)) KyrSubdBlockThrowInternalError();
  return limit;
}

// Whether `vertex` is adjacent to one of the two vertices that `limit` joins.
bool AdjacentToAHeldVertex(KyrSubdIntersectionVertex* limit, KyrSubdBoundingVertex* vertex) {
  KyrSubdBoundingVertex* adjacent = vertex ? vertex->GetAdjacentVertex() : nullptr;
  return adjacent && adjacent->GetTwinInter() == limit &&
         (limit->GetBoundingLink(1) == adjacent || limit->GetBoundingLink(-1) == adjacent);
}

// Whether `limit` holds `vertex` in one of its two links.
bool HeldBy(KyrSubdIntersectionVertex* limit, KyrSubdBoundingVertex* vertex) {
  return vertex && (limit->GetBoundingLink(1) == vertex || limit->GetBoundingLink(-1) == vertex);
}

// `twin` joins the intersection vertex `limit` unless it records one already; a missing `twin`
// is refused unless `optional`. `end` is the old limit's end that `twin` stands for, `receiver`
// the end of the new limit that takes `twin` as its twin. When `limit` already joins a pair, a
// `twin` adjacent to one of that pair, standing for an `end` adjacent to one of it, or given as
// twin to a `receiver` that is one of it, stands at that place through it: `limit` keeps its
// links (a third vertex has no link to take).
void JoinUnlinked(KyrSubdIntersectionVertex* limit, KyrSubdBoundingVertex* twin,
                  KyrSubdBoundingVertex* end, KyrSubdBoundingVertex* receiver, bool optional) {
  if (!twin && optional) return;
  KyrSubdOccurence* checked = twin;
  if (!KyrSubdOccurence::IsLive(checked)) KyrSubdBlockThrowInternalError();
  if (twin->GetTwinInter()) return;
  if (limit->GetBoundingLink(1) && limit->GetBoundingLink(-1) &&
      (AdjacentToAHeldVertex(limit, twin) || AdjacentToAHeldVertex(limit, end) ||
       HeldBy(limit, receiver)))
    return;
  limit->LinkEdge(twin);
}

}  // namespace

// The limit gives way to `inter`, which runs along the same zone boundary: the ends, the twin
// vertices, the corner and the pairing with the old limit's twin move onto `inter`, and this
// edge and the limit edge of the twin at the mirrored corner become a flattened pair.
void KyrSubdConfusionLimitEdge::Flatten(KyrSubdIntersectionEdge* inter, KyrSubdBoolean mode) {
  KyrSubdIntersectionEdge* limit = _Limit;
  KyrSubdOccurence* checks[3] = {inter, limit, this};
  for (KyrSubdOccurence* checked : checks)
    if (!IsLive(checked)) KyrSubdBlockThrowInternalError();
  // A limit made by the duplication of a loop stands for no face/face intersection of its own
  // and has no twin: this edge is then laid onto inter alone, with no partner to pair with.
  KyrSubdIntersectionEdge* twin = limit->GetInter();
  KyrSubdEdge* C = inter->GetConfusedEdge();
  KyrSubdOccurence* more[6] = {
      C, inter->GetStart(), inter->GetEnd(), limit->GetStart(), limit->GetEnd(), twin};
  for (int i = 0; i < (twin ? 6 : 5); ++i)
    if (!IsLive(more[i])) KyrSubdBlockThrowInternalError();
  // FALSE takes inter's support links, TRUE leaves this edge on its own support (the loop lays
  // the edge across the shell that way).
  const bool takeSupport = mode == KyrSubdBooleanFalse;
  if (C->IsCE() != KyrSubdBooleanTrue || (!takeSupport && mode != KyrSubdBooleanTrue))
    KyrSubdBlockThrowInternalError();

  // The ends of inter receive the twins below and this edge takes inter's support links: both
  // are checked before anything moves. Every intersection edge that bounds a confusion has
  // twin data on its ends (the loop's duplication gives it to its own), and this edge's
  // confused edge must stand for inter.
  if (!inter->GetStart()->GetTwinData() || !inter->GetEnd()->GetTwinData())
    KyrSubdBlockThrowInternalError(0x2000c);
  if (KyrSubdEdge* own = GetConfusedEdge())
    if (takeSupport && own != inter && own->RetrieveIE() != inter) KyrSubdBlockThrowInternalError();

  const KyrSubdBoolean rc = RetrieveConfusionRelativeOri();
  const int ro = twin ? twin->GetOrientationVsInter() : KyrSubdBooleanUnset;
  KyrSubdBoundingVertex* ts = TwinElseAdjacent(limit->GetStart());
  KyrSubdBoundingVertex* te = TwinElseAdjacent(limit->GetEnd());
  // Without twin, an end of the limit may have neither twin nor adjacent vertex: there is
  // nothing on the other side to hand over at that end.
  const bool lone = !twin;

  CopyOrientationVsInter(inter, limit);

  KyrSubdIntersectionVertex* sPrime = LimitOfEnd(C->GetStart());
  KyrSubdIntersectionVertex* ePrime = LimitOfEnd(C->GetEnd());
  const KyrSubdBoolean p = OrientationProduct(C->GetOriVsClass(), limit->GetOriVsClass());
  // The ends of inter that take ts and te as twins below.
  KyrSubdBoundingVertex* takesTs = rc == KyrSubdBooleanTrue    ? inter->GetStart()
                                   : rc == KyrSubdBooleanFalse ? inter->GetEnd()
                                                               : nullptr;
  KyrSubdBoundingVertex* takesTe = rc == KyrSubdBooleanTrue    ? inter->GetEnd()
                                   : rc == KyrSubdBooleanFalse ? inter->GetStart()
                                                               : nullptr;
  if (p == KyrSubdBooleanTrue) {
    JoinUnlinked(sPrime, ts, limit->GetStart(), takesTs, lone);
    JoinUnlinked(ePrime, te, limit->GetEnd(), takesTe, lone);
  } else if (p == KyrSubdBooleanFalse) {
    JoinUnlinked(sPrime, te, limit->GetEnd(), takesTe, lone);
    JoinUnlinked(ePrime, ts, limit->GetStart(), takesTs, lone);
  } else {
    KyrSubdBlockThrowInternalError();
  }

  GetStart()->SetPosiVs2DDisco(3);
  GetEnd()->SetPosiVs2DDisco(3);

  const auto linkTwin = [lone](KyrSubdBoundingVertex* end, KyrSubdBoundingVertex* other) {
    if (other || !lone) end->LinkTwin(other);
  };
  if (rc == KyrSubdBooleanTrue) {
    linkTwin(inter->GetStart(), ts);
    linkTwin(inter->GetEnd(), te);
  } else if (rc == KyrSubdBooleanFalse) {
    linkTwin(inter->GetStart(), te);
    linkTwin(inter->GetEnd(), ts);
  } else {
    KyrSubdBlockThrowInternalError(0x20006);
  }

  if (takeSupport) CopySupportLinks(inter);

  const int c = limit->GetConfusionLimitCorner(this);
  const int n = KyrSubdLimitSideCombine(c, rc, KyrSubdBooleanTrue);
  KyrSubdEdge* confused = GetConfusedEdge();
  KyrSubdOccurence* confusedChecked = confused;
  if (!IsLive(confusedChecked)) KyrSubdBlockThrowInternalError();
  int held = 4;
  for (int k = 0; k < 4 && held == 4; ++k)
    if (inter->GetConfusionLimit(k) == confused) held = k;
  if (held == 4) KyrSubdBlockThrowInternalError();
  inter->DetachConfusionLimit(held);
  if (inter->GetConfusionLimit(n)) KyrSubdBlockThrowInternalError();
  limit->DetachConfusionLimit(c);
  inter->AttachConfusionLimit(n, this, KyrSubdBooleanTrue);

  if (lone) {
    limit->Isolate();
    KyrSubdOccurence* old = limit;
    AddInGlobalGarbageCollectorOrDelete(old);
    return;
  }

  const int swapped = KyrSubdLimitSideSwap(c);
  KyrSubdConfusionLimitEdge* partner = twin->GetConfusionLimit(swapped);
  KyrSubdOccurence* partnerChecked = partner;
  if (!IsLive(partnerChecked)) KyrSubdBlockThrowInternalError();
  twin->DetachConfusionLimit(swapped);
  twin->AttachConfusionLimit(KyrSubdLimitSideSwap(n), partner,
                             OrientationProduct(partner->GetOriVsClass(), twin->GetOriVsClass()));

  limit->Isolate();
  KyrSubdOccurence* old = limit;
  AddInGlobalGarbageCollectorOrDelete(old);
  if (!twin->GetClass() || inter->GetInter()) KyrSubdBlockThrowInternalError();
  inter->LinkInter(twin, OrientationProduct(static_cast<KyrSubdBoolean>(ro), rc));
  _Flattened = partner;
  partner->_Flattened = this;
}

// ---- Out of a multiple confusion -------------------------------------------------------------

namespace {

// The configuration's general level inside a session that carries one, else 0.
int GeneralLevel() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("") : 0;
}

// `edge` leaves its edge domain when it has one.
void LeaveEdgeDomain(KyrSubdBoundingEdge* edge) {
  if (KyrVqEdgeDomain* domain = edge->ReturnEdgeDomain()) domain->RemoveEdge(edge);
  edge->SetEdgeDomain(nullptr);
}

// `edge` is isolated and handed to the garbage collector.
void IsolateAndCollect(KyrSubdOccurence* edge) {
  edge->Isolate();
  KyrSubdOccurence* occurrence = edge;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

KyrSubdBoolean Product(KyrSubdBoolean a, KyrSubdBoolean b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(static_cast<int>(a) * static_cast<int>(b));
}

}  // namespace

// The counterpart of the limit on the confused face's container loses its limit edge on that
// face (the mirror of this one); then the limit and its counterpart stay paired, go, or stay
// as they are, by whether they still bound a confusion and by `mode` (TRUE keeps, FALSE lets
// go unless `keep` or its twin is the limit).
KyrSubdIntersectionEdge* KyrSubdConfusionLimitEdge::IsolateMultiConfused(
    int mode, KyrSubdIntersectionEdge* keep) {
  const int level = GeneralLevel();
  KyrSubdIntersectionEdge* limit = _Limit;
  if (!limit) {
    LeaveEdgeDomain(this);
    Isolate();
    return nullptr;
  }
  KyrSubdOccurence* checkedLimit = limit;
  if (!IsLive(checkedLimit)) KyrSubdBlockThrowInternalError();
  KyrSubdFace* face = RetrieveLoopFace();
  KyrSubdOccurence* checkedFace = face;
  if (!IsLive(checkedFace)) KyrSubdBlockThrowInternalError();
  KyrSubdFace* confusedFace = face->GetConfusedFace();
  KyrSubdOccurence* checkedLink = confusedFace;
  if (!IsLive(checkedLink)) KyrSubdBlockThrowInternalError();

  KyrSubdIntersectionEdge* other = nullptr;
  if (confusedFace->IsCF() == KyrSubdBooleanTrue) {
    other = limit->GetInterOnFace(confusedFace->GetContainer(), KyrSubdBooleanTrue);
    if (other) {
      const int corner = KyrSubdLimitSideSwap(limit->GetConfusionLimitCorner(this));
      if (KyrSubdConfusionLimitEdge* mirror =
              other->FindConfusionLimitOnFace(corner, confusedFace)) {
        if (!mirror->ReturnEdgeDomain()) KyrSubdBlockThrowInternalError();
        LeaveEdgeDomain(mirror);
        IsolateAndCollect(mirror);
      }
    }
  }

  LeaveEdgeDomain(this);
  Isolate();
  const KyrSubdBoolean held = limit->HasConfusionLimit();

  if (other) {
    const bool bothConfused = limit->GetConfusedEdge() && other->GetConfusedEdge();
    if (!bothConfused) {
      if (held == KyrSubdBooleanTrue || other->HasConfusionLimit() == KyrSubdBooleanTrue)
        return nullptr;
      if (mode == KyrSubdBooleanFalse) {
        if (keep && (keep == limit || keep->GetInter() == limit)) return nullptr;
        IsolateAndCollect(limit);
        if (other != limit) IsolateAndCollect(other);
        return nullptr;
      }
      if (mode != KyrSubdBooleanTrue) {
        KyrSubdBlockThrowInternalError();
        return nullptr;
      }
    } else if (mode != KyrSubdBooleanTrue) {
      return nullptr;
    }
    const bool self = level >= KyrOrxVersionLevel_BodyHealer_MultipleFixes && other == limit;
    if (!limit->GetInter() && !other->GetInter() && !self)
      limit->LinkInter(other, Product(limit->GetOriVsClass(), other->GetOriVsClass()));
    return limit;
  }

  if (held != KyrSubdBooleanTrue) {
    if (!limit->GetConfusedEdge()) {
      if (mode == KyrSubdBooleanTrue) return limit;
      if (mode != KyrSubdBooleanFalse) return nullptr;
    }
    IsolateAndCollect(limit);
  }
  return nullptr;
}

// Both edges of the degenerate face leave their multiple confusion; the intersection edge that
// stays is the one either keeps. Intersection edges of the model edge that are left with
// nothing (no twin, no limit, no confused edge) go with the face.
KyrSubdIntersectionEdge* KyrSubdConfusionLimitEdge::DegenerateFace(KyrSubdEdge*& edge) {
  KyrSubdEdge* passed = edge;
  KyrSubdOccurence* checkedPassed = passed;
  if (!IsLive(checkedPassed)) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = RetrieveClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  // The model edge may lose its last occurrence below and leave the model: it is held for the
  // walk over its occurrences.
  model->AddRef();
  struct Hold {
    KyrVqCell* cell;
    ~Hold() { cell->Release(); }
  } hold{model};

  KyrSubdIntersectionEdge* answer = nullptr;
  KyrSubdIntersectionEdge* m = IsolateMultiConfused(KyrSubdBooleanTrue, nullptr);
  KyrSubdIntersectionEdge* mTwin = m ? m->GetInter() : nullptr;
  if (m && mTwin) {
    if (m->GetConfusedEdge()) {
      passed->IsolateMultiConfused(KyrSubdBooleanFalse, m);
      answer = m;
    } else {
      KyrSubdIntersectionEdge* kept = passed->IsolateMultiConfused(KyrSubdBooleanTrue, nullptr);
      if (!kept) {
        answer = m;
      } else {
        answer = kept;
        // The pair goes only when it is not the answer itself.
        if (kept != m && kept != mTwin && m->HasConfusionLimit() != KyrSubdBooleanTrue &&
            mTwin->HasConfusionLimit() != KyrSubdBooleanTrue) {
          IsolateAndCollect(m);
          IsolateAndCollect(mTwin);
        }
      }
    }
  } else {
    answer = passed->IsolateMultiConfused(KyrSubdBooleanTrue, nullptr);
  }

  KyrSubdIntersectionEdge* answerTwin = answer ? answer->GetInter() : nullptr;
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
  for (int i = 0; i < occurrences.GetCount();) {
    KyrSubdEdge* occurrence = occurrences[i];
    KyrSubdOccurence* checked = occurrence;
    if (!IsLive(checked)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* inter = occurrence->CastToIntersectionEdge();
    if (!inter || inter == answer || inter == answerTwin || inter->GetInter() ||
        inter->HasConfusionLimit() == KyrSubdBooleanTrue || inter->GetConfusedEdge()) {
      ++i;
      continue;
    }
    if (parameters && parameters->_TrackedOccurences) parameters->_TrackedOccurences->Remove(inter);
    IsolateAndCollect(inter);
    // The isolation takes the edge out of the model edge's occurrences; one that stayed would
    // be met again.
    if (i < occurrences.GetCount() && occurrences[i] == occurrence)
      KyrSubdBlockThrowInternalError();
  }

  KyrSubdOccurence* collected = passed;
  AddInGlobalGarbageCollectorOrDelete(collected);
  edge = nullptr;
  return answer;
}
