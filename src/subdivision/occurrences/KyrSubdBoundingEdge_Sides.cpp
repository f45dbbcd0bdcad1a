// The bounding edge's gaps, its orientations seen from its face and shells, the occurrences of
// its class on given faces, and the operations its kinds add, answered here for a plain
// bounding edge.

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

constexpr unsigned kNotOffered = 0x20002;

// Being noreturn, it lets an operation that has a result consist of this call alone, with no value
// to return.
[[noreturn]] void Refuse() { KyrSubdBlockThrowInternalError(kNotOffered); }

// Multiplies two orientations held as 1 for true and -1 for false, so two reversals cancel: -1
// times -1 gives 1. Unset is tested first because it is no sign, and one unknown factor leaves the
// whole product unknown.
KyrSubdBoolean Product(int a, int b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(a * b);
}

// The nearest edge without parametric support from `edge` along its next or previous links.
KyrSubdBoundingEdge* NearestGap(const KyrSubdBoundingEdge* edge, bool forward) {
  KyrSubdBoundingEdge* current = forward ? edge->GetNextLink() : edge->GetPreviousLink();
  // A missing or collected immediate neighbour is an error, whereas a null link met further along
  // just ends the walk.
  if (!KyrSubdOccurence::IsLive(current)) KyrSubdBlockThrowInternalError();
  // The walk stops on the first edge without parametric support, at the open end of the links, or
  // back at the starting edge when they form a ring.
  while (current && current != edge && current->HasParametricSupport())
    current = forward ? current->GetNextLink() : current->GetPreviousLink();
  // Coming full circle means that no other edge is a gap. The starting edge is not reported, even
  // if it lacks parametric support itself.
  return current == edge ? nullptr : current;
}

}  // namespace

KyrSubdBoundingEdge* KyrSubdBoundingEdge::GetNextGapInEdgeDomain() const {
  return NearestGap(this, true);
}

KyrSubdBoundingEdge* KyrSubdBoundingEdge::GetPreviousGapInEdgeDomain() const {
  return NearestGap(this, false);
}

// ---- Orientations --------------------------------------------------------------------------

short KyrSubdBoundingEdge::GetOriClassInItsEdgeDomain() {
  KyrVqCell* edge = RetrieveClass();
  if (!edge) KyrOrxnull(__FILE__, __LINE__);
  short orientation = 1;
  // Each reversal flips the sign once: a class geometry of -1, a false class orientation and a
  // true domain orientation give 1, -1, 1, 1.
  if (edge && edge->GetGeometryOrientation() == -1) orientation = -orientation;
  // Only an explicit false flips the sign, so here an unset orientation counts as not reversed,
  // unlike in Product.
  if (GetOriVsClass() == KyrSubdBooleanFalse) orientation = -orientation;
  if (GetOriVsEdgeDomain() == KyrSubdBooleanFalse) orientation = -orientation;
  return orientation;
}

KyrSubdBoolean KyrSubdBoundingEdge::IsLeft() {
  KyrSubdBoolean orientation = RetrieveOriVsMaterial();
  // An edge without a loop, or whose loop has no face, is judged by its own material orientation.
  // With a face, both must be combined: false on a false face gives true before the class
  // orientation is applied.
  if (KyrVqLoop* loop = ReturnLoop())
    if (KyrSubdBoundingFace* face = loop->RetrieveFace())
      orientation = Product(orientation, face->RetrieveOriVsMaterial());
  return Product(GetOriVsClass(), orientation);
}

