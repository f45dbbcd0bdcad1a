// The convexity of fillet faces computed from their supports: at the ends of a fillet, the
// points of its two sides offset by the radius along the surface normal meet at the centre of
// the section on one side of the surface only. And the ends of the section of a fillet face
// through a point of an edge.

#include <cmath>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"

namespace {
// The literal does not fit a signed 32-bit integer, so the sign of the converted value depends on
// the width of long. Compare results with 0 and do not test whether they are negative.
constexpr long kFailure = static_cast<long>(0x80004005);
constexpr double kPi = 3.14159265358979323846;

// Falls back to the default tolerance when the face, its implementation or its factory is null, so
// callers may pass a face they have not checked.
const KyrTolerance& ToleranceOf(KyrFace* face) {
  KyrOrxObject* implementation = face ? face->GetImpl() : nullptr;
  KyrGeoFactory* factory = implementation ? implementation->GetFactory() : nullptr;
  return factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
}

// Whether `a` and `b` are parallel or opposite within `epsilon` (radians).
bool Parallel(const KyrMathVector& a, const KyrMathVector& b, double epsilon) {
  // A zero vector has no direction. Answering false here avoids a division by zero and keeps a
  // vanishing derivative from being taken for the curve's direction.
  const double norms = a.Norm() * b.Norm();
  if (norms == 0.0) return false;
  // Rounding can push the quotient slightly past 1, where acos gives NaN; both comparisons below
  // would then be false for vectors that are in fact parallel.
  const double cosine = std::max(-1.0, std::min(1.0, a.Dot(b) / norms));
  const double angle = std::acos(cosine);
  // With an epsilon of 0.01, an angle of 3.135 passes through the second test, since pi minus
  // 3.135 is about 0.0066. The direction in which a curve is run therefore does not matter.
  return angle < epsilon || kPi - angle < epsilon;
}

// The section ends of `face` through the point at `at` of `pcurve` (a curve on the face's
// surface): false when the curve runs along neither parameter or the face has no limits.
bool SectionEnds(KyrFace* face, KyrPCurve* pcurve, const KyrCrvParam& at, KyrSurParam ends[2]) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  const KyrSurLimits* limits = face ? face->Get2DBoundingBox() : nullptr;
  if (!surface || !pcurve) return false;
  const KyrSurParam p = pcurve->EvalParam(at);
  KyrMathVector su, sv;
  surface->EvalFirstDerivatives(p, su, sv);
  double du = 0.0, dv = 0.0;
  pcurve->EvalParamFirstDerivative(at, du, dv);
  // The chain rule turns the curve's derivative in the parameter plane into its tangent in space,
  // so the angles below are true angles on the surface, whatever the scales of U and V.
  const KyrMathVector tangent = su * du + sv * dv;
  const double epsilon = ToleranceOf(face).GetAngleTolerance();
  int fixed = 0;
  // A curve that runs along U is crossed by a section of constant U, hence 1; one that runs along
  // V is crossed at constant V, hence 2.
  if (Parallel(su, tangent, epsilon))
    fixed = 1;
  else if (Parallel(sv, tangent, epsilon))
    fixed = 2;
  if (fixed == 0 || !limits) return false;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits->GetExtremities(lowU, lowV, highU, highV);
  if (fixed == 1) {
    // The section spans the whole bounding box in the free parameter. For a curve point (2, 0) on
    // a face with U from 0 to 5 and V from 0 to 1.5, the ends are (2, 0) and (2, 1.5).
    ends[0] = KyrSurParam(p.GetU(), lowV);
    ends[1] = KyrSurParam(p.GetU(), highV);
  } else {
    ends[0] = KyrSurParam(lowU, p.GetV());
    ends[1] = KyrSurParam(highU, p.GetV());
  }
  return true;
}

// The point and unit normal of `surface` at `at`; false without normal.
bool PointAndNormal(KyrSurface* surface, const KyrSurParam& at, KyrMathPoint& point,
                    KyrMathVector& normal) {
  // The offsets multiply this normal by the radius, so it must have length 1. On failure the point
  // is left unset and the caller must skip the edge.
  if (!surface->EvalNormal(at, normal) || normal.Norm() == 0.0) return false;
  normal = normal * (1.0 / normal.Norm());
  point = surface->EvalPoint(at);
  return true;
}

double Square(const KyrMathPoint& a, const KyrMathPoint& b) {
  const double d = a.DistanceTo(b);
  return d * d;
}

// The vertices at both ends of `edges`, each once.
KyrListPtrKyrVertex EndsOf(const KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetVerticesFromEdges(edges, vertices);
  return vertices;
}
}  // namespace

