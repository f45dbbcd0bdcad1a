// Hidden seam cells: the public query on null input, activation per factory, expansion of a
// selection across hidden seams, sharpness between incident cells and the manager's tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPropagateTestSupport.h"
#include "KyrRootSharedDataOrx.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrTopHiddenSeamCellManager.h"
#include "KyrTopHiddenSeamCellQuery.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrPropagateTest::Itf;

namespace {
const KyrMathPoint kOrigin(0, 0, 0);
const KyrMathVector kU(1, 0, 0);
const KyrMathVector kV(0, 1, 0);

std::vector<KyrCell*> Sorted(const KyrListPtrKyrCell& cells) {
  std::vector<KyrCell*> out(cells.begin(), cells.end());
  std::sort(out.begin(), out.end());
  return out;
}

// Two unit squares side by side on one plane object, in one open shell: the planar face
// [0,2] x [0,1] split in two by the edge x = 1.
class KyrTopHiddenSeamCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrPlane* plane = factory_.CreatePlane(kOrigin, kU, kV);
    left_ = brep_.MakeFaceOnPlane(plane, kOrigin, kU, kV, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    right_ = brep_.MakeFaceOnPlane(plane, kOrigin, kU, kV, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(left_, 1);
    shell->AddCellImpl(right_, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    split_ = Itf(brep_.Edge({1, 0, 0}, {1, 1, 0}));
    configuration_ = new KyrSoftwareConfiguration();
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override { configuration_->Release(); }
  KyrBody* Body() { return brep_.BodyItf(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* left_ = nullptr;
  KyrVqFace* right_ = nullptr;
  KyrCell* split_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// A missing body or cell is reported and is no hidden seam.
TEST_F(KyrTopHiddenSeamCellTest, QueryOnNullCellOrBody_ReportsAndAnswersNoSeam) {
  EXPECT_FALSE(KyrTopHiddenSeamCellQuery::IsHiddenSeamCell(Body(), nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_FALSE(KyrTopHiddenSeamCellQuery::IsHiddenSeamCell(nullptr, split_));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_FALSE(KyrTopHiddenSeamCellQuery::IsHiddenSeamCell(Body(), split_));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without root shared data hidden seams are active; with it, once activation defined the status.
TEST_F(KyrTopHiddenSeamCellTest, Activation_FollowsTheRootSharedDataOfTheFactory) {
  EXPECT_FALSE(KyrTopHiddenSeamCellQuery::IsActive(nullptr));
  EXPECT_TRUE(KyrTopHiddenSeamCellQuery::IsActive(&factory_));
  {
    KyrRootSharedDataOrx shared(&factory_);
    EXPECT_FALSE(KyrTopHiddenSeamCellQuery::IsActive(&factory_));
    KyrTopHiddenSeamCellQuery::SetActive(&factory_);
    EXPECT_TRUE(KyrTopHiddenSeamCellQuery::IsActive(&factory_));
  }
  EXPECT_TRUE(KyrTopHiddenSeamCellQuery::IsActive(&factory_));
}

// Without a seam the expansion is the face itself, bordered by its own edges; a vertex and a
// null body cannot be expanded.
TEST_F(KyrTopHiddenSeamCellTest, ExpandWithoutSeam_GivesTheFaceAndItsEdges) {
  KyrListPtrKyrCell expanded;
  KyrListPtrKyrCell bordered;
  ASSERT_TRUE(KyrTopHiddenSeamCellQuery::ExpandSelection(Body(), Itf(left_), expanded, bordered));
  ASSERT_EQ(expanded.Size(), 1);
  EXPECT_EQ(expanded[1], Itf(left_));
  EXPECT_EQ(bordered.Size(), 4);
  EXPECT_TRUE(bordered.Locate(split_));
  KyrListPtrKyrCell none;
  EXPECT_FALSE(KyrTopHiddenSeamCellDecorator::ExpandSelection(
      Body(), Itf(brep_.Vertex({0, 0, 0})), none, bordered));
  EXPECT_FALSE(KyrTopHiddenSeamCellDecorator::ExpandSelection(nullptr, Itf(left_), none, bordered));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Half of a planar face split by a hidden seam expands to both halves, bordered by the six
// outer edges and not by the seam.
TEST_F(KyrTopHiddenSeamCellTest, ExpandFromHalfAcrossHiddenSeam_GivesBothHalves) {
  bool recorded = false;
  KYR_PROPAGATE_RUN_OR_SKIP(recorded = KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(
                                split_, Itf(left_), Itf(right_), configuration_));
  ASSERT_TRUE(recorded);
  EXPECT_TRUE(KyrTopHiddenSeamCellQuery::IsHiddenSeamCell(Body(), split_));
  KyrListPtrKyrCell expanded;
  KyrListPtrKyrCell bordered;
  ASSERT_TRUE(KyrTopHiddenSeamCellQuery::ExpandSelection(Body(), Itf(left_), expanded, bordered));
  KyrListPtrKyrCell halves;
  halves.Append(Itf(left_));
  halves.Append(Itf(right_));
  EXPECT_EQ(Sorted(expanded), Sorted(halves));
  EXPECT_EQ(bordered.Size(), 6);
  EXPECT_FALSE(bordered.Locate(split_));
  // The seam itself is an edge that carries the attribute: it cannot be expanded.
  KyrListPtrKyrCell fromSeam;
  EXPECT_FALSE(KyrTopHiddenSeamCellDecorator::ExpandSelection(Body(), split_, fromSeam, bordered));
}

// A pair is recorded only across a smooth junction.
TEST_F(KyrTopHiddenSeamCellTest, SetHiddenSeamAcrossSharpEdge_RecordsNothing) {
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  KyrTestBrep::Solid solid = cube.MakeClosedCube();
  KyrCell* edge = Itf(cube.Edge({0, 0, 0}, {1, 0, 0}));
  bool recorded = true;
  KYR_PROPAGATE_RUN_OR_SKIP(recorded = KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(
                                edge, Itf(solid.faces[0]), Itf(solid.faces[2]), configuration_));
  EXPECT_FALSE(recorded);
  EXPECT_FALSE(KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(edge, nullptr,
                                                                Itf(solid.faces[2]),
                                                                configuration_));
}

TEST_F(KyrTopHiddenSeamCellTest, Sharpness_CoplanarHalvesAreSmoothCubeFacesSharp) {
  KyrTopData data(configuration_);
  EXPECT_FALSE(KyrTopHiddenSeamCellManager::IsCellSharp(split_, Itf(left_), Itf(right_), &data));
  KyrListPtrKyrCell halves;
  halves.Append(Itf(left_));
  halves.Append(Itf(right_));
  KyrListPtrKyrCell groups;
  KyrRawCollint sizes;
  KyrTopHiddenSeamCellManager::GroupCellsBySharpness(&data, split_, halves, groups, sizes);
  ASSERT_EQ(sizes.Size(), 1);
  EXPECT_EQ(sizes[1], 2);

  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  KyrTestBrep::Solid solid = cube.MakeClosedCube();
  KyrCell* edge = Itf(cube.Edge({0, 0, 0}, {1, 0, 0}));
  EXPECT_TRUE(
      KyrTopHiddenSeamCellManager::IsCellSharp(edge, Itf(solid.faces[0]), Itf(solid.faces[2]), &data));
  KyrListPtrKyrCell corner;
  corner.Append(Itf(solid.faces[0]));
  corner.Append(Itf(solid.faces[2]));
  KyrTopHiddenSeamCellManager::GroupCellsBySharpness(&data, edge, corner, groups, sizes);
  ASSERT_EQ(sizes.Size(), 2);
  EXPECT_EQ(sizes[1], 1);
  EXPECT_EQ(sizes[2], 1);
  EXPECT_FALSE(KyrTopHiddenSeamCellManager::IsCellSharp(nullptr, Itf(left_), Itf(right_), &data));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The faces of one plane object across the split join one group by support.
TEST_F(KyrTopHiddenSeamCellTest, GroupBySupports_JoinsTheHalvesOfOnePlane) {
  KyrTopData data(configuration_);
  KyrListPtrKyrCell cells;
  cells.Append(Itf(left_));
  cells.Append(Itf(right_));
  KyrListPtrKyrCell groups;
  KyrRawCollint sizes;
  KyrTopHiddenSeamCellManager::GroupCellsBySupports(cells, groups, sizes, 1, &data, split_);
  ASSERT_EQ(sizes.Size(), 1);
  EXPECT_EQ(sizes[1], 2);
  EXPECT_EQ(groups.Size(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrTopHiddenSeamCellTest, Manager_VertexAndEdgeOnlyAndBoundingSearchFromEdgesAndFaces) {
  KyrCell* vertex = Itf(brep_.Vertex({0, 0, 0}));
  EXPECT_TRUE(KyrTopHiddenSeamCellManager::IsCellAdmissibleToCarryOrxAttribute(vertex, Body(), 0));
  EXPECT_TRUE(KyrTopHiddenSeamCellManager::IsCellAdmissibleToCarryOrxAttribute(split_, Body(), 0));
  EXPECT_FALSE(
      KyrTopHiddenSeamCellManager::IsCellAdmissibleToCarryOrxAttribute(Itf(left_), Body(), 0));
  EXPECT_FALSE(KyrTopHiddenSeamCellManager::IsHiddenSeamCell(split_));
  KyrRawCollint labels;
  int flag = 7;
  EXPECT_TRUE(KyrTopHiddenSeamCellManager::CheckIfHiddenSeamSearchRequiredForBoderedCells(
      Itf(left_), split_, labels, labels, flag));
  EXPECT_EQ(flag, 0);
  flag = 7;
  EXPECT_FALSE(KyrTopHiddenSeamCellManager::CheckIfHiddenSeamSearchRequiredForBoderedCells(
      vertex, split_, labels, labels, flag));
  EXPECT_EQ(flag, 7);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
