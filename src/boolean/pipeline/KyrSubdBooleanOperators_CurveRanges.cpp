// Parameter ranges on a curve for the substitution of face borders: whether an engine edge lies
// inside a range, the ends of a model edge ordered along a curve; the loop rebuilt from lists of
// model edges with the contents moved onto its new edges; the walks from a cell or an occurrence
// to the occurrences linked to it, along a chain of edges, and around groups of border edges.
// The container changes are in KyrSubdBooleanOperators_Containers.cpp.

#include "KyrSubdBooleanOperators_CurveRanges.h"

#include <cmath>

#include "HashTableAssocList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrLocation.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrPCurve.h"
#include "KyrVqCell.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The point on an edge curve that the live engine vertex `vertex` rests on, with its parameter
// on `curve` in `param`; any missing link is an internal error.
KyrPointOnEdgeCurve* PointOf(KyrSubdBoundingVertex* vertex, KyrCurve* curve, KyrCrvParam& param) {
  // Liveness is tested before the vertex is asked for its support point, and the parameter is
  // written as a side effect, so callers may read it only after this returns.
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  auto* point = dynamic_cast<KyrPointOnEdgeCurve*>(vertex->GetSupportPoint());
  if (!point || !point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return point;
}

}  // namespace

// Both ends are tested against both bounds, so the edge may run either way along the curve. With
// the range [0, 10], half is 5: ends at 8 and 2 pass, while ends at 8 and 12 pass only if the
// point at 12 lies within the tolerance of the high point, since 12 - 10 = 2 does not exceed 5.
bool KyrSubdBooleanOperators::IsEdgeInCurveRange(double tolerance, KyrSubdEdge* edge,
                                                 KyrCurve* curve, const KyrCrvParam& low,
                                                 const KyrCrvParam& high,
                                                 const KyrMathPoint* lowPoint,
                                                 const KyrMathPoint* highPoint) {
  if (!edge || !curve) KyrSubdBlockThrowInternalError();
  KyrCrvParam a, b;
  const KyrMathPoint atA = PointOf(edge->GetStart(), curve, a)->GetMathPoint();
  const KyrMathPoint atB = PointOf(edge->GetEnd(), curve, b)->GetMathPoint();
  // A parameter is confused with a bound within half the range's length.
  const double half = std::fabs(high.GetParam() - low.GetParam()) / 2;
  // Each parameter travels with its own 3D point, so when the bound moves from second place to
  // first, its point must move with it.
  return KyrSubdCrvParamLessOrEqual(tolerance, a, high, &atA, highPoint, half) &&
         KyrSubdCrvParamLessOrEqual(tolerance, b, high, &atB, highPoint, half) &&
         KyrSubdCrvParamLessOrEqual(tolerance, low, a, lowPoint, &atA, half) &&
         KyrSubdCrvParamLessOrEqual(tolerance, low, b, lowPoint, &atB, half);
}

// Works by asking for a strict order in both directions, then deriving the six outputs from the
// single flag startIsLow. With the start at 7 and the end at 3, the first comparison fails and the
// second holds, so the end becomes the low end with parameter 3.
void KyrSubdBooleanOperators::GetOrderedEdgeEnds(KyrVqEdge* edge, KyrCurve* curve,
                                                 double tolerance, KyrVqVertex** lowVertex,
                                                 KyrVqVertex** highVertex,
                                                 KyrPointOnEdgeCurve** lowPoint,
                                                 KyrPointOnEdgeCurve** highPoint,
                                                 KyrCrvParam* lowParam, KyrCrvParam* highParam,
                                                 double maxGap, bool strict) {
  if (!edge || !curve) KyrSubdBlockThrowInternalError();
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve* startPoint = edge->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* endPoint = edge->GetEndPointOnEdgeCurve();
  // Vertices and points are fetched by separate calls but used as pairs, start with start and end
  // with end, so all four must be present before anything is compared.
  if (!start || !end || !startPoint || !endPoint) KyrSubdBlockThrowInternalError();
  KyrCrvParam a, b;
  if (!startPoint->GetParam(curve, a) || !endPoint->GetParam(curve, b))
    KyrSubdBlockThrowInternalError();
  const KyrMathPoint atA = startPoint->GetMathPoint();
  const KyrMathPoint atB = endPoint->GetMathPoint();
  // False covers two outcomes: the end is strictly lower, or the two ends are at one place and
  // strict is off. In both the end is reported as the low one.
  bool startIsLow = false;
  if (KyrSubdCrvParamStrictlyLess(tolerance, a, b, &atA, &atB, maxGap)) {
    startIsLow = true;
  } else if (!KyrSubdCrvParamStrictlyLess(tolerance, b, a, &atB, &atA, maxGap) && strict) {
    // Two ends at one place have no order.
    KyrSubdBlockThrowInternalError();
  }
  // Outputs are written only after the last check that can raise an error, so a failed call leaves
  // the caller's variables as they were.
  if (lowVertex) *lowVertex = startIsLow ? start : end;
  if (highVertex) *highVertex = startIsLow ? end : start;
  if (lowPoint) *lowPoint = startIsLow ? startPoint : endPoint;
  if (highPoint) *highPoint = startIsLow ? endPoint : startPoint;
  if (lowParam) *lowParam = startIsLow ? a : b;
  if (highParam) *highParam = startIsLow ? b : a;
}

