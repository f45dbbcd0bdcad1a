// The selection of the pieces of a relimited skin body: the volumes on the wrong side of the
// relimiting body are discarded, the shells keep their side, the relimiting multi-volume is
// consumed on every exit; and the removal of a dropped volume with its journal reports.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrMathPoint.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdGarbageCollector.h"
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

using KyrSubdTest::CodeOf;

constexpr unsigned int kAbort = 0x2000d;

class KyrSubdMultiVolumeSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    for (KyrVqShell* shell : bound_) {
      KyrSubdCompositeShell* composite = shell->GetComposite();
      if (!composite) continue;
      composite->Isolate();
      composite->ClearShellBinding();
      delete composite;
    }
    for (KyrSubdIntersectionSkin* skin : skins_) {
      if (collected_.count(skin)) continue;
      skin->DeleteFromArrays();
      delete skin;
    }
    for (KyrOrxObject* object : frozen_) object->ClearStateBits(KyrOrxObject::kFrozen1);
    KyrSubdSettingsHooks::Reset();
  }
  // A skin without faces positioned `position` against the 3D disconnector, alone in a
  // composite shell bound to `shell`.
  KyrSubdIntersectionSkin* SkinOn(KyrVqShell* shell, KyrSubdPosition position) {
    auto* skin = new KyrSubdIntersectionSkin();
    skins_.push_back(skin);
    skin->SetPropagPosiVs3DDisco(position);
    auto* composite = new KyrSubdCompositeShell();
    auto* component = new KyrSubdComponentShell();
    composite->AppendComponent(component, KyrSubdBooleanTrue);
    skin->AddComponentShell(component);
    composite->SetShell(shell);
    bound_.push_back(shell);
    return skin;
  }
  void Freeze(KyrOrxObject* object) {
    object->SetStateBits(KyrOrxObject::kFrozen1);
    frozen_.push_back(object);
  }
  // Runs `work` in a subdivision session with a configuration and a garbage collector; the
  // skins collected meanwhile are noted (the collector frees them).
  void InSession(const std::function<void(KyrSubdParameters*)>& work, int fatEdgeLevel = 0) {
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning_Compatible_FatEdge", fatEdgeLevel);
    KyrSubdGarbageCollector collector;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_GarbageCollector = &collector;
      work(parameters);
      for (KyrSubdIntersectionSkin* skin : skins_)
        if (!KyrSubdOccurence::IsLive(skin)) collected_.insert(skin);
      parameters->_GarbageCollector = nullptr;
    });
    configuration->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdIntersectionSkin*> skins_;
  std::set<KyrSubdIntersectionSkin*> collected_;
  std::vector<KyrVqShell*> bound_;
  std::vector<KyrOrxObject*> frozen_;
};

// ---- Volume filter ---------------------------------------------------------------------------

struct FilterCase {
  std::string name;
  int side;
  KyrSubdPosition position;  // of the volume's shell against the 3D disconnector
  bool stays;
  /// Names the row in the test output.
  friend void PrintTo(const FilterCase& row, std::ostream* os) { *os << row.name; }
};

class KyrSubdSelectMultiFilterTest : public KyrSubdMultiVolumeSelectionTest,
                                     public ::testing::WithParamInterface<FilterCase> {};

// A volume on the opposite side goes (its model volume is frozen, so it stays in its factory);
// a volume on the side, or of unknown position, stays whatever the side. The relimiting
// multi-volume is consumed.
TEST_P(KyrSubdSelectMultiFilterTest, VolumesOnTheOtherSideGo) {
  const FilterCase& c = GetParam();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  SkinOn(cube.shells[0], c.position);
  Freeze(cube.volumes[0]);
  KyrSubdMultiVolume pieces;
  pieces.AddVolume(cube.volumes[0]->GetSubdVolume());
  KyrSubdArrayOccurenceP multiVolumes;
  multiVolumes.Add(&pieces);
  auto* other = new KyrSubdMultiVolume();
  KyrSubdMultiVolume* relimiting = other;
  KyrSubdArrayVqShellP shells;
  InSession([&](KyrSubdParameters*) {
    relimiting->SelectMulti(&other, &multiVolumes, &shells, c.side, 0);
  });
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(pieces.GetVolumes().GetCount(), c.stays ? 1 : 0);
  // A discarded volume's composite shells went with it.
  EXPECT_EQ(cube.shells[0]->GetComposite() != nullptr, c.stays);
  EXPECT_EQ(shells.GetCount(), 0);
  pieces.GetVolumes().Reset();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdSelectMultiFilterTest,
    ::testing::Values(FilterCase{"InsideKeptOnSide1", 1, KyrSubdPositionIn, true},
                      FilterCase{"OutsideDroppedOnSide1", 1, KyrSubdPositionOut, false},
                      FilterCase{"UnknownKeptOnSide1", 1, KyrSubdPositionUnknown, true},
                      FilterCase{"InsideDroppedOnSideMinus1", -1, KyrSubdPositionIn, false},
                      FilterCase{"OutsideKeptOnSideMinus1", -1, KyrSubdPositionOut, true},
                      FilterCase{"UnknownKeptOnSideMinus1", -1, KyrSubdPositionUnknown, true}),
    [](const auto& info) { return info.param.name; });

