// Measurements and confusion tests on cells, and shape questions on surfaces and bodies.

#include <cmath>
#include <limits>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrGeometry.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVectorAngles.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrSurface.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqTopology.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"

namespace {
using KyrGMTessformUtilitiesShared::Invalid;

KyrMathPoint PointOf(KyrVertex* vertex) {
  if (!vertex) Invalid(__LINE__);
  KyrPoint* point = vertex->GetPoint();
  if (!point) Invalid(__LINE__);
  return point->GetMathPoint();
}

KyrMathBox BoxOf(KyrCell* cell) {
  KyrMathBox box;
  auto* vq = dynamic_cast<KyrVqTopology*>(KyrOrxTopologyImpl::GetImplementVqCell(cell));
  if (vq) vq->GetBoundingBox(box);
  return box;
}

KyrMathPoint Centre(const KyrMathBox& box) {
  const KyrMathVector half = (box.GetHigh() - box.GetLow()) * 0.5;
  return box.GetLow() + half;
}

constexpr unsigned kElementarySurface = 0x6050004;
constexpr unsigned kAxisSurface = 0x60A0004;
constexpr unsigned kClosableSurface = 0x60D0004;
constexpr unsigned kPlane = 0x6090004;
}  // namespace

bool KyrGMTessformUtilities::AreConfusedVertexList(const KyrListPtrKyrVertex& first,
                                                   const KyrListPtrKyrVertex& second,
                                                   double tolerance) {
  if (first.Size() != second.Size()) return false;
  for (KyrVertex* vertex : first) {
    const KyrMathPoint point = PointOf(vertex);
    bool matched = false;
    for (KyrVertex* other : second) {
      KyrPoint* otherPoint = other ? other->GetPoint() : nullptr;
      if (!otherPoint) continue;
      // The points themselves are compared: the relative part follows their coordinates.
      if (KyrGMTessformMathUtilities::AreSamePoint(point, otherPoint->GetMathPoint(), nullptr,
                                                   &tolerance)) {
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

bool KyrGMTessformUtilities::AreOrthogonalMathPlanes(const KyrMathPlane& first,
                                                     const KyrMathPlane& second) {
  const double angle =
      KyrMathGetAngle(first.GetNormal().GetVector(), second.GetNormal().GetVector());
  return std::fabs(angle - KyrPI / 2) < 0.0087266463;
}

double KyrGMTessformUtilities::Average(const KyrRawColldouble& values) {
  double sum = 0.0;
  for (int i = 1; i <= values.Size(); ++i) sum += values[i];
  return sum / values.Size();
}

void KyrGMTessformUtilities::GetTwoMinIndices(const KyrRawColldouble& values, int& first,
                                              int& second) {
  if (values.Size() == 0) return;
  first = second = 1;
  if (values.Size() >= 2) {
    if (values[2] < values[1])
      first = 2;
    else
      second = 2;
  }
  for (int i = 3; i <= values.Size(); ++i) {
    if (values[i] < values[first]) {
      second = first;
      first = i;
    } else if (values[i] < values[second]) {
      second = i;
    }
  }
}

void KyrGMTessformUtilities::ComputeCenter(const KyrListPtrKyrFace& faces, KyrMathPoint& centre) {
  if (faces.Size() == 1) {
    if (!faces[1]) Invalid(__LINE__);
    KyrListPtrKyrEdge edges;
    GetBorders(faces[1], edges);
    KyrListPtrKyrVertex vertices;
    GetVerticesFromEdges(edges, vertices);
    KyrMathVector sum(0, 0, 0);
    for (KyrVertex* vertex : vertices) sum += PointOf(vertex) - KyrMathPoint(0, 0, 0);
    centre = KyrMathPoint(0, 0, 0) + sum * (1.0 / vertices.Size());
    return;
  }
  KyrMathBox box;
  for (KyrFace* face : faces) {
    if (!face) Invalid(__LINE__);
    box.AddInside(BoxOf(face));
  }
  centre = Centre(box);
}

void KyrGMTessformUtilities::ComputeDistanceBetweenTwoBodies(KyrBody* first, KyrBody* second,
                                                             double& distance) {
  if (!first || !second) Invalid(__LINE__);
  distance = Centre(first->GetBoundingBox()).DistanceTo(Centre(second->GetBoundingBox()));
}

void KyrGMTessformUtilities::EstimateBodyCenterThroughFaceCenter(KyrBody* body,
                                                                 KyrMathPoint& centre) {
  if (!body) return;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  KyrMathVector sum(0, 0, 0);
  int count = 0;
  for (KyrCell* cell : cells) {
    if (!cell) Invalid(__LINE__);
    auto* face = dynamic_cast<KyrFace*>(cell);
    if (!face) continue;
    KyrMathPoint point;
    KyrOrxTopologyImpl::GetImplementVqCell(face)->EstimateCenter(point);
    sum += point - KyrMathPoint(0, 0, 0);
    ++count;
  }
  if (count > 0) centre = KyrMathPoint(0, 0, 0) + sum * (1.0 / count);
}

double KyrGMTessformUtilities::GetSquareMinDist(KyrVertex* vertex, const KyrListPtrKyrVertex& vertices) {
  const KyrMathPoint point = PointOf(vertex);
  double best = KyrMathInfinite;
  for (KyrVertex* other : vertices) {
    const double square = point.SquareDistanceTo(PointOf(other));
    if (square < best) best = square;
  }
  return best;
}

// The surfaces of this platform carry no base surface, so the kind defined on a base surface
// (0x6120004) answers as any other kind.
bool KyrGMTessformUtilities::IsClosableSurface(KyrSurface* surface, int depth) {
  if (depth > 10 || !surface) Invalid(__LINE__);
  return surface->IsATypeOf(kElementarySurface) || surface->IsATypeOf(kClosableSurface) ||
         surface->IsATypeOf(kAxisSurface);
}

bool KyrGMTessformUtilities::OnlyOnOnePlaneBody(KyrBody* body) {
  if (!body) return false;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  KyrSurface* first = nullptr;
  int faces = 0;
  for (KyrCell* cell : cells) {
    auto* face = dynamic_cast<KyrFace*>(cell);
    if (!face) return false;
    KyrSurface* surface = face->GetSurface();
    if (!surface || !surface->IsATypeOf(kPlane)) return false;
    if (faces++ == 0) first = surface;
    if (surface != first) return false;
  }
  return faces > 0;
}

bool KyrGMTessformUtilities::IsInside(const KyrListPtrKyrCell& cells, KyrBody* body) {
  for (KyrCell* cell : cells) {
    auto* vq = cell ? dynamic_cast<KyrVqTopology*>(KyrOrxTopologyImpl::GetImplementVqCell(cell)) : nullptr;
    if (vq && vq->IsInside(body, nullptr, 0)) return true;
  }
  return false;
}

void KyrGMTessformUtilities::GetBoundingBoxFromListOfFaces(const KyrListPtrKyrFace& faces,
                                                           KyrMathBox& box) {
  for (KyrFace* face : faces)
    if (face) box.AddInside(BoxOf(face));
}

void KyrGMTessformUtilities::GetImpactedByBBFaceList(KyrBody* body, const KyrMathBox& box,
                                                     KyrListPtrKyrFace& faces) {
  if (!body) return;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  for (KyrCell* cell : cells)
    if (auto* face = dynamic_cast<KyrFace*>(cell))
      if (BoxOf(face).Intersects(box, 0.0)) faces.Append(face);
}
