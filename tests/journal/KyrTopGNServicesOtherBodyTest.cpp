// The generic-naming services asked about a body of another library (a polyhedral body): the
// body's own queries answer (its grouping with the group sizes, its neighbours with their runs,
// its selection of edges), where a body of this library would be asked through its kernels.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPolyBody.h"
#include "KyrTopBRepFaceCellNeighbours.h"
#include "KyrTopGN_Services.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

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

}  // namespace
