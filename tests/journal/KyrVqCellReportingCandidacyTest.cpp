// Whether a journal reports a cell: faces always, volumes never, vertices and edges by the
// reporting mode or by how many cells they bound; the same answer through the service manager
// while generic services are recorded.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxReplayRecord.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopGN_Services.h"
#include "KyrTopImprintCellServices.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqWire.h"

namespace {

class KyrVqCellReportingCandidacy : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    cube_.MakeClosedCube();
    wire_.MakeWire();
  }
  void TearDown() override {
    KyrOrxReplayRecord::SetRecording(false);
    KyrOrxReplayRecord::SetKeepName(nullptr);
  }
  // The first cell of `dimension` of the body of `brep`.
  static KyrVqCell* CellOf(KyrTestBrep& brep, int dimension, int rank = 1) {
    KyrListPtrKyrCell cells;
    brep.Body()->GetAllCells(cells, static_cast<short>(dimension));
    return rank <= cells.Size() ? KyrOrxTopologyImpl::GetImplementVqCell(cells[rank]) : nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestBrep wire_{factory_};
};

// Each cell kind under each mode, on the closed cube (every edge bounds two faces, every vertex
// three edges) and on the open wire (an edge bounds no face, an end vertex one edge).
TEST_F(KyrVqCellReportingCandidacy, Kernel_ByKindAndMode) {
  struct Row {
    const char* what;
    bool onWire;
    int dimension;
    int mode;
    bool expected;
  };
  const Row rows[] = {
      {"cube face, mode 0", false, 2, 0, true},      {"cube face, mode 3", false, 2, 3, true},
      {"cube volume, mode 1", false, 3, 1, false},   {"cube edge, mode 0", false, 1, 0, false},
      {"cube edge, mode 1", false, 1, 1, true},      {"cube edge, mode 2", false, 1, 2, true},
      {"cube edge, mode 3", false, 1, 3, false},     {"cube vertex, mode 0", false, 0, 0, false},
      {"cube vertex, mode 1", false, 0, 1, true},    {"cube vertex, mode 2", false, 0, 2, false},
      {"cube vertex, mode 3", false, 0, 3, false},   {"wire edge, mode 0", true, 1, 0, true},
      {"wire edge, mode 3", true, 1, 3, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep& brep = row.onWire ? wire_ : cube_;
    KyrVqCell* cell = CellOf(brep, row.dimension);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->IsCandidateForReporting_Kernel(brep.BodyItf(), row.mode), row.expected);
    EXPECT_EQ(cell->IsCandidateForReporting(brep.BodyItf(), row.mode), row.expected);
  }
  // The wire's vertices: its two ends bound one edge each, its two inner vertices two.
  KyrListPtrKyrCell vertices;
  wire_.Body()->GetAllCells(vertices, 0);
  int candidates = 0;
  for (KyrCell* vertex : vertices)
    candidates += KyrOrxTopologyImpl::GetImplementVqCell(vertex)->IsCandidateForReporting_Kernel(wire_.BodyItf(), 0);
  EXPECT_EQ(vertices.Size(), 4);
  EXPECT_EQ(candidates, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The public cell answers the plain (mode 0) candidacy of its implementation, for every kind.
TEST_F(KyrVqCellReportingCandidacy, Interface_AnswersThePlainModeOfEachKind) {
  struct Row {
    const char* what;
    bool onWire;
    int dimension;
    unsigned char expected;
  };
  const Row rows[] = {
      {"cube face", false, 2, 1},   {"cube volume", false, 3, 0}, {"cube edge", false, 1, 0},
      {"cube vertex", false, 0, 0}, {"wire edge", true, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep& brep = row.onWire ? wire_ : cube_;
    KyrVqCell* cell = CellOf(brep, row.dimension);
    ASSERT_NE(cell, nullptr);
    auto* itf = static_cast<KyrCell*>(cell->GetInterface());
    EXPECT_EQ(itf->IsCandidateForReporting(brep.BodyItf()), row.expected);
    // Another body of this library does not hold the cell.
    EXPECT_EQ(itf->IsCandidateForReporting(row.onWire ? cube_.BodyItf() : wire_.BodyItf()), 0);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge carrying an imprint attribute is reported under mode 3 only for that reason.
TEST_F(KyrVqCellReportingCandidacy, Kernel_ImprintedEdgeUnderMode3) {
  KyrVqCell* edge = CellOf(cube_, 1);
  ASSERT_NE(edge, nullptr);
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(static_cast<KyrCell*>(edge->GetInterface())), 0);
  EXPECT_TRUE(edge->IsCandidateForReporting_Kernel(cube_.BodyItf(), 3));
  EXPECT_FALSE(edge->IsCandidateForReporting_Kernel(cube_.BodyItf(), 0));
}

// A cell asked about a body it does not belong to, or about no body, is not reported.
TEST_F(KyrVqCellReportingCandidacy, Kernel_ForeignOrMissingBody) {
  KyrVqCell* face = CellOf(cube_, 2);
  ASSERT_NE(face, nullptr);
  EXPECT_FALSE(face->IsCandidateForReporting_Kernel(wire_.BodyItf(), 1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_FALSE(face->IsCandidateForReporting_Kernel(nullptr, 1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// The service entry point asks under mode 3; recorded, the question runs through the manager
// and answers the same.
TEST_F(KyrVqCellReportingCandidacy, ServiceEntry_AnswersAsTheKernel_RecordedOrNot) {
  KyrVqCell* edge = CellOf(wire_, 1);
  KyrVqCell* cubeEdge = CellOf(cube_, 1);
  for (bool recorded : {false, true}) {
    SCOPED_TRACE(recorded ? "recorded" : "direct");
    KyrOrxReplayRecord::SetRecording(recorded);
    KyrOrxReplayRecord::SetKeepName(recorded ? "GenService" : nullptr);
    unsigned char answer = 7;
    EXPECT_EQ(KyrTopGN_IsCandidateForReporting(wire_.BodyItf(),
                                               static_cast<KyrCell*>(edge->GetInterface()), answer,
                                               nullptr),
              0);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(KyrTopGN_IsCandidateForReporting(cube_.BodyItf(),
                                               static_cast<KyrCell*>(cubeEdge->GetInterface()),
                                               answer, nullptr),
              0);
    EXPECT_EQ(answer, 0);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
