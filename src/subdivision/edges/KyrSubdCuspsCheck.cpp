// Checks of laid-down wires: free ends of the result edges and uncovered stretches of a wire.

#include "KyrSubdCuspsCheck.h"

#include <algorithm>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"
#include "TopologicalBasic.h"

namespace {
constexpr unsigned int kEdgeTypeCode = 0x8011005;
}  // namespace

int KyrSubdCompareCurvePieces(const KyrSubdCurvePiece* first, const KyrSubdCurvePiece* second) {
  if (!first || !second || first == second) return 0;
  if (first->curve != second->curve) KyrSubdBlockThrowInternalError();
  if (first->start < second->start) return -1;
  if (second->start < first->start) return 1;
  return 0;
}

int KyrSubdFindFreeWireEnds(KyrSubdArrayOccurenceP* occurrences, KyrListPtrKyrCell* cells) {
  if (!occurrences) return 0;
  // Model vertex -> the model edges of the array that reach it.
  // An edge met through several occurrences counts once at each of its vertices.
  HashTableAssocList edgesAt(31);
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = occurrence->CastToEdge();
    KyrVqCell* cell = edge ? edge->GetClass() : nullptr;
    if (!cell || !cell->IsATypeOf(kEdgeTypeCode)) continue;
    auto* model = static_cast<KyrVqEdge*>(cell);
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    model->GetVerticesImpl(&start, &end);
    if (start) edgesAt.AddAssoc(start, model);
    if (end) edgesAt.AddAssoc(end, model);
  }
  int found = 0;
  for (int k = 0; k < edgesAt.Size(); ++k) {
    auto* vertex = static_cast<KyrVqVertex*>(edgesAt.Get(k));
    KyrListPtrOrxVoid* edges = edgesAt.LocateAssoc(vertex);
    if (!edges || edges->Size() != 1) continue;
    auto* model = static_cast<KyrVqEdge*>((*edges)[1]);
    if (!model) KyrSubdBlockThrowInternalError();
    if (vertex->IsOnBoundaryShell() == KyrSubdBooleanTrue) continue;
    if (vertex->IsProjectionOfExtremityWire() == KyrSubdBooleanTrue) continue;
    if (cells) cells->Append(static_cast<KyrCell*>(model->GetInterface()));
    found = 1;
  }
  return found;
}

namespace {

constexpr const char* kCuspsWarning = "TopOpInCuspsDetected_WNG_6651";
constexpr const char* kCuspsCatalog = "KyrTopologicalOperators";

// The intersection vertex a piece's end stands for: the vertex itself, or the limit of a
// confusion limit vertex; null for any other vertex.
KyrSubdIntersectionVertex* IntersectionOf(KyrSubdVertex* vertex) {
  if (!vertex) return nullptr;
  if (KyrSubdIntersectionVertex* intersection = vertex->CastToIntersectionVertex())
    return intersection;
  auto* limit = dynamic_cast<KyrSubdConfusionLimitVertex*>(vertex);
  return limit ? limit->GetLimit() : nullptr;
}

// The model vertex the confusion limits of the piece's end project onto, null when none.
KyrVqVertex* ConfusionPointOf(KyrSubdVertex* vertex) {
  KyrSubdIntersectionVertex* intersection = IntersectionOf(vertex);
  return KyrSubdOccurence::IsLive(intersection) ? intersection->GetConfusionPoint() : nullptr;
}

KyrMathPoint MathOf(const KyrPoint* point) { return point->GetMathPoint(); }

// The pieces of one bounding edge, sorted, and the gaps between them; both freed on every exit.
struct PieceLists {
  std::vector<KyrSubdCurvePiece*> pieces;
  std::vector<KyrSubdCurvePiece*> gaps;
  ~PieceLists() { Clear(); }
  void Clear() {
    for (KyrSubdCurvePiece* piece : pieces) delete piece;
    for (KyrSubdCurvePiece* gap : gaps) delete gap;
    pieces.clear();
    gaps.clear();
  }
};

// The next bounding edge of the domain's ring: the edge's own link, or the walk over the gaps
// of a hermetised domain when the link is missing or is such a gap.
KyrSubdBoundingEdge* NextInRing(KyrSubdBoundingEdge* edge) { return edge->GetNextInEdgeDomain(); }

// An edge of `body` on `curve` with `orientation` between two points of that curve, appended to
// `cells`; nothing when a point is not on an edge curve.
void AddEdge(KyrBody* body, KyrEdgeCurve* curve, short orientation, KyrPoint* from, KyrPoint* to,
             KyrListPtrKyrCell& cells) {
  auto* start = dynamic_cast<KyrPointOnEdgeCurve*>(from);
  auto* end = dynamic_cast<KyrPointOnEdgeCurve*>(to);
  if (!start || !end) {
    KyrOrxnull();
    return;
  }
  if (KyrEdge* edge = TopologicalBasic::CreateEdge(body, curve, orientation, start, end))
    cells.Append(edge);
}

// The pieces that the laid-down edges in `edge`'s contents make on their curves, sorted by
// their start parameters. A content without curve, vertices or points is a null report and
// left out.
void CollectPieces(KyrSubdBoundingEdge* edge, std::vector<KyrSubdCurvePiece*>& pieces) {
  KyrSubdArrayOccurenceP* contents = edge->GetIsoDimContents();
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* piece = content->CastToEdge();
    if (!piece) continue;
    KyrCurve* curve = piece->GetSupportCurve();
    KyrSubdVertex* start = piece->GetStart();
    KyrSubdVertex* end = piece->GetEnd();
    KyrPointOnEdgeCurve* startPoint = start ? start->GetPOEC() : nullptr;
    KyrPointOnEdgeCurve* endPoint = end ? end->GetPOEC() : nullptr;
    if (!curve || !startPoint || !endPoint) {
      KyrOrxnull();
      continue;
    }
    auto* record = new KyrSubdCurvePiece();
    record->curve = curve;
    startPoint->GetParam(curve, record->start);
    endPoint->GetParam(curve, record->end);
    record->startPoint = startPoint;
    record->endPoint = endPoint;
    record->startVertex = start;
    record->endVertex = end;
    pieces.push_back(record);
  }
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const KyrSubdCurvePiece* a, const KyrSubdCurvePiece* b) {
                     return KyrSubdCompareCurvePieces(a, b) < 0;
                   });
}

