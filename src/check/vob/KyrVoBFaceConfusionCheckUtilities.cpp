/*
 * Tests whether two adjacent faces have confused surfaces next to an intersection edge, by
 * building a boundary loop and giving it to the surface/surface confusion operator.
 * CheckConfusionOfAdjacentFaces collects the common edges and widens the tolerances, then
 * LoopBuilder follows the intersection chain from both ends, adds joining pieces and closes the
 * loop along the common edges. The geometry goes into four parallel lists (curves, limits,
 * p-curves on each surface) that must keep the same length, so the counts are checked after each
 * stage. A loop that cannot be built leaves the answer at 1; the one way to 0 is a "not confused"
 * diagnosis.
 */
#include "KyrVoBFaceConfusionCheckUtilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrConfusionSurSur.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveComputationCx2.h"
#include "KyrError.h"
#include "KyrMassProperties1D.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// IsATypeOf is asked with one of these ids before each static_cast to KyrVqFace, KyrVqEdge or
// KyrPCurve below, so an id and the cast it guards must change together.
constexpr unsigned kFaceTypeId = 0x8012005;
constexpr unsigned kEdgeTypeId = 0x8011005;
constexpr unsigned kPCurveTypeId = 0x3700003;

void Trace(const char* word) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << word;
  out << "\n";
}

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

// The public cell of the model edge of an engine edge, null when it has none.
KyrCell* ModelEdgeOf(KyrSubdEdge* edge) {
  KyrVqCell* model = edge ? edge->GetClass() : nullptr;
  return model ? dynamic_cast<KyrCell*>(model->GetInterface()) : nullptr;
}

// Edges are compared by their public model cell, so two engine edges of one model edge both count
// as common. An edge without a model cell is not common. The table itself must not be null.
bool IsCommon(KyrCellHashTable* common, KyrSubdEdge* edge) {
  KyrCell* model = ModelEdgeOf(edge);
  return model && common->Locate(model);
}

// The end of `edge` opposite to `vertex`, null when `vertex` is neither end.
KyrSubdBoundingVertex* OppositeEnd(KyrSubdEdge* edge, KyrSubdBoundingVertex* vertex) {
  if (edge->GetStart() == vertex) return edge->GetEnd();
  if (edge->GetEnd() == vertex) return edge->GetStart();
  return nullptr;
}

// The edge curve that an intersection vertex lies on (its container), null when it lies on none.
KyrSubdEdge* CurveOf(KyrSubdIntersectionVertex* vertex) {
  KyrSubdOccurence* container = vertex ? vertex->GetContainer() : nullptr;
  return container && IsTrue(container->IsEC()) ? container->CastToEdge() : nullptr;
}

// The edge curve facing `edge` across its face's operand shell, null when none.
KyrSubdEdge* CounterpartOf(KyrSubdEdge* edge) {
  KyrSubdBoundingFace* face = edge->RetrieveFace();
  if (!face || !IsTrue(face->IsFS())) return nullptr;
  return edge->GetAdjacentEdge(face->SelectOperandShell(), 1);
}

// A common edge at an end of `curve`: the end whose adjacent vertex's edge is common, the start
// first. Gives that end of `curve` and the common edge; false when neither end has one.
bool CommonEdgeAtEnds(KyrCellHashTable* common, KyrSubdEdge* curve, KyrSubdBoundingVertex*& end,
                      KyrSubdEdge*& edge) {
  // When neither end qualifies, the output arguments keep the values the caller gave them, so
  // callers set them to null first.
  for (KyrSubdBoundingVertex* vertex : {curve->GetStart(), curve->GetEnd()}) {
    KyrSubdBoundingVertex* adjacent = vertex ? vertex->GetAdjacentVertexOrTwin() : nullptr;
    KyrSubdEdge* candidate = adjacent ? adjacent->GetEdge() : nullptr;
    if (candidate && IsCommon(common, candidate)) {
      end = vertex;
      edge = candidate;
      return true;
    }
  }
  return false;
}

// What a chain walk gives for its end.
struct ChainEnd {
  // 0: the walk failed. 1: it stopped on an edge curve that is not common. 2: it stopped at a
  // bounding vertex. 3: it stopped inside a common edge curve.
  int answer = 0;
  KyrSubdIntersectionVertex* first = nullptr;
  KyrSubdIntersectionVertex* second = nullptr;
  KyrSubdEdge* edge = nullptr;
  // An end inside a common edge is held by `inter` (answer 3), an end at a vertex with exactly one
  // common edge by `vertex` (answer 2). With two common edges only `doubly` is set, and `edge`
  // stays null until Close chooses between them.
  KyrSubdIntersectionVertex* inter = nullptr;
  KyrSubdBoundingVertex* vertex = nullptr;
  KyrSubdBoundingVertex* doubly = nullptr;
};

// A joining piece: its edge curve (null when too short), its p-curves on the two faces and its
// stretch on the first p-curve, which the edge curve keeps as its own parameter.
struct Joining {
  // True with a null `curve` is a valid result: the computation succeeded but the stretch is no
  // longer than the tolerance, so there is no piece to add.
  bool computed = false;
  KyrEdgeCurve* curve = nullptr;
  KyrPCurve* pcurve1 = nullptr;
  KyrPCurve* pcurve2 = nullptr;
  KyrCrvParam from, to;
};

// The four parallel lists of the loop's pieces; the limits are owned here.
struct Pieces {
  KyrListPtrKyrEdgeCurve curves;
  KyrListPtrKyrCrvLimits limits;
  KyrListPtrKyrPCurve onA;
  KyrListPtrKyrPCurve onB;

