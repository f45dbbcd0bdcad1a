// Small queries and treatments that run on intersection edges between the intersection of the
// faces and the rebuilding of the cells: known sides, dead ends, the initial order against the
// confused borders, the sides against a border and the propagation of coupling through a
// dead-end pair.

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrProjectionReportEdgeCrvSur.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrBody.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// Answers questions about an intersection edge and its linked edge _Inter, and treats the pair
// accordingly. HasKnownSidePosition admits an edge to the chain walk, which steps from edge to
// edge through CollectAdjacentIEs, and DeadEndCriteria decides whether PropagateCoupling may
// destroy the linked edge's reports. The other methods align initial orders with confused borders,
// measure a projected edge's distance, pick out contents between two ends, deposit limit vertices
// and raise a warning. Contradictory topology throws an internal error, while a question that does
// not apply gets a plain return value.
constexpr int32_t kUnknown = 4;

// The product of two orientations, 2 when either is unset.
int32_t Product(int32_t a, int32_t b) { return a == 2 || b == 2 ? 2 : a * b; }

// The initial order of `edge` put in line with the side `side` of its confused border.
void AlignInitialOrder(KyrSubdIntersectionEdge* edge, int32_t side) {
  const int32_t order = edge->_InitialOrder;
  if (order == KyrSubdIntersectionEdge::kOrderAfterBefore) {
    if (side != 3) KyrSubdBlockThrowInternalError();
    return;
  }
  // Only opposite signs are corrected: order 1 with side -1 calls SwapBeforeAfter(-1), while order
  // 1 with side 1, or with a side that is neither 1 nor -1, is left as it is.
  if ((order == 1 && side == -1) || (order == -1 && side == 1)) edge->SwapBeforeAfter(side);
}

// The intersection vertex that the twin data of `vertex` records, null when none.
KyrSubdIntersectionVertex* TwinInter(KyrSubdBoundingVertex* vertex) {
  KyrSubdTwinVertexData* twin = vertex ? vertex->GetTwinData() : nullptr;
  return twin ? twin->GetInter() : nullptr;
}

void DestroyReportsOf(KyrSubdIntersectionEdge* edge) { edge->DestroyReports(); }

}  // namespace

int KyrSubdIntersectionEdge::HasKnownSidePosition() const {
  // One known value is enough: 4, 4, 4, 1 answers 1, and only 4, 4, 4, 4 answers -1. Both answers
  // are non-zero, so callers must compare them and not test them as a boolean.
  return BeforVsBefor == kUnknown && BeforVsAfter == kUnknown && AfterVsBefor == kUnknown &&
                 AfterVsAfter == kUnknown
             ? -1
             : 1;
}

// An edge is a dead end when nothing holds it in the rebuilt cells: it has no linked edge, or
// neither it nor a confusion limit disagrees on its sides.
void KyrSubdIntersectionEdge::DeadEndCriteria(KyrSubdBoolean& verdict) {
  if (!_Inter) {
    verdict = KyrSubdBooleanTrue;
    return;
  }
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  // An edge closed on a single model vertex is refused here; callers must keep such edges out when
  // there is a linked edge.
  if (start->GetVqVertex() == end->GetVqVertex()) KyrSubdBlockThrowInternalError();
  if (HasConfusionLimit() == KyrSubdBooleanTrue) {
    verdict = KyrSubdBooleanFalse;
    return;
  }
  // One coherent edge of the pair is enough for a dead end; at this point the verdict is false
  // only when neither edge answers true.
  verdict =
      HaveCoherentSides() == KyrSubdBooleanTrue || _Inter->HaveCoherentSides() == KyrSubdBooleanTrue
          ? KyrSubdBooleanTrue
          : KyrSubdBooleanFalse;
}

