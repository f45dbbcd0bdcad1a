// The geometric rules that decide the orientation of a result domain when its input domains
// disagree: a rule depends only on the domain itself, so that the same domain is always given
// the same orientation.

#include "KyrTopCompatibleOrx_InvertRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrDistanceMinPtSur.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrInclusionPtCrv.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrProjectionPtCrv.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdFactoryForTheCall.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "TopologicalBasic.h"

namespace KyrCompatibleInvertRules {

// Orders points by X, then Y, then Z, going to the next axis only when the two values differ by no
// more than the tolerance. With tolerance 0.001, (1.0005, 2, 0) against (1, 3, 0) ties on X and
// gives -1 on Y. The result 0 means one place within the tolerance.
int ComparePoints(const KyrMathPoint& a, const KyrMathPoint& b, double tolerance) {
  const double first[3] = {a.GetX(), a.GetY(), a.GetZ()};
  const double second[3] = {b.GetX(), b.GetY(), b.GetZ()};
  for (int axis = 0; axis < 3; ++axis) {
    if (first[axis] > second[axis] + tolerance) return 1;
    if (second[axis] > first[axis] + tolerance) return -1;
  }
  return 0;
}

// A vertex without point geometry answers with its estimated centre, and a null vertex with a
// default-constructed point, so comparisons need no null test of their own.
KyrMathPoint VertexPoint(KyrVqVertex* vertex) {
  KyrMathPoint point;
  if (!vertex) return point;
  if (const KyrPoint* geometry = vertex->GetPoint()) return geometry->GetMathPoint();
  vertex->EstimateCenter(point);
  return point;
}

// The middle is taken at half the parameter range between the end vertices, which need not be half
// the length. On false, `middle` is left untouched.
bool EdgeMiddle(KyrVqEdge* edge, KyrMathPoint& middle) {
  const KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  if (edge) edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  if (!curve || !startPoint || !endPoint) return false;
  KyrCrvParam start;
  KyrCrvParam end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  KyrCrvParam half;
  half.SetParam(0.5, start, end);
  middle = curve->EvalPoint(half);
  return true;
}

double Resolution(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  const KyrGeoFactory* factory = vq ? vq->GetFactory() : nullptr;
  return factory ? factory->GetResolution() : KyrTolerance::kDefaultResolution;
}

}  // namespace KyrCompatibleInvertRules

using namespace KyrCompatibleInvertRules;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The answer of two directions: 1 when they agree, -1 when opposite, 2 when neither within the
// angle tolerance. The angle is taken to the nearest multiple of a half turn, so that
// directions just short of opposite count as opposite.
int CompareDirections(const KyrMathVector& a, const KyrMathVector& b, double tolerance) {
  const double na = a.Norm();
  const double nb = b.Norm();
  // A vector without length has no direction, so the answer is undecided; this also keeps the
  // division below from dividing by zero.
  if (na <= 0 || nb <= 0) return 2;
  double cosine = a.Dot(b) / (na * nb);
  // Rounding can push the quotient just past 1 or -1, where acos would give no number.
  cosine = std::max(-1.0, std::min(1.0, cosine));
  double theta = std::acos(cosine);
  while (theta < 0) theta += 2 * kPi;
  // An angle of 3.10 gives k = 1 and r of about -0.04, so with a tolerance of 0.1 the directions
  // count as opposite. An angle of 1.2 gives k = 0 and r = 1.2, which is undecided.
  const double k = std::floor(theta / kPi + 0.5);
  const double r = theta - k * kPi;
  if (r < -tolerance || r > tolerance) return 2;
  return static_cast<long long>(k) % 2 == 0 ? 1 : -1;
}

// The normal of a face at `param` of its surface, following the face's side.
bool FaceNormal(KyrVqFace* face, const KyrSurParam& param, KyrMathVector& normal) {
  short orientation = 1;
  KyrSurface* surface = face->GetSurface(&orientation);
  if (!surface || !surface->EvalNormal(param, normal)) return false;
  if (orientation == -1) normal = normal * -1.0;
  return true;
}

