/*
 * Answers geometric questions about edges and hangs debug colours and display attributes on them,
 * keeping no state of its own between calls. The measuring methods fetch vertices, curves and
 * faces, partly through local helpers, and compare the results with tolerances from the context,
 * the factory or the platform defaults. The angle methods first find the two faces of the edge,
 * then their shell, and only then evaluate. Depending on the method, a null argument or missing
 * topology throws the internal-data error or yields a neutral answer. Setting and removing a
 * display attribute both go through one lookup, which keeps an edge from being given a second one.
 */
#include "KyrtfoEdgeUtil.h"

#include <cmath>

#include "KyrBody.h"
#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurveToCanonic.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrWire.h"
#include "KyrtfoContext.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoEdgeRepAttr.h"
#include "TopologicalBasic.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Never returns, so a caller may use a pointer right after testing it. Callers pass __LINE__,
// which lets the error tell which check failed.
[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoEdgeUtil", line), "KyrtfoEdgeUtil", line);
}

double Epsilon() { return KyrGetDefaultTolerance().GetEpsgForRelativeTest(); }

// a <= b within tau.
bool AtMost(double a, double b, double tau) {
  // The slack has a relative part, scaled by the larger magnitude, and the absolute part tau. With
  // tau 0.001, a = 10.0005 against b = 10 passes on tau alone, the excess being 0.0005.
  return a - b <= std::fmax(std::fabs(a), std::fabs(b)) * Epsilon() + tau;
}

// The point of the edge curve halfway between the parameters of the edge's vertices.
bool MiddleOf(KyrEdge* edge, KyrMathPoint& point) {
  // Halfway is meant in parameter, not in length: vertices at parameters 2 and 6 give the point at
  // 4, which on an unevenly parametrised curve is not the middle by length. A null edge or a
  // missing curve leaves the point untouched.
  KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  if (!curve) return false;
  KyrCrvParam start, end, middle;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  middle.SetParam(0.5, start, end);
  point = curve->EvalPoint(middle);
  return true;
}

// Needs a non-null edge. Both points are looked up before either output is written, so a false
// answer leaves start and end as they were.
bool EndPoints(KyrEdge* edge, KyrMathPoint& start, KyrMathPoint& end) {
  KyrVertex* v1 = nullptr;
  KyrVertex* v2 = nullptr;
  edge->GetVertices(&v1, &v2);
  KyrPoint* p1 = v1 ? v1->GetPoint() : nullptr;
  KyrPoint* p2 = v2 ? v2->GetPoint() : nullptr;
  if (!p1 || !p2) return false;
  start = p1->GetMathPoint();
  end = p2->GetMathPoint();
  return true;
}

// The two faces of the edge in the body: the faces it bounds when exactly two, or `face` and
// the face next to it across the edge.
void FacesOfEdge(KyrEdge* edge, KyrBody* body, KyrFace* face, KyrFace*& f1, KyrFace*& f2) {
  // Cleared first because callers pass uninitialised pointers and the final check relies on null
  // meaning not found.
  f1 = f2 = nullptr;
  if (!face) {
    KyrListPtrKyrFace faces;
    TopologicalBasic::GetBnddFaces(edge, body, faces);
    // With one face, or with three or more, there is no single pair to choose, so both stay null
    // and the call throws. These lists are numbered from 1.
    if (faces.Size() == 2) {
      f1 = faces[1];
      f2 = faces[2];
    }
  } else {
    f1 = face;
    KyrGMTessformUtilities::GetAdjacentFace(*face, *edge, *body, f2);
  }
  if (!f1 || !f2) Fail(__LINE__);
}

}  // namespace

