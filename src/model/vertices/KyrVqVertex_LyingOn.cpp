/*
 * Finds the intersection vertices that lie on a model vertex, checks them, and answers queries
 * about what lies there. The lookups by number or id walk the occurrences directly, while
 * GetLyingOnIV passes each occurrence through Examine and sorts it by verdict. The cell, federator
 * and geometry queries hand WalkUsed to shared helpers, which supply the visitor.
 * kFlagHiddenOccurrence is the common shortcut: when it is off, these queries end before a walk.
 * Two further methods turn an occurrence from cutting to lying-on and back by unlinking it from
 * its container or linking it there.
 */
#include "KyrBody.h"
#include "KyrCastCache.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLyingOnQueries.h"
#include "KyrVqVertex.h"

// The lying-on intersection vertices of a model vertex are found by walking its subdivision
// vertices; only intersection vertices can lie on a model vertex.
namespace {
// The element `i` of `list`; a null element is the engine's internal error 0x2000d.
KyrSubdVertex* ElementAt(const KyrSubdArrayMemVertexP& list, int i) {
  KyrSubdVertex* element = list[i];
  if (!element) KyrSubdBlockThrowInternalError(0x2000d);
  return element;
}

// Null tells the callers to skip the element, either because it is not lying on or because the
// cast fails.
KyrSubdIntersectionVertex* AsLyingOnIV(KyrSubdVertex* element) {
  if (element->IsLyingOn() != KyrSubdBooleanTrue) return nullptr;
  return KyrCachedCast<KyrSubdIntersectionVertex>(element);
}
}  // namespace

// The index counts lying-on intersection vertices and ignores other occurrences. For occurrences
// X, A, Y, B where A and B lie on the vertex, GetIV(1) gives B and GetIVNumber(B) gives 1. The
// numbers follow list order, so they shift when an earlier one is removed.
KyrSubdIntersectionVertex* KyrVqVertex::GetIV(int index) const {
  if (index < 0) return nullptr;
  int number = 0;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    if (KyrSubdIntersectionVertex* iv = AsLyingOnIV(ElementAt(subdVertices_, i))) {
      if (number == index) return iv;
      ++number;
    }
  }
  return nullptr;
}

int KyrVqVertex::GetIVNumber(const KyrSubdIntersectionVertex* iv) const {
  int number = 0;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    if (KyrSubdIntersectionVertex* candidate = AsLyingOnIV(ElementAt(subdVertices_, i))) {
      if (candidate == iv) return number;
      ++number;
    }
  }
  // Reached for a null argument as well, since null candidates are skipped above.
  return -1;
}

// When several carry the same id, the first in list order is returned.
KyrSubdIntersectionVertex* KyrVqVertex::GetIVByLyingOnId(int16_t id) const {
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = AsLyingOnIV(ElementAt(subdVertices_, i));
    if (iv && iv->GetLyingOnId() == id) return iv;
  }
  return nullptr;
}

int16_t KyrVqVertex::GetIVLyingOnId(const KyrSubdIntersectionVertex* iv) const {
  // The argument is dereferenced only after it was found in the list, so null or a stranger gives
  // 0.
  return GetIVNumber(iv) >= 0 ? iv->GetLyingOnId() : int16_t{0};
}

int16_t KyrVqVertex::GetMaxIVLyingOnId() const {
  int16_t greatest = 0;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* element = ElementAt(subdVertices_, i);
    // The test is on being an intersection vertex and not on lying on, so ids of those that
    // currently do not lie on the vertex count too. The result does not go below 0.
    if (element->IsIV() != KyrSubdBooleanTrue) continue;
    auto* iv = KyrCachedCast<KyrSubdIntersectionVertex>(element);
    if (iv && iv->GetLyingOnId() > greatest) greatest = iv->GetLyingOnId();
  }
  return greatest;
}

// ---- Collection of the valid lying-on intersection vertices ---------------------------------

