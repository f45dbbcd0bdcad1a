// The queries of the cuttings between bodies on a wire whose edges are given hand-made engine
// occurrences contained in faces of an open shell: how much of the wire cuts the shell, which
// cells an edge cuts, and the refusals of cells that cannot be paired.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCutting.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrPointOnEdgeCurve.h"

namespace {

using EngineEdge = KyrSubdTest::OccurrenceOf<KyrSubdEdge>;

KyrCell* CellItf(KyrVqCell* cell) { return dynamic_cast<KyrCell*>(cell->GetInterface()); }

class KyrTopCuttingQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    wire_ = a_.MakeWire();
    shell_ = b_.MakeOpenShell();
    for (int i = 1; i <= wire_->GetNbCellUses(); ++i) edges_.push_back(wire_->GetCellImpl(i));
    for (int i = 1; i <= shell_->GetNbCellUses(); ++i) faces_.push_back(shell_->GetCellImpl(i));
  }
  void TearDown() override {
    for (size_t i = 0; i < occurrences_.size(); ++i) {
      edges_[i]->CastToEdge()->GetSubdEdges().Remove(occurrences_[i]);
      occurrences_[i]->SetContainerAndDimension(nullptr, -1);
    }
    for (EngineEdge* o : occurrences_) delete o;
    for (EngineEdge* c : containers_) delete c;
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    ::SetFactory(nullptr);
  }
  // Gives the first `count` wire edges an engine occurrence contained in the shell's face of
  // the same rank.
  void CutEdges(int count) {
    for (int i = 0; i < count; ++i) {
      auto* container = new EngineEdge("F", 2);
      container->SetClass(faces_[i]);
      auto* occurrence = new EngineEdge("E", 1);
      occurrence->SetContainerAndDimension(container, 2);
      edges_[i]->CastToEdge()->GetSubdEdges().Add(occurrence);
      containers_.push_back(container);
      occurrences_.push_back(occurrence);
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrVqWire* wire_ = nullptr;
  KyrVqShell* shell_ = nullptr;
  std::vector<KyrVqCell*> edges_;
  std::vector<KyrVqCell*> faces_;
  std::vector<EngineEdge*> containers_;
  std::vector<EngineEdge*> occurrences_;
};

struct ShareRow {
  const char* name;
  int cutEdges;
  KyrTopLyingOnDiagnostic wireOnShell;
};
void PrintTo(const ShareRow& row, std::ostream* os) { *os << row.name; }

class KyrTopCuttingShareTest : public KyrTopCuttingQueriesTest,
                               public ::testing::WithParamInterface<ShareRow> {};

// The wire's three edges are its counted cells: none, some or all of them cut the shell. The
// shell's cells (faces only) never count against the wire.
TEST_P(KyrTopCuttingShareTest, BodyAgainstBody_CountsTheCellsThatCut) {
  const ShareRow& row = GetParam();
  ASSERT_EQ(edges_.size(), 3u);
  CutEdges(row.cutEdges);
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(a_.BodyItf(), b_.BodyItf()), row.wireOnShell);
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(b_.BodyItf(), a_.BodyItf()), KyrTopLyingOnNone);
  // A third body holds none of the containers.
  KyrTestBrep c{factory_};
  c.MakeOpenShell();
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(a_.BodyItf(), c.BodyItf()), KyrTopLyingOnNone);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopCuttingShareTest,
    ::testing::Values(ShareRow{"noEdge", 0, KyrTopLyingOnNone},
                      ShareRow{"oneEdgeOfThree", 1, KyrTopLyingOnPartial},
                      ShareRow{"everyEdge", 3, KyrTopLyingOnTotal}),
    [](const ::testing::TestParamInfo<ShareRow>& info) { return std::string(info.param.name); });

