// Making intersection vertices at edge extremities, moving them (with the links they carry) onto
// other places, and taking them out of their links; with the small predicates over those links
// that the edge, confusion and homogenisation code asks before it keeps, merges or drops one.

#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIntersectionVertex_CouplingNeeds.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
// Creates intersection vertices on the bounding vertex at an edge's end, moves existing ones
// there, and undoes or hands over the links they carry. A link is held from both sides: a start or
// end bounding link is matched by the twin data of the bounding vertex, and a corner by the
// limit's own pointer to its vertex, so a change has to reach both. A move also keeps the
// container's contents, the cutting kind and, on request, the points of the model vertex in step.
// MoveOntoCommonVertex builds on MoveOn, and the closing predicates read the same links to tell
// whether a vertex can be kept or dropped.
constexpr unsigned kBrokenLink = 0x2000c;
constexpr unsigned kBadOrientation = 0x20006;
// The first match wins in this order: a limit found in both corner 3 and corner 2 would be
// reported at 3.
constexpr int kCornerOrder[4] = {0, 1, 3, 2};

// The intersection vertex that a bounding vertex designates through its twin data; a bounding
// vertex without twin data is a broken link.
KyrSubdTwinVertexData* TwinDataOrRaise(KyrSubdVertex* vertex) {
  // A null vertex, or one that is not a bounding vertex, ends in the same error as missing twin
  // data, so callers use the result without a check.
  KyrSubdBoundingVertex* bounding = vertex ? vertex->CastToBoundingVertex() : nullptr;
  KyrSubdTwinVertexData* data = bounding ? bounding->GetTwinData() : nullptr;
  if (!data) KyrSubdBlockThrowInternalError(kBrokenLink);
  return data;
}

// The location of a vertex on a bounding vertex: the start of its edge (side 1) or its end (-1).
int LocationOnSide(KyrSubdBoundingVertex* vertex) {
  // Orientation true gives 1 and false gives 2; an unset orientation raises. Both callers ask for
  // the location before they change anything, so a bad orientation leaves the vertices as they
  // were.
  switch (vertex->GetOriVsEdge()) {
    case KyrSubdBooleanTrue:
      return 1;
    case KyrSubdBooleanFalse:
      return 2;
    default:
      KyrSubdBlockThrowInternalError(kBadOrientation);
  }
}

// Null covers both a missing vertex and a vertex whose point is not a macro point. Callers raise
// on it.
KyrMacroPoint* MacroPointOf(KyrVqVertex* vertex) {
  return vertex ? dynamic_cast<KyrMacroPoint*>(vertex->GetPoint()) : nullptr;
}
}  // namespace

// ---- Creation at an edge extremity ------------------------------------------------------------

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::LinkOnEdge(KyrSubdVertex* vertex,
                                                                 KyrSubdBoundingVertex* bounding) {
  if (!vertex || !IsLive(bounding)) KyrSubdBlockThrowInternalError();
  const int location = LocationOnSide(bounding);
  KyrSubdEdge* edge = bounding->GetEdge();
  KyrPCurve* pcurve = edge ? edge->ReturnPCurve() : nullptr;
  KyrPointOnEdgeCurve* point = bounding->GetPOEC();
  if (!point) KyrSubdBlockThrowInternalError();
  // The model vertex comes from the given vertex, while the point and pcurve come from the
  // bounding vertex: the new vertex ties the topology of one to the geometry of the other.
  KyrVqVertex* model = vertex->GetVqVertex();
  KyrMacroPoint* macro = MacroPointOf(model);
  if (!model || !macro) KyrSubdBlockThrowInternalError();
  // The vertex is placed on the bounding vertex first, so that it is held there whatever the
  // model vertex's registration meets.
  KyrSubdIntersectionVertex* made = Create(point, pcurve, location);
  made->SetInterLink(nullptr);
  bounding->LinkIsoDimContent(made, 0);
  macro->AddPoint(point);
  model->LinkOccurence(made);
  return made;
}

