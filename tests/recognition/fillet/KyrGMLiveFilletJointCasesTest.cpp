// Joints of fillet bones on the closed unit cube: the bones of a joint, a joint without bones,
// the bones a joint orders after another by their ranks, and the ribbons through a joint
// without connected bones.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrLiveBodyOrx.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestLetteredCube.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005);

// The cube's faces by letter: b z = 0, t z = 1, f y = 0, k y = 1, l x = 0, r x = 1, each with
// its cell manifold in the live body.
class KyrGMLiveFilletJointCasesTest : public kyr_test::LetteredCubeTest {
 protected:
  void TearDown() override {
    LetteredCubeTest::TearDown();
    configuration_->Release();
  }

  KyrBoneFillet* Bone(const char* cells) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold own = Ms(cells), contexts[2] = {Ms("b"), Ms("t")};
    bone->Init(own, contexts, 1.0);
    return bone;
  }
  // A joint on the face `rep` whose contexts are the faces of `contexts` with `sides`.
  KyrJointFillet* Joint(const char* rep, const char* contexts, std::initializer_list<int> sides) {
    KyrJointFillet* joint = live_->CreateJointFillet();
    KyrListPtrKyrCellManifold own = Ms(rep), list = Ms(contexts);
    KyrRawCollint values;
    for (int side : sides) values.Append(side);
    joint->Init(own, list, values);
    return joint;
  }
  static KyrListPtrKyrBoneFillet List(std::initializer_list<KyrBoneFillet*> bones) {
    KyrListPtrKyrBoneFillet list;
    for (KyrBoneFillet* bone : bones) list.Append(bone);
    return list;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

TEST_F(KyrGMLiveFilletJointCasesTest, GetBones_OneBoneOfTwoContextsOnce) {
  KyrBoneFillet* bone = Bone("fr");
  KyrListPtrKyrBoneFillet bones;
  bones.Append(nullptr);
  KyrGMLiveFilletUtilities::GetBones(Joint("l", "fr", {1, 2}), bones);
  ASSERT_EQ(bones.Size(), 1);
  EXPECT_EQ(bones[1], bone);
}

TEST_F(KyrGMLiveFilletJointCasesTest, JointWithoutBones_NoTritangentBone) {
  KyrGMLiveFilletUtilities utilities(configuration_);
  EXPECT_EQ(utilities.JointHasTritangentFilletConnected(live_, Joint("l", "", {})), 1);
  // Support contexts (side 0) hold no bone either.
  Bone("f");
  EXPECT_EQ(utilities.JointHasTritangentFilletConnected(live_, Joint("r", "f", {0})), 1);
}

// The joint on l with the bones f, r and k at sides 1, 2 and 3.
TEST_F(KyrGMLiveFilletJointCasesTest, AddBoneFilletIfTypeGreaterOrEqual_ByRanks) {
  KyrBoneFillet* first = Bone("f");
  KyrBoneFillet* second = Bone("r");
  KyrBoneFillet* third = Bone("k");
  KyrJointFillet* joint = Joint("l", "frk", {1, 2, 3});
  const KyrListPtrKyrBoneFillet none;
  struct Row {
    const char* name;
    int type;
    KyrBoneFillet* bone;
    KyrListPtrKyrBoneFillet candidates;
    KyrListPtrKyrBoneFillet further;
    long status;
    KyrListPtrKyrBoneFillet added;
  };
  const std::vector<Row> rows = {
      {"TypeOneFails", 1, second, List({third}), none, kFailure, none},
      {"TypeTwo_RankedBeforeTheFirstCandidate", 2, first, List({second, third}), none, 0,
       List({second, third})},
      {"TypeTwo_RankedAfterTheFirstCandidate", 2, second, List({first, third}), none, 0, none},
      {"TypeTwo_UnrankedBone", 2, Bone("t"), List({first}), none, 0, none},
      {"TypeThree_NoFurtherBones", 3, second, List({first, third}), none, 0, none},
      {"TypeThree_TheHigherRanks", 3, second, List({first, third}), List({first}), 0,
       List({third})},
      {"OtherTypeFails", 0, second, List({third}), none, kFailure, none},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrBoneFillet bones;
    EXPECT_EQ(
        KyrGMLiveFilletUtilities::AddBoneFilletIfTypeGreaterOrEqual(
            row.bone, joint, row.type, nullptr, 0, row.candidates, bones, row.further, none, false),
        row.status);
    ASSERT_EQ(bones.Size(), row.added.Size());
    for (int i = 1; i <= bones.Size(); ++i) EXPECT_EQ(bones[i], row.added[i]) << i;
  }
}

TEST_F(KyrGMLiveFilletJointCasesTest, JointRibbons_NoConnectedBoneNothingToDo) {
  Bone("f");
  KyrListPtrListPOfKyrFace ribbons, sides[2];
  // Only a bone context of side 1, and a support context.
  KyrJointFillet* joint = Joint("l", "fb", {1, 0});
  EXPECT_EQ(KyrGMLiveFilletUtilities::ComputeJointRibbonsFromConnectedBones(
                configuration_, &factory_, brep_.BodyItf(), joint, ribbons, sides, nullptr, false),
            0);
  EXPECT_EQ(ribbons.Size(), 0);
  EXPECT_EQ(sides[0].Size(), 0);
  EXPECT_EQ(sides[1].Size(), 0);
}

// The bone f without joints: the two bones next to it, on l and r, go one to each end.
TEST_F(KyrGMLiveFilletJointCasesTest, GetNeighborBones_WithoutJointsThroughSupports) {
  KyrBoneFillet* bone = Bone("f");
  KyrBoneFillet* left = Bone("l");
  KyrBoneFillet* right = Bone("r");
  KyrListPtrKyrBoneFillet neighbours[2];
  KyrJointFillet* joints[2] = {nullptr, nullptr};
  KyrGMLiveFilletUtilities::GetNeighborBones(live_, bone, neighbours, joints);
  EXPECT_EQ(joints[0], nullptr);
  EXPECT_EQ(joints[1], nullptr);
  ASSERT_EQ(neighbours[0].Size(), 1);
  ASSERT_EQ(neighbours[1].Size(), 1);
  EXPECT_TRUE((neighbours[0][1] == left && neighbours[1][1] == right) ||
              (neighbours[0][1] == right && neighbours[1][1] == left));
}

// The bone f with joints on l (shared with the bone k) and on r: the other bone of each joint
// goes to that joint's end.
TEST_F(KyrGMLiveFilletJointCasesTest, GetNeighborBones_TheOtherBonesOfEachJoint) {
  KyrBoneFillet* bone = Bone("f");
  KyrBoneFillet* back = Bone("k");
  KyrJointFillet* atLeft = Joint("l", "fk", {1, 2});
  KyrJointFillet* atRight = Joint("r", "f", {1});
  KyrListPtrKyrBoneFillet neighbours[2];
  KyrJointFillet* joints[2] = {nullptr, nullptr};
  KyrGMLiveFilletUtilities::GetNeighborBones(live_, bone, neighbours, joints);
  ASSERT_NE(joints[0], nullptr);
  ASSERT_NE(joints[1], nullptr);
  const int l = joints[0] == atLeft ? 0 : 1;
  EXPECT_EQ(joints[l], atLeft);
  EXPECT_EQ(joints[1 - l], atRight);
  ASSERT_EQ(neighbours[l].Size(), 1);
  EXPECT_EQ(neighbours[l][1], back);
  EXPECT_EQ(neighbours[1 - l].Size(), 0);
}

// The bone f with one joint, on l (shared with the bone k): the joint's other bone goes to its
// end, and the bone on r, reached through the supports, to the other end.
TEST_F(KyrGMLiveFilletJointCasesTest, GetNeighborBones_OneJointTheSupportsFillTheOtherEnd) {
  KyrBoneFillet* bone = Bone("f");
  KyrBoneFillet* back = Bone("k");
  KyrBoneFillet* right = Bone("r");
  KyrJointFillet* atLeft = Joint("l", "fk", {1, 2});
  KyrListPtrKyrBoneFillet neighbours[2];
  KyrJointFillet* joints[2] = {nullptr, nullptr};
  KyrGMLiveFilletUtilities::GetNeighborBones(live_, bone, neighbours, joints);
  EXPECT_EQ(joints[0], atLeft);
  EXPECT_EQ(joints[1], nullptr);
  ASSERT_EQ(neighbours[0].Size(), 1);
  EXPECT_EQ(neighbours[0][1], back);
  ASSERT_EQ(neighbours[1].Size(), 1);
  EXPECT_EQ(neighbours[1][1], right);
}

// The bone f between b and t meets l and r sharply: they are its adjacent cell manifolds until
// a joint holds them; the supports never are.
TEST_F(KyrGMLiveFilletJointCasesTest, BoneAdjacent_NeitherSupportsNorJointCellManifolds) {
  KyrBoneFillet* bone = Bone("f");
  KyrGMLiveFilletUtilities utilities(configuration_);
  KyrListPtrKyrCellManifold adjacent;
  ASSERT_EQ(utilities.GetFilletBoneAdjacentCellManifolds(live_, bone, adjacent), 0);
  EXPECT_EQ(adjacent.Size(), 2);
  Joint("r", "f", {1});
  ASSERT_EQ(utilities.GetFilletBoneAdjacentCellManifolds(live_, bone, adjacent), 0);
  ASSERT_EQ(adjacent.Size(), 1);
  EXPECT_EQ(adjacent[1], Ms("l")[1]);
  Joint("l", "f", {1});
  ASSERT_EQ(utilities.GetFilletBoneAdjacentCellManifolds(live_, bone, adjacent), 0);
  EXPECT_EQ(adjacent.Size(), 0);
}

}  // namespace
