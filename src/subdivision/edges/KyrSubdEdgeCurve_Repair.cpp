// Binding the model vertices of an edge curve's class to its extremities, and, after a scar
// repair that had to bind both, those of its left and right neighbours.
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// Binds each extremity of `curve` that does not stand for the model vertex of its class at its
// end (in the class direction: orientation against the class times the class's geometry
// orientation, -1 swapping the ends). Says which links were made; answers how many extremities
// stand for their model vertex afterwards.
int BindExtremities(KyrSubdEdgeCurve* curve, bool& startLinked, bool& endLinked) {
  KyrVqEdge* edge = curve->GetVqEdge();
  if (!edge) KyrSubdBlockThrowInternalError(0x2000c);
  KyrVqVertex* startVertex = nullptr;
  KyrVqVertex* endVertex = nullptr;
  edge->GetVerticesImpl(&startVertex, &endVertex);
  const bool swapped = curve->GetOriVsClass() * edge->GetGeometryOrientation() == -1;
  KyrSubdBoundingVertex* start = swapped ? curve->GetEnd() : curve->GetStart();
  KyrSubdBoundingVertex* end = swapped ? curve->GetStart() : curve->GetEnd();
  startLinked = startVertex && start && start->GetClass() != startVertex;
  endLinked = endVertex && end && end->GetClass() != endVertex;
  if (startLinked) startVertex->LinkOccurence(start);
  if (endLinked) endVertex->LinkOccurence(end);
  int bound = 0;
  if (startVertex && start && start->GetClass() == startVertex) ++bound;
  if (endVertex && end && end->GetClass() == endVertex) ++bound;
  return bound;
}

}  // namespace

// Mode 1 is the scar repair of the body builder. An edge curve both of whose extremities had
// lost their model vertices was cut off on both sides of its scar: its left and right neighbours
// (the edge curves of its twin data on the two sides) get their extremities bound as well, and
// once all four of theirs are bound the edge curve is turned against its edge domain (an
// undetermined orientation stays undetermined).
void KyrSubdEdgeCurve::RepairBoundary(int mode) {
  bool startLinked = false;
  bool endLinked = false;
  BindExtremities(this, startLinked, endLinked);
  if (mode != 1 || !startLinked || !endLinked) return;
  KyrSubdTwinEdgeData* data = GetTwinData();
  if (!data) return;
  KyrSubdEdgeCurve* left = data->GetLeft();
  KyrSubdEdgeCurve* right = data->GetRight();
  // One edge curve on both sides is one neighbour: its two extremities are not four.
  if (right == left) right = nullptr;
  int bound = 0;
  for (KyrSubdEdgeCurve* neighbour : {left, right}) {
    if (!neighbour || neighbour == this || !IsLive(neighbour)) continue;
    bool neighbourStart = false;
    bool neighbourEnd = false;
    bound += BindExtremities(neighbour, neighbourStart, neighbourEnd);
  }
  if (bound != 4) return;
  const KyrSubdBoolean orientation = GetOriVsEdgeDomain();
  SetOriVsEdgeDomain(orientation == KyrSubdBooleanUnset
                         ? KyrSubdBooleanUnset
                         : static_cast<KyrSubdBoolean>(-static_cast<int>(orientation)));
}
