// Composite volumes: outer and inner composite shells with their orientations, isolation,
// duplication, the shared-skin flag, and the merging of two volumes across one composite shell.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

class KyrSubdCompositeVolumeTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrSubdCompositeVolumeTest, Shells_TakeTheVolumeAndTheirOrientationAndIsolateGivesThemBack) {
  KyrSubdCompositeVolume volume;
  EXPECT_EQ(volume.GetHasSharedSkins(), -1);
  EXPECT_EQ(volume.GetMerged(), -1);
  KyrSubdCompositeShell outer, inner, second;
  EXPECT_EQ(CodeOf([&] { volume.SetOuterShell(nullptr, T); }), kAbort);
  EXPECT_EQ(CodeOf([&] { volume.AddInnerShell(nullptr, T); }), kAbort);
  EXPECT_EQ(CodeOf([&] { volume.GetFederator(); }), kAbort);
  volume.SetOuterShell(&outer, T);
  volume.AddInnerShell(&inner, F);
  EXPECT_EQ(CodeOf([&] { volume.SetOuterShell(&second, T); }), kAbort);
  EXPECT_EQ(second.GetVolume(), nullptr);
  EXPECT_EQ(outer.GetVolume(), &volume);
  EXPECT_EQ(outer.GetOriVsVolume(), T);
  EXPECT_EQ(inner.GetVolume(), &volume);
  EXPECT_EQ(inner.GetOriVsVolume(), F);
  EXPECT_EQ(outer.GetLocationInVolume(), 1);
  EXPECT_EQ(inner.GetLocationInVolume(), -1);
  // Unbound outer shell: no federator.
  EXPECT_EQ(volume.GetFederator(), nullptr);
  volume.ComputeHasSharedSkins();
  EXPECT_EQ(volume.GetHasSharedSkins(), -1);
  volume.Isolate();
  EXPECT_EQ(volume.GetOuterShell(), nullptr);
  EXPECT_EQ(volume.GetInnerShells().GetCount(), 0);
  for (KyrSubdCompositeShell* shell : {&outer, &inner}) {
    EXPECT_EQ(shell->GetVolume(), nullptr);
    EXPECT_EQ(shell->GetOriVsVolume(), U);
  }
}

