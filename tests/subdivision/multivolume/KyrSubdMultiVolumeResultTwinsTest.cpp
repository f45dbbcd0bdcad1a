// The volumes of the result after the three-dimensional disconnection: a new volume whose twin
// (the volume across its skins) is not yet in the result is linked to it and enters, and the
// twin, which then knows its twin, enters after it; a new volume whose twin is already in the
// result is absorbed, its modification from the twin deactivated when volumes are journalled.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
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
  // A skin shared with the same orientation by the composite shells of `a`'s and `b`'s shells,
  // which makes their volumes each other's twins.
  // The composite shells and their components belong to the shells, as the engine makes them:
  // a shell isolated with its volume deletes them.
  struct SharedSkin {
    KyrSubdIntersectionSkin skin;
    KyrVqShell* shells[2];
    KyrSubdCompositeShell* composites[2];
    SharedSkin(KyrTestBrep::Solid& a, KyrTestBrep::Solid& b) : shells{a.shells[0], b.shells[0]} {
      skin.AddBoundingFace(a.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
      for (int i = 0; i < 2; ++i) {
        composites[i] = new KyrSubdCompositeShell();
        composites[i]->SetShell(shells[i]);
        auto* component = new KyrSubdComponentShell();
        composites[i]->AppendComponent(component, KyrSubdBooleanTrue);
        skin.AddComponentShell(component);
      }
    }
    ~SharedSkin() {
      for (int i = 0; i < 2; ++i) {
        if (shells[i]->GetComposite() != composites[i]) continue;  // gone with its shell
        composites[i]->Isolate();
        delete composites[i];
      }
      skin.GetSharedFaces()[0]->SetShared(nullptr);
      skin.GetSharedFaces().Reset();
      skin.GetSharings().Reset();
    }
  };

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

  SharedSkin shared(a, b);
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
}

// An old volume holding nothing enters the result first; the new volume across the skin from it
// is then absorbed: the result keeps the old one alone and the new volume's model volume loses
// its engine volume. With volumes journalled, the modification from the old model volume to the
// new one is deactivated; one from another volume, and every item without journalling, stays.
TEST_F(KyrSubdMultiVolumeResultTwinsTest, ANewVolumeWhoseTwinIsInTheResult_IsAbsorbed) {
  for (int reporting : {1, -1}) {
    SCOPED_TRACE(reporting);
    KyrTestBrep::Solid old = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    KyrTestBrep::Solid fresh = brep_.MakeClosedBox(KyrMathPoint(4, 0, 0), KyrMathPoint(6, 2, 2));
    KyrTestBrep::Solid other = brep_.MakeClosedBox(KyrMathPoint(8, 0, 0), KyrMathPoint(10, 2, 2));
    KyrSubdVolume* oldVolume = old.volumes[0]->GetSubdVolume();
    KyrSubdVolume* newVolume = fresh.volumes[0]->GetSubdVolume();
    SharedSkin shared(old, fresh);
    ASSERT_EQ(oldVolume->HasActiveContents(KyrSubdBooleanFalse), KyrSubdBooleanFalse);
    ASSERT_EQ(newVolume->SearchTwinVolume(), oldVolume);

    KyrOrxJournalList journal;
    const auto report = [&](KyrTestBrep::Solid& from) {
      KyrListPtrKyrIOrxObject olds, news;
      olds.Append(from.volumes[0]->GetInterface());
      news.Append(fresh.volumes[0]->GetInterface());
      return journal.Report(23, olds, news);
    };
    KyrOrxJournalItem* fromTwin = report(old);
    KyrOrxJournalItem* fromOther = report(other);

    KyrSubdMultiVolume multiVolume;
    multiVolume.AddVolume(oldVolume);
    KyrSubdArrayVolumeP created;
    created.Add(newVolume);
    KyrSubdMultiVolume* result = nullptr;
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_Journal = &journal;
      parameters->_VolumeReportingMode = reporting;
      multiVolume.FillResultAndCleanUp_Vols(created, &result);
      parameters->_Journal = nullptr;
    });
    configuration->Release();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetVolumes().GetCount(), 1);
    EXPECT_EQ(result->GetVolumes()[0], oldVolume);
    EXPECT_EQ(oldVolume->GetConfusedVolume(), nullptr);
    EXPECT_EQ(fresh.volumes[0]->GetSubdVolume(), nullptr);
    EXPECT_EQ(fromTwin->IsActive(), reporting != 1);
    EXPECT_TRUE(fromOther->IsActive());
    result->GetVolumes().Reset();
    delete result;
  }
}

}  // namespace