// The stretches of `edge`'s model edge that no laid-down piece covers, made as edges of
// `body` appended to `cells`.
void UncoveredStretches(KyrSubdBoundingEdge* edge, KyrBody* body, double tolerance,
                        PieceLists& lists, KyrListPtrKyrCell& cells) {
  const KyrSubdBoolean own = edge->GetOriVsClass();
  const int o = own == 1 || own == -1 || own == 0 ? static_cast<int>(own) : 2;
  auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
  if (!model) KyrSubdBlockThrowInternalError();
  short s = 2;
  KyrEdgeCurve* curve = model->GetCurve(&s);
  KyrVqVertex* v1 = nullptr;
  KyrVqVertex* v2 = nullptr;
  model->GetVerticesImpl(&v1, &v2);
  if (!curve || !v1 || !v2) KyrSubdBlockThrowInternalError();
  const int k = o * s;
  KyrCrvParam p1, p2;
  model->GetVerticesParamsOnEdgeCurve(&p1, &p2);
  KyrPointOnEdgeCurve* point1 = nullptr;
  KyrPointOnEdgeCurve* point2 = nullptr;
  model->GetVerticesPointsOnEdgeCurve(&point1, &point2);

  CollectPieces(edge, lists.pieces);
  std::vector<KyrSubdCurvePiece*>& pieces = lists.pieces;

  // Gaps between two successive pieces whose ends do not meet.
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    KyrSubdCurvePiece* before = pieces[i];
    KyrSubdCurvePiece* after = pieces[i + 1];
    if (!before->endPoint || !after->startPoint || !before->endVertex || !after->startVertex)
      continue;
    const KyrMathPoint a = MathOf(before->endPoint);
    const KyrMathPoint b = MathOf(after->startPoint);
    if (KyrSubdCrvParamsAreConfused(tolerance, before->end, after->start, &a, &b, -1.0)) continue;
    auto* first = dynamic_cast<KyrPointOnEdgeCurve*>(before->endPoint);
    auto* second = dynamic_cast<KyrPointOnEdgeCurve*>(after->startPoint);
    if (!first || !second || first->GetEdgeCurve() != second->GetEdgeCurve()) {
      KyrOrxnull();
      continue;
    }
    auto* gap = new KyrSubdCurvePiece();
    gap->curve = first->GetEdgeCurve();
    first->GetParam(gap->curve, gap->start);
    second->GetParam(gap->curve, gap->end);
    gap->startPoint = first;
    gap->endPoint = second;
    gap->startVertex = before->endVertex;
    gap->endVertex = after->startVertex;
    lists.gaps.push_back(gap);
  }
  for (KyrSubdCurvePiece* gap : lists.gaps)
    AddEdge(body, curve, s, gap->startPoint, gap->endPoint, cells);

  if (pieces.empty()) {
    // Nothing laid down on the edge: the whole edge is uncovered unless both its ends stand on
    // the boundary of the shell.
    if (v1->IsOnBoundaryShell() != KyrSubdBooleanTrue ||
        v2->IsOnBoundaryShell() != KyrSubdBooleanTrue)
      cells.Append(static_cast<KyrCell*>(model->GetInterface()));
    return;
  }
  // The stretches between the edge's ends and the first and last pieces.
  struct End {
    const KyrCrvParam& edgeParam;
    KyrPointOnEdgeCurve* edgePoint;
    const KyrCrvParam& pieceParam;
    KyrPoint* piecePoint;
    KyrSubdVertex* pieceVertex;
    bool atStart;
  };
  KyrSubdCurvePiece* first = pieces.front();
  KyrSubdCurvePiece* last = pieces.back();
  const End ends[2] = {{k == 1 ? p1 : p2, k == 1 ? point1 : point2, first->start, first->startPoint,
                        first->startVertex, true},
                       {k == 1 ? p2 : p1, k == 1 ? point2 : point1, last->end, last->endPoint,
                        last->endVertex, false}};
  for (const End& end : ends) {
    KyrVqVertex* confusion = ConfusionPointOf(end.pieceVertex);
    if (!confusion || confusion->IsOnBoundaryShell() == KyrSubdBooleanTrue) continue;
    if (!end.edgePoint || !end.piecePoint) {
      KyrOrxnull();
      continue;
    }
    const KyrMathPoint a = MathOf(end.edgePoint);
    const KyrMathPoint b = MathOf(end.piecePoint);
    if (KyrSubdCrvParamsAreConfused(tolerance, end.edgeParam, end.pieceParam, &a, &b, -1.0))
      continue;
    if (end.atStart)
      AddEdge(body, curve, s, end.edgePoint, end.piecePoint, cells);
    else
      AddEdge(body, curve, s, end.piecePoint, end.edgePoint, cells);
  }
}

}  // namespace

