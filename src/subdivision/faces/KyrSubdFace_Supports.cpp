// Intersection of two faces by their supports.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrCastCache.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFilterUtils.h"
#include "KyrGeometricTypes.h"
#include "KyrIdenticalSurSur.h"
#include "KyrIntersectionSurSur.h"
#include "KyrLocation.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqLoopP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSolutions.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTabulatedCylinderCurve.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

void TraceOperatorAnswer(KyrSubdFace* a, KyrSubdFace* b, const char* query, const char* tail,
                         const int* indices);

void CollectDead(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* dead = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// The current surface solution of the operator as two linked confused faces, one on each
// support, each with one confused loop made in `loopContainer` (the session body's container
// when null) and bounded by confusion limit edges along the region's boundary curves. The
// model vertices at the curves' ends are shared through `vertexTable`. Answers the confused
// face on B's support, or null when the region has too few boundary curves.
KyrSubdFace* MakeRegionFaces(KyrIntersectionSurSur* intersection, KyrSurface* supportA,
                             KyrSurface* supportB, KyrSubdFace* a, KyrSubdFace* b,
                             KyrSubdArrayVqVertexP& vertexTable, KyrOrxContainer* loopContainer) {
  if (!intersection || !supportA || !supportB || !KyrSubdOccurence::IsLive(a) ||
      !KyrSubdOccurence::IsLive(b))
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue
                                      ? KyrSubdSession::GetParameters()
                                      : nullptr;
  const int operation = parameters ? static_cast<int>(parameters->_OperationType) : -1;
  std::vector<KyrEdgeCurve*> curves;
  std::vector<short> orientations;
  std::vector<int> starts, ends;
  short orientationA = 0, orientationB = 0;
  intersection->GetSurfaceBoundaries(curves, orientations, orientationA, orientationB, starts,
                                     ends);
  // Under the clash code a region needs two boundary curves to be trusted.
  const std::size_t needed = operation == 8 ? 2 : 1;
  const std::size_t count = curves.size();
  if (count < needed) return nullptr;
  if (orientations.size() != count || starts.size() != count || ends.size() != count)
    KyrSubdBlockThrowInternalError();
  KyrSubdFaceSolutions::Region region;
  region.orientation1 = orientationA;
  region.orientation2 = orientationB;
  region.count = static_cast<int>(count);
  region.boundary = [&](int i) {
    KyrEdgeCurve* curve = curves[i];
    if (!curve) {
      TraceOperatorAnswer(a, b,
                          "KyrIntersectionSurSur::GetSurfaceBoundaries() applied to faces of "
                          "Tag\n",
                          " has returned a list with nul pointer.\n", nullptr);
      KyrSubdBlockThrowInternalError();
    }
    return KyrSubdFaceSolutions::RegionBoundary{curve, orientations[i], starts[i], ends[i]};
  };
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  return KyrSubdFaceSolutions::MakeRegionFaces(region, supportA, supportB, a, b, body,
                                               ::GetFactory(), loopContainer, vertexTable);
}

// Under the clash code a confused face whose loops, or else its partner's, report a bad curve
// is dropped (destroyed and collected): answers false then.
bool KeepsRegionFace(KyrSubdFace* face, int operation) {
  if (operation != 8) return true;
  KyrSubdBoolean answer = KyrSubdFace::CheckCurve(face);
  if (answer == KyrSubdBooleanFalse) {
    KyrSubdFace* partner = face->GetConfusedFace();
    if (!KyrSubdOccurence::IsLive(partner)) KyrSubdBlockThrowInternalError();
    answer = KyrSubdFace::CheckCurve(partner);
  }
  if (answer == KyrSubdBooleanFalse) return true;
  if (answer != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  face->Destroy(nullptr);
  CollectDead(face);
  return false;
}

}  // namespace

KyrSubdFace* KyrSubdFace::CreateConfusedFacesFromBoundaries(KyrIntersectionSurSur* intersection,
                                                            KyrSurface* supportA,
                                                            KyrSurface* supportB, KyrSubdFace* a,
                                                            KyrSubdFace* b,
                                                            KyrSubdArrayVqVertexP& vertexTable) {
  return MakeRegionFaces(intersection, supportA, supportB, a, b, vertexTable, nullptr);
}

// Only the patches of the support that meet the box can hold an intersection inside it.
void KyrSubdFace::RestrictLimitsToBox(KyrSubdFace* face, KyrSurLimits& limits, KyrMathBox* box) {
  if (!face || !face->_SupportSurface || !box) KyrSubdBlockThrowInternalError();
  if (limits.IsEmpty()) return;
  KyrSurface* support = face->_SupportSurface;
  int lowU = 0, lowV = 0, highU = 0, highV = 0;
  support->GetPatchOfParam(limits.GetLow(), lowU, lowV);
  support->GetPatchOfParam(limits.GetHigh(), highU, highV);
  KyrSurLimits kept;
  bool any = false;
  for (int u = lowU; u <= highU; ++u)
    for (int v = lowV; v <= highV; ++v) {
      KyrMathBox patchBox;
      KyrSurLimits patchLimits;
      if (!support->GetPatchBox(u, v, patchBox) || !patchBox.Intersects(*box)) continue;
      if (!support->GetPatchLimits(u, v, patchLimits)) continue;
      if (!any)
        kept = patchLimits;
      else
        kept.SetToUnion(patchLimits);
      any = true;
    }
  if (any)
    limits.SetToIntersection(kept);
  else
    limits.SetToEmpty();
}

namespace {

// TRUE when a shell on either side of `a` and a shell on either side of `b` have engine records
// (their composite shells) linked as neighbours; FALSE otherwise, and when neither face has a
// shell on both sides. A shell without composite shell is related to nothing.
KyrSubdBoolean CompositesAreNeighbours(KyrSubdFace* a, KyrSubdFace* b) {
  KyrVqShell *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *b2 = nullptr;
  a->RetrieveShells(a1, a2);
  b->RetrieveShells(b1, b2);
  if (!(a1 && a2) && !(b1 && b2)) return KyrSubdBooleanFalse;
  for (KyrVqShell* mine : {a1, a2}) {
    KyrSubdCompositeShell* record = mine ? mine->GetComposite() : nullptr;
    if (!record) continue;
    for (KyrVqShell* theirs : {b1, b2}) {
      KyrSubdCompositeShell* other = theirs ? theirs->GetComposite() : nullptr;
      if (other && record->IsIntersectedWith(other) == KyrSubdBooleanTrue)
        return KyrSubdBooleanTrue;
    }
  }
  return KyrSubdBooleanFalse;
}

}  // namespace

KyrSubdBoolean KyrSubdFace::AreShellsRelated(KyrSubdFace* a, KyrSubdFace* b) {
  if (!IsLive(b) || !a) KyrSubdBlockThrowInternalError();
  return CompositesAreNeighbours(a, b);
}

// The composite shells of two shells that were intersected with each other are linked as
// neighbours: the face/face intersection does not intersect their faces again.
KyrSubdBoolean KyrSubdFace::ShareCompositeShell(KyrSubdFace* a, KyrSubdFace* b) {
  if (!a || !b) KyrSubdBlockThrowInternalError();
  return CompositesAreNeighbours(a, b);
}

KyrSubdBoolean KyrSubdFace::IsExtrudeCase(KyrSubdFace* a, KyrSubdFace* b) {
  KyrSubdParameters* parameters = KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue
                                      ? KyrSubdSession::GetParameters()
                                      : nullptr;
  if (parameters && parameters->_OperationType == 8) return KyrSubdBooleanFalse;
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  KyrSubdBoolean goOn = KyrSubdBooleanTrue;
  DetectExtrudeCase(a, b, answer, goOn);
  DetectExtrudeCase(b, a, answer, goOn);
  return answer;
}

namespace {

constexpr unsigned kSweptSurfaceType = 0x60d0004;
constexpr unsigned kRevolvedSurfaceType = 0x6051005;

// A p-curve whose mathematical curve is a straight line: in this layer, a p-line.
bool IsStraight(KyrPCurve* pcurve) {
  return pcurve && pcurve->IsATypeOf(KyrGeometricTypes::kPLine);
}

// Whether the box has corners on both sides of the plane, or one on it.
bool BoxMeetsPlane(const KyrMathBox& box, const KyrMathPlane& plane) {
  if (box.IsEmpty()) return false;
  const KyrMathPoint low = box.GetLow(), high = box.GetHigh();
  bool below = false, above = false;
  for (int i = 0; i < 8; ++i) {
    const KyrMathPoint corner((i & 1) ? high.GetX() : low.GetX(),
                              (i & 2) ? high.GetY() : low.GetY(),
                              (i & 4) ? high.GetZ() : low.GetZ());
    const double distance = plane.SignedDistanceTo(corner);
    if (distance == 0.0) return true;
    (distance < 0.0 ? below : above) = true;
  }
  return below && above;
}

// Whether the support of a side face may be the side of an extrusion: a plane, a surface of
// revolution, or a swept surface of a p-curve drawn on a plane.
bool IsExtrusionSideSupport(KyrSubdFace* x) {
  KyrSurface* support = x->GetSupportSurface();
  KyrSurface* underlying = support ? support->GetCanonicalSurface() : nullptr;
  if (!underlying) KyrSubdBlockThrowInternalError();
  if (underlying->IsATypeOf(KyrGeometricTypes::kPlane) ||
      underlying->IsATypeOf(kRevolvedSurfaceType))
    return true;
  if (!underlying->IsATypeOf(kSweptSurfaceType)) return false;
  // The swept profile must be a p-curve drawn on a plane.
  KyrCurve* profile = KyrGetTabulatedCylinderCurve(underlying);
  if (!profile) KyrSubdBlockThrowInternalError();
  if (!profile->IsATypeOf(KyrGeometricTypes::kPCurve)) return false;
  auto* drawn = KyrCachedCast<KyrPCurve>(profile);
  KyrSurface* on = drawn ? drawn->GetSurface() : nullptr;
  if (!on) KyrSubdBlockThrowInternalError();
  KyrSurface* base = on->GetCanonicalSurface();
  if (!base) KyrSubdBlockThrowInternalError();
  return base->IsATypeOf(KyrGeometricTypes::kPlane) != 0;
}

// The twin intersection vertices of the operator's current point solution, the first on A's
// support and its partner on B's; each carries the record of the other face at its parameter.
KyrSubdIntersectionVertex* MakePointSolutionPair(KyrIntersectionSurSur* intersection,
                                                 KyrSubdFace* a, KyrSubdFace* b,
                                                 KyrSubdIntersectionVertex*& twin) {
  KyrSurface* supportA = a->GetSupportSurface();
  KyrSurface* supportB = b->GetSupportSurface();
  const KyrSurParam paramA = intersection->GetParam(supportA);
  const KyrSurParam paramB = intersection->GetParam(supportB);
  KyrPoint* pointA = intersection->GetPoint(supportA);
  KyrPoint* pointB = intersection->GetPoint(supportB);
  KyrSubdIntersectionVertex* first = KyrSubdVertex::CreateTwinIntersectionVertices(
      pointA, pointB, nullptr, nullptr, 9, 9, 5, 5, 5, 5, KyrSubdBooleanTrue);
  twin = first ? KyrCachedCast<KyrSubdIntersectionVertex>(first->GetInterLink()) : nullptr;
  if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(twin))
    KyrSubdBlockThrowInternalError();
  for (KyrSubdIntersectionVertex* vertex : {first, twin}) {
    vertex->SetContainerDimension(2);
    vertex->ClearUnsetConfusionLimits();
    vertex->SetPositions(4, 4, 4, 4);
    vertex->SetTopoStatus(1);
  }
  first->SetPointOnFace(new KyrSubdPointSolutionData(b, paramB, 1));
  twin->SetPointOnFace(new KyrSubdPointSolutionData(a, paramA, 1));
  return first;
}

KyrSubdBoundingEdge* LiveNext(KyrVqLoop* loop, KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(edge);
  if (!KyrSubdOccurence::IsLive(next)) KyrSubdBlockThrowInternalError();
  return next;
}

}  // namespace

