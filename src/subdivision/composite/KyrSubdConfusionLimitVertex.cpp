/*
 * Ties one end of an edge to the intersection vertex it stands for, its limit, which holds it in
 * turn at one of four corners. The limit supplies the model vertex, the point on the edge curve
 * and the container. The side code and the orientation on the edge must agree as soon as there is
 * a limit, so code that sets them, copies them or clones them must bring all three into step.
 * Walks across a confusion go from this vertex through the limit to the vertex at the opposite
 * corner and on along that vertex's edge. Isolation, duplication and cloning all have to keep both
 * directions of the link, pointer and corner, consistent.
 */
#include "KyrSubdConfusionLimitVertex.h"

#include <cstring>

#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIndexInClass.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdPrinters.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

KYR_SUBD_DEFINE_POOL(KyrSubdConfusionLimitVertex)

namespace {

// Raised by Unlink when none of the limit's corners holds the vertex, so the link existed in one
// direction only.
constexpr unsigned kMissingLink = 0x2000c;
constexpr unsigned kVirtualCallIllegal = 0x20002;
constexpr unsigned kTooManyContents = 0x20005;
constexpr int kOrxSubdType = 667;

}  // namespace

KyrSubdConfusionLimitVertex::KyrSubdConfusionLimitVertex() = default;

KyrSubdConfusionLimitVertex::KyrSubdConfusionLimitVertex(KyrPointOnEdgeCurve* point)
    : KyrSubdBoundingVertex(point) {}

// Only the vertex's own pointer is cleared here. The limit's corner is emptied by Unlink, which
// has to run, through Isolate or UnlinkFromLimit, while the vertex is still whole.
KyrSubdConfusionLimitVertex::~KyrSubdConfusionLimitVertex() { _Limit = nullptr; }

// ---- Sides --------------------------------------------------------------------------------

void KyrSubdConfusionLimitVertex::CheckSideRule() const {
  // Without a limit there is nothing to agree with, so side and orientation may be set in either
  // order before the limit is attached.
  if (!_Limit) return;
  const int32_t side = _GeometricType;
  // Orientation TRUE admits sides 0 and 1, FALSE admits 2 and 3. For instance side 3 on a vertex
  // of orientation TRUE is refused, while side 1 passes. A side outside 0 to 3 passes with either
  // orientation, but an unset orientation is refused whatever the side.
  if (oriVsEdge_ == KyrSubdBooleanTrue) {
    if (side == 2 || side == 3) KyrSubdBlockThrowInternalError();
  } else if (oriVsEdge_ == KyrSubdBooleanFalse) {
    if (side == 0 || side == 1) KyrSubdBlockThrowInternalError();
  } else {
    KyrSubdBlockThrowInternalError();
  }
}

// The code is stored before it is checked, so after an error the vertex already carries the
// refused side.
void KyrSubdConfusionLimitVertex::SetSide(int32_t code) {
  _GeometricType = code;
  CheckSideRule();
}

// Picks the side of a vertex of orientation TRUE on its edge: 0 or 1. CheckSideRule is not run, so
// the caller answers for the match with the vertex's orientation; an unset argument raises and
// leaves the side as it was.
void KyrSubdConfusionLimitVertex::SetStartSide(KyrSubdBoolean orientation) {
  if (orientation == KyrSubdBooleanTrue)
    _GeometricType = 0;
  else if (orientation == KyrSubdBooleanFalse)
    _GeometricType = 1;
  else
    KyrSubdBlockThrowInternalError();
}

// The counterpart of SetStartSide for the pair 2 and 3. TRUE gives the higher code here but the
// lower one there: TRUE maps to 0 at a start and to 3 at an end, FALSE to 1 and 2.
void KyrSubdConfusionLimitVertex::SetEndSide(KyrSubdBoolean orientation) {
  if (orientation == KyrSubdBooleanTrue)
    _GeometricType = 3;
  else if (orientation == KyrSubdBooleanFalse)
    _GeometricType = 2;
  else
    KyrSubdBlockThrowInternalError();
}

