// Relative orientations of twin edges, of an edge and a chain of edges, and of twin faces.

#include <memory>
#include <utility>
#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIdenticalSurSur.h"
#include "KyrListPtrOf.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"
#include "KyrWallFacesAnalyzer.h"

namespace {

KyrEdge* AsEdge(KyrCell* cell) { return dynamic_cast<KyrEdge*>(cell); }

bool PointOf(KyrVertex* vertex, KyrMathPoint& point) {
  KyrPoint* p = vertex ? vertex->GetPoint() : nullptr;
  if (!p) return false;
  point = p->GetMathPoint();
  return true;
}

}  // namespace

// The cell form of the chaining: the edges among `edges` are chained by the edge form.
bool KyrPersistentUtilities::OrientListOfEdges(const KyrListPtrKyrCell& edges,
                                               KyrListPtrKyrCell& ordered,
                                               KyrRawCollint& orientations, KyrVertex** start,
                                               KyrVertex** end) const {
  KyrListPtrKyrEdge asEdges;
  for (KyrCell* cell : edges)
    if (KyrEdge* edge = AsEdge(cell)) asEdges.Append(edge);
  KyrListPtrKyrEdge chained;
  const bool done = OrientListOfEdges(asEdges, chained, orientations, start, end);
  ordered.RemoveAll();
  for (KyrEdge* edge : chained) ordered.Append(edge);
  return done;
}

// The edges of one curve compare their orientations on it; other edges are chained and the
// chain's direction is compared with the edge's by shared extremities or by direction.
bool KyrPersistentUtilities::FindOrientationBetweenEdgeAndListOfEdges(
    KyrEdge* edge, const KyrListPtrKyrCell& edges, KyrRawCollint& orientations) {
  orientations.RemoveAll();
  if (edges.Size() == 0 || !edge) return false;
  short own = 0;
  void* curve = edge->GetCurve(&own);
  bool sameCurve = curve != nullptr;
  for (KyrCell* cell : edges) {
    KyrEdge* e = AsEdge(cell);
    if (!e) return false;
    short side = 0;
    if (e->GetCurve(&side) != curve) sameCurve = false;
  }
  if (sameCurve) {
    for (KyrCell* cell : edges) {
      short side = 0;
      AsEdge(cell)->GetCurve(&side);
      orientations.Append(side * own);
    }
    return true;
  }
  KyrListPtrKyrCell ordered;
  KyrRawCollint chainSigns;
  KyrVertex* chainStart = nullptr;
  KyrVertex* chainEnd = nullptr;
  if (!OrientListOfEdges(edges, ordered, chainSigns, &chainStart, &chainEnd) || !chainStart ||
      !chainEnd)
    return false;
  KyrVertex* s = nullptr;
  KyrVertex* e = nullptr;
  edge->GetVertices(&s, &e);
  if (!s || !e) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  int orientation = 0;
  if (!FindOrientationBetweenExtremityVertices(s, e, chainStart, chainEnd, orientation))
    return false;
  for (KyrCell* cell : edges) {
    const int position = ordered.Locate(cell);
    if (position == 0) {
      orientations.RemoveAll();
      return false;
    }
    orientations.Append(orientation * chainSigns[position]);
  }
  return true;
}