// A face X of four edges is the side of an extrusion capped by Y when one of its edges borders,
// in X's operand shell, a face on Y's planar support, the two edges beside it are straight and
// the opposite edge stays clear of that plane: the two faces then meet only along that edge,
// which the neighbour already settles. The first edge bordering Y's support decides.
void KyrSubdFace::DetectExtrudeCase(KyrSubdFace* x, KyrSubdFace* y, KyrSubdBoolean& answer,
                                    KyrSubdBoolean& goOn) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_Boolean_FixFilterInExtrudeCaseDetection")
          : 0;
  if (!x || !IsLive(y) || !y->_SupportSurface) KyrSubdBlockThrowInternalError();
  KyrSurface* support = y->_SupportSurface;
  KyrSurface* underlying = support->GetCanonicalSurface();
  if (!underlying) KyrSubdBlockThrowInternalError();
  KyrSurface* planar = nullptr;
  if (support->IsATypeOf(0x6090004))
    planar = support;
  else if (level >= KyrOrxVersionLevel_Boolean_FixFilterInExtrudeCaseDetection &&
           underlying->IsATypeOf(0x6090004))
    planar = underlying;
  if (answer != KyrSubdBooleanFalse || !planar || x->GetNbEdges() != 4) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue
                                      ? KyrSubdSession::GetParameters()
                                      : nullptr;
  KyrSubdContextForFastRunExt* fastRun = parameters ? parameters->_ContextForFastRun : nullptr;

  KyrSubdBoundingFace* bounding = x->CastToBoundingFace();
  if (!IsLive(bounding)) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = bounding->SelectOperandShell();
  if (!shell) {
    if (!bounding->GetLeftShell()) KyrSubdBlockThrowInternalError();
    if (bounding->GetRightShell()) return;
    KyrSubdBlockThrowInternalError();
  }

  for (int i = 0; i < x->_FaceDomains.Size() && goOn == KyrSubdBooleanTrue; ++i) {
    KyrVqDomain* domain = x->_FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge && goOn == KyrSubdBooleanTrue;) {
      KyrSubdEdge* adjacent = edge->GetAdjacentEdge(static_cast<KyrVqTopology*>(shell), 1);
      auto* neighbour = KyrCachedCast<KyrSubdBoundingEdge>(adjacent);
      KyrSubdFace* beside = nullptr;
      if (adjacent && IsLive(adjacent)) {
        beside = neighbour ? KyrCachedCast<KyrSubdFace>(neighbour->RetrieveFace()) : nullptr;
        if (!IsLive(beside)) KyrSubdBlockThrowInternalError();
        if (beside->GetSupportSurface() != support) beside = nullptr;
      }
      if (beside) {
        // Two faces the fast run keeps are intersected again by the context.
        if (fastRun) {
          KyrVqCell* besideClass = beside->GetClass();
          KyrVqCell* yClass = y->GetClass();
          if (besideClass && yClass && fastRun->IsPersistentForFastRun(besideClass, 0, nullptr) &&
              fastRun->IsPersistentForFastRun(yClass, 0, nullptr))
            fastRun->AddPersistentFacesToIntersect(beside->GetClassItf(), y->GetClassItf());
        }
        KyrSubdBoundingEdge* e1 = LiveNext(loop, edge);
        KyrSubdBoundingEdge* e2 = LiveNext(loop, e1);
        KyrSubdBoundingEdge* e3 = LiveNext(loop, e2);
        KyrPCurve* side1 = e1->RetrievePCurve();
        KyrPCurve* side3 = e3->RetrievePCurve();
        if (!side1 || !side3) KyrSubdBlockThrowInternalError();
        if (!IsStraight(side1) || !IsStraight(side3)) {
          goOn = KyrSubdBooleanFalse;
          break;
        }
        const bool qualifies = level < KyrOrxVersionLevel_Boolean_FixFilterInExtrudeCaseDetection ||
                               IsExtrusionSideSupport(x);
        if (qualifies) {
          KyrMathPlane plane;
          static_cast<KyrPlane*>(planar)->GetMathPlane(plane);
          KyrMathBox* box = e2->GetMathBox();
          if (!box) KyrSubdBlockThrowInternalError();
          const bool meets = BoxMeetsPlane(*box, plane);
          delete box;
          if (!meets) answer = KyrSubdBooleanTrue;
        }
        goOn = KyrSubdBooleanFalse;
        break;
      }
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
}