// An edge whose sides are all unknown is covered when, walking from each of its ends along the
// single intersection edges that follow, the known edges met lie on every face that holds its
// model edge.
int KyrSubdIntersectionEdge::IsCoveredByAdjacentChain(int count, int argument) {
  // The answer is -1 at once when a side is already known, when the edge does not lie on a
  // boundary edge, or when its linked edge or container face is not live.
  if (HasKnownSidePosition() != -1 || GetIsoDimContainer() != KyrSubdBooleanTrue ||
      !IsLive(_Inter) || !IsLive(RetrieveContainerFace(nullptr)))
    return -1;
  // The argument goes where the collection of adjacent edges takes edges to exclude: an integer
  // names none.
  (void)argument;
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayFaceP remaining;
  // Holds the faces not yet accounted for. Both walks share it, so a face struck off from the
  // start need not be met again from the end.
  model->RetrieveContainerFaces(&remaining);
  // The size asked for is one and a half times the count: 10 gives 15, while 0 is raised to 1 and
  // gives 1.
  KyrOrxHashTable visited((std::max(count, 1) * 3) / 2);
  bool found = false;
  bool branch = false;
  for (KyrSubdBoundingVertex* from : {GetStart(), GetEnd()}) {
    KyrSubdIntersectionEdge* current = this;
    KyrSubdBoundingVertex* at = from;
    while (!found) {
      KyrSubdArrayIntersectionEdgeP adjacent;
      current->CollectAdjacentIEs(adjacent, at, nullptr);
      // No neighbour ends the walk quietly; two or more end it too, but are remembered as a
      // branch, since the chain is no longer single.
      if (adjacent.GetCount() >= 2) branch = true;
      if (adjacent.GetCount() != 1) break;
      KyrSubdIntersectionEdge* next = adjacent[0];
      if (!IsLive(next) || next == this || next == _Inter) break;
      if (next->HasKnownSidePosition() == 1) {
        KyrVqEdge* nextModel = next->GetVqEdge();
        if (!nextModel) KyrSubdBlockThrowInternalError();
        KyrSubdArrayFaceP faces;
        nextModel->RetrieveContainerFaces(&faces);
        // Stays true when the known edge lies on each remaining face. With F1 and F2 remaining, a
        // known edge on F1 alone strikes F1 off, and a later one on F2 completes the cover.
        bool all = true;
        for (int i = 0; i < remaining.GetCount(); ++i)
          if (faces.Find(remaining[i]) < 0) all = false;
        if (all) {
          found = true;
          break;
        }
        // Runs backwards so that a removal does not shift the entries still to be tested.
        for (int i = remaining.GetCount() - 1; i >= 0; --i)
          if (faces.Find(remaining[i]) >= 0) remaining.RemoveByIndex(i);
      }
      KyrVqVertex* here = at ? at->GetVqVertex() : nullptr;
      KyrSubdBoundingVertex* nextStart = next->GetStart();
      KyrSubdBoundingVertex* nextEnd = next->GetEnd();
      if (!nextStart || !nextEnd) KyrSubdBlockThrowInternalError();
      // The walk leaves next by the end opposite to the one it entered: standing on V2, an edge
      // from V2 to V5 moves it to the end on V5. The new vertex must be one of next's own ends,
      // because CollectAdjacentIEs compares pointers and not model vertices.
      if (nextStart->GetVqVertex() == here)
        at = nextEnd;
      else if (nextEnd->GetVqVertex() == here)
        at = nextStart;
      else
        KyrSubdBlockThrowInternalError();
      current = next;
      // Stepping onto an edge a second time throws; without this, a chain looping clear of the
      // starting edge would be walked forever.
      if (visited.Locate(next)) KyrSubdBlockThrowInternalError();
      visited.Insert(next);
    }
    if (found) break;
  }
  // A cover found from either end wins over a branch met by the other walk; only an unbranched,
  // uncovered chain leaves the answer to ComputeAdjacentPositions.
  if (found) return 1;
  if (branch) return -1;
  return ComputeAdjacentPositions(-1, nullptr);
}