// Makes one pass over the set: each edge is filtered by curve, by usable vertices and by range,
// then added to the list, and its usable ends compete for the running extremes. The list is not
// cleared first, so entries the caller already put there remain.
void KyrSubdBooleanOperators::FindEdgesInCurveRange(
    double tolerance, KyrAdaptiveHashTable* edges, KyrCurve* curve, const KyrCrvParam& low,
    const KyrCrvParam& high, const KyrMathPoint* lowPoint, const KyrMathPoint* highPoint,
    KyrListPtrKyrEdge& found, KyrAdaptiveHashTable* allowedVertices, KyrVqVertex** lowest,
    KyrVqVertex** highest, KyrPointOnEdgeCurve** lowestPoint, KyrPointOnEdgeCurve** highestPoint,
    KyrCrvParam* lowestParam, KyrCrvParam* highestParam) {
  // Both bound points are dereferenced below to seed the running extremes, even when no extreme
  // output was asked for.
  if (!edges || !curve || !lowPoint || !highPoint) KyrSubdBlockThrowInternalError();
  const double half = std::fabs(high.GetParam() - low.GetParam()) / 2;
  const bool extremes =
      lowest || highest || lowestPoint || highestPoint || lowestParam || highestParam;
  // The running extremes start at the opposite bounds.
  struct Extreme {
    // Vertex, point, parameter and position are kept in one record so that a replacement swaps all
    // four together and the outputs describe the same end.
    KyrVqVertex* vertex = nullptr;
    KyrPointOnEdgeCurve* point = nullptr;
    KyrCrvParam param;
    KyrMathPoint position;
  } low_{nullptr, nullptr, high, *highPoint}, high_{nullptr, nullptr, low, *lowPoint};
  for (int i = 0; i < edges->Size(); ++i) {
    auto* edge = static_cast<KyrVqEdge*>(edges->Get(i));
    KyrEdgeCurve* edgeCurve = edge ? edge->GetCurve() : nullptr;
    // Edges on other curves are dropped here because the parameter lookup further down treats a
    // missing parameter as an internal error, not as a reason to skip.
    if (!edgeCurve || !edgeCurve->HasCurve(curve)) continue;
    KyrVqVertex* vertices[2] = {nullptr, nullptr};
    edge->GetVerticesImpl(&vertices[0], &vertices[1]);
    if (!vertices[0] || !vertices[1]) KyrSubdBlockThrowInternalError();
    bool usable[2];
    for (int k = 0; k < 2; ++k)
      usable[k] = !allowedVertices || allowedVertices->Locate(vertices[k]);
    // One usable vertex is enough to keep the edge as a candidate, yet both ends must still pass
    // the range test. The unusable end is merely barred from becoming an extreme.
    if (!usable[0] && !usable[1]) continue;
    KyrPointOnEdgeCurve* points[2] = {edge->GetStartPointOnEdgeCurve(),
                                      edge->GetEndPointOnEdgeCurve()};
    KyrCrvParam params[2];
    KyrMathPoint positions[2];
    for (int k = 0; k < 2; ++k) {
      if (!points[k] || !points[k]->GetParam(curve, params[k])) KyrSubdBlockThrowInternalError();
      positions[k] = points[k]->GetMathPoint();
    }
    bool inside = true;
    for (int k = 0; k < 2 && inside; ++k)
      inside = KyrSubdCrvParamLessOrEqual(tolerance, params[k], high, &positions[k], highPoint,
                                          half) &&
               KyrSubdCrvParamLessOrEqual(tolerance, low, params[k], lowPoint, &positions[k],
                                          half);
    if (!inside) continue;
    auto* publicEdge = static_cast<KyrEdge*>(edge->GetInterface());
    // The set holds model edges while the list holds their public interfaces, so uniqueness is
    // checked on the public edge.
    if (!found.Locate(publicEdge)) found.Append(publicEdge);
    if (!extremes) continue;
    for (int k = 0; k < 2; ++k) {
      if (!usable[k]) continue;
      const Extreme candidate{vertices[k], points[k], params[k], positions[k]};
      // Starting from the high bound, the first usable end that is lower or confused with it takes
      // over. In the range [0, 10] with edges 2 to 4 and 4 to 7, the low parameter goes from 10 to
      // 2 and stays there, because 4 is neither lower than 2 nor at the same place.
      if (params[k].GetParam() < low_.param.GetParam() ||
          KyrSubdCrvParamsAreConfused(tolerance, params[k], low_.param, &positions[k],
                                      &low_.position, half))
        low_ = candidate;
      // This is tested independently of the low side, so one usable vertex can become both the
      // lowest and the highest. For the edges 2 to 4 and 4 to 7 the high parameter goes 0, 2, 4,
      // 4, 7, the second 4 replacing the first because the two are confused.
      if (params[k].GetParam() > high_.param.GetParam() ||
          KyrSubdCrvParamsAreConfused(tolerance, params[k], high_.param, &positions[k],
                                      &high_.position, half))
        high_ = candidate;
    }
  }
  if (!extremes) return;
  if (lowest) *lowest = low_.vertex;
  if (highest) *highest = high_.vertex;
  if (lowestPoint) *lowestPoint = low_.point;
  if (highestPoint) *highestPoint = high_.point;
  if (lowestParam) *lowestParam = low_.param;
  if (highestParam) *highestParam = high_.param;
}