namespace {

// The central half of `limits`: each corner moves a quarter of the way towards the other.
void KeepCentralHalf(KyrSurLimits& limits) {
  const KyrSurParam low = limits.GetLow(), high = limits.GetHigh();
  const double du = 0.25 * (high.GetU() - low.GetU());
  const double dv = 0.25 * (high.GetV() - low.GetV());
  limits.SetExtremities(low.GetU() + du, low.GetV() + dv, high.GetU() - du, high.GetV() - dv);
}

bool IsInfiniteFace(KyrSubdFace* face) {
  auto* model = KyrCachedCast<KyrVqFace>(face->GetClass());
  return model && model->GetInfinite();
}

KyrSurLimits UVLimitsOf(KyrSubdFace* face) {
  KyrSubdBoundingBox* box = face->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr;
  if (!boxUV) KyrSubdBlockThrowInternalError();
  return boxUV->GetLimits();
}

// The confused pair of two faces on one support, positioned first from the relimitation switch
// on: not identical when the positions stay undetermined, identical with the inner face's loops
// when one face lies inside the other, none for disjoint faces. With `linkContents` the pair
// becomes iso-dimension contents of the faces. B's confused face goes to `results`.
void MakeOneSupportPair(KyrSubdFace* a, KyrSubdFace* b, KyrSoftwareConfiguration* configuration,
                        int level, KyrSubdArrayOccurenceP& results, bool linkContents) {
  KyrSurface* support = a->GetSupportSurface();
  KyrSubdPosition positionA = KyrSubdPositionUnknown;
  KyrSubdPosition positionB = KyrSubdPositionUnknown;
  if (level >= KyrOrxVersionLevel_SameSurface_RelimitationOptimisation)
    KyrSubdFace::ComputeRelativePositions(a, configuration, b, positionA, positionB);
  auto* onA = new KyrSubdConfusedFace(support);
  auto* onB = new KyrSubdConfusedFace(support);
  if (!onA || !onB) KyrSubdBlockThrowInternalError();
  onA->LinkConfusedFace(onB, KyrSubdBooleanTrue);
  for (KyrSubdConfusedFace* face : {onA, onB}) {
    face->SetComplete(KyrSubdBooleanTrue);
    face->SetOriVsClass(KyrSubdBooleanTrue);
  }
  if (positionA == KyrSubdPositionUnknown && positionB == KyrSubdPositionUnknown) {
    onA->SetIdentical(KyrSubdBooleanFalse);
    onB->SetIdentical(KyrSubdBooleanFalse);
  } else if (positionA == KyrSubdPositionIn && positionB == KyrSubdPositionOut) {
    onA->SetIdentical(KyrSubdBooleanTrue);
    onB->SetIdentical(KyrSubdBooleanTrue);
    KyrSubdFace::CopyLoopsToConfusedFaces(a, onA, onB);
  } else if (positionA == KyrSubdPositionOut && positionB == KyrSubdPositionIn) {
    onA->SetIdentical(KyrSubdBooleanTrue);
    onB->SetIdentical(KyrSubdBooleanTrue);
    KyrSubdFace::CopyLoopsToConfusedFaces(b, onB, onA);
  } else if (positionA == KyrSubdPositionOut && positionB == KyrSubdPositionOut) {
    // Disjoint faces coincide nowhere: the pair is dropped at once.
    onA->SetConfusedFace(nullptr);
    onB->SetConfusedFace(nullptr);
    KyrSubdOccurence* dropped = onA;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dropped);
    dropped = onB;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dropped);
    return;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  if (linkContents) {
    a->LinkIsoDimContent(onA, 0);
    b->LinkIsoDimContent(onB, 0);
  }
  results.Add(onB);
}

