// Turning a composite shell into result shells: the relimitation on a side with what becomes of
// the bound shell, the completion of a volume from the neighbour's skins across a free border,
// the orientation check of the volume built by the sewing, and the journal of undecided skins
// without a journal.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTypes.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

std::string OperatorErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrTopOpInError& error) {
    return error.GetMessageId();
  }
  return "";
}

class KyrSubdCompositeShellRelimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    for (KyrSubdIntersectionSkin* skin : skins_) skin->GetScar().Reset();
    for (KyrSubdCompositeShell* composite : composites_) {
      if (composite->GetShell()) composite->UnsetShell(composite->GetShell());
      composite->Isolate();
      delete composite;
    }
    for (KyrSubdIntersectionSkin* skin : skins_) {
      for (int i = 0; i < skin->GetSharedFaces().GetCount(); ++i)
        skin->GetSharedFaces()[i]->SetShared(nullptr);
      delete skin;
    }
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  /// A composite shell deleted at the end, bound to `shell` when given.
  KyrSubdCompositeShell* Composite(KyrVqShell* shell = nullptr) {
    composites_.push_back(new KyrSubdCompositeShell());
    if (shell) composites_.back()->SetShell(shell);
    return composites_.back();
  }
  /// A skin deleted at the end, positioned `position` against the 3D disconnector.
  KyrSubdIntersectionSkin* Skin(KyrSubdPosition position = KyrSubdPositionUnset) {
    skins_.push_back(new KyrSubdIntersectionSkin());
    skins_.back()->SetPropagPosiVs3DDisco(position);
    return skins_.back();
  }
  /// A new component of `owner` on `skin` with `orientation`.
  static KyrSubdComponentShell* Share(KyrSubdIntersectionSkin* skin, KyrSubdCompositeShell* owner,
                                      KyrSubdBoolean orientation = T) {
    auto* component = new KyrSubdComponentShell();
    skin->AddComponentShell(component);
    owner->AppendComponent(component, orientation);
    return component;
  }
  /// The edge curve of the first edge of face `face` of the cube, and that of the edge after it;
  /// their model edges (the keys of scars) differ.
  KyrSubdEdgeCurve* EdgeOf(int face, int rank = 0) {
    KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[face])[0];
    KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
    for (int i = 0; i < rank; ++i) edge = loop->GetNextEdgeInDomain(edge);
    return edge ? edge->CastToEdgeCurve() : nullptr;
  }
  /// The skins that `composite`'s components stand on, in order.
  static std::vector<KyrSubdIntersectionSkin*> SkinsOf(KyrSubdCompositeShell* composite) {
    std::vector<KyrSubdIntersectionSkin*> skins;
    for (int i = 0; i < composite->GetNbComponentShells(); ++i)
      skins.push_back(composite->GetComponents()[i]->GetSkin());
    return skins;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  std::vector<KyrSubdCompositeShell*> composites_;
  std::vector<KyrSubdIntersectionSkin*> skins_;
};