bool KyrtfoEdgeUtil::AreConfused2Edges(KyrEdge* first, KyrEdge* second, KyrtfoContext* context) {
  if (!first || !second || !context) Fail(__LINE__);
  const double r = context->GetResolution();
  KyrMathPoint a1, b1, a2, b2;
  if (!EndPoints(first, a1, b1) || !EndPoints(second, a2, b2)) Fail(__LINE__);
  // Ends are matched both ways round, since an edge from A to B may coincide with one running from
  // B to A.
  const bool same = a1.DistanceTo(a2) < r && b1.DistanceTo(b2) < r;
  const bool reversed = a1.DistanceTo(b2) < r && b1.DistanceTo(a2) < r;
  if (!same && !reversed) return false;
  // Common ends are not enough: the two halves of a circle cut at the same two vertices share
  // their ends, yet their middles lie a diameter apart.
  KyrMathPoint m1, m2;
  if (!MiddleOf(first, m1) || !MiddleOf(second, m2)) Fail(__LINE__);
  return m1.DistanceTo(m2) < r;
}

int KyrtfoEdgeUtil::ComputeMiddlePoint(KyrEdge* edge, KyrMathPoint& point) {
  return MiddleOf(edge, point) ? 0 : 1;
}

double KyrtfoEdgeUtil::ComputeRadianAngleEdge(KyrEdge* edge, KyrBody* body,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrFace* face) {
  if (!edge || !body || !configuration) return 0.0;
  KyrFace *f1, *f2;
  FacesOfEdge(edge, body, face, f1, f2);
  // The shell itself is not used here; a first face without one in this body counts as
  // inconsistent data and throws.
  if (!KyrTopTools::GetShell(body, f1)) Fail(__LINE__);
  return KyrTopTools::AverageAngleComputation(edge, f1, f2, 1);
}

KyrEdge* KyrtfoEdgeUtil::CreateEdgeFromMathPoints(const KyrMathPoint&, const KyrMathPoint&,
                                                  KyrBody&, KyrGeoFactory&) {
  return nullptr;
}

double KyrtfoEdgeUtil::DistanceBetweenExtremities(KyrEdge* edge) {
  KyrMathPoint start, end;
  // The value -1.0 cannot be mistaken for a distance, whereas a closed edge measures 0.0.
  // IsStraightEdge rejects both with a single test.
  if (!edge || !EndPoints(edge, start, end)) return -1.0;
  return start.DistanceTo(end);
}

// The edges adjacent to the edge are those of the body sharing a vertex with it, the edge
// itself excluded; the face's border edges are taken in its loop order.
void KyrtfoEdgeUtil::GetAdjacentEdgesOnFace(KyrEdge& edge, KyrFace& face, KyrSoftwareConfiguration*,
                                            KyrBody&, KyrListPtrKyrEdge& edges) {
  edges.RemoveAll();
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge.GetVertices(&start, &end);
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(&face, borders);
  for (KyrEdge* border : borders) {
    if (!border || border == &edge) continue;
    KyrVertex* a = nullptr;
    KyrVertex* b = nullptr;
    border->GetVertices(&a, &b);
    // The null tests on a and b matter: without them a missing vertex of the border would equal a
    // missing vertex of the edge and count as contact.
    const bool touches = (a && (a == start || a == end)) || (b && (b == start || b == end));
    if (touches) edges.Append(border);
  }
}

KyrWire* KyrtfoEdgeUtil::GetWireFromEdgeInALineicBody(KyrBody& body, KyrEdge& edge) {
  const int count = body.GetNbDomains();
  // Domains are numbered from 1, and a cell rank of 0 means that the domain does not hold the
  // edge. Domains that are not wires are passed over, but a null domain throws.
  for (int i = 1; i <= count; ++i) {
    KyrDomain* domain = body.GetDomain(i);
    if (!domain) Fail(__LINE__);
    auto* wire = dynamic_cast<KyrWire*>(domain);
    KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
    if (wire && vq && vq->GetCellRank(&edge) != 0) return wire;
  }
  return nullptr;
}