  ~Pieces() {
    // The limits are allocated with new in Append and in ExtractEdgeGeometry. The curves and
    // p-curves come from the model or from the computation operator and are not deleted here.
    for (KyrCrvLimits* limit : limits) delete limit;
  }
  int Count() const { return curves.Size(); }
  // Extraction can skip an edge, or fill some of the lists and not the others, and this test
  // catches both. For example, a chain of 3 edges with one shorter than the tolerance leaves 2
  // entries in each list, so Even(3) is false and the loop is abandoned.
  bool Even(int count) const {
    return curves.Size() == count && limits.Size() == count && onA.Size() == count &&
           onB.Size() == count;
  }
  // Appends a joining piece with the curve's own limits; its p-curves go to the list of the
  // surface they lie on.
  void Append(const Joining& joining, KyrSurface* surfaceA) {
    curves.Append(joining.curve);
    limits.Append(new KyrCrvLimits(joining.from, joining.to));
    // The first p-curve belongs to whichever face its edge lies in, which may be the second
    // surface. Without the swap the entries of onA and onB would change places for this piece.
    const bool direct = !joining.pcurve1 || joining.pcurve1->GetSurface() == surfaceA;
    onA.Append(direct ? joining.pcurve1 : joining.pcurve2);
    onB.Append(direct ? joining.pcurve2 : joining.pcurve1);
  }
};

// The state of the building of one boundary loop.
class LoopBuilder {
 public:
  LoopBuilder(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
              KyrSurface* surfaceA, KyrSurface* surfaceB, KyrCellHashTable* common,
              double edgeTolerance, KyrCellHashTable** confusedEdges, Pieces& pieces)
      : factory_(factory),
        configuration_(configuration),
        surfaceA_(surfaceA),
        surfaceB_(surfaceB),
        common_(common),
        tolerance_(edgeTolerance),
        confused_(confusedEdges),
        pieces_(pieces) {}

  // The number of pieces of the loop built around `element`, 0 when none could be built.
  int Build(KyrSubdIntersectionEdge* element);

 private:
  // The piece runs from v1 to v3 on the p-curve of e1 and from v2 to v4 on the p-curve of e2. The
  // limits are therefore read from v1 and v3 on the first p-curve; a vertex without a point leaves
  // its limit at the default parameter.
  bool Join(KyrSubdEdge* e1, KyrSubdEdge* e2, KyrSubdVertex* v1, KyrSubdVertex* v2,
            KyrSubdVertex* v3, KyrSubdVertex* v4, Joining& joining) {
    joining.computed = KyrVoBFaceConfusionCheckUtilities::ComputeJoiningCurve(
                           factory_, configuration_, surfaceA_, surfaceB_, e1, e2, v1, v2, v3, v4,
                           tolerance_, joining.curve, joining.pcurve1, joining.pcurve2) == 1;
    if (joining.pcurve1) {
      KyrPointOnEdgeCurve* first = v1->GetPOEC();
      KyrPointOnEdgeCurve* last = v3->GetPOEC();
      if (first) first->GetParam(joining.pcurve1, joining.from);
      if (last) last->GetParam(joining.pcurve1, joining.to);
    }
    return joining.computed;
  }
  void Extract(KyrSubdArrayEdgeP& edges) {
    KyrVoBFaceConfusionCheckUtilities::ExtractEdgesGeometry(
        configuration_, edges, surfaceA_, surfaceB_, pieces_.curves, pieces_.limits, pieces_.onA,
        pieces_.onB, tolerance_);
  }
  bool Close(ChainEnd& a, ChainEnd& b);
  void ResolveDoubly(ChainEnd& end, const ChainEnd& other);

  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  KyrSurface* surfaceA_;
  KyrSurface* surfaceB_;
  KyrCellHashTable* common_;
  double tolerance_;
  KyrCellHashTable** confused_;
  Pieces& pieces_;
};

