// The recomposition of volumes across skins: when every skin is kept the volumes stay and are
// regrouped into lumps, the first group in the given lump; when the skins are removed the volumes
// around them merge into a new one; every volume needs its composite volume; the dissolution's
// arguments must match the level.

#include <gtest/gtest.h>

#include <string>

#include "KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;

class KyrSubdVolumeRecomposeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cubes_ = brep_.MakeTwoCubes();
  }
  // A composite volume that a refused recomposition left is dissolved here, as the
  // recomposition would have done, so that it lets go of its shell and volume.
  void TearDown() override {
    for (KyrVqShell* shell : cubes_.shells) {
      KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
      KyrSubdCompositeVolume* volume = composite ? composite->GetVolume() : nullptr;
      if (!volume) continue;
      EXPECT_EQ(InSession([&] {
                  volume->DissolveOnSide(KyrSubdBooleanTrue, nullptr, nullptr, nullptr);
                  delete volume;
                }),
                0u);
    }
    KyrSubdSettingsHooks::Reset();
  }

  KyrSubdVolume* Volume(int i) { return cubes_.volumes[i]->GetSubdVolume(); }
  // A composite volume on the volume's outer shell, as the multi-volume leaves it.
  void Compose(int i) {
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(cubes_.shells[i]);
    if (!cubes_.shells[i]->GetComposite()) cubes_.shells[i]->SetComposite(composite);
    ASSERT_NE(Volume(i)->BuildCompositeVolume(), nullptr);
  }
  template <class Work>
  unsigned InSession(Work&& work) {
    return CodeOf([&] {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
        parameters->_ContainerBody = brep_.Body();
        try {
          work();
        } catch (...) {
          parameters->_ContainerBody = nullptr;
          throw;
        }
        parameters->_ContainerBody = nullptr;
      });
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
};