bool KyrtfoEdgeUtil::Is90DegreesEdge(KyrEdge* edge, KyrBody* body,
                                     KyrSoftwareConfiguration* configuration, KyrFace* face,
                                     double angle) {
  if (!edge || !body || !configuration) return false;
  KyrFace *f1, *f2;
  FacesOfEdge(edge, body, face, f1, f2);
  KyrShell* shell = KyrTopTools::GetShell(body, f1);
  if (!shell) Fail(__LINE__);
  KyrTopSharpness sharpness;
  TopologicalBasic::GetGlobalSharpness(configuration, edge, f1, f2, sharpness, nullptr, shell);
  // The convexity filter comes before the measurement because the sign of the angle is dropped
  // below, after which the size alone could not tell a convex edge from a concave one.
  if (sharpness.sharpness != KyrTopSharpness::kSharp || sharpness.convexity != 1) return false;
  KyrGeoFactory* factory = body->GetFactory();
  const double tau = factory ? factory->GetTolerance().GetEpsgForLengthTest()
                             : KyrGetDefaultTolerance().GetEpsgForLengthTest();
  const double average = std::fabs(KyrTopTools::AverageAngleComputation(edge, f1, f2, 1));
  double width = angle;
  // The default half-width of pi/18 accepts averages from about 1.396 to 1.745 radians, that is 80
  // to 100 degrees. An angle of 0 is not replaced and leaves only the tolerance around pi/2.
  if (0.0 - angle > std::fabs(angle) * Epsilon() + tau) width = kPi / 18.0;
  return AtMost(kPi / 2 - width, average, tau) && AtMost(average, kPi / 2 + width, tau);
}

// Unlike Is90DegreesEdge, this answers false rather than throwing when the edge does not bound
// exactly two faces, and it does not reject an edge for its sharpness or convexity.
bool KyrtfoEdgeUtil::Is90DegreesEdgeOnVertex(KyrEdge* edge, KyrBody* body,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrVertex* vertex, double angle) {
  if (!edge || !body || !configuration || !vertex) return false;
  KyrListPtrKyrFace faces;
  TopologicalBasic::GetBnddFaces(edge, body, faces);
  if (faces.Size() != 2) return false;
  KyrFace* f1 = faces[1];
  KyrFace* f2 = faces[2];
  if (!f1 || !f2) Fail(__LINE__);
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  KyrCrvParam startParam, endParam;
  edge->GetVerticesParamsOnEdgeCurve(&startParam, &endParam);
  // Whatever is not the start vertex is treated as the end, so the caller must pass a vertex of
  // this edge. When one vertex serves as both ends, the start parameter is used.
  const KyrCrvParam param = vertex == start ? startParam : endParam;
  KyrShell* shell = KyrTopTools::GetShell(body, f1);
  KyrTopSharpness sharpness;
  // Must run before EvalSharpness, which is handed the sharpness filled in here.
  TopologicalBasic::GetGlobalSharpness(configuration, edge, f1, f2, sharpness, nullptr, shell);
  KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vq) Fail(__LINE__);
  const double local = std::fabs(vq->EvalSharpness(param, f1, f2, sharpness, nullptr, shell));
  KyrGeoFactory* factory = body->GetFactory();
  const double tau = factory ? factory->GetTolerance().GetEpsgForLengthTest()
                             : KyrGetDefaultTolerance().GetEpsgForLengthTest();
  double width = angle;
  // The default half-width of 2*pi/9 accepts local angles from 50 to 130 degrees, about 0.873 to
  // 2.269 radians.
  if (0.0 - angle > std::fabs(angle) * Epsilon() + tau) width = 2.0 * kPi / 9.0;
  return AtMost(kPi / 2 - width, local, tau) && AtMost(local, kPi / 2 + width, tau);
}

