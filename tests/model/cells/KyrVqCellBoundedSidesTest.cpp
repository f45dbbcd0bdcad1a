// The cell base on small bodies: an edge added to a face without orientation is held once each
// way, the side bytes of the shells that hold a face, a neighbour query across a cell that bounds
// nothing else, and the reporting candidacy of an edge on the free border of an open shell.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLoop.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
KyrTopology* Itf(KyrVqShell* shell) { return static_cast<KyrTopology*>(shell->GetInterface()); }

class KyrVqCellBoundedSidesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  /// The upper objects of `cell` in the body and their side bytes.
  struct Bounded {
    unsigned int count = 0;
    std::vector<KyrTopology*> cells;
    std::vector<int> sides;
  };
  Bounded BoundedOf(KyrVqCell* cell) {
    KyrTopology** cells = nullptr;
    unsigned char* sides = nullptr;
    Bounded found;
    found.count = cell->GetBoundedCellsAndSides(brep_.BodyItf(), true, cells, true, sides);
    for (unsigned int i = 0; cells && i < found.count; ++i) found.cells.push_back(cells[i]);
    for (unsigned int i = 0; sides && i < found.count; ++i) found.sides.push_back(sides[i]);
    delete[] cells;
    delete[] sides;
    return found;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Orientation 0 for an edge means both orientations: the loop gets one use each way, so the edge
// bounds the face on both sides; orientation 1 gives one use only.
TEST_F(KyrVqCellBoundedSidesTest, EdgeWithOrientationZero_HeldOnceEachWay) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  KyrLoop* slitLoop = brep_.Body()->CreateLoop(-1);
  face->AddDomain(slitLoop, -1);
  KyrVqEdge* slit = brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(2, 1, 0));
  face->AddBoundingCell(Itf(slit), 0, slitLoop, nullptr);
  KyrLoop* singleLoop = brep_.Body()->CreateLoop(-1);
  face->AddDomain(singleLoop, -1);
  KyrVqEdge* single = brep_.Edge(KyrMathPoint(1, 2, 0), KyrMathPoint(2, 2, 0));
  face->AddBoundingCell(Itf(single), 1, singleLoop, nullptr);

  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqLoop(slitLoop)->GetNbEdgeOccurrences(), 2);
  EXPECT_EQ(slit->GetNumberOfUpwardLinks(0), 2);
  EXPECT_EQ(slit->GetNbBoundedCells(brep_.BodyItf(), 0), 1u);
  EXPECT_EQ(slit->GetNbBoundedCells(brep_.BodyItf(), 1), 2u);
  EXPECT_EQ(slit->GetMatterSide(Itf(face)), 2);
  EXPECT_EQ(single->GetNumberOfUpwardLinks(0), 1);
  EXPECT_EQ(single->GetNbBoundedCells(brep_.BodyItf(), 1), 1u);
  EXPECT_EQ(single->GetMatterSide(Itf(face)), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face that one shell holds gets side byte 1; the face two volumes share gets 0 for each of
// its two shells.
TEST_F(KyrVqCellBoundedSidesTest, ShellsOfAFace_OneGivesSideOneTwoGiveZeroEach) {
  const KyrTestBrep::Solid solid = brep_.MakeTwoCubes();
  const Bounded alone = BoundedOf(solid.faces[0]);
  ASSERT_EQ(alone.count, 1u);
  EXPECT_EQ(alone.cells, std::vector<KyrTopology*>{Itf(solid.shells[0])});
  EXPECT_EQ(alone.sides, std::vector<int>{1});

  const Bounded shared = BoundedOf(solid.faces[5]);
  ASSERT_EQ(shared.count, 2u);
  EXPECT_EQ(shared.sides, (std::vector<int>{0, 0}));
  const bool bothShells =
      (shared.cells[0] == Itf(solid.shells[0]) &&
       shared.cells[1] == Itf(solid.shells[1])) ||
      (shared.cells[0] == Itf(solid.shells[1]) &&
       shared.cells[1] == Itf(solid.shells[0]));
  EXPECT_TRUE(bothShells);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An edge on the free border of an open shell bounds its one face only: the neighbour query
// succeeds with no neighbour, the single-neighbour query answers null, and the reporting
// candidacy in mode 0 takes the edge (one bounded face) where it refuses an inner edge.
TEST_F(KyrVqCellBoundedSidesTest, FreeBorderEdge_NoNeighbourAndCandidateInModeZero) {
  brep_.MakeOpenShell();
  KyrVqFace* bottom = brep_.Faces()[0];
  // The face x = 1 is missing: the edge from (1,0,0) to (1,1,0) bounds the bottom face only.
  KyrVqEdge* free = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* inner = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(free->GetNbBoundedCells(brep_.BodyItf(), 0), 1u);

  KyrListPtrKyrCell cells;
  KyrRawCollKyrLONG32 orientations;
  EXPECT_EQ(bottom->GetNeighborCells(Itf(free), brep_.BodyItf(), cells, &orientations), 0);
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(orientations.Size(), 0);
  short orientation = 0;
  EXPECT_EQ(bottom->GetNeighborCell(Itf(free), brep_.BodyItf(), &orientation), nullptr);
  EXPECT_EQ(orientation, 1);

  EXPECT_TRUE(free->IsCandidateForReporting(brep_.BodyItf(), 0));
  EXPECT_FALSE(inner->IsCandidateForReporting(brep_.BodyItf(), 0));
  EXPECT_TRUE(bottom->IsCandidateForReporting(brep_.BodyItf(), 0));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