// ---- Shells ----------------------------------------------------------------------------------

// A shell whose skins all lie on the kept side is kept as it is: it leaves the relimiting
// multi-volume's shells, comes back in the array, and its composite shell is gone.
TEST_F(KyrSubdMultiVolumeSelectionTest, SelectMulti_ShellWithNothingDroppedIsKept) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  SkinOn(shell, KyrSubdPositionIn);
  auto* other = new KyrSubdMultiVolume();
  KyrSubdMultiVolume* relimiting = other;
  other->AddShell(shell);
  KyrSubdArrayOccurenceP multiVolumes;
  KyrSubdArrayVqShellP shells;
  shells.Add(shell);
  InSession(
      [&](KyrSubdParameters*) { relimiting->SelectMulti(&other, &multiVolumes, &shells, 1, 0); });
  EXPECT_EQ(other, nullptr);
  ASSERT_EQ(shells.GetCount(), 1);
  EXPECT_EQ(shells[0], shell);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With the fat-edge fix the kept shell gets a composite shell of its own for the propagation of
// its position, which is dissolved again: it comes back without composite shell either way.
TEST_F(KyrSubdMultiVolumeSelectionTest, SelectMulti_FatEdgeFixRepositionsTheKeptShell) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  SkinOn(shell, KyrSubdPositionIn);
  auto* other = new KyrSubdMultiVolume();
  KyrSubdMultiVolume* relimiting = other;
  other->AddShell(shell);
  KyrSubdArrayOccurenceP multiVolumes;
  KyrSubdArrayVqShellP shells;
  shells.Add(shell);
  std::string stop = "unset";
  InSession(
      [&](KyrSubdParameters*) {
        stop = OwedMemberMetBy(
            [&] { relimiting->SelectMulti(&other, &multiVolumes, &shells, 1, 0); });
      },
      KyrOrxVersionLevel_Compatible_FatEdge);
  EXPECT_EQ(stop, "");
  EXPECT_EQ(other, nullptr);
  ASSERT_EQ(shells.GetCount(), 1);
  EXPECT_EQ(shells[0], shell);
  EXPECT_EQ(shell->GetComposite(), nullptr);
}

// A platform error in the middle: the composite shells still held are released, the relimiting
// multi-volume is consumed all the same and the error passes. Here the kept shell is not among
// the relimiting multi-volume's shells.
TEST_F(KyrSubdMultiVolumeSelectionTest, SelectMulti_ErrorReleasesAndConsumes) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  SkinOn(shell, KyrSubdPositionIn);
  auto* other = new KyrSubdMultiVolume();
  KyrSubdMultiVolume* relimiting = other;
  KyrSubdArrayOccurenceP multiVolumes;
  KyrSubdArrayVqShellP shells;
  shells.Add(shell);
  unsigned int code = 0;
  InSession([&](KyrSubdParameters*) {
    code = CodeOf([&] { relimiting->SelectMulti(&other, &multiVolumes, &shells, 1, 0); });
  });
  EXPECT_EQ(code, kAbort);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(shells.GetCount(), 0);
}

