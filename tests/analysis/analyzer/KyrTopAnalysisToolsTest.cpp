// The analysis tools on the planar faces of the unit cube: none is peaked, none has parallel
// first derivatives at a vertex, none is twisted, each can be offset.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopAnalysisTools.h"
#include "KyrVqFace.h"

namespace {
constexpr long kYes = 0;
constexpr long kNo = 1;
constexpr long kFail = static_cast<long>(0x80004005L);

KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

class KyrTopAnalysisToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    configuration_ = new KyrSoftwareConfiguration();
    tools_.reset(KyrCreateTopAnalysisTools(configuration_, &factory_, brep_.BodyItf()));
    ASSERT_NE(tools_, nullptr) << "the library installs the creation entry at start-up";
  }
  void TearDown() override {
    tools_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopAnalysisTools> tools_;
};

TEST_F(KyrTopAnalysisToolsTest, PlanarFaces_NotPeakedNotParallelNotTwistedOffsetable) {
  for (KyrVqFace* vq : cube_.faces) {
    KyrFace* face = FaceItf(vq);
    EXPECT_EQ(tools_->IsSurfacePeaked(face), kNo);
    EXPECT_EQ(tools_->IsSurfaceParallelTuTv(face), kNo);
    KyrListValOf<double> params;
    KyrListValOf<int> positions;
    EXPECT_EQ(tools_->IsSurfaceTwisted(face, &params, &positions), kNo);
    EXPECT_EQ(params.Size(), 0);
    EXPECT_EQ(tools_->IsFaceLocallyOffsetable(face, 0.25), kYes);
    EXPECT_EQ(tools_->IsFaceLocallyOffsetable(face, -3.0), kYes);
  }
}

// The whole-body forms answer 1 and list nothing for a body none of whose faces qualifies.
TEST_F(KyrTopAnalysisToolsTest, WholeBody_NoFaceQualifies) {
  KyrListPtrKyrFace faces;
  EXPECT_EQ(tools_->IsSurfacePeaked(faces), kNo);
  EXPECT_EQ(tools_->IsSurfaceParallelTuTv(faces), kNo);
  short mode = 1;
  EXPECT_EQ(tools_->IsSurfaceTwisted(faces, &mode), kNo);
  EXPECT_EQ(tools_->IsSurfaceTwisted(faces), kNo);
  EXPECT_EQ(faces.Size(), 0);
}

TEST_F(KyrTopAnalysisToolsTest, MissingInput_Fails) {
  EXPECT_EQ(tools_->IsSurfacePeaked(nullptr), kFail);
  EXPECT_EQ(tools_->IsSurfaceParallelTuTv(nullptr), kFail);
  EXPECT_EQ(tools_->IsSurfaceTwisted(static_cast<KyrFace*>(nullptr)), kFail);
  EXPECT_EQ(tools_->IsFaceLocallyOffsetable(nullptr, 1.0), kFail);
  std::unique_ptr<KyrTopAnalysisTools> bodiless(
      KyrCreateTopAnalysisTools(configuration_, &factory_, nullptr));
  KyrListPtrKyrFace faces;
  EXPECT_EQ(bodiless->IsSurfacePeaked(faces), kFail);
  EXPECT_EQ(bodiless->IsSurfaceTwisted(faces), kFail);
  std::unique_ptr<KyrTopAnalysisTools> unconfigured(
      KyrCreateTopAnalysisTools(nullptr, &factory_, brep_.BodyItf()));
  EXPECT_EQ(unconfigured->IsSurfacePeaked(FaceItf(cube_.faces[0])), kFail);
}
}  // namespace