// The stages run in a fixed order: both walks, the joining pieces, the geometry of the chain, the
// first joining, the closing along the common edges, the second joining. The joinings are computed
// before the extraction because Close needs the end edges they find, but they are appended in
// their place among the pieces.
int LoopBuilder::Build(KyrSubdIntersectionEdge* element) {
  KyrSubdIntersectionEdge* partner = element->GetInter();
  KyrSubdBoundingVertex* start = element->GetStart();
  KyrSubdBoundingVertex* end = element->GetEnd();
  if (!partner || !element->HasContainer() || !partner->HasContainer() || !start || !end ||
      !start->GetClass() || !end->GetClass())
    return 0;

  KyrSubdArrayEdgeP chain(2);
  // The walks add only the edges beyond `element`, so it has to be put in the chain first.
  chain.Add(element);
  ChainEnd walks[2];
  KyrSubdBoundingVertex* from[2] = {start, end};
  // Both walks share the chain and the table of confused edges, so the second walk stops with 0 if
  // it would continue onto an edge the table already holds.
  for (int side = 0; side < 2; ++side) {
    ChainEnd& w = walks[side];
    w.answer = KyrVoBFaceConfusionCheckUtilities::WalkIntersectionChain(
        element, from[side], common_, w.first, w.second, w.edge, w.inter, w.vertex, w.doubly,
        &chain, confused_);
  }
  if (walks[0].answer == 0 || walks[1].answer == 0) return 0;

  // The joining pieces between the two noted vertices of a walk ending off the common edges.
  Joining joinings[2];
  KyrSubdBoundingVertex* joinedAt[2] = {nullptr, nullptr};
  for (int side = 0; side < 2; ++side) {
    ChainEnd& w = walks[side];
    // Only answer 1 leaves a gap between the chain and the common edges. Answers 2 and 3 already
    // end at a vertex or on a common edge.
    if (w.answer != 1) continue;
    if (!w.first || !w.second) {
      if (side == 0) continue;
      return 0;
    }
    KyrSubdEdge* c1 = CurveOf(w.first);
    KyrSubdEdge* c2 = CurveOf(w.second);
    if (!c1 || !c2) continue;
    KyrSubdBoundingVertex* v3 = nullptr;
    KyrSubdBoundingVertex* v4 = nullptr;
    KyrSubdEdge* at1 = nullptr;
    KyrSubdEdge* at2 = nullptr;
    const bool found1 = CommonEdgeAtEnds(common_, c1, v3, at1);
    const bool found2 = CommonEdgeAtEnds(common_, c2, v4, at2);
    // The second side may find no common edge, or arrive at the same end vertex as the first side.
    // The loop then goes on with the first joining alone, provided that one was computed.
    if (side == 1 && (!found1 || !found2 || v3 == joinedAt[0])) {
      if (!joinings[0].computed) return 0;
      continue;
    }
    if (!found1 || !found2) return 0;
    if (!Join(c1, c2, w.first, w.second, v3, v4, joinings[side])) return 0;
    joinedAt[side] = v3;
    // Gives this end the edge and vertex that Close starts from; with a null edge Close would
    // return true without adding any piece. The adjacent vertex exists here because
    // CommonEdgeAtEnds found its edge through it.
    w.edge = at2 ? at2 : at1;
    w.vertex = v3->GetAdjacentVertexOrTwin();
    w.inter = nullptr;
  }

  Trace("ExtractGeometryCalled");
  KyrSubdArrayEdgeP reversed(2);
  for (int i = chain.GetCount() - 1; i >= 0; --i) reversed.Add(chain[i]);
  Extract(reversed);
  // `expected` follows the number of entries each list must have. A chain of 3 edges and one
  // joining piece give 3, then 4.
  int expected = chain.GetCount();
  if (!pieces_.Even(expected)) return 0;
  if (joinings[0].curve) {
    pieces_.Append(joinings[0], surfaceA_);
    if (!pieces_.Even(++expected)) return 0;
  }
  if (!Close(walks[0], walks[1])) return 0;
  // Close adds a varying number of pieces, possibly none, and has checked them itself, so the
  // expected count restarts from the actual one.
  expected = pieces_.Count();
  if (joinings[1].curve) {
    pieces_.Append(joinings[1], surfaceA_);
    if (!pieces_.Even(++expected)) return 0;
  }
  return pieces_.Count();
}

// A doubly common end takes, of its two candidate edges, the first from which the other end's
// edge is reached along the common edges.
void LoopBuilder::ResolveDoubly(ChainEnd& end, const ChainEnd& other) {
  // Needs the other end's edge as the target of the trial walks, which is why Close fixes one end
  // first when both are doubly common.
  if (!end.doubly || !other.edge) return;
  KyrSubdBoundingVertex* adjacent = end.doubly->GetAdjacentVertex();
  struct Candidate {
    KyrSubdEdge* edge;
    KyrSubdBoundingVertex* vertex;
  };
  const Candidate candidates[2] = {{end.doubly->GetEdge(), end.doubly},
                                   {adjacent ? adjacent->GetEdge() : nullptr, adjacent}};
  for (const Candidate& c : candidates)
    if (c.edge && c.edge == end.edge) {
      end.vertex = c.vertex;
      end.doubly = nullptr;
      return;
    }
  // Each trial uses its own edge array, and the result is dropped: Close repeats the walk to
  // collect the edges. If neither candidate reaches the other end, the end keeps its null edge and
  // Close adds nothing.
  for (const Candidate& c : candidates) {
    if (!c.edge || !c.vertex) continue;
    KyrSubdArrayEdgeP walked(2);
    KyrSubdBoundingVertex* startVertex = c.vertex;
    KyrSubdBoundingVertex* arrival = nullptr;
    if (KyrVoBFaceConfusionCheckUtilities::WalkCommonEdges(common_, c.edge, other.edge,
                                                           &startVertex, &arrival, walked)) {
      end.edge = c.edge;
      end.vertex = c.vertex;
      end.doubly = nullptr;
      return;
    }
  }
}