// Whether two faces on identical surfaces only touch, back to back: their 3D boxes meet (within
// the factory's resolution) but overlap by more than it in fewer than two directions, so that
// they share no area, and their materials lie on opposite sides of the common surface (the side
// faces of two boxes that meet on an edge). Such faces coincide nowhere, although the
// identical-surface operator, run on their touching limits, finds the surfaces identical; faces
// that touch with their materials on one side (the side faces of two boxes that meet on a face)
// still make their pair, which brings them onto one support for the simplification.
bool TouchBackToBack(KyrIdenticalSurSur* identical, KyrSubdFace* a, KyrSubdFace* b,
                     KyrGeoFactory* factory) {
  std::unique_ptr<KyrMathBox> boxA(a->CreateMathBox());
  std::unique_ptr<KyrMathBox> boxB(b->CreateMathBox());
  const double resolution = factory ? factory->GetResolution() : 0;
  const KyrMathPoint &lowA = boxA->GetLow(), &highA = boxA->GetHigh();
  const KyrMathPoint &lowB = boxB->GetLow(), &highB = boxB->GetHigh();
  const double overlaps[3] = {
      std::min(highA.GetX(), highB.GetX()) - std::max(lowA.GetX(), lowB.GetX()),
      std::min(highA.GetY(), highB.GetY()) - std::max(lowA.GetY(), lowB.GetY()),
      std::min(highA.GetZ(), highB.GetZ()) - std::max(lowA.GetZ(), lowB.GetZ())};
  int wide = 0;
  for (double overlap : overlaps) {
    if (KyrWithinResolution::IsBeyond(-overlap, resolution)) return false;
    if (KyrWithinResolution::IsBeyond(overlap, resolution)) ++wide;
  }
  if (wide >= 2) return false;
  const int sides =
      identical->GetOrientation() * a->RetrieveOriVsMaterial() * b->RetrieveOriVsMaterial();
  return sides == -1;
}

// The confused pair of two faces on identical supports, as the operator found them: one
// confused face on each support with its map between the parameter spaces, not identical.
void MakeIdenticalSupportsPair(KyrIdenticalSurSur* identical, KyrSubdFace* a, KyrSubdFace* b,
                               KyrSubdArrayOccurenceP& results) {
  KyrSurface* supportA = a->GetSupportSurface();
  KyrSurface* supportB = b->GetSupportSurface();
  // Supports whose parameters no affine map carries over (two spheres with their poles on
  // different lines) leave the confused faces without transformation: the other face's edges
  // are then projected onto each support.
  const bool mapped = identical->HasTransformation();
  const KyrMathTransformation2D onFirst =
      mapped ? identical->GetTransformation(supportA) : KyrMathTransformation2D();
  const KyrMathTransformation2D onSecond =
      mapped ? identical->GetTransformation(supportB) : KyrMathTransformation2D();
  const short orientation = identical->GetOrientation();
  auto* onA = new KyrSubdConfusedFace(supportA);
  auto* onB = new KyrSubdConfusedFace(supportB);
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  onA->LinkConfusedFace(onB, static_cast<KyrSubdBoolean>(orientation));
  if (mapped) {
    onA->SetTransformation2D(onFirst);
    onB->SetTransformation2D(onSecond);
  }
  for (KyrSubdConfusedFace* face : {onA, onB}) {
    face->SetComplete(KyrSubdBooleanTrue);
    face->SetIdentical(KyrSubdBooleanFalse);
  }
  a->LinkIsoDimContent(onA, 0);
  b->LinkIsoDimContent(onB, 0);
  results.Add(onB);
}

}  // namespace