// Flattens the lists into parallel arrays with one entry per model edge, has the loop edges built
// from them, and moves the contents either during that building or in a separate pass after it,
// depending on the configured level.
void KyrSubdBooleanOperators::FillLoopWithEdgesFromCurveLists(
    KyrSoftwareConfiguration* configuration, KyrVqLoop* loop,
    const KyrSubdArrayVqEdgeP* const* curveLists, int listCount, KyrSubdArrayPCurveP& pcurves,
    KyrSubdArrayBoolean& orientations, double tolerance,
    KyrSubdArrayArrayOccurencePP* vertexArrays, KyrAdaptiveHashTable* allowed) {
  if (!configuration || !loop || (listCount > 0 && !curveLists)) KyrSubdBlockThrowInternalError();
  if (pcurves.GetCount() < listCount || orientations.GetCount() < listCount ||
      (vertexArrays && vertexArrays->GetCount() < listCount))
    KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("");
  int total = 0;
  for (int i = 0; i < listCount; ++i) {
    // The whole input is checked while counting, before the loop receives its first edge, so a
    // null list cannot leave it half built.
    if (!curveLists[i]) KyrSubdBlockThrowInternalError(0x2000d);
    total += curveLists[i]->GetCount();
  }
  KyrSubdArrayVqEdgeP flatEdges(total);
  KyrSubdArrayPCurveP flatCurves(total);
  KyrSubdArrayBoolean flatOrientations(total);
  KyrSubdArrayArrayOccurencePP flatVertices(total);
  for (int i = 0; i < listCount; ++i) {
    const KyrSubdArrayVqEdgeP& list = *curveLists[i];
    // The orientation of a list reverses the order of its edges but is also handed on unchanged
    // with each of them. A list e1, e2, e3 with orientation FALSE is laid out as e3, e2, e1, all
    // three carrying the list's p-curve.
    const bool forward = orientations[i] == KyrSubdBooleanTrue;
    for (int n = 0; n < list.GetCount(); ++n) {
      flatEdges.Add(list[forward ? n : list.GetCount() - 1 - n]);
      flatCurves.Add(pcurves[i]);
      flatOrientations.Add(orientations[i]);
      // A list without vertex array keeps its place with a null entry.
      if (vertexArrays) flatVertices.Add((*vertexArrays)[i]);
    }
  }
  if (level < KyrOrxVersionLevel_BooleanFastRun_PropagSymetry) {
    // All edges of one list share the same vertex array here: each edge takes out the contents
    // that lie on it and leaves the rest for the edges that follow.
    FillLoopWithEdgesFromCurves(loop, flatEdges, flatCurves, flatOrientations, tolerance, nullptr,
                                vertexArrays ? &flatVertices : nullptr, allowed);
  } else {
    HashTableAssocList edgesOfPCurves(pcurves.GetCount() * 3 / 2);
    // No vertex arrays are passed on this path, so the call only builds edges and records them by
    // p-curve. The contents are moved afterwards, once every new edge of a p-curve can be found in
    // the table.
    FillLoopWithEdgesFromCurves(loop, flatEdges, flatCurves, flatOrientations, tolerance,
                                &edgesOfPCurves, nullptr, nullptr);
    if (vertexArrays)
      ChangeContainerOfAllContents(configuration, tolerance, vertexArrays, &edgesOfPCurves,
                                   pcurves, allowed);
  }
  // The flat array only lent the caller's arrays.
  flatVertices.RemoveAllFrom(0);
  if (!vertexArrays) return;
  // A content still listed was not placed on a new edge, so the total must be zero before the
  // arrays are cleared; otherwise it would be dropped without notice.
  if (RetrieveTotalSize(vertexArrays) != 0) KyrSubdBlockThrowInternalError();
  ClearArraysOfOccurenceArrays(vertexArrays);
}

