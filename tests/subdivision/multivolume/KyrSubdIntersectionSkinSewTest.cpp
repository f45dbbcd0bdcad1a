// Sewing of a skin across its scar: the continuing neighbour is kept and joins the composite
// shell being sewn, the neighbour on the skin's own side is removed, decided neighbours must
// agree, and a skin without scar or without usable scar edge is refused.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolumeClassifySupport.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

using KyrSubdTest::CodeOf;

// The message of the operator error that `work` raises, empty when none.
std::string OperatorErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrTopOpInError& error) {
    return error.GetMessageId();
  }
  return "";
}

// On the unit cube, face 2 (y = 0) and face 0 (z = 0) share one model edge with two curves.
class KyrSubdIntersectionSkinSewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    edge_ = Shared(cube_.faces[2], cube_.faces[0]);
    ASSERT_NE(edge_, nullptr);
    ASSERT_EQ(edge_->GetSubdEdgesCount(), 2);
  }
  void TearDown() override {
    KyrSubdSkinTest::Release(composites_, skins_);
    for (auto& [curve, orientation] : flipped_) curve->SetOriVsClass(orientation);
    KyrSubdSettingsHooks::Reset();
  }
  static KyrSubdEdgeCurve* CurveOf(KyrVqFace* face, KyrVqEdge* edge) {
    return KyrSubdSkinTest::CurveOf(face, edge);
  }
  static KyrVqEdge* Shared(KyrVqFace* a, KyrVqFace* b) { return KyrSubdSkinTest::Shared(a, b); }
  KyrSubdIntersectionSkin* Skin(int index, KyrSubdPosition position, bool scar) {
    KyrSubdIntersectionSkin& skin = skins_.emplace_back();
    KyrVqFace* face = cube_.faces[index];
    skin.AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
    KyrSubdEdgeCurve* curve = CurveOf(face, edge_);
    curve->BecomeTwin(1);
    if (scar) skin.SetScarEdgeCurve(curve, 1);
    skin.SetPropagPosiVs3DDisco(position);
    skin.SetAction(position);
    return &skin;
  }
  // A composite shell on a shell of its own holding `skin` with orientation 1.
  KyrSubdCompositeShell* CompositeOf(KyrSubdIntersectionSkin* skin) {
    auto* composite = new KyrSubdCompositeShell();
    composites_.push_back(composite);
    auto* component = new KyrSubdComponentShell();
    composite->AppendComponent(component, KyrSubdBooleanTrue);
    skin->AddComponentShell(component);
    return composite;
  }
  void Flip(KyrSubdEdgeCurve* curve) {
    const KyrSubdBoolean orientation = curve->GetOriVsClass();
    flipped_.emplace_back(curve, orientation);
    curve->SetOriVsClass(orientation == KyrSubdBooleanTrue ? KyrSubdBooleanFalse
                                                           : KyrSubdBooleanTrue);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqEdge* edge_ = nullptr;
  KyrSubdMultiVolume multiVolume_;
  std::deque<KyrSubdIntersectionSkin> skins_;
  std::vector<KyrSubdCompositeShell*> composites_;
  std::vector<std::pair<KyrSubdEdgeCurve*, KyrSubdBoolean>> flipped_;
};

TEST_F(KyrSubdIntersectionSkinSewTest, ContinuingNeighbourIsKeptAndJoinsTheComposite) {
  KyrSubdIntersectionSkin* sewn = Skin(2, KyrSubdPositionKeep, true);
  KyrSubdIntersectionSkin* across = Skin(0, KyrSubdPositionUnknown, false);
  KyrSubdCompositeShell* composite = CompositeOf(sewn);
  // On a closed shell the two faces run the edge on opposite sides.
  EXPECT_EQ(sewn->GetSharedFaces()[0]->GetShared(), sewn);
  EXPECT_EQ(sewn->Sew(&multiVolume_, composite, KyrSubdBooleanFalse), -1);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(across->GetPropagPosiVs3DDisco(), KyrSubdPositionKeep);
  EXPECT_EQ(across->GetAction(), KyrSubdPositionKeep);
  EXPECT_EQ(across->GetToSimplify(), KyrSubdBooleanTrue);
  EXPECT_EQ(sewn->GetToSimplify(), KyrSubdBooleanTrue);
  ASSERT_EQ(composite->GetNbComponentShells(), 2);
  KyrSubdComponentShell* joined = composite->GetComponents()[1];
  EXPECT_EQ(joined->GetSkin(), across);
  EXPECT_EQ(joined->GetOrientation(), KyrSubdBooleanFalse);
  ASSERT_EQ(across->GetSharings().GetCount(), 1);

  // Met again, the kept neighbour would merge two composite shells, which needs it shared by
  // two of them.
  EXPECT_EQ(CodeOf([&] { sewn->Sew(&multiVolume_, composite, KyrSubdBooleanTrue); }), 0x2000du);
  EXPECT_EQ(composite->GetNbComponentShells(), 2);
}