namespace {
bool Removed(const KyrOrxObject* object) { return object->IsBeingRemoved(); }

// The edge domain of `edge` when the edge is inserted in it, else null.
KyrVqEdgeDomain* DomainHolding(KyrSubdEdge* edge) {
  if (!edge) return nullptr;
  KyrVqEdgeDomain* domain = edge->RetrieveEdgeDomain();
  KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
  // An edge may name a domain that does not list it; position -1 exposes that, and the domain is
  // then not accepted.
  if (!domain || !bounding || domain->GetPosition(bounding) == -1) return nullptr;
  return domain;
}

// The topology an intersection vertex in `container` is expected to lie on.
KyrVqTopology* ExpectedTopology(KyrSubdOccurence* container, int dimension) {
  // The container's dimension chooses the way: a face gives its class, an edge the domain that
  // holds it, and a vertex the domain of the edge it bounds.
  switch (dimension) {
    case 2:
      return container->GetClass();
    case 1:
      return DomainHolding(container->CastToEdge());
    case 0: {
      KyrSubdBoundingVertex* vertex = container->CastToBoundingVertex();
      KyrSubdEdge* edge = vertex ? vertex->GetEdge() : nullptr;
      // The container vertex must still be the start or the end of its edge. One that merely
      // points to the edge does not count.
      if (!edge || (edge->GetStart() != vertex && edge->GetEnd() != vertex)) return nullptr;
      return DomainHolding(edge);
    }
    default:
      return nullptr;
  }
}

// Keep goes to the result, Aside is passed over in silence, and Reject is reported or deleted
// depending on the mode.
enum class Verdict { Keep, Aside, Reject };

// Follows the occurrence from its lying-on topology to its point, its container and the
// container's class, testing each before it is used. Mode 2 also rejects intersection vertices
// that do not lie on anything, and mode 1 adds the stream filter.
Verdict Examine(KyrSubdVertex* o, int mode, KyrOrxStream* stream) {
  if (o->IsLyingOn() != KyrSubdBooleanTrue)
    return mode == 2 && o->IsIV() == KyrSubdBooleanTrue ? Verdict::Reject : Verdict::Aside;
  KyrVqTopology* t = o->RetrieveVqLyingOn();
  if (!t || Removed(t) || o->IsIV() != KyrSubdBooleanTrue) return Verdict::Reject;
  KyrPoint* point = o->GetSupportPoint();
  if (!point || Removed(point)) return Verdict::Reject;
  KyrSubdOccurence* container = o->HasContainer();
  if (!container) return Verdict::Reject;
  // Liveness is tested before the container is asked for its class.
  if (!KyrSubdOccurence::IsLive(container)) {
    KyrOrxnull(__FILE__, __LINE__);
    return Verdict::Reject;
  }
  KyrVqCell* cls = container->GetClass();
  if (!cls || Removed(cls)) return Verdict::Reject;
  KyrVqTopology* expected = ExpectedTopology(container, o->GetContainerDimension());
  // What the occurrence says it lies on must equal what its container leads to; a mismatch means
  // one of the two links is stale.
  if (!expected || expected != t || Removed(expected)) return Verdict::Reject;
  // A filtered occurrence is valid but not wanted in this stream. It must be Aside, because mode 1
  // deletes the rejected ones.
  if (mode == 1 && !KyrVqLyingOnPassesStreamFilter(stream, t, point)) return Verdict::Aside;
  return Verdict::Keep;
}
}  // namespace

// Appends the valid occurrences to the result. Modes 0 and 2 leave the rejected ones in place and
// list them in `bad` if given, while other modes isolate and delete them, so a plain query must
// not use those.
void KyrVqVertex::GetLyingOnIV(KyrSubdArrayIntersectionVertexP& result, int mode,
                               KyrSubdArrayMemVertexP* bad, KyrOrxStream* stream) {
  if (!(state_ & kFlagHiddenOccurrence)) return;
  KyrSubdArrayMemVertexP rejected(subdVertices_.GetCount());
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* o = ElementAt(subdVertices_, i);
    // Starting from Reject makes an occurrence whose examination throws count as rejected.
    Verdict verdict = Verdict::Reject;
    try {
      verdict = Examine(o, mode, stream);
    } catch (KyrError& error) {
      // A function that is not yet built says nothing about the occurrence, so that error is
      // passed on. It leaves before a deletion has taken place.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
    }
    if (verdict == Verdict::Keep)
      result.Add(o->CastToIntersectionVertex());
    else if (verdict == Verdict::Reject)
      rejected.Add(o);
  }
  // Deletion waits until the walk is over, since it can change the occurrence list that the first
  // loop indexes.
  for (int i = 0; i < rejected.GetCount(); ++i) {
    KyrSubdVertex* o = ElementAt(rejected, i);
    if (mode == 0 || mode == 2) {
      if (bad) bad->Add(o);
    } else {
      o->IsolateAndDelete();
    }
  }
}

void KyrVqVertex::GetLyingOnIV(KyrSubdArrayMemVertexP* result, int mode,
                               KyrSubdArrayMemVertexP* bad) {
  if (!result) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSubdArrayIntersectionVertexP collected;
  GetLyingOnIV(collected, mode, bad);
  for (int i = 0; i < collected.GetCount(); ++i) result->Add(collected[i]);
}

// ---- Queries ----------------------------------------------------------------------------------

namespace {
// Every collected intersection vertex is used; a broken invariant stops the walk.
void WalkUsed(KyrVqVertex& vertex, const KyrLyingOnVisit& visit) {
  // Mode 0 keeps the queries free of deletions, and visitors run on a collected array instead of
  // the live occurrence list.
  KyrSubdArrayIntersectionVertexP collected;
  vertex.GetLyingOnIV(collected, 0);
  for (int i = 0; i < collected.GetCount(); ++i) {
    KyrSubdIntersectionVertex* o = collected[i];
    if (!o) KyrSubdBlockThrowInternalError(0x2000d);
    KyrLyingOnUse use;
    if (!KyrLyingOnUse::Fill(o, o->GetSupportPoint(), use)) return;
    // A visitor returns false to end the walk early, for instance once it has its answer.
    if (!visit(use)) return;
  }
}
}  // namespace

