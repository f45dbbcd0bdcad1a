// The last step of a boolean build: the freeze setting decides between a frozen body and one
// whose upward links stay inside its boundaries.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

class KyrTopStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();
  }
  void TearDown() override {
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
  KyrGeoFactory factory_;
};

TEST_F(KyrTopStepsTest, FinalizeOutput_FreezeSettingChoosesTheEnd) {
  for (short freeze : {short(1), short(0)}) {
    SCOPED_TRACE(freeze);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
    t.SetFreezeResultBody(freeze);
    t.FinalizeOutput(brep.BodyItf());
    EXPECT_EQ(brep.Body()->IsFrozen(), freeze == 1);
    for (KyrVqFace* face : cube.faces) {
      EXPECT_EQ(face->IsFrozen(), freeze == 1);
      EXPECT_EQ(face->GetUpwardLinksBody(), brep.Body());
    }
  }
}

TEST_F(KyrTopStepsTest, FinalizeOutput_NeedsABodyAndAConfiguration) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.FinalizeOutput(nullptr); }), 0x2000du);
  KyrTopData bare(nullptr, nullptr);
  KyrTopologicalOperator noConfiguration(&factory_, &bare, nullptr, nullptr);
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { noConfiguration.FinalizeOutput(brep.BodyItf()); }),
            0x2000du);
}

}  // namespace