// Takes a point inside the face `c`, finds the matching point on the surface of `x`, and compares
// the two normals there. A missing surface, point or normal gives 0, which callers can tell from
// the undecided 2.
int CompareFaces(KyrVqFace* c, KyrVqFace* x, KyrSoftwareConfiguration* configuration,
                 KyrGeoFactory* factory, double tolerance) {
  KyrSurParam inside;
  bool found = false;
  KyrGeoFactory* engineFactory = c->GetFactory();
  if (!engineFactory) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // This object is a named local so that it lives until the function returns, and so covers the
  // engine call below.
  const KyrSubdFactoryForTheCall forTheCall(engineFactory);
  KyrSubdRunWithOwnCollector(configuration, [&](KyrSubdParameters*) {
    KyrSubdFaceSurface* engineFace = c->GetSubdFace();
    // The liveness test comes before the engine face is dereferenced.
    if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError(0x2000d);
    found = engineFace->ReturnPointInside(inside) == KyrSubdBooleanTrue;
  });
  KyrSurface* cSurface = c->GetSurface();
  KyrSurface* xSurface = x->GetSurface();
  if (!found || !cSurface || !xSurface) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Faces on the same surface share its parameters, so the point can be used as it is; a
  // projection is needed only when the surfaces differ.
  KyrSurParam onX = inside;
  if (xSurface != cSurface) {
    KyrDistanceMinPtSur* projection =
        KyrCreateDistanceMin(factory, configuration, cSurface->EvalPoint(inside), xSurface, 1, 1);
    const bool projected =
        projection && projection->Run() == 0 && projection->GetNumberOfSolutions() > 0;
    // The parameter has to be read before the projection is removed on the next line.
    if (projected) onX = projection->GetSurParam();
    if (projection) projection->Remove();
    if (!projected) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
  }
  KyrMathVector first;
  KyrMathVector second;
  if (!FaceNormal(c, inside, first) || !FaceNormal(x, onX, second)) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return CompareDirections(first, second, tolerance);
}

// The tangent of an edge's curve at `param`, following the edge.
KyrMathVector EdgeTangent(KyrVqEdge* edge, KyrEdgeCurve* curve, const KyrCrvParam& param) {
  // The curve is fetched again only for its orientation relative to the edge; -1 turns the
  // derivative round so that it follows the edge and not the curve.
  short orientation = 1;
  edge->GetCurve(&orientation);
  KyrMathVector tangent = curve->EvalFirstDerivative(param);
  return orientation == -1 ? tangent * -1.0 : tangent;
}

// Compares the tangents at the middle parameter of `c` and at the matching place on the curve of
// `x`. Edges on one curve use the same parameter; otherwise the level decides between a projection
// on the whole curve and a search within the limits of `x`. A place that is missing or ambiguous
// gives 0.
int CompareEdges(KyrVqEdge* c, KyrVqEdge* x, KyrSoftwareConfiguration* configuration,
                 KyrGeoFactory* factory, double tolerance, int level) {
  KyrEdgeCurve* cCurve = c->GetCurve();
  KyrEdgeCurve* xCurve = x->GetCurve();
  if (!cCurve || !xCurve) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrCrvParam start;
  KyrCrvParam end;
  c->GetVerticesParamsOnEdgeCurve(&start, &end);
  KyrCrvParam middle;
  middle.SetParam(0.5, start, end);
  KyrCrvParam onX = middle;
  if (xCurve != cCurve && level < KyrOrxVersionLevel_TopCompatible_CompareOriNonCanonical) {
    // The older levels ask the curve itself where the point falls on it: the foot of the point
    // on the whole curve, whatever its limits.
    KyrProjectionPtCrv* foot =
        factory ? KyrCreateProjection(factory, nullptr, cCurve->EvalPoint(middle), xCurve, nullptr,
                                      nullptr, 1)
                : nullptr;
    bool placed = false;
    if (foot) {
      // Exactly one foot is accepted: with two, nothing here could tell which of them matches the
      // edge.
      if (foot->Run() == 0 && foot->GetNumberOfSolutions() == 1) {
        foot->Beginning();
        if (foot->Next()) {
          onX = foot->GetParam();
          placed = true;
        }
      }
      foot->Remove();
    }
    if (!placed) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
  } else if (xCurve != cCurve) {
    KyrCrvParam xStart;
    KyrCrvParam xEnd;
    x->GetVerticesParamsOnEdgeCurve(&xStart, &xEnd);
    KyrSoftwareConfiguration* given =
        level >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV1 ? configuration : nullptr;
    KyrInclusionPtCrv* inclusion = KyrCreateInclusion(
        factory, given, cCurve->EvalPoint(middle), xCurve,
        factory ? factory->GetResolution() : KyrTolerance::kDefaultResolution, 1);
    bool placed = false;
    if (inclusion) {
      // The limits confine the search to the stretch between the vertices of `x`, so a point on
      // the curve but outside the edge is not accepted.
      inclusion->SetLimits(KyrCrvLimits(xStart, xEnd));
      if (inclusion->Run() == 0 && inclusion->GetNumberOfPoints() == 1) {
        inclusion->Beginning();
        if (inclusion->Next()) {
          onX = inclusion->GetParam();
          placed = true;
        }
      }
      inclusion->Remove();
    }
    if (!placed) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
  }
  return CompareDirections(EdgeTangent(c, cCurve, middle), EdgeTangent(x, xCurve, onX), tolerance);
}

}  // namespace

