// The live fillet and chamfer utilities on bones of the live body of a unit cube (flat faces
// stand for the ribbon faces): the values a live operation records for a bone, the radii and
// specifications of bone fillets, the distances of bone chamfers and the track edges of a bone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "live/KyrCanonicalManifoldTestSupport.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveBoneUtilities.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMLiveFilletOrderUtilities.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMParameterStore.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTolerance.h"
#include "KyrTopSharpness.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldValue.h"

namespace {
using namespace kyr_canonical_test;

constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005);

std::vector<KyrCellManifold*> Values(const KyrListPtrKyrCellManifold& list) {
  std::vector<KyrCellManifold*> values;
  for (int i = 1; i <= list.Size(); ++i) values.push_back(list[i]);
  std::sort(values.begin(), values.end());
  return values;
}

// The two in address order, as Values gives them.
std::vector<KyrCellManifold*> Sorted(KyrCellManifold* a, KyrCellManifold* b) {
  return a < b ? std::vector<KyrCellManifold*>{a, b} : std::vector<KyrCellManifold*>{b, a};
}

class KyrGMLiveBoneTest : public LiveCubeTest {
 protected:
  void TearDown() override {
    for (KyrManifoldParameter* p : made_) p->Release();
    LiveCubeTest::TearDown();
  }
  KyrBoneFillet* Fillet(double radius) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold rep = List({cms_[1]}), contexts[2] = {List({cms_[2]}), List({})};
    bone->Init(rep, contexts, radius);
    return bone;
  }
  KyrBoneChamfer* Chamfer(KyrLiveTypeChamfer type, double left, double right) {
    KyrBoneChamfer* bone = live_->CreateBoneChamfer();
    KyrListPtrKyrCellManifold rep = List({cms_[1]}), l = List({cms_[2]}), r = List({cms_[3]});
    bone->Init(rep, l, r, type, left, right);
    return bone;
  }
  // A changed real parameter of `owner` recorded for operator `number`.
  template <class Value, class T>
  Value* Record(KyrDeclarativeManifold* owner, int key, T value, int number = 7) {
    auto* p = new Value(owner, key, value, 1, false, false);
    p->SetValue(value, 1);
    made_.push_back(p);
    KyrListPtrKyrManifoldParameter list;
    list.Append(p);
    store_.SetParameterList(list, number);
    return p;
  }

  KyrSoftwareConfiguration configuration_;
  KyrGMSpecInfra store_;
  std::vector<KyrManifoldParameter*> made_;
};

TEST_F(KyrGMLiveBoneTest, Fillet_TargetValuesOfAnOperation) {
  KyrBoneFillet* bone = Fillet(2.0);
  KyrDeclarativeManifold* owner = bone;
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetTargetRadius(bone, 7, &store_), 2.0);
  EXPECT_FALSE(KyrGMLiveFilletUtilities::RadiusHasBeenEdited(bone, 7, &store_));

  // A ratio recorded first for the bone is no radius: only its target radius (key 0) counts.
  Record<KyrManifoldValue>(owner, 26, 0.25);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetTargetRadius(bone, 7, &store_), 2.0);
  EXPECT_FALSE(KyrGMLiveFilletUtilities::RadiusHasBeenEdited(bone, 7, &store_));
  Record<KyrManifoldValue>(owner, 0, 3.5);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetTargetRadius(bone, 7, &store_), 3.5);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetTargetRadius(bone, 8, &store_), 2.0)
      << "another operation";
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetTargetRadius(bone, 0, &store_), 2.0);
  EXPECT_TRUE(KyrGMLiveFilletUtilities::RadiusHasBeenEdited(bone, 7, &store_));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::RadiusHasBeenEdited(nullptr, 7, &store_));

  auto radiusType = static_cast<KyrFilletRadiusType>(0);
  auto sectionType = static_cast<KyrFilletSectionType>(0);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetTargetRibbonSpec(bone, 7, &store_, radiusType,
                                                          sectionType),
            kFail);
  EXPECT_EQ(static_cast<int>(radiusType), 0) << "no recorded kind leaves the output";
  Record<KyrManifoldIntValue>(owner, 25, 2);
  Record<KyrManifoldIntValue>(owner, 24, 1);
  KyrGMLiveFilletUtilities::GetTargetSectionAndRadiusType(bone, 7, &store_, radiusType,
                                                          sectionType);
  EXPECT_EQ(static_cast<int>(radiusType), 1);
  EXPECT_EQ(static_cast<int>(sectionType), 2);
}