unsigned int KyrtfoEdgeUtil::IsCircular(KyrEdge* edge, KyrSoftwareConfiguration* configuration,
                                        KyrMathPoint& centre, KyrMathVector& normal,
                                        double& radius) {
  constexpr unsigned int kFailure = 0x80004005u;
  if (!edge || !configuration) return kFailure;
  KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrGeoFactory* factory = vq ? vq->GetFactory() : nullptr;
  if (!factory) return kFailure;
  KyrEdgeCurve* curve = edge->GetCurve();
  if (!curve) return kFailure;
  KyrCrvLimits limits;
  curve->GetLimits(limits);
  // Stays a failure until the recognition operator exists. From then on 1 stands for not a circle,
  // and 0 is set only once centre, normal and radius have all been written.
  unsigned int status = kFailure;
  KyrCurveToCanonic* op = nullptr;
  KyrCurve* canonic = nullptr;
  try {
    op = KyrCreateCurveToCanonic(factory, configuration, curve, limits, nullptr, 0);
    if (op) {
      KyrCrvLimits resultLimits;
      canonic = op->GetResult(resultLimits);
      status = 1;
      // This type test is what makes the cast below valid. The radius is written before it is
      // tested for zero, so the outputs mean something only when the answer is 0.
      if (canonic && canonic->IsATypeOf(0x3310004)) {
        auto* circle = static_cast<KyrCircle*>(canonic);
        radius = circle->GetRadius();
        if (radius != 0.0) {
          centre = circle->GetCentre();
          KyrMathPlane plane;
          circle->GetMathPlane(plane);
          normal = plane.GetNormal().GetVector();
          status = 0;
        }
      }
    }
  } catch (const KyrError&) {
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
    status = kFailure;  // the recognition's own failure: not a circle we can tell
  }
  // Released only now, because the circle had to be read first. Standing after the catch block,
  // these lines also run when an error was turned into the failure code.
  if (canonic) factory->Remove(canonic);
  if (op) op->Remove();
  return status;
}

namespace {

// The curvature vector of a curve from its first and second derivatives: the component of the
// second derivative normal to the tangent, over the square of the tangent's length.
KyrMathVector Curvature(const KyrMathVector& tangent, const KyrMathVector& second) {
  // For a circle of radius 2 with tangent (0, 2, 0) and second derivative (-2, 0, 0), the square
  // is 4 and the dot product 0, which gives (-0.5, 0, 0): length 1/2, the inverse of the radius,
  // pointing at the centre.
  const double t2 = tangent.SquareNorm();
  // Written as a negated comparison so that a NaN is caught together with a zero tangent, before
  // the divisions.
  if (!(t2 > 0.0)) return KyrMathVector();
  return (second - tangent * (second.Dot(tangent) / t2)) * (1.0 / t2);
}

}  // namespace

int KyrtfoEdgeUtil::IsContinuous(KyrVertex* vertex, KyrEdge* first, KyrEdge* second,
                                 KyrGeoFactory* factory) {
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  const double theta = tolerance.GetAngleTolerance();
  KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  KyrEdge* edges[2] = {first, second};
  KyrMathVector tangents[2], seconds[2];
  bool reversed = false;
  for (int i = 0; i < 2; ++i) {
    short side = 2;
    KyrPointOnEdgeCurve* point = vq && edges[i] ? vq->GetGeometryOnEdge(edges[i], side) : nullptr;
    short orientation = 1;
    KyrEdgeCurve* curve = edges[i] ? edges[i]->GetCurve(&orientation) : nullptr;
    // Missing geometry is answered with 1, the same code as a tangent contact.
    if (!point || !curve) {
      KyrOrxnull("KyrtfoEdgeUtil", __LINE__);
      return 1;
    }
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edges[i]->GetVertices(&start, &end);
    // The first edge leaves the vertex backwards from its start, the second forwards from its
    // end: both tangents then run through the vertex the same way.
    const bool flip = i == 0 ? vertex == start : vertex == end;
    // The factor is 1 or -1 for an orientation of 1 or -1. A first edge that starts at the vertex
    // gets -1 with orientation 1, but 1 with orientation -1, as the two turns cancel out.
    const double factor = flip ? -orientation : orientation;
    if (factor < 0) reversed = true;
    const KyrCrvParam param = point->GetParam();
    tangents[i] = curve->EvalFirstDerivative(param) * factor;
    // Not multiplied by the factor: running a curve backwards changes the sign of its first
    // derivative but not of its second, and the curvature vector stays the same.
    seconds[i] = curve->EvalSecondDerivative(param);
  }
  const double alpha = KyrMathGetAngle(tangents[0], tangents[1]);
  if (!reversed) {
    if (alpha > theta) return 0;
  } else if (!(alpha <= theta || kPi - alpha <= theta)) {
    return 0;
  }
  const KyrMathVector k1 = Curvature(tangents[0], seconds[0]);
  const KyrMathVector k2 = Curvature(tangents[1], seconds[1]);
  // The limit is relative to the stronger curvature. Radii 100 and 101 bending the same way differ
  // by about 0.000099 against a limit of 0.000204 and give 2; radii 100 and 105 differ by 0.000476
  // and give 1. Two straight edges compare 0 with 0 and give 2.
  const double limit = 0.02040816326530614 * std::fmax(k1.Norm(), k2.Norm());
  return (k2 - k1).Norm() <= limit ? 2 : 1;
}