// ---- Unlinking ---------------------------------------------------------------------------------

void KyrSubdIntersectionVertex::UnlinkBoundingVertices() {
  for (int side : {1, -1}) {
    KyrSubdVertex* link = GetBoundingLink(side);
    if (!link) continue;
    // The unset marker is a placeholder, not a partner, so it has no twin data to clear; its slot
    // is still emptied below.
    if (link != KyrSubdSession::GetUnsetCLV()) TwinDataOrRaise(link)->SetInter(nullptr);
    ClearBoundingLink(side);
  }
}

// Selective form of UnlinkBoundingVertices: a link that is not a bounding vertex is left in place
// here instead of raising.
void KyrSubdIntersectionVertex::UnlinkBoundingVerticesOfClass(KyrVqCell* cell) {
  for (int side : {1, -1}) {
    KyrSubdVertex* link = GetBoundingLink(side);
    KyrSubdBoundingVertex* bounding = link ? link->CastToBoundingVertex() : nullptr;
    if (!bounding) continue;
    KyrSubdEdge* edge = bounding->GetEdge();
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    // The cell is compared with the class of the edge that the bounding vertex belongs to, not
    // with the class of the vertex.
    if (edge->GetClass() != cell) continue;
    TwinDataOrRaise(bounding)->SetInter(nullptr);
    ClearBoundingLink(side);
  }
}

// Confusion limits, the report ring and projection records are not addressed here, so IsUnlinked
// can still be false afterwards.
void KyrSubdIntersectionVertex::UnlinkAll() {
  ReleaseInterLink();
  UnlinkBoundingVertices();
}

// Hands one bounding link to another vertex. The link takes the first free slot there, so its side
// can change: one held as the end here becomes the start of the other vertex when that slot is
// empty.
void KyrSubdIntersectionVertex::TransferBoundingLink(KyrSubdIntersectionVertex* other,
                                                     KyrSubdBoundingVertex* bounding) {
  if (!IsLive(other) || !IsLive(bounding)) KyrSubdBlockThrowInternalError();
  if (startBounding_ == bounding)
    startBounding_ = nullptr;
  else if (endBounding_ == bounding)
    endBounding_ = nullptr;
  else
    KyrSubdBlockThrowInternalError();
  KyrSubdTwinVertexData* data = TwinDataOrRaise(bounding);
  // The twin data must still name this vertex; otherwise the link belongs to someone else and
  // redirecting it would break that pair.
  if (data->GetInter() != this) KyrSubdBlockThrowInternalError();
  if (!other->startBounding_) {
    other->startBounding_ = bounding;
  } else if (!other->endBounding_) {
    other->endBounding_ = bounding;
  } else {
    // Both slots of the other vertex are taken, so the link is dropped without an error. This
    // vertex's slot is already empty, and clearing the twin data keeps the bounding vertex from
    // naming a vertex that no longer points to it.
    data->SetInter(nullptr);
    return;
  }
  data->SetInter(other);
}

