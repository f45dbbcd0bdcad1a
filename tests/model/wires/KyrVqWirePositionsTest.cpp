// Positions of a wire's pieces against a disconnector: the limits between vertices with twin
// data, the alternation that fills the UNKNOWN ones, and the piece found around one edge.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrEdgeCurve.h"
#include "KyrOrxAttrTangentCrvCrvWarning.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdArrayWireLimitsP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdWireLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using KyrSubdTest::CodeOf;

constexpr unsigned int kAbort = 0x2000d;
constexpr unsigned int kSide = 0x20006;

class KyrVqWirePositionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    for (KyrSubdBoundingVertex* v : twinned_) v->CleanTwin(KyrSubdBooleanTrue);
    KyrSubdSettingsHooks::Reset();
  }

  // A wire through `points` (closed when the last equals the first), with the adjacent
  // vertices of consecutive edges linked and the flag set.
  KyrVqWire* MakeWire(const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(brep_.Edge(points[i], points[i + 1]), 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    edges_.clear();
    KyrSubdBoundingEdge* first = wire->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e && edges_.size() < 100;) {
      edges_.push_back(e);
      e = wire->GetNextEdgeInDomain(e);
      if (e == first) break;
    }
    const bool closed = points.front().SquareDistanceTo(points.back()) == 0;
    for (size_t i = 0; i + 1 < edges_.size() || (closed && i < edges_.size()); ++i) {
      KyrSubdBoundingEdge* a = edges_[i];
      KyrSubdBoundingEdge* b = edges_[(i + 1) % edges_.size()];
      a->GetEnd()->SetAdjacentVertex(b->GetStart());
      b->GetStart()->SetAdjacentVertex(a->GetEnd());
    }
    wire->SetAdjacentVertexEtablished();
    return wire;
  }
  KyrVqWire* OpenWire(int n) {
    std::vector<KyrMathPoint> points;
    for (int i = 0; i <= n; ++i) points.emplace_back(i, 0, 0);
    return MakeWire(points);
  }
  KyrVqWire* ClosedSquare() {
    return MakeWire({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0),
                     KyrMathPoint(0, 1, 0), KyrMathPoint(0, 0, 0)});
  }
  // Gives `vertex` twin data holding `position` (the wire meets the disconnector there).
  void Meet(KyrSubdBoundingVertex* vertex, KyrSubdPosition position) {
    vertex->CreateTwinData();
    vertex->SetPosiVs2DDisco(position);
    twinned_.push_back(vertex);
  }
  // Both vertices at the junction after edge `i`.
  void MeetAfter(size_t i, KyrSubdPosition position) {
    Meet(edges_[i]->GetEnd(), position);
    if (i + 1 < edges_.size()) Meet(edges_[i + 1]->GetStart(), position);
  }
  static KyrSubdPosition Stored(KyrSubdBoundingVertex* vertex) {
    return static_cast<KyrSubdPosition>(
        static_cast<int32_t>(vertex->GetTwinData()->GetPositionCode()));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdBoundingEdge*> edges_;
  std::vector<KyrSubdBoundingVertex*> twinned_;
};

std::vector<KyrSubdPosition> PositionsOf(KyrSubdArrayWireLimitsP& limits) {
  std::vector<KyrSubdPosition> positions;
  for (int i = 0; i < limits.GetCount(); ++i) positions.push_back(limits[i]->GetPosition());
  return positions;
}

void Release(KyrSubdArrayWireLimitsP& limits) {
  for (int i = 0; i < limits.GetCount(); ++i) delete limits[i];
  limits.Reset();
}

// ---- Limits ---------------------------------------------------------------------------------