bool KyrtfoEdgeUtil::IsStraightEdge(KyrEdge* edge, KyrSoftwareConfiguration* configuration) {
  if (!edge || !configuration) return false;
  const double chord = DistanceBetweenExtremities(edge);
  // If the older branch finds no implementation edge, the length stays 0.0, but the factory check
  // below then throws before it is used.
  double length = 0.0;
  if (configuration->GetOrxLevel("IsStraightEdge") >=
      KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2) {
    KyrTopTools::CalcLength(configuration, edge, 1, length);
  } else if (KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge)) {
    length = vq->CalcLength();
  }
  KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrGeoFactory* factory = vq ? vq->GetFactory() : nullptr;
  if (!factory) Fail(__LINE__);
  // The limit is a pure ratio, though it is derived from the resolution. With a resolution of
  // 0.001 it is 0.0001: a chord of 100 and a length of 100.005 give 0.00005, straight, while a
  // length of 100.02 gives 0.0002, not straight.
  const double t = 0.1 * factory->GetResolution();
  // A closed edge has no chord: it is not straight.
  if (!(chord > 0.0)) return false;
  const double r = std::fabs((length - chord) / chord);
  const double e = (std::fmax(std::fabs(t), std::fabs(r)) + 1.0) * Epsilon();
  // Strict by a small margin: a ratio equal to the limit, or just under it within e, is not
  // straight.
  return r - t < -e;
}

namespace {

// a = b within tau.
bool Equal(double a, double b, double tau) {
  // The two-sided counterpart of AtMost. Compared with 0.0, as the callers do for distances, it
  // accepts values up to tau plus a tiny relative share.
  return std::fabs(a - b) <= std::fmax(std::fabs(a), std::fabs(b)) * Epsilon() + tau;
}

}  // namespace

// Compares unbounded lines: only an origin and a direction are used, so where either line is
// limited plays no part.
bool KyrtfoEdgeUtil::SameLine(KyrLine* first, KyrLine* second,
                              const KyrMathTransformation& transformation, KyrGeoFactory* factory) {
  if (!first || !second || !factory) Fail(__LINE__);
  const double r = factory->GetResolution();
  const KyrMathPoint origin = transformation * first->GetOrigin();
  KyrMathVector direction = transformation * first->GetVector();
  // Normalize is used here for the length it answers; a direction of no length is replaced by the
  // X axis so that the parallel test gets a unit vector.
  if (direction.Normalize() == 0.0) direction = KyrMathVector(1, 0, 0);
  // The distance from the moved origin to the second line.
  KyrMathVector along = second->GetVector();
  const KyrMathVector offset = origin - second->GetOrigin();
  double distance = offset.Norm();
  // Removes the part of the offset that runs along the line. An offset of (3, 4, 0) from a line
  // along X leaves (0, 4, 0), a distance of 4. If the second line has no direction, the distance
  // to its origin stands.
  if (along.Normalize() > 0.0) distance = (offset - along * offset.Dot(along)).Norm();
  return Equal(distance, 0.0, r) && KyrMathIsParallel(direction, second->GetVector());
}