// Places this vertex in one of two slots by its side, so that calling it on several vertices sorts
// them. Side 1, set for FALSE, goes to `first` and side 0, set for TRUE, to `second`. An end side
// (2 or 3) leaves both slots untouched; an unset side raises.
void KyrSubdConfusionLimitVertex::FillStartSides(KyrSubdConfusionLimitVertex*& first,
                                                 KyrSubdConfusionLimitVertex*& second) {
  if (_GeometricType == 1)
    first = this;
  else if (_GeometricType == 0)
    second = this;
  else if (_GeometricType == kSideUnset)
    KyrSubdBlockThrowInternalError();
}

// Same sorting for the end sides: 2, set for FALSE, goes to `first` and 3, set for TRUE, to
// `second`. Both Fill methods thus put FALSE first. Slots that match no vertex keep what the
// caller put in them, so they should be initialised.
void KyrSubdConfusionLimitVertex::FillEndSides(KyrSubdConfusionLimitVertex*& first,
                                               KyrSubdConfusionLimitVertex*& second) {
  if (_GeometricType == 2)
    first = this;
  else if (_GeometricType == 3)
    second = this;
  else if (_GeometricType == kSideUnset)
    KyrSubdBlockThrowInternalError();
}

// ---- Limit --------------------------------------------------------------------------------

// The limit's corners are examined in the order 0, 1, 3, 2; the one that holds this vertex is
// emptied.
KyrSubdBoolean KyrSubdConfusionLimitVertex::Unlink(bool raise) {
  // A vertex without limit counts as unlinked already, which makes a second call harmless.
  if (!_Limit) return KyrSubdBooleanTrue;
  KyrSubdIntersectionVertex* limit = _Limit;
  // The pointer is dropped before the corners are searched, so the vertex is free of its limit
  // even when the search fails and an error is raised.
  _Limit = nullptr;
  for (int corner : {0, 1, 3, 2}) {
    if (limit->GetSetConfusionLimit(corner) == this) {
      limit->UnlinkConfusionLimit(corner);
      return KyrSubdBooleanTrue;
    }
  }
  // With `raise` a one-sided link is an internal error; without it the caller learns of it through
  // FALSE.
  if (raise) KyrSubdBlockThrowInternalError(kMissingLink);
  return KyrSubdBooleanFalse;
}

void KyrSubdConfusionLimitVertex::Isolate() {
  // The base class part runs while _Limit is still set; the link to the limit is cut last.
  KyrSubdBoundingVertex::Isolate();
  Unlink(true);
}

// The tolerant form of Isolate: a limit that does not hold this vertex turns the answer to FALSE
// instead of raising, and the vertex is unlinked all the same.
KyrSubdBoolean KyrSubdConfusionLimitVertex::IsolateCleaner() {
  KyrSubdBoolean answer = KyrSubdBoundingVertex::IsolateCleaner();
  if (Unlink(false) != KyrSubdBooleanTrue) answer = KyrSubdBooleanFalse;
  return answer;
}

void KyrSubdConfusionLimitVertex::UnlinkFromLimit() { Unlink(true); }

// The model vertex is reached through the limit, so a class set directly on this vertex is
// refused. Without a live limit the answer is null, which callers have to test.
KyrVqCell* KyrSubdConfusionLimitVertex::RetrieveClass() {
  if (GetClass()) KyrSubdBlockThrowInternalError();
  return IsLive(_Limit) ? _Limit->RetrieveClass() : nullptr;
}

KyrSubdIntersectionVertex* KyrSubdConfusionLimitVertex::GetTwinInter() { return _Limit; }

KyrPointOnEdgeCurve* KyrSubdConfusionLimitVertex::RetrieveLimitPOEC() {
  // The point needs a live limit and raises without one, whereas RetrieveLimitContainer below
  // answers null when there is no limit.
  if (!IsLive(_Limit)) KyrSubdBlockThrowInternalError();
  return _Limit->RetrievePOEC();
}

