// Parameter ranges on a curve for the substitution of face borders: whether an engine edge lies
// inside a range, the ends of a model edge ordered along a curve. The loop construction from
// curves, the occurrence walks and the container changes that the same substitution uses are
// owed.

#include "KyrSubdBooleanOperators_CurveRanges.h"

#include <cmath>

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
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The point on an edge curve that the live engine vertex `vertex` rests on, with its parameter
// on `curve` in `param`; any missing link is an internal error.
KyrPointOnEdgeCurve* PointOf(KyrSubdBoundingVertex* vertex, KyrCurve* curve, KyrCrvParam& param) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  // A vertex may rest on another kind of point; only a point on an edge curve can give a parameter
  // on `curve`, so a failed cast is an error like a missing point.
  auto* point = dynamic_cast<KyrPointOnEdgeCurve*>(vertex->GetSupportPoint());
  if (!point || !point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return point;
}

}  // namespace

// Tests the two ends of the edge against both bounds, so the direction of the edge along the curve
// does not matter. The course of the edge between its ends is not looked at.
bool KyrSubdBooleanOperators::IsEdgeInCurveRange(double tolerance, KyrSubdEdge* edge,
                                                 KyrCurve* curve, const KyrCrvParam& low,
                                                 const KyrCrvParam& high,
                                                 const KyrMathPoint* lowPoint,
                                                 const KyrMathPoint* highPoint) {
  if (!edge || !curve) KyrSubdBlockThrowInternalError();
  KyrCrvParam a, b;
  // The point is copied by value, so its address can be handed to the comparisons below.
  const KyrMathPoint atA = PointOf(edge->GetStart(), curve, a)->GetMathPoint();
  const KyrMathPoint atB = PointOf(edge->GetEnd(), curve, b)->GetMathPoint();
  // A parameter is confused with a bound within half the range's length.
  const double half = std::fabs(high.GetParam() - low.GetParam()) / 2;
  // With a range of 2 to 6, ends at 3 and 5 pass. An end at 7 passes only when its point lies
  // within `tolerance` of `highPoint`, the gap of 1 being under the cap of 2. The comparisons need
  // both bound points, so a null one is an internal error there.
  return KyrSubdCrvParamLessOrEqual(tolerance, a, high, &atA, highPoint, half) &&
         KyrSubdCrvParamLessOrEqual(tolerance, b, high, &atB, highPoint, half) &&
         KyrSubdCrvParamLessOrEqual(tolerance, low, a, lowPoint, &atA, half) &&
         KyrSubdCrvParamLessOrEqual(tolerance, low, b, lowPoint, &atB, half);
}

// Reads the parameters of both ends on `curve`, decides once which end is lower, and fills all
// outputs from that one decision so that vertex, point and parameter stay together. Each output
// pointer may be null.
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
  // An edge must have two vertices and two points here, even if the caller asks for one end only.
  if (!start || !end || !startPoint || !endPoint) KyrSubdBlockThrowInternalError();
  KyrCrvParam a, b;
  // Each end point must know `curve`; otherwise the two parameters could not be compared.
  if (!startPoint->GetParam(curve, a) || !endPoint->GetParam(curve, b))
    KyrSubdBlockThrowInternalError();
  const KyrMathPoint atA = startPoint->GetMathPoint();
  const KyrMathPoint atB = endPoint->GetMathPoint();
  // False covers two cases: the end is lower, or both ends are one place and `strict` is off. For
  // a = 4 and b = 1 the end is reported as low; for a = b without `strict` it is the end again, by
  // convention rather than by order.
  bool startIsLow = false;
  // A `maxGap` of -1 lifts the limit on the parameter gap, so the closed ends of a curve then
  // count as one place.
  if (KyrSubdCrvParamStrictlyLess(tolerance, a, b, &atA, &atB, maxGap)) {
    startIsLow = true;
  } else if (!KyrSubdCrvParamStrictlyLess(tolerance, b, a, &atB, &atA, maxGap) && strict) {
    // Two ends at one place have no order.
    KyrSubdBlockThrowInternalError();
  }
  if (lowVertex) *lowVertex = startIsLow ? start : end;
  if (highVertex) *highVertex = startIsLow ? end : start;
  if (lowPoint) *lowPoint = startIsLow ? startPoint : endPoint;
  if (highPoint) *highPoint = startIsLow ? endPoint : startPoint;
  if (lowParam) *lowParam = startIsLow ? a : b;
  if (highParam) *highParam = startIsLow ? b : a;
}