// Four edges cut after the first and the third: three runs; a run takes its known end's
// position, and the end that had none receives it.
TEST_F(KyrVqWirePositionsTest, InitWireLimits_OneRunBetweenTwinnedVertices) {
  KyrVqWire* wire = OpenWire(4);
  MeetAfter(0, KyrSubdPositionIn);
  MeetAfter(2, KyrSubdPositionOut);
  Meet(edges_[0]->GetStart(), KyrSubdPositionUnknown);
  KyrSubdArrayWireLimitsP limits;
  EXPECT_EQ(wire->InitWireLimits(&limits), KyrSubdBooleanTrue);
  ASSERT_EQ(limits.GetCount(), 3);
  EXPECT_EQ(limits[0]->GetStart(), edges_[0]->GetStart());
  EXPECT_EQ(limits[0]->GetEnd(), edges_[0]->GetEnd());
  EXPECT_EQ(limits[1]->GetStart(), edges_[1]->GetStart());
  EXPECT_EQ(limits[1]->GetEnd(), edges_[2]->GetEnd());
  EXPECT_EQ(limits[2]->GetEnd(), edges_[3]->GetEnd());
  // Run 1 joins an IN end and an OUT end: the run cannot lie on one side.
  EXPECT_EQ(PositionsOf(limits),
            (std::vector<KyrSubdPosition>{KyrSubdPositionIn, KyrSubdPositionIncompatible,
                                          KyrSubdPositionOut}));
  EXPECT_EQ(Stored(edges_[0]->GetStart()), KyrSubdPositionIn);
  EXPECT_EQ(Stored(edges_[1]->GetStart()), KyrSubdPositionIncompatible);
  EXPECT_EQ(Stored(edges_[2]->GetEnd()), KyrSubdPositionIncompatible);
  EXPECT_TRUE(NoOwedMemberMet());
  Release(limits);
}

// A wire that meets nothing gives one UNKNOWN limit; the answer is FALSE. A missing array and
// a wire whose adjacent vertices are not established are refused.
TEST_F(KyrVqWirePositionsTest, InitWireLimits_UntouchedWireAndRefusals) {
  KyrVqWire* wire = OpenWire(3);
  KyrSubdArrayWireLimitsP limits;
  EXPECT_EQ(wire->InitWireLimits(&limits), KyrSubdBooleanFalse);
  EXPECT_EQ(PositionsOf(limits), std::vector<KyrSubdPosition>{KyrSubdPositionUnknown});
  Release(limits);
  EXPECT_EQ(CodeOf([&] { wire->InitWireLimits(nullptr); }), kAbort);
  wire->UnsetAdjacentVertexEtablished();
  EXPECT_EQ(CodeOf([&] { wire->InitWireLimits(&limits); }), kAbort);
  EXPECT_EQ(limits.GetCount(), 0);
}

// The ends of a confused edge lie on the disconnector: BOUNDARY, which does not count as a
// position; an end that already holds a side is an internal error.
TEST_F(KyrVqWirePositionsTest, InitWireLimits_ConfusedEdgeIsBoundary) {
  KyrVqWire* wire = OpenWire(2);
  MeetAfter(0, KyrSubdPositionUnknown);
  edges_[0]->SetConfusedEdge(edges_[1]);
  KyrSubdArrayWireLimitsP limits;
  EXPECT_EQ(wire->InitWireLimits(&limits), KyrSubdBooleanFalse);
  // The second run lies on no other edge: its ends say nothing.
  EXPECT_EQ(PositionsOf(limits),
            (std::vector<KyrSubdPosition>{KyrSubdPositionBoundary, KyrSubdPositionUnknown}));
  EXPECT_EQ(Stored(edges_[0]->GetEnd()), KyrSubdPositionBoundary);
  Release(limits);

  Meet(edges_[0]->GetStart(), KyrSubdPositionIn);
  EXPECT_EQ(CodeOf([&] { wire->InitWireLimits(&limits); }), kAbort);
  Release(limits);
  edges_[0]->SetConfusedEdge(nullptr);
}

// ---- Filling ---------------------------------------------------------------------------------