// Two volumes that no skin joins: the first stays in the given lump, the second goes to a new
// lump of the body; both are answered, and their composite volumes are dissolved.
TEST_F(KyrSubdVolumeRecomposeTest, KeptSkins_UnjoinedVolumesGoToSeparateLumps) {
  Compose(0);
  Compose(1);
  KyrSubdArrayOccurenceP volumes;
  volumes.Add(Volume(0));
  volumes.Add(Volume(1));
  KyrSubdArrayOccurenceP out;
  const int lumps = brep_.Body()->GetNbLumps();
  EXPECT_EQ(InSession([&] {
              Volume(0)->RecomposeAcrossSkins(brep_.Body(), cubes_.lump, &volumes, nullptr,
                                              nullptr, nullptr, &out, KyrSubdBooleanTrue);
            }),
            0u);
  ASSERT_EQ(out.GetCount(), 2);
  EXPECT_EQ(out[0], Volume(0));
  EXPECT_EQ(out[1], Volume(1));
  EXPECT_EQ(cubes_.lump->GetNbCellUses(), 1);
  EXPECT_EQ(brep_.Body()->GetNbLumps(), lumps + 1);
  EXPECT_EQ(cubes_.shells[0]->GetComposite(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two volumes whose composite shells share two wall skins, both removed: the first merge makes
// one composite volume, whose shell then holds both sides of the second wall, which it drops. One
// new volume comes out, in the given lump, and the two old ones leave it.
TEST_F(KyrSubdVolumeRecomposeTest, RemovedSkins_TwoVolumesBetweenTwoWallsBecomeOne) {
  Compose(0);
  Compose(1);
  auto* wall = new KyrSubdIntersectionSkin();
  auto* second = new KyrSubdIntersectionSkin();
  for (int i = 0; i < 2; ++i) {
    KyrSubdCompositeShell* composite = cubes_.shells[i]->GetComposite();
    ASSERT_NE(composite, nullptr);
    const KyrSubdBoolean side = i == 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    for (KyrSubdIntersectionSkin* skin : {wall, second}) {
      auto* component = new KyrSubdComponentShell();
      skin->AddComponentShell(component);
      composite->AppendComponent(component, side);
    }
  }
  KyrSubdArrayOccurenceP volumes;
  volumes.Add(Volume(0));
  volumes.Add(Volume(1));
  KyrSubdArrayOccurenceP out;
  const int lumps = brep_.Body()->GetNbLumps();
  std::string stop;
  EXPECT_EQ(InSession([&] {
              stop = KyrSubdTest::NotYetBuiltMember([&] {
                Volume(0)->RecomposeAcrossSkins(brep_.Body(), cubes_.lump, &volumes, nullptr,
                                                nullptr, nullptr, &out, KyrSubdBooleanFalse);
              });
            }),
            0u);
  EXPECT_EQ(stop, "");
  ASSERT_EQ(out.GetCount(), 1);
  KyrSubdVolume* merged = out[0] ? out[0]->CastToVolume() : nullptr;
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged->GetVqVolume(), cubes_.volumes[0]);
  EXPECT_NE(merged->GetVqVolume(), cubes_.volumes[1]);
  EXPECT_EQ(cubes_.lump->GetNbCellUses(), 1) << "only the merged volume";
  EXPECT_EQ(brep_.Body()->GetNbLumps(), lumps);
  EXPECT_EQ(cubes_.shells[0]->GetComposite(), nullptr);
  EXPECT_EQ(cubes_.shells[1]->GetComposite(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Every volume given must come with its composite volume (only a merge across a removed skin
// takes it away): one without is refused before anything changes.
TEST_F(KyrSubdVolumeRecomposeTest, AVolumeWithoutCompositeVolume_IsRefusedFirst) {
  Compose(0);
  KyrSubdArrayOccurenceP volumes;
  volumes.Add(Volume(0));
  volumes.Add(Volume(1));
  KyrSubdArrayOccurenceP out;
  EXPECT_EQ(InSession([&] {
              Volume(0)->RecomposeAcrossSkins(brep_.Body(), cubes_.lump, &volumes, nullptr,
                                              nullptr, nullptr, &out, KyrSubdBooleanTrue);
            }),
            0x2000du);
  EXPECT_EQ(out.GetCount(), 0);
  EXPECT_EQ(cubes_.lump->GetNbCellUses(), 2);
  EXPECT_NE(cubes_.shells[0]->GetComposite(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Below the level of one simplification the dissolution takes no edge lists; a missing body or
// lump, edge lists the level does not take and a lump holding a volume not given are refused
// before anything changes.
TEST_F(KyrSubdVolumeRecomposeTest, Refusals) {
  Compose(0);
  KyrSubdArrayOccurenceP volumes;
  volumes.Add(Volume(0));
  KyrSubdArrayOccurenceP out;
  KyrSubdArrayVqEdgeP watched;
  KyrSubdArrayVqEdgeP edges;
  EXPECT_EQ(InSession([&] {
              Volume(0)->RecomposeAcrossSkins(nullptr, cubes_.lump, &volumes, nullptr, nullptr,
                                              nullptr, &out, KyrSubdBooleanTrue);
            }),
            0x2000du);
  EXPECT_EQ(InSession([&] {
              Volume(0)->RecomposeAcrossSkins(brep_.Body(), nullptr, &volumes, nullptr, nullptr,
                                              nullptr, &out, KyrSubdBooleanTrue);
            }),
            0x2000du);
  EXPECT_EQ(cubes_.lump->GetNbCellUses(), 2);
  EXPECT_EQ(InSession([&] {
              Volume(0)->RecomposeAcrossSkins(brep_.Body(), cubes_.lump, &volumes, &watched,
                                              &edges, nullptr, &out, KyrSubdBooleanTrue);
            }),
            0x2000du);
  // Refused before anything changes: nothing answered, the lump and the composite kept.
  EXPECT_EQ(out.GetCount(), 0);
  EXPECT_EQ(cubes_.lump->GetNbCellUses(), 2);
  EXPECT_NE(cubes_.shells[0]->GetComposite(), nullptr);
  // The lump also holds the second cube, which is not given: it could not end empty, and the
  // recomposition is refused before the first cube leaves it.
  EXPECT_EQ(InSession([&] {
              Volume(0)->RecomposeAcrossSkins(brep_.Body(), cubes_.lump, &volumes, nullptr, nullptr,
                                              nullptr, &out, KyrSubdBooleanTrue);
            }),
            0x2000du);
  EXPECT_EQ(out.GetCount(), 0);
  EXPECT_EQ(cubes_.lump->GetNbCellUses(), 2);
  EXPECT_NE(cubes_.shells[0]->GetComposite(), nullptr);
}

}  // namespace