// The stretches of the domain's edges that no laid-down piece covers become edges of a body of
// their own, the location of the warning. An engine error met on the way ends the search but
// not the check: the warning is given with what was built.
KyrOrxDiagnosis* KyrSubdCheckCuspsOnEdgeDomain(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrVqEdgeDomain* domain, KyrBody* shellBody,
                                               KyrBody* wireBody) {
  if (!factory || !configuration || !domain || !shellBody || !wireBody)
    KyrSubdBlockThrowInternalError();
  KyrListPtrKyrBody locations;
  KyrListPtrKyrBody inputs;
  KyrListPtrKyrCell cells;
  PieceLists lists;
  try {
    const double tolerance = factory->GetResolution();
    KyrBody* stretches =
        factory->CreateBody(1, "KyrSubdCheckCuspsOnEdgeDomain", __FILE__, __LINE__);
    if (!stretches) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingEdge* first = domain->GetFirstEdge();
    if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      UncoveredStretches(edge, stretches, tolerance, lists, cells);
      lists.Clear();
      edge = NextInRing(edge);
      if (edge == first) break;
    }
    KyrBody* located = factory->CreateBody(1, "KyrSubdCheckCuspsOnEdgeDomain", __FILE__, __LINE__);
    if (!located) KyrSubdBlockThrowInternalError();
    KyrTopData data(configuration);
    KyrRawCollint orientations;
    KyrListPtrKyrDomain domains;
    KyrTopToolsCreateDomains* tool =
        KyrCreateTopCreateDomains(located, cells, orientations, &domains, data);
    if (!tool) KyrSubdBlockThrowInternalError();
    try {
      tool->Run();
    } catch (...) {
      tool->Release();
      throw;
    }
    tool->Release();
    locations.Append(located);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    lists.Clear();
    error.Flush();
  }
  auto* diagnosis = new KyrOrxDiagnosis(kCuspsWarning, kCuspsCatalog);
  diagnosis->SetLocationWithInputBodies(locations, inputs);
  return diagnosis;
}