// Closes the loop along the common edges between the two ends; false abandons the loop.
bool LoopBuilder::Close(ChainEnd& a, ChainEnd& b) {
  // When both ends offer the same edge, that edge alone closes the loop. WalkCommonEdges then
  // meets its target at the first step and returns just this one edge.
  if (a.doubly && b.doubly && a.doubly->GetEdge() && a.doubly->GetEdge() == b.doubly->GetEdge()) {
    a.edge = b.edge = a.doubly->GetEdge();
    a.vertex = a.doubly;
    b.vertex = b.doubly;
    a.doubly = b.doubly = nullptr;
  } else if (a.doubly && b.doubly) {
    // Neither end has an edge yet: the first end takes its own edge, the second is resolved
    // toward it.
    a.edge = a.doubly->GetEdge();
    a.vertex = a.doubly;
    a.doubly = nullptr;
  }
  ResolveDoubly(a, b);
  ResolveDoubly(b, a);
  // An end without an edge or a position is not a failure here: the loop keeps the pieces it has,
  // and the caller decides by their number.
  if (!a.edge || !b.edge || (!a.vertex && !a.inter) || (!b.vertex && !b.inter)) return true;

  const int before = pieces_.Count();
  int expected = 0;
  bool joiningsOk = true;
  // Adds part of one common edge, between two points on it. The same vertex serves for both
  // p-curves, since the edge curve and its counterpart are the two sides of one edge. Unlike in
  // Build, a piece too short to have a curve counts as a failure.
  auto join = [&](KyrSubdEdge* curve, KyrSubdVertex* v12, KyrSubdVertex* v34) {
    Joining joining;
    KyrSubdEdge* counterpart = CounterpartOf(curve);
    if (!counterpart || !Join(curve, counterpart, v12, v12, v34, v34, joining) ||
        !joining.curve) {
      joiningsOk = false;
      return;
    }
    pieces_.Append(joining, surfaceA_);
    ++expected;
  };
  // Decides whether one partial piece is enough or a walk over other common edges is needed. Two
  // ends without a model edge must not pass as equal, hence the first test.
  const bool sameModelEdge = ModelEdgeOf(a.edge) && ModelEdgeOf(a.edge) == ModelEdgeOf(b.edge);
  KyrSubdArrayEdgeP walked(2);

  // Both ends are at vertices, so whole edges close the loop. As an end vertex is passed in, the
  // walk also includes the target: crossing E1 and E2 to reach E3 gives 3 pieces.
  if (a.vertex && b.vertex) {
    KyrSubdBoundingVertex* startVertex = a.vertex;
    KyrSubdBoundingVertex* endVertex = b.vertex;
    if (!KyrVoBFaceConfusionCheckUtilities::WalkCommonEdges(common_, a.edge, b.edge, &startVertex,
                                                            &endVertex, walked))
      return false;
    Extract(walked);
    expected += walked.GetCount();
  } else if (a.vertex || b.vertex) {
    // One end is at a vertex and the other inside an edge. The crossed edge contributes only the
    // stretch up to its intersection vertex.
    ChainEnd& bounded = a.vertex ? a : b;
    ChainEnd& crossed = a.vertex ? b : a;
    if (sameModelEdge) {
      join(crossed.edge, bounded.vertex, crossed.inter);
    } else {
      KyrSubdBoundingVertex* startVertex = bounded.vertex;
      // Left null on purpose: the walk then leaves the target edge out of `walked` and reports
      // where it arrives on it. The partial piece appended below covers the target instead.
      KyrSubdBoundingVertex* arrival = nullptr;
      if (!KyrVoBFaceConfusionCheckUtilities::WalkCommonEdges(common_, bounded.edge, crossed.edge,
                                                              &startVertex, &arrival, walked))
        return false;
      Extract(walked);
      expected += walked.GetCount();
      if (!arrival) return false;
      join(crossed.edge, crossed.inter, arrival);
    }
  } else if (sameModelEdge) {
    join(a.edge, a.inter, b.inter);
  } else {
    // Both ends lie inside different edges, so the closing is a partial piece, the whole edges
    // between, and a second partial piece. With 2 whole edges between them, 1 + 2 + 1 = 4 pieces
    // are expected.
    KyrSubdBoundingVertex* leaving = nullptr;
    KyrSubdBoundingVertex* arrival = nullptr;
    if (!KyrVoBFaceConfusionCheckUtilities::WalkCommonEdges(common_, a.edge, b.edge, &leaving,
                                                            &arrival, walked))
      return false;
    if (!leaving || !arrival) return false;
    join(a.edge, a.inter, leaving);
    Extract(walked);
    expected += walked.GetCount();
    join(b.edge, b.inter, arrival);
  }
  if (!joiningsOk) return false;
  // Counts the whole edges as well, so an edge that extraction dropped as too short makes the
  // closing fail.
  return pieces_.Even(before + expected);
}

// The confusion test of the two surfaces inside the loop: 0 only when the operator finds them
// not confused.
unsigned char TestConfusion(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                            KyrSurface* surfaceA, KyrSurface* surfaceB, KyrVqFace* faceA,
                            KyrVqFace* faceB, const KyrRawCollint& sizes, Pieces& pieces,
                            double edgeTolerance, double vertexTolerance) {
  // Starts at 1 so that a missing operator, a flushed error and any diagnosis other than "not
  // confused" all give the same answer.
  unsigned char answer = 1;
  KyrConfusionSurSur* confusion =
      KyrCreateConfusion(factory, configuration, surfaceA, surfaceB, sizes, pieces.onA,
                         pieces.onB, pieces.curves, pieces.limits, edgeTolerance, 1);
  if (!confusion) return answer;
  try {
    confusion->SetDomains(faceA->Get2DBoundingBox(), faceB->Get2DBoundingBox());
    confusion->SetSecondTolerance(vertexTolerance);
    confusion->Run();
    switch (confusion->GetDiagnosis()) {
      case KyrConfusionSurSur::kNotConfused:
        Trace("NOTCONFUSEDDetected");
        answer = 0;
        break;
      case KyrConfusionSurSur::kConfused:
        Trace("CONFUSEDDIAGNOSIS");
        break;
      case KyrConfusionSurSur::kNonClosedLoops:
        Trace("NONCLOSEDLOOPS");
        break;
      case KyrConfusionSurSur::kNoSamplingPoints:
        Trace("NOSAMPLINGPOINTS");
        break;
      case KyrConfusionSurSur::kError:
        Trace("ERRORSTATE");
        break;
      default:
        break;
    }
  } catch (KyrError& error) {
    // A not-yet-built error must reach the caller, so it is thrown again after the operator is
    // removed. Other KyrError exceptions are flushed and leave the answer at 1.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      confusion->Remove();
      throw;
    }
    error.Flush();
  }
  confusion->Remove();
  return answer;
}

}  // namespace