// Finds the curve of the edge that lies on this face's surface, carries the parameter over to it
// and lets SectionEnds do the rest. The first such curve decides: if it gives no section, no other
// is tried. The ends can be used only when the result is 0.
long KyrGMLiveFilletUtilities::GetCircularIsopar(KyrFace* face, const KyrCrvParam& parameter,
                                                 KyrEdgeCurve* edgeCurve, KyrSurParam ends[2],
                                                 KyrSoftwareConfiguration*) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface || !edgeCurve) return kFailure;
  for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(edgeCurve->GetCurve(i));
    if (!pcurve || pcurve->GetSurface() != surface) continue;
    KyrCrvParam on;
    // The parameter belongs to the edge curve, not to the curve on the surface, so it must be
    // converted before anything is evaluated with it.
    if (!edgeCurve->ConvertParam(edgeCurve, parameter, pcurve, on)) return kFailure;
    return SectionEnds(face, pcurve, on, ends) ? 0 : kFailure;
  }
  return kFailure;
}

// Collects the faces of the bone and of its two sides for the overload below. A variable radius is
// reduced to the mean of its extremes, so 2 and 4 are tested as 3.
short KyrGMLiveFilletUtilities::ComputeFilletBoneConvexity(KyrBoneFillet& bone, KyrBody& body,
                                                           bool strict) {
  KyrListPtrKyrCellManifold cells, supports[2];
  bone.GetCellManifolds(cells);
  static_cast<KyrBoneManifold&>(bone).GetContexts(supports);
  KyrListPtrKyrFace faces, supportFaces[2];
  KyrGMTessformUtilities::GetFaces(cells, faces);
  KyrGMTessformUtilities::GetFaces(supports[0], supportFaces[0]);
  KyrGMTessformUtilities::GetFaces(supports[1], supportFaces[1]);
  double minimum = 0.0, maximum = 0.0, shape = 0.0;
  KyrFilletRadiusType radiusType;
  KyrFilletSectionType sectionType;
  GetRadius(bone, minimum, maximum, radiusType, sectionType, shape);
  return ComputeFilletBoneConvexity(faces, supportFaces, (minimum + maximum) / 2.0, &body,
                                    strict ? 1 : 0);
}