void KyrSubdBooleanOperators::FillLoopWithEdgesFromCurves(
    KyrVqLoop* loop, KyrSubdArrayVqEdgeP& curves, KyrSubdArrayPCurveP& pcurves,
    KyrSubdArrayBoolean& orientations, double tolerance, HashTableAssocList* edgesOfPCurves,
    KyrSubdArrayArrayOccurencePP* vertexArrays, KyrAdaptiveHashTable* allowed) {
  if (!loop) KyrSubdBlockThrowInternalError();
  // The loop must already belong to a face, because the direction in which the edges are added
  // depends on the orientation of that face.
  KyrSubdBoundingFace* bounded = loop->RetrieveFace();
  KyrVqFace* face = bounded ? bounded->GetVqFace() : nullptr;
  if (!face) KyrSubdBlockThrowInternalError();
  const int count = curves.GetCount();
  if (pcurves.GetCount() != count || orientations.GetCount() != count ||
      (vertexArrays && vertexArrays->GetCount() != count))
    KyrSubdBlockThrowInternalError();
  // The value 2 is turned into 0, which makes the product with the loop sign 0 and therefore
  // selects the backward order.
  int faceSign = face->GetGeometryOrientation();
  if (faceSign == 2)
    faceSign = 0;
  else if (faceSign != 1 && faceSign != -1)
    KyrSubdBlockThrowInternalError();
  // A loop with full location also counts as 0 and so runs backward. Otherwise the signs multiply:
  // a face at -1 with a reversed loop at -1 gives 1, hence forward, while a face at 1 with a
  // reversed loop gives -1, hence backward.
  const int loopSign =
      loop->GetLocation() == KyrLocationFull ? 0 : (loop->IsReversedInFace() ? -1 : 1);
  const bool forward = faceSign * loopSign == 1;
  for (int n = 0; n < count; ++n) {
    // Going backward, three entries are taken as 2, 1, 0. Only the order of insertion changes;
    // every array is read at the same k, so edge, p-curve, orientation and contents stay matched.
    const int k = forward ? n : count - 1 - n;
    KyrSubdEdgeCurve* made = AddBoundingEdgeInLoop(curves[k], loop, pcurves[k],
                                                   static_cast<short>(orientations[k]));
    if (!made) KyrSubdBlockThrowInternalError();
    // Edges made from one list share a p-curve, so several edges can be associated with the same
    // key.
    if (edgesOfPCurves) edgesOfPCurves->AddAssoc(pcurves[k], static_cast<KyrSubdEdge*>(made));
    if (vertexArrays && (*vertexArrays)[k])
      FillEdgeWithVertices(tolerance, (*vertexArrays)[k], made, pcurves[k], allowed);
  }
}

