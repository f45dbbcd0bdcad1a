// The toolbox's split of a wire in a face: each edge of the wire is handed to the split of an
// edge in a face, and unusable inputs are refused before any edge is split, with no session
// left open.

#include <gtest/gtest.h>

#include <functional>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

class TopSplitWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = new KyrTopData(configuration_);
    solid_ = cube_.MakeClosedCube();
    wire_ = cube_.MakeWire();
    toolbox_ = new KyrTopologicalOperator(&factory_, data_, cube_.BodyItf(), nullptr);
  }
  void TearDown() override {
    ForgetOwedMembersMet();
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    delete toolbox_;
    delete data_;
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  KyrWire* Wire() { return static_cast<KyrWire*>(wire_->GetInterface()); }
  KyrFace* Bottom() { return static_cast<KyrFace*>(solid_.faces[0]->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestBrep::Solid solid_;
  KyrVqWire* wire_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrTopologicalOperator* toolbox_ = nullptr;
};

// The wire's first edge lies along the bottom face's boundary but its occurrence in the wire has
// no p-curve on the face's support: the split of that edge in the face refuses it.
TEST_F(TopSplitWireTest, EachEdgeGoesToTheSplitOfAnEdgeInAFace) {
  int count = -1;
  short* codes = nullptr;
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { toolbox_->SplitWire(Wire(), Bottom(), count, &codes, 0); }));
  EXPECT_EQ(codes, nullptr);
  EXPECT_EQ(wire_->GetNbEdges(), 3);
}

TEST_F(TopSplitWireTest, Refusals) {
  int count = -1;
  short* codes = nullptr;
  const long nulls = KyrOrxnullHooks::Count();
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { toolbox_->SplitWire(nullptr, Bottom(), count, &codes, 0); }));
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
  wire_->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { toolbox_->SplitWire(Wire(), Bottom(), count, &codes, 0); }));
  EXPECT_EQ(count, -1);
  EXPECT_EQ(codes, nullptr);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

}  // namespace
