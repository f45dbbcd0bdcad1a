// Face tests of the occurrence-level intersection check: the filter of the pairs to check, and
// the fast proof that two planar polygonal faces joined along a straight line do not cross.

#include <cmath>
#include <unordered_set>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;

// The proof fails: the general check runs instead.
struct NotProved {};

// The cross product divided by the length of d gives the distance, so d need not be a unit vector:
// p - origin = (3, 4, 0) and d = (2, 0, 0) give 8 / 2 = 4. A zero d would divide by zero;
// IsValidPlanarAdjacency turns away a short d before it gets here.
double DistanceToLine(const KyrMathPoint& p, const KyrMathPoint& origin, const KyrMathVector& d) {
  return (p - origin).Cross(d).Norm() / d.Norm();
}

// The arc tangent of the sine and cosine parts stays accurate for nearly parallel vectors, where
// an arc cosine loses digits, and the two lengths cancel out. A zero vector yields 0.
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  const double norms = a.Norm() * b.Norm();
  if (norms <= 0.0) return 0.0;
  return std::atan2(a.Cross(b).Norm(), a.Dot(b));
}

// One face of the proof: its collected boundary edges, normal and mark.
struct Side {
  KyrSubdFace* face = nullptr;
  KyrMathVector normal;
  // When set, the edges are not collected and the one-side test is skipped for this face.
  bool onInnerLoop = false;
  KyrSubdArrayOccurenceP edges;
};

}  // namespace

// Decides from the modes and the shared cells whether a pair needs the check.
// CheckGeometricIntersectionWithFace writes out the same rules for a kF adjacency, so the two have
// to change together. Outside repair mode, or when regularising, the pair is kept. Otherwise a
// shared edge keeps it, shared vertices keep it if free edges are found there, and a pair that
// shares nothing is kept if both faces have the same _SupportSurface.
KyrSubdBoolean KyrSubdFace::IsPairToCheck(KyrSubdFace* a, KyrSubdCheckParameters* parameters,
                                          KyrSubdFace* b, KyrSubdArrayVqCellP* cells) {
  if (!cells) KyrSubdBlockThrowInternalError();
  KyrSubdArrayVqEdgeP edges;
  KyrSubdArrayVqVertexP vertices;
  for (int i = 0; i < cells->GetCount(); ++i) {
    KyrVqCell* cell = (*cells)[i];
    if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrVqEdge* edge = cell->CastToEdge())
      edges.Add(edge);
    else if (KyrVqVertex* vertex = cell->CastToVertex())
      vertices.Add(vertex);
  }
  if (!IsLive(b) || !parameters) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean repair = parameters->GetRepairMode();
  const KyrSubdBoolean regularise = parameters->GetRegularizatorMode();
  if (repair == kF) return kT;
  if (repair != kT) KyrSubdBlockThrowInternalError();
  if (regularise == kT) return kT;
  if (regularise != kF) KyrSubdBlockThrowInternalError();
  if (edges.GetCount() > 0) return kT;
  if (vertices.GetCount() == 0)
    return a && a->_SupportSurface == b->_SupportSurface ? kT : kF;
  KyrSubdArrayVqEdgeP free;
  RetrieveFreeEdgesAtCommonVertices(a, b, vertices, free);
  return free.GetCount() > 0 ? kT : kF;
}

// Tells whether all the points lie clearly on one side of the line. The value of side has a
// meaning with a kT return only, since a rejected point may leave there the side of an earlier
// one. An empty input gives kT with side 0, which is neither of the two sides.
KyrSubdBoolean KyrSubdFace::ComputeSideOfLine(const KyrMathPoint* points, int count,
                                              const KyrMathPoint& origin,
                                              const KyrMathVector& direction,
                                              const KyrMathVector& normal, double tolerance,
                                              KyrSubdBoolean& side) {
  side = static_cast<KyrSubdBoolean>(0);
  if (count <= 0) return kT;
  const double squareLength = direction.SquareNorm();
  if (squareLength <= 0.0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < count; ++i) {
    const KyrMathPoint& p = points[i];
    // This is the foot of the perpendicular from p; dividing by the squared length makes a
    // direction of any length work.
    const KyrMathPoint q = origin + direction * ((p - origin).Dot(direction) / squareLength);
    const KyrMathVector away = p - q;
    const double distance = away.Norm();
    // A point this near the line has no reliable side. With a tolerance of 0.001, a point 0.05
    // away ends the test with kF.
    if (distance <= 100.0 * tolerance) return kF;
    const KyrMathVector u = away * (1.0 / distance);
    // The side depends on both vectors: reversing either the normal or the direction swaps it.
    // With normal (0, 0, 1) and direction (1, 0, 0), a point at (0, 2, 0) from the origin gives u
    // x direction = (0, 0, -1), hence kF, and one at (0, -2, 0) gives kT.
    const KyrSubdBoolean here = normal.Dot(u.Cross(direction)) > 0.0 ? kT : kF;
    if (i == 0) {
      side = here;
    } else if (here != side) {
      side = static_cast<KyrSubdBoolean>(0);
      return kF;
    }
  }
  return kT;
}