TEST_F(KyrSubdIntersectionSkinSewTest, NeighbourOnTheSameSideIsRemovedAndDecisionsMustAgree) {
  struct Row {
    const char* name;
    bool sameSide;
    KyrSubdPosition neighbour;
    KyrSubdPosition expected;  // UNSET: the sewing is impossible
  };
  const Row rows[] = {
      {"SameSideUnknown", true, KyrSubdPositionUnknown, KyrSubdPositionRemove},
      {"SameSideRemoved", true, KyrSubdPositionRemove, KyrSubdPositionRemove},
      {"SameSideKept", true, KyrSubdPositionKeep, KyrSubdPositionUnset},
      {"ContinuingRemoved", false, KyrSubdPositionRemove, KyrSubdPositionUnset},
      {"ContinuingOut", false, KyrSubdPositionOut, KyrSubdPositionUnset},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionSkin* sewn = Skin(2, KyrSubdPositionKeep, true);
    KyrSubdIntersectionSkin* across = Skin(0, row.neighbour, false);
    KyrSubdCompositeShell* composite = CompositeOf(sewn);
    if (row.sameSide) Flip(CurveOf(cube_.faces[0], edge_));
    if (row.expected == KyrSubdPositionUnset) {
      EXPECT_EQ(OperatorErrorOf([&] { sewn->Sew(&multiVolume_, composite, KyrSubdBooleanTrue); }),
                "TopObInBoolImpossibleSewing_ERR_4505");
    } else {
      EXPECT_EQ(sewn->Sew(&multiVolume_, composite, KyrSubdBooleanTrue), -1);
      EXPECT_EQ(across->GetPropagPosiVs3DDisco(), row.expected);
      EXPECT_EQ(composite->GetNbComponentShells(), 1);
    }
    EXPECT_TRUE(NoOwedMemberMet());
    // The next row starts from fresh skins and sides.
    for (auto& [curve, orientation] : flipped_) curve->SetOriVsClass(orientation);
    flipped_.clear();
    KyrSubdSkinTest::Release(composites_, skins_);
    skins_.clear();
  }
}

