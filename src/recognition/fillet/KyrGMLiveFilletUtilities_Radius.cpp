// The radius of a fillet measured from two surface normals, and at a vertex of a fillet face.

#include <cmath>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"

namespace {
// Returned by ComputeRadius when a needed input is missing or no edge gives a radius; success is
// 0.
constexpr long kFailure = static_cast<long>(0x80004005);

// The parameters at which the lines (p0, d0) and (p1, d1) meet within [-range, range] on each
// and within `tolerance`; false when they do not.
bool Meet(const KyrMathPoint& p0, const KyrMathVector& d0, const KyrMathPoint& p1,
          const KyrMathVector& d1, double tolerance, double range, double& t0, double& t1) {
  // A zero vector has no direction to build a line from. ComputeConvexityAndRadius also relies on
  // this test when the cross product of parallel normals vanishes.
  if (d0.Norm() == 0.0 || d1.Norm() == 0.0) return false;
  const KyrMathLine first(p0, KyrMathDirection(d0)), second(p1, KyrMathDirection(d1));
  int diagnostic = 0;
  const double gap = first.DistanceTo(second, t0, t1, diagnostic);
  // The gap must be strictly below the tolerance, while a parameter exactly at the range limit is
  // still accepted.
  return diagnostic == 0 && gap < tolerance && std::fabs(t0) <= range && std::fabs(t1) <= range;
}

KyrMathPoint Middle(const KyrMathPoint& a, const KyrMathPoint& b) {
  return KyrMathPoint((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2,
                      (a.GetZ() + b.GetZ()) / 2);
}
}  // namespace

// Finds the circle touching both supports by meeting the two normal lines. Returns 1 or -1 for the
// side on which they meet, or 0 when there is no such circle, in which case radius and centre are
// left untouched. The normals must have unit length, because the parameters found along the lines
// are used directly as multiples of them.
short KyrGMLiveFilletUtilities::ComputeConvexityAndRadius(const KyrMathPoint points[2],
                                                          const KyrMathVector normals[2],
                                                          double tolerance, double halfRange,
                                                          int radiusType, double& radius,
                                                          KyrMathPoint* centre) {
  double t0 = 0.0, t1 = 0.0;
  if (!Meet(points[0], normals[0], points[1], normals[1], tolerance, halfRange, t0, t1)) return 0;
  // Both points must lie at the same signed distance from the meeting point. With 5 and 5 the
  // section is circular; with 5 and -5, or 5 and 7, it is refused at small tolerances.
  if (std::fabs(t0 - t1) >= tolerance) return 0;
  const short convexity = t0 > 0.0 ? 1 : -1;
  // Type 1 gives the chord between the points, other types the mean distance to the meeting point.
  // For perpendicular unit normals meeting at 5 and 5, the chord is about 7.07 and the mean is 5.
  radius = radiusType == 1 ? points[0].DistanceTo(points[1]) : std::fabs(t0 + t1) / 2.0;
  if (centre) {
    *centre = Middle(points[0] + normals[0] * t0, points[1] + normals[1] * t1);
    // The corner of the two supports: where the tangent lines of the section meet.
    const KyrMathVector c = normals[0].Cross(normals[1]);
    // Both vectors are tangents in the plane of the section. The second is negated so that the two
    // parameters agree in sign at the corner: with points (-1,0,0) and (0,-1,0) and normals along
    // x and y, the corner (-1,-1,0) lies at -1 on both lines.
    const KyrMathVector d0 = c.Cross(normals[0]), d1 = c.Cross(normals[1]) * -1.0;
    double u0 = 0.0, u1 = 0.0;
    // When the tangent lines do not meet evenly, the centre stays at the meeting point of the
    // normals set above. Parallel normals end here too, as their tangents are zero. The division
    // by the norms is needed because the tangents, unlike the normals, need not have unit length.
    if (Meet(points[0], d0, points[1], d1, tolerance, halfRange, u0, u1) &&
        std::fabs(u0 - u1) < tolerance)
      *centre = Middle(points[0] + d0 * (u0 / d0.Norm()), points[1] + d1 * (u1 / d1.Norm()));
  }
  return convexity;
}

// Tries the edges that bound the face at the vertex, leaving out the given one, and stops at the
// first whose circular isoparametric section yields a radius. An edge that fails at some step is
// skipped and does not end the search.
long KyrGMLiveFilletUtilities::ComputeRadius(KyrVertex* vertex, KyrEdge* edge, KyrFace* face,
                                             int radiusType, double& radius, KyrMathPoint* centre) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface || !vertex) return kFailure;
  KyrOrxObject* implementation = face->GetImpl();
  KyrGeoFactory* factory = implementation ? implementation->GetFactory() : nullptr;
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  KyrListPtrKyrCell edges;
  KyrTopTools::GetBnddEdgesOnFace(vertex, face, edges);
  for (KyrCell* cell : edges) {
    auto* other = dynamic_cast<KyrEdge*>(cell);
    // A null edge argument excludes nothing, since the candidate is known to be non-null here.
    if (!other || other == edge) continue;
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(other);
    KyrCrvParam atStart, atEnd;
    KyrPCurve* pcurve =
        vq ? vq->GetGeometryOnFace(face, vq->GetSideOnFace(face), nullptr, &atStart, &atEnd)
           : nullptr;
    if (!pcurve || !other->GetCurve()) continue;
    KyrVertex *start = nullptr, *end = nullptr;
    other->GetVertices(&start, &end);
    if (vertex != start && vertex != end) continue;
    KyrCrvParam onEdgeCurve;
    // The end parameters belong to the curve on the face, so the one at the vertex is converted to
    // the edge's own curve before the section is sought. For an edge that starts and ends at this
    // vertex, the start parameter is used.
    if (!other->GetCurve()->ConvertParam(pcurve, vertex == start ? atStart : atEnd,
                                         other->GetCurve(), onEdgeCurve))
      continue;
    KyrSurParam ends[2];
    if (GetCircularIsopar(face, onEdgeCurve, other->GetCurve(), ends, nullptr) != 0) continue;
    KyrMathPoint points[2];
    KyrMathVector normals[2];
    bool usable = true;
    for (int k = 0; k < 2; ++k) {
      if (!surface->EvalNormal(ends[k], normals[k]) || normals[k].Norm() == 0.0) usable = false;
      if (!usable) break;
      // Unit length is a precondition of ComputeConvexityAndRadius; the zero normals that cannot
      // be scaled were ruled out just above.
      normals[k] = normals[k] * (1.0 / normals[k].Norm());
      points[k] = surface->EvalPoint(ends[k]);
    }
    if (!usable) continue;
    // The whole model length is given as range, so here the tolerance decides whether the normals
    // meet. The sign of the convexity is dropped: any non-zero value means the radius was written.
    if (ComputeConvexityAndRadius(points, normals, tolerance.GetEpsgForLengthTest(),
                                  tolerance.GetInfiniteLength(), radiusType, radius, centre) != 0)
      return 0;
  }
  return kFailure;
}