// Appends to adjacent, without clearing it, other intersection edges of the same highest domain,
// found through the occurrences of the model vertex at each end asked for. Duplicates are not
// filtered: an edge touching both ends is added once for each.
void KyrSubdIntersectionEdge::CollectAdjacentIEs(KyrSubdArrayIntersectionEdgeP& adjacent,
                                                 KyrSubdBoundingVertex* vertex,
                                                 KyrSubdArrayIntersectionEdgeP* exclusions) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrVqDomain* highest = GetHighestDomain();
  // Without a live vertex both ends are searched; a live one that is neither end matches nothing
  // and leaves adjacent as it was.
  const bool both = !IsLive(vertex);
  if (IsLive(_Inter) && _Inter->GetHighestDomain() == highest) return;
  for (KyrSubdBoundingVertex* at : {start, end}) {
    if (!both && at != vertex) continue;
    KyrVqVertex* model = at->GetVqVertex();
    if (!model) KyrSubdBlockThrowInternalError();
    KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdVertex* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      if (occurrence->IsBV() != KyrSubdBooleanTrue || occurrence == start || occurrence == end)
        continue;
      // A bounding vertex lies in the edge it bounds.
      KyrSubdEdge* container = static_cast<KyrSubdBoundingVertex*>(occurrence)->GetEdge();
      if (!IsLive(container)) KyrSubdBlockThrowInternalError();
      if (container->IsIE() != KyrSubdBooleanTrue || container == this || container == _Inter)
        continue;
      KyrSubdIntersectionEdge* other = container->CastToIntersectionEdge();
      if (other->GetHighestDomain() != highest) continue;
      if (exclusions && exclusions->Find(other) >= 0) continue;
      adjacent.Add(other);
    }
  }
}

void KyrSubdIntersectionEdge::UpdateInitialOrder(int32_t flag) {
  if (_InitialOrder == kOrderUnset) return;
  AlignInitialOrder(this, RetrieveConfusionSide(flag, nullptr));
  if (!_Inter) return;
  // The linked order is read after this edge has been aligned, and its side is asked with 1
  // whatever flag the caller gave. Values other than the three tested are left alone.
  const int32_t order = _Inter->_InitialOrder;
  if (order != 1 && order != -1 && order != kOrderAfterBefore) return;
  AlignInitialOrder(_Inter, _Inter->RetrieveConfusionSide(1, nullptr));
}

void KyrSubdIntersectionEdge::ComputeConfusionSides(int32_t& mine, int32_t& its, KyrSubdEdge* edge,
                                                    int32_t flag) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  // These values stand when there is no border to compare with: a multi-confused edge without a
  // live confused edge, or a border that is not live. Callers must expect 5 in both.
  mine = 5;
  its = 5;
  KyrSubdEdge* border = nullptr;
  if (edge->IsCE() == KyrSubdBooleanTrue) {
    border = edge->RetrieveBorder();
  } else if (edge->IsIE() == KyrSubdBooleanTrue) {
    KyrSubdEdge* confused = edge->GetConfusedEdge();
    if (!IsLive(confused)) {
      if (edge->GetMultiConfused() == KyrSubdBooleanTrue) return;
      KyrSubdBlockThrowInternalError();
    }
    border = confused->RetrieveBorder();
  } else if (edge->IsEC() == KyrSubdBooleanTrue) {
    border = edge;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  if (!IsLive(border)) return;
  mine = RetrieveConfusionSide(flag, border);
  if (IsLive(_Inter)) {
    its = _Inter->RetrieveConfusionSide(flag, border);
    return;
  }
  KyrSubdBoundingEdge* bounding = border->CastToBoundingEdge();
  if (!bounding) KyrSubdBlockThrowInternalError();
  int32_t k = bounding->IsLeft();
  if (flag == 1) {
    const int32_t b = Product(border->GetOriVsClass(), GetOriVsClass());
    const int32_t e = border->GetOriVsEdgeDomain();
    const int32_t x = edge->GetOriVsClass();
    if (b == 2 || e == 2 || x == 2 || k == 2) KyrSubdBlockThrowInternalError();
    // With k = 1, b = -1, e = -1 and x = 1 the product is -1, so the linked side becomes 1. The
    // factor e enters twice and its sign cancels, yet an unset e still throws above, because 2 is
    // no sign.
    k = (k * b) * e * (x * e);
  }
  if (k == 1)
    its = -1;
  else if (k == -1)
    its = 1;
  else
    KyrSubdBlockThrowInternalError();
}