// Returns 1 unless the confusion operator finds the surfaces not confused. Missing arguments,
// cells that are not faces and loops that cannot be built therefore all return 1, so a caller
// cannot tell "confused" from "not decided".
unsigned char KyrVoBFaceConfusionCheckUtilities::CheckConfusionOfAdjacentFaces(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSubdOccurence* a,
    KyrSubdOccurence* b, KyrSubdArrayVqCellP* common, KyrSubdOccurence* element, double tolerance,
    KyrCellHashTable** confusedEdges) {
  Trace("CallConfusionSurSur");
  unsigned char answer = 1;
  if (!factory || !configuration || !a || !b || !common || !element) return answer;
  KyrVqCell* cellA = a->GetClass();
  KyrVqCell* cellB = b->GetClass();
  if (!cellA || !cellB) KyrSubdBlockThrowInternalError();
  if (!cellA->IsATypeOf(kFaceTypeId) || !cellB->IsATypeOf(kFaceTypeId)) return answer;
  auto* faceA = static_cast<KyrVqFace*>(cellA);
  auto* faceB = static_cast<KyrVqFace*>(cellB);

  // Both tolerances start at the requested one and only grow. With 0.001 requested and common
  // edges whose gaps are 0.003 and 0.002, the edge tolerance becomes 0.003.
  double edgeTolerance = tolerance;
  double vertexTolerance = tolerance;
  KyrCellHashTable* commonEdges = nullptr;
  for (int i = 0; i < common->GetCount(); ++i) {
    KyrVqCell* cell = (*common)[i];
    if (!cell || !cell->IsATypeOf(kEdgeTypeId)) continue;
    auto* edge = static_cast<KyrVqEdge*>(cell);
    // Created at the first edge found, so a null table after the loop means that the faces share
    // no edge.
    if (!commonEdges) commonEdges = new KyrCellHashTable(common->GetCount());
    commonEdges->Insert(dynamic_cast<KyrCell*>(edge->GetInterface()));
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (!start || !end) {
      delete commonEdges;
      KyrSubdBlockThrowInternalError();
    }
    edgeTolerance = std::max(edgeTolerance, edge->ComputeGap(0));
    vertexTolerance = std::max({vertexTolerance, start->ComputeGap(), end->ComputeGap()});
  }
  // The intersection edge is not among the common cells, but its curve is part of the loop, so its
  // gap must widen the edge tolerance too.
  if (IsTrue(element->IsIE()))
    if (auto* model = dynamic_cast<KyrVqEdge*>(element->GetClass()))
      edgeTolerance = std::max(edgeTolerance, model->ComputeGap(0));
  // Faces that meet only at vertices have no common edge along which a loop could be closed, so
  // the test ends here with 1.
  if (!commonEdges) {
    Trace("CommunVertexDetected");
    return answer;
  }
  KyrSurface* surfaceA = faceA->GetSurface();
  KyrSurface* surfaceB = faceB->GetSurface();
  if (!surfaceA && !surfaceB) {
    delete commonEdges;
    KyrSubdBlockThrowInternalError();
  }

  // Declared outside the try block so that the lists outlive the confusion operator and the limits
  // are freed on every way out, exceptions included.
  Pieces pieces;
  KyrRawCollint sizes;
  try {
    int count = 0;
    if (IsTrue(element->IsIE())) {
      LoopBuilder builder(factory, configuration, surfaceA, surfaceB, commonEdges, edgeTolerance,
                          confusedEdges, pieces);
      // At most one loop is built, so `sizes` gets a single entry: the number of pieces in that
      // loop.
      count = builder.Build(element->CastToIntersectionEdge());
      if (count > 0) sizes.Append(count);
    } else if (IsTrue(element->IsCF())) {
      Trace("ConfusedAdjacentFaces");
    }
    // A single piece is not taken as a loop, and the operator needs both surfaces.
    if (count >= 2 && surfaceA && surfaceB) {
      Trace("ConfusionSurSurSaved");
      answer = TestConfusion(factory, configuration, surfaceA, surfaceB, faceA, faceB, sizes,
                             pieces, edgeTolerance, vertexTolerance);
    }
  } catch (KyrError& error) {
    // An owed member met on the way is not a failure of the building.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      // The table is a raw pointer, so each handler that throws again has to free it first.
      delete commonEdges;
      throw;
    }
    error.Flush();
  } catch (...) {
    delete commonEdges;
    throw;
  }
  delete commonEdges;
  return answer;
}

