// The cell manifolds around a fillet joint: its neighbours across smooth edges are its supports,
// those across sharp edges relimit it, and its extended context adds the smooth ones to its bone
// contexts. The joint J is the middle square of a flat strip A | J | B of the plane z = 0; with a
// wall W, the square of the plane y = 1 standing on J's far edge, it also has a sharp neighbour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrCellManifold.h"

namespace {

class KyrGMLiveFilletJointNeighboursTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const KyrMathPoint o(0, 0, 0);
    for (double left : {0.0, 1.0, 2.0})
      faces_.push_back(brep_.MakeFace(o, x, y, {{{left, 0}, {left + 1, 0}, {left + 1, 1},
                                                 {left, 1}}}));
    if (GetParam()) {
      faces_.push_back(
          brep_.MakeFace(KyrMathPoint(0, 1, 0), x, z, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}));
    }
    KyrVqBody* body = brep_.Body();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    for (KyrVqFace* face : faces_) shell->AddCellImpl(face, 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    live_ = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    ASSERT_NE(live_, nullptr);
    for (KyrVqFace* face : faces_) {
      KyrListPtrKyrCell cells;
      cells.Append(static_cast<KyrCell*>(static_cast<KyrFace*>(face->GetInterface())));
      cms_.push_back(live_->CreateCellManifold(cells));
      ASSERT_NE(cms_.back(), nullptr);
    }
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }
  KyrJointFillet* Joint() {
    KyrJointFillet* joint = live_->CreateJointFillet();
    KyrListPtrKyrCellManifold cells, contexts;
    cells.Append(cms_[1]);
    KyrRawCollint sides;
    joint->Init(cells, contexts, sides);
    return joint;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrVqFace*> faces_;  // A, J, B, then W with the wall
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrLiveBody* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
};

TEST_P(KyrGMLiveFilletJointNeighboursTest, SmoothNeighboursSupportSharpOnesRelimit) {
  KyrJointFillet* joint = Joint();
  KyrGMLiveFilletUtilities utilities(configuration_);
  KyrListPtrKyrCellManifold supports, relimiting, extended;
  EXPECT_EQ(utilities.GetJointSupports(live_, joint, supports), 0);
  EXPECT_EQ(utilities.GetFilletJointRelimitingCellManifolds(live_, joint, relimiting), 0);
  utilities.GetExtendedContext(live_, joint, extended);
  ASSERT_EQ(supports.Size(), 2);
  EXPECT_NE(supports.Locate(cms_[0]), 0);
  EXPECT_NE(supports.Locate(cms_[2]), 0);
  EXPECT_EQ(extended.Size(), 2) << "no bone context: the smooth neighbours only";
  EXPECT_NE(extended.Locate(cms_[0]), 0);
  EXPECT_NE(extended.Locate(cms_[2]), 0);
  if (GetParam()) {
    ASSERT_EQ(relimiting.Size(), 1);
    EXPECT_EQ(relimiting[1], cms_[3]);
  } else {
    EXPECT_EQ(relimiting.Size(), 0) << "met only along smooth edges, nothing relimits the joint";
  }
}

INSTANTIATE_TEST_SUITE_P(Strips, KyrGMLiveFilletJointNeighboursTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "WithAWall" : "Flat");
                         });

}  // namespace
