// The step priority of a bitangent and a tritangent fillet bone below and at the level that
// answers the bitangent one; of two bitangent bones by their convexities and supports.

#include <gtest/gtest.h>

#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrGMLiveFilletOrderUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestConvexFillet.h"
#include "KyrVqFace.h"
#include "live/KyrCanonicalManifoldTestSupport.h"

namespace {
using namespace kyr_canonical_test;

class KyrGMLiveFilletOrderLevelsTest : public LiveCubeTest {
 protected:
  KyrBoneFillet* Bone(KyrCellManifold* face, KyrCellManifold* support, KyrFilletType type) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold rep = List({face}), contexts[2] = {List({support}), List({})};
    bone->Init(rep, contexts, 2.0);
    auto* impl = dynamic_cast<KyrBoneFilletOrx*>(bone->GetImplementation());
    EXPECT_NE(impl, nullptr);
    if (impl) impl->SetFilletType(type);
    return bone;
  }
};

// Below the level neither bone is answered and the same-priority flag stays false; from the
// level on the bitangent bone is answered, whichever of the two comes first.
TEST_F(KyrGMLiveFilletOrderLevelsTest, BitangentAndTritangent_AnsweredFromTheLevelOn) {
  KyrBoneFillet* bitangent = Bone(cms_[1], cms_[2], KyrFilletTypeBitangent);
  KyrBoneFillet* tritangent = Bone(cms_[4], cms_[2], KyrFilletTypeTritangent);
  ASSERT_EQ(tritangent->GetFilletType(), KyrFilletTypeTritangent);
  KyrOrxnullHooks::Reset();
  const int level = KyrOrxVersionLevel_RibFilOrder_Pekmu_StepTriTgt;
  for (int at : {level - 1, level}) {
    SCOPED_TRACE(at == level ? "at the level" : "below the level");
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration(at);
    KyrBoneFillet* expected = at == level ? bitangent : nullptr;
    bool same = true;
    EXPECT_EQ(KyrGMLiveFilletOrderUtilities::HasStepPriority(configuration, brep_.BodyItf(),
                                                             bitangent, tritangent, same),
              expected);
    EXPECT_FALSE(same);
    same = true;
    EXPECT_EQ(KyrGMLiveFilletOrderUtilities::HasStepPriority(configuration, brep_.BodyItf(),
                                                             tritangent, bitangent, same),
              expected);
    EXPECT_FALSE(same);
    configuration->Release();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two bitangent bones on the top (z = 1) and the side x = 0, whose faces lie on fillet surfaces of
// the chosen convexities. Equal convexities give no answer and leave the same-priority flag down;
// opposite ones answer the bone that rests on the other, and raise the flag when each rests on the
// other or neither does.
TEST_F(KyrGMLiveFilletOrderLevelsTest, TwoBitangentBones_ByConvexityAndSupports) {
  struct Row {
    const char* name;
    int convexities[2];
    int supports[2];  // cube faces: A's support, B's support (4 and 1: each other)
    int answer;       // 0 none, 1 A, 2 B
    bool same;
  };
  const Row rows[] = {
      {"EqualConvexities", {1, 1}, {4, 1}, 0, false},
      {"EachRestsOnTheOther", {1, -1}, {4, 1}, 0, true},
      {"ARestsOnB", {1, -1}, {4, 2}, 1, false},
      {"BRestsOnA", {-1, 1}, {3, 1}, 2, false},
      {"NeitherRests", {1, -1}, {3, 2}, 0, true},
  };
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration;
  const int faces[2] = {1, 4};
  KyrPlane* planes[2] = {KyrTestBrep::PlaneOf(solid_.faces[1]),
                         KyrTestBrep::PlaneOf(solid_.faces[4])};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (int k = 0; k < 2; ++k) {
      KyrVqFace* face = solid_.faces[static_cast<std::size_t>(faces[k])];
      face->SetSurface(new KyrTestConvexFillet(&factory_, planes[k], row.convexities[k]), 1);
    }
    KyrBoneFillet* a = Bone(cms_[1], cms_[static_cast<std::size_t>(row.supports[0])],
                            KyrFilletTypeBitangent);
    KyrBoneFillet* b = Bone(cms_[4], cms_[static_cast<std::size_t>(row.supports[1])],
                            KyrFilletTypeBitangent);
    bool same = !row.same;
    KyrBoneFillet* expected = row.answer == 1 ? a : row.answer == 2 ? b : nullptr;
    EXPECT_EQ(KyrGMLiveFilletOrderUtilities::HasStepPriority(configuration, brep_.BodyItf(), a, b,
                                                             same),
              expected);
    EXPECT_EQ(same, row.same);
    live_->Remove(static_cast<KyrDeclarativeManifold*>(a));
    live_->Remove(static_cast<KyrDeclarativeManifold*>(b));
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
