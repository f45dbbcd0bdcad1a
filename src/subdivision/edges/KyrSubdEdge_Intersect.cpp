// The intersection of two engine edges: the choice between the parameter plane of a surface that
// carries both and space, and the box tests that keep the platform's operators from running on
// edges that cannot meet.

#include "KyrError.h"
#include "KyrGeoOperatorsError.h"
#include "KyrIntersectionEdgeCrvEdgeCrv.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"

namespace {

constexpr const char* kClosureName = "Orx_Versionning_IntersectWW_SameSurfaceOnClosure";

// The level of the closure rule: its override when one is set, else its exported constant.
// Read once per process.
int ClosureThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("IntersectWW_SameSurfaceOnClosure");
    return forced != -2 ? forced : KyrOrxVersionLevel_IntersectWW_SameSurfaceOnClosure;
  });
}

KyrSubdParameters* RequiredParameters() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return parameters;
}

enum class Path { kPlane, kSpace };

// The closure rule: two edges whose UV boxes together reach both ends of a closed direction of
// their surface may meet across its seam, so they are intersected in space.
Path ClosureRule(KyrSurface* surface, KyrSubdEdge* a, KyrSubdEdge* b) {
  const bool closedU = surface->IsClosedU();
  const bool closedV = surface->IsClosedV();
  if (!closedU && !closedV) return Path::kPlane;
  KyrSurLimits limits;
  surface->GetLimits(limits);
  double ul, vl, uh, vh;
  limits.GetExtremities(ul, vl, uh, vh);
  KyrSubdBoundingBoxUV* boxA = a->GetBoxUV();
  KyrSubdBoundingBoxUV* boxB = b->GetBoxUV();
  if (!boxA || !boxB) KyrSubdBlockThrowInternalError();
  double al1, bl1, ah1, bh1, al2, bl2, ah2, bh2;
  boxA->GetLimits().GetExtremities(al1, bl1, ah1, bh1);
  boxB->GetLimits().GetExtremities(al2, bl2, ah2, bh2);
  Path path = Path::kPlane;
  if (closedU && (al1 - ul <= 0 || al2 - ul <= 0) && (uh - ah1 <= 0 || uh - ah2 <= 0))
    path = Path::kSpace;
  if (closedV && (bl1 - vl <= 0 || bl2 - vl <= 0) && (vh - bh1 <= 0 || vh - bh2 <= 0))
    return Path::kSpace;
  return path;
}

}  // namespace

void KyrSubdEdge::IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = RequiredParameters();
  const int level = parameters->_SoftwareConfiguration
                        ? parameters->_SoftwareConfiguration->GetOrxLevel(kClosureName)
                        : 0;
  const KyrSubdBoolean same = OnSameSurface(edge);
  if (same != KyrSubdBooleanTrue && same != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  Path path = same == KyrSubdBooleanTrue ? Path::kPlane : Path::kSpace;
  if (path == Path::kPlane && level >= ClosureThreshold() && IsEC() == KyrSubdBooleanTrue &&
      edge->IsEC() == KyrSubdBooleanTrue && ReturnWire() && edge->ReturnWire()) {
    KyrPCurve* mine = ReturnPCurve();
    KyrPCurve* theirs = edge->ReturnPCurve();
    if (mine && theirs && mine->GetSurface() == theirs->GetSurface())
      path = ClosureRule(mine->GetSurface(), this, edge);
  }
  if (path == Path::kPlane)
    IsIntersected2DByEdge(edge, results);
  else
    IsIntersected3DByEdge(edge, results);
}

void KyrSubdEdge::IsIntersected2DByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  RequiredParameters();
  KyrSubdBoundingBox* mine = CalculateBoxOnSupport();
  KyrSubdBoundingBox* theirs = edge->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* mineUV = mine ? mine->GetBoxUV() : nullptr;
  KyrSubdBoundingBoxUV* theirsUV = theirs ? theirs->GetBoxUV() : nullptr;
  if (!mineUV || !theirsUV) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean meet = mineUV->IsIntersecting(theirsUV);
  if (meet == KyrSubdBooleanTrue)
    Manage2DGeometricIntersection(edge, mine, theirs, results);
  else if (meet != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
}