// Goes from intersection edge to intersection edge until a model vertex carries a usable
// intersection vertex. Returns 0 on failure, 1 on an edge curve that is not common, 2 at a
// bounding vertex, 3 on a common edge curve. The end arguments are written only in the cases that
// find them, so callers pass them as null.
int KyrVoBFaceConfusionCheckUtilities::WalkIntersectionChain(
    KyrSubdEdge* edge, KyrSubdBoundingVertex* vertex, KyrCellHashTable* commonEdges,
    KyrSubdIntersectionVertex*& firstNoted, KyrSubdIntersectionVertex*& secondNoted,
    KyrSubdEdge*& endEdge, KyrSubdIntersectionVertex*& endInter,
    KyrSubdBoundingVertex*& endVertex, KyrSubdBoundingVertex*& doublyCommon,
    KyrSubdArrayEdgeP* chain, KyrCellHashTable** confusedEdges) {
  // The pointer to the table is required, but the table may be null: it is created when the chain
  // first moves on, and it is left to the caller.
  if (!confusedEdges) KyrSubdBlockThrowInternalError();
  while (true) {
    if (!edge || !vertex || !commonEdges) return 0;
    KyrCell* model = ModelEdgeOf(edge);
    auto* modelVertex = dynamic_cast<KyrVqVertex*>(vertex->GetClass());
    if (!modelVertex) return 0;

    // The intersection vertices at the model vertex, and the intersection edge going on.
    firstNoted = secondNoted = nullptr;
    // One container is remembered for each kind, edge curve and bounding vertex. With intersection
    // vertices on curves C1, C1 and C2, the first becomes `firstNoted`, the second is skipped as
    // the same container, and the third becomes `secondNoted`.
    KyrSubdOccurence* rememberedCurve = nullptr;
    KyrSubdOccurence* rememberedVertex = nullptr;
    KyrSubdBoundingVertex* candidate = nullptr;
    KyrSubdArrayMemVertexP& occurrences = modelVertex->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdVertex* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      if (IsTrue(occurrence->IsIV())) {
        auto* inter = occurrence->CastToIntersectionVertex();
        KyrSubdOccurence* container = inter ? inter->GetContainer() : nullptr;
        if (!container) continue;
        KyrSubdOccurence** remembered = nullptr;
        if (IsTrue(container->IsEC()))
          remembered = &rememberedCurve;
        else if (IsTrue(container->IsBV()))
          remembered = &rememberedVertex;
        if (!remembered) continue;
        if (!*remembered) {
          *remembered = container;
          firstNoted = inter;
        } else if (*remembered != container) {
          secondNoted = inter;
        }
        continue;
      }
      // The first bounding vertex whose edge is an intersection edge of another model edge is
      // where the chain can go on. Comparing model edges keeps the walk from turning back onto the
      // edge it came by.
      if (candidate || !IsTrue(occurrence->IsBV())) continue;
      auto* bounding = static_cast<KyrSubdBoundingVertex*>(occurrence);
      KyrSubdEdge* next = bounding->GetEdge();
      if (next && IsTrue(next->IsIE()) && ModelEdgeOf(next) && ModelEdgeOf(next) != model)
        candidate = bounding;
    }

    // No intersection vertex here, so the chain passes through this model vertex.
    if (!firstNoted && !secondNoted) {
      if (!candidate) return 0;
      if (!*confusedEdges) *confusedEdges = new KyrCellHashTable(2);
      if (model && !(*confusedEdges)->Locate(model)) (*confusedEdges)->Insert(model);
      KyrSubdEdge* next = candidate->GetEdge();
      KyrCell* nextModel = ModelEdgeOf(next);
      // An edge already in the table ends the walk with 0. This is what stops a chain that comes
      // back to its own beginning from going round forever.
      if (!next || !IsTrue(next->IsIE()) || !nextModel || (*confusedEdges)->Locate(nextModel))
        return 0;
      KyrSubdBoundingVertex* nextVertex = OppositeEnd(next, candidate);
      if (!nextVertex) return 0;
      if (chain) chain->Add(next);
      edge = next;
      vertex = nextVertex;
      continue;
    }

    // Marks the last edge only if the table exists, so a chain that ends on its first edge does
    // not create one.
    if (*confusedEdges && model && !(*confusedEdges)->Locate(model))
      (*confusedEdges)->Insert(model);
    KyrSubdIntersectionVertex* noted = firstNoted ? firstNoted : secondNoted;
    KyrSubdOccurence* container = noted->GetContainer();
    if (!container) return 0;
    if (IsTrue(container->IsEC())) {
      KyrSubdEdge* curve = container->CastToEdge();
      // The end arguments stay unset here; Build bridges the gap with a joining piece between the
      // two noted vertices.
      if (!curve || !IsCommon(commonEdges, curve)) return 1;
      endEdge = curve;
      endInter = noted;
      return 3;
    }
    if (IsTrue(container->IsBV())) {
      auto* at = static_cast<KyrSubdBoundingVertex*>(container);
      KyrSubdBoundingVertex* adjacent = at->GetAdjacentVertex();
      KyrSubdEdge* e1 = at->GetEdge();
      KyrSubdEdge* e2 = adjacent ? adjacent->GetEdge() : nullptr;
      // Answer 2 with no end set is still a success of the walk, as it is when neither edge is
      // common: Close then finds no edge at this end and adds nothing.
      if (!e1 || !e2 || !ModelEdgeOf(e1) || !ModelEdgeOf(e2)) return 2;
      const bool common1 = IsCommon(commonEdges, e1);
      const bool common2 = IsCommon(commonEdges, e2);
      if (common2 && !common1) {
        endVertex = adjacent;
        endEdge = e2;
      } else if (common1 && !common2) {
        endVertex = at;
        endEdge = e1;
      } else if (common1 && common2) {
        // With both edges common, nothing at this vertex tells which one leads to the other end.
        // The choice is left to ResolveDoubly, which knows that end.
        doublyCommon = at;
      }
      return 2;
    }
    return 0;
  }
}