// The cells an edge cuts are appended to what the list holds, without repeats, and only those of
// the given body when one is given.
TEST_F(KyrTopCuttingQueriesTest, CellsCut_AppendWithoutRepeatsWithinTheBody) {
  CutEdges(2);
  // A second occurrence of the first edge in the same face.
  auto* again = new EngineEdge("E", 1);
  again->SetContainerAndDimension(containers_[0], 2);
  edges_[0]->CastToEdge()->GetSubdEdges().Add(again);

  KyrListPtrKyrCell cells;
  cells.Append(CellItf(faces_[0]));
  cells.Append(CellItf(faces_[4]));
  KyrTopCutting::GetCuttingOrLyingOn(CellItf(edges_[0]), cells, b_.BodyItf());
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(cells[1], CellItf(faces_[0]));
  EXPECT_EQ(cells[2], CellItf(faces_[4]));

  KyrListPtrKyrCell second;
  KyrTopCutting::GetCuttingOrLyingOn(CellItf(edges_[1]), second, nullptr);
  ASSERT_EQ(second.Size(), 1);
  EXPECT_EQ(second[1], CellItf(faces_[1]));

  KyrTestBrep c{factory_};
  c.MakeOpenShell();
  KyrListPtrKyrCell none;
  KyrTopCutting::GetCuttingOrLyingOn(CellItf(edges_[1]), none, c.BodyItf());
  EXPECT_EQ(none.Size(), 0);

  // A face cuts nothing.
  KyrTopCutting::GetCuttingOrLyingOn(CellItf(faces_[0]), none, nullptr);
  EXPECT_EQ(none.Size(), 0);
  edges_[0]->CastToEdge()->GetSubdEdges().Remove(again);
  again->SetContainerAndDimension(nullptr, -1);
  delete again;
}

TEST_F(KyrTopCuttingQueriesTest, NullArguments_AreReportedAndAnswerNothing) {
  KyrCell* edge = CellItf(edges_[0]);
  const long reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(static_cast<KyrBody*>(nullptr), b_.BodyItf()),
            KyrTopLyingOnNone);
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(static_cast<KyrDomain*>(nullptr), nullptr),
            KyrTopLyingOnNone);
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(edge, nullptr), 0);
  EXPECT_EQ(KyrTopCutting::GetCuttingOrLyingGeometryOn(nullptr, edge), nullptr);
  KyrListPtrKyrCell cells;
  KyrTopCutting::GetCuttingOrLyingOn(nullptr, cells, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 5);
  EXPECT_EQ(cells.Size(), 0);
}

// A face or a volume cuts nothing; an edge is paired only with a face or an edge, a vertex only
// with an edge.
TEST_F(KyrTopCuttingQueriesTest, CellsThatCannotBePaired_AnswerNothingOrAreRefused) {
  KyrCell* edge = CellItf(edges_[0]);
  KyrCell* face = CellItf(faces_[0]);
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(face, edge), 0);
  EXPECT_EQ(KyrTopCutting::GetCuttingOrLyingGeometryOn(face, edge), nullptr);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edges_[0]->CastToEdge()->GetVerticesImpl(&start, &end);
  ASSERT_NE(start, nullptr);
  KyrCell* vertex = CellItf(start);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { KyrTopCutting::GetCuttingOrLyingGeometryOn(vertex, face); }),
            0x20010);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { KyrTopCutting::GetCuttingOrLyingGeometryOn(edge, edge); }),
            0x20010);
  // An edge without occurrences cuts neither a face nor an edge.
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(edge, face), 0);
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(edge, CellItf(edges_[1])), 0);
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(vertex, edge), 0);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { KyrTopCutting::IsCuttingOrLyingOn(edge, vertex); }),
            0x20010);
}

struct PointRow {
  const char* name;
  int count;              // occurrences of the vertex on the edge (0, 1 or 2)
  bool samePoint;         // the second rests on the first one's point
  bool mixed;             // both are mixed
  int answer;             // -1 null, 0 the first point
  unsigned code;          // the engine error expected
};
void PrintTo(const PointRow& row, std::ostream* os) { *os << row.name; }