// The planes of the circles are confused when their normals are parallel and the moved centre
// lies on the second plane within the resolution.
bool KyrtfoEdgeUtil::SameCircle(KyrCircle* first, KyrCircle* second,
                                const KyrMathTransformation& transformation,
                                KyrGeoFactory* factory) {
  if (!first || !second || !factory) Fail(__LINE__);
  const double r = factory->GetResolution();
  // The radii are compared as they stand, before the transformation is applied to anything.
  if (!Equal(first->GetRadius(), second->GetRadius(), r)) return false;
  const KyrMathPoint centre = transformation * first->GetCentre();
  if (!Equal(centre.DistanceTo(second->GetCentre()), 0.0, r)) return false;
  const KyrMathVector normal = transformation * first->GetNormal();
  const double height = std::fabs((centre - second->GetCentre()).Dot(second->GetNormal()));
  return KyrMathIsParallel(normal, second->GetNormal(),
                           factory->GetTolerance().GetAngleTolerance()) &&
         height <= r;
}

// Null edges and edges without an implementation object are skipped silently. The list is taken by
// value.
void KyrtfoEdgeUtil::PutColorOnEdgeList(KyrListPtrKyrEdge edges, int red, int green, int blue) {
  for (KyrEdge* edge : edges)
    if (KyrOrxObject* object = edge ? edge->GetImpl(0) : nullptr)
      object->PutColor(red, green, blue);
}

void KyrtfoEdgeUtil::PutColorOnEdgeHT(const KyrEdgeHashTable& edges, int red, int green, int blue) {
  // The table is indexed from 0, unlike the lists here, which start at 1.
  for (int i = 0; i < edges.Size(); ++i)
    if (KyrOrxObject* object = edges.Get(i) ? edges.Get(i)->GetImpl(0) : nullptr)
      object->PutColor(red, green, blue);
}

KyrtfoEdgeRepAttr* KyrtfoEdgeUtil::FindRepAttr(KyrEdge* edge) {
  KyrOrxObject* object = edge ? edge->GetImpl(0) : nullptr;
  // The first attribute of the matching class wins. Attributes of other classes on the same object
  // are stepped over.
  for (KyrOrxAttribute* a : KyrOrxObject::AttributesOf(object))
    if (auto* found = dynamic_cast<KyrtfoEdgeRepAttr*>(a)) return found;
  return nullptr;
}

void KyrtfoEdgeUtil::SetEdgeThickness(KyrEdge* edge, unsigned thickness, unsigned lineType) {
  if (!edge) return;
  // The range is checked before the lookup, so bad values throw even for an edge that already has
  // an attribute.
  if (thickness < 1 || thickness > 8 || lineType > 1) Fail(__LINE__);
  // An existing attribute keeps its old values. To change them, call ReleaseKyrtfoEdgeRepAttribute
  // first and then set again.
  if (FindRepAttr(edge)) return;
  // Must come before the creation: on an edge without an implementation the new attribute would
  // stay with its maker, and nothing here keeps the pointer.
  if (!edge->GetImpl(0)) Fail(__LINE__);
  new KyrtfoEdgeRepAttr(*edge, thickness, lineType);  // the edge holds it from now on
}

void KyrtfoEdgeUtil::SetEdgeListThickness(KyrListPtrKyrEdge& edges, unsigned thickness,
                                          unsigned lineType) {
  // Values out of range throw at the first non-null edge, so a list that is empty or holds only
  // nulls passes unnoticed.
  for (KyrEdge* edge : edges)
    if (edge) SetEdgeThickness(edge, thickness, lineType);
}

void KyrtfoEdgeUtil::ReleaseKyrtfoEdgeRepAttribute(KyrEdge* edge) {
  // The implementation object needs no further null test, since the attribute was found on it.
  if (KyrtfoEdgeRepAttr* attribute = FindRepAttr(edge))
    edge->GetImpl(0)->RemoveAttribute(attribute);
}
