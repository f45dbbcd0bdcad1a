// Chamfer recognition on a body the booleans make: a plate less a square bar turned by 45
// degrees about one of the plate's top edges leaves a flat chamfer along that edge; the chamfer
// recognizer run by the cell-manifold manager, as a caller makes the part live, records one
// chamfer bone on that face between the two faces it cuts.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoxesBuilder.h"
#include "KyrCellManifoldsManager.h"
#include "KyrFace.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrTransfoManager.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// The plate [0, 10] x [0, 10] x [0, 2].
struct Case {
  const char* name;
  // The edge cut: along x at y = 10 (true), or along y at x = 10 (false), both at z = 2.
  bool alongX;
  double setback;  // how far the chamfer reaches into each of the two faces
  // What still goes wrong for this row, empty when it passes; a listed row that starts passing
  // fails, so that the list stays true.
  const char* fault;
};

constexpr double kEps = 1e-9;
// Face boxes may be padded; the places told apart here lie at least 0.25 apart.
constexpr double kBoxPad = 0.01;

// The piece recognition makes a chamfer piece of the chamfer face, of the strip of side left
// under it and of the top beside it on every row (each lies between two faces it meets at 45
// and 90 degrees, or 45 and 45): a chain strip - chamfer - top of chamfers resting on each other,
// of which the chamfer alone, the narrowest in sum, is made. From a set-back of about 0.83 on
// (2 - s < s sqrt 2) the strip is narrower than the chamfer face, which the rows at 0.9 and 1
// keep apart from the rows below.

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KyrChamferRoadTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }
  // The bar of square section, long across the plate, turned by 45 degrees about the cut edge:
  // half its diagonal is the set-back, so it cuts the plate's top and side along two lines at
  // the set-back from the edge.
  KyrBody* Bar(const Case& c) {
    const double half = c.setback / std::sqrt(2.0);  // half the bar's side
    const KyrMathPoint low =
        c.alongX ? KyrMathPoint(-1, 10 - half, 2 - half) : KyrMathPoint(10 - half, -1, 2 - half);
    const KyrMathPoint high =
        c.alongX ? KyrMathPoint(11, 10 + half, 2 + half) : KyrMathPoint(10 + half, 11, 2 + half);
    KyrBody* bar = KyrMakeBox(factory_, low, high);
    if (!bar) return nullptr;
    const KyrMathPoint pivot = c.alongX ? KyrMathPoint(0, 10, 2) : KyrMathPoint(10, 0, 2);
    const KyrMathDirection axis = c.alongX ? KyrMathDirection(1, 0, 0) : KyrMathDirection(0, 1, 0);
    KyrTransfoManager turn(KyrMathTransformation::Rotation(pivot, axis, KyrPI / 4), &factory_,
                           KyrTransfoManager::kMoveType, nullptr);
    turn.Add(bar);
    turn.Run();
    return bar;
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

class KyrChamferRoadTest : public KyrChamferRoadTestBase,
                           public ::testing::WithParamInterface<Case> {};

class KyrChamferMitreRoadTest : public KyrChamferRoadTestBase {};

TEST_P(KyrChamferRoadTest, TheCutEdgeBecomesOneChamferBone) {
  const Case& c = GetParam();
  KyrBody* plate = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2));
  KyrBody* bar = Bar(c);
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(bar, nullptr);
  plate->Freeze();
  bar->Freeze();
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  KyrBody* part = toolbox.Diff(plate, bar, nullptr);
  ASSERT_NE(part, nullptr);
  part->Freeze();
  KyrListPtrKyrCell cells;
  part->GetAllCells(cells, 2);
  EXPECT_EQ(cells.Size(), 7) << "the plate's six faces and the chamfer";

  KyrCellManifoldsManager manager(&factory_, configuration_, part);
  KyrDeclarativeManifoldAgent* agent = KyrCreateChamferAdvancedRecognizer();
  ASSERT_NE(agent, nullptr);
  ASSERT_EQ(manager.AddAgent(agent), 0);
  long code = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { code = manager.CreateImageManifolds(nullptr); }), "");
  ASSERT_EQ(code, 0);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(part);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrDeclarativeManifold manifolds;
  live->GetDeclarativeManifolds(manifolds);
  KyrListPtrOf<KyrBoneChamfer> bones;
  for (KyrDeclarativeManifold* manifold : manifolds)
    if (KyrBoneChamfer* bone = manifold ? manifold->GetAsBoneChamfer() : nullptr)
      bones.Append(bone);
  if (*c.fault) {
    EXPECT_NE(bones.Size(), 1) << "passes now: take it off the known faults (" << c.fault << ")";
    GTEST_SKIP() << c.fault << " (" << bones.Size() << " bones)";
  }
  ASSERT_EQ(bones.Size(), 1);
  KyrBoneChamfer* bone = bones[1];
  KyrListPtrKyrCellManifold own, left, right;
  bone->GetCellManifolds(own);
  bone->GetContexts(left, right);
  KyrListPtrKyrFace faces, leftFaces, rightFaces;
  KyrGMTessformUtilities::GetFaces(own, faces);
  KyrGMTessformUtilities::GetFaces(left, leftFaces);
  KyrGMTessformUtilities::GetFaces(right, rightFaces);
  ASSERT_EQ(faces.Size(), 1);
  // The chamfer spans the set-back across the edge, on the top and down the side.
  const KyrMathBox* box = faces[1]->Get3DBoundingBox();
  ASSERT_NE(box, nullptr);
  const double across = c.alongX ? box->GetLow().GetY() : box->GetLow().GetX();
  EXPECT_NEAR(across, 10 - c.setback, kBoxPad);
  EXPECT_NEAR(box->GetLow().GetZ(), 2 - c.setback, kBoxPad);
  EXPECT_NEAR(box->GetHigh().GetZ(), 2, kBoxPad);
  // Two equal distances, one on each face it cuts.
  EXPECT_EQ(bone->GetChamferType(), KyrLiveTypeChamferd1d2);
  double first = 0, second = 0;
  bone->GetValues(first, second);
  EXPECT_NEAR(first, c.setback, kEps);
  EXPECT_NEAR(second, c.setback, kEps);
  ASSERT_EQ(leftFaces.Size(), 1);
  ASSERT_EQ(rightFaces.Size(), 1);
  KyrFace* top = nullptr;
  KyrFace* side = nullptr;
  for (KyrFace* support : {leftFaces[1], rightFaces[1]}) {
    const KyrMathBox* b = support->Get3DBoundingBox();
    ASSERT_NE(b, nullptr);
    if (std::fabs(b->GetHigh().GetZ() - b->GetLow().GetZ()) < 2 * kBoxPad) top = support;
    const double low = c.alongX ? b->GetLow().GetY() : b->GetLow().GetX();
    const double high = c.alongX ? b->GetHigh().GetY() : b->GetHigh().GetX();
    if (std::fabs(low - 10) < kBoxPad && std::fabs(high - 10) < kBoxPad) side = support;
  }
  EXPECT_NE(top, nullptr) << "the top is not a side of the chamfer";
  EXPECT_NE(side, nullptr) << "the cut side is not a side of the chamfer";
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(
    BooleanMadePlates, KyrChamferRoadTest,
    ::testing::Values(Case{"AlongX_Quarter", true, 0.25, ""}, Case{"AlongX_Half", true, 0.5, ""},
                      Case{"AlongY_Half", false, 0.5, ""},
                      Case{"AlongX_ThreeQuarters", true, 0.75, ""},
                      Case{"AlongX_NineTenths", true, 0.9, ""}, Case{"AlongX_One", true, 1.0, ""},
                      Case{"AlongY_One", false, 1.0, ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Both top edges that meet at the plate's corner (10, 10, 2) cut by turned bars: two chamfers of
// one set-back meeting in a mitre at the corner.
TEST_F(KyrChamferMitreRoadTest, TwoChamfersMeetingAtACorner_AreTwoBonesOfOneSetBack) {
  KyrBody* plate = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2));
  ASSERT_NE(plate, nullptr);
  plate->Freeze();
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  KyrBody* part = plate;
  for (bool alongX : {true, false}) {
    KyrBody* bar = Bar(Case{"", alongX, 0.5, ""});
    ASSERT_NE(bar, nullptr);
    bar->Freeze();
    part = toolbox.Diff(part, bar, nullptr);
    ASSERT_NE(part, nullptr);
    part->Freeze();
  }
  KyrListPtrKyrCell cells;
  part->GetAllCells(cells, 2);
  EXPECT_EQ(cells.Size(), 8) << "the plate's six faces and the two chamfers";
  KyrCellManifoldsManager manager(&factory_, configuration_, part);
  KyrDeclarativeManifoldAgent* agent = KyrCreateChamferAdvancedRecognizer();
  ASSERT_NE(agent, nullptr);
  ASSERT_EQ(manager.AddAgent(agent), 0);
  long code = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { code = manager.CreateImageManifolds(nullptr); }), "");
  ASSERT_EQ(code, 0);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(part);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrDeclarativeManifold manifolds;
  live->GetDeclarativeManifolds(manifolds);
  KyrListPtrKyrFace chamfers;
  int bones = 0;
  for (KyrDeclarativeManifold* manifold : manifolds) {
    KyrBoneChamfer* bone = manifold ? manifold->GetAsBoneChamfer() : nullptr;
    if (!bone) continue;
    ++bones;
    KyrListPtrKyrCellManifold own;
    bone->GetCellManifolds(own);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(own, faces);
    ASSERT_EQ(faces.Size(), 1);
    EXPECT_EQ(chamfers.Locate(faces[1]), 0) << "one face in two bones";
    chamfers.Append(faces[1]);
    // Each chamfer lies along its edge, from the set-back on the top down to the set-back on
    // its side.
    const KyrMathBox* box = faces[1]->Get3DBoundingBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->GetLow().GetZ(), 1.5, kBoxPad);
    EXPECT_NEAR(box->GetHigh().GetZ(), 2, kBoxPad);
    EXPECT_EQ(bone->GetChamferType(), KyrLiveTypeChamferd1d2);
    double first = 0, second = 0;
    bone->GetValues(first, second);
    EXPECT_NEAR(first, 0.5, kEps);
    EXPECT_NEAR(second, 0.5, kEps);
  }
  EXPECT_EQ(bones, 2);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The inner corner of an L (the plate [0, 10] x [0, 10] x [0, 2] and the wall [0, 10] x [8, 10] x
// [0, 6] united) filled by the same turned bar, from x = 1 to 9, united along the corner's edge
// (y = 8, z = 2): a concave chamfer from the plate's top up the wall, set back by the same length
// on both, closed at its ends by the bar's two triangles.
struct ConcaveCase {
  const char* name;
  double setback;
};

void PrintTo(const ConcaveCase& c, std::ostream* os) { *os << c.name; }

class KyrConcaveChamferRoadTest : public KyrChamferRoadTestBase,
                                  public ::testing::WithParamInterface<ConcaveCase> {};

TEST_P(KyrConcaveChamferRoadTest, TheFilledCornerBecomesOneChamferBone) {
  const ConcaveCase& c = GetParam();
  const double half = c.setback / std::sqrt(2.0);
  KyrBody* plate = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2));
  KyrBody* wall = KyrMakeBox(factory_, KyrMathPoint(0, 8, 0), KyrMathPoint(10, 10, 6));
  KyrBody* bar = KyrMakeBox(factory_, KyrMathPoint(1, 8 - half, 2 - half),
                            KyrMathPoint(9, 8 + half, 2 + half));
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(bar, nullptr);
  KyrTransfoManager turn(
      KyrMathTransformation::Rotation(KyrMathPoint(0, 8, 2), KyrMathDirection(1, 0, 0), KyrPI / 4),
      &factory_, KyrTransfoManager::kMoveType, nullptr);
  turn.Add(bar);
  turn.Run();
  plate->Freeze();
  wall->Freeze();
  bar->Freeze();
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  KyrBody* ell = toolbox.Union(plate, wall, nullptr);
  ASSERT_NE(ell, nullptr);
  ell->Freeze();
  KyrBody* part = toolbox.Union(ell, bar, nullptr);
  ASSERT_NE(part, nullptr);
  part->Freeze();

  KyrCellManifoldsManager manager(&factory_, configuration_, part);
  KyrDeclarativeManifoldAgent* agent = KyrCreateChamferAdvancedRecognizer();
  ASSERT_NE(agent, nullptr);
  ASSERT_EQ(manager.AddAgent(agent), 0);
  long code = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { code = manager.CreateImageManifolds(nullptr); }), "");
  ASSERT_EQ(code, 0);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(part);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrDeclarativeManifold manifolds;
  live->GetDeclarativeManifolds(manifolds);
  KyrListPtrOf<KyrBoneChamfer> bones;
  for (KyrDeclarativeManifold* manifold : manifolds)
    if (KyrBoneChamfer* bone = manifold ? manifold->GetAsBoneChamfer() : nullptr)
      bones.Append(bone);
  ASSERT_EQ(bones.Size(), 1);
  KyrListPtrKyrCellManifold own;
  bones[1]->GetCellManifolds(own);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(own, faces);
  ASSERT_EQ(faces.Size(), 1);
  const KyrMathBox* box = faces[1]->Get3DBoundingBox();
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->GetLow().GetY(), 8 - c.setback, kBoxPad);
  EXPECT_NEAR(box->GetHigh().GetY(), 8, kBoxPad);
  EXPECT_NEAR(box->GetLow().GetZ(), 2, kBoxPad);
  EXPECT_NEAR(box->GetHigh().GetZ(), 2 + c.setback, kBoxPad);
  EXPECT_EQ(bones[1]->GetChamferType(), KyrLiveTypeChamferd1d2);
  double first = 0, second = 0;
  bones[1]->GetValues(first, second);
  EXPECT_NEAR(first, c.setback, kEps);
  EXPECT_NEAR(second, c.setback, kEps);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(BooleanMadeCorners, KyrConcaveChamferRoadTest,
                         ::testing::Values(ConcaveCase{"Half", 0.5}, ConcaveCase{"One", 1.0},
                                           ConcaveCase{"OneAndAHalf", 1.5}),
                         [](const ::testing::TestParamInfo<ConcaveCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