// A kT answer means that the faces are proved not to cross; kF means no more than that this proof
// does not apply or fails. The steps find a common line, check that the shared vertices lie on it,
// then test whether the other vertices of one face, or of both on a common plane, keep to one
// side.
KyrSubdBoolean KyrSubdFace::IsValidPlanarAdjacency(KyrSubdFace* a, KyrSubdFace* b,
                                                   KyrSubdArrayVqCellP* cells) {
  if (!IsLive(b) || !IsLive(a)) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean answer = kF;
  KyrSubdArrayVqCellP computed;
  try {
    KyrSurface* surfaceA = a->RetrieveSurface();
    KyrSurface* surfaceB = b->RetrieveSurface();
    if (!surfaceA || !surfaceB) KyrSubdBlockThrowInternalError();
    KyrGeoFactory* factory = surfaceA->GetFactory();
    if (!factory) KyrSubdBlockThrowInternalError();
    const KyrTolerance& tolerance = factory->GetTolerance();
    const double t1 = tolerance.GetResolution();
    const double angle = tolerance.GetAngleTolerance();
    const double t3 = tolerance.GetEpsgForLengthTest();
    auto* planeA = dynamic_cast<KyrPlane*>(surfaceA);
    auto* planeB = dynamic_cast<KyrPlane*>(surfaceB);
    if (!planeA || !planeB) throw NotProved{};
    const KyrMathVector nA = planeA->GetNormal();
    const KyrMathVector nB = planeB->GetNormal();
    const KyrMathPoint& originA = planeA->GetOrigin();
    const KyrMathPoint& originB = planeB->GetOrigin();
    const double offset = std::fabs(nA.Dot(originB - originA)) / (nA.Norm() > 0 ? nA.Norm() : 1);
    const bool coplanar = AngleBetween(nA, nB) < angle && offset < t1;

    if (!cells) {
      a->IsConnectedTo(b, &computed);
      cells = &computed;
    }
    std::unordered_set<KyrVqCell*> common;
    for (int i = 0; i < cells->GetCount(); ++i) {
      if (!(*cells)[i]) KyrSubdBlockThrowInternalError(0x2000d);
      common.insert((*cells)[i]);
    }

    // Marks: the common boundary lies on an inner or full loop of the face. The first straight
    // common edge gives the line.
    bool markA = false;
    bool markB = false;
    bool haveLine = false;
    KyrMathPoint lineOrigin;
    KyrMathVector d;
    const bool manyDomains = a->GetDomains()->Size() >= 2 || b->GetDomains()->Size() >= 2;
    auto innerIn = [](KyrSubdFace* face, KyrSubdEdge* edge) {
      KyrVqLoop* loop = edge->RetrieveLoop();
      short location = 0;
      return loop && face->GetDomains()->Locate(loop, location) >= 0 &&
             (location == KyrLocationInner || location == KyrLocationFull);
    };
    for (int i = 0; i < cells->GetCount(); ++i) {
      KyrVqCell* cell = (*cells)[i];
      KyrVqEdge* edge = cell->CastToEdge();
      if (manyDomains && !(markA && markB) && edge) {
        KyrSubdEdge* onA = nullptr;
        KyrSubdEdge* onB = nullptr;
        KyrSubdArrayMemEdgeP& occurrences = edge->GetSubdEdges();
        for (int k = 0; k < occurrences.GetCount() && !(onA && onB); ++k) {
          KyrSubdEdge* occurrence = occurrences[k];
          if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
          if (occurrence->IsEC() != kT) continue;
          KyrSubdBoundingFace* face = occurrence->RetrieveFace();
          if (!onA && face == a) onA = occurrence;
          if (!onB && face == b) onB = occurrence;
        }
        if (onA && innerIn(a, onA)) markA = true;
        if (onB && innerIn(b, onB)) markB = true;
      }
      // The first straight edge fixes the line for good; other common edges are covered by the
      // vertex test of the walk, which wants their ends on this same line.
      if (!haveLine && edge) {
        KyrEdgeCurve* curve = edge->GetCurve();
        if (!curve) KyrSubdBlockThrowInternalError();
        if (auto* line = dynamic_cast<KyrLine*>(curve->GetCurve(1))) {
          haveLine = true;
          lineOrigin = line->GetOrigin();
          const KyrMathDirection direction = line->GetDirection();
          d = KyrMathVector(direction.GetX(), direction.GetY(), direction.GetZ());
        }
      }
    }
    if (!haveLine) {
      if (coplanar) throw NotProved{};
      // The intersection line of the two planes.
      d = nA.Cross(nB);
      const double det = d.SquareNorm();
      if (det <= t3 * t3) throw NotProved{};
      const double hA = nA.Dot(originA - KyrMathPoint(0, 0, 0));
      const double hB = nB.Dot(originB - KyrMathPoint(0, 0, 0));
      // The point solves nA.p = hA and nB.p = hB without a component along d. For the planes z = 2
      // and x = 3, nA = (0, 0, 1), nB = (1, 0, 0) and d = (0, 1, 0), so the sum is (0, 0, 2) + (3,
      // 0, 0) and the line passes through (3, 0, 2).
      const KyrMathVector toPoint = (nB.Cross(d) * hA + d.Cross(nA) * hB) * (1.0 / det);
      lineOrigin = KyrMathPoint(0, 0, 0) + toPoint;
    }
    if (nA.Norm() <= t3 || nB.Norm() <= t3 || d.Norm() <= t3) throw NotProved{};

    Side sideA{a, nA, markA, {}};
    Side sideB{b, nB, markB, {}};
    if (!markA) a->GetBoundaries(sideA.edges, 1, kF);
    if (!markB) b->GetBoundaries(sideB.edges, 1, kF);
    Side* first = &sideA;
    Side* second = &sideB;
    // The face with fewer edges goes first, because on distinct planes its success makes the
    // second walk unnecessary.
    if (sideB.edges.GetCount() < sideA.edges.GetCount()) std::swap(first, second);

    // Both walks share this set, so a vertex met again, in the same face or in the other, is not
    // measured or added twice.
    std::unordered_set<KyrVqVertex*> seen;
    seen.reserve(static_cast<std::size_t>(1.5 * (sideA.edges.GetCount() + sideB.edges.GetCount())));
    // Sorts the vertices of one face's edges into common ones (checked against the line) and
    // the face's own points.
    auto walk = [&](Side& side, std::vector<KyrMathPoint>& own) {
      for (int i = 0; i < side.edges.GetCount(); ++i) {
        KyrSubdOccurence* occurrence = side.edges[i];
        KyrSubdEdge* edge = occurrence ? occurrence->CastToEdge() : nullptr;
        if (!edge) KyrSubdBlockThrowInternalError();
        KyrCurve* pcurve = edge->HasParametricSupport();
        if (!pcurve) KyrSubdBlockThrowInternalError();
        // On a plane a straight parametric curve means a straight edge. This is what lets the
        // vertices stand for the whole boundary: a segment lies on one side of the line when both
        // its ends do.
        if (!dynamic_cast<KyrPLine*>(pcurve)) throw NotProved{};
        KyrSubdBoundingVertex* ends[2] = {edge->GetStart(), edge->GetEnd()};
        KyrVqVertex* models[2] = {nullptr, nullptr};
        for (int k = 0; k < 2; ++k) {
          if (!IsLive(ends[k])) KyrSubdBlockThrowInternalError();
          KyrVqCell* cell = ends[k]->RetrieveClass();
          models[k] = cell ? cell->CastToVertex() : nullptr;
          if (!models[k]) KyrSubdBlockThrowInternalError();
          if (!seen.insert(models[k]).second) continue;
          KyrPointOnEdgeCurve* point = ends[k]->GetPOEC();
          if (!point) KyrSubdBlockThrowInternalError();
          const KyrMathPoint position = point->GetMathPoint();
          if (common.count(models[k])) {
            if (DistanceToLine(position, lineOrigin, d) > t1) throw NotProved{};
          } else {
            own.push_back(position);
          }
        }
        KyrVqEdge* model = edge->GetVqEdge();
        // Both ends of such an edge are on the line, so it runs along the line without being
        // shared, and no point of the face's own would reveal it.
        if (!common.count(model) && common.count(models[0]) && common.count(models[1]))
          throw NotProved{};
      }
    };

    std::vector<KyrMathPoint> firstPoints;
    walk(*first, firstPoints);
    KyrSubdBoolean r1 = kF;
    KyrSubdBoolean s1 = static_cast<KyrSubdBoolean>(0);
    if (!first->onInnerLoop)
      r1 = ComputeSideOfLine(firstPoints.data(), static_cast<int>(firstPoints.size()), lineOrigin,
                             d, first->normal, t1, s1);
    if (!coplanar && r1 == kT) {
      answer = kT;  // on distinct planes, one face on one side of the line suffices
    } else {
      std::vector<KyrMathPoint> secondPoints;
      walk(*second, secondPoints);
      KyrSubdBoolean s2 = static_cast<KyrSubdBoolean>(0);
      if (!second->onInnerLoop &&
          ComputeSideOfLine(secondPoints.data(), static_cast<int>(secondPoints.size()),
                            lineOrigin, d, second->normal, t1, s2) == kT) {
        if (!coplanar) {
          answer = kT;
        } else if (r1 == kT) {
          const int s = nA.Dot(nB) > 0.0 ? 1 : -1;
          // Both sides were measured along the same d. With normals pointing the same way, equal
          // s1 and s2 put the faces on the same side, where they may overlap, and the product is
          // positive. The test relies on kT and kF having opposite signs. A face without points of
          // its own has side 0 and passes.
          answer = s * s1 * s2 <= 0 ? kT : kF;
        }
      }
    }
  } catch (NotProved&) {
    answer = kF;
  } catch (KyrError& error) {
    // An object that is not yet built is no failure of the proof, so that error goes on to the
    // caller; other errors are flushed and count as not proved.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    answer = kF;
  }
  return answer;
}