TEST_F(KyrGMLiveBoneTest, Fillet_RadiiAndSpecifications) {
  KyrBoneFillet* a = Fillet(2.0);
  KyrBoneFillet* b = Fillet(2.0 + 1e-5);
  KyrBoneFillet* c = Fillet(2.1);
  double minimum = 0.0, maximum = 0.0, shape = -1.0;
  auto radiusType = static_cast<KyrFilletRadiusType>(5);
  auto sectionType = static_cast<KyrFilletSectionType>(5);
  EXPECT_FALSE(KyrGMLiveFilletUtilities::GetRadius(*a, minimum, maximum, radiusType, sectionType,
                                                   shape));
  EXPECT_EQ(minimum, 2.0);
  EXPECT_EQ(maximum, 2.0);
  EXPECT_EQ(static_cast<int>(radiusType), 0);
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsFilletBoneConstant(*a));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsFilletBoneLinear(*a)) << "no local radius";

  EXPECT_TRUE(KyrGMLiveFilletUtilities::HasSameSpec(a, b));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::HasSameSpec(a, c));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::HasSameSpec(a, nullptr));
  b->SetRadiusType(static_cast<KyrFilletRadiusType>(1));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::HasSameSpec(a, b)) << "a chord length against a radius";

  // Flat faces are no fillet faces: their face convexity is undetermined.
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetFilletFaceConvexity(
                dynamic_cast<KyrFace*>(CellOf(solid_.faces[1])), brep_.BodyItf(), nullptr),
            0);
}

TEST_F(KyrGMLiveBoneTest, Chamfer_DistancesWithTheRecordedValues) {
  struct Case {
    KyrLiveTypeChamfer type;
    long left, right, largest;
    double leftValue, rightValue, largestValue;
  } const cases[] = {
      {KyrLiveTypeChamferd1d2, 0, 0, 0, 2.0, 3.0, 3.0},
      {KyrLiveTypeChamferd1a1, 0, kFalse, 0, 2.0, -1.0, 2.0},
      {KyrLiveTypeChamfera1d2, kFalse, 0, 0, -1.0, 3.0, 3.0},
      {KyrLiveTypeChamfera1a2, kFalse, kFalse, kFalse, -1.0, -1.0, -1.0},
      {KyrLiveTypeChamferApproxd1d2, 0, 0, 0, 2.0, 3.0, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    KyrBoneChamfer* bone = Chamfer(c.type, 2.0, 3.0);
    double left = -1.0, right = -1.0, largest = -1.0;
    EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferLeftDistance(bone, left, 0, &store_), c.left);
    EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferRightDistance(bone, right, 0, &store_),
              c.right);
    EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferMaxDistance(bone, largest, 0, &store_),
              c.largest);
    EXPECT_EQ(left, c.leftValue);
    EXPECT_EQ(right, c.rightValue);
    EXPECT_EQ(largest, c.largestValue);
  }
  double distance = 0.0;
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferLeftDistance(nullptr, distance, 0, &store_),
            kFail);
  EXPECT_ANY_THROW(KyrGMLiveChamferUtilities::GetChamferLeftDistance(
      Chamfer(KyrLiveTypeChamferd1d2, 2.0, 3.0), distance, 0, nullptr))
      << "a missing specification store is an internal-data error";

  // The values an operation records: key 21 overrides keys 8 and 10 on the right value, key
  // 11 the kind, key 30 the flag.
  KyrBoneChamfer* bone = Chamfer(KyrLiveTypeChamferd1d2, 2.0, 3.0);
  Record<KyrManifoldValue>(bone, 10, 4.0);
  Record<KyrManifoldValue>(bone, 21, 5.0);
  Record<KyrManifoldValue>(bone, 8, 6.0);
  Record<KyrManifoldValue>(bone, 9, 1.5);
  Record<KyrManifoldIntValue>(bone, 11, static_cast<int>(KyrLiveTypeChamferApproxd1d2));
  Record<KyrManifoldBooleanValue>(bone, 30, true);
  Record<KyrManifoldValue>(Chamfer(KyrLiveTypeChamferd1d2, 2.0, 3.0), 7, 9.0);
  double left = 0.0, right = 0.0;
  KyrLiveTypeChamfer type = KyrLiveTypeChamferd1d2;
  bool flag = false;
  KyrGMLiveChamferUtilities::GetTargetChamferValues(bone, left, right, type, flag, 7, &store_);
  EXPECT_EQ(left, 1.5) << "another bone's key 7 does not count";
  EXPECT_EQ(right, 5.0);
  EXPECT_EQ(type, KyrLiveTypeChamferApproxd1d2);
  EXPECT_TRUE(flag);
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferMaxDistance(bone, distance, 7, &store_), 0);
  EXPECT_EQ(distance, 5.0);
  KyrGMLiveChamferUtilities::GetTargetChamferValues(bone, left, right, type, flag, 0, &store_);
  EXPECT_EQ(right, 3.0) << "no operation, the bone's own values";
}