TEST_F(KyrSubdIntersectionSkinSewTest, RefusesASkinWithoutScarOrWithoutNeighbour) {
  KyrSubdIntersectionSkin* bare = Skin(2, KyrSubdPositionKeep, false);
  KyrSubdCompositeShell* composite = CompositeOf(bare);
  EXPECT_EQ(OperatorErrorOf([&] { bare->Sew(&multiVolume_, composite, KyrSubdBooleanTrue); }),
            "TopOpInSewSkinBoundaryNoLaid_ERR_6451");
  EXPECT_EQ(CodeOf([&] { bare->Sew(nullptr, composite, KyrSubdBooleanTrue); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { bare->Sew(&multiVolume_, nullptr, KyrSubdBooleanTrue); }), 0x2000du);
  // A neighbour curve without twin data.
  KyrSubdIntersectionSkin* sewn = Skin(2, KyrSubdPositionKeep, true);
  KyrSubdEdgeCurve* other = CurveOf(cube_.faces[0], edge_);
  ASSERT_EQ(other->GetTwinData(), nullptr);
  EXPECT_EQ(CodeOf([&] { sewn->Sew(&multiVolume_, CompositeOf(sewn), KyrSubdBooleanTrue); }),
            0x2000du);
}

// The neighbour across the scar is already kept, shared by a free composite shell of the
// multi-volume and by another one: the sewn composite shell merges into the free one.
TEST_F(KyrSubdIntersectionSkinSewTest, KeptNeighbourInAFreeCompositeShell_MergesIntoIt) {
  KyrSubdIntersectionSkin* sewn = Skin(2, KyrSubdPositionKeep, true);
  KyrSubdIntersectionSkin* across = Skin(0, KyrSubdPositionKeep, false);
  KyrSubdCompositeShell* composite = CompositeOf(sewn);
  composite->SetShell(cube_.shells[0]);
  KyrVqShell* freeShell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrVqShell* otherShell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrSubdCompositeShell* target = CompositeOf(across);
  target->SetShell(freeShell);
  KyrSubdCompositeShell* other = CompositeOf(across);
  other->SetShell(otherShell);
  multiVolume_.AddShell(freeShell);

  EXPECT_EQ(sewn->Sew(&multiVolume_, composite, KyrSubdBooleanFalse), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  // The sewn skin now has a component shell of orientation -1 in the free composite shell, and
  // its face moved to that composite's shell.
  ASSERT_EQ(sewn->GetSharings().GetCount(), 2);
  KyrSubdComponentShell* moved = sewn->GetSharings()[1];
  EXPECT_EQ(moved->GetOwner(), target);
  EXPECT_EQ(moved->GetOrientation(), KyrSubdBooleanFalse);
  EXPECT_EQ(freeShell->GetNbFaces(), 1);
  EXPECT_EQ(other->GetNbComponentShells(), 1);
}

}  // namespace

namespace {

// Two more edge curves on the sewn skin's scar model edge make it non-manifold (three
// neighbours): it is passed over, and with no manifold scar edge left the sewing has nothing
// to go by, the internal error; the neighbour across is left undecided.
TEST_F(KyrSubdIntersectionSkinSewTest, NonManifoldScarEdgesOnly_AreRefused) {
  KyrSubdIntersectionSkin* sewn = Skin(2, KyrSubdPositionKeep, true);
  KyrSubdIntersectionSkin* across = Skin(0, KyrSubdPositionUnknown, false);
  KyrSubdCompositeShell* composite = CompositeOf(sewn);
  KyrSubdEdgeCurve* extra[2];
  for (KyrSubdEdgeCurve*& curve : extra) {
    curve = new KyrSubdEdgeCurve();
    curve->BecomeTwin(1);
    edge_->LinkOccurence(curve);
  }
  ASSERT_EQ(edge_->GetSubdEdgesCount(), 4);
  EXPECT_NE(CodeOf([&] { sewn->Sew(&multiVolume_, composite, KyrSubdBooleanTrue); }), 0u);
  EXPECT_EQ(across->GetPropagPosiVs3DDisco(), KyrSubdPositionUnknown);
  EXPECT_EQ(composite->GetNbComponentShells(), 1);
  for (KyrSubdEdgeCurve* curve : extra) {
    edge_->RemoveOccurence(curve, 0);
    curve->CleanTwin(KyrSubdBooleanFalse);
    curve->IsolateAndDelete();
  }
}

}  // namespace

namespace {

// A scar edge with a continuing neighbour and none on the same side is reported deleted into
// the session's journal: from the shell-against-shell journal level on, with a journal in
// reporting mode 1; otherwise nothing is reported.
struct JournalRow {
  const char* name;
  bool older;
  bool withJournal;
  int mode;
  int items;
};
void PrintTo(const JournalRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIntersectionSkinSewJournalTest : public KyrSubdIntersectionSkinSewTest,
                                              public ::testing::WithParamInterface<JournalRow> {};

TEST_P(KyrSubdIntersectionSkinSewJournalTest, ScarEdgeDeletion_ReportedFromItsLevelOnly) {
  const JournalRow& row = GetParam();
  KyrSubdIntersectionSkin* sewn = Skin(2, KyrSubdPositionKeep, true);
  KyrSubdIntersectionSkin* across = Skin(0, KyrSubdPositionUnknown, false);
  KyrSubdCompositeShell* composite = CompositeOf(sewn);
  auto* configuration = new KyrSoftwareConfiguration();
  if (row.older)
    configuration->SetOrxLevel("Orx_Versionning_OptimizeFaceFaceOnIdenticalSurfaces",
                               KyrOrxVersionLevel_Sewing_JournalShellShell - 1);
  KyrOrxJournalList journal;
  int result = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    parameters->_Journal = row.withJournal ? &journal : nullptr;
    parameters->_JournalMode = row.mode;
    result = sewn->Sew(&multiVolume_, composite, KyrSubdBooleanTrue);
    parameters->_Journal = nullptr;
  });
  configuration->Release();
  EXPECT_EQ(result, -1);
  EXPECT_EQ(across->GetPropagPosiVs3DDisco(), KyrSubdPositionKeep);
  EXPECT_EQ(journal.GetNumberOfChildren(), row.items);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdIntersectionSkinSewJournalTest,
    ::testing::Values(JournalRow{"Reported", false, true, 1, 1},
                      JournalRow{"OlderLevel", true, true, 1, 0},
                      JournalRow{"OtherMode", false, true, 0, 0},
                      JournalRow{"NoJournal", false, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