KyrSubdOccurence* KyrSubdConfusionLimitVertex::RetrieveLimitContainer() {
  return _Limit ? _Limit->RetrieveContainer() : nullptr;
}

// Gives the limit at either end of the edge as seen along its model edge: TRUE selects the last
// vertex, FALSE the first. The vertex found may be this one or the one at the other end; it has to
// be a limit vertex too, but its limit may be null.
KyrSubdIntersectionVertex* KyrSubdConfusionLimitVertex::RetrieveLimitAtEdgeEnd(
    KyrSubdBoolean orientation) {
  if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* first = nullptr;
  KyrSubdBoundingVertex* last = nullptr;
  // The edge's orientation against its class is passed in so that first and last follow the model
  // edge rather than the edge's own direction.
  edge_->RetrieveTopologicalLimits(edge_->GetOriVsClass(), first, last);
  KyrSubdBoundingVertex* chosen = orientation == KyrSubdBooleanTrue ? last : first;
  if (!IsLive(chosen) || chosen->IsCLV() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  return chosen->CastToCLV()->_Limit;
}

// Finds the model vertex this end was projected onto. When the confused edge was projected onto an
// edge, the corresponding end of that edge is taken; otherwise the projection result is a single
// vertex. Ending without a model vertex is an error, so the answer is not null.
KyrVqVertex* KyrSubdConfusionLimitVertex::GetProjectionPoint() {
  if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* confused = edge_->CastToConfusedEdge();
  if (!confused) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* image = nullptr;
  if (KyrSubdIntersectionEdge* result = confused->GetProjectionResultEdge())
    image = RetrieveCorrespondingVertex(result);
  else
    image = confused->GetProjectionResultVertex();
  KyrVqVertex* cell = IsLive(image) ? image->GetVqVertex() : nullptr;
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell;
}

// The partner is the confused edge's own partner, or for a flattened intersection edge the
// partner of its flattened confused edge; a confused edge without partner that is alone in its
// ring answers through its projection result. A limit that stands for a point solution has no
// counterpart found through projections.
KyrSubdBoundingVertex* KyrSubdConfusionLimitVertex::FindCounterpart() {
  if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
  // True when there is no limit, or when the limit has no point on a face. The searches through
  // flattened edges and projections below are open only in that case.
  const bool noRecord = !_Limit || !_Limit->GetPointOnFace();
  KyrSubdEdge* partner = nullptr;
  // Once the edge has a confused edge, the answer comes from this branch alone: finding no partner
  // gives null, without falling back on the projections.
  if (KyrSubdEdge* own = edge_->GetConfusedEdge()) {
    partner = dynamic_cast<KyrSubdEdge*>(own->RetrieveConfusedOccurence());
    if (!partner && noRecord && own->IsIE() == KyrSubdBooleanTrue) {
      KyrSubdConfusedEdge* flattened = own->CastToIntersectionEdge()->GetFlattenedCE();
      if (flattened) {
        // The flattened edge's confused edge is preferred; its report is used only when it has
        // none.
        partner = flattened->GetConfusedEdge();
        if (!partner) partner = flattened->GetReport();
      }
    }
    return partner ? ComputeOriVsEdge(edge_, partner) : nullptr;
  }
  if (!noRecord) return nullptr;
  KyrSubdConfusedEdge* confused = edge_->CastToConfusedEdge();
  if (!confused) return nullptr;
  // No report means that the edge is alone in its ring. No projection edge is then an ordinary
  // null answer, but a projection edge without a live corresponding vertex is an error.
  if (!confused->GetReport()) {
    KyrSubdIntersectionEdge* result = confused->GetProjectionResultEdge();
    if (!result) return nullptr;
    KyrSubdBoundingVertex* corresponding = RetrieveCorrespondingVertex(result);
    if (!IsLive(corresponding)) KyrSubdBlockThrowInternalError();
    return corresponding;
  }
  // With other members in the ring, the partner is what the ring's intersection edge is confused
  // with, if there is such an edge.
  KyrSubdIntersectionEdge* ring = confused->FindIntersectionEdgeInRing();
  partner = ring ? dynamic_cast<KyrSubdEdge*>(ring->RetrieveConfusedOccurence()) : nullptr;
  return partner ? ComputeOriVsEdge(edge_, partner) : nullptr;
}

// Each step goes from a limit vertex to the one its limit holds at the opposite corner, across
// the confusion at that intersection vertex, then along that vertex's edge to its other end.
// Every edge passed before the target is brought up to date in the model and the journal.
KyrSubdBoolean KyrSubdConfusionLimitVertex::CollectEdgesUpTo(KyrSubdEdge* target,
                                                             KyrSubdArrayVqEdgeP* edges,
                                                             KyrSubdArrayBoolean* orientations) {
  // Both arrays are filled in parallel: entry i of `orientations` belongs to entry i of `edges`.
  // The target itself is not added. On FALSE the edges passed so far stay in the arrays and have
  // already been updated, so the caller must not take the arrays as a complete chain.
  if (!edges || !orientations) KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* current = this;
  // A chain that comes back to where it started never reaches the target.
  for (int steps = 0;; ++steps) {
    KyrSubdIntersectionVertex* limit = current->_Limit;
    if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
    const int corner = limit->FindConfusionLimitCorner(current);
    KyrSubdConfusionLimitVertex* next =
        limit->GetSetConfusionLimit(KyrSubdLimitSideReverse(corner));
    // The walk ends without success at an empty opposite corner or on return to the starting
    // vertex. The test on `steps` lets the first pass through, where current is this vertex by
    // definition.
    if (!next || (steps > 0 && current == this)) return KyrSubdBooleanFalse;
    KyrSubdEdge* edge = next->edge_;
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    if (edge == target) return KyrSubdBooleanTrue;
    const int orientation = next->GetOriVsEdge();
    if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError();
    auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
    if (!model) KyrSubdBlockThrowInternalError();
    edge->UpdateMacroPoints();
    model->UpdateRefToVertices(edge);
    edge->JournalReport(model);
    edges->Add(model);
    const int sense = edge->GetOriVsClass();
    // Combines the direction of the walk along the edge with the edge's direction against its
    // model edge. An edge walked from end to start (FALSE) that also runs against its model edge
    // (FALSE) gives TRUE: the model edge is followed forwards. An unset sense is recorded as
    // unset.
    orientations->Add(sense == KyrSubdBooleanUnset
                          ? KyrSubdBooleanUnset
                          : static_cast<KyrSubdBoolean>(orientation * sense));
    // Orientation TRUE means the edge was entered at its start, so the walk leaves by its end, and
    // the reverse for FALSE. The far vertex must be a limit vertex too for the next step to have a
    // limit to cross.
    KyrSubdBoundingVertex* far =
        orientation == KyrSubdBooleanTrue ? edge->GetEnd() : edge->GetStart();
    current = IsLive(far) ? far->CastToCLV() : nullptr;
    if (!current) KyrSubdBlockThrowInternalError();
  }
}

// Several contents of one class are reduced to the first; one content left is reconciled with
// the limit: a multi-confused content makes the limit multi-confused, and when both edges stand
// for one model edge the content's model vertex absorbs the limit's.
KyrSubdIntersectionVertex* KyrSubdConfusionLimitVertex::AbsorbIsoDimContents(
    KyrSubdOccurence* occurrence) {
  if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = occurrence->GetIsoDimContents();
  if (occurrence->GetIsoDimContentsCount() > 1) {
    KyrVqCell* reference = (*contents)[0]->RetrieveClass();
    // The index advances only past contents of another class, since isolating a content takes it
    // out of this list and another may move into its place. With classes A, A, B the second A
    // goes, B is then met at index 1 and kept, and the count of 2 left raises the error below.
    int i = 1;
    while (i < occurrence->GetIsoDimContentsCount()) {
      KyrSubdOccurence* content = (*contents)[i];
      if (content->RetrieveClass() == reference) {
        content->Isolate();
        AddInGlobalGarbageCollectorOrDelete(content);
      } else {
        ++i;
      }
    }
  }
  const int count = occurrence->GetIsoDimContentsCount();
  if (count > 1) throw *KyrSubdDisconnectIntError(kTooManyContents).Setup(__FILE__, __LINE__);
  // Nothing to reconcile: null tells the caller that the limit was not touched, whereas a
  // reconciled content yields the limit.
  if (count == 0) return nullptr;
  if (!IsLive(_Limit)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* content = (*occurrence->GetIsoDimContents())[0];
  KyrSubdIntersectionVertex* iv = content->CastToIntersectionVertex();
  if (iv && KyrSubdIntersectionVertexGetMultiConfused(iv) == KyrSubdBooleanTrue)
    _Limit->SetMultiConfused(KyrSubdBooleanTrue);
  KyrVqCell* contentClass = content->RetrieveClass();
  KyrVqCell* limitClass = _Limit->RetrieveClass();
  if (!contentClass || !limitClass) KyrSubdBlockThrowInternalError();
  // Both already stand for one model vertex, so there is nothing to merge and the classes of the
  // edges are not needed.
  if (contentClass == limitClass) return _Limit;
  KyrSubdEdge* otherEdge = occurrence->CastToEdge();
  KyrVqCell* edgeClass = IsLive(edge_) ? edge_->RetrieveClass() : nullptr;
  KyrVqCell* otherClass = otherEdge ? otherEdge->RetrieveClass() : nullptr;
  if (!edgeClass || !otherClass) KyrSubdBlockThrowInternalError();
  // Merging is confined to edges of the same model edge. For different model edges both model
  // vertices are left as they are, and the limit is still returned.
  if (edgeClass == otherClass) contentClass->Merge(limitClass, nullptr);
  return _Limit;
}

// ---- Identity -----------------------------------------------------------------------------

std::size_t KyrSubdConfusionLimitVertex::GetStaticMemoryBytes() const { return sizeof(*this); }

uint32_t KyrSubdConfusionLimitVertex::GetSubdType() const { return kConfusionLimitVertexType; }

const char* KyrSubdConfusionLimitVertex::IsA() const { return "KyrSubdConfusionLimitVertex"; }

// The buffer's size is not passed in: the caller must provide at least 25 characters, for the 24
// of the long name and the terminator. A null buffer is ignored.
void KyrSubdConfusionLimitVertex::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::strcpy(buffer, inLine == KyrSubdBooleanTrue ? "CLV" : "SubdConfusionLimitVertex");
}

int KyrSubdConfusionLimitVertex::GetOrxSubdType() const { return kOrxSubdType; }

KyrSubdBoolean KyrSubdConfusionLimitVertex::IsHiddenOccurence() { return KyrSubdBooleanTrue; }

KyrSubdBoolean KyrSubdConfusionLimitVertex::IsCLV() const { return KyrSubdBooleanTrue; }

KyrSubdConfusionLimitVertex* KyrSubdConfusionLimitVertex::CastToCLV() { return this; }

KyrSubdBoolean KyrSubdConfusionLimitVertex::IsModifiable() { return KyrSubdBooleanTrue; }

// Copies of this kind are made by CreateSubd; this entry yields null whatever its arguments.
KyrSubdOccurence* KyrSubdConfusionLimitVertex::duplicate(KyrVqBody*, KyrVqSmartBodyDuplicator*,
                                                         KyrVqduplicateManager*) {
  KyrOrxnull();
  return nullptr;
}

void KyrSubdConfusionLimitVertex::TouchDownTopology(KyrSubdOccurence*, KyrSubdBoolean,
                                                    KyrSubdBoolean, KyrSubdArrayOccurenceP&, double,
                                                    KyrSubdArrayEdgeP*) {
  KyrSubdBlockThrowInternalError(kVirtualCallIllegal);
}

// Names the limit as an occurrence to be duplicated along with this vertex, so that the copy can
// be given a limit of its own in CreateSubd.
void KyrSubdConfusionLimitVertex::GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) {
  if (_Limit) linked.Add(_Limit);
  KyrSubdBoundingVertex::GetLinkedToDuplicateWith(linked);
}