TEST_F(KyrSubdCompositeVolumeTest, UnsetOuterShell_RefusesAnotherShellAndKeepsTheShellAlive) {
  KyrSubdCompositeVolume volume;
  KyrSubdCompositeShell outer, other;
  volume.SetOuterShell(&outer, F);
  EXPECT_EQ(CodeOf([&] { volume.UnsetOuterShell(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { volume.UnsetOuterShell(&other); }), kAbort);
  EXPECT_EQ(volume.GetOuterShell(), &outer);
  volume.UnsetOuterShell(&outer);
  EXPECT_EQ(volume.GetOuterShell(), nullptr);
  EXPECT_EQ(outer.GetVolume(), nullptr);
  EXPECT_EQ(outer.GetOriVsVolume(), U);
}

TEST_F(KyrSubdCompositeVolumeTest, EmptyInnerSlot_IsRefused) {
  KyrSubdCompositeVolume volume;
  KyrSubdCompositeShell outer;
  volume.SetOuterShell(&outer, T);
  volume.GetInnerShells().Add(nullptr);
  EXPECT_EQ(CodeOf([&] { volume.Isolate(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { volume.ToggleSelection(); }), kAbort);
  volume.GetInnerShells().Reset();
  volume.Isolate();
}

TEST_F(KyrSubdCompositeVolumeTest, Duplicate_KeepsEveryOrientationAndTheMergedMark) {
  KyrSubdCompositeVolume volume;
  KyrSubdCompositeShell outer, first, second;
  EXPECT_EQ(CodeOf([&] { volume.Duplicate(0); }), kAbort);
  volume.SetOuterShell(&outer, F);
  volume.AddInnerShell(&first, T);
  volume.AddInnerShell(&second, F);
  volume.SetMerged(1);
  KyrSubdCompositeVolume* copy = volume.Duplicate(0);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->GetOuterShell(), nullptr);
  EXPECT_NE(copy->GetOuterShell(), &outer);
  EXPECT_EQ(copy->GetOuterShell()->GetOriVsVolume(), F);
  EXPECT_EQ(copy->GetOuterShell()->GetFaceSource(), 1);
  ASSERT_EQ(copy->GetInnerShells().GetCount(), 2);
  EXPECT_EQ(copy->GetInnerShells()[0]->GetOriVsVolume(), T);
  EXPECT_EQ(copy->GetInnerShells()[1]->GetOriVsVolume(), F);
  EXPECT_EQ(copy->GetMerged(), 1);
  copy->DestroyShells();
  EXPECT_EQ(copy->GetOuterShell(), nullptr);
  EXPECT_EQ(copy->GetInnerShells().GetCount(), 0);
  delete copy;
  volume.Isolate();
}

// The selection value: 1 for a new volume, 1 and -1 swapped by the toggle while 0 and the
// undetermined 2 stay; a toggle refused for want of an outer shell changes nothing; a copy
// keeps the value; the engine volume reads and writes it through its first shell.
TEST_F(KyrSubdCompositeVolumeTest, Selection_ToggleSwapsOnlyTheDecidedSidesAndCopiesKeepIt) {
  {
    KyrSubdCompositeVolume bare;
    EXPECT_EQ(bare.GetSelection(), T);
    EXPECT_EQ(CodeOf([&] { bare.ToggleSelection(); }), kAbort);
    EXPECT_EQ(bare.GetSelection(), T) << "a refused toggle leaves the value";
  }
  struct Row {
    KyrSubdBoolean before;
    KyrSubdBoolean after;
  };
  const Row rows[] = {{T, F}, {F, T}, {U, U}, {static_cast<KyrSubdBoolean>(0),
                                               static_cast<KyrSubdBoolean>(0)}};
  for (const Row& row : rows) {
    KyrSubdCompositeVolume volume;
    KyrSubdCompositeShell outer, inner;
    volume.SetOuterShell(&outer, T);
    volume.AddInnerShell(&inner, F);
    volume.SetSelection(row.before);
    volume.ToggleSelection();
    EXPECT_EQ(volume.GetSelection(), row.after) << row.before;
    KyrSubdCompositeVolume* copy = volume.Duplicate(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSelection(), row.after) << row.before;
    copy->DestroyShells();
    delete copy;
    volume.ToggleSelection();
    EXPECT_EQ(volume.GetSelection(), row.before) << "twice toggled: " << row.before;
    volume.Isolate();
  }
  // Through the engine volume whose first shell carries the composite shell.
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(10);
  ASSERT_NE(shell, nullptr);
  KyrSubdVolume engine;
  ASSERT_GE(engine.GetDomains()->Add(shell, KyrLocationOuter, 0), 0);
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  auto* volume = new KyrSubdCompositeVolume();
  volume->SetOuterShell(composite, T);
  EXPECT_EQ(engine.RetrieveSelection(), T);
  engine.SetSelection(U);
  EXPECT_EQ(volume->GetSelection(), U);
  engine.SetSelection(F);
  engine.ToggleSelection();
  EXPECT_EQ(engine.RetrieveSelection(), T);
  engine.DestroyComposites(KyrSubdBooleanFalse);
  EXPECT_EQ(shell->GetComposite(), nullptr);
}

TEST_F(KyrSubdCompositeVolumeTest, AbsorbAcrossTheOtherOuterShell_MovesItsInnerShellsUnbound) {
  KyrVqShell* bound = brep_.MakeOpenShell();
  KyrSubdCompositeVolume volume;
  KyrSubdCompositeShell outer;
  volume.SetOuterShell(&outer, T);
  auto* other = new KyrSubdCompositeVolume();
  auto* wall = new KyrSubdCompositeShell();
  KyrSubdCompositeShell first, second;
  other->SetOuterShell(wall, T);
  other->AddInnerShell(&first, F);
  other->AddInnerShell(&second, T);
  first.SetShell(bound);
  // The composite shell deleted across the wall leaves no pointer behind in its model shell.
  KyrVqShell* wallShell = brep_.MakeOpenShell();
  wall->SetShell(wallShell);
  EXPECT_EQ(CodeOf([&] { volume.AbsorbVolume(nullptr, wall); }), kAbort);
  EXPECT_EQ(CodeOf([&] { volume.AbsorbVolume(other, nullptr); }), kAbort);
  volume.AbsorbVolume(other, wall);  // deletes `other` and `wall`
  EXPECT_EQ(volume.GetOuterShell(), &outer);
  ASSERT_EQ(volume.GetInnerShells().GetCount(), 2);
  EXPECT_EQ(volume.GetInnerShells()[0], &first);
  EXPECT_EQ(volume.GetInnerShells()[1], &second);
  EXPECT_EQ(first.GetVolume(), &volume);
  EXPECT_EQ(first.GetOriVsVolume(), F);
  EXPECT_EQ(second.GetOriVsVolume(), T);
  EXPECT_EQ(first.GetShell(), nullptr);
  EXPECT_EQ(bound->GetComposite(), nullptr);
  EXPECT_EQ(wallShell->GetComposite(), nullptr);
  volume.Isolate();
}

TEST_F(KyrSubdCompositeVolumeTest, AbsorbAcrossAnInnerShell_TakesTheOtherOuterShellOnlyWithoutOne) {
  KyrSubdCompositeVolume volume;
  auto* other = new KyrSubdCompositeVolume();
  auto* wall = new KyrSubdCompositeShell();
  KyrSubdCompositeShell otherOuter, kept, blocking;
  other->SetOuterShell(&otherOuter, F);
  other->AddInnerShell(&kept, T);
  other->AddInnerShell(wall, F);
  volume.SetOuterShell(&blocking, T);
  EXPECT_EQ(CodeOf([&] { volume.AbsorbVolume(other, wall); }), kAbort);
  EXPECT_EQ(other->GetOuterShell(), &otherOuter);
  volume.UnsetOuterShell(&blocking);
  volume.AbsorbVolume(other, wall);  // deletes `other` and `wall`
  EXPECT_EQ(volume.GetOuterShell(), &otherOuter);
  EXPECT_EQ(otherOuter.GetOriVsVolume(), F);
  EXPECT_EQ(otherOuter.GetLocationInVolume(), 1);
  ASSERT_EQ(volume.GetInnerShells().GetCount(), 1);
  EXPECT_EQ(volume.GetInnerShells()[0], &kept);
  EXPECT_EQ(kept.GetVolume(), &volume);
  volume.Isolate();
}

// Unbound composite shells get shells of the result body, which bound the new engine volume
// with the composite shells' orientations.
TEST_F(KyrSubdCompositeVolumeTest, CreateVolume_BoundsANewVolumeOfTheResultBody) {
  KyrSubdCompositeVolume volume;
  KyrSubdCompositeShell outer, inner;
  volume.SetOuterShell(&outer, T);
  volume.AddInnerShell(&inner, F);
  KyrSubdVolume* made = nullptr;
  SetFactory(&factory_);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    EXPECT_EQ(CodeOf([&] { volume.CreateVolume(); }), kAbort);
    parameters->_ContainerBody = brep_.Body();
    made = volume.CreateVolume();
    parameters->_ContainerBody = nullptr;
  });
  SetFactory(nullptr);
  ASSERT_NE(made, nullptr);
  ASSERT_NE(outer.GetShell(), nullptr);
  ASSERT_NE(inner.GetShell(), nullptr);
  KyrVqLocatedDomains* domains = made->GetDomains();
  ASSERT_NE(domains, nullptr);
  ASSERT_EQ(domains->Size(), 2);
  KyrVqDomain* domain = nullptr;
  short location = 0;
  domains->Access(0, domain, location);
  EXPECT_EQ(domain, outer.GetShell());
  EXPECT_EQ(location, 1);
  domains->Access(1, domain, location);
  EXPECT_EQ(domain, inner.GetShell());
  EXPECT_EQ(location, -1);
  EXPECT_EQ(outer.GetShell()->GetOriVsFederator(), 1);
  EXPECT_EQ(inner.GetShell()->GetOriVsFederator(), -1);
  outer.UnsetShell(outer.GetShell());
  inner.UnsetShell(inner.GetShell());
  volume.Isolate();
}

// A composite shell whose components stand on skins without scar or face: each skin is a
// connected piece of its own in the decomposition graph.
struct SkinnedShell {
  explicit SkinnedShell(int count) : shell(new KyrSubdCompositeShell()) {
    for (int i = 0; i < count; ++i) {
      skins.emplace_back();
      auto* component = new KyrSubdComponentShell();
      shell->AppendComponent(component, T);
      skins.back().AddComponentShell(component);
    }
    shell->SetFaceSource(-1);
  }
  ~SkinnedShell() {
    for (KyrSubdIntersectionSkin& skin : skins) skin.SetCollectorMark(0);
  }
  KyrSubdCompositeShell* shell;
  std::deque<KyrSubdIntersectionSkin> skins;
};

// Shells that are one piece each keep the volume made first: its shells are the composite
// shells' model shells, and every bar and connector of the graph is gone. A run with one piece
// per shell meets no owed member.
TEST_F(KyrSubdCompositeVolumeTest, Decompose_OnePiecePerShellKeepsTheVolumeMadeFirst) {
  SkinnedShell outer(1), inner(1);
  KyrSubdCompositeVolume volume;
  volume.SetOuterShell(outer.shell, T);
  volume.AddInnerShell(inner.shell, F);
  SetFactory(&factory_);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep_.Body();
    volume.Decompose();
    parameters->_ContainerBody = nullptr;
  });
  SetFactory(nullptr);
  EXPECT_EQ(volume.GetOuterShell(), outer.shell);
  ASSERT_EQ(volume.GetInnerShells().GetCount(), 1);
  EXPECT_EQ(volume.GetInnerShells()[0], inner.shell);
  KyrVqShell* outerShell = outer.shell->GetShell();
  KyrVqShell* innerShell = inner.shell->GetShell();
  ASSERT_NE(outerShell, nullptr);
  ASSERT_NE(innerShell, nullptr);
  EXPECT_EQ(outerShell->GetOriVsFederator(), 1);
  EXPECT_EQ(innerShell->GetOriVsFederator(), -1);
  EXPECT_EQ(outerShell->GetFederator(), innerShell->GetFederator());
  for (SkinnedShell* held : {&outer, &inner})
    for (KyrSubdIntersectionSkin& skin : held->skins) EXPECT_EQ(skin.Get3DBar(), nullptr);
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), 0);
  outer.shell->UnsetShell(outerShell);
  inner.shell->UnsetShell(innerShell);
  volume.DestroyShells();
}

