// The fillet scar's candidate edges narrowed by the border edges of the faces a journal item
// reports: every list for an item without instance, only its own list for an instance.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMFilletScarFollowingServices.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

class KyrGMFilletScarFollowingServicesTestPeer {
 public:
  static void UpdateInfoToEdge(KyrGMFilletScarFollowingServices& services,
                               KyrListPtrListPOfKyrEdge& candidates, const KyrListPtrKyrFace& faces,
                               int number) {
    services.UpdateInfoToEdge(candidates, faces, number);
  }
};

namespace {

class KyrGMFilletScarFollowingServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
    // Faces 0 (z = 0) and 2 (y = 0) share one edge.
    KyrGMTessformUtilities::GetBorders(Face(0), bottom_);
    KyrGMTessformUtilities::GetBorders(Face(2), front_);
    for (KyrEdge* edge : bottom_)
      if (front_.Locate(edge) > 0) shared_ = edge;
    ASSERT_NE(shared_, nullptr);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrFace* Face(int i) { return static_cast<KyrFace*>(solid_.faces[i]->GetInterface()); }
  KyrListPtrKyrFace Faces(int i) {
    KyrListPtrKyrFace faces;
    faces.Append(Face(i));
    return faces;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrListPtrKyrEdge bottom_, front_;
  KyrEdge* shared_ = nullptr;
  KyrGMFilletScarFollowingServices services_{nullptr, false};
};

TEST_F(KyrGMFilletScarFollowingServicesTest, NumberZero_NarrowsEveryListUnlessNothingIsCommon) {
  KyrListPtrKyrEdge empty, onBottom = bottom_, unrelated;
  unrelated.Append(nullptr);  // holds nothing of the front face
  KyrListPtrListPOfKyrEdge candidates;
  candidates.Append(&empty);
  candidates.Append(nullptr);  // an instance without list
  candidates.Append(&onBottom);
  candidates.Append(&unrelated);
  KyrGMFilletScarFollowingServicesTestPeer::UpdateInfoToEdge(services_, candidates, Faces(2), 0);
  EXPECT_EQ(empty.Size(), front_.Size());  // an empty list takes the borders
  ASSERT_EQ(onBottom.Size(), 1);
  EXPECT_EQ(onBottom[1], shared_);
  EXPECT_EQ(unrelated.Size(), 1);  // nothing in common: left as it was
}

TEST_F(KyrGMFilletScarFollowingServicesTest, Instance_NarrowsItsOwnListOrTakesTheBorders) {
  KyrListPtrKyrEdge first = bottom_, second = bottom_;
  KyrListPtrListPOfKyrEdge candidates;
  candidates.Append(&first);
  candidates.Append(&second);
  KyrGMFilletScarFollowingServicesTestPeer::UpdateInfoToEdge(services_, candidates, Faces(2), 2);
  EXPECT_EQ(first.Size(), bottom_.Size());  // another instance's list is not touched
  ASSERT_EQ(second.Size(), 1);
  EXPECT_EQ(second[1], shared_);
  // The top face has no edge in common with the shared edge: the list takes its borders.
  KyrGMFilletScarFollowingServicesTestPeer::UpdateInfoToEdge(services_, candidates, Faces(1), 2);
  KyrListPtrKyrEdge top;
  KyrGMTessformUtilities::GetBorders(Face(1), top);
  EXPECT_EQ(second.Size(), top.Size());
  // A number without list changes nothing.
  KyrGMFilletScarFollowingServicesTestPeer::UpdateInfoToEdge(services_, candidates, Faces(1), 5);
  EXPECT_EQ(first.Size(), bottom_.Size());
}

}  // namespace