void KyrVqVertex::GetLyingOn(KyrListPtrKyrCell& cells, KyrBody* body) {
  if (!(state_ & kFlagHiddenOccurrence)) return;
  KyrLyingOnCollectCells(cells, body, [&](const KyrLyingOnVisit& v) { WalkUsed(*this, v); });
}

void KyrVqVertex::GetFederatorsLyingOn(KyrBody* body, KyrListPtrKyrTopology& federators) {
  if (!(state_ & kFlagHiddenOccurrence)) return;
  KyrLyingOnCollectFederators(federators, body,
                              [&](const KyrLyingOnVisit& v) { WalkUsed(*this, v); });
}

void KyrVqVertex::GetLyingGeometriesOn(KyrCell* cell, KyrListPtrKyrGeometry& geometries) {
  // The list is emptied before the flag test, so the caller gets an empty list and not old
  // contents when nothing lies here.
  geometries.RemoveAll();
  if (!(state_ & kFlagHiddenOccurrence)) return;
  KyrLyingOnCollectGeometries(geometries, cell,
                              [&](const KyrLyingOnVisit& v) { WalkUsed(*this, v); });
}

KyrGeometry* KyrVqVertex::GetLyingGeometryOn(KyrCell* cell) {
  if (!(state_ & kFlagHiddenOccurrence)) return nullptr;
  return KyrLyingOnFirstGeometry(cell, [&](const KyrLyingOnVisit& v) { WalkUsed(*this, v); });
}

void KyrVqVertex::GetSubdLyingOns(KyrListPtrKyrSubdOccurence& occurrences) {
  if (!(state_ & kFlagHiddenOccurrence)) return;
  WalkUsed(*this, [&](const KyrLyingOnUse& use) {
    occurrences.Append(use.object);
    // Returning true keeps the walk going to the last occurrence.
    return true;
  });
}

unsigned char KyrVqVertex::IsLyingOn(KyrTopology* topology, KyrListPtrKyrCell* cells,
                                     KyrListPtrKyrGeometry* geometries) {
  if (!(state_ & kFlagHiddenOccurrence)) return 0;
  return KyrLyingOnIsLyingOn(topology, cells, geometries,
                             [&](const KyrLyingOnVisit& v) { WalkUsed(*this, v); });
}

// Leaves the occurrence alone unless it is hidden, live and not yet part of a lying-on. Its
// container's dimension selects the matching unlink call.
void KyrVqVertex::FromCuttingToLyingOn(KyrSubdVertex* o) {
  if (!KyrLyingOnIsHiddenLive(o)) return;
  KyrSubdBoolean self = KyrSubdBooleanUnset;
  if (o->BelongsToLyingOn(self) == KyrSubdBooleanTrue) return;
  KyrSubdOccurence* container = o->HasContainer();
  if (!container) return;
  switch (o->GetContainerDimension()) {
    case 0: container->UnlinkIsoDimContent(o, 1); break;
    case 1: container->UnlinkLowerDimContent(o, 1); break;
    case 2: container->UnlinkLower2DimContent(o, 1); break;
    default: KyrOrxnull(__FILE__, __LINE__); break;
  }
}

// The reverse of FromCuttingToLyingOn: links the occurrence back into its container's content and
// touches the container's class.
void KyrVqVertex::FromLyingOnToCutting(KyrVqBody* body, KyrSubdVertex* o) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!KyrLyingOnIsHiddenLive(o)) return;
  KyrSubdBoolean self = KyrSubdBooleanUnset;
  if (o->BelongsToLyingOn(self) != KyrSubdBooleanTrue) return;
  KyrSubdOccurence* container = o->HasContainer();
  if (!container) return;
  // The class is fetched before the linking, so that a container without one is left unchanged.
  KyrVqCell* touched = container->RetrieveClass();
  if (!touched) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  switch (o->GetContainerDimension()) {
    case 0: container->LinkIsoDimContent(o, 1); break;
    case 1: container->LinkLowerDimContent(o, 1); break;
    case 2: container->LinkLower2DimContent(o, 1); break;
    // Returns instead of breaking, since nothing was linked and the class must not be touched.
    default: KyrOrxnull(__FILE__, __LINE__); return;
  }
  touched->Touch(KyrCachedCast<KyrBody>(body->GetInterface()));
}

void KyrVqVertex::DumpLyingOn(const KyrSubdArrayIntersectionVertexP& list, KyrOrxOutput& out) {
  int links = 0;
  for (int i = 0; i < list.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = list[i];
    if (!iv) KyrSubdBlockThrowInternalError(0x2000d);
    iv->Dump(out);
    KyrSubdVertex* twin = iv->GetInterLink();
    auto* twinIV = twin ? twin->CastToIntersectionVertex() : nullptr;
    const int j = twinIV ? list.Find(twinIV) : -1;
    // Prints a linked pair once, from its lower index: for IV 0 and IV 2 the line comes at i = 0,
    // and at i = 2 the twin's index 0 is smaller. Without a twin j is -1 and nothing is printed.
    if (j >= i)
      out << " InterLink(IV,IV) [" << links++ << "] between  IV[" << i << "] <-> IV[" << j
          << "] " << '\n';
  }
}