struct FillCase {
  std::string name;
  std::vector<KyrSubdPosition> before;
  int level;  // of "GxR8RI3 Orx Level"
  std::vector<KyrSubdPosition> after;
  /// Names the row in the test output.
  friend void PrintTo(const FillCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqWireFillPositionTest : public KyrVqWirePositionsTest,
                                  public ::testing::WithParamInterface<FillCase> {};

constexpr KyrSubdPosition U = KyrSubdPositionUnknown;
constexpr KyrSubdPosition I = KyrSubdPositionIn;
constexpr KyrSubdPosition O = KyrSubdPositionOut;
constexpr KyrSubdPosition B = KyrSubdPositionBoundary;

// The records are filled on vertices with twin data, so that each given position is also
// written there.
TEST_P(KyrVqWireFillPositionTest, UnknownLimitsAlternate) {
  const FillCase& c = GetParam();
  KyrSoftwareConfiguration configuration;
  configuration.SetOrxLevel("GxR8RI3 Orx Level", c.level);
  KyrSubdArrayWireLimitsP limits;
  std::vector<KyrSubdBoundingVertex*> vertices;
  for (KyrSubdPosition p : c.before) {
    auto* start = new KyrSubdBoundingVertex(1);
    auto* end = new KyrSubdBoundingVertex(1);
    vertices.push_back(start);
    vertices.push_back(end);
    limits.Add(new KyrSubdWireLimits(start, end, p));
  }
  KyrVqWire* wire = OpenWire(1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_SoftwareConfiguration = &configuration;
    wire->FillPosition(&limits);
    parameters->_SoftwareConfiguration = nullptr;
  });
  EXPECT_EQ(PositionsOf(limits), c.after);
  for (size_t i = 0; i < c.after.size(); ++i)
    if (c.before[i] == U) {
      EXPECT_EQ(Stored(vertices[2 * i + 1]), c.after[i]) << i;
    }
  Release(limits);
  for (KyrSubdBoundingVertex* v : vertices) {
    v->CleanTwin(KyrSubdBooleanTrue);
    delete v;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqWireFillPositionTest,
    ::testing::Values(FillCase{"BoundaryKeepsAlternation", {U, I, U, B, U}, 127, {O, I, O, B, I}},
                      FillCase{"KnownRestartsReversed", {U, I, U, O, U}, 127, {O, I, O, O, I}},
                      FillCase{"KnownRepeatsAtOlderLevel", {U, I, U, O, U}, 126, {O, I, O, O, O}},
                      FillCase{"SeveralBeforeTheFirstKnown", {U, U, U, O}, 127, {I, O, I, O}}),
    [](const auto& info) { return info.param.name; });

// FillPositionFromIndex past the end does nothing; a null record is an internal error.
TEST_F(KyrVqWirePositionsTest, FillPositionFromIndex_EdgesOfTheRange) {
  KyrVqWire* wire = OpenWire(1);
  KyrSubdArrayWireLimitsP limits;
  limits.Add(new KyrSubdWireLimits());
  wire->FillPositionFromIndex(&limits, 1, KyrSubdPositionIn);
  EXPECT_EQ(limits[0]->GetPosition(), KyrSubdPositionUnknown);
  limits.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { wire->FillPositionFromIndex(&limits, 1, KyrSubdPositionIn); }), kAbort);
  Release(limits);
}