// Returns 1, -1 or 0 for unknown. The faces are tried in order and the first one whose geometry
// decides settles the answer for the whole bone. Each face is tried first by its transverse edges,
// then by a section through its longitudinal ones.
short KyrGMLiveFilletUtilities::ComputeFilletBoneConvexity(const KyrListPtrKyrFace& faces,
                                                           KyrListPtrKyrFace supports[2],
                                                           double radius, KyrBody* body,
                                                           unsigned char strict) {
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  // The limit d decides whether two offset points coincide, and e is the margin by which the other
  // pair must then be farther apart.
  const double d = 10.0 * tolerance.GetResolution();
  const double e = tolerance.GetEpsgForLengthTest();
  const double large = tolerance.GetInfiniteLength();
  // The longitudinal edges and the vertices of each side.
  KyrListPtrKyrEdge longitudinal;
  KyrListPtrKyrVertex sides[2];
  for (int i = 0; i < 2; ++i) {
    KyrListPtrKyrEdge contacts;
    KyrGMTessformUtilities::GetCommonBoundingEdges(faces, supports[i], contacts);
    longitudinal.Append(contacts);
    if (contacts.Size() > 0) {
      sides[i] = EndsOf(contacts);
    } else if (!strict) {
      // Without a common edge, the side is made of the vertices that the faces share with the
      // support. In strict mode the side stays empty, and pass 1 then finds no edge going across.
      KyrListPtrKyrVertex own, theirs;
      KyrGMTessformUtilities::GetVerticesFromFaces(faces, own);
      KyrGMTessformUtilities::GetVerticesFromFaces(supports[i], theirs);
      for (KyrVertex* vertex : own)
        if (theirs.Locate(vertex)) sides[i].Append(vertex);
    }
  }
  // The offset points of both ends: +1 when they meet on the side of the normal.
  auto decide = [&](const KyrMathPoint points[2], const KyrMathVector normals[2], bool loose) {
    // Take a quarter circle of radius 5 with ends (5, 0) and (0, 5) and normals pointing outwards.
    // Adding the normals gives (10, 0) and (0, 10), so a is 200; subtracting them gives the centre
    // twice, so b is 0 and the answer is -1.
    const KyrMathPoint a1 = points[0] + normals[0] * radius, a2 = points[1] + normals[1] * radius;
    const KyrMathPoint b1 = points[0] + normals[0] * -radius, b2 = points[1] + normals[1] * -radius;
    const double a = Square(a1, a2), b = Square(b1, b2);
    // Coincidence on one side is not enough: if the points meet on both sides, as they do when the
    // ends themselves coincide, nothing is decided.
    if (d > a && b > a + e) return 1;
    // The loose form accepts the side where the points are merely closer. With a = 4, b = 9 and d
    // = 0.01 neither pair coincides, yet the answer is 1.
    if (loose && b > a + d) return 1;
    if (d > b && a > b + e) return -1;
    if (loose && a > b + d) return -1;
    return 0;
  };
  for (KyrFace* face : faces) {
    if (!face) continue;
    short o = 1;
    KyrSurface* surface = face->GetSurface(&o);
    if (!surface) continue;
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(face, borders);
    int c = 0;
    // Pass 1: the transverse edges from one side to the other.
    for (KyrEdge* edge : borders) {
      if (c != 0) break;
      if (!edge || longitudinal.Locate(edge)) continue;
      KyrVertex *start = nullptr, *end = nullptr;
      edge->GetVertices(&start, &end);
      // The edge may run from either side to the other, so both orders of its vertices are
      // accepted.
      const bool across = (sides[0].Locate(start) && sides[1].Locate(end)) ||
                          (sides[0].Locate(end) && sides[1].Locate(start));
      if (!across) continue;
      KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
      KyrCrvParam atStart, atEnd;
      // The two parameters filled here belong to this curve on the face, so they can be evaluated
      // on it without conversion.
      KyrPCurve* pcurve =
          vq ? vq->GetGeometryOnFace(face, vq->GetSideOnFace(face), nullptr, &atStart, &atEnd)
             : nullptr;
      if (!pcurve || !edge->GetCurve()) continue;
      KyrMathPoint points[2];
      KyrMathVector normals[2];
      if (!PointAndNormal(surface, pcurve->EvalParam(atStart), points[0], normals[0]) ||
          !PointAndNormal(surface, pcurve->EvalParam(atEnd), points[1], normals[1]))
        continue;
      c = decide(points, normals, strict == 0);
    }
    // Pass 2: the longitudinal edges, by the section through their middle.
    for (KyrEdge* edge : borders) {
      if (c != 0) break;
      if (!edge || !longitudinal.Locate(edge) || !edge->GetCurve()) continue;
      KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
      KyrCrvParam atStart, atEnd;
      KyrPCurve* pcurve =
          vq ? vq->GetGeometryOnFace(face, vq->GetSideOnFace(face), nullptr, &atStart, &atEnd)
             : nullptr;
      if (!pcurve) continue;
      KyrCrvParam middle;
      // The middle of the edge stands for the whole of it, so a single section is tested per
      // longitudinal edge.
      middle.SetParam(0.5, atStart, atEnd);
      KyrSurParam ends[2];
      if (!SectionEnds(face, pcurve, middle, ends)) continue;
      KyrMathPoint points[2];
      KyrMathVector normals[2];
      if (!PointAndNormal(surface, ends[0], points[0], normals[0]) ||
          !PointAndNormal(surface, ends[1], points[1], normals[1]))
        continue;
      // The loose comparison is not used here, even when the caller is not strict: the section
      // ends are corners of the bounding box in parameter space and need not lie on the face's
      // real border.
      c = decide(points, normals, false);
      // With a radius this small the offsets hardly move the points. At radius 0, a equals b and
      // decide gives 0, so the centre is sought where the two normal lines meet instead.
      if (c == 0 && d > std::fabs(radius)) {
        const KyrMathLine first(points[0], KyrMathDirection(normals[0]));
        const KyrMathLine second(points[1], KyrMathDirection(normals[1]));
        double t1 = 0.0, t2 = 0.0;
        int diagnostic = 0;
        const double gap = first.DistanceTo(second, t1, t2, diagnostic);
        // Both lines must reach the meeting point at nearly the same signed distance, as two radii
        // of one circle do. A positive distance means the centre lies on the side of the normal,
        // which matches the +1 of decide.
        if (diagnostic == 0 && gap < d && std::fabs(t1) <= large && std::fabs(t2) <= large &&
            std::fabs(t1 - t2) < d)
          c = t1 > 0.0 ? 1 : -1;
      }
    }
    if (c != 0) {
      // So far c refers to the normal of the surface. The signs s and o, filled by GetShell and
      // GetSurface, carry it over to the body: c = 1, s = -1, o = 1 gives -1. Without a body or a
      // shell s is 0, and the result is unknown.
      short s = 0;
      if (!body || !KyrTopTools::GetShell(body, face, &s)) s = 0;
      return static_cast<short>(c * s * o);
    }
  }
  return 0;
}

