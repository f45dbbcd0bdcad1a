// The cleaning of a wire after a subdivision. Its degenerated edges go first: an edge whose two
// ends lie on one model vertex leaves the wire only when it has no length; the walk over a
// closed wire whose first edge goes still ends where it started, since the first edge leaves
// only after the walk. Then its flattened pairs: only a pair with a frozen end whose two ends are
// confused collapses.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCircle.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrOrxObject.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrTestEdges.h"
#include "KyrTestHelixWire.h"
#include "KyrTestModel.h"

namespace {

// One edge of a wire: a straight one from the vertex at `from` to the vertex at `to` (one vertex
// when they are equal) over the parameters [t0, t1] of its line, or, with `round`, the whole
// unit circle about the origin in the plane z = 0 on its one vertex.
struct EdgeOfRow {
  KyrMathPoint from;
  KyrMathPoint to;
  double t0;
  double t1;
  bool round = false;
};

struct DegeneratedRow {
  const char* name;
  std::vector<EdgeOfRow> edges;  // in the wire's order
  int kept;                      // edges the walk keeps
  int left;                      // edges of the wire afterwards
  friend void PrintTo(const DegeneratedRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqWireDegeneratedBoundariesTest
    : public KyrTestHelixWire<::testing::TestWithParam<DegeneratedRow>> {
 protected:
  KyrVqWire* WireOf(const std::vector<EdgeOfRow>& edges) {
    KyrVqBody* body = brep_.Body();
    KyrVqWire* wire = body->CreateWireInContainer();
    for (const EdgeOfRow& e : edges) {
      if (e.round) {
        KyrCircle* circle =
            factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
        wire->AddCellImpl(KyrTestEdgeOn(brep_, factory_, circle, 0, Kyr2PI), 1);
        continue;
      }
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
      // The line runs from `from` to `to` over [0, 1]; for one vertex, along x.
      const bool oneVertex = e.from.GetX() == e.to.GetX() && e.from.GetY() == e.to.GetY();
      KyrLine* line = factory_.CreateLine(
          e.from, oneVertex ? KyrMathPoint(e.from.GetX() + 1, e.from.GetY(), 0) : e.to);
      KyrTestBoundEdge(brep_, factory_, edge, line, e.t0, e.t1, e.from, e.to);
      wire->AddCellImpl(edge, 1);
    }
    body->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }
};

TEST_P(KyrVqWireDegeneratedBoundariesTest, OnlyEdgesWithoutLengthLeave) {
  const DegeneratedRow& row = GetParam();
  KyrVqWire* wire = WireOf(row.edges);
  ASSERT_EQ(wire->GetNbEdges(), static_cast<int>(row.edges.size()));
  KyrSubdArrayBoundingEdgeP kept;
  KyrSubdArrayEdgeP candidates;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { wire->EliminateDegeneratedBoundaries(&kept, &candidates); }),
            0u);
  EXPECT_EQ(kept.GetCount(), row.kept);
  for (int i = 0; i < kept.GetCount(); ++i)
    for (int j = i + 1; j < kept.GetCount(); ++j) EXPECT_NE(kept[i], kept[j]) << "kept twice";
  EXPECT_EQ(candidates.GetCount(), 0);
  EXPECT_EQ(wire->GetNbEdges(), row.left);
  EXPECT_TRUE(NoOwedMemberMet());
}

const KyrMathPoint kO(0, 0, 0);
const KyrMathPoint kA(1, 0, 0);
const KyrMathPoint kB(1, 1, 0);

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqWireDegeneratedBoundariesTest,
    ::testing::Values(
        DegeneratedRow{"OneEdgeRoundItsOneVertex_Kept", {{kO, kO, 0, 0, true}}, 1, 1},
        DegeneratedRow{"OpenWire_ADegeneratedMiddleEdgeGoes",
                       {{kO, kA, 0, 1}, {kA, kA, 0, 0}, {kA, kB, 0, 1}},
                       2,
                       2},
        DegeneratedRow{"ClosedWire_ADegeneratedFirstEdgeGoesAfterTheWalk",
                       {{kO, kO, 0, 0}, {kO, kA, 0, 1}, {kA, kB, 0, 1}, {kB, kO, 0, 1}},
                       3,
                       3}),
    [](const auto& info) { return std::string(info.param.name); });

// A wire going out from the origin to the far vertex along x and back on the same model edge:
// its two edges join the same two model vertices along one place. Only when a model vertex
// is frozen and the two ends are confused along the edges does the pair collapse and leave the
// kept edges; otherwise both edges are only marked multi-confused.
struct FlattenedRow {
  const char* name;
  double length;  // from the origin to the far vertex
  bool frozen;    // both model vertices frozen
  bool collapses;
  friend void PrintTo(const FlattenedRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqWireFlattenedPairTest : public KyrTestHelixWire<::testing::TestWithParam<FlattenedRow>> {
};

TEST_P(KyrVqWireFlattenedPairTest, OnlyAFrozenConfusedPairCollapses) {
  const FlattenedRow& row = GetParam();
  const KyrMathPoint far(row.length, 0, 0);
  KyrVqBody* body = brep_.Body();
  KyrVqWire* wire = body->CreateWireInContainer();
  KyrVqEdge* edge = KyrTestLooseEdge(brep_, factory_, kO, far);
  wire->AddCellImpl(edge, 1);
  wire->AddCellImpl(edge, -1);
  body->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrSubdBoundingEdge* out = wire->GetFirstEdge();
  KyrSubdBoundingEdge* back = wire->GetNextEdgeInDomain(out);
  ASSERT_NE(out, nullptr);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(out, back);
  std::vector<KyrVqVertex*> frozen;
  if (row.frozen) {
    for (const KyrMathPoint& at : {kO, far}) frozen.push_back(brep_.Vertex(at));
    for (KyrVqVertex* vertex : frozen) vertex->SetStateBits(KyrOrxObject::kFrozen1);
  }
  KyrSubdArrayEdgeP candidates;
  candidates.Add(out);
  candidates.Add(back);
  KyrSubdArrayBoundingEdgeP kept;
  kept.Add(out);
  kept.Add(back);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { wire->DetectFlattenedEdges(&candidates, &kept); }), 0u);
  if (row.collapses) {
    EXPECT_EQ(kept.GetCount(), 0);
    EXPECT_EQ(wire->GetNbEdges(), 0);
  } else {
    EXPECT_EQ(kept.GetCount(), 2);
    EXPECT_EQ(wire->GetNbEdges(), 2);
    ASSERT_TRUE(KyrSubdOccurence::IsLive(out));
    ASSERT_TRUE(KyrSubdOccurence::IsLive(back));
    EXPECT_EQ(out->GetMultiConfused(), KyrSubdBooleanTrue);
    EXPECT_EQ(back->GetMultiConfused(), KyrSubdBooleanTrue);
  }
  for (KyrVqVertex* vertex : frozen) vertex->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqWireFlattenedPairTest,
    ::testing::Values(FlattenedRow{"Modifiable_Long_MarkedOnly", 1.0, false, false},
                      FlattenedRow{"Modifiable_ShorterThanTwiceTheTolerance_MarkedOnly", 0.0015,
                                   false, false},
                      FlattenedRow{"Frozen_Long_MarkedOnly", 1.0, true, false},
                      FlattenedRow{"Frozen_ShorterThanTwiceTheTolerance_Collapses", 0.0015, true,
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