// Refusals before any work: no multi-volume to consume, no configuration, a side that is
// neither 1 nor -1, an entry of the multi-volume array that is no multi-volume.
TEST_F(KyrSubdMultiVolumeSelectionTest, SelectMulti_Refusals) {
  KyrSubdMultiVolume relimiting;
  KyrSubdArrayOccurenceP multiVolumes;
  KyrSubdArrayVqShellP shells;
  KyrSubdMultiVolume* none = nullptr;
  EXPECT_EQ(CodeOf([&] { relimiting.SelectMulti(&none, &multiVolumes, &shells, 1, 0); }), kAbort);
  auto* other = new KyrSubdMultiVolume();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    EXPECT_EQ(CodeOf([&] { relimiting.SelectMulti(&other, &multiVolumes, &shells, 1, 0); }),
              kAbort);
  });
  EXPECT_NE(other, nullptr);
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(CodeOf([&] { relimiting.SelectMulti(&other, &multiVolumes, &shells, 0, 0); }),
              0x20006u);
    KyrTestBrep::Solid cube = brep_.MakeClosedCube();
    multiVolumes.Add(cube.volumes[0]->GetSubdVolume());
    EXPECT_EQ(CodeOf([&] { relimiting.SelectMulti(&other, &multiVolumes, &shells, 1, 0); }),
              kAbort);
  });
  EXPECT_EQ(other, nullptr);
}

TEST_F(KyrSubdMultiVolumeSelectionTest, SelectMultiForSewing_EveryShellNeedsItsComposite) {
  KyrSubdMultiVolume multiVolume;
  KyrSubdArrayVqShellP shells;
  KyrSubdArrayIntersectionSkinP skins;
  shells.Add(brep_.MakeOpenShell());
  EXPECT_EQ(CodeOf([&] { multiVolume.SelectMultiForSewing(&shells, &skins); }), kAbort);
  EXPECT_EQ(CodeOf([&] { multiVolume.SelectMultiForSewing(nullptr, &skins); }), kAbort);
  EXPECT_EQ(skins.GetCount(), 0);
}

TEST_F(KyrSubdMultiVolumeSelectionTest, SubdivideMulti_NeedsALiveOther) {
  KyrSubdMultiVolume relimiting;
  KyrSubdArrayOccurenceP occurrences, pieces;
  KyrSubdArrayVqShellP shells;
  EXPECT_EQ(
      CodeOf([&] { relimiting.SubdivideMulti(nullptr, &occurrences, &pieces, &shells, 1, -1); }),
      kAbort);
}

// ---- Removal of a dropped volume -------------------------------------------------------------