namespace {
// The iso-parameter kind of a p-line: 1 for constant U, 2 for constant V, 0 otherwise.
int PLineKind(const KyrPLine& line) {
  // Only the two end points are compared, which is enough for a straight line. From (2, 0) to (2,
  // 7) U is fixed and the kind is 1; a line too short in both parameters gives 0.
  const double du = line.GetEndParam().GetU() - line.GetStartParam().GetU();
  const double dv = line.GetEndParam().GetV() - line.GetStartParam().GetV();
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const bool uFixed = std::fabs(du) <= epsilon, vFixed = std::fabs(dv) <= epsilon;
  if (uFixed && !vFixed) return 1;
  if (vFixed && !uFixed) return 2;
  return 0;
}
}  // namespace

long KyrGMLiveFilletUtilities::GetCircularIsopar(KyrFace* face, const KyrCrvParam& parameter,
                                                 KyrEdgeCurve* edgeCurve, int& isopar,
                                                 KyrSoftwareConfiguration*) {
  // Cleared first, so a failure leaves 0. A result of 0 from the function does not mean that a
  // direction was found: the last return also covers an undecided curve, so test isopar as well.
  isopar = 0;
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface || !edgeCurve) return kFailure;
  KyrPCurve* pcurve = nullptr;
  for (int i = 1; i <= edgeCurve->GetNumberOfCurves() && !pcurve; ++i) {
    auto* candidate = dynamic_cast<KyrPCurve*>(edgeCurve->GetCurve(i));
    if (candidate && candidate->GetSurface() == surface) pcurve = candidate;
  }
  if (!pcurve) return kFailure;
  // A line in parameter space along one parameter crosses the sections of the other.
  if (auto* line = dynamic_cast<KyrPLine*>(pcurve)) {
    const int kind = PLineKind(*line);
    if (kind == 1 || kind == 2) {
      // The numbers swap because a line of constant U runs along V and is crossed by sections of
      // constant V. No parameter is converted, since the direction is the same all along the line.
      isopar = kind == 1 ? 2 : 1;
      return 0;
    }
  }
  const double epsilon = ToleranceOf(face).GetAngleTolerance();
  KyrCrvParam on;
  if (!edgeCurve->ConvertParam(edgeCurve, parameter, pcurve, on)) return kFailure;
  double du = 0.0, dv = 0.0;
  pcurve->EvalParamFirstDerivative(on, du, dv);
  // A cheap test in the parameter plane comes first. With an epsilon of 0.01, du = 0.005 and dv =
  // 1, the product 0.01 exceeds 0.005 and the curve counts as running along V.
  if (std::fabs(dv) > std::fabs(du) && epsilon * std::fabs(dv) > std::fabs(du)) {
    isopar = 2;
    return 0;
  }
  if (std::fabs(du) > std::fabs(dv) && epsilon * std::fabs(du) > std::fabs(dv)) {
    isopar = 1;
    return 0;
  }
  // U and V may have very different scales, so undecided cases are measured in space. With du = dv
  // = 1 and perpendicular derivatives of lengths 1000 and 1, the tangent is about 0.001 radians
  // from U.
  KyrMathVector su, sv;
  surface->EvalFirstDerivatives(pcurve->EvalParam(on), su, sv);
  const KyrMathVector tangent = su * du + sv * dv;
  if (Parallel(su, tangent, epsilon))
    isopar = 1;
  else if (Parallel(sv, tangent, epsilon))
    isopar = 2;
  return 0;
}

int KyrGMLiveFilletUtilities::GetCircularIsopar(const KyrListPtrKyrFace& faces,
                                                const KyrListPtrKyrEdge& edges,
                                                KyrSoftwareConfiguration* configuration) {
  int answer = 0;
  for (KyrFace* face : faces) {
    if (!face) continue;
    const int value = GetCircularIsopar(face, edges, configuration);
    // A 3 is provisional and gives way to a later 1 or 2, which ends the search. Face values 0, 3,
    // 1 give 1, while 3, 0 gives 3.
    if (answer == 0 || (answer == 3 && (value == 1 || value == 2))) answer = value;
    if (answer != 0 && answer != 3) return answer;
  }
  return answer;
}

int KyrGMLiveFilletUtilities::GetCircularIsopar(const KyrListPtrKyrFace& faces,
                                                const KyrListPtrKyrFace supports[2],
                                                KyrSoftwareConfiguration* configuration) {
  KyrListPtrKyrFace joined(supports[0]);
  joined.Append(supports[1]);
  return GetCircularIsopar(faces, joined, configuration);
}