// The p-curve/p-curve operator on the two supports within their boxes, and its solutions turned
// into engine objects on both edges: twin intersection vertices for points, two twin pairs for
// a mixed solution, twin confused edges for a confusion. The objects on the other edge go into
// `results`. A platform error on the way releases the operator and passes with this position.
void KyrSubdEdge::Manage2DGeometricIntersection(KyrSubdEdge* edge, KyrSubdBoundingBox* mine,
                                                KyrSubdBoundingBox* theirs,
                                                KyrSubdArrayOccurenceP& results) {
  if (!IsLive(edge) || !mine || !theirs) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters = RequiredParameters();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBoxS* myLimits = mine->GetBoxS();
  KyrSubdBoundingBoxS* theirLimits = theirs->GetBoxS();
  if (!myLimits || !theirLimits) KyrSubdBlockThrowInternalError();
  KyrPCurve* myCurve = RetrievePCurve();
  KyrPCurve* theirCurve = edge->RetrievePCurve();
  // Only edges of edge curves lie on wires: a confused edge (the merged stretch of two edges) is
  // met here when it is intersected in its face, and it has no wire of its own.
  const bool wires = IsEC() == KyrSubdBooleanTrue && edge->IsEC() == KyrSubdBooleanTrue &&
                     ReturnWire() && edge->ReturnWire();
  const double resolution = GetFactoryResolution();
  const KyrSubdBoolean reintersection = parameters->_ReIntersectionMode;
  if (reintersection != KyrSubdBooleanTrue && reintersection != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();

  KyrIntersectionPCrvPCrv* operation = nullptr;
  try {
    KyrPointOnEdgeCurve* knownA = nullptr;
    KyrPointOnEdgeCurve* knownB = nullptr;
    if (reintersection == KyrSubdBooleanTrue) {
      HasAlreadyIntersection(edge, knownA, knownB);
      operation = KyrCreateIntersection(
          factory, parameters->_SoftwareConfiguration, myLimits->GetStart(), myLimits->GetEnd(),
          myCurve, theirLimits->GetStart(), theirLimits->GetEnd(), theirCurve, 1);
    } else {
      operation = KyrCreateIntersectionNoCheck(
          factory, parameters->_SoftwareConfiguration, myLimits->GetStart(), myLimits->GetEnd(),
          myCurve, theirLimits->GetStart(), theirLimits->GetEnd(), theirCurve, 1);
    }
    if (!operation) KyrSubdBlockThrowInternalError();
    if (wires) operation->SetTangentialTolerance(resolution);
    if (parameters->_StabilizeConfusions == KyrSubdBooleanTrue)
      operation->SetStabilizeConfusions(true);
    if (reintersection == KyrSubdBooleanTrue)
      operation->SetNoTangentialExtremitySolution(knownA, resolution, knownB, resolution);
    operation->Run();

    operation->BeginningPoint();
    while (operation->NextPoint()) {
      KyrSubdIntersectionVertex* vertex = Create2DCuttingVertex(
          edge, operation, myCurve, theirCurve, mine, theirs, KyrSubdBooleanTrue, nullptr);
      if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
      results.Add(vertex);
    }
    operation->BeginningMixed();
    while (operation->NextMixed()) {
      KyrSubdIntersectionVertex* start = nullptr;
      KyrSubdIntersectionVertex* end = nullptr;
      Create2DCuttingMixedPoint(edge, operation, myCurve, theirCurve, mine, theirs,
                                KyrSubdBooleanTrue, start, end, nullptr);
      results.Add(start);
      results.Add(end);
    }
    operation->BeginningConfusion();
    while (operation->NextConfusion()) {
      KyrSubdConfusedEdge* confused = Create2DCuttingConfusion(
          edge, operation, myCurve, theirCurve, mine, theirs, KyrSubdBooleanTrue, nullptr, nullptr);
      if (confused) results.Add(confused);
    }
  } catch (KyrError& error) {
    if (operation) operation->Remove();
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  operation->Remove();
}

void KyrSubdEdge::IsIntersected3DByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBox* mine = CalculateBoxOnSupport();
  KyrSubdBoundingBox* theirs = edge->CalculateBoxOnSupport();
  KyrSubdBoundingBoxXYZ* mine3D = mine ? mine->GetBoxXYZ() : nullptr;
  KyrSubdBoundingBoxXYZ* theirs3D = theirs ? theirs->GetBoxXYZ() : nullptr;
  if (!mine3D || !theirs3D) KyrSubdBlockThrowInternalError();
  if (mine3D->GetBox().Intersects(theirs3D->GetBox(), GetFactoryResolution()))
    Manage3DGeometricIntersection(edge, mine, theirs, results);
}

// The edge-curve operator between the two support boxes: each point solution becomes a pair of
// twin vertices and each overlap a pair of confused edges; what is made on `edge` is appended.
void KyrSubdEdge::Manage3DGeometricIntersection(KyrSubdEdge* edge, KyrSubdBoundingBox* mine,
                                                KyrSubdBoundingBox* theirs,
                                                KyrSubdArrayOccurenceP& results) {
  if (!IsLive(edge) || !mine || !theirs) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* myCurve = RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* theirCurve = edge->RetrieveEdgeCurve(nullptr);
  KyrSubdBoundingBoxS* myLimits = mine->GetBoxS();
  KyrSubdBoundingBoxS* theirLimits = theirs->GetBoxS();
  if (!myCurve || !theirCurve || !myLimits || !theirLimits) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  KyrIntersectionEdgeCrvEdgeCrv* operation = nullptr;
  try {
    operation = new KyrIntersectionEdgeCrvEdgeCrv(factory, configuration, myCurve,
                                                  myLimits->GetStart(), myLimits->GetEnd(),
                                                  theirCurve, theirLimits->GetStart(),
                                                  theirLimits->GetEnd());
    if (parameters && parameters->_TangentialWarning == KyrSubdBooleanTrue)
      operation->SetTangentialWarningAttribute();
    operation->Run();
    operation->BeginningPoint();
    while (operation->NextPoint()) {
      KyrSubdIntersectionVertex* vertex =
          Create3DCuttingVertex(edge, operation, mine, theirs, nullptr);
      if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
      results.Add(vertex);
    }
    operation->BeginningCurve();
    while (operation->NextCurve()) {
      KyrSubdConfusedEdge* confused = Create3DCuttingConfusion(edge, operation, mine, theirs, nullptr);
      if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
      results.Add(confused);
    }
  } catch (KyrGeoOperatorsError& error) {
    delete operation;
    error.SetSource(__FILE__, __LINE__);
    throw;
  } catch (...) {
    delete operation;
    throw;
  }
  delete operation;
}
