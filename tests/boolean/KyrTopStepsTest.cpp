// The boolean step by step: the last step of a build (the freeze setting decides between a
// frozen body and one whose upward links stay inside its boundaries), the toggle of a volume's
// selection and the duplication of a cut body.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrListTypes.h"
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
#include "KyrVqVolume.h"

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

TEST_F(KyrTopStepsTest, ToggleSelection_NeedsACellOfTheCutBody) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.ToggleSelection(nullptr); }), 0x2000du);
  // A volume that no cut went through has no selection to invert.
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              t.ToggleSelection(static_cast<KyrCell*>(cube.volumes[0]->GetInterface()));
            }),
            0x2000du);
}

// A body without domains duplicates into an empty body; a failed duplication leaves no body.
TEST_F(KyrTopStepsTest, Duplicate_EmptyBodyAndFailureRoad) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrKyrCell none, out1, out2, out3;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.Duplicate(nullptr, 1, none, none, none, out1, out2, out3); }),
            0x2000du);
  KyrTestBrep empty(factory_);
  const int objects = factory_.Size();
  KyrBody* copy = t.Duplicate(empty.BodyItf(), 1, none, none, none, out1, out2, out3);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, empty.BodyItf());
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(copy)->GetNbDomains(), 0);
  EXPECT_EQ(factory_.Size(), objects + 1);
  // A cell that cannot be duplicated fails the call: neither the new body nor the domain being
  // filled stays in the factory. (The engine's duplication of a volume is owed today; whatever
  // stops it, the road out is the same.)
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  const int before = factory_.Size();
  EXPECT_ANY_THROW(t.Duplicate(brep.BodyItf(), 1, none, none, none, out1, out2, out3));
  EXPECT_EQ(factory_.Size(), before);
  EXPECT_EQ(out1.Size() + out2.Size() + out3.Size(), 0);
  ForgetOwedMembersMet();
}

}  // namespace