// The copy stands on the same point with the same orientation and side. It takes its place in
// the copy of its limit when the manager holds one; otherwise the limit is handed to the manager,
// and its copy takes this one into the same corner when it is made.
KyrSubdOccurence* KyrSubdConfusionLimitVertex::CreateSubd(KyrVqduplicateManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return nullptr;
  }
  auto* copy = new KyrSubdConfusionLimitVertex();
  copy->SetSupportPoint(GetSupportPoint());
  // Recorded before the limit is looked at, so that the copy can be found from this vertex when
  // the limit is duplicated later.
  manager->AddSubdAssociation(this, copy);
  copy->SetOriVsEdge(GetOriVsEdge());
  // Set after the orientation, because SetSide checks the one against the other.
  copy->SetSide(_GeometricType);
  if (KyrVqCell* cell = GetClass()) {
    KyrVqduplicateManager::Association key;
    key.oldObject = cell;
    key.kind = KyrVqduplicateManager::kModelKind;
    const KyrVqduplicateManager::Association* record = manager->GetAssociated(key);
    // When the model vertex was duplicated too, the copy joins the new one; without a record it
    // becomes a further occurrence of the same model vertex.
    KyrVqCell* target =
        record ? static_cast<KyrVqCell*>(const_cast<void*>(record->newObject)) : cell;
    KyrVqVertex* vertex = target ? target->CastToVertex() : nullptr;
    if (!vertex) {
      KyrOrxnull();
      return nullptr;
    }
    copy->SetClass(vertex);
    // The class link has two directions: the copy points to the model vertex, and the model vertex
    // lists the copy among its occurrences.
    vertex->LinkOccurence(copy);
  }
  if (!_Limit) return copy;
  KyrVqduplicateManager::Association key;
  key.oldObject = _Limit;
  key.kind = KyrVqduplicateManager::kOccurrenceKind;
  const KyrVqduplicateManager::Association* record = manager->GetAssociated(key);
  if (!record) {
    manager->AddOccurrenceToDuplicate(_Limit, 1);
    return copy;
  }
  // The corner is read on the old limit and reused on the new one, so the copy sits opposite the
  // same neighbours as the original does.
  const int corner = _Limit->FindConfusionLimitCorner(this);
  auto* made = static_cast<KyrSubdOccurence*>(const_cast<void*>(record->newObject));
  KyrSubdIntersectionVertex* limit = IsLive(made) ? made->CastToIntersectionVertex() : nullptr;
  if (!limit) {
    KyrOrxnull();
    return nullptr;
  }
  // Both directions are set together, the corner in the limit and the pointer in the copy, since
  // Unlink expects to find the one from the other.
  limit->ReplaceConfusionLimit(corner, copy);
  copy->SetLimit(limit);
  return copy;
}