// An outer shell of two pieces does not bound one volume: the volume made first is undone (its
// composite shell lets its model shell go) before the graph nests the pieces. Skins without
// faces cannot be nested: the failure passes with the graph cleaned, no bar or connector alive.
TEST_F(KyrSubdCompositeVolumeTest, Decompose_TwoPiecesInOneShellUndoTheVolumeMadeFirst) {
  SkinnedShell outer(2);
  KyrSubdCompositeVolume volume;
  volume.SetOuterShell(outer.shell, T);
  SetFactory(&factory_);
  bool failed = false;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep_.Body();
    try {
      volume.Decompose();
    } catch (const KyrError&) {
      failed = true;
    }
    parameters->_ContainerBody = nullptr;
  });
  SetFactory(nullptr);
  EXPECT_TRUE(failed);
  EXPECT_EQ(volume.GetOuterShell(), outer.shell);
  EXPECT_EQ(outer.shell->GetShell(), nullptr);
  for (KyrSubdIntersectionSkin& skin : outer.skins) EXPECT_EQ(skin.Get3DBar(), nullptr);
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), 0);
  volume.DestroyShells();
}


// A composite shell of two nested closed pieces, the box [0, 3]^3 outwards and the box [1, 2]^3
// inwards, does not bound one volume as one shell: the volume made first is undone and the
// graph's first volume refills the composite volume, the outer piece as its outer shell and the
// inner piece as an inner shell, each with orientation 1; the volume made again is bounded by
// their model shells. No bar or connector is left, and no owed member is met.
TEST_F(KyrSubdCompositeVolumeTest, Decompose_NestedPiecesRefillTheVolumeFromTheGraph) {
  KyrTestBrep::Solid big = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 3, 3));
  KyrTestBrep::Solid small = brep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(2, 2, 2));
  std::deque<KyrSubdIntersectionSkin> skins(2);
  auto* shell = new KyrSubdCompositeShell();
  const KyrTestBrep::Solid* boxes[2] = {&big, &small};
  const KyrSubdBoolean sides[2] = {T, F};
  for (int k = 0; k < 2; ++k) {
    for (KyrVqFace* face : boxes[k]->faces) skins[k].AddBoundingFace(face->GetSubdFace(), T);
    auto* component = new KyrSubdComponentShell();
    shell->AppendComponent(component, sides[k]);
    skins[k].AddComponentShell(component);
  }
  KyrSubdCompositeVolume volume;
  volume.SetOuterShell(shell, T);
  SetFactory(&factory_);
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector garbage;
    parameters->_GarbageCollector = &garbage;
    parameters->_ContainerBody = brep_.Body();
    code = CodeOf([&] { volume.Decompose(); });
    parameters->_ContainerBody = nullptr;
    parameters->_GarbageCollector = nullptr;
  });
  SetFactory(nullptr);
  EXPECT_EQ(code, 0u) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), 0);
  ASSERT_NE(volume.GetOuterShell(), nullptr);
  ASSERT_EQ(volume.GetInnerShells().GetCount(), 1);
  KyrSubdCompositeShell* outer = volume.GetOuterShell();
  KyrSubdCompositeShell* inner = volume.GetInnerShells()[0];
  ASSERT_EQ(outer->GetComponents().GetCount(), 1);
  ASSERT_EQ(inner->GetComponents().GetCount(), 1);
  EXPECT_EQ(outer->GetComponents()[0]->GetSkin(), &skins[0]) << "the outer piece";
  EXPECT_EQ(inner->GetComponents()[0]->GetSkin(), &skins[1]) << "the inner piece";
  KyrVqShell* outerShell = outer->GetShell();
  KyrVqShell* innerShell = inner->GetShell();
  ASSERT_NE(outerShell, nullptr);
  ASSERT_NE(innerShell, nullptr);
  EXPECT_EQ(outerShell->GetNbFaces(), 6);
  EXPECT_EQ(innerShell->GetNbFaces(), 6);
  EXPECT_EQ(outerShell->GetFederator(), innerShell->GetFederator());
  // The graph's pieces already face away from the material (the inner box's component is
  // reversed): both enter with orientation 1.
  EXPECT_EQ(outer->GetOriVsVolume(), T);
  EXPECT_EQ(inner->GetOriVsVolume(), T);
  EXPECT_EQ(outerShell->GetOriVsFederator(), 1);
  EXPECT_EQ(innerShell->GetOriVsFederator(), 1);
  outer->UnsetShell(outerShell);
  inner->UnsetShell(innerShell);
  volume.DestroyShells();
  for (KyrSubdIntersectionSkin& skin : skins) {
    for (int i = 0; i < skin.GetSharedFaces().GetCount(); ++i)
      skin.GetSharedFaces()[i]->SetShared(nullptr);
    skin.SetCollectorMark(0);
  }
}

}  // namespace