// Appends to `found` the public edges of `edges` that lie on `curve` with both ends in the range,
// and on request tracks the lowest and highest usable ends among them. The table must hold
// KyrVqEdge pointers, since its entries are cast without a check.
void KyrSubdBooleanOperators::FindEdgesInCurveRange(
    double tolerance, KyrAdaptiveHashTable* edges, KyrCurve* curve, const KyrCrvParam& low,
    const KyrCrvParam& high, const KyrMathPoint* lowPoint, const KyrMathPoint* highPoint,
    KyrListPtrKyrEdge& found, KyrAdaptiveHashTable* allowedVertices, KyrVqVertex** lowest,
    KyrVqVertex** highest, KyrPointOnEdgeCurve** lowestPoint, KyrPointOnEdgeCurve** highestPoint,
    KyrCrvParam* lowestParam, KyrCrvParam* highestParam) {
  if (!edges || !curve || !lowPoint || !highPoint) KyrSubdBlockThrowInternalError();
  // Same cap as in IsEdgeInCurveRange, so both procedures judge a range alike.
  const double half = std::fabs(high.GetParam() - low.GetParam()) / 2;
  // One requested output is enough to turn the tracking on.
  const bool extremes =
      lowest || highest || lowestPoint || highestPoint || lowestParam || highestParam;
  // The running extremes start at the opposite bounds.
  struct Extreme {
    // Stays null until an end takes the place, which is how the caller can tell that no usable end
    // was found.
    KyrVqVertex* vertex = nullptr;
    KyrPointOnEdgeCurve* point = nullptr;
    KyrCrvParam param;
    // Kept beside the parameter because the confusion test compares 3D points too.
    KyrMathPoint position;
  } low_{nullptr, nullptr, high, *highPoint}, high_{nullptr, nullptr, low, *lowPoint};
  // With a range of 2 to 6, the low record starts at 6 and the high one at 2. A first end at 3
  // replaces both; a next end at 5 replaces the high one only, which leaves 3 and 5.
  for (int i = 0; i < edges->Size(); ++i) {
    auto* edge = static_cast<KyrVqEdge*>(edges->Get(i));
    KyrEdgeCurve* edgeCurve = edge ? edge->GetCurve() : nullptr;
    // An edge without curve, or one whose edge curve does not include `curve`, has no parameter to
    // compare and is skipped without error.
    if (!edgeCurve || !edgeCurve->HasCurve(curve)) continue;
    KyrVqVertex* vertices[2] = {nullptr, nullptr};
    edge->GetVerticesImpl(&vertices[0], &vertices[1]);
    if (!vertices[0] || !vertices[1]) KyrSubdBlockThrowInternalError();
    bool usable[2];
    for (int k = 0; k < 2; ++k)
      usable[k] = !allowedVertices || allowedVertices->Locate(vertices[k]);
    // Without `allowedVertices` both ends are usable. With it, an edge needs one allowed end to be
    // considered at all, and fails to reach `found` when it has none.
    if (!usable[0] && !usable[1]) continue;
    KyrPointOnEdgeCurve* points[2] = {edge->GetStartPointOnEdgeCurve(),
                                      edge->GetEndPointOnEdgeCurve()};
    KyrCrvParam params[2];
    KyrMathPoint positions[2];
    // Both ends are read, the unusable one included, because the range test below needs the whole
    // edge inside.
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
    // The search keeps an edge from being listed twice, also when the caller's list already held
    // it.
    if (!found.Locate(publicEdge)) found.Append(publicEdge);
    if (!extremes) continue;
    for (int k = 0; k < 2; ++k) {
      // An end that is not allowed helped to place the edge in the range but must not become an
      // extreme.
      if (!usable[k]) continue;
      const Extreme candidate{vertices[k], points[k], params[k], positions[k]};
      // The confusion test lets an end lying at the upper bound replace the starting record, which
      // a plain "less than" would refuse, leaving the vertex null. It also means that of two ends
      // at one place the later one is kept.
      if (params[k].GetParam() < low_.param.GetParam() ||
          KyrSubdCrvParamsAreConfused(tolerance, params[k], low_.param, &positions[k],
                                      &low_.position, half))
        low_ = candidate;
      // The mirror of the test above; one end can pass both and become lowest and highest at once.
      if (params[k].GetParam() > high_.param.GetParam() ||
          KyrSubdCrvParamsAreConfused(tolerance, params[k], high_.param, &positions[k],
                                      &high_.position, half))
        high_ = candidate;
    }
  }
  if (!extremes) return;
  // When no usable end was met, the vertices and points come out null and the parameters are the
  // opposite bounds: for a range of 2 to 6, lowest 6 and highest 2. Test a vertex or point before
  // using the parameters.
  if (lowest) *lowest = low_.vertex;
  if (highest) *highest = high_.vertex;
  if (lowestPoint) *lowestPoint = low_.point;
  if (highestPoint) *highestPoint = high_.point;
  if (lowestParam) *lowestParam = low_.param;
  if (highestParam) *highestParam = high_.param;
}