KyrSubdBoolean KyrSubdFace::IntersectSameSurface(KyrSubdFace* a, KyrSubdFace* b,
                                                 KyrSubdBoolean homogenizeA,
                                                 KyrSubdBoolean homogenizeB,
                                                 KyrSubdArrayOccurenceP& results,
                                                 KyrSubdBoolean extrudeCase) {
  if (!a || !IsLive(b)) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_SameSurface_RelimitationOptimisation")
          : 0;
  KyrIdenticalSurSur* identical = nullptr;
  try {
    if (AreShellsRelated(a, b) == KyrSubdBooleanTrue) return KyrSubdBooleanTrue;
    KyrSurface* supportA = a->_SupportSurface;
    KyrSurface* supportB = b->_SupportSurface;
    if (!supportA || !supportB) KyrSubdBlockThrowInternalError();

    if (supportA == supportB) {
      answer = KyrSubdBooleanTrue;
      MakeOneSupportPair(a, b, configuration, level, results, true);
    } else if (!KyrIdenticalSurSur::FilterSurfacesToTestTested(supportA, supportB)) {
      if (extrudeCase == KyrSubdBooleanUnset) extrudeCase = IsExtrudeCase(a, b);
      if (!(level >= KyrOrxVersionLevel_Boolean_Perfo && extrudeCase == KyrSubdBooleanTrue)) {
        KyrGeoFactory* factory = ::GetFactory();
        KyrSurLimits limitsA = UVLimitsOf(a);
        KyrSurLimits limitsB = UVLimitsOf(b);
        const bool infiniteA = IsInfiniteFace(a), infiniteB = IsInfiniteFace(b);
        auto shrinks = [&](bool other) {
          return level >= KyrOrxVersionLevel_Boolean_InfiniteUV &&
                 (level < KyrOrxVersionLevel_Boolean_InfiniteOperand || !other);
        };
        if (infiniteA && shrinks(infiniteB)) KeepCentralHalf(limitsA);
        if (infiniteB && shrinks(infiniteA)) KeepCentralHalf(limitsB);
        identical = KyrCreateIdentical(factory, configuration, supportB, supportA, 1);
        if (!identical) KyrSubdBlockThrowInternalError();
        identical->SetLimits(supportB, limitsB);
        identical->SetLimits(supportA, limitsA);
        identical->Run();
        if (identical->IsIdentical() && !TouchBackToBack(identical, a, b, factory)) {
          answer = KyrSubdBooleanTrue;
          MakeIdenticalSupportsPair(identical, a, b, results);
        }
        identical->Remove();
        identical = nullptr;
      }
    }
  } catch (...) {
    if (identical) identical->Remove();
    throw;
  }
  if (answer == KyrSubdBooleanTrue) {
    // The face surfaces' same-surface mark is not kept yet.
    if (homogenizeA == KyrSubdBooleanTrue) a->_Homogenize = KyrSubdBooleanTrue;
    if (homogenizeB == KyrSubdBooleanTrue) b->_Homogenize = KyrSubdBooleanTrue;
  }
  return answer;
}

void KyrSubdFace::ComputeRelativePositions(KyrSubdFace* a, KyrSoftwareConfiguration* configuration,
                                           KyrSubdFace* b, KyrSubdPosition& positionA,
                                           KyrSubdPosition& positionB) {
  if (!a || !IsLive(b)) KyrSubdBlockThrowInternalError();
  positionA = KyrSubdPositionUnknown;
  positionB = KyrSubdPositionUnknown;
  for (int i = 0; i < a->_FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = a->_FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    loop->Hermetise(configuration);
    for (int k = 0; k < b->_FaceDomains.Size(); ++k) {
      KyrVqDomain* otherDomain = b->_FaceDomains[k];
      KyrVqLoop* other = otherDomain ? otherDomain->CastToLoop() : nullptr;
      if (!other) continue;
      other->Hermetise(configuration);
      // Crossing boundaries leave both positions undetermined.
      int found = 0;
      loop->IntersectTopology(other, &found);
      if (found > 0) return;
    }
  }
  KyrSubdPosition ofB = KyrSubdPositionUnknown;
  KyrSubdPosition ofA = KyrSubdPositionUnknown;
  if (PositionOnSameSupport(a, b, ofB) == KyrSubdBooleanFalse &&
      PositionOnSameSupport(b, a, ofA) == KyrSubdBooleanFalse) {
    positionA = ofA;
    positionB = ofB;
  }
  if (a->IsCF() == KyrSubdBooleanTrue && b->IsCF() == KyrSubdBooleanTrue) {
    for (KyrSubdFace* face : {a, b})
      for (int i = 0; i < face->_FaceDomains.Size(); ++i) {
        KyrVqDomain* domain = face->_FaceDomains[i];
        if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) loop->Dishermetise();
      }
  }
}