// With a start vertex the walk goes one way and includes the start edge; without one it tries both
// ends of `start` and leaves that edge out. The target is added only when an end vertex is given.
// On failure the two vertices are unchanged, but `edges` may hold part of a failed walk.
bool KyrVoBFaceConfusionCheckUtilities::WalkCommonEdges(KyrCellHashTable* commonEdges,
                                                        KyrSubdEdge* start, KyrSubdEdge* target,
                                                        KyrSubdBoundingVertex** startVertex,
                                                        KyrSubdBoundingVertex** endVertex,
                                                        KyrSubdArrayEdgeP& edges) {
  if (!commonEdges || !start || !target || !start->GetStart() || !start->GetEnd())
    KyrSubdBlockThrowInternalError();
  KyrCell* targetModel = ModelEdgeOf(target);
  if (!targetModel || !commonEdges->Locate(targetModel)) return false;
  // One walk from the bounding vertex `x`: true when the target is reached, with the vertex
  // of arrival.
  auto walk = [&](KyrSubdBoundingVertex* x, KyrSubdBoundingVertex*& arrival) {
    // Common edges can form a ring that does not contain the target; the guard ends such a walk
    // after 99999 edges.
    int guard = 0;
    while (x && ++guard < 100000) {
      KyrSubdEdge* d = x->GetEdge();
      if (!d || !IsCommon(commonEdges, d)) return false;
      if (ModelEdgeOf(d) == targetModel) {
        arrival = x;
        return true;
      }
      // Crosses the whole edge, then steps to the adjacent vertex of its far end, whose edge is
      // the next to test.
      edges.Add(d);
      KyrSubdBoundingVertex* far = OppositeEnd(d, x);
      if (!far) return false;
      x = far->GetAdjacentVertex();
    }
    return false;
  };
  KyrSubdBoundingVertex* arrival = nullptr;
  bool reached = false;
  KyrSubdBoundingVertex* succeeded = nullptr;
  if (startVertex && *startVertex) {
    if (!IsCommon(commonEdges, start)) return false;
    reached = walk(*startVertex, arrival);
    succeeded = *startVertex;
  } else {
    for (KyrSubdBoundingVertex* end : {start->GetStart(), start->GetEnd()}) {
      KyrSubdBoundingVertex* from = end->GetAdjacentVertex();
      KyrSubdEdge* first = from ? from->GetEdge() : nullptr;
      if (!first || !IsCommon(commonEdges, first)) {
        // A first end that leads to no common edge is skipped, but at the second end no direction
        // is left to try.
        if (end == start->GetEnd()) return false;
        continue;
      }
      // Drops the edges gathered by a failed walk from the first end. It also empties whatever the
      // caller had in the array.
      edges.RemoveAllFrom(0);
      reached = walk(from, arrival);
      if (reached) {
        // Reports the end of the start edge itself, not the adjacent vertex the walk began from,
        // because Close joins from a point on that edge up to this vertex.
        succeeded = end;
        break;
      }
    }
  }
  if (!reached) return false;
  KyrSubdBoundingVertex* final = arrival;
  if (endVertex && *endVertex) {
    edges.Add(target);
    final = *endVertex;
  }
  if (startVertex) *startVertex = succeeded;
  if (endVertex && !*endVertex) *endVertex = final;
  return true;
}