namespace {

/// A new component of `owner` on `skin` with `orientation`.
void ShareSkin(KyrSubdIntersectionSkin& skin, KyrSubdCompositeShell& owner,
               KyrSubdBoolean orientation) {
  auto* component = new KyrSubdComponentShell();
  skin.AddComponentShell(component);
  owner.AppendComponent(component, orientation);
}

// The outer shell's skin shared twice decides at once: the inner shell, whose skin is used
// three times and would be refused, is not asked.
TEST_F(KyrSubdCompositeVolumeTest, ComputeHasSharedSkins_TheOuterShellDecidesFirst) {
  KyrSubdCompositeVolume volume;
  KyrSubdCompositeShell outer, inner, across, second, third;
  volume.SetOuterShell(&outer, T);
  volume.AddInnerShell(&inner, F);
  KyrSubdIntersectionSkin wall, crowded;
  ShareSkin(wall, outer, T);
  ShareSkin(wall, across, F);
  ShareSkin(crowded, inner, T);
  ShareSkin(crowded, second, F);
  ShareSkin(crowded, third, T);
  EXPECT_EQ(CodeOf([&] { inner.HasDoubleSharedSkin(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { volume.ComputeHasSharedSkins(); }), 0u);
  EXPECT_EQ(volume.GetHasSharedSkins(), 1);
  // Without the wall the inner shell is asked, and refused.
  across.Isolate();
  EXPECT_EQ(CodeOf([&] { volume.ComputeHasSharedSkins(); }), kAbort);
  for (KyrSubdCompositeShell* shell : {&outer, &inner, &second, &third}) shell->Isolate();
  volume.Isolate();
}

// Without outer shell, only the inner shells are dissolved: each gives its model shell back and
// goes, and the inner list is left empty.
TEST_F(KyrSubdCompositeVolumeTest, DissolveOnSide_WithoutOuterShellDissolvesTheInnerShells) {
  KyrSubdCompositeVolume volume;
  KyrVqShell* first = brep_.MakeOpenShell();
  KyrVqShell* second = brep_.MakeOpenShell();
  auto* a = new KyrSubdCompositeShell();
  auto* b = new KyrSubdCompositeShell();
  a->SetShell(first);
  b->SetShell(second);
  volume.AddInnerShell(a, T);
  volume.AddInnerShell(b, F);
  EXPECT_EQ(CodeOf([&] { volume.DissolveOnSide(F, nullptr, nullptr, nullptr); }), 0u);
  EXPECT_EQ(volume.GetOuterShell(), nullptr);
  EXPECT_EQ(volume.GetInnerShells().GetCount(), 0);
  EXPECT_EQ(first->GetComposite(), nullptr);
  EXPECT_EQ(second->GetComposite(), nullptr);
}

}  // namespace