// Where G lies against F, loop by loop of F: the outer loop first places G's first loop, the
// holes of F may then take it out again, unless a hole of G surrounds that hole.
KyrSubdBoolean KyrSubdFace::PositionOnSameSupport(KyrSubdFace* f, KyrSubdFace* g,
                                                  KyrSubdPosition& position) {
  if (!f || !IsLive(g)) KyrSubdBlockThrowInternalError();
  position = KyrSubdPositionUnknown;
  KyrVqLoop* gFirst = nullptr;
  for (int i = 0; i < g->_FaceDomains.Size() && !gFirst; ++i)
    if (KyrVqDomain* domain = g->_FaceDomains[i]) gFirst = domain->CastToLoop();
  if (!gFirst) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue
                                      ? KyrSubdSession::GetParameters()
                                      : nullptr;
  const int operation = parameters ? static_cast<int>(parameters->_OperationType) : -1;
  if (f->_FaceDomains.Size() <= 0) return KyrSubdBooleanFalse;

  auto reversed = [](KyrSubdPosition p) {
    if (p == KyrSubdPositionIn) return KyrSubdPositionOut;
    if (p == KyrSubdPositionOut) return KyrSubdPositionIn;
    return p;
  };
  int state = KyrSubdPositionUnknown;
  bool undecided = false;
  for (int i = 0; i < f->_FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    f->_FaceDomains.Access(i, domain, location);
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    const bool isReversed =
        location == KyrLocationInner || (location == KyrLocationFull && operation == 11);
    KyrSubdPosition p = loop->MathematicalCalculatePosition(gFirst);
    if (isReversed) p = reversed(p);
    if (p == KyrSubdPositionOut) {
      if (state == KyrSubdPositionUnknown && location != KyrLocationOuter)
        KyrSubdBlockThrowInternalError();
      if (state != KyrSubdPositionUnknown && state != KyrSubdPositionIn)
        KyrSubdBlockThrowInternalError();
      state = KyrSubdPositionOut;
      break;
    }
    if (p != KyrSubdPositionIn) KyrSubdBlockThrowInternalError();
    if (state == KyrSubdPositionUnknown) {
      if (location != KyrLocationOuter) KyrSubdBlockThrowInternalError();
      state = KyrSubdPositionIn;
      continue;
    }
    if (state != KyrSubdPositionIn || !isReversed) KyrSubdBlockThrowInternalError();
    const KyrSubdPosition q = gFirst->MathematicalCalculatePosition(loop);
    if (q == KyrSubdPositionOut) {
      state = KyrSubdPositionIn;
    } else if (q == KyrSubdPositionIn) {
      if (g->_FaceDomains.Size() < 2) {
        position = KyrSubdPositionUnknown;
        return KyrSubdBooleanTrue;
      }
      for (int k = 0; k < g->_FaceDomains.Size(); ++k) {
        KyrVqDomain* otherDomain = nullptr;
        short otherLocation = 0;
        g->_FaceDomains.Access(k, otherDomain, otherLocation);
        KyrVqLoop* hole = otherDomain ? otherDomain->CastToLoop() : nullptr;
        if (!hole || otherLocation != KyrLocationInner) continue;
        const KyrSubdPosition r = reversed(hole->MathematicalCalculatePosition(loop));
        if (r == KyrSubdPositionOut)
          state = KyrSubdPositionIn;
        else if (r == KyrSubdPositionIn)
          undecided = true;
        else
          KyrSubdBlockThrowInternalError();
      }
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
  if (undecided) {
    position = KyrSubdPositionUnknown;
    return KyrSubdBooleanTrue;
  }
  position = static_cast<KyrSubdPosition>(state);
  return KyrSubdBooleanFalse;
}

namespace {

// Marks every bounding edge of `loop` as carried onto a confused face.
void MarkLoopEdges(KyrVqLoop* loop) {
  if (!loop) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    edge->SetMark(1);
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}

}  // namespace

void KyrSubdFace::CopyLoopsToConfusedFaces(KyrSubdFace* face, KyrSubdFace* first,
                                           KyrSubdFace* second) {
  if (!IsLive(first) || !IsLive(second) || !IsLive(first->_ConfusedFace))
    KyrSubdBlockThrowInternalError(0x2000c);
  const int own = first->_OriVsClass, partner = first->_ConfusedFace->_OriVsClass;
  const KyrSubdBoolean orientation =
      own == 2 || partner == 2 ? KyrSubdBooleanUnset : static_cast<KyrSubdBoolean>(own * partner);
  KyrSubdArrayVqLoopP loops;
  DuplicateLoopsOnConfusedFace(face, orientation, first, loops);
  for (int i = 0; i < loops.GetCount(); ++i) MarkLoopEdges(loops[i]);
  // The second confused face takes the first one's loops and is complete again.
  auto* receiving = KyrCachedCast<KyrSubdConfusedFace>(second);
  if (!receiving) KyrSubdBlockThrowInternalError();
  receiving->DuplicateLoopsFrom(first, -1, 1);
  receiving->SetComplete(KyrSubdBooleanTrue);
  for (int i = 0; i < second->_FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = second->_FaceDomains[i];
    if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) MarkLoopEdges(loop);
  }
}

void KyrSubdFace::DuplicateLoopsOnConfusedFace(KyrSubdFace* face, KyrSubdBoolean orientation,
                                               KyrSubdFace* confused, KyrSubdArrayVqLoopP& loops) {
  if (!face || !IsLive(confused)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const KyrSubdOperation operation =
      parameters ? parameters->_OperationType : KyrSubdOperationUnset;
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrSubdArrayVqVertexP oldVertices, newVertices;
  KyrSubdArrayVqEdgeP oldEdges, newEdges;
  int expected = 0;
  for (int i = 0; i < face->_FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = face->_FaceDomains[i];
    if (domain && domain->CastToVertexInFace()) continue;
    ++expected;
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdConfusedLoop* copy =
        loop->Duplicate(orientation, &oldVertices, &newVertices, &oldEdges, &newEdges);
    if (!copy) KyrSubdBlockThrowInternalError();
    loops.Add(copy);
    const short own = loop->IsReversedInFace() ? -1 : 1;
    KyrVqDomain* held = nullptr;
    short location = 0;
    face->_FaceDomains.Access(i, held, location);
    if (location == 1) {
      confused->AddExternalLoop(copy, own);
    } else if (location == -1) {
      confused->AddInternalLoop(copy, own);
    } else if (location == 2) {
      const bool carried = operation == KyrSubdOperationCheckAutoIntersection ||
                           operation == KyrSubdOperationCompatible ||
                           operation == KyrSubdOperationVolumeExpansion ||
                           level >= KyrSubdGraphReadThresholdOr("Boolean_ConsiderFullLoop", 32000);
      if (!carried) KyrSubdBlockThrowInternalError(0x20007);
      confused->AddFullLoop(copy);
    } else {
      KyrSubdBlockThrowInternalError(0x20007);
    }
  }
  if (confused->_FaceDomains.Size() != expected) KyrSubdBlockThrowInternalError();
}

namespace {

// The common part of two 3D boxes, empty when they are apart.
KyrMathBox CommonBox(const KyrMathBox& a, const KyrMathBox& b) {
  KyrMathBox common = a;
  common.SetToIntersection(b);
  return common;
}

// The surface/surface operator of the supports of `a` and `b`, run within the faces' common box
// on `limitsA` and `limitsB`; null, with no operator made, when the box filter (from its level,
// for finite faces), the canonical test or the oriented-box filter of the model faces (from its
// level) says the supports cannot meet there. The caller removes the operator.
KyrIntersectionSurSur* IntersectWithinCommonBox(KyrSubdFace* a, KyrSubdFace* b,
                                                KyrSurLimits& limitsA, KyrSurLimits& limitsB,
                                                KyrSoftwareConfiguration* configuration,
                                                int level) {
  KyrSurface* supportA = a->GetSupportSurface();
  KyrSurface* supportB = b->GetSupportSurface();
  KyrMathBox* boxA = a->CreateMathBox();
  KyrMathBox* boxB = b->CreateMathBox();
  const KyrMathBox ownA = *boxA, ownB = *boxB;
  delete boxA;
  delete boxB;
  const KyrMathBox search = CommonBox(ownA, ownB);
  if (level >= KyrOrxVersionLevel_Boolean_SearchInBox && !IsInfiniteFace(a) && !IsInfiniteFace(b)) {
    if (search.IsEmpty()) return nullptr;
    KyrMathBox box = search;
    KyrSubdFace::RestrictLimitsToBox(a, limitsA, &box);
    KyrSubdFace::RestrictLimitsToBox(b, limitsB, &box);
    if (limitsA.IsEmpty() || limitsB.IsEmpty()) return nullptr;
  }
  if (KyrGeoFilterUtils::IsCanonicalIntersecting(configuration, supportA, limitsA, ownA, supportB,
                                                 limitsB, ownB, search,
                                                 GetFactoryResolution()) == 0)
    return nullptr;
  KyrVqCell* classA = a->GetClass();
  KyrVqCell* classB = b->GetClass();
  if (level >= KyrOrxVersionLevel_Boolean_OBBFiltering && classA && classB &&
      !KyrGeoFilterUtils::IsIntersectionPossible(configuration,
                                                 static_cast<KyrCell*>(classA->GetInterface()),
                                                 static_cast<KyrCell*>(classB->GetInterface())))
    return nullptr;
  KyrIntersectionSurSur* intersection =
      KyrCreateIntersection(::GetFactory(), configuration, supportA, supportB, 1);
  if (!intersection) KyrSubdBlockThrowInternalError();
  try {
    intersection->SetLimits(supportA, limitsA);
    intersection->SetLimits(supportB, limitsB);
    intersection->SetSearchBox(search);
    intersection->SetBoundaryContacts(true);
    intersection->Prepare();
    intersection->Run();
  } catch (...) {
    intersection->Remove();
    throw;
  }
  return intersection;
}

int TagOf(KyrSubdFace* face) {
  KyrVqCell* cell = face ? face->GetClass() : nullptr;
  return cell ? cell->GetTag() : 0;
}

// The trace of an operator answer that cannot be used, framed, with the tags of A then B.
void TraceOperatorAnswer(KyrSubdFace* a, KyrSubdFace* b, const char* query, const char* tail,
                         const int* indices) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<\n";
  out << query << TagOf(a) << " and " << TagOf(b) << tail;
  if (indices) out << indices[0] << " and EndIndex=" << indices[1] << ".\n";
  out << ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n";
}

// The pieces of a kept intersection edge: a closed curve (equal end indices) is cut at its
// middle and the edge itself goes; otherwise the edge is its own piece.
void PiecesOfCurveEdge(KyrSubdIntersectionEdge* edge, int start, int end,
                       KyrSubdArrayOccurenceP& pieces) {
  if (start != end) {
    pieces.Add(edge);
    return;
  }
  edge->CutAtMiddle(0.5, pieces);
  KyrSubdOccurence* cut = edge;
  edge->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(cut);
  for (int p = 0; p < pieces.GetCount(); ++p)
    if (!pieces[p]) KyrSubdBlockThrowInternalError(0x2000d);
}

// The current curve solution of the operator as two linked intersection edges, the first on
// B's support; the end vertices are shared through the table. Null when the check drops it.
KyrSubdIntersectionEdge* MakeCurveEdges(KyrIntersectionSurSur* intersection, KyrSubdFace* a,
                                        KyrSubdFace* b, int operation, bool traced,
                                        KyrSubdArrayVqVertexP& vertexTable,
                                        KyrSubdArrayOccurenceP& pieces,
                                        KyrSubdIntersectionEdge*& pending) {
  KyrSurface* supportA = a->GetSupportSurface();
  KyrSurface* supportB = b->GetSupportSurface();
  KyrPCurve* pcurveA = intersection->GetPCurve(supportA);
  KyrPCurve* pcurveB = intersection->GetPCurve(supportB);
  KyrEdgeCurve* curve = intersection->GetEdgeCurve();
  if (!pcurveA || !pcurveB || !curve) {
    if (traced)
      TraceOperatorAnswer(a, b,
                          "KyrIntersectionSurSur::GetPCurve()/GetEdgeCurve() applied to faces of "
                          "Tag\n",
                          " has returned a nul pointer.\n", nullptr);
    KyrSubdBlockThrowInternalError();
  }
  pending = KyrSubdEdge::CreateLinkedIntersectionEdges(
      pcurveB, pcurveA, curve, intersection->GetIntersectionSign(supportB),
      intersection->GetIntersectionSign(supportA), intersection->GetIntersectionCrossing(supportB),
      intersection->GetIntersectionCrossing(supportA), b, a);
  int indices[2] = {-1, -1};
  intersection->GetStartingPointsIndex(indices[0], indices[1]);
  if (indices[0] < 0 || indices[1] < 0) {
    if (traced)
      TraceOperatorAnswer(a, b,
                          "KyrIntersectionSurSur::GetStartingPointsIndex() applied to faces of "
                          "Tag\n",
                          " has returned StartIndex=", indices);
    KyrSubdBlockThrowInternalError();
  }
  KyrSubdIntersectionEdge* edge = pending;
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (KyrSubdFaceSolutions::DropsFailedCurve(edge, operation)) {
    pending = nullptr;
    return nullptr;
  }
  edge->ShareEndVertices(indices[0], indices[1], &vertexTable);
  PiecesOfCurveEdge(edge, indices[0], indices[1], pieces);
  pending = nullptr;
  return edge;
}

// An intersection edge left half made by an error goes with it.
void DropPending(KyrSubdIntersectionEdge*& pending) {
  if (!pending || !KyrSubdOccurence::IsLive(pending)) return;
  KyrSubdOccurence* dropped = pending;
  pending = nullptr;
  try {
    static_cast<KyrSubdIntersectionEdge*>(dropped)->Destroy(nullptr);
  } catch (const KyrError&) {
  }
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dropped);
}

int OperationCode() {
  KyrSubdParameters* parameters = KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue
                                      ? KyrSubdSession::GetParameters()
                                      : nullptr;
  return parameters ? static_cast<int>(parameters->_OperationType) : -1;
}

}  // namespace

