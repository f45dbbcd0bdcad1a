// The chains of edges along which the two supports of an H-edge meet, and the place at a ratio
// or a distance along them.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGMHEdgeUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrHEdge.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrToSort.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrWeekVersioning.h"

// Orders the edges so that the one farthest from every vertex comes first: the key of an edge is
// minus the distance from its middle to the nearest vertex, in units of the length resolution.
void KyrGMHEdgeUtilities::SortEdgesByDistanceToVertices(KyrListPtrKyrEdge& edges,
                                                        const KyrListPtrKyrVertex& vertices) {
  if (vertices.Size() == 0 || edges.Size() == 0) return;
  std::vector<KyrMathPoint> points;
  for (KyrVertex* vertex : vertices) {
    KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
    if (point) points.push_back(point->GetMathPoint());
  }
  if (points.empty()) return;
  KyrEdgeCurve* firstCurve = edges[1] ? edges[1]->GetCurve() : nullptr;
  const double resolution =
      (firstCurve ? firstCurve->GetTolerance() : KyrGetDefaultTolerance()).GetResolution();
  KyrListPtrKyrToSort records;
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrEdge* edge = edges[i];
    KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
    if (!curve) continue;
    KyrCrvParam first, second, middle;
    edge->GetVerticesParamsOnEdgeCurve(&first, &second);
    middle.SetParam(0.5, first, second);
    const KyrMathPoint at = curve->EvalPoint(middle);
    double nearest = std::numeric_limits<double>::max();
    for (const KyrMathPoint& point : points) nearest = std::min(nearest, at.DistanceTo(point));
    records.Append(new KyrToSort(-nearest / resolution, 0.0, i, 0));
  }
  records.QuickSort(&KyrToSort::Compare2Values);
  const KyrListPtrKyrEdge before(edges);
  edges.RemoveAll();
  for (KyrToSort* record : records) {
    edges.Append(before[record->GetIndex(1)]);
    delete record;
  }
}

// Links the edges into chains by their shared vertices. A chain's first edge takes the
// conventional orientation; every later edge is +1 or -1 by the vertex it shares with the
// chain's end. A one-sided link (a side without faces) grows its chains at the tail only.
int KyrGMHEdgeUtilities::ChainEdges(const KyrListPtrKyrEdge& edges,
                                    const KyrListPtrKyrFace sides[2], KyrBody* body,
                                    KyrListPtrKyrEdge*& chains, KyrRawCollint*& orientations) {
  chains = nullptr;
  orientations = nullptr;
  if (edges.Size() == 0) return 0;
  const bool oneSided = sides[0].Size() == 0 || sides[1].Size() == 0;
  KyrListPtrKyrEdge work(edges);
  chains = new KyrListPtrKyrEdge[edges.Size()];
  orientations = new KyrRawCollint[edges.Size()];
  int count = 0;
  KyrVertex* head = nullptr;
  KyrVertex* tail = nullptr;
  for (;;) {
    bool took = false;
    bool closed = false;
    for (int i = 1; i <= work.Size() && !closed; ++i) {
      KyrEdge* edge = work[i];
      if (!edge) continue;
      KyrVertex *v0 = nullptr, *v1 = nullptr;
      edge->GetVertices(&v0, &v1);
      if (!head && !tail) {
        const short o = ComputeEdgeOrientation(edge, body, sides);
        head = o == 1 ? v0 : v1;
        tail = o == 1 ? v1 : v0;
        chains[count].Append(edge);
        orientations[count].Append(o);
        ++count;
      } else {
        KyrListPtrKyrEdge& chain = chains[count - 1];
        KyrRawCollint& orientation = orientations[count - 1];
        if (v0 == tail) {
          chain.Append(edge);
          orientation.Append(1);
          tail = v1;
        } else if (!oneSided && v1 == head) {
          chain.InsertAt(1, edge);
          orientation.InsertAt(1, 1);
          head = v0;
        } else if (v1 == tail) {
          chain.Append(edge);
          orientation.Append(-1);
          tail = v0;
        } else if (!oneSided && v0 == head) {
          chain.InsertAt(1, edge);
          orientation.InsertAt(1, -1);
          head = v1;
        } else {
          continue;
        }
      }
      work[i] = nullptr;
      took = true;
      if (head == tail) {
        // The chain closes on itself: the next pass starts again from the first position.
        head = tail = nullptr;
        closed = true;
      }
    }
    if (took) continue;
    KyrListPtrKyrEdge left;
    for (KyrEdge* edge : work) {
      if (edge) left.Append(edge);
    }
    work = left;
    if (work.Size() == 0) return count;
    head = tail = nullptr;
  }
}

// The chains of the H-edge: the border loops of one side, each cut down to the edges its two
// supports share, the first loop that holds one giving the chains linked against both sides.
bool KyrGMHEdgeUtilities::GetHEdgeEdgeChains(KyrHEdge* hedge, KyrBody* body, int& count,
                                             KyrListPtrKyrEdge*& chains,
                                             KyrRawCollint*& orientations) {
  count = 0;
  chains = nullptr;
  orientations = nullptr;
  if (!hedge) return false;
  KyrListPtrKyrCellManifold supports[2];
  hedge->GetSupports(supports);
  KyrListPtrKyrCell cells;
  KyrListPtrKyrEdge commonEdges;
  KyrGMTessformUtilities::GetCommonCells(2, supports, 1, cells);
  KyrGMTessformUtilities::GetEdges(cells, commonEdges);
  KyrListPtrKyrVertex commonVertices;
  KyrGMTessformUtilities::GetCommonCells(2, supports, 0, cells);
  KyrGMTessformUtilities::GetVertices(cells, commonVertices);
  const short h = hedge->GetOrientation();
  KyrListPtrKyrFace faces[2];
  KyrListPtrKyrEdge borders[2];
  for (int k = 0; k < 2; ++k) {
    const KyrListPtrKyrCellManifold& side = supports[h == 1 ? k : 1 - k];
    KyrGMTessformUtilities::GetFaces(side, faces[k]);
    KyrGMTessformUtilities::GetBorders(side, borders[k]);
    SortEdgesByDistanceToVertices(borders[k], commonVertices);
  }
  if (commonEdges.Size() == 0) return false;
  for (int k = 0; k < 2 && count == 0; ++k) {
    KyrListPtrKyrFace oneSide[2];
    oneSide[k] = faces[k];
    KyrListPtrKyrEdge* loops = nullptr;
    KyrRawCollint* loopOrientations = nullptr;
    const int loopCount = ChainEdges(borders[k], oneSide, body, loops, loopOrientations);
    for (int c = 0; c < loopCount; ++c) {
      KyrListPtrKyrEdge selection;
      for (KyrEdge* edge : loops[c]) {
        if (edge && commonEdges.Locate(edge)) selection.Append(edge);
      }
      if (selection.Size() == 0) continue;
      count = ChainEdges(selection, faces, body, chains, orientations);
      break;
    }
    delete[] loops;
    delete[] loopOrientations;
  }
  return count > 0;
}
