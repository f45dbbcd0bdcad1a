// Hidden seam cells: the public query on null input, activation per factory, expansion of a
// selection across hidden seams, sharpness between incident cells and the manager's tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxSeamAttribute.h"
#include "KyrOrxnull.h"
#include "KyrPropagateTestSupport.h"
#include "KyrRootSharedDataOrx.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopCellWithOrxAttribute.h"
#include "KyrTopData.h"
#include "KyrTopHashTableOfCellWithOrxAttributesState.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrTopHiddenSeamCellManager.h"
#include "KyrTopHiddenSeamCellQuery.h"
#include "KyrTopOrxAttributeLabel.h"
#include "KyrTopOrxAttributeManager.h"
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

// A missing body or cell is reported and answers true; a real cell that is no seam answers false.
TEST_F(KyrTopHiddenSeamCellTest, QueryOnNullCellOrBody_ReportsAndAnswersTrue) {
  EXPECT_TRUE(KyrTopHiddenSeamCellQuery::IsHiddenSeamCell(Body(), nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(KyrTopHiddenSeamCellQuery::IsHiddenSeamCell(nullptr, split_));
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

namespace {
// A face carrying a seam attribute is not expanded.
TEST_F(KyrTopHiddenSeamCellTest, ExpandFromAFaceCarryingASeamAttribute_AnswersFalse) {
  ASSERT_NE(KyrOrxSeamAttribute::CreateKyrOrxSeamAttribute(Itf(left_), 1), nullptr);
  KyrListPtrKyrCell expanded;
  KyrListPtrKyrCell bordered;
  EXPECT_FALSE(KyrTopHiddenSeamCellDecorator::ExpandSelection(Body(), Itf(left_), expanded,
                                                              bordered));
  EXPECT_EQ(expanded.Size(), 0);
  EXPECT_EQ(bordered.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two unit squares meeting along the edge x = 1 of the first: at 90 degrees the edge is sharp,
// at 0.3 degrees (below the half-degree tolerance) it is not.
struct BendRow {
  const char* name;
  double degrees;
  bool sharp;
};
void PrintTo(const BendRow& row, std::ostream* os) { *os << row.name; }

class KyrTopHiddenSeamCellBendTest : public ::testing::TestWithParam<BendRow> {};

TEST_P(KyrTopHiddenSeamCellBendTest, IsCellSharp_FollowsTheAngleBetweenTheFaces) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const double angle = GetParam().degrees * std::numbers::pi / 180.0;
  KyrVqFace* flat = brep.MakeFace(kOrigin, kU, kV, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* bent = brep.MakeFace(KyrMathPoint(1, 0, 0),
                                  KyrMathVector(std::cos(angle), 0, std::sin(angle)), kV,
                                  {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(flat, 1);
  shell->AddCellImpl(bent, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    EXPECT_EQ(KyrTopHiddenSeamCellManager::IsCellSharp(Itf(brep.Edge({1, 0, 0}, {1, 1, 0})),
                                                       Itf(flat), Itf(bent), &data),
              GetParam().sharp);
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

constexpr BendRow kBendRows[] = {{"RightAngle", 90.0, true}, {"ThreeTenthsOfADegree", 0.3, false}};
INSTANTIATE_TEST_SUITE_P(Rows, KyrTopHiddenSeamCellBendTest, ::testing::ValuesIn(kBendRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The propagation of a hidden seam onto the split edge of the two halves, from an ancestor edge
// that was a hidden seam, in the context a propagation run gives (configuration, cell tracker).
class KyrTopHiddenSeamCellPropagationTest : public KyrTopHiddenSeamCellTest {
 protected:
  void SetUp() override {
    KyrTopHiddenSeamCellTest::SetUp();
    tracker_ = new KyrOrxCellTrackerImp(configuration_);
    KyrTopOrxAttributeManager::SetSoftwareConfiguration(configuration_);
    KyrTopOrxAttributeManager::SetCellTracker(tracker_);
    ancestor_.MakeOpenShell();
    cells_.Insert(split_);
  }
  void TearDown() override {
    KyrTopOrxAttributeManager::SetCellTracker(nullptr);
    KyrTopOrxAttributeManager::SetSoftwareConfiguration(nullptr);
    delete tracker_;
    for (KyrTopCellWithOrxAttribute* record : records_) delete record;
    KyrTopHiddenSeamCellTest::TearDown();
  }
  // One record of an ancestor edge carrying the hidden-seam label; the propagation onto the split.
  bool PropagateFromASeam() {
    records_.Append(new KyrTopCellWithOrxAttribute());
    records_[1]->AddCell(Itf(ancestor_.Edge({0, 0, 0}, {1, 0, 0})),
                         KyrTopOrxAttributeLabel_HiddenSeam);
    return KyrTopHiddenSeamCellManager::PropagateOrxAttribute(0, split_, Body(), &cells_, records_,
                                                              &faces_, &edges_, &others_);
  }

  KyrTestBrep ancestor_{factory_};
  KyrOrxCellTrackerImp* tracker_ = nullptr;
  KyrCellHashTable cells_{32};
  KyrListPtrKyrTopCellWithOrxAttribute records_;
  KyrTopHashTableOfCellWithOrxAttributesState faces_{32};
  KyrTopHashTableOfCellWithOrxAttributesState edges_{32};
  KyrTopHashTableOfCellWithOrxAttributesState others_{32};
};

// The edge between the two halves of one support, smooth, becomes a hidden seam with that pair.
TEST_F(KyrTopHiddenSeamCellPropagationTest, SplitOfOneSupport_BecomesAHiddenSeamWithThePair) {
  bool answer = true;
  KYR_PROPAGATE_RUN_OR_SKIP(answer = PropagateFromASeam());
  EXPECT_FALSE(answer) << "the answer is true only when a null cell was met";
  KyrOrxSeamAttribute* seam = KyrOrxSeamAttribute::GetOn(split_);
  ASSERT_NE(seam, nullptr);
  ASSERT_EQ(seam->Size(), 1);
  EXPECT_TRUE(seam->IsHiddenSeamCell(Itf(left_), Itf(right_)));
  EXPECT_TRUE(KyrTopHiddenSeamCellDecorator::IsHiddenSeamCell(Body(), split_));
}

// A third face of the same support on the split edge makes a group of three: no seam.
TEST_F(KyrTopHiddenSeamCellPropagationTest, ThreeFacesOfOneSupport_NoHiddenSeam) {
  KyrVqFace* third = brep_.MakeFaceOnPlane(KyrTestBrep::PlaneOf(left_), kOrigin, kU, kV,
                                           {{{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}}});
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(third, 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  ASSERT_EQ(Itf(brep_.Edge({1, 0, 0}, {1, 1, 0})), split_);
  bool answer = true;
  KYR_PROPAGATE_RUN_OR_SKIP(answer = PropagateFromASeam());
  EXPECT_FALSE(answer);
  EXPECT_EQ(KyrOrxSeamAttribute::GetOn(split_), nullptr);
}

// Without an ancestor carrying the hidden-seam label nothing is propagated.
TEST_F(KyrTopHiddenSeamCellPropagationTest, NoSeamAmongTheAncestors_NoHiddenSeam) {
  records_.Append(new KyrTopCellWithOrxAttribute());
  records_[1]->AddCell(Itf(ancestor_.Edge({0, 0, 0}, {1, 0, 0})), 0);
  bool answer = true;
  KYR_PROPAGATE_RUN_OR_SKIP(answer = KyrTopHiddenSeamCellManager::PropagateOrxAttribute(
                                0, split_, Body(), &cells_, records_, &faces_, &edges_, &others_));
  EXPECT_FALSE(answer);
  EXPECT_EQ(KyrOrxSeamAttribute::GetOn(split_), nullptr);
}
}  // namespace

namespace {

// Whether a cell borders its incident cells, on a closed cube made by the library: a face
// always does; a vertex does when its point is not a point on an edge curve (a vertex no edge
// ends at), or when it lies twice on the first cell's curve, and not when it lies on that curve
// once or not at all while lying on other edges' curves.
struct BorderRow {
  const char* name;
  KyrMathPoint cell[2];   // a vertex when both points are equal, else the cube's first face
  KyrMathPoint first[2];  // the first incident cell: an edge
  bool border;
};
void PrintTo(const BorderRow& row, std::ostream* os) { *os << row.name; }

class KyrTopHiddenSeamCellBorderTest : public ::testing::TestWithParam<BorderRow> {};

TEST_P(KyrTopHiddenSeamCellBorderTest, IsCellBorder_AsThePointsOnTheFirstCellsCurveSay) {
  const BorderRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  const KyrTestBrep::Solid solid = cube.MakeClosedCube();
  const bool vertex = row.cell[0].DistanceTo(row.cell[1]) == 0;
  KyrVqCell* cell = vertex ? static_cast<KyrVqCell*>(cube.Vertex(row.cell[0]))
                           : static_cast<KyrVqCell*>(solid.faces.front());
  KyrVqEdge* first = cube.Edge(row.first[0], row.first[1]);
  KyrVqEdge* second = cube.Edge({0, 0, 0}, {0, 1, 0});
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(first, nullptr);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrTopHiddenSeamCellManager::IsCellBorder(Itf(cell), Itf(first), Itf(second)),
            row.border);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

const BorderRow kBorderRows[] = {
    {"Face", {{0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {1, 0, 0}}, true},
    {"VertexNoEdgeEndsAt", {{5, 5, 5}, {5, 5, 5}}, {{0, 0, 0}, {1, 0, 0}}, true},
    {"VertexOnTheFirstEdge", {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}, false},
    {"VertexOnlyOnOtherEdges", {{0, 0, 0}, {0, 0, 0}}, {{1, 1, 1}, {1, 1, 0}}, false},
};
INSTANTIATE_TEST_SUITE_P(Rows, KyrTopHiddenSeamCellBorderTest, ::testing::ValuesIn(kBorderRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