// The largest distance is compared with the resolution of the factory that holds the bone: the
// lengths 0.005 and 0.004 give 0.005, below the resolution 0.01 of one factory (S_FALSE, the
// value still written) and above the default resolution of another.
TEST(KyrGMLiveChamferMaxDistance, BelowTheResolutionOfTheBonesFactory) {
  const struct {
    const char* name;
    double resolution;
    long answer;
  } rows[] = {{"CoarseFactory", 0.01, kFalse}, {"DefaultFactory", 0.001, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTolerance tolerance;
    tolerance.SetResolution(row.resolution);
    KyrGeoFactory factory(tolerance);
    KyrTestBrep brep{factory};
    KyrTestBrep::Solid solid = brep.MakeClosedCube();
    KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr);
    ASSERT_NE(live, nullptr);
    KyrListPtrKyrCellManifold sides[3];
    for (int i = 0; i < 3; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(CellOf(solid.faces[static_cast<std::size_t>(i + 1)]));
      sides[i].Append(live->CreateCellManifold(cells));
    }
    KyrBoneChamfer* bone = live->CreateBoneChamfer();
    bone->Init(sides[0], sides[1], sides[2], KyrLiveTypeChamferd1d2, 0.005, 0.004);
    KyrGMSpecInfra store;
    double largest = -1.0;
    EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferMaxDistance(bone, largest, 0, &store),
              row.answer);
    EXPECT_EQ(largest, 0.005);
  }
}

TEST_F(KyrGMLiveBoneTest, Bone_TracksAndConvexityOnTheCube) {
  // The bone on the face z = 1 between the faces y = 0 (side 0) and y = 1 (side 1).
  KyrBoneChamfer* bone = Chamfer(KyrLiveTypeChamferd1d2, 0.1, 0.1);
  KyrGMLiveBoneUtilities utilities(&configuration_);
  KyrListPtrKyrEdge tracks[2];
  utilities.GetBoneTracks(bone, tracks);
  ASSERT_EQ(tracks[0].Size(), 1);
  ASSERT_EQ(tracks[1].Size(), 1);
  EXPECT_NE(tracks[0][1], tracks[1][1]);
  // The cube's edges are convex.
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferBoneConvexity(&configuration_, *bone,
                                                               *brep_.BodyItf()),
            1);

  // Around the bone: the faces x = 0 and x = 1 of the cube, not its supports; both meet it at a
  // sharp edge.
  KyrGMLiveChamferUtilities utilitiesOfChamfers(&configuration_);
  KyrListPtrKyrCellManifold adjacent, relimiting;
  relimiting.Append(cms_[0]);
  ASSERT_EQ(utilitiesOfChamfers.GetChamferBoneAdjacentCellManifolds(live_, bone, adjacent), 0);
  EXPECT_EQ(Values(adjacent), Sorted(cms_[4], cms_[5]));
  ASSERT_EQ(utilitiesOfChamfers.GetChamferBoneRelimitingCellManifolds(live_, bone, relimiting), 0);
  EXPECT_EQ(Values(relimiting), Sorted(cms_[4], cms_[5]));

  // A bone made on the same face takes its cell manifold from the first one.
  KyrBoneFillet* oneSide = Fillet(2.0);
  KyrListPtrKyrEdge fillet[2];
  utilities.GetBoneTracks(oneSide, fillet);
  EXPECT_EQ(fillet[0].Size(), 1);
  EXPECT_EQ(fillet[1].Size(), 0) << "a side without support has no track";
}

// The order rules reach the convexity of the bones only past their type, radius and support
// criteria; flat faces leave that convexity to the rule computed from the supports.
TEST_F(KyrGMLiveBoneTest, Order_CriteriaBeforeTheConvexity) {
  auto bone = [&](double radius, KyrCellManifold* face, KyrCellManifold* support) {
    KyrBoneFillet* b = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold rep = List({face}), contexts[2] = {List({support}), List({})};
    b->Init(rep, contexts, radius);
    return b;
  };
  KyrBoneFillet* a = bone(5.0, cms_[1], cms_[2]);
  KyrBoneFillet* b = bone(5.05, cms_[4], cms_[2]);
  KyrBoneFillet* c = bone(5.0, cms_[5], cms_[3]);
  ASSERT_EQ(a->GetFilletType(), KyrFilletTypeBitangent);
  bool same = true;
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrGMLiveFilletOrderUtilities::HasStepPriority(&configuration_, brep_.BodyItf(), a,
                                                           nullptr, same),
            nullptr);
  EXPECT_FALSE(same);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  EXPECT_FALSE(KyrGMLiveFilletOrderUtilities::HaveSamePriorityForCriteriaRSCO(
      &configuration_, brep_.BodyItf(), a, b, 0.04))
      << "radii 5 and 5.05 differ by more than 0.04";
  EXPECT_FALSE(KyrGMLiveFilletOrderUtilities::HaveSamePriorityForCriteriaRSCO(
      &configuration_, brep_.BodyItf(), a, c, 0.05))
      << "no common support";
  EXPECT_TRUE(NoOwedMemberMet());
  // The faces are planes: the convexities computed from the supports are undecided alike.
  EXPECT_FALSE(KyrGMLiveFilletOrderUtilities::HaveSamePriorityForCriteriaRSCO(
      &configuration_, brep_.BodyItf(), a, b, 0.05));
  EXPECT_EQ(KyrGMLiveFilletOrderUtilities::HasStepPriority(&configuration_, brep_.BodyItf(), a, b,
                                                           same),
            nullptr);
  EXPECT_FALSE(same);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