// Orders the ends of the new edge along the curve, decides for each content whether it belongs to
// the low end, the high end or the inside, and relinks it there. Contents that do not fit stay in
// the array, so the caller can offer the same array to the next edge.
void KyrSubdBooleanOperators::FillEdgeWithVertices(double tolerance,
                                                   KyrSubdArrayOccurenceP* vertices,
                                                   KyrSubdEdge* edge, KyrCurve* curve,
                                                   KyrAdaptiveHashTable* allowed) {
  if (!vertices || !curve || !KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (vertices->GetCount() == 0) return;
  KyrCrvParam tS, tF;
  KyrMathPoint pS = PointOf(edge->GetStart(), curve, tS)->GetMathPoint();
  KyrMathPoint pF = PointOf(edge->GetEnd(), curve, tF)->GetMathPoint();
  // The ends along the curve: the start is low unless its parameter is not lower, the two ends
  // at one place (equal parameters, points within the tolerance) keeping the start low.
  const bool swap = !(tS < tF) && !(tS == tF && pS.DistanceTo(pF) <= tolerance);
  // Vertex, parameter and point are all chosen by the same flag so that they keep describing one
  // end. With the start at 9 and the end at 4, low is the edge's end, tLow is 4, tHigh is 9 and
  // half is 2.5.
  KyrSubdBoundingVertex* low = swap ? edge->GetEnd() : edge->GetStart();
  KyrSubdBoundingVertex* high = swap ? edge->GetStart() : edge->GetEnd();
  const KyrCrvParam tLow = swap ? tF : tS;
  const KyrCrvParam tHigh = swap ? tS : tF;
  const KyrMathPoint pLow = swap ? pF : pS;
  const KyrMathPoint pHigh = swap ? pS : pF;
  const double half = std::fabs(tHigh.GetParam() - tLow.GetParam()) / 2;

  // Moved contents are gathered here and removed after the loop, because removing them during the
  // loop would shift the entries behind the index and skip some.
  KyrSubdArrayOccurenceP moved;
  for (int i = 0; i < vertices->GetCount(); ++i) {
    KyrSubdOccurence* content = (*vertices)[i];
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdOccurence* holder = content->GetContainer();
    if (!holder) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionVertex* vertex = content->CastToIntersectionVertex()) {
      KyrPointOnEdgeCurve* own = vertex->RetrievePOEC();
      KyrCrvParam t;
      if (!own || !own->GetParam(curve, t)) KyrSubdBlockThrowInternalError();
      const KyrMathPoint p = own->GetMathPoint();
      // Being near an end needs both a small 3D distance and a parameter gap of at most half the
      // edge's range, so on a closed curve a vertex at the seam is not matched to an end on
      // parameter alone or on position alone.
      const bool nearLow = KyrSubdCrvParamsAreConfused(tolerance, t, tLow, &p, &pLow, half);
      const bool nearHigh = KyrSubdCrvParamsAreConfused(tolerance, t, tHigh, &p, &pHigh, half);
      KyrVqCell* lowCell = low->GetClass();
      KyrVqCell* highCell = high->GetClass();
      if (!lowCell || !highCell) KyrSubdBlockThrowInternalError();
      const bool usableLow = !allowed || allowed->Locate(lowCell);
      const bool usableHigh = !allowed || allowed->Locate(highCell);
      // A vertex near an end that is not usable stays where it is, even if its parameter is
      // strictly inside, because the third case demands that it be near neither end. A vertex near
      // both ends also stays, having no single destination.
      const bool moves = (nearLow && !nearHigh && usableLow) ||
                         (nearHigh && !nearLow && usableHigh) ||
                         (tLow < t && t < tHigh && !nearLow && !nearHigh);
      if (!moves) continue;
      // The unlink must match the way the old container holds the vertex: an edge curve holds it
      // as a content one dimension lower, a bounding vertex as one of the same dimension. It is
      // done before the content is linked to its new container.
      if (holder->IsEC() == KyrSubdBooleanTrue)
        holder->UnlinkLowerDimContent(content, 0);
      else if (holder->CastToBoundingVertex())
        holder->UnlinkIsoDimContent(content, 0);
      else
        KyrSubdBlockThrowInternalError();
      // The condition above lets through at most one of nearLow and nearHigh, so the order of
      // these tests does not decide anything.
      if (nearLow)
        low->LinkIsoDimContent(content, 0);
      else if (nearHigh)
        high->LinkIsoDimContent(content, 0);
      else
        edge->LinkLowerDimContent(content, 0);
    } else if (KyrSubdEdge* confused =
                   content->CastToConfusedEdge() ? content->CastToEdge() : nullptr) {
      // A confused edge is accepted by range alone; the table of allowed vertices is not consulted
      // for it.
      if (!IsEdgeInCurveRange(tolerance, confused, curve, tLow, tHigh, &pLow, &pHigh)) continue;
      holder->UnlinkIsoDimContent(content, 0);
      edge->LinkIsoDimContent(content, 0);
    } else {
      KyrSubdBlockThrowInternalError();
    }
    // The old container's cell is to be looked at again.
    if (KyrVqCell* cell = holder->GetClass()) {
      cell->SetTouched(false);
      if (KyrVqEdge* model = cell->CastToEdge()) model->SetReportDone(KyrSubdBooleanFalse);
    }
    moved.Add(content);
  }
  // Entries are removed by identity, not by index, so earlier removals do not disturb later ones.
  for (int i = 0; i < moved.GetCount(); ++i) vertices->Remove(moved[i]);
}

