// The joints shared by bone fillets, on a live cube: the front and the back are bones, the left
// and the right joints that both bones run into, the top a joint of the front only.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrLiveBodyOrx.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {
constexpr int kBottom = 0, kTop = 1, kFront = 2, kBack = 3, kLeft = 4, kRight = 5;

class KyrGMTessformCommonJointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cube_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(static_cast<KyrCell*>(cube_.faces[static_cast<size_t>(i)]->GetInterface()));
      manifolds_[i] = live_->CreateCellManifold(cells);
      ASSERT_NE(manifolds_[i], nullptr);
    }
    front_ = Bone(kFront);
    back_ = Bone(kBack);
    left_ = Joint(kLeft, {kFront, kBack});
    right_ = Joint(kRight, {kFront, kBack});
    top_ = Joint(kTop, {kFront});
    ForgetOwedMembersMet();
  }
  KyrListPtrKyrCellManifold Cms(std::initializer_list<int> faces) const {
    KyrListPtrKyrCellManifold list;
    for (int i : faces) list.Append(manifolds_[i]);
    return list;
  }
  KyrBoneFillet* Bone(int face) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold own = Cms({face});
    KyrListPtrKyrCellManifold contexts[2] = {Cms({kBottom}), KyrListPtrKyrCellManifold()};
    bone->Init(own, contexts, 0.25);
    return bone;
  }
  // A joint on `face` whose bone contexts (side 1) are the cell manifolds of `bones`.
  KyrJointFillet* Joint(int face, std::initializer_list<int> bones) {
    KyrJointFillet* joint = live_->CreateJointFillet();
    KyrRawCollint sides;
    for (size_t k = 0; k < bones.size(); ++k) sides.Append(1);
    KyrListPtrKyrCellManifold own = Cms({face});
    KyrListPtrKyrCellManifold contexts = Cms(bones);
    joint->Init(own, contexts, sides);
    return joint;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* manifolds_[6] = {};
  KyrBoneFillet *front_ = nullptr, *back_ = nullptr;
  KyrJointFillet *left_ = nullptr, *right_ = nullptr, *top_ = nullptr;
};

// One bone gives all its joints; two bones the joints they share; the list is appended to, and
// no bone appends nothing; a null live body raises.
TEST_F(KyrGMTessformCommonJointsTest, SharedByAllBones) {
  KyrListPtrKyrBoneFillet one;
  one.Append(front_);
  KyrListPtrKyrJointFillet joints;
  KyrGMTessformUtilities::GetCommonJoints(one, live_, joints);
  EXPECT_EQ(joints.Size(), 3);
  for (KyrJointFillet* joint : {left_, right_, top_}) {
    EXPECT_NE(joints.Locate(joint), 0);
  }
  KyrListPtrKyrBoneFillet both;
  both.Append(front_);
  both.Append(back_);
  KyrListPtrKyrJointFillet shared;
  shared.Append(top_);  // appended to
  KyrGMTessformUtilities::GetCommonJoints(both, live_, shared);
  ASSERT_EQ(shared.Size(), 3);
  EXPECT_EQ(shared[1], top_);
  EXPECT_NE(shared.Locate(left_), 0);
  EXPECT_NE(shared.Locate(right_), 0);
  KyrListPtrKyrJointFillet none;
  KyrGMTessformUtilities::GetCommonJoints(KyrListPtrKyrBoneFillet(), live_, none);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_THROW(KyrGMTessformUtilities::GetCommonJoints(one, nullptr, none), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