// ComputePositions on an untouched wire starts OUT (no twin data at its start); a wire that
// starts on the disconnector with no known side starts IN; known limits alternate.
TEST_F(KyrVqWirePositionsTest, ComputePositions_WritesThePiecesIntoTheTwinData) {
  KyrVqWire* wire = OpenWire(3);
  MeetAfter(0, KyrSubdPositionUnknown);
  MeetAfter(1, KyrSubdPositionUnknown);
  wire->ComputePositions();
  // Three UNKNOWN runs, the first vertex without twin data: OUT, IN, OUT.
  EXPECT_EQ(Stored(edges_[0]->GetEnd()), KyrSubdPositionOut);
  EXPECT_EQ(Stored(edges_[1]->GetStart()), KyrSubdPositionIn);
  EXPECT_EQ(Stored(edges_[2]->GetStart()), KyrSubdPositionOut);

  KyrVqWire* second = OpenWire(2);
  Meet(edges_[0]->GetStart(), KyrSubdPositionUnknown);
  MeetAfter(0, KyrSubdPositionUnknown);
  second->ComputePositions();
  EXPECT_EQ(Stored(edges_[0]->GetStart()), KyrSubdPositionIn);
  EXPECT_EQ(Stored(edges_[1]->GetStart()), KyrSubdPositionOut);

  KyrVqWire* third = OpenWire(3);
  MeetAfter(0, KyrSubdPositionUnknown);
  Meet(edges_[1]->GetEnd(), KyrSubdPositionIn);
  Meet(edges_[2]->GetStart(), KyrSubdPositionUnknown);
  third->ComputePositions();
  // Limits [UNKNOWN, IN, UNKNOWN] after the combination of ends: [OUT, IN, OUT].
  EXPECT_EQ(Stored(edges_[0]->GetEnd()), KyrSubdPositionOut);
  EXPECT_EQ(Stored(edges_[2]->GetStart()), KyrSubdPositionOut);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Piece around one edge ------------------------------------------------------------------

// The piece around the middle edge of five, cut after the first and the fourth edge: edges 1
// to 3 in domain order, the walks stopping at the twinned vertices on both sides.
TEST_F(KyrVqWirePositionsTest, PropagatePosition_PieceBetweenTwoCuts) {
  KyrVqWire* wire = OpenWire(5);
  MeetAfter(0, KyrSubdPositionIn);
  MeetAfter(3, KyrSubdPositionIn);
  KyrSubdArrayEdgeP piece;
  KyrSubdPosition position = KyrSubdPositionError;
  wire->PropagatePositionVsDisconnector(edges_[2], KyrSubdBooleanTrue, KyrSubdBooleanFalse, &piece,
                                        position);
  EXPECT_EQ(position, KyrSubdPositionIn);
  ASSERT_EQ(piece.GetCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(piece[i], edges_[i + 1]) << i;
  EXPECT_TRUE(NoOwedMemberMet());
}

struct EndsCase {
  std::string name;
  KyrSubdPosition before;  // the cut before the piece
  KyrSubdPosition after;   // the cut after it
  KyrSubdBoolean incompatibility;
  KyrSubdPosition answer;  // KyrSubdPositionError: the error 0x20006
  /// Names the row in the test output.
  friend void PrintTo(const EndsCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqWirePieceEndsTest : public KyrVqWirePositionsTest,
                               public ::testing::WithParamInterface<EndsCase> {};

TEST_P(KyrVqWirePieceEndsTest, AnswerFromBothEnds) {
  const EndsCase& c = GetParam();
  KyrVqWire* wire = OpenWire(3);
  MeetAfter(0, c.before);
  MeetAfter(1, c.after);
  KyrSubdArrayEdgeP piece;
  KyrSubdPosition position = KyrSubdPositionError;
  const unsigned int code = CodeOf([&] {
    wire->PropagatePositionVsDisconnector(edges_[1], KyrSubdBooleanTrue, c.incompatibility, &piece,
                                          position);
  });
  if (c.answer == KyrSubdPositionError) {
    EXPECT_EQ(code, kSide);
  } else {
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(position, c.answer);
    EXPECT_EQ(piece.GetCount(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqWirePieceEndsTest,
    ::testing::Values(
        EndsCase{"InUnknown", I, U, KyrSubdBooleanFalse, I},
        EndsCase{"OutOut", O, O, KyrSubdBooleanFalse, O},
        EndsCase{"UnknownOut", U, O, KyrSubdBooleanFalse, O},
        EndsCase{"BoundaryUnknown", B, U, KyrSubdBooleanFalse, B},
        EndsCase{"InOutTolerated", I, O, KyrSubdBooleanFalse, KyrSubdPositionIncompatible},
        EndsCase{"InOutRefused", I, O, KyrSubdBooleanTrue, KyrSubdPositionError},
        EndsCase{"BoundaryInTolerated", B, I, KyrSubdBooleanUnset, KyrSubdPositionIncompatible},
        EndsCase{"IncompatibleFirst", KyrSubdPositionIncompatible, U, KyrSubdBooleanFalse,
                 KyrSubdPositionError}),
    [](const auto& info) { return info.param.name; });

// A closed wire that meets the disconnector nowhere: from the untouched-and-closed level on,
// one walk goes round and the piece is the whole wire, UNKNOWN. Below it, the second walk runs
// as well and the answer stays UNKNOWN.
TEST_F(KyrVqWirePositionsTest, PropagatePosition_UntouchedClosedWire) {
  KyrVqWire* wire = ClosedSquare();
  ASSERT_EQ(edges_.size(), 4u);
  KyrSoftwareConfiguration configuration;
  configuration.SetOrxLevel("Orx_Versionning_SplitWire_UntouchedAndClosed",
                            KyrOrxVersionLevel_SplitWire_UntouchedAndClosed);
  KyrSubdArrayEdgeP piece;
  KyrSubdPosition position = KyrSubdPositionError;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_SoftwareConfiguration = &configuration;
    wire->PropagatePositionVsDisconnector(edges_[2], KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                          &piece, position);
    parameters->_SoftwareConfiguration = nullptr;
  });
  EXPECT_EQ(position, KyrSubdPositionUnknown);
  ASSERT_EQ(piece.GetCount(), 4);
  // Domain order, ending at the given edge: edges 3, 0, 1, then 2.
  EXPECT_EQ(piece[3], edges_[2]);
  EXPECT_EQ(piece[0], edges_[3]);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrSubdArrayEdgeP older;
  wire->PropagatePositionVsDisconnector(edges_[2], KyrSubdBooleanFalse, KyrSubdBooleanFalse, &older,
                                        position);
  EXPECT_EQ(position, KyrSubdPositionUnknown);
  EXPECT_GT(older.GetCount(), 4);
}

// A stop mode that is neither TRUE nor FALSE on an untouched closed wire still ends: the walk
// stops when it comes back to the edge it started from.
TEST_F(KyrVqWirePositionsTest, PropagateInOneDirection_ClosedWireWithoutStopModeEnds) {
  KyrVqWire* wire = ClosedSquare();
  KyrSubdArrayEdgeP met;
  KyrSubdPosition position = KyrSubdPositionError;
  KyrSubdBoolean looped = KyrSubdBooleanFalse;
  wire->PropagateInOneDirection(edges_[0], edges_[0]->GetEnd(), KyrSubdBooleanTrue,
                                KyrSubdBooleanUnset, &met, position, looped);
  EXPECT_EQ(looped, KyrSubdBooleanTrue);
  EXPECT_EQ(position, KyrSubdPositionUnknown);
  ASSERT_EQ(met.GetCount(), 3);
  EXPECT_EQ(met[0], edges_[1]);
  EXPECT_EQ(met[2], edges_[3]);
}

// Refusals: an edge of another wire, a non-empty array, a direction that is no tri-state, a
// vertex that is not an extremity of the edge.
TEST_F(KyrVqWirePositionsTest, PropagatePosition_Refusals) {
  KyrVqWire* other = OpenWire(1);
  KyrSubdBoundingEdge* foreign = edges_[0];
  KyrVqWire* wire = OpenWire(3);
  KyrSubdArrayEdgeP piece;
  KyrSubdPosition position = KyrSubdPositionError;
  KyrSubdBoolean looped = KyrSubdBooleanFalse;
  EXPECT_EQ(CodeOf([&] {
              wire->PropagatePositionVsDisconnector(foreign, KyrSubdBooleanTrue,
                                                    KyrSubdBooleanFalse, &piece, position);
            }),
            kSide);
  EXPECT_EQ(position, KyrSubdPositionUnset);
  piece.Add(edges_[0]);
  EXPECT_EQ(CodeOf([&] {
              wire->PropagatePositionVsDisconnector(edges_[1], KyrSubdBooleanTrue,
                                                    KyrSubdBooleanFalse, &piece, position);
            }),
            kSide);
  piece.Reset();
  EXPECT_EQ(CodeOf([&] {
              wire->PropagateInOneDirection(edges_[1], edges_[1]->GetEnd(), KyrSubdBooleanUnset,
                                            KyrSubdBooleanTrue, &piece, position, looped);
            }),
            kSide);
  EXPECT_EQ(CodeOf([&] {
              wire->PropagateInOneDirection(edges_[1], edges_[2]->GetEnd(), KyrSubdBooleanTrue,
                                            KyrSubdBooleanTrue, &piece, position, looped);
            }),
            kAbort);
  (void)other;
}

// ---- Partition ------------------------------------------------------------------------------

// The partitions of a wire, each as the indices of its engine edges in the walk (-1 for an
// edge not of the wire); the arrays are deleted.
std::vector<std::vector<int>> Indices(KyrSubdArrayArrayEdgePP& partitions,
                                      const std::vector<KyrSubdBoundingEdge*>& edges) {
  std::vector<std::vector<int>> out;
  for (int p = 0; p < partitions.GetCount(); ++p) {
    out.emplace_back();
    for (int k = 0; k < partitions[p]->GetCount(); ++k) {
      int index = -1;
      for (size_t e = 0; e < edges.size(); ++e)
        if (static_cast<KyrSubdEdge*>(edges[e]) == (*partitions[p])[k]) index = static_cast<int>(e);
      out.back().push_back(index);
    }
    delete partitions[p];
  }
  partitions.Reset();
  return out;
}

struct PartitionRow {
  const char* name;
  int edges;                 // edges of the wire
  bool closed;               // a closed polygon (the first start is the last end)
  std::vector<int> meetAfter;  // junctions after these edges meet the disconnector
  bool meetAtStart;          // the first start vertex meets it too
  std::vector<std::vector<int>> partitions;
};
void PrintTo(const PartitionRow& row, std::ostream* os) { *os << row.name; }

class KyrVqWirePartitionTest : public KyrVqWirePositionsTest,
                               public ::testing::WithParamInterface<PartitionRow> {};

// The walk opens a partition at each edge after a vertex with twin data; a closed wire whose
// start has none joins its last partition to its first.
TEST_P(KyrVqWirePartitionTest, ComputePartition_PiecesBetweenTwinnedVertices) {
  const PartitionRow& row = GetParam();
  std::vector<KyrMathPoint> points;
  if (row.closed) {
    const double xs[] = {0, 1, 1, 0}, ys[] = {0, 0, 1, 1};
    for (int i = 0; i < row.edges; ++i) points.emplace_back(xs[i], ys[i], 0);
    points.push_back(points.front());
  } else {
    for (int i = 0; i <= row.edges; ++i) points.emplace_back(i, 0, 0);
  }
  KyrVqWire* wire = MakeWire(points);
  ASSERT_EQ(static_cast<int>(edges_.size()), row.edges);
  for (int after : row.meetAfter) MeetAfter(static_cast<size_t>(after), KyrSubdPositionIn);
  if (row.meetAtStart) Meet(edges_[0]->GetStart(), KyrSubdPositionIn);
  KyrSubdArrayArrayEdgePP partitions;
  wire->ComputePartition(&partitions, nullptr);
  EXPECT_EQ(Indices(partitions, edges_), row.partitions);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Walks, KyrVqWirePartitionTest,
    ::testing::Values(
        PartitionRow{"OpenUntouched", 3, false, {}, false, {{0, 1, 2}}},
        PartitionRow{"OpenCutOnce", 4, false, {1}, false, {{0, 1}, {2, 3}}},
        PartitionRow{"OpenCutTwiceFromATwinnedStart", 4, false, {0, 2}, true, {{0}, {1, 2}, {3}}},
        PartitionRow{"ClosedUntouched", 4, true, {}, false, {{0, 1, 2, 3}}},
        PartitionRow{"ClosedTailJoinsHead", 4, true, {0, 2}, false, {{3, 0}, {1, 2}}},
        PartitionRow{"ClosedCutAtItsStart", 4, true, {1, 3}, true, {{0, 1}, {2, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing array and a wire whose adjacent vertices are not established are refused.
TEST_F(KyrVqWirePositionsTest, ComputePartition_Refusals) {
  KyrVqWire* wire = OpenWire(2);
  EXPECT_EQ(CodeOf([&] { wire->ComputePartition(nullptr, nullptr); }), kAbort);
  wire->UnsetAdjacentVertexEtablished();
  KyrSubdArrayArrayEdgePP partitions;
  EXPECT_EQ(CodeOf([&] { wire->ComputePartition(&partitions, nullptr); }), kAbort);
  EXPECT_EQ(partitions.GetCount(), 0);
}

// The cells with a tangency warning are collected as the walk meets them and their warnings
// taken off: an edge whose edge curve carries one, the vertex at a junction that meets the
// disconnector (on the end's point, or else on the adjacent start's point), and the start of an
// open wire from a twinned start. A warned point at a junction that meets nothing stays.
TEST_F(KyrVqWirePositionsTest, ComputePartition_CollectsAndClearsTheWarnedCells) {
  KyrVqWire* wire = OpenWire(4);
  Meet(edges_[0]->GetStart(), KyrSubdPositionIn);
  MeetAfter(0, KyrSubdPositionIn);
  MeetAfter(2, KyrSubdPositionIn);
  KyrEdgeCurve* curve = edges_[1]->RetrieveEdgeCurve(nullptr);
  ASSERT_NE(curve, nullptr);
  KyrOrxAttrTangentCrvCrvWarning::Put(curve);
  KyrPointOnEdgeCurve* firstStart = edges_[0]->GetStart()->GetPOEC();
  KyrPointOnEdgeCurve* end0 = edges_[0]->GetEnd()->GetPOEC();
  KyrPointOnEdgeCurve* start3 = edges_[3]->GetStart()->GetPOEC();
  KyrPointOnEdgeCurve* end1 = edges_[1]->GetEnd()->GetPOEC();
  for (KyrPointOnEdgeCurve* point : {firstStart, end0, start3, end1}) ASSERT_NE(point, nullptr);
  KyrOrxAttrTangentCrvCrvWarning::Put(firstStart);
  KyrOrxAttrTangentCrvCrvWarning::Put(end0);
  KyrOrxAttrTangentCrvCrvWarning::Put(start3);
  if (end1 != start3) KyrOrxAttrTangentCrvCrvWarning::Put(end1);

  KyrSubdArrayArrayEdgePP partitions;
  KyrSubdArrayVqCellP warned;
  wire->ComputePartition(&partitions, &warned);
  EXPECT_EQ(Indices(partitions, edges_), (std::vector<std::vector<int>>{{0}, {1, 2}, {3}}));
  std::vector<KyrVqCell*> cells;
  for (int i = 0; i < warned.GetCount(); ++i) cells.push_back(warned[i]);
  const std::vector<KyrVqCell*> expected = {
      edges_[0]->GetStart()->GetVqVertex(), edges_[0]->GetEnd()->GetVqVertex(),
      edges_[1]->GetVqEdge(), edges_[3]->GetStart()->GetVqVertex()};
  EXPECT_EQ(cells, expected);
  for (KyrOrxObject* cleared : std::initializer_list<KyrOrxObject*>{curve, firstStart, end0, start3})
    EXPECT_EQ(KyrOrxAttrTangentCrvCrvWarning::Find(cleared), nullptr);
  if (end1 != start3) {
    EXPECT_NE(KyrOrxAttrTangentCrvCrvWarning::Find(end1), nullptr) << "no disconnector there";
  }
  KyrOrxAttrTangentCrvCrvWarning::Remove(end1);

  // Taken off, the warnings are not collected again.
  KyrSubdArrayVqCellP again;
  wire->ComputePartition(&partitions, &again);
  Indices(partitions, edges_);
  EXPECT_EQ(again.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