// This face A is asked by B, the face whose intersection runs: the results are the objects made
// on B's side. Faces of related shells or on one support are confused before any operator;
// otherwise the supports are intersected within the common box of the two faces.
void KyrSubdFace::IsIntersectedByFace(KyrSubdFace* b, KyrSubdArrayOccurenceP& results) {
  KyrSubdFace* a = this;
  if (!IsLive(b)) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_SameSurface_RelimitationOptimisation")
          : 0;
  if (AreShellsRelated(a, b) == KyrSubdBooleanTrue) return;
  if (!a->_SupportSurface || !b->_SupportSurface) KyrSubdBlockThrowInternalError();
  if (a->_SupportSurface == b->_SupportSurface) {
    // Faces on one support: the confused pair alone, not yet linked into the faces.
    MakeOneSupportPair(a, b, configuration, level, results, false);
    return;
  }
  if (level >= KyrOrxVersionLevel_Boolean_Perfo && IsExtrudeCase(a, b) == KyrSubdBooleanTrue)
    return;
  KyrGeoFactory* factory = ::GetFactory();
  KyrSurLimits limitsA = UVLimitsOf(a);
  KyrSurLimits limitsB = UVLimitsOf(b);

  // The model vertices of the operator's points, shared by every edge and confused face made.
  KyrSubdArrayVqVertexP vertexTable;
  KyrIdenticalSurSur* identical = nullptr;
  KyrIntersectionSurSur* intersection = nullptr;
  KyrSubdIntersectionEdge* pending = nullptr;
  try {
    identical =
        KyrCreateIdentical(factory, configuration, b->_SupportSurface, a->_SupportSurface, 1);
    if (!identical) KyrSubdBlockThrowInternalError();
    identical->SetLimits(b->_SupportSurface, limitsB);
    identical->SetLimits(a->_SupportSurface, limitsA);
    identical->Run();
    if (identical->IsIdentical()) {
      MakeIdenticalSupportsPair(identical, a, b, results);
      identical->Remove();
      return;
    }

    intersection = IntersectWithinCommonBox(a, b, limitsA, limitsB, configuration, level);
    if (intersection) {
      intersection->BeginningPoint();
      // Each point solution gives a pair of twin vertices; the results take the one on B.
      while (intersection->NextPoint()) {
        KyrSubdIntersectionVertex* twin = nullptr;
        MakePointSolutionPair(intersection, a, b, twin);
        results.Add(twin);
      }
      // Each curve becomes two linked intersection edges, one on each face; the results
      // take the edge on B (or its two pieces).
      const int operation = OperationCode();
      intersection->BeginningCurve();
      while (intersection->NextCurve()) {
        KyrSubdArrayOccurenceP pieces;
        MakeCurveEdges(intersection, a, b, operation, true, vertexTable, pieces, pending);
        for (int p = 0; p < pieces.GetCount(); ++p) results.Add(pieces[p]);
      }
      // Each confusion region gives two confused faces; the results take the one on B.
      intersection->BeginningSurface();
      while (intersection->NextSurface()) {
        KyrSubdFace* confused = CreateConfusedFacesFromBoundaries(
            intersection, a->_SupportSurface, b->_SupportSurface, a, b, vertexTable);
        if (confused && KeepsRegionFace(confused, operation)) results.Add(confused);
      }
    }
  } catch (...) {
    DropPending(pending);
    if (intersection) intersection->Remove();
    if (identical) identical->Remove();
    throw;
  }
  if (intersection) intersection->Remove();
  if (identical) identical->Remove();
}