void KyrSubdIntersectionVertex::TransferConfusionLimit(KyrSubdIntersectionVertex* other,
                                                       KyrSubdConfusedEdge* confused,
                                                       KyrPointOnEdgeCurve* point,
                                                       KyrSubdBoundingEdge* bounding, int flag) {
  if (!IsLive(other) || !IsLive(confused)) KyrSubdBlockThrowInternalError();
  if (!IsLive(other->container_) || !IsLive(container_)) KyrSubdBlockThrowInternalError();
  if (GetIsoDimContainer() == KyrSubdBooleanTrue) {
    const bool otherInside = other->GetIsoDimContainer() == KyrSubdBooleanFalse;
    // Containers are compared by class, so two bounding vertices of different edges that share a
    // model cell count as the same place.
    const bool otherElsewhere = other->GetIsoDimContainer() == KyrSubdBooleanTrue &&
                                other->container_->GetClass() != container_->GetClass();
    if (otherInside || otherElsewhere) {
      // This vertex, cut on its carrier, reported onto the given edge's curve; the point and
      // the flag only matter to the limit move below.
      (void)point;
      (void)flag;
      // In this branch the confusion limit stays where it is. Without a bounding edge nothing
      // happens at all, and whether a report was newly created is not passed on to the caller.
      if (bounding) {
        KyrSubdBoolean created = KyrSubdBooleanFalse;
        KyrSubdCouplingReportOnEdgeCurve(bounding, this, nullptr, GetCarrier(), created);
      }
      return;
    }
  }
  KyrSubdConfusionLimitVertex* limit = nullptr;
  int corner = -1;
  // The cast gives null for an extremity that is not a confusion limit, which then simply cannot
  // match below.
  auto* start = dynamic_cast<KyrSubdConfusionLimitVertex*>(confused->GetStart());
  auto* end = dynamic_cast<KyrSubdConfusionLimitVertex*>(confused->GetEnd());
  // The start is tried first, so it is the one moved when both extremities are limits of this
  // vertex.
  if (start && start->GetLimit() == this) {
    limit = start;
    for (int c : kCornerOrder)
      if (corners_[c] == start) {
        corner = c;
        break;
      }
    // The limit names this vertex but no corner holds it: the two sides disagree.
    if (corner < 0) KyrSubdBlockThrowInternalError(kBrokenLink);
  } else if (end && end->GetLimit() == this) {
    limit = end;
    corner = FindConfusionLimitCorner(end);
  } else {
    KyrSubdBlockThrowInternalError();
  }
  // The limit keeps its corner number on the other vertex, so that corner must be free. Testing
  // before the first change leaves both vertices intact on failure.
  if (other->GetSetConfusionLimit(corner)) KyrSubdBlockThrowInternalError();
  // The limit is detached on both sides before the other vertex takes it, so it is not held by two
  // vertices at once.
  corners_[corner] = nullptr;
  limit->SetLimit(nullptr);
  other->SetConfusionLimit(corner, limit);
  other->TakeOverLinks(this);
}

// ---- Moves -------------------------------------------------------------------------------------