void KyrSubdBooleanOperators::RetrieveAllOccurrencesOfCell(KyrVqCell* cell,
                                                          KyrSubdArrayOccurenceP& occurrences) {
  if (!cell) KyrSubdBlockThrowInternalError();
  _CollectOccurenceContainers(cell, cell->GetDimension(), occurrences);
}

void KyrSubdBooleanOperators::GetAllLinkedOccurrences(KyrSubdOccurence* occurrence,
                                                      KyrSubdArrayOccurenceP& occurrences) {
  if (!occurrence) KyrSubdBlockThrowInternalError();
  // The array behind the occurrence's tagged contents word, then the contents of the dimension
  // below, then those of two dimensions below.
  const KyrSubdArrayOccurenceP* lists[3] = {occurrence->GetIsoDimContents(),
                                            occurrence->GetLowerDimContents(),
                                            occurrence->GetLower2DimContents()};
  for (const KyrSubdArrayOccurenceP* list : lists) {
    // A missing list means there are no contents of that dimension, whereas a null entry inside a
    // list is an error.
    if (!list) continue;
    for (int i = 0; i < list->GetCount(); ++i) {
      if (!(*list)[i]) KyrSubdBlockThrowInternalError(0x2000d);
      occurrences.Add((*list)[i]);
    }
  }
}