// The parameters stay unnamed here and in the other procedures that hold nothing but the macro,
// since no line reads them.
void KyrSubdBooleanOperators::FillLoopWithEdgesFromCurveLists(
    KyrSoftwareConfiguration*, KyrVqLoop*, const KyrSubdArrayCurveP* const*, int,
    KyrSubdArrayPCurveP&, KyrSubdArrayBoolean&, double, KyrSubdArrayArrayOccurencePP*,
    KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::FillLoopWithEdgesFromCurveLists");
}

void KyrSubdBooleanOperators::FillLoopWithEdgesFromCurves(KyrVqLoop*, KyrSubdArrayCurveP&,
                                                          KyrSubdArrayPCurveP&,
                                                          KyrSubdArrayBoolean&, double,
                                                          HashTableAssocList*,
                                                          KyrSubdArrayArrayOccurencePP*,
                                                          KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::FillLoopWithEdgesFromCurves");
}

void KyrSubdBooleanOperators::FillEdgeWithVertices(double, KyrSubdArrayOccurenceP*, KyrSubdEdge*,
                                                   KyrCurve*, KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::FillEdgeWithVertices");
}

// Enters the walk at the cell's own dimension. The null test must come before the call, whose
// arguments already read the cell.
void KyrSubdBooleanOperators::RetrieveAllOccurrencesOfCell(KyrVqCell* cell,
                                                          KyrSubdArrayOccurenceP& occurrences) {
  if (!cell) KyrSubdBlockThrowInternalError();
  _CollectOccurenceContainers(cell, cell->GetDimension(), occurrences);
}

// Appends the direct contents of one occurrence, list by list in the order below, without
// descending into what those contents hold themselves. Entries already in `occurrences` are kept.
void KyrSubdBooleanOperators::GetAllLinkedOccurrences(KyrSubdOccurence* occurrence,
                                                      KyrSubdArrayOccurenceP& occurrences) {
  if (!occurrence) KyrSubdBlockThrowInternalError();
  // The array behind the occurrence's tagged contents word, then the contents of the dimension
  // below, then those of two dimensions below.
  const KyrSubdArrayOccurenceP* lists[3] = {occurrence->GetIsoDimContents(),
                                            occurrence->GetLowerDimContents(),
                                            occurrence->GetLower2DimContents()};
  for (const KyrSubdArrayOccurenceP* list : lists) {
    // An absent list just means no contents of that kind, whereas a null entry inside a list is an
    // internal error.
    if (!list) continue;
    for (int i = 0; i < list->GetCount(); ++i) {
      if (!(*list)[i]) KyrSubdBlockThrowInternalError(0x2000d);
      occurrences.Add((*list)[i]);
    }
  }
}