void KyrSubdIntersectionVertex::MoveOn(KyrSubdBoundingVertex* target, KyrSubdBoolean updatePoint,
                                       KyrSubdBoolean updateLimits) {
  // Moves the vertex from its edge or bounding vertex onto the target. The arguments, the model
  // vertex and the orientation are checked before it is unlinked, so those failures leave it in
  // its old container.
  if (!IsLive(target) || !IsLive(container_)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean onVertex = GetIsoDimContainer();
  KyrPoint* former = GetSupportPoint();
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  const int location = LocationOnSide(target);
  if (onVertex == KyrSubdBooleanTrue) {
    if (container_ == target) KyrSubdBlockThrowInternalError();
    // The contents list to leave depends on the container's dimension: iso contents for a bounding
    // vertex, lower contents for an edge. Any other dimension raises.
    container_->UnlinkIsoDimContent(this, 0);
  } else if (onVertex == KyrSubdBooleanFalse) {
    container_->UnlinkLowerDimContent(this, 0);
  } else {
    KyrSubdBlockThrowInternalError();
  }
  SetCuttingKind(location);
  target->LinkIsoDimContent(this, 0);
  // Without the point update the vertex keeps its former support point and pcurve, and
  // updateLimits has no effect.
  if (updatePoint != KyrSubdBooleanTrue) return;
  KyrSoftwareConfiguration* configuration =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrSubdEdge* edge = target->GetEdge();
  pcurve_ = edge ? edge->ReturnPCurve() : nullptr;
  KyrPoint* point = target->GetSupportPoint();
  SetSupportPoint(nullptr);
  SetSupportPoint(point);
  KyrMacroPoint* macro = MacroPointOf(model);
  if (!macro) KyrSubdBlockThrowInternalError();
  // The former point is still the one in use, so it must not reach the removal below.
  if (point == former) return;
  if (updateLimits == KyrSubdBooleanTrue) {
    // Three places: the first limit, the second, and a third that every further limit takes.
    KyrSubdConfusionLimitVertex* gathered[3] = {nullptr, nullptr, nullptr};
    gathered[0] = GetConfusionLimitPair(gathered[1], gathered[2]);
    // Limits that rest on the former point follow the vertex; a limit with a point of its own
    // keeps it.
    for (KyrSubdConfusionLimitVertex* limit : gathered)
      if (limit && limit->GetSupportPoint() == former) limit->SetSupportPoint(point);
  }
  // The new point is registered before the old one is considered for removal, so the macro point
  // is not left without either in between.
  macro->AddPoint(point);
  // The old point leaves the model vertex when nothing uses it, in the removal mode 1 from the
  // stretching level on; that removal belongs to the model vertex.
  const int removalMode = level >= KyrOrxVersionLevel_InterTopo_StretchingForCuttings ? 1 : 0;
  if (former) {
    if (removalMode == 1)
      model->RemovePointIfUnused(former, KyrOrxObject::kReleaseWhenRemoved);
    else
      model->RemovePointIfUnused(former);
  }
}

// The two modes are passed on as updatePoint and updateLimits. Failures are raised, not returned
// as a status.
KyrSubdStatus KyrSubdIntersectionVertex::MoveOn(KyrSubdOccurence* target, int startMode,
                                                int endMode) {
  KyrSubdBoundingVertex* vertex = target ? target->CastToBoundingVertex() : nullptr;
  if (!vertex) KyrSubdBlockThrowInternalError();
  MoveOn(vertex, static_cast<KyrSubdBoolean>(startMode), static_cast<KyrSubdBoolean>(endMode));
  return KyrSubdStatusKept;
}

// Brings the recorded results of two vertices together on the extremity their carriers share.
// False means that their containers already have the same class and nothing was moved.
KyrSubdBoolean KyrSubdIntersectionVertex::MoveOntoCommonVertex(
    KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
    KyrSubdEdgeCurveComputation* record) {
  if (!a || !b || !record) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* ra = record->GetResultFor(a);
  KyrSubdVertex* rb = record->GetResultFor(b);
  KyrSubdIntersectionVertex* ma = ra ? ra->CastToIntersectionVertex() : nullptr;
  KyrSubdIntersectionVertex* mb = rb ? rb->CastToIntersectionVertex() : nullptr;
  if (!IsLive(ma) || !IsLive(mb) || !ma->GetVqVertex() || !mb->GetVqVertex() ||
      !IsLive(ma->container_) || !IsLive(mb->container_))
    KyrSubdBlockThrowInternalError();
  if (ma->container_->GetClass() == mb->container_->GetClass()) return KyrSubdBooleanFalse;
  KyrSubdBoundingVertex* common = FindCommonExtremity(ma, mb);
  KyrVqCell* shared = common ? common->GetClass() : nullptr;
  if (!IsLive(common) || !shared) KyrSubdBlockThrowInternalError();
  // The target is looked up by class on the vertex's own carrier, since each edge has its own
  // bounding vertex for a shared cell. On a closed carrier both ends match and the start is taken.
  auto moveOntoShared = [shared](KyrSubdIntersectionVertex* vertex) {
    KyrSubdEdge* carrier = vertex->GetCarrier();
    if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* start = carrier->GetStart();
    KyrSubdBoundingVertex* end = carrier->GetEnd();
    KyrSubdBoundingVertex* target = start && start->GetClass() == shared ? start
                                    : end && end->GetClass() == shared   ? end
                                                                         : nullptr;
    if (!target) KyrSubdBlockThrowInternalError();
    // Both flags are false: the container and cutting kind change, while the points stay as they
    // are.
    vertex->MoveOn(target, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  };
  if (a->container_ && a->container_->GetClass() != shared) {
    MergeModelVertices(ma->GetVqVertex(), mb->GetVqVertex());
    moveOntoShared(ma);
  }
  if (b->container_ && b->container_->GetClass() == shared) return KyrSubdBooleanTrue;
  moveOntoShared(mb);
  return KyrSubdBooleanTrue;
}

// ---- Predicates --------------------------------------------------------------------------------

KyrSubdBoolean KyrSubdIntersectionVertex::IsUnlinked() {
  // Lying in a container does not count as a link. Projection records count as soon as their array
  // exists, even when it is empty.
  const bool unlinked = !startBounding_ && !endBounding_ && !report_ && !GetInterLink() &&
                        !projectionData_ && HasConfusionLimit() != KyrSubdBooleanTrue;
  return unlinked ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Less strict than IsUnlinked: bounding links, the inter link and projection records do not hold
// the vertex back, because Isolate undoes them. After a true result the caller must not use the
// vertex again, as it may already be deleted.
KyrSubdBoolean KyrSubdIntersectionVertex::DestroyIfFree() {
  if (report_ || HasConfusionLimit() == KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  Isolate();
  KyrSubdOccurence* dead = this;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  return KyrSubdBooleanTrue;
}

// False as well when the container is missing or is not an edge curve. With no live bounding link
// on either side the answer is true.
KyrSubdBoolean KyrSubdIntersectionVertex::HasFreeIntersectionEdgeLinks() {
  if (!container_ || container_->IsEC() != KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  for (int side : {1, -1}) {
    KyrSubdVertex* link = GetBoundingLink(side);
    KyrSubdBoundingVertex* bounding = link ? link->CastToBoundingVertex() : nullptr;
    if (!IsLive(bounding)) continue;
    KyrSubdEdge* edge = bounding->GetEdge();
    // An intersection edge blocks the answer once it has a container; one without a container does
    // not.
    if (edge && edge->IsIE() == KyrSubdBooleanTrue && edge->GetContainer())
      return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdIntersectionVertex::HasSingleConfusionLimitOn(KyrSubdOccurence* occurrence) {
  if (CountConfusionLimits() != 1) return KyrSubdBooleanFalse;
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
    // Exactly one limit is counted, so the first live one decides. If the counted limit is not
    // live, the loop runs out and the answer is false.
    if (!IsLive(limit)) continue;
    KyrSubdConfusedEdge* confused = ConfusedEdgeOf(limit);
    return confused && confused->GetContainer() == occurrence ? KyrSubdBooleanTrue
                                                              : KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::AreCornerLimitsOnClosedEdges() {
  KyrSubdConfusedEdge* first = nullptr;
  KyrSubdConfusedEdge* second = nullptr;
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
    if (!IsLive(limit)) continue;
    KyrSubdConfusedEdge* confused = ConfusedEdgeOf(limit);
    // Confused edges that lie in another container than this vertex have no say in the result.
    if (!confused || confused->GetContainer() != container_) continue;
    // Sides 2 and 3 are kept, side 4 is an error and other sides are ignored. If two corners give
    // the same side, the later corner replaces the earlier.
    switch (limit->GetSide()) {
      case 2:
        first = confused;
        break;
      case 3:
        second = confused;
        break;
      case 4:
        KyrSubdBlockThrowInternalError();
      default:
        break;
    }
  }
  // Without this test, a vertex with no matching limit would pass both checks below and return
  // true.
  if (!first && !second) return KyrSubdBooleanFalse;
  // A confused edge without a model edge leaves both vertices null and counts as not closed.
  auto closed = [](KyrSubdConfusedEdge* confused) {
    KyrVqEdge* model = confused->GetVqEdge();
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    if (model) model->GetVerticesImpl(&start, &end);
    return start && start == end;
  };
  if (first && !closed(first)) return KyrSubdBooleanFalse;
  if (second && !closed(second)) return KyrSubdBooleanFalse;
  return KyrSubdBooleanTrue;
}