bool KyrPersistentUtilities::FindOrientationBetweenExtremityVertices(KyrVertex* a1, KyrVertex* a2,
                                                                     KyrVertex* b1, KyrVertex* b2,
                                                                     int& orientation) {
  orientation = 0;
  if (!a1 || !a2 || !b1 || !b2) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (a1 == b1 || a2 == b2) {
    orientation = 1;
    return true;
  }
  if (a1 == b2 || a2 == b1) {
    orientation = -1;
    return true;
  }
  if (!factory_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrMathPoint p1, p2, q1, q2;
  if (!PointOf(a1, p1) || !PointOf(a2, p2) || !PointOf(b1, q1) || !PointOf(b2, q2)) return false;
  const KyrMathVector d = p2 - p1;
  const KyrMathVector w = q2 - q1;
  const double resolution = factory_->GetResolution();
  if (d.SquareNorm() <= resolution * resolution || w.SquareNorm() <= resolution * resolution)
    return false;
  orientation = d.Dot(w) >= 0 ? 1 : -1;
  return true;
}

bool KyrPersistentUtilities::FindOrientationBetweenTwinEdges(KyrEdge* first, KyrEdge* second,
                                                             int& orientation) {
  orientation = 0;
  if (!first || !second) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrVertex* a1 = nullptr;
  KyrVertex* a2 = nullptr;
  KyrVertex* b1 = nullptr;
  KyrVertex* b2 = nullptr;
  first->GetVertices(&a1, &a2);
  second->GetVertices(&b1, &b2);
  return FindOrientationBetweenExtremityVertices(a1, a2, b1, b2, orientation);
}

// Whether the two surfaces are one surface of space within their own limits (the identical-
// surface test of the geometric operators).
bool KyrPersistentUtilities::SurfacesCoincide(KyrSurface* first, KyrSurface* second) const {
  KyrIdenticalSurSur* identical = KyrCreateIdentical(factory_, configuration_, first, second, 1);
  bool same = false;
  try {
    identical->Run();
    same = identical->IsIdentical();
  } catch (...) {
    identical->Remove();
    throw;
  }
  identical->Remove();
  return same;
}

// Twin faces on one surface compare their orientations on it. At the newer level, faces on two
// surfaces compare them only when the surfaces face each other across a wall or coincide (their
// orientations then relate the same way as on one surface); otherwise they are taken as running
// the same way.
bool KyrPersistentUtilities::FindOrientationBetweenTwinFaces(KyrFace* first, KyrFace* second,
                                                             int& orientation) {
  orientation = 0;
  if (!first || !second) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  short o1 = 0;
  short o2 = 0;
  KyrSurface* s1 = first->GetSurface(&o1);
  KyrSurface* s2 = second->GetSurface(&o2);
  if (!configuration_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (configuration_->GetOrxLevel("Orx_Versionning_PersistentFaceOrientationLevel1") >=
          KyrOrxVersionLevel_PersistentFaceOrientationLevel1 &&
      s1 != s2) {
    if (!s1 || !s2) {
      orientation = 1;
      return true;
    }
    // Faces on two surfaces that are neither the two sides of a wall nor one surface have no
    // orientations to compare: they are taken as running the same way.
    std::unique_ptr<KyrWallFacesAnalyzer> walls(
        KyrCreateWallFacesAnalyzer(factory_, configuration_, first, second, 1, 0, 0, nullptr));
    if (!walls) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (walls->IsWall() != 0 && !SurfacesCoincide(s1, s2)) {
      orientation = 1;
      return true;
    }
  }
  if (o1 == 0 || o2 == 0) return false;
  orientation = o1 == o2 ? 1 : -1;
  return true;
}

void KyrPersistentUtilities::FindSetOfEdgesBoundingVertices(const KyrListPtrKyrCell& edges,
                                                            KyrListPtrKyrVertex& vertices,
                                                            const KyrRawCollint* orientations,
                                                            KyrRawCollint* sides,
                                                            KyrListPtrKyrCell* endEdges) {
  KyrListPtrKyrVertex found;
  KyrRawCollint foundSides;
  KyrListPtrKyrCell foundEdges;
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrEdge* edge = AsEdge(edges[i]);
    if (!edge) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    if (orientations && i <= orientations->Size() && (*orientations)[i] == -1) std::swap(start, end);
    int side = 0;
    for (KyrVertex* vertex : {start, end}) {
      if (const int at = found.Locate(vertex)) {
        found.RemovePosition(at);
        foundSides.RemovePosition(at);
        foundEdges.RemovePosition(at);
      } else {
        found.Append(vertex);
        foundSides.Append(side);
        foundEdges.Append(edges[i]);
      }
      side = 1;
    }
  }
  vertices = found;
  if (sides) *sides = foundSides;
  if (endEdges) *endEdges = foundEdges;
}

bool KyrPersistentUtilities::FindPseudoWireExtremities(const KyrListPtrKyrCell& edges,
                                                       KyrVertex*& start, KyrVertex*& end,
                                                       const KyrRawCollint* orientations,
                                                       KyrCell** startEdge, KyrCell** endEdge) {
  KyrListPtrKyrVertex vertices;
  KyrRawCollint sides;
  KyrListPtrKyrCell ends;
  FindSetOfEdgesBoundingVertices(edges, vertices, orientations, &sides, &ends);
  start = end = nullptr;
  if (startEdge) *startEdge = nullptr;
  if (endEdge) *endEdge = nullptr;
  if (vertices.Size() != 2) return vertices.Size() == 0;
  const int first = sides[1] == 0 ? 1 : 2;
  const int second = 3 - first;
  start = vertices[first];
  end = vertices[second];
  if (startEdge) *startEdge = ends[first];
  if (endEdge) *endEdge = ends[second];
  return true;
}