// Answers 1 when the linked edge keeps its reports and 2 once they have been destroyed; edges can
// gain entries only on the way to 2.
int KyrSubdIntersectionEdge::PropagateCoupling(KyrSubdArrayVqEdgeP* edges) {
  KyrSubdIntersectionEdge* linked = _Inter;
  if (!IsLive(linked)) return 1;
  const int level = KyrSubdEdgeSessionLevel("Orx_Versionning_PoseSur_PropagateCoupling");
  if (linked->GetIsoDimContainer() != KyrSubdBooleanFalse) return 1;
  KyrVqEdge* model = GetVqEdge();
  if (level >= KyrOrxVersionLevel_Boolean_KeepInter) {
    if (!model) return 1;
    KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
    int intersections = 0;
    int confusions = 0;
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError();
      if (occurrence->IsIE() == KyrSubdBooleanTrue) ++intersections;
      if (occurrence->IsCE() == KyrSubdBooleanTrue) ++confusions;
    }
    // Three intersection edges without a confusion on the model edge stop here, whereas three with
    // one confusion go on to the dead-end test.
    if (intersections >= 3 && confusions == 0) return 1;
  }
  KyrSubdBoolean deadEnd = KyrSubdBooleanUnset;
  DeadEndCriteria(deadEnd);
  if (deadEnd == KyrSubdBooleanFalse) return 1;
  if (deadEnd != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();

  KyrSubdBoundingVertex* ends[4] = {GetStart(), GetEnd(), linked->GetStart(), linked->GetEnd()};
  // All four ends are tested before the first is evaluated, so a dead vertex throws before
  // EvaluateTwinData has run on the others.
  for (KyrSubdBoundingVertex* end : ends)
    if (!IsLive(end)) KyrSubdBlockThrowInternalError();
  for (KyrSubdBoundingVertex* end : ends) {
    int sign = 0;
    end->EvaluateTwinData(model, sign);
  }
  if (KyrSubdEdge* confused = linked->GetConfusedEdge()) {
    if (confused->IsCE() != KyrSubdBooleanTrue) {
      DestroyReportsOf(linked);
      return 2;
    }
    KyrSubdBoundingVertex* confusedEnds[2] = {confused->GetStart(), confused->GetEnd()};
    for (KyrSubdBoundingVertex* end : confusedEnds) {
      if (!IsLive(end)) KyrSubdBlockThrowInternalError();
      if (KyrSubdIntersectionVertex* vertex = TwinInter(end)) vertex->CollectContainerEdges(edges);
    }
  } else {
    for (KyrSubdBoundingVertex* end : {ends[2], ends[3]})
      if (KyrSubdIntersectionVertex* vertex = TwinInter(end)) vertex->CollectContainerEdges(edges);
  }
  // Comes last, after the vertices reached through the linked edge have given their container
  // edges.
  DestroyReportsOf(linked);
  return 2;
}

