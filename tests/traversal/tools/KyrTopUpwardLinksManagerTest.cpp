// The upward-links manager over several bodies: which bodies hold a cell and in which bodies an
// edge is free.

#include <gtest/gtest.h>

#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "KyrTopUpwardLinksManager.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

KyrCell* CellOf(KyrVqEdge* edge) { return static_cast<KyrCell*>(edge->GetInterface()); }

class KyrTopUpwardLinksManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    closed_.MakeClosedCube();
    open_.MakeOpenShell();
    bodies_.Append(closed_.BodyItf());
    bodies_.Append(open_.BodyItf());
  }
  KyrGeoFactory factory_;
  KyrTestBrep closed_{factory_};
  KyrTestBrep open_{factory_};
  KyrListPtrKyrBody bodies_;
};

TEST_F(KyrTopUpwardLinksManagerTest, IsFreeEdge_OnlyTheEdgesAroundTheMissingFaceOfTheOpenBody) {
  KyrTopUpwardLinksManager manager(bodies_);
  struct Row {
    const char* name;
    KyrTestBrep* brep;
    KyrMathPoint from;
    KyrMathPoint to;
    bool free;
  };
  const std::vector<Row> rows = {
      {"ClosedCubeEdge", &closed_, {1, 0, 0}, {1, 1, 0}, false},
      {"OpenBorderEdge", &open_, {1, 0, 0}, {1, 1, 0}, true},
      {"OpenBorderEdgeTop", &open_, {1, 0, 1}, {1, 1, 1}, true},
      {"OpenInnerEdge", &open_, {0, 0, 0}, {1, 0, 0}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCell* edge = CellOf(row.brep->Edge(row.from, row.to));
    KyrListPtrKyrBody freeIn;
    EXPECT_EQ(manager.IsFreeEdge(edge, &freeIn), row.free);
    ASSERT_EQ(freeIn.Size(), row.free ? 1 : 0);
    if (row.free) {
      EXPECT_EQ(freeIn[1], row.brep->BodyItf());
    }
    EXPECT_TRUE(manager.IsCellInSideBody(edge, row.brep->BodyItf()));
    KyrTestBrep* otherBrep = row.brep == &closed_ ? &open_ : &closed_;
    EXPECT_FALSE(manager.IsCellInSideBody(edge, otherBrep->BodyItf()));
  }
  EXPECT_FALSE(manager.IsFreeEdge(nullptr));
  EXPECT_FALSE(manager.IsCellInSideBody(nullptr, closed_.BodyItf()));
  EXPECT_FALSE(manager.IsCellInSideBody(CellOf(closed_.Edge({0, 0, 0}, {1, 0, 0})), nullptr));
}

// A seam edge is used twice by its only face, once each way: it is no free edge, while the
// border of that face is.
TEST(KyrTopUpwardLinksManagerSeamTest, IsFreeEdge_NotTheSeamOfItsOnlyFace) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeSeamFace();
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrListPtrKyrBody bodies;
  bodies.Append(brep.BodyItf());
  KyrTopUpwardLinksManager manager(bodies);
  EXPECT_FALSE(manager.IsFreeEdge(CellOf(brep.SeamEdge())));
  KyrListPtrKyrBody freeIn;
  EXPECT_TRUE(manager.IsFreeEdge(CellOf(brep.Edge({0, 0, 0}, {1, 0, 0})), &freeIn));
  EXPECT_EQ(freeIn.Size(), 1);
}

// One edge held by two bodies: body A's shell holds only the cube face z = 0, body B is the
// closed cube. The edge is bounded by one face in A and by two in B, so it is free in A only.
TEST(KyrTopUpwardLinksManagerSharedTest, IsFreeEdge_EdgeOfTwoBodies_FreeOnlyInTheOneWithOneFace) {
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  KyrTestBrep single(factory);
  const KyrTestBrep::Solid solid = cube.MakeClosedCube();
  KyrVqShell* shell = single.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(solid.faces[0], 1);
  single.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrListPtrKyrBody bodies;
  bodies.Append(single.BodyItf());
  bodies.Append(cube.BodyItf());
  KyrTopUpwardLinksManager manager(bodies);
  KyrCell* edge = CellOf(cube.Edge({0, 0, 0}, {1, 0, 0}));
  ASSERT_TRUE(manager.IsCellInSideBody(edge, single.BodyItf()));
  ASSERT_TRUE(manager.IsCellInSideBody(edge, cube.BodyItf()));
  KyrListPtrKyrBody freeIn;
  EXPECT_TRUE(manager.IsFreeEdge(edge, &freeIn));
  ASSERT_EQ(freeIn.Size(), 1);
  EXPECT_EQ(freeIn[1], single.BodyItf());
  // An edge of the cube that A does not hold is free nowhere.
  EXPECT_FALSE(manager.IsFreeEdge(CellOf(cube.Edge({1, 0, 1}, {1, 1, 1}))));
}

TEST_F(KyrTopUpwardLinksManagerTest, Tables_OneListPerBodyAndTheCombinedList) {
  KyrTopUpwardLinksManager manager(bodies_);
  ASSERT_NE(manager.GetBodyAssocList(closed_.BodyItf()), nullptr);
  ASSERT_NE(manager.GetBodyAssocList(open_.BodyItf()), nullptr);
  EXPECT_EQ(manager.GetBodyAssocList(nullptr), nullptr);
  ASSERT_NE(manager.GetAllAssocList(), nullptr);
  // 8 + 12 + 6 + 1 cells of the cube, 8 + 12 + 5 of the open shell.
  EXPECT_EQ(manager.GetBodyAssocList(closed_.BodyItf())->Size(), 27);
  EXPECT_EQ(manager.GetBodyAssocList(open_.BodyItf())->Size(), 25);
  EXPECT_EQ(manager.GetAllAssocList()->Size(), 52);
}

}  // namespace