// Recurses from face to edges to vertices, appending without a check for duplicates. In a closed
// loop of three edges each of the three vertices is reached from two edges, so its contents are
// appended twice.
void KyrSubdBooleanOperators::_CollectOccurenceContainers(KyrVqCell* cell, int dimension,
                                                          KyrSubdArrayOccurenceP& occurrences) {
  if (!cell) KyrSubdBlockThrowInternalError();
  if (dimension == 2) {
    KyrVqFace* face = cell->CastToFace();
    KyrSubdFaceSurface* engine = face ? face->GetSubdFace() : nullptr;
    if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
    GetAllLinkedOccurrences(engine, occurrences);
    KyrVqLocatedDomains* domains = engine->GetDomains();
    for (int i = 0; domains && i < domains->Size(); ++i) {
      KyrVqDomain* domain = (*domains)[i];
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      // Domains that are not loops contribute nothing and are passed over.
      if (!loop) continue;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      // The walk ends either when there is no next edge or when it returns to the first one, which
      // covers both open and closed chains.
      for (KyrSubdBoundingEdge* edge = first; edge;) {
        KyrVqEdge* model = edge->GetVqEdge();
        if (!model) KyrSubdBlockThrowInternalError();
        _CollectOccurenceContainers(model, 1, occurrences);
        edge = loop->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
    }
  } else if (dimension == 1) {
    KyrVqEdge* edge = cell->CastToEdge();
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrSubdArrayMemEdgeP& pieces = edge->GetOccurences();
    for (int i = 0; i < pieces.GetCount(); ++i) {
      if (!pieces[i]) KyrSubdBlockThrowInternalError(0x2000d);
      GetAllLinkedOccurrences(pieces[i], occurrences);
    }
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (!start || !end) KyrSubdBlockThrowInternalError();
    _CollectOccurenceContainers(start, 0, occurrences);
    _CollectOccurenceContainers(end, 0, occurrences);
  } else if (dimension == 0) {
    KyrVqVertex* vertex = cell->CastToVertex();
    if (!vertex) KyrSubdBlockThrowInternalError();
    KyrSubdArrayMemVertexP& engine = vertex->GetSubdVertices();
    for (int i = 0; i < engine.GetCount(); ++i) {
      if (!engine[i]) KyrSubdBlockThrowInternalError(0x2000d);
      GetAllLinkedOccurrences(engine[i], occurrences);
    }
  } else {
    KyrSubdBlockThrowInternalError();
  }
}

namespace {

// The end of `edge` whose class is `cell`, null when neither is.
KyrSubdBoundingVertex* EndOfClass(KyrSubdEdge* edge, KyrVqCell* cell) {
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!start || !end) KyrSubdBlockThrowInternalError();
  // The start is tested first, so an edge whose two ends share one class answers its start.
  if (start->GetClass() == cell) return start;
  if (end->GetClass() == cell) return end;
  return nullptr;
}

// The edge of the vertex adjacent to `end` (null when it has none), which must be an edge curve.
KyrSubdEdge* EdgeAcross(KyrSubdBoundingVertex* end) {
  if (!end) KyrSubdBlockThrowInternalError();
  // A missing adjacent vertex is a normal end of the chain and gives null, while a missing end is
  // an error. FollowEdgeChain relies on that error when EndOfClass finds no match.
  KyrSubdBoundingVertex* adjacent = end->GetAdjacentVertex();
  KyrSubdEdge* next = adjacent ? adjacent->GetEdge() : nullptr;
  if (next && !next->CastToEdgeCurve()) KyrSubdBlockThrowInternalError();
  return next;
}

// Appends `occurrence`'s contents of the dimension below, then its same-dimension contents, to
// `into`, each once and only while live.
void AddContentsAround(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& into) {
  for (const KyrSubdArrayOccurenceP* list :
       {occurrence->GetLowerDimContents(), occurrence->GetIsoDimContents()}) {
    for (int i = 0; list && i < list->GetCount(); ++i) {
      KyrSubdOccurence* each = (*list)[i];
      // The search covers everything already in the target array, so calling this repeatedly with
      // one array removes duplicates across edges and ends as well.
      if (KyrSubdOccurence::IsLive(each) && into.Find(each) < 0) into.Add(each);
    }
  }
}

}  // namespace

