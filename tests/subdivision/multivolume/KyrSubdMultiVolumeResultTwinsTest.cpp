// The volumes of the result after the three-dimensional disconnection: a new volume whose twin
// (the volume across its skins) is not yet in the result is linked to it and enters, and the
// twin, which then knows its twin, enters after it.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

class KyrSubdMultiVolumeResultTwinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Two boxes whose shells share one skin with the same orientation are each other's twins; an old
// volume holding nothing makes the result take the new volumes. Both new volumes reach the result
// in their order, linked to each other, after the old one.
TEST_F(KyrSubdMultiVolumeResultTwinsTest, TwoNewVolumesMeetingAsTwins_BothEnterLinked) {
  KyrTestBrep::Solid old = brep_.MakeClosedCube();
  KyrTestBrep::Solid a = brep_.MakeClosedBox(KyrMathPoint(4, 0, 0), KyrMathPoint(6, 2, 2));
  KyrTestBrep::Solid b = brep_.MakeClosedBox(KyrMathPoint(8, 0, 0), KyrMathPoint(10, 2, 2));
  KyrSubdVolume* oldVolume = old.volumes[0]->GetSubdVolume();
  KyrSubdVolume* first = a.volumes[0]->GetSubdVolume();
  KyrSubdVolume* second = b.volumes[0]->GetSubdVolume();
  ASSERT_EQ(oldVolume->HasActiveContents(KyrSubdBooleanFalse), KyrSubdBooleanFalse);

  KyrSubdIntersectionSkin skin;
  skin.AddBoundingFace(a.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
  KyrSubdCompositeShell compositeA, compositeB;
  compositeA.SetShell(a.shells[0]);
  compositeB.SetShell(b.shells[0]);
  KyrSubdComponentShell componentA, componentB;
  compositeA.AppendComponent(&componentA, KyrSubdBooleanTrue);
  compositeB.AppendComponent(&componentB, KyrSubdBooleanTrue);
  skin.AddComponentShell(&componentA);
  skin.AddComponentShell(&componentB);
  ASSERT_EQ(first->SearchTwinVolume(), second);

  KyrSubdMultiVolume multiVolume;
  multiVolume.AddVolume(oldVolume);
  KyrSubdArrayVolumeP created;
  created.Add(first);
  created.Add(second);
  KyrSubdMultiVolume* result = nullptr;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    multiVolume.FillResultAndCleanUp_Vols(created, &result);
  });
  configuration->Release();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetVolumes().GetCount(), 3);
  EXPECT_EQ(result->GetVolumes()[0], oldVolume);
  EXPECT_EQ(result->GetVolumes()[1], first);
  EXPECT_EQ(result->GetVolumes()[2], second);
  EXPECT_EQ(first->GetConfusedVolume(), second);
  EXPECT_EQ(second->GetConfusedVolume(), first);
  EXPECT_EQ(multiVolume.GetVolumes().GetCount(), 0);
  EXPECT_EQ(created.GetCount(), 2);

  result->GetVolumes().Reset();
  delete result;
  skin.GetSharedFaces()[0]->SetShared(nullptr);
  skin.GetSharedFaces().Reset();
  skin.GetSharings().Reset();
  compositeA.UnsetShell(a.shells[0]);
  compositeB.UnsetShell(b.shells[0]);
}

}  // namespace