// A frozen volume stays in its factory; its faces whose shells are absent or are its own are
// reported deleted. A modifiable volume leaves its container.
TEST_F(KyrSubdMultiVolumeSelectionTest, RemoveOccIfModifiableForSelection_ReportsTheFaces) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdVolume* volume = cube.volumes[0]->GetSubdVolume();
  Freeze(cube.volumes[0]);
  KyrOrxJournalList journal;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_Journal = &journal;
    KyrSubdBooleanOperators::RemoveOccIfModifiableForSelection(volume);
    parameters->_Journal = nullptr;
  });
  for (KyrVqFace* face : cube.faces) EXPECT_TRUE(journal.IsDeleted(face->GetInterface()));
  EXPECT_NE(cube.volumes[0]->GetContainer(), nullptr);

  KyrTestBrep::Solid second = brep_.MakeClosedCube();
  KyrOrxContainer* container = second.volumes[0]->GetContainer();
  ASSERT_NE(container, nullptr);
  InSession([&](KyrSubdParameters*) {
    KyrSubdBooleanOperators::RemoveOccIfModifiableForSelection(second.volumes[0]->GetSubdVolume());
  });
  EXPECT_EQ(CodeOf([] { KyrSubdBooleanOperators::RemoveOccIfModifiableForSelection(nullptr); }),
            kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The removal of a volume during a trim against the body. The cube's volume is used by its body.
// Frozen, it stays in its factory, and its faces, which all still reach the body, are not
// reported; modifiable, it leaves its container, and being still used it reports nothing.
TEST_F(KyrSubdMultiVolumeSelectionTest, RemoveOccIfModifiableForBodyTrim_FrozenAndStillUsed) {
  struct Row {
    const char* name;
    bool frozen;
  };
  for (const Row& row : {Row{"frozen", true}, Row{"modifiable, still used", false}}) {
    SCOPED_TRACE(row.name);
    KyrTestBrep::Solid cube = brep_.MakeClosedCube();
    KyrVqVolume* model = cube.volumes[0];
    KyrSubdVolume* volume = model->GetSubdVolume();
    ASSERT_NE(volume, nullptr);
    if (row.frozen) Freeze(model);
    EXPECT_GT(model->GetTrueUseCount(), 0u);
    const int tag = model->GetTag();
    KyrOrxJournalList journal;
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_Journal = &journal;
      KyrSubdBooleanOperators::RemoveOccIfModifiableForBodyTrim(volume, brep_.Body());
      parameters->_Journal = nullptr;
    });
    EXPECT_EQ(factory_.FindObjectFromTag(tag) == nullptr, !row.frozen);
    for (KyrVqFace* face : cube.faces) {
      EXPECT_FALSE(journal.IsDeleted(face->GetInterface())) << face->GetTag();
    }
  }
  EXPECT_EQ(CodeOf([&] {
              KyrSubdBooleanOperators::RemoveOccIfModifiableForBodyTrim(nullptr, brep_.Body());
            }),
            kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A shell whose one skin lies on the relimiting body's boundary: with side 1 the component stays
// and the shell is kept as it is; with side -1 it is dropped, and nothing of the shell comes back.
class KyrSubdSelectMultiBoundaryTest : public KyrSubdMultiVolumeSelectionTest,
                                       public ::testing::WithParamInterface<int> {};

TEST_P(KyrSubdSelectMultiBoundaryTest, BoundarySkinKeptOnSide1DroppedOnSideMinus1) {
  const int side = GetParam();
  KyrVqShell* shell = brep_.MakeOpenShell();
  SkinOn(shell, KyrSubdPositionBoundary);
  auto* other = new KyrSubdMultiVolume();
  KyrSubdMultiVolume* relimiting = other;
  other->AddShell(shell);
  KyrSubdArrayOccurenceP multiVolumes;
  KyrSubdArrayVqShellP shells;
  shells.Add(shell);
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep_.Body();  // the result body the rebuilt shells go to
    relimiting->SelectMulti(&other, &multiVolumes, &shells, side, 0);
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  if (side == 1) {
    ASSERT_EQ(shells.GetCount(), 1);
    EXPECT_EQ(shells[0], shell);
  } else {
    EXPECT_EQ(shells.GetCount(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Sides, KyrSubdSelectMultiBoundaryTest, ::testing::Values(1, -1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 1 ? "Side1" : "SideMinus1");
                         });

}  // namespace

namespace {

// A skin body that does not touch the relimiting body: nothing is duplicated (the skin's shell
// stays the one given), but its shell is still relimited (it gets its composite shell and its
// skin a position) and the skin body is disconnected: its shell comes out.
TEST_F(KyrSubdMultiVolumeSelectionTest, SubdivideMulti_ApartOperandsStillRelimitAndDisconnect) {
  KyrTestBrep relimitingBrep(factory_);
  relimitingBrep.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrTestBrep skinBrep(factory_);
  KyrVqShell* shell = skinBrep.MakeOpenShell();
  KyrSubdMultiVolume relimiting;
  KyrSubdMultiVolume skinBody;
  KyrSubdArrayOccurenceP occurrences, pieces;
  KyrSubdArrayVqShellP shells;
  std::string stop = "unset";
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep_.Body();
    relimiting.FillWithBody(relimitingBrep.Body());
    skinBody.FillWithBody(skinBrep.Body());
    stop = OwedMemberMetBy([&] {
      relimiting.SubdivideMulti(&skinBody, &occurrences, &pieces, &shells, 1, -1);
    });
    EXPECT_EQ(parameters->_CurrentOccurences, nullptr);
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(stop, "");
  EXPECT_EQ(occurrences.GetCount(), 0);
  EXPECT_EQ(pieces.GetCount(), 0);
  ASSERT_EQ(shells.GetCount(), 1);
  EXPECT_EQ(shells[0], shell);
  EXPECT_EQ(skinBody.GetShells().GetCount(), 1);
  KyrSubdCompositeShell* composite = shell->GetComposite();
  ASSERT_NE(composite, nullptr);
  ASSERT_EQ(composite->GetNbComponentShells(), 1);
  KyrSubdIntersectionSkin* skin = composite->GetComponents()[0]->GetSkin();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KyrSubdPositionOut);
  bound_.push_back(shell);
  skins_.push_back(skin);
}

}  // namespace