KyrSubdBoolean KyrSubdBoundingEdge::IsWallLimit() {
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  RetrieveShells(first, second);
  return first && second ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdBoundingEdge::RetrieveOriClassVsIS() {
  const KyrSubdBoolean material = RetrieveOriVsMaterial();
  // Unlike IsLeft, this needs a loop with a live face and throws without them, since the result is
  // relative to what holds the face.
  KyrVqLoop* loop = RetrieveLoop();
  if (!loop) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* face = loop->RetrieveFace();
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  // The face's orientation in the intersection skin that holds it, not against its model face:
  // the latter is only known while a confusion is solved.
  const KyrSubdBoolean faceOrientation = face->GetOriVsShared();
  return Product(Product(material, faceOrientation), GetOriVsClass());
}

// ---- Neighbourhood -------------------------------------------------------------------------

void KyrSubdBoundingEdge::_RetrieveLeftRight(KyrSubdArrayOccurenceP& faces,
                                             KyrSubdBoundingEdge*& left,
                                             KyrSubdBoundingEdge*& right) {
  KyrVqCell* cell = RetrieveClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  // Results are gathered here and handed out only at the end, so a throw on the way leaves the
  // caller's two pointers unchanged.
  KyrSubdBoundingEdge* found[2] = {nullptr, nullptr};
  int count = 0;
  KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* edge = occurrences[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    if (edge->IsEC() == KyrSubdBooleanTrue) {
      // Occurrences on faces outside the given list are passed over before counting, so the class
      // may have more than two occurrences overall.
      if (faces.Find(edge->RetrieveFace()) < 0) continue;
      // There are only two sides to fill. A third match throws instead of overwriting one of them.
      if (count == 2) KyrSubdBlockThrowInternalError();
      found[count++] = edge->CastToBoundingEdge();
    } else if (edge->IsIE() == KyrSubdBooleanTrue) {
      if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
      // An intersection edge of the class stands for the class through the confusion limits
      // at its four corners: each one lying on one of the faces counts.
      KyrSubdIntersectionEdge* intersection = edge->CastToIntersectionEdge();
      if (!intersection) KyrSubdBlockThrowInternalError();
      for (int corner = 0; corner < 4; ++corner) {
        KyrSubdConfusionLimitEdge* limit = intersection->GetConfusionLimit(corner);
        // One intersection edge can fill both slots, for example when its limits at corners 0 and
        // 2 lie on listed faces; one further match then throws.
        if (!limit || faces.Find(limit->RetrieveFace()) < 0) continue;
        if (count == 2) KyrSubdBlockThrowInternalError();
        found[count++] = limit;
      }
    }
  }
  // Left and right follow the order of the class's occurrences, not a geometric test. With fewer
  // than two matches the remaining pointers are null.
  left = found[0];
  right = found[1];
}

KyrVqDomain* KyrSubdBoundingEdge::RetrieveSingleTopLevelDomain() {
  if (KyrSubdBoundingFace* face = RetrieveFace()) {
    // A face belonging to no shell or to several has no single answer and yields null. The wire is
    // consulted only when there is no face at all.
    if (face->IsFS() != KyrSubdBooleanTrue || face->GetUpwardTopology().GetCount() != 1)
      return nullptr;
    return face->GetUpwardTopology().GetShell(0);
  }
  return ReturnWire();
}

void KyrSubdBoundingEdge::AdjacentDisconnectBoundary() { DisconnectBoundary(KyrSubdBooleanFalse); }

KyrSubdStatus KyrSubdBoundingEdge::AdjacentDisconnectInterior(KyrSubdArrayOccurenceP& results) {
  return DisconnectInterior(results);
}

// ---- Overrides -----------------------------------------------------------------------------

void KyrSubdBoundingEdge::RemoveAssociatedGeometry() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  factory->Remove(RetrievePCurve());
}

void KyrSubdBoundingEdge::TouchDownTopology(KyrSubdOccurence*, KyrSubdBoolean, KyrSubdBoolean,
                                            KyrSubdArrayOccurenceP&, double, KyrSubdArrayEdgeP*) {}

KyrVqDomain* KyrSubdBoundingEdge::GetHighestDomain() {
  // The loop takes precedence over the wire. A loop without a face gives null, while an edge with
  // neither loop nor wire throws.
  if (KyrVqLoop* loop = ReturnLoop()) {
    KyrSubdBoundingFace* face = loop->RetrieveFace();
    return face ? face->GetHighestDomain() : nullptr;
  }
  if (KyrVqWire* wire = RetrieveWire()) return wire;
  Refuse();
}

// ---- Operations of the derived kinds -------------------------------------------------------

void KyrSubdBoundingEdge::RetrieveLeftRight(KyrSubdArrayOccurenceP&, KyrSubdBoundingEdge*&,
                                            KyrSubdBoundingEdge*&) {
  // The working search is _RetrieveLeftRight; calling this one on a plain bounding edge throws and
  // leaves both pointers as they were.
  Refuse();
}

KyrSubdBoolean KyrSubdBoundingEdge::RetrieveOriVsLimit() { Refuse(); }

void KyrSubdBoundingEdge::DumpScarEdges() { Refuse(); }

KyrSubdBoundingEdge* KyrSubdBoundingEdge::RetrieveLeft(KyrSubdBoolean&) { Refuse(); }

KyrSubdBoundingEdge* KyrSubdBoundingEdge::RetrieveRight(KyrSubdBoolean&) { Refuse(); }

// Does nothing instead of throwing, so it can be called on a plain bounding edge, unlike
// DestroyMultiConfused.
void KyrSubdBoundingEdge::SetMultiConfusedOnHomologue(KyrSubdBoolean) {}

void KyrSubdBoundingEdge::DestroyMultiConfused() { Refuse(); }

// Null is a valid answer here, so a caller can ask without knowing the kind of edge, whereas
// Flatten throws.
KyrSubdEdge* KyrSubdBoundingEdge::GetFlattened() { return nullptr; }


void KyrSubdBoundingEdge::Flatten(KyrSubdIntersectionEdge*, KyrSubdBoolean) { Refuse(); }

KyrSubdBoolean KyrSubdBoundingEdge::AddAdjacentFacesVs3DDisconnector(KyrSubdIntersectionSkin*,
                                                                     KyrVqShell*, uint8_t) {
  Refuse();
}

KyrSubdBoolean KyrSubdBoundingEdge::EvaluateXYZPointOutOfScar(KyrMathPoint&, KyrSubdBoolean&) {
  Refuse();
}

void KyrSubdBoundingEdge::BuildScar() { Refuse(); }

void KyrSubdBoundingEdge::LinkWithCutting(KyrSubdEdge*, KyrSubdEdge*) {}