// Descends from a face to the edges of its loops and from an edge to its two vertices, collecting
// linked occurrences at each stage. `dimension` must match the kind of the cell, since it selects
// the cast. Repeats are not filtered here: a triangular face leads to three edges and six vertex
// visits, two for each corner.
void KyrSubdBooleanOperators::_CollectOccurenceContainers(KyrVqCell* cell, int dimension,
                                                          KyrSubdArrayOccurenceP& occurrences) {
  if (!cell) KyrSubdBlockThrowInternalError();
  if (dimension == 2) {
    KyrVqFace* face = cell->CastToFace();
    KyrSubdFaceSurface* engine = face ? face->GetSubdFace() : nullptr;
    // The face must have a live engine face, as its contents and its domains are both read from
    // it.
    if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
    GetAllLinkedOccurrences(engine, occurrences);
    KyrVqLocatedDomains* domains = engine->GetDomains();
    // The null test sits in the loop condition, so a face without domains still has its own
    // contents collected.
    for (int i = 0; domains && i < domains->Size(); ++i) {
      KyrVqDomain* domain = (*domains)[i];
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      // Domains that are not loops are passed over, and nothing is collected from them.
      if (!loop) continue;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      // An empty loop gives a null first edge and no pass at all. The walk ends at a null next
      // edge or on coming back to `first`, so the chain must do one or the other.
      for (KyrSubdBoundingEdge* edge = first; edge;) {
        KyrVqEdge* model = edge->GetVqEdge();
        if (!model) KyrSubdBlockThrowInternalError();
        _CollectOccurenceContainers(model, 1, occurrences);
        edge = loop->GetNextEdgeInDomain(edge);
        // Tested after the step rather than in the loop condition, where it would stop the walk
        // before its first edge.
        if (edge == first) break;
      }
    }
  } else if (dimension == 1) {
    KyrVqEdge* edge = cell->CastToEdge();
    if (!edge) KyrSubdBlockThrowInternalError();
    // A model edge may be made of several engine edges; the contents of each are collected before
    // the vertices are visited.
    KyrSubdArrayMemEdgeP& pieces = edge->GetOccurences();
    for (int i = 0; i < pieces.GetCount(); ++i) {
      if (!pieces[i]) KyrSubdBlockThrowInternalError(0x2000d);
      GetAllLinkedOccurrences(pieces[i], occurrences);
    }
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (!start || !end) KyrSubdBlockThrowInternalError();
    // When a closed edge has one vertex for both ends, that vertex is visited twice.
    _CollectOccurenceContainers(start, 0, occurrences);
    _CollectOccurenceContainers(end, 0, occurrences);
  } else if (dimension == 0) {
    KyrVqVertex* vertex = cell->CastToVertex();
    if (!vertex) KyrSubdBlockThrowInternalError();
    // The descent ends here: a vertex has no lower cells, only its engine vertices to read.
    KyrSubdArrayMemVertexP& engine = vertex->GetSubdVertices();
    for (int i = 0; i < engine.GetCount(); ++i) {
      if (!engine[i]) KyrSubdBlockThrowInternalError(0x2000d);
      GetAllLinkedOccurrences(engine[i], occurrences);
    }
  } else {
    // A volume, of dimension 3, ends here too: the walk starts at a face at the highest.
    KyrSubdBlockThrowInternalError();
  }
}

// A pointer is promised but no return statement follows the macro, so control must not come back
// from it; the same goes for the later procedures that return a value.
KyrSubdEdge* KyrSubdBooleanOperators::FollowEdgeChain(KyrSubdEdge*, KyrVqCell*,
                                                      KyrAdaptiveHashTable*,
                                                      KyrAdaptiveHashTable*,
                                                      KyrAdaptiveHashTable*,
                                                      KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::FollowEdgeChain");
}

KyrSubdArrayArrayOccurencePP* KyrSubdBooleanOperators::RetrieveBorderSubstitutionOccurences(
    KyrSubdArrayArrayOccurencePP*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::RetrieveBorderSubstitutionOccurences");
}

void KyrSubdBooleanOperators::ChangeContainerOfAllContents(KyrSoftwareConfiguration*, double,
                                                           KyrSubdArrayArrayOccurencePP*,
                                                           HashTableAssocList*,
                                                           KyrSubdArrayPCurveP&,
                                                           KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::ChangeContainerOfAllContents");
}

void KyrSubdBooleanOperators::ChangeContainerOfContent(KyrSoftwareConfiguration*, double,
                                                       KyrSubdOccurence*, HashTableAssocList*,
                                                       KyrPCurve*, KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::ChangeContainerOfContent");
}

KyrShell* KyrSubdBooleanOperators::CreateOneFaceShellCutByEdges(KyrGeoFactory*,
                                                                KyrSoftwareConfiguration*,
                                                                KyrSurface*, KyrListPtrKyrEdge&,
                                                                KyrBody*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::CreateOneFaceShellCutByEdges");
}

KyrSubdIntersectionEdge* KyrSubdBooleanOperators::CreateOrderedIntersectionEdge(KyrVqEdge*,
                                                                                KyrSubdFace*,
                                                                                KyrPCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::CreateOrderedIntersectionEdge");
}

// Takes its bounds as parameters and points on the edge curve, the same kinds that
// FindEdgesInCurveRange hands out for its extremes.
int KyrSubdBooleanOperators::EdgesCoverCurveSegment(double, KyrCurve*, const KyrCrvParam&,
                                                    const KyrCrvParam&, KyrPointOnEdgeCurve*,
                                                    KyrPointOnEdgeCurve*, KyrSubdArrayVqEdgeP&) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::EdgesCoverCurveSegment");
}