class KyrTopCuttingPointTest : public KyrTopCuttingQueriesTest,
                               public ::testing::WithParamInterface<PointRow> {};

// A vertex lies on an edge by the points on edge curve of its occurrences there: they must rest
// on one point, except two mixed occurrences, which answer the first one's.
TEST_P(KyrTopCuttingPointTest, VertexOnEdge_AnswersTheCommonPoint) {
  const PointRow& row = GetParam();
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  KyrVqEdge* host = edges_[1]->CastToEdge();
  edges_[0]->CastToEdge()->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve* points[2] = {nullptr, nullptr};
  edges_[0]->CastToEdge()->GetVerticesPointsOnEdgeCurve(&points[0], &points[1]);
  ASSERT_TRUE(start && points[0] && points[1]);
  KyrSubdTest::Occurrence container("E", 1);
  container.SetClass(host);
  KyrSubdIntersectionVertex on[2];
  for (int i = 0; i < row.count; ++i) {
    on[i].SetContainerAndDimension(&container, 1);
    on[i].SetSupportPoint(points[i == 1 && !row.samePoint ? 1 : 0]);
    if (row.mixed) on[i].SetMixed(KyrSubdBooleanTrue);
    start->GetSubdVertices().Add(&on[i]);
  }
  KyrGeometry* answer = nullptr;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              answer = KyrTopCutting::GetCuttingOrLyingGeometryOn(CellItf(start), CellItf(host));
            }),
            row.code);
  if (row.code == 0) {
    EXPECT_EQ(answer, row.answer < 0 ? nullptr : static_cast<KyrGeometry*>(points[0]));
  }
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(CellItf(start), CellItf(host)), row.count > 0 ? 1 : 0);
  for (int i = 0; i < row.count; ++i) {
    start->GetSubdVertices().Remove(&on[i]);
    on[i].SetSupportPoint(nullptr);
    on[i].SetContainerAndDimension(nullptr, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopCuttingPointTest,
    ::testing::Values(PointRow{"noOccurrence", 0, true, false, -1, 0},
                      PointRow{"oneOccurrence", 1, true, false, 0, 0},
                      PointRow{"twoOnOnePoint", 2, true, false, 0, 0},
                      PointRow{"twoMixedApart", 2, false, true, 0, 0},
                      PointRow{"twoApartNotMixed", 2, false, false, 0, 0x2000du}),
    [](const ::testing::TestParamInfo<PointRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Every edge of the wire cuts the shell, but the wire's body also holds a shell of faces, which
// count in the total and never cut: the body lies partly on the other.
TEST_F(KyrTopCuttingQueriesTest, BodyWithFaces_LiesOnTheOtherAtMostPartly) {
  CutEdges(3);
  ASSERT_EQ(KyrTopCutting::IsCuttingOrLyingOn(a_.BodyItf(), b_.BodyItf()), KyrTopLyingOnTotal);
  a_.MakeOpenShell();
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(a_.BodyItf(), b_.BodyItf()), KyrTopLyingOnPartial);
}

// A first domain without cells lies on nothing, while the other wire of its body is cut.
TEST_F(KyrTopCuttingQueriesTest, DomainAgainstDomain_EmptyFirstDomainAnswersNone) {
  CutEdges(3);
  KyrVqWire* empty = a_.Body()->CreateWireInContainer();
  a_.Body()->AddDomain(static_cast<KyrDomain*>(empty->GetInterface()), 3);
  ASSERT_EQ(empty->GetNbCellUses(), 0);
  auto* shell = static_cast<KyrDomain*>(shell_->GetInterface());
  EXPECT_EQ(KyrTopCutting::IsCuttingOrLyingOn(static_cast<KyrDomain*>(empty->GetInterface()),
                                              shell),
            KyrTopLyingOnNone);
}

}  // namespace