void KyrSubdConfusionLimitVertex::Dump(KyrOrxOutput& out) {
  KyrVqDumpSubdOccurence(out, this);
  if (KyrPoint* point = GetSupportPoint()) {
    out << " with Support = ";
    KyrVqDumpOrxName(out, point);
    out << KyrOrxEndl;
  }
  out << "." << KyrOrxEndl;
  out << " 1) CLV ";
  KyrSubdDumpBracketed(out, "of Limit [ ", _Limit, " NULL Limit");
  out << " GeometricType=";
  KyrVqDumpSubdLimit(out, _GeometricType);
  out << "." << KyrOrxEndl;
  out << " 2) CLV ";
  KyrSubdDumpBracketed(out, "of SubdEdge [ ", GetEdge(), " NULL SubdEdge");
  out << " OriVsEdge=";
  KyrVqDumpSubdBoolean(out, GetOriVsEdge());
  out << "." << KyrOrxEndl;
}

// ---- Disconnection and cloning ------------------------------------------------------------

KyrSubdStatus KyrSubdConfusionLimitVertex::DisconnectInterior(KyrSubdArrayOccurenceP& results) {
  // Unlike AbsorbIsoDimContents, this does not first reduce several contents of one class: two
  // contents raise the error even when they share their model vertex.
  const int count = GetIsoDimContentsCount();
  if (count > 1) throw *KyrSubdDisconnectIntError(kTooManyContents).Setup(__FILE__, __LINE__);
  if (count == 1) {
    KyrSubdOccurence* content = (*GetIsoDimContents())[0];
    KyrVqCell* contentClass = content->RetrieveClass();
    KyrVqCell* ownClass = RetrieveClass();
    if (!contentClass || !ownClass) KyrSubdBlockThrowInternalError();
    // The content's model vertex absorbs the one reached through the limit. This happens before
    // the content is isolated, while it is still an occurrence of that model vertex.
    if (contentClass != ownClass) contentClass->Merge(ownClass, nullptr);
    content->Isolate();
    AddInGlobalGarbageCollectorOrDelete(content);
  }
  // The vertex itself is the result and is kept, whether or not it had a content.
  results.Add(this);
  return KyrSubdStatusKept;
}