// The shells' variant of the face/face intersection: one support, identical supports and the
// extrude case are the caller's; the objects made are linked into the two faces' contents.
void KyrSubdFace::IntersectSupports(KyrSubdFace* a, KyrSubdFace* b, KyrSubdBoolean homogenizeA,
                                    KyrSubdBoolean homogenizeB, KyrSubdArrayOccurenceP&) {
  if (!a || !IsLive(b)) KyrSubdBlockThrowInternalError();
  if (!a->_SupportSurface || !b->_SupportSurface) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_SameSurface_RelimitationOptimisation")
          : 0;
  // The face surfaces' same-surface mark is not kept yet.
  if (homogenizeA == KyrSubdBooleanTrue) a->_Homogenize = KyrSubdBooleanTrue;
  if (homogenizeB == KyrSubdBooleanTrue) b->_Homogenize = KyrSubdBooleanTrue;
  KyrSurLimits limitsA = UVLimitsOf(a);
  KyrSurLimits limitsB = UVLimitsOf(b);
  KyrIntersectionSurSur* intersection =
      IntersectWithinCommonBox(a, b, limitsA, limitsB, configuration, level);
  if (!intersection) return;
  KyrSubdIntersectionEdge* pending = nullptr;
  try {
    // The three counts are asked before any solution is read.
    const int points = intersection->GetNumberOfPoints();
    const int curves = intersection->GetNumberOfCurves();
    const int surfaces = intersection->GetNumberOfSurfaces();
    // Each point solution's vertex on A goes among the vertices inside A, its twin inside B.
    intersection->BeginningPoint();
    for (int i = 0; i < points && intersection->NextPoint(); ++i) {
      KyrSubdIntersectionVertex* twin = nullptr;
      KyrSubdIntersectionVertex* first = MakePointSolutionPair(intersection, a, b, twin);
      a->LinkLower2DimContent(first, 0);
      b->LinkLower2DimContent(twin, 0);
    }
    // Each curve's edge on B (or each of its pieces) goes into B's contents, its partner into
    // A's.
    const int operation = OperationCode();
    KyrSubdArrayVqVertexP vertexTable;
    intersection->BeginningCurve();
    if (curves > 0) {
      while (intersection->NextCurve()) {
        KyrSubdArrayOccurenceP pieces;
        MakeCurveEdges(intersection, a, b, operation, false, vertexTable, pieces, pending);
        for (int p = 0; p < pieces.GetCount(); ++p) {
          auto* piece = static_cast<KyrSubdIntersectionEdge*>(pieces[p]);
          KyrSubdIntersectionEdge* partner = piece->GetInter();
          if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
          a->LinkLowerDimContent(partner, 0);
          b->LinkLowerDimContent(piece, 0);
        }
      }
    }
    // Each confusion region's confused faces go among the contents of the same dimension of
    // their faces, the one on A into A and the one on B into B.
    if (surfaces > 0) {
      intersection->BeginningSurface();
      while (intersection->NextSurface()) {
        KyrSubdFace* confusedB =
            MakeRegionFaces(intersection, a->_SupportSurface, b->_SupportSurface, a, b, vertexTable,
                            ::GetFactory());
        if (!confusedB) continue;
        KyrSubdFace* confusedA = confusedB->GetConfusedFace();
        if (!IsLive(confusedA)) KyrSubdBlockThrowInternalError();
        if (!KeepsRegionFace(confusedB, operation)) continue;
        a->LinkIsoDimContent(confusedA, 0);
        b->LinkIsoDimContent(confusedB, 0);
      }
    }
  } catch (...) {
    DropPending(pending);
    intersection->Remove();
    throw;
  }
  intersection->Remove();
}

// The loops answer in order; the first that finds an invalid curve settles it.
KyrSubdBoolean KyrSubdFace::CheckCurve(KyrSubdFace* face) {
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  for (int i = 0; i < face->_FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = face->_FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    answer = loop->CheckCurve();
    if (answer == KyrSubdBooleanTrue) return answer;
  }
  return answer;
}