// Side 1 keeps IN and BOUNDARY skins, side -1 the OUT ones. Nothing removed: the answer 1 and
// the shell only unbound; something removed: the answer 2 and the shell isolated (its faces
// gone) unless it is frozen.
struct RelimitRow {
  const char* name;
  KyrSubdBoolean side;
  KyrSubdPosition first, second;
  bool frozen;
  int answer;
  std::vector<int> kept;  // ranks (0 first, 1 second) of the skins left
  bool isolated;
};
void PrintTo(const RelimitRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdCompositeShellRelimitRows : public KyrSubdCompositeShellRelimitTest,
                                         public ::testing::WithParamInterface<RelimitRow> {};

TEST_P(KyrSubdCompositeShellRelimitRows, RelimitSkins_UnbindsAndIsolatesOnlyWhenSkinsGo) {
  const RelimitRow& row = GetParam();
  KyrVqShell* model = brep_.MakeOpenShell();
  const int faces = model->GetNbFaces();
  ASSERT_GT(faces, 0);
  if (row.frozen) model->SetStateBits(KyrOrxObject::kFrozen1);
  KyrSubdCompositeShell* composite = Composite(model);
  // The two skins go to the garbage list when removed: not the fixture's.
  auto* first = new KyrSubdIntersectionSkin();
  auto* second = new KyrSubdIntersectionSkin();
  first->SetPropagPosiVs3DDisco(row.first);
  second->SetPropagPosiVs3DDisco(row.second);
  Share(first, composite);
  Share(second, composite);
  EXPECT_EQ(composite->RelimitSkins(row.side), row.answer);
  EXPECT_EQ(composite->GetShell(), nullptr);
  EXPECT_EQ(model->GetComposite(), nullptr);
  std::vector<KyrSubdIntersectionSkin*> expected;
  for (int rank : row.kept) expected.push_back(rank == 0 ? first : second);
  EXPECT_EQ(SkinsOf(composite), expected);
  EXPECT_EQ(model->GetNbFaces(), row.isolated ? 0 : faces);
  if (row.frozen) model->ClearStateBits(KyrOrxObject::kFrozen1);
  for (KyrSubdIntersectionSkin* skin : expected) skins_.push_back(skin);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdCompositeShellRelimitRows,
    ::testing::Values(
        RelimitRow{"Side1AllInOrBoundary", T, KyrSubdPositionIn, KyrSubdPositionBoundary, false,
                   1, {0, 1}, false},
        RelimitRow{"Side1OneOut", T, KyrSubdPositionOut, KyrSubdPositionBoundary, false, 2, {1},
                   true},
        RelimitRow{"SideMinus1KeepsTheOutOne", F, KyrSubdPositionBoundary, KyrSubdPositionOut,
                   false, 2, {1}, true},
        RelimitRow{"SideMinus1FrozenShellStays", F, KyrSubdPositionIn, KyrSubdPositionOut, true,
                   2, {1}, false},
        RelimitRow{"SideMinus1AllOut", F, KyrSubdPositionOut, KyrSubdPositionOut, false, 1,
                   {0, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Without any skin shared twice there is no free border to close: nothing is adopted and the
// faces stay where they are.
TEST_F(KyrSubdCompositeShellRelimitTest, CompleteVolume_WithoutDoubleSharedSkinAdoptsNothing) {
  KyrSubdCompositeShell* mine = Composite(brep_.MakeOpenShell());
  KyrSubdIntersectionSkin* single = Skin();
  single->GetScar().Add(EdgeOf(0));
  Share(single, mine);
  Share(Skin(), mine);
  const std::vector<KyrSubdIntersectionSkin*> before = SkinsOf(mine);
  EXPECT_EQ(SubdCodeOf([&] { mine->CompleteVolume(); }), 0u);
  EXPECT_EQ(SkinsOf(mine), before);
}

// The free border of the skin shared with the neighbour (the wall) is the key of its scar.
// Among the neighbour's skins, the wall itself is no candidate (it is already used here), one
// also touching the key of the singly shared skin is none either; the first that continues the
// border is adopted (kept, to simplify) and its key leaves the border empty, which ends the
// scan: a later skin on the same key stays out. The adopted skin is then used three times,
// which the transfer of shared faces refuses below the level that lets skins be shared more
// than twice.
TEST_F(KyrSubdCompositeShellRelimitTest, CompleteVolume_AnEmptiedBorderEndsTheScan) {
  KyrSubdEdgeCurve* singleScar = EdgeOf(0);
  KyrSubdEdgeCurve* border = EdgeOf(1);
  ASSERT_NE(singleScar, nullptr);
  ASSERT_NE(border, nullptr);
  ASSERT_NE(singleScar->GetClass(), border->GetClass());
  KyrSubdCompositeShell* mine = Composite(brep_.MakeOpenShell());
  KyrSubdCompositeShell* neighbour = Composite(brep_.MakeOpenShell());
  KyrSubdCompositeShell* third = Composite(brep_.MakeOpenShell());

  KyrSubdIntersectionSkin* single = Skin();
  single->GetScar().Add(singleScar);
  Share(single, mine);
  KyrSubdIntersectionSkin* wall = Skin();
  wall->GetScar().Add(border);
  Share(wall, mine, T);
  Share(wall, neighbour, F);
  // Candidates of the neighbour, each shared with a third composite shell.
  auto candidate = [&](std::initializer_list<KyrSubdEdgeCurve*> scar) {
    KyrSubdIntersectionSkin* skin = Skin();
    for (KyrSubdEdgeCurve* edge : scar) skin->GetScar().Add(edge);
    Share(skin, neighbour, T);
    Share(skin, third, F);
    return skin;
  };
  KyrSubdIntersectionSkin* touchingSingle = candidate({border, singleScar});
  KyrSubdIntersectionSkin* adopted = candidate({border});
  KyrSubdIntersectionSkin* later = candidate({border});

  EXPECT_EQ(SubdCodeOf([&] { mine->CompleteVolume(); }), 0x2000du);
  EXPECT_EQ(SkinsOf(mine), (std::vector<KyrSubdIntersectionSkin*>{single, wall, adopted}));
  EXPECT_EQ(adopted->GetSharings().GetCount(), 3);
  EXPECT_EQ(adopted->GetPosition(), KyrSubdPositionKeep);
  EXPECT_EQ(adopted->GetAction(), KyrSubdPositionKeep);
  EXPECT_EQ(adopted->GetToSimplify(), T);
  // The orientation of the adopted use: its use in the neighbour (1) times the wall's use there
  // (-1) times the wall's use here (1).
  EXPECT_EQ(mine->GetComponents()[2]->GetOrientation(), F);
  EXPECT_EQ(wall->GetSharings().GetCount(), 2);
  for (KyrSubdIntersectionSkin* skin : {touchingSingle, later}) {
    EXPECT_EQ(skin->GetSharings().GetCount(), 2);
    EXPECT_NE(skin->GetPosition(), KyrSubdPositionKeep);
  }
}

// A neighbour's skin that continues the free border but is shared only there is no candidate
// below the switch that makes every skin of the neighbour one; a level forced for the switch
// (here 0, which the general level outside a session reaches) lets it be adopted. The forced
// level is read once per process: each row runs in a process of its own.
TEST_F(KyrSubdCompositeShellRelimitTest, CompleteVolume_ASkinSharedOnceFromTheForcedLevelOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // 0 when the skin shared once is adopted, 1 when it is not, 2 on a failure.
  auto run = [&](bool forced) {
    if (forced) KyrOrxVersionningHooks::Force("SewSkin_CompleteVol_Avoid_CPU_Loop", 0);
    KyrSubdCompositeShell* mine = Composite(brep_.MakeOpenShell());
    KyrSubdCompositeShell* neighbour = Composite(brep_.MakeOpenShell());
    KyrSubdIntersectionSkin* single = Skin();
    single->GetScar().Add(EdgeOf(0));
    Share(single, mine);
    KyrSubdIntersectionSkin* wall = Skin();
    wall->GetScar().Add(EdgeOf(1));
    Share(wall, mine, T);
    Share(wall, neighbour, F);
    KyrSubdIntersectionSkin* lone = Skin();
    lone->GetScar().Add(EdgeOf(1));
    Share(lone, neighbour, T);
    if (SubdCodeOf([&] { mine->CompleteVolume(); }) != 0u) std::exit(2);
    const std::vector<KyrSubdIntersectionSkin*> adopted{single, wall, lone};
    const std::vector<KyrSubdIntersectionSkin*> left{single, wall};
    if (SkinsOf(mine) == adopted && lone->GetPosition() == KyrSubdPositionKeep) std::exit(0);
    std::exit(SkinsOf(mine) == left && lone->GetSharings().GetCount() == 1 ? 1 : 2);
  };
  EXPECT_EXIT(run(false), ::testing::ExitedWithCode(1), "") << "no level forced";
  EXPECT_EXIT(run(true), ::testing::ExitedWithCode(0), "") << "level 0 forced";
}

// Below the switch, a candidate whose scar holds the border's key and a key of its own is
// adopted once: its keys toggled, the border holds its own key only, which it would match again
// and toggle back for ever if it stayed a candidate. The run is a child with a time limit, so
// that a scan that never ends fails instead of hanging.
TEST_F(KyrSubdCompositeShellRelimitTest, CompleteVolume_AnAdoptedSkinIsNoCandidateAgain) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  KyrSubdEdgeCurve* singleScar = EdgeOf(0, 0);
  KyrSubdEdgeCurve* border = EdgeOf(0, 1);
  KyrSubdEdgeCurve* ownKey = EdgeOf(0, 2);
  ASSERT_TRUE(singleScar && border && ownKey);
  ASSERT_NE(singleScar->GetClass(), border->GetClass());
  ASSERT_NE(ownKey->GetClass(), border->GetClass());
  ASSERT_NE(ownKey->GetClass(), singleScar->GetClass());
  auto run = [&] {
    alarm(10);
    KyrSubdCompositeShell* mine = Composite(brep_.MakeOpenShell());
    KyrSubdCompositeShell* neighbour = Composite(brep_.MakeOpenShell());
    KyrSubdCompositeShell* third = Composite(brep_.MakeOpenShell());
    KyrSubdIntersectionSkin* single = Skin();
    single->GetScar().Add(singleScar);
    Share(single, mine);
    KyrSubdIntersectionSkin* wall = Skin();
    wall->GetScar().Add(border);
    Share(wall, mine, T);
    Share(wall, neighbour, F);
    KyrSubdIntersectionSkin* toggling = Skin();
    toggling->GetScar().Add(border);
    toggling->GetScar().Add(ownKey);
    Share(toggling, neighbour, T);
    Share(toggling, third, F);
    // The transfer of shared faces then refuses the skin used three times (0x2000d).
    if (SubdCodeOf([&] { mine->CompleteVolume(); }) != 0x2000du) std::exit(2);
    const std::vector<KyrSubdIntersectionSkin*> adopted{single, wall, toggling};
    std::exit(SkinsOf(mine) == adopted && toggling->GetSharings().GetCount() == 3 ? 0 : 3);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

// The sewn shell's orientation is read from its skins: one skin on the cube's faces, the cube's
// shell outer in its volume and turned (-1). Next to an outer shell the sewing expects 1: the
// sewing is impossible; without any adjacent volume the lists are broken.
TEST_F(KyrSubdCompositeShellRelimitTest, BuildVolume_ATurnedShellBesideAnOuterShellCannotBeSewn) {
  KyrVqShell* cubeShell = cube_.shells[0];
  cubeShell->SetLocation(1);
  cubeShell->SetOriVsFederator(-1);
  KyrSubdIntersectionSkin* skin = Skin(KyrSubdPositionKeep);
  skin->AddBoundingFace(cube_.faces[0]->GetSubdFace(), T);
  KyrSubdCompositeShell* sewn = Composite(brep_.MakeOpenShell());
  Share(skin, sewn);
  sewn->SetFaceSource(-1);

  KyrSubdVolume adjacent;
  KyrSubdArrayOccurenceP volumes(0);
  KyrSubdArrayVqShellP outers(0), inners(0);
  outers.Add(cubeShell);
  EXPECT_NE(SubdCodeOf([&] { sewn->BuildVolume(&volumes, &outers, &inners); }), 0u);
  volumes.Add(&adjacent);
  EXPECT_EQ(OperatorErrorOf([&] { sewn->BuildVolume(&volumes, &outers, &inners); }),
            "TopObInBoolImpossibleSewing_ERR_4505");
  // The binding is given back after the orientation was asked.
  EXPECT_NE(sewn->GetShell(), nullptr);
  EXPECT_EQ(sewn->GetShell()->GetComposite(), sewn);
}

// Without a journal in the session nothing is walked: a broken edge list is not even read.
TEST_F(KyrSubdCompositeShellRelimitTest, JournalUndecidedSkins_WithoutJournalDoesNothing) {
  KyrSubdCompositeShell* composite = Composite();
  KyrSubdIntersectionSkin* undecided = Skin(KyrSubdPositionUnknown);
  undecided->GetScar().Add(EdgeOf(0));
  Share(undecided, composite);
  KyrSubdArrayEdgeP broken;
  broken.Add(nullptr);
  KyrSubdArrayArrayEdgePP lists;
  lists.Add(&broken);
  KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
    parameters->_Journal = nullptr;
    parameters->_JournalMode = 1;
    EXPECT_EQ(SubdCodeOf([&] { composite->JournalUndecidedSkins(&lists); }), 0u);
  });
  EXPECT_EQ(SubdCodeOf([&] { composite->JournalUndecidedSkins(&lists); }), 0u);
}

}  // namespace
