// The volumes of the result after the three-dimensional disconnection: a new volume whose twin
// (the volume across its skins) is not yet in the result is linked to it and enters, and the
// twin, which then knows its twin, enters after it; a new volume whose twin is already in the
// result is absorbed, its modification from the twin deactivated when volumes are journalled; a
// new volume that flattens away never reaches the result; the order of the two multi-volumes'
// steps follows the "NewFlattenTreatment" level.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinsSharedSkin.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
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
  using SharedSkin = KyrTestTwinsSharedSkin;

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

// A new volume whose one shell is two faces confused with each other flattens away (answer 2):
// it leaves the array of new volumes and the result, which takes the old volume and the other
// new volume only.
TEST_F(KyrSubdMultiVolumeResultTwinsTest, ANewVolumeThatFlattensAway_NeverReachesTheResult) {
  KyrTestBrep::Solid old = brep_.MakeClosedCube();
  KyrTestBrep::Solid kept = brep_.MakeClosedBox(KyrMathPoint(4, 0, 0), KyrMathPoint(6, 2, 2));
  KyrTestBrep::Solid lens = brep_.MakeClosedBox(KyrMathPoint(8, 0, 0), KyrMathPoint(10, 2, 2));
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(1);
  shell->AddFace(lens.faces[0], KyrSubdBooleanTrue);
  shell->AddFace(lens.faces[1], KyrSubdBooleanTrue);
  KyrVqVolume* flat = KyrOrxTopologyImpl::GetImplementVqVolume(brep_.Body()->CreateVolume());
  flat->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  KyrSubdVolume* flatVolume = flat->GetSubdVolume();
  ASSERT_NE(flatVolume, nullptr);
  shell->SetFederator(flatVolume);
  KyrSubdBoundingFace* faces[2] = {lens.faces[0]->GetSubdFace(), lens.faces[1]->GetSubdFace()};
  faces[0]->SetConfusedFace(faces[1]);
  faces[1]->SetConfusedFace(faces[0]);
  // The skins, as the composite shell and its components, go with the volume's destruction.
  KyrSubdIntersectionSkin* skins[2] = {new KyrSubdIntersectionSkin(), new KyrSubdIntersectionSkin()};
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  for (int i = 0; i < 2; ++i) {
    skins[i]->AddBoundingFace(faces[i], KyrSubdBooleanTrue);
    auto* component = new KyrSubdComponentShell();
    composite->AppendComponent(component, KyrSubdBooleanTrue);
    skins[i]->AddComponentShell(component);
  }

  // The other new volume's composite shell shares nothing: it has no twin.
  KyrSubdCompositeShell lone;
  lone.SetShell(kept.shells[0]);

  KyrSubdMultiVolume multiVolume;
  multiVolume.AddVolume(old.volumes[0]->GetSubdVolume());
  KyrSubdArrayVolumeP created;
  created.Add(flatVolume);
  created.Add(kept.volumes[0]->GetSubdVolume());
  KyrSubdMultiVolume* result = nullptr;
  auto* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("Orx_Versionning_Boolean_CheckReportSelectionForVolumic",
                             KyrOrxVersionLevel_Boolean_CheckReportSelectionForVolumic);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    multiVolume.FillResultAndCleanUp_Vols(created, &result);
  });
  configuration->Release();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetVolumes().GetCount(), 2);
  EXPECT_EQ(result->GetVolumes()[0], old.volumes[0]->GetSubdVolume());
  EXPECT_EQ(result->GetVolumes()[1], kept.volumes[0]->GetSubdVolume());
  ASSERT_EQ(created.GetCount(), 1);
  EXPECT_EQ(created[0], kept.volumes[0]->GetSubdVolume());
  result->GetVolumes().Reset();
  delete result;

  lone.UnsetShell(kept.shells[0]);
  faces[0]->SetConfusedFace(nullptr);
  faces[1]->SetConfusedFace(nullptr);
  if (shell->GetComposite() == composite) {  // the volume was not destroyed
    composite->Isolate();
    delete composite;
    for (KyrSubdIntersectionSkin* skin : skins) {
      skin->GetSharedFaces()[0]->SetShared(nullptr);
      skin->GetSharedFaces().Reset();
      skin->GetSharings().Reset();
      delete skin;
    }
  }
}

// In a compatible operation the second multi-volume's remaining data fail (a null wire). Below
// the threshold of "NewFlattenTreatment" the second multi-volume is completed before the first's
// volumes are filled, so the first still holds its volume; from the threshold on the first's
// volumes were filled before and its array is empty, and their result, which is not handed back,
// is destroyed with what it holds (the cube's engine volume goes). Either way the error comes out
// and no result is handed back.
TEST_F(KyrSubdMultiVolumeResultTwinsTest, AfterDisco3D_TheLevelOrdersTheSecondsCompletion) {
  struct Row {
    const char* name;
    int level;
    bool firstFilled;
  };
  for (const Row& row : {Row{"below", KyrOrxVersionLevel_Disco3D_NewTreatment_Flatten - 1, false},
                         Row{"at", KyrOrxVersionLevel_Disco3D_NewTreatment_Flatten, true}}) {
    SCOPED_TRACE(row.name);
    KyrTestBrep::Solid cube = brep_.MakeClosedCube();
    KyrSubdMultiVolume first, second;
    first.AddVolume(cube.volumes[0]->GetSubdVolume());
    second.AddWire(nullptr);
    KyrSubdArrayVolumeP firstVolumes, secondVolumes;
    KyrSubdArrayOccurenceP firstResults, secondResults;
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("NewFlattenTreatment", row.level);
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_OperationType = KyrSubdOperationCompatible;
      code = KyrSubdTest::CodeOf([&] {
        KyrSubdMultiVolume::FillResultAndCleanUpAfterDisco3D(configuration, &first, &second,
                                                             firstVolumes, secondVolumes,
                                                             firstResults, secondResults);
      });
    });
    configuration->Release();
    EXPECT_EQ(code, 0x2000du);
    EXPECT_EQ(first.GetVolumes().GetCount(), row.firstFilled ? 0 : 1);
    EXPECT_EQ(cube.volumes[0]->GetSubdVolume() == nullptr, row.firstFilled);
    EXPECT_EQ(firstResults.GetCount(), 0);
    EXPECT_EQ(secondResults.GetCount(), 0);
    second.GetWires().Reset();
  }
}

}  // namespace