// How far an edge projected onto this one lies from it: without a projection mapping, the
// distance the projection stored when it is above the resolution; with one, the largest of
// eleven samples along the edge.
double KyrSubdIntersectionEdge::ComputeDepositDistance(KyrSubdConfusedEdge* source,
                                                       double& distance) {
  KyrSubdArrayProjectionDataP* records = _ProjectionSources;
  if (!records || records->GetCount() == 0) KyrSubdBlockThrowInternalError();
  if (!source) {
    KyrSubdProjectionData* first = (*records)[0];
    KyrSubdOccurence* projected = first ? first->GetConfusedEdge() : nullptr;
    source = projected ? projected->CastToConfusedEdge() : nullptr;
    if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  }
  const int level = KyrSubdEdgeSessionLevel("Orx_Versionning_Projection_DepositPoint");
  if (!source->GetProjectionMapping()) {
    distance = 0.0;
    // The distance stays 0 unless the level is reached and the stored one exceeds the resolution:
    // with a resolution of 0.001, 0.0004 becomes 0 and 0.02 stays 0.02. The result then overwrites
    // what the source stored.
    if (level >= KyrOrxVersionLevel_Projection_DepositPoint &&
        source->GetDistance() > GetFactoryResolution())
      distance = source->GetDistance();
    source->SetDistance(distance);
    return distance;
  }
  // The two edges' ends in the order of their classes.
  auto ends = [](KyrSubdEdge* edge, KyrPointOnEdgeCurve*& first, KyrPointOnEdgeCurve*& second) {
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
    first = start->RetrievePOEC();
    second = end->RetrievePOEC();
    const KyrSubdBoolean orientation = edge->GetOriVsClass();
    if (orientation == KyrSubdBooleanFalse)
      std::swap(first, second);
    else if (orientation != KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError();
    if (!first || !second) KyrSubdBlockThrowInternalError();
  };
  KyrPointOnEdgeCurve *p1 = nullptr, *p2 = nullptr, *q1 = nullptr, *q2 = nullptr;
  ends(source, p1, p2);
  ends(this, q1, q2);
  KyrEdgeCurve* sourceCurve = source->RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* ownCurve = RetrieveEdgeCurve(nullptr);
  KyrGeoFactory* factory = GetFactory();
  if (!sourceCurve || !ownCurve || !factory) KyrSubdBlockThrowInternalError();
  auto* pcurve = dynamic_cast<KyrPCurve*>(GetSupportCurve());
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  static KyrReadOnce<int> once;
  // Kept in a static shared by all edges. An answer of -2 is not used as a level; the built-in one
  // applies instead.
  const int threshold = once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Projection_VersionningForProjectionReport");
    return forced != -2 ? forced : KyrOrxVersionLevel_Projection_VersionningForProjectionReport;
  });
  const KyrMapX* mapping = source->GetProjectionMapping();
  std::unique_ptr<KyrProjectionReportEdgeCrvSur> report(
      level < threshold
          ? new KyrProjectionReportEdgeCrvSur(factory, mapping, sourceCurve, p1, p2, ownCurve, q1,
                                              q2, pcurve)
          : new KyrProjectionReportEdgeCrvSur(factory, configuration, mapping, sourceCurve, p1, p2,
                                              ownCurve, q1, q2, pcurve));
  // Eleven samples along this edge, its ends included, each against its equivalent on the
  // source; the points made for the count leave the factory.
  double largest = 0.0;
  KyrCurve* support = GetSupportCurve();
  for (int i = 0; i <= 10; ++i) {
    // Steps 0 and 10 reuse the edge's own end points; the nine steps between make points at
    // fractions 0.1 to 0.9.
    KyrPointOnEdgeCurve* sample = i == 0 ? q1 : (i == 10 ? q2 : nullptr);
    if (!sample) {
      KyrCrvParam param;
      EvaluateGeometricalMiddle(i / 10.0, param);
      sample = factory->CreatePointOnEdgeCurve(support, param, ownCurve);
      if (!sample) KyrSubdBlockThrowInternalError();
    }
    KyrPointOnEdgeCurve* equivalent = report->GetEquivalentPoint(sample);
    if (!equivalent) KyrSubdBlockThrowInternalError();
    // Squares are compared and one root is taken after the loop: 0.04 and 0.09 keep 0.09, hence a
    // distance of 0.3.
    largest = std::max(largest,
                       sample->GetMathPoint().SquareDistanceTo(equivalent->GetMathPoint()));
    // The equivalent may be one of the source's own end points, which must stay in the factory;
    // the same holds for q1 and q2.
    if (equivalent != p1 && equivalent != p2) factory->Remove(equivalent);
    if (sample != q1 && sample != q2) factory->Remove(sample);
  }
  report.reset();
  distance = std::sqrt(largest);
  source->SetDistance(distance);
  return distance;
}

// The model vertices along the container edge, its start first, then its sorted vertex
// contents, then its end, tell which contents lie between the two ends of this edge.
int KyrSubdIntersectionEdge::CollectContentsBetweenEnds(KyrSubdArrayOccurenceP* contents) {
  KyrSubdOccurence* holder = GetContainer();
  // An answer of 2 means that the edge does not lie in a live edge; -1 below means that the ends
  // cannot be placed or have nothing between them.
  if (!IsLive(holder) || holder->GetDimension() != 1) return 2;
  KyrSubdEdge* container = static_cast<KyrSubdEdge*>(holder);
  // Sorting comes before the contents are read, since the positions used below are ranks along the
  // container.
  container->SortVerticesContents();
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  KyrSubdBoundingVertex* first = container->GetStart();
  KyrSubdBoundingVertex* last = container->GetEnd();
  if (!start || !end || !first || !last) return -1;
  const KyrSubdArrayOccurenceP* inside = container->GetLowerDimContents();
  const int count = inside ? inside->GetCount() : 0;
  // Position 0 is the container's start, 1..count its contents, count + 1 its end.
  auto modelAt = [&](int k) -> KyrVqCell* {
    if (k == 0) return first->GetVqVertex();
    if (k == count + 1) return last->GetVqVertex();
    KyrSubdOccurence* content = (*inside)[k - 1];
    if (!content) KyrSubdBlockThrowInternalError();
    return content->RetrieveClass();
  };
  int from = -1;
  int to = -1;
  for (int k = 0; k <= count + 1; ++k) {
    KyrVqCell* model = modelAt(k);
    if (from < 0 && model == start->GetVqVertex()) from = k;
    if (to < 0 && model == end->GetVqVertex()) to = k;
  }
  if (from < 0 || to < 0) return -1;
  // The edge may run against its container. With three contents, a start at position 4 and an end
  // at 1 become 1 and 4, and positions 2 and 3 are added, which are entries 1 and 2 of the array.
  if (from > to) std::swap(from, to);
  if (to - from < 2) return -1;
  if (!contents) KyrSubdBlockThrowInternalError();
  for (int k = from + 1; k < to; ++k) contents->Add((*inside)[k - 1]);
  return 1;
}

