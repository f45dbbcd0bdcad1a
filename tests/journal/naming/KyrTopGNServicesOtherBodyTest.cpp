// The generic-naming services asked about a body of another library (a polyhedral body): the
// body's own queries answer (its grouping with the group sizes, its neighbours with their runs,
// its selection of edges), where a body of this library would be asked through its kernels; the
// candidacy for reporting of a cell of another library, or in such a body, is the cell's own.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestForeignEdge.h"
#include "KyrTestForeignTopology.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPolyBody.h"
#include "KyrTopBRepFaceCellNeighbours.h"
#include "KyrTopGN_Services.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// An edge of another library that answers its candidacy for reporting itself (`candidate`) and
// records the body it was asked about.
class CandidateForeignEdge : public KyrTestForeignEdge {
 public:
  using KyrTestForeignEdge::KyrTestForeignEdge;
  unsigned char IsCandidateForReporting(KyrBody* body) override {
    candidacyAskedFor = body;
    return candidate;
  }
  unsigned char candidate = 1;
  KyrBody* candidacyAskedFor = nullptr;
};

// A polyhedral body beside a cube of this library, whose cells the polyhedral body's scripted
// answers name.
class KyrTopGNServicesOtherBody : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    cube_.MakeClosedCube();
    poly_ = new KyrTestPolyBody(&factory_);
    ASSERT_NE(poly_->Body(), nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrCell* Face(int i) const { return static_cast<KyrCell*>(cube_.Faces()[i]->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestPolyBody* poly_ = nullptr;
};

TEST_F(KyrTopGNServicesOtherBody, GroupCells_AnswersTheBodysOwnGrouping) {
  // The other body groups the three cells asked into a group of two and a group of one, in an
  // order of its own.
  KyrListPtrKyrCell cells;
  for (int i : {0, 1, 2}) cells.Append(Face(i));
  for (int i : {2, 0, 1}) poly_->groupedCells.Append(Face(i));
  poly_->groupSizes.Append(2);
  poly_->groupSizes.Append(1);

  const int modeBefore = KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours();
  KyrListPtrKyrCell grouped;
  KyrRawCollKyrLONG32 sizes;
  EXPECT_EQ(KyrTopGN_GroupCells(poly_->Body(), &cells, sizes, grouped, 0, nullptr), 0);
  EXPECT_EQ(poly_->groupAsked, &cells);
  EXPECT_EQ(grouped, poly_->groupedCells);
  EXPECT_EQ(sizes, poly_->groupSizes);
  EXPECT_EQ(KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours(), modeBefore);
}

// The neighbours come from the body's own query with their runs, and the answer is 1.
TEST_F(KyrTopGNServicesOtherBody, CellNeighbours_AnswersTheBodysOwnNeighboursAsUnsure) {
  KyrListPtrKyrCell one;
  one.Append(Face(0));
  for (int i : {2, 3, 4}) poly_->neighbourCells.Append(Face(i));
  poly_->neighbourRuns.Append(3);
  KyrListPtrKyrCell neighbours;
  KyrRawCollKyrLONG32 runs;
  EXPECT_EQ(KyrTopGN_CellNeighbours(poly_->Body(), &one, nullptr, neighbours, runs, 0, nullptr),
            1);
  EXPECT_EQ(neighbours, poly_->neighbourCells);
  EXPECT_EQ(runs, poly_->neighbourRuns);
}

TEST_F(KyrTopGNServicesOtherBody, SelectEdgesFromFaces_AnswersTheBodysOwnSelection) {
  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(cube_.Faces()[0]->GetInterface()));
  for (KyrVqEdge* edge : {cube_.Edge({0, 0, 0}, {1, 0, 0}), cube_.Edge({0, 0, 0}, {0, 1, 0})})
    poly_->selectedEdges.Append(static_cast<KyrCell*>(edge->GetInterface()));
  KyrListPtrKyrCell edges;
  EXPECT_EQ(KyrTopGN_SelectEdgesFromFaces(poly_->Body(), &faces, edges, 0, nullptr), 0);
  EXPECT_EQ(edges, poly_->selectedEdges);
}

// A cell of another library is asked its own candidacy, in the other body as in a body of this
// library, and its answer is the service's.
TEST_F(KyrTopGNServicesOtherBody, IsCandidateForReporting_AsksTheCellOfAnotherLibrary) {
  struct Row {
    const char* what;
    bool inCube;
    unsigned char candidate;
  };
  const Row rows[] = {
      {"candidate in the other body", false, 1},
      {"no candidate in the other body", false, 0},
      {"candidate in a body of this library", true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CandidateForeignEdge edge(new KyrTestForeignTopology(&factory_, 0x1234u, 1, true), Face(0));
    edge.candidate = row.candidate;
    KyrBody* body = row.inCube ? cube_.BodyItf() : poly_->Body();
    unsigned char answer = 7;
    EXPECT_EQ(KyrTopGN_IsCandidateForReporting(body, &edge, answer, nullptr), 0);
    EXPECT_EQ(answer, row.candidate);
    EXPECT_EQ(edge.candidacyAskedFor, body);
  }
}

// A cell that does not answer the query is no candidate; a cell of this library in the other
// body answers through its own interface that it does not belong to it, with no null report.
TEST_F(KyrTopGNServicesOtherBody, IsCandidateForReporting_SilentCellAndCellOfThisLibrary) {
  KyrTestForeignEdge silent(new KyrTestForeignTopology(&factory_, 0x1234u, 1, true), Face(0));
  unsigned char answer = 7;
  EXPECT_EQ(KyrTopGN_IsCandidateForReporting(poly_->Body(), &silent, answer, nullptr), 0);
  EXPECT_EQ(answer, 0);
  answer = 7;
  EXPECT_EQ(KyrTopGN_IsCandidateForReporting(poly_->Body(), Face(0), answer, nullptr), 0);
  EXPECT_EQ(answer, 0);
}

}  // namespace