// Returns 1 when the computation succeeds, even if `curve` stays null because the piece is too
// short, so callers must test both. The p-curves are set before anything is computed and are
// filled in on failure too.
int KyrVoBFaceConfusionCheckUtilities::ComputeJoiningCurve(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSurface* surfaceA,
    KyrSurface* surfaceB, KyrSubdEdge* e1, KyrSubdEdge* e2, KyrSubdVertex* v1, KyrSubdVertex* v2,
    KyrSubdVertex* v3, KyrSubdVertex* v4, double tolerance, KyrEdgeCurve*& curve,
    KyrPCurve*& pcurve1, KyrPCurve*& pcurve2) {
  if (!factory || !configuration || !surfaceA || !surfaceB || !e1 || !e2 || !v1 || !v2 || !v3 ||
      !v4)
    KyrSubdBlockThrowInternalError();
  curve = nullptr;
  pcurve1 = e1->ReturnPCurve();
  pcurve2 = e2->ReturnPCurve();
  if (!e1->GetClass() || !e2->GetClass() || !pcurve1 || !pcurve2) return 0;
  auto paramOn = [](KyrSubdVertex* vertex, KyrPCurve* pcurve) {
    KyrCrvParam param;
    if (KyrPointOnEdgeCurve* point = vertex->GetPOEC()) point->GetParam(pcurve, param);
    return param;
  };
  // Each vertex is read on the p-curve of its own edge: v1 and v3 on the first, v2 and v4 on the
  // second. SetLimits takes them as one start/end pair for each p-curve, hence the order t1, t3,
  // t2, t4.
  const KyrCrvParam t1 = paramOn(v1, pcurve1);
  const KyrCrvParam t3 = paramOn(v3, pcurve1);
  const KyrCrvParam t2 = paramOn(v2, pcurve2);
  const KyrCrvParam t4 = paramOn(v4, pcurve2);
  KyrEdgeCurveComputationCx2* computation = nullptr;
  try {
    computation = KyrCreateEdgeCurveComputation(factory, configuration, pcurve1, pcurve2);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  if (!computation) return 0;
  bool success = false;
  try {
    computation->SetTolerance(tolerance);
    computation->SetDegenerated(1);
    computation->SetLimits(t1, t3, t2, t4);
    computation->Run();
    success = computation->IsSuccessful();
    if (success) {
      KyrEdgeCurve* computed = computation->GetEdgeCurve();
      KyrMassProperties1D properties(configuration, pcurve1);
      // The length is measured on the first p-curve only. Taking the absolute value ignores the
      // sign, and a length equal to the tolerance counts as too short.
      if (computed && std::fabs(properties.GetLengthFromParams(t1, t3)) > tolerance)
        curve = computed;
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      computation->Remove();
      throw;
    }
    error.Flush();
  }
  computation->Remove();
  return success ? 1 : 0;
}

void KyrVoBFaceConfusionCheckUtilities::ExtractEdgesGeometry(
    KyrSoftwareConfiguration* configuration, KyrSubdArrayEdgeP& edges, KyrSurface* surfaceA,
    KyrSurface* surfaceB, KyrListPtrKyrEdgeCurve& curves, KyrListPtrKyrCrvLimits& limits,
    KyrListPtrKyrPCurve& pcurvesA, KyrListPtrKyrPCurve& pcurvesB, double tolerance) {
  for (int i = 0; i < edges.GetCount(); ++i) {
    if (!edges[i]) KyrSubdBlockThrowInternalError(0x2000d);
    ExtractEdgeGeometry(configuration, edges[i], surfaceA, surfaceB, curves, limits, pcurvesA,
                        pcurvesB, tolerance);
  }
}

// Appends the geometry of one edge, with each list filled under its own condition. The lists can
// therefore end up uneven, and callers have to compare their sizes before using them.
void KyrVoBFaceConfusionCheckUtilities::ExtractEdgeGeometry(
    KyrSoftwareConfiguration* configuration, KyrSubdEdge* edge, KyrSurface* surfaceA,
    KyrSurface* surfaceB, KyrListPtrKyrEdgeCurve& curves, KyrListPtrKyrCrvLimits& limits,
    KyrListPtrKyrPCurve& pcurvesA, KyrListPtrKyrPCurve& pcurvesB, double tolerance) {
  if (!edge || !surfaceA || !surfaceB) KyrSubdBlockThrowInternalError();
  auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
  if (!model) return;
  double length = 0.0;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  // The configuration's level selects the length routine. The result decides whether the edge is
  // kept, so changing this choice can change which loops are accepted.
  if (level < KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4)
    length = model->CalcLength();
  else
    KyrTopTools::CalcLength(configuration, dynamic_cast<KyrEdge*>(model->GetInterface()), 1,
                            length);
  // Written as a negated comparison so that a length that is not a number is dropped as well. A
  // length of 0.001 with a tolerance of 0.001 is also dropped.
  if (!(length > tolerance)) return;
  if (KyrEdgeCurve* curve = model->GetCurve()) curves.Append(curve);
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (start && end) {
    KyrPointOnEdgeCurve* first = start->GetPOEC();
    KyrPointOnEdgeCurve* last = end->GetPOEC();
    const KyrCrvParam from = first ? first->GetParam() : KyrCrvParam();
    const KyrCrvParam to = last ? last->GetParam() : KyrCrvParam();
    limits.Append(new KyrCrvLimits(from, to, KyrCrvLimits::kVerifyOrder));
  }
  CollectEdgePCurves(edge, surfaceA, surfaceB, pcurvesA, pcurvesB);
}

// Appends to both p-curve lists or to neither, so these two stay aligned with each other. An edge
// that lacks a p-curve on one surface shows up as a shortfall against the curve list.
void KyrVoBFaceConfusionCheckUtilities::CollectEdgePCurves(KyrSubdEdge* edge,
                                                           KyrSurface* surfaceA,
                                                           KyrSurface* surfaceB,
                                                           KyrListPtrKyrPCurve& pcurvesA,
                                                           KyrListPtrKyrPCurve& pcurvesB) {
  if (!edge) KyrSubdBlockThrowInternalError();
  if (IsTrue(edge->IsEC())) {
    KyrSubdEdge* across = CounterpartOf(edge);
    KyrPCurve* p1 = edge->ReturnPCurve();
    KyrPCurve* p2 = across ? across->ReturnPCurve() : nullptr;
    if (!p1 || !p2) return;
    // Either face may come first, so the surfaces decide which list gets which p-curve. A pair
    // that lies on other surfaces is left out.
    if (p1->GetSurface() == surfaceA && p2->GetSurface() == surfaceB) {
      pcurvesA.Append(p1);
      pcurvesB.Append(p2);
    } else if (p1->GetSurface() == surfaceB && p2->GetSurface() == surfaceA) {
      pcurvesA.Append(p2);
      pcurvesB.Append(p1);
    }
    return;
  }
  auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
  KyrEdgeCurve* curve = model ? model->GetCurve() : nullptr;
  if (!curve) return;
  KyrPCurve* onA = nullptr;
  KyrPCurve* onB = nullptr;
  // The members are numbered from 1. If several p-curves lie on the same surface, the last one is
  // used.
  for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
    KyrCurve* member = curve->GetCurve(i);
    if (!member || !member->IsATypeOf(kPCurveTypeId)) continue;
    auto* pcurve = static_cast<KyrPCurve*>(member);
    if (pcurve->GetSurface() == surfaceA) onA = pcurve;
    if (pcurve->GetSurface() == surfaceB) onB = pcurve;
  }
  if (onA && onB) {
    pcurvesA.Append(onA);
    pcurvesB.Append(onB);
  }
}