// The state is a pair: the vertex class where the walk stands and the edge it has just arrived at.
// If the start leads across V1 to an edge in both tables, the walk passes to V2; if the edge
// across V2 is in only one table, that edge is answered provided V2 is in the result table, and V1
// and V2 are recorded as visited.
KyrSubdEdge* KyrSubdBooleanOperators::FollowEdgeChain(KyrSubdEdge* start, KyrVqCell* startClass,
                                                      KyrAdaptiveHashTable* a,
                                                      KyrAdaptiveHashTable* b,
                                                      KyrAdaptiveHashTable* result,
                                                      KyrAdaptiveHashTable* visited) {
  if (!a || !b || !result || !visited) KyrSubdBlockThrowInternalError();
  visited->Insert(startClass);
  KyrSubdEdge* current = start;
  KyrVqCell* cell = startClass;
  // Counts arrivals at the start edge: the first is the departure, the second means the chain has
  // closed, and the answer is null.
  int atStart = 0;
  // Edges met apart from the start: a chain that turns round without passing the start again
  // stops where it would repeat itself.
  KyrSubdArrayOccurenceP met;
  while (current && cell) {
    KyrSubdEdge* next = nullptr;
    if (current != start) {
      if (met.Find(current) >= 0) {
        current = nullptr;
        break;
      }
      met.Add(current);
      const bool inA = a->Locate(current->GetClass()) != 0;
      const bool inB = b->Locate(current->GetClass()) != 0;
      // Exactly one table holds this edge, so it is the candidate answer. The class was recorded
      // when the walk reached it, so leaving before the insertion below loses nothing.
      if (inA != inB) break;
      if (inA) {
        // Through the edge: the class of its other end, then across that end.
        KyrSubdBoundingVertex* here = EndOfClass(current, cell);
        if (!here) KyrSubdBlockThrowInternalError();
        KyrSubdBoundingVertex* there =
            here == current->GetStart() ? current->GetEnd() : current->GetStart();
        // This is the one place where the class changes; the other branches turn around the same
        // vertex.
        cell = there->GetClass();
        next = EdgeAcross(there);
      } else {
        // Over to the one other edge curve of the same model edge, then across its end here.
        KyrVqEdge* model = current->GetClass() ? current->GetClass()->CastToEdge() : nullptr;
        if (!model) KyrSubdBlockThrowInternalError();
        KyrSubdArrayMemEdgeP& pieces = model->GetOccurences();
        KyrSubdEdge* other = nullptr;
        for (int i = 0; i < pieces.GetCount(); ++i) {
          KyrSubdEdge* piece = pieces[i];
          if (!piece || piece == current || !piece->CastToEdgeCurve()) continue;
          if (other) KyrSubdBlockThrowInternalError();
          other = piece;
        }
        // Leaves the loop with the current edge still set, so it can be the answer if the class is
        // in the result table.
        if (!other) break;
        next = EdgeAcross(EndOfClass(other, cell));
      }
    } else {
      if (++atStart == 2) {
        current = nullptr;
        break;
      }
      next = EdgeAcross(EndOfClass(start, cell));
    }
    visited->Insert(cell);
    // A null next edge ends the loop with nothing current, so a chain that runs out gives null
    // whatever class it reached.
    current = next;
  }
  return current && result->Locate(cell) ? current : nullptr;
}

KyrSubdArrayArrayOccurencePP* KyrSubdBooleanOperators::RetrieveBorderSubstitutionOccurences(
    KyrSubdArrayArrayOccurencePP* groups) {
  if (!groups) return nullptr;
  // The result keeps one array per group at the same index, and empty arrays are kept as long as
  // some other group has contents.
  auto* found = new KyrSubdArrayArrayOccurencePP(groups->GetCount());
  if (!found) KyrSubdBlockThrowInternalError();
  try {
    for (int i = 0; i < groups->GetCount(); ++i) {
      KyrSubdArrayOccurenceP* group = (*groups)[i];
      if (!group) KyrSubdBlockThrowInternalError(0x2000d);
      auto* around = new KyrSubdArrayOccurenceP();
      // The new array is handed to the result before it is filled, so that the cleanup in the
      // catch block reaches it if a later entry raises an error.
      found->Add(around);
      for (int k = 0; k < group->GetCount(); ++k) {
        KyrSubdOccurence* each = (*group)[k];
        if (!each) KyrSubdBlockThrowInternalError(0x2000d);
        // A dead edge is skipped, but a dead end on a live edge is an error. The null test comes
        // before this one so that a null entry is reported and not skipped as dead.
        if (!KyrSubdOccurence::IsLive(each)) continue;
        KyrSubdEdge* edge = each->CastToEdge();
        if (!edge) KyrSubdBlockThrowInternalError();
        AddContentsAround(edge, *around);
        KyrSubdBoundingVertex* ends[2] = {edge->GetStart(), edge->GetEnd()};
        for (KyrSubdBoundingVertex* end : ends) {
          if (!KyrSubdOccurence::IsLive(end)) KyrSubdBlockThrowInternalError();
          AddContentsAround(end, *around);
        }
      }
    }
  } catch (...) {
    ClearArraysOfOccurenceArrays(found);
    delete found;
    throw;
  }
  // Null tells the caller that there is nothing to substitute, so the empty arrays and their
  // holder are released here.
  if (RetrieveTotalSize(found) != 0) return found;
  ClearArraysOfOccurenceArrays(found);
  delete found;
  return nullptr;
}