KyrSubdOccurence* KyrSubdConfusionLimitVertex::Clone(KyrCloneManager& manager,
                                                     KyrOrxHashTableWithAssoc& map) {
  // A vertex already cloned through this map is answered with the same clone, so that shared
  // references stay shared.
  if (KyrSubdOccurence* known = KyrSubdOccurence::Clone(manager, map)) return known;
  auto* clone = new KyrSubdConfusionLimitVertex;
  if (!clone) KyrSubdBlockThrowInternalError();
  // Inserted before the data is copied: CopyData clones the limit, and a request for this vertex
  // from there must find the clone instead of starting another.
  map.Insert(this, clone);
  clone->CopyData(this, manager, map);
  return clone;
}

void KyrSubdConfusionLimitVertex::CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                                           KyrOrxHashTableWithAssoc& map) {
  if (!source) return;
  if (source->IsCLV() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* limitVertex = source->CastToCLV();
  KyrSubdBoundingVertex::CopyData(source, manager, map);
  // A source without limit leaves the limit of this vertex as it was.
  if (limitVertex->_Limit) {
    KyrSubdOccurence* limit = limitVertex->_Limit->Clone(manager, map);
    _Limit = limit ? limit->CastToIntersectionVertex() : nullptr;
  }
  _GeometricType = limitVertex->_GeometricType;
  // Checked last, once the base data, the limit and the side are all in place; earlier the rule
  // would compare values of different states.
  CheckSideRule();
}

// ---- Dump ---------------------------------------------------------------------------------

void KyrSubdConfusionLimitVertex::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdBoundingVertex::SubdDumpDebug(inLine);
  // Anything but an explicit FALSE, an unset value included, stops after the base class part.
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << KyrOrxEndl << "  _Limit                :  ";
  if (_Limit) {
    // The limit is asked for its in-line form, which keeps it to a reference within this vertex's
    // own dump.
    _Limit->SubdDumpDebug(KyrSubdBooleanTrue);
    out << KyrOrxEndl << "  Dump VqVertex[";
    KyrVqCell* cell = _Limit->GetClass();
    // The brackets stay empty when the limit has no model vertex; the cast below then gives null
    // and the engine dump is skipped.
    if (cell) out << static_cast<unsigned>(cell->GetTag());
    out << "] Of _Limit" << KyrOrxEndl;
    // The model vertex's engine dump, guarded so that a platform error only writes a line.
    try {
      if (auto* vertex = dynamic_cast<KyrVqVertex*>(cell)) vertex->SubdDump(1);
    } catch (KyrError& error) {
      // An error that marks something not yet built is passed on to the caller; other platform
      // errors are flushed and the dump goes on with the side.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      out << "  **** Dump VqVertex KO ****" << KyrOrxEndl;
    }
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl << "  _GeometricType        =  ";
  KyrSubdDumpConfusionLimitType(_GeometricType);
  out << KyrOrxEndl;
}
