// The step priority of a bitangent and a tritangent fillet bone below and at the level that
// answers the bitangent one.

#include <gtest/gtest.h>

#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrGMLiveFilletOrderUtilities.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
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

}  // namespace