// Sends two faces to CompareFaces and two edges to CompareEdges. Any other pair, such as a face
// with an edge, is undecided and gives 2. The factory and the angle tolerance are taken from `x`,
// with the default tolerance when it has no factory.
int KyrTopCompatibleOrx::CompareCellsOri(KyrCell* c, KyrCell* x, KyrBody* body,
                                         KyrSoftwareConfiguration* configuration) {
  KyrVqCell* first = c ? KyrOrxTopologyImpl::GetImplementVqCell(c) : nullptr;
  KyrVqCell* second = x ? KyrOrxTopologyImpl::GetImplementVqCell(x) : nullptr;
  if (!first || !second || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const int level = configuration ? configuration->GetOrxLevel("CompareCellsOri") : 0;
  KyrGeoFactory* factory = second->GetFactory();
  const double tolerance =
      factory ? factory->GetTolerance().GetAngleTolerance() : KyrTolerance::kDefaultAngleTolerance;
  KyrVqFace* firstFace = first->CastToFace();
  KyrVqFace* secondFace = second->CastToFace();
  if (firstFace && secondFace)
    return CompareFaces(firstFace, secondFace, configuration, factory, tolerance);
  KyrVqEdge* firstEdge = first->CastToEdge();
  KyrVqEdge* secondEdge = second->CastToEdge();
  if (firstEdge && secondEdge)
    return CompareEdges(firstEdge, secondEdge, configuration, factory, tolerance, level);
  return 2;
}

// An open wire is to end at its greater end vertex. A closed wire is judged at its greatest
// vertex, by the neighbours on either side or, with two vertices, by the edges. Inverting the wire
// reverses the comparison, so a wire inverted once is not inverted by a second pass. Missing data
// gives false, which leaves the wire as it is.
bool KyrTopCompatibleOrx::IsWireToInvert(KyrDomain* domain, KyrBody* body) {
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  KyrVqWire* wire = vq ? vq->CastToWire() : nullptr;
  if (!wire || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const double tolerance = Resolution(body);
  auto greater = [&](KyrVqVertex* a, KyrVqVertex* b) {
    return ComparePoints(VertexPoint(a), VertexPoint(b), tolerance) > 0;
  };

  if (!wire->IsClosed()) {
    KyrVqVertex* start = wire->GetVertexFromRank(0);
    KyrVqVertex* end = wire->GetVertexFromRank(-1);
    if (!start && !end) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // Ends at one place within the tolerance: the end is taken, so that no wire is inverted
    // for the sake of a tie.
    KyrVqVertex* top = !start ? end : !end ? start : greater(start, end) ? start : end;
    // Rank 0 is the start of the wire: one running from (5, 0, 0) to (2, 0, 0) starts at its
    // greater end and is inverted, while the reverse is kept.
    return wire->GetVertexRank(static_cast<KyrVertex*>(top->GetInterface())) == 0;
  }

  // A closed wire: its vertices in wire order, the start of each use.
  const int uses = wire->GetNbCells();
  std::vector<KyrVqVertex*> vertices;
  for (int rank = 0; rank < uses; ++rank) {
    KyrVqVertex* vertex = wire->GetVertexFromRank(rank);
    if (!vertex) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    vertices.push_back(vertex);
  }
  const int n = static_cast<int>(vertices.size());
  // A loop of a single use has one vertex here, hence no neighbours to compare, and is kept as it
  // is.
  if (n < 2) return false;
  int p = 0;
  for (int i = 1; i < n; ++i)
    if (!greater(vertices[p], vertices[i])) p = i;  // an equal vertex takes over
  if (n > 2) {
    // The neighbours wrap round the ends of the list. For X values 0, 4, 2 the greatest is 4, the
    // previous 0 and the next 2, so the wire is inverted and then runs 2, 4, 0. Equal neighbours
    // give false.
    KyrVqVertex* previous = vertices[p == 0 ? n - 1 : p - 1];
    KyrVqVertex* next = vertices[p == n - 1 ? 0 : p + 1];
    return greater(next, previous);
  }
  // Two vertices: the edge whose middle is greater tells the way round.
  KyrMathPoint middles[2];
  short orientations[2] = {1, 1};
  KyrVqEdge* edges[2] = {};
  for (int i = 0; i < 2; ++i) {
    // Cells are asked for by a rank from 1, unlike the vertices above, whose ranks start at 0.
    KyrVqCell* cell = wire->GetCellImpl(i + 1, &orientations[i]);
    edges[i] = cell ? cell->CastToEdge() : nullptr;
    if (!EdgeMiddle(edges[i], middles[i])) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
  }
  const int order = ComparePoints(middles[0], middles[1], tolerance);
  // Two middles at one place leave nothing to choose by, so the wire is reported and kept.
  if (order == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const int kept = order > 0 ? 0 : 1;
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edges[kept]->GetVerticesImpl(&start, &end);
  // The edge's own start is its start in the wire only when the wire uses it forwards; with
  // orientation -1 the wire enters at the edge's end.
  KyrVqVertex* first = orientations[kept] == -1 ? end : start;
  // The wire is inverted when the greater edge leaves the greatest vertex, so a kept wire arrives
  // there along that edge.
  return first == vertices[p];
}

namespace {

// A candidate edge of the shell rule: its end vertices and, on an open shell, the one face of
// the shell it borders with its side there.
struct Candidate {
  KyrVqEdge* edge = nullptr;
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  // Stays null on a closed shell, where the face is picked after the reference edge is known.
  KyrVqFace* face = nullptr;
  short side = 1;
};

// The orientation of `face` in `shell`, 0 when the shell does not hold it.
short OrientationInShell(KyrVqShell* shell, KyrVqFace* face) {
  for (int i = 1; i <= shell->GetNbFaces(); ++i) {
    short orientation = 0;
    if (shell->GetCellImpl(i, &orientation) == face) return orientation;
  }
  return 0;
}

}  // namespace

// Finds a reference edge from vertex positions, then a face of the shell along it, and multiplies
// three signs: the edge's direction at the reference vertex, the edge's side on the face, and the
// face's orientation in the shell. Inverting the shell turns the last sign, so the answer settles
// after one inversion. Missing data gives false, which keeps the shell.
bool KyrTopCompatibleOrx::IsShellToInvert(KyrDomain* domain, KyrBody* body) {
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  KyrVqShell* shell = vq ? vq->CastToShell() : nullptr;
  if (!shell || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const double tolerance = Resolution(body);
  auto greater = [&](KyrVqVertex* a, KyrVqVertex* b) {
    return ComparePoints(VertexPoint(a), VertexPoint(b), tolerance) > 0;
  };
  const bool closed = shell->IsClosed();

  // The candidate edges: every edge of a closed shell, the edges of an open shell that border
  // one face of it only.
  std::vector<Candidate> candidates;
  KyrListPtrKyrCell edges;
  shell->GetAllCells(edges, 1);
  for (KyrCell* cell : edges) {
    KyrVqCell* vqCell = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    KyrVqEdge* edge = vqCell ? vqCell->CastToEdge() : nullptr;
    if (!edge) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    Candidate candidate;
    candidate.edge = edge;
    edge->GetVerticesImpl(&candidate.start, &candidate.end);
    if (!closed) {
      KyrListPtrKyrCell around;
      // The body may have faces of other shells along this edge, so each one found is tested for
      // membership in this shell before it counts.
      TopologicalBasic::GetBnddCells(cell, body, around);
      int counted = 0;
      for (KyrCell* bounded : around) {
        KyrVqCell* vqBounded = bounded ? KyrOrxTopologyImpl::GetImplementVqCell(bounded) : nullptr;
        KyrVqFace* face = vqBounded ? vqBounded->CastToFace() : nullptr;
        if (!face || OrientationInShell(shell, face) == 0) continue;
        // The value 2 means no single side: a face that answers with it, or that does not have the
        // edge on its border, is not counted.
        short side = 2;
        if (!edge->IsOnBorder(static_cast<KyrTopology*>(face->GetInterface()), &side, nullptr,
                              body) ||
            side == 2)
          continue;
        if (++counted == 1) {
          candidate.face = face;
          candidate.side = side;
        }
        // Two faces are enough to rule the edge out, so the rest need not be looked at.
        if (counted == 2) break;
      }
      if (counted == 0) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      // Two squares sharing one edge have seven edges in all: the shared one is dropped here and
      // the six outer ones become candidates.
      if (counted == 2) continue;
    }
    candidates.push_back(candidate);
  }
  if (candidates.empty()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }

  // The reference vertex: the greatest end vertex; the reference edge: a candidate carrying it
  // whose other end is the greatest.
  auto top = [&](const Candidate& c) { return greater(c.end, c.start) ? c.end : c.start; };
  KyrVqVertex* reference = nullptr;
  // The comparison is strict, so among vertices equal within the tolerance the first one met stays
  // the reference.
  for (const Candidate& c : candidates)
    if (!reference || greater(top(c), reference)) reference = top(c);
  const Candidate* chosen = nullptr;
  KyrVqVertex* chosenOther = nullptr;
  for (const Candidate& c : candidates) {
    // The reference is matched by identity, not by position: another vertex at the same place does
    // not qualify.
    if (c.start != reference && c.end != reference) continue;
    KyrVqVertex* other = c.start == reference ? c.end : c.start;
    if (!chosen || greater(other, chosenOther)) {
      chosen = &c;
      chosenOther = other;
    }
  }
  if (!chosen) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }

  KyrVqFace* face = chosen->face;
  short side = chosen->side;
  if (closed) {
    // Of the two faces of the shell along the edge, the one with the greater border vertex
    // away from the edge.
    KyrFace* faces[2] = {};
    // The rule compares exactly two faces, so any other number along the edge is reported and the
    // shell is kept.
    if (KyrTopTools::GetBnddFacesOnShell(static_cast<KyrEdge*>(chosen->edge->GetInterface()),
                                         static_cast<KyrShell*>(shell->GetInterface()), body, faces,
                                         2) != 2) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    KyrMathPoint best[2];
    KyrVqFace* vqFaces[2] = {};
    for (int i = 0; i < 2; ++i) {
      vqFaces[i] = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
      if (!vqFaces[i]) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      KyrListPtrKyrCell vertices;
      vqFaces[i]->GetAllCells(vertices, 0);
      bool found = false;
      for (KyrCell* cell : vertices) {
        KyrVqCell* vqCell = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
        KyrVqVertex* vertex = vqCell ? vqCell->CastToVertex() : nullptr;
        // The end vertices of the edge belong to both faces and would not tell them apart.
        if (!vertex || vertex == chosen->start || vertex == chosen->end) continue;
        if (!vertex->IsOnBorder(static_cast<KyrTopology*>(vqFaces[i]->GetInterface()), nullptr,
                                nullptr, body))
          continue;
        const KyrMathPoint point = VertexPoint(vertex);
        if (!found || ComparePoints(point, best[i], tolerance) > 0) best[i] = point;
        found = true;
      }
      // A face with no other border vertex, for example one bounded by this edge alone, is
      // represented by its estimated centre.
      if (!found) vqFaces[i]->EstimateCenter(best[i]);
    }
    // On a tie the first face is taken.
    face = ComparePoints(best[1], best[0], tolerance) > 0 ? vqFaces[1] : vqFaces[0];
    // The side has to be asked again for the face just picked, since closed shells record none
    // with their candidates. Without a clear side it stays 2, which does not change the sign
    // below.
    side = 2;
    if (!chosen->edge->IsOnBorder(static_cast<KyrTopology*>(face->GetInterface()), &side, nullptr,
                                  body))
      side = 2;
  }
  // If the edge starts at the reference vertex the sign is -1; a side of -1 makes it 1; a face
  // used with orientation -1 makes it -1 again, and the shell is inverted. With that face used
  // forwards the sign stays 1 and the shell is kept.
  int sign = chosen->start == reference ? -1 : 1;
  if (side == -1) sign = -sign;
  if (OrientationInShell(shell, face) == -1) sign = -sign;
  return sign < 0;
}