KyrError* KyrSubdIntersectionEdge::CheckMultiConfusedLimitVertices() {
  KyrSubdOccurence* container = GetContainer();
  if (!container || container->IsEC() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdEdge* confused = GetConfusedEdge();
  KyrSubdArrayIntersectionVertexP gathered;
  if (confused && confused->IsCE() == KyrSubdBooleanTrue) {
    auto* limits = static_cast<KyrSubdConfusedEdge*>(confused);
    for (int side : {-1, 1}) {
      KyrSubdIntersectionVertex* head = limits->GetExtremityLimit(side);
      if (!head) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* vertex = head;
      // Reports are followed until null or back to the head, so an open chain and a closed ring
      // both end. Gathering is complete before the first deposit, so a deposit cannot disturb the
      // walk.
      do {
        gathered.Add(vertex);
        vertex = vertex->GetReport();
      } while (vertex && vertex != head);
    }
  }
  for (int i = 0; i < gathered.GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = gathered[i];
    KyrSubdIntersectionEdge* led = vertex->FindLinkedIntersectionEdge();
    // A vertex leading to an edge with a confusion limit gets no deposit, nor does one that
    // answers false on free links; an unset answer is not skipped.
    if (led && led->HasConfusionLimit() == KyrSubdBooleanTrue) continue;
    if (vertex->HasFreeIntersectionEdgeLinks() == KyrSubdBooleanFalse) continue;
    if (KyrError* error = KyrSubdIntersectionVertex::DepositOnNeighbourEdges(vertex)) return error;
  }
  return nullptr;
}

// A pair dissolved under repair is reported to the operator as a warning located on copies of
// its two container faces; the boolean goes on.
void KyrSubdIntersectionEdge::WarnRegularization() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters || parameters->_RegularizationWarning != 1 || !_Inter) return;
  if (GetIsoDimContainer() != KyrSubdBooleanFalse ||
      _Inter->GetIsoDimContainer() != KyrSubdBooleanFalse)
    return;
  KyrSubdOccurence* containers[2] = {_Container, _Inter->GetContainer()};
  KyrVqBody* bodies[2] = {nullptr, nullptr};
  // Both containers are checked before a body is extracted, so a wrong one throws with nothing
  // copied.
  for (KyrSubdOccurence* container : containers)
    if (!IsLive(container) || container->IsFace() != KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError();
  for (int i = 0; i < 2; ++i) {
    KyrSubdFace::ExtractInBody(static_cast<KyrSubdFace*>(containers[i]), nullptr, &bodies[i],
                               nullptr);
    if (!bodies[i]) KyrSubdBlockThrowInternalError();
  }
  auto* diagnosis =
      new KyrOrxDiagnosis("TopObInBoolWarningRegularizator_ERR_4702", "KyrTopologicalObjects");
  KyrListPtrKyrBody first, second;
  first.Append(static_cast<KyrBody*>(bodies[0]->GetInterface()));
  second.Append(static_cast<KyrBody*>(bodies[1]->GetInterface()));
  diagnosis->SetLocationWithInputBodies(first, second);
  try {
    parameters->AppendWarning(diagnosis);
  } catch (...) {
    // The reference taken by new is given back on this path as on the normal one, and the
    // exception still reaches the caller.
    diagnosis->Release();
    throw;
  }
  diagnosis->Release();
}
