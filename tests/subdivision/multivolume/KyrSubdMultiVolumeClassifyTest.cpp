// Decisions on skins from their neighbourhood: the parity of kept neighbours across a scar edge
// for each operation, the damnation of kept skins around suspicious model edges, the settling of
// open lists by scars, and the classification of both operands in a session.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolumeClassifySupport.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;

constexpr KyrSubdPosition OUT = KyrSubdPositionOut;
constexpr KyrSubdPosition IN = KyrSubdPositionIn;
constexpr KyrSubdPosition UNKNOWN = KyrSubdPositionUnknown;
constexpr KyrSubdPosition KEEP = KyrSubdPositionKeep;
constexpr KyrSubdPosition REMOVE = KyrSubdPositionRemove;
constexpr KyrSubdPosition KEEPB = KyrSubdPositionKeepBoundary;

// Two unit cubes side by side: faces 0 (z = 0 of the first), 5 (the shared wall x = 1) and 6
// (z = 0 of the second) meet along one model edge; faces 1, 5 and 7 along another.
class KyrSubdMultiVolumeClassifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cubes_ = brep_.MakeTwoCubes();
    bottom_ = Shared(cubes_.faces[0], cubes_.faces[5]);
    top_ = Shared(cubes_.faces[1], cubes_.faces[5]);
    ASSERT_NE(bottom_, nullptr);
    ASSERT_NE(top_, nullptr);
    ASSERT_EQ(bottom_->GetSubdEdgesCount(), 3);
  }
  void TearDown() override {
    KyrSubdSkinTest::Release(composites_, skins_);
    KyrSubdSettingsHooks::Reset();
  }

  static KyrSubdEdgeCurve* CurveOf(KyrVqFace* face, KyrVqEdge* edge) {
    return KyrSubdSkinTest::CurveOf(face, edge);
  }
  static KyrVqEdge* Shared(KyrVqFace* a, KyrVqFace* b) { return KyrSubdSkinTest::Shared(a, b); }
  // A skin of face `index` at propagated position `position` whose scar runs along `scar`.
  KyrSubdIntersectionSkin* Skin(int index, KyrSubdPosition position,
                                std::vector<KyrVqEdge*> scar = {}) {
    KyrSubdIntersectionSkin& skin = skins_.emplace_back();
    KyrVqFace* face = cubes_.faces[index];
    skin.AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
    for (KyrVqEdge* edge : scar) {
      KyrSubdEdgeCurve* curve = CurveOf(face, edge);
      EXPECT_NE(curve, nullptr);
      curve->BecomeTwin(1);
      skin.SetScarEdgeCurve(curve, 1);
    }
    skin.SetPropagPosiVs3DDisco(position);
    skin.SetPosition(position);
    return &skin;
  }
  // Makes `skin` a component of the composite shell of the shell of volume `volume`.
  void Share(KyrSubdIntersectionSkin* skin, int volume) {
    KyrVqShell* shell = cubes_.shells[volume];
    KyrSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) {
      composite = new KyrSubdCompositeShell();
      composite->SetShell(shell);
      composite->SetImportedSkins(KyrSubdBooleanTrue);
      composites_.push_back(composite);
    }
    auto* component = new KyrSubdComponentShell();
    composite->AppendComponent(component, KyrSubdBooleanTrue);
    skin->AddComponentShell(component);
    composite->SetFaceSource(-1);
  }
  template <class Work>
  static void InSession(Work&& work, KyrSubdOperation operation = KyrSubdOperationUnion) {
    auto* configuration = new KyrSoftwareConfiguration();
    // Released on every way out, the session's errors included.
    struct Release {
      KyrSoftwareConfiguration* held;
      ~Release() { held->Release(); }
    } release{configuration};
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_OperationType = operation;
      work(parameters);
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
  KyrVqEdge* bottom_ = nullptr;
  KyrVqEdge* top_ = nullptr;
  std::deque<KyrSubdIntersectionSkin> skins_;
  std::vector<KyrSubdCompositeShell*> composites_;
};

// The wall's skin (face 5) decides from its neighbours on faces 0 and 6 along the bottom edge.
struct ParityCase {
  const char* name;
  KyrSubdOperation operation;
  KyrSubdPosition first;                  // face 0's skin
  std::optional<KyrSubdPosition> second;  // face 6's skin, none when absent
  bool firstInA, secondInA;               // operand tables (B holds the other ones)
  KyrSubdPosition expected;
};
void PrintTo(const ParityCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdMultiVolumeParityTest : public KyrSubdMultiVolumeClassifyTest,
                                     public ::testing::WithParamInterface<ParityCase> {};

TEST_P(KyrSubdMultiVolumeParityTest, TakeDecisionAnalysingScars_ParityOfKeptNeighbours) {
  const ParityCase& c = GetParam();
  KyrSubdIntersectionSkin* wall = Skin(5, UNKNOWN, {bottom_});
  wall->SetAction(UNKNOWN);
  KyrAdaptiveHashTable a;
  KyrAdaptiveHashTable b;
  KyrSubdIntersectionSkin* first = Skin(0, c.first);
  (c.firstInA ? a : b).Insert(first);
  if (c.second) (c.secondInA ? a : b).Insert(Skin(6, *c.second));
  wall->TakeDecisionAnalysingScars(c.operation, &a, &b);
  EXPECT_EQ(wall->GetPropagPosiVs3DDisco(), c.expected);
  EXPECT_EQ(wall->GetAction(), c.expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

constexpr KyrSubdOperation UNION = KyrSubdOperationUnion;
constexpr KyrSubdOperation INTER = KyrSubdOperationIntersection;
constexpr KyrSubdOperation DIFF = KyrSubdOperationDifference;

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdMultiVolumeParityTest,
    ::testing::Values(
        ParityCase{"UnionOneOut", UNION, OUT, std::nullopt, true, true, KEEP},
        ParityCase{"UnionTwoOut", UNION, OUT, OUT, true, false, REMOVE},
        ParityCase{"UnionOutAndIn", UNION, OUT, IN, true, false, KEEP},
        ParityCase{"UnionUnknownNeighbour", UNION, OUT, UNKNOWN, true, false, UNKNOWN},
        ParityCase{"IntersectionTwoIn", INTER, IN, IN, true, false, REMOVE},
        ParityCase{"IntersectionInAndOut", INTER, IN, OUT, true, false, KEEP},
        ParityCase{"DifferenceOutOfA", DIFF, OUT, std::nullopt, true, true, KEEP},
        ParityCase{"DifferenceOutOfB", DIFF, OUT, std::nullopt, false, false, REMOVE},
        ParityCase{"DifferenceInOfB", DIFF, IN, std::nullopt, false, false, KEEP},
        ParityCase{"DifferenceInOfA", DIFF, IN, std::nullopt, true, true, REMOVE},
        ParityCase{"KeptAndRemoved", UNION, KEEP, REMOVE, true, false, KEEP},
        ParityCase{"TwoBoundariesMakeOne", UNION, KEEPB, KEEPB, true, false, KEEP}),
    [](const ::testing::TestParamInfo<ParityCase>& info) { return std::string(info.param.name); });

TEST_F(KyrSubdMultiVolumeClassifyTest, TakeDecisionAnalysingScars_TablesCodesAndNextScarEdge) {
  KyrSubdIntersectionSkin* wall = Skin(5, UNKNOWN, {bottom_, top_});
  wall->SetAction(UNKNOWN);
  KyrAdaptiveHashTable a;
  KyrAdaptiveHashTable b;
  KyrSubdIntersectionSkin* below = Skin(0, OUT);
  KyrSubdIntersectionSkin* above = Skin(1, OUT);
  b.Insert(above);

  // The neighbour below is in neither table: the bottom edge says nothing, the top one decides.
  wall->TakeDecisionAnalysingScars(UNION, &a, &b);
  EXPECT_EQ(wall->GetAction(), KEEP);
  EXPECT_TRUE(NoOwedMemberMet());

  // A single boundary neighbour is half a kept skin.
  wall->SetAction(UNKNOWN);
  wall->SetPropagPosiVs3DDisco(UNKNOWN);
  a.Insert(below);
  below->SetPropagPosiVs3DDisco(KEEPB);
  EXPECT_EQ(CodeOf([&] { wall->TakeDecisionAnalysingScars(UNION, &a, &b); }), 0x2000du);
  // Delta and the other codes are refused.
  EXPECT_EQ(CodeOf([&] { wall->TakeDecisionAnalysingScars(KyrSubdOperationDelta, &a, &b); }),
            0x2000du);
}

TEST_F(KyrSubdMultiVolumeClassifyTest, DamnationForSkins_SingleKeptAndEnclosedSkins) {
  KyrAdaptiveHashTable classes;
  KyrSubdMultiVolume multiVolume;
  EXPECT_EQ(CodeOf([&] { multiVolume.DamnationForSkins(classes, 0); }), 0x2000du);

  // Flag 0: the only kept skin along the bottom edge goes although its top edge is not
  // suspicious.
  KyrSubdIntersectionSkin* lonely = Skin(5, KEEP, {bottom_, top_});
  Skin(0, REMOVE);
  classes.Insert(bottom_);
  multiVolume.DamnationForSkins(classes, 0);
  EXPECT_EQ(lonely->GetPropagPosiVs3DDisco(), REMOVE);
  EXPECT_EQ(lonely->GetAction(), REMOVE);

  // Flag 1: two kept skins along the bottom edge; the one whose scar lies on suspicious edges
  // only goes, the one with a scar edge elsewhere stays.
  lonely->SetPropagPosiVs3DDisco(KEEP);
  KyrSubdIntersectionSkin* enclosed = Skin(6, KEEP, {bottom_});
  multiVolume.DamnationForSkins(classes, 1);
  EXPECT_EQ(enclosed->GetPropagPosiVs3DDisco(), REMOVE);
  EXPECT_EQ(lonely->GetPropagPosiVs3DDisco(), KEEP);
  classes.Insert(top_);
  multiVolume.DamnationForSkins(classes, 1);
  EXPECT_EQ(lonely->GetPropagPosiVs3DDisco(), REMOVE);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeClassifyTest, EpureLists_SettlesOpenSkinsPassAfterPassOutsideDelta) {
  KyrSubdMultiVolume first;
  KyrSubdMultiVolume second;
  first.AddVolume(cubes_.volumes[0]->GetSubdVolume());
  second.AddVolume(cubes_.volumes[1]->GetSubdVolume());
  // The skin of face 6 (second operand) and of face 0 (first operand) are each other's only
  // neighbour along the bottom edge: both open, nothing settles; a delta never looks.
  KyrSubdIntersectionSkin* wall = Skin(6, UNKNOWN, {bottom_});
  KyrSubdIntersectionSkin* below = Skin(0, UNKNOWN, {bottom_});
  for (KyrSubdIntersectionSkin* s : {wall, below}) s->SetAction(UNKNOWN);
  Share(below, 0);
  Share(wall, 1);
  KyrSubdArrayIntersectionSkinP listA;
  KyrSubdArrayIntersectionSkinP listB;
  listA.Add(below);
  listB.Add(wall);
  KyrSubdMultiVolume::EpureListsByAnalysingScar(KyrSubdOperationDelta, &first, &second, listA,
                                                listB);
  EXPECT_EQ(listA.GetCount(), 1);
  KyrSubdMultiVolume::EpureListsByAnalysingScar(UNION, &first, &second, listA, listB);
  EXPECT_EQ(listA.GetCount(), 1);
  EXPECT_EQ(listB.GetCount(), 1);
  EXPECT_EQ(wall->GetAction(), UNKNOWN);

  // Once the skin below is positioned OUT the wall settles (KEEP) and leaves its list; on the
  // next pass the skin below, still open, settles from the kept wall.
  below->SetPropagPosiVs3DDisco(OUT);
  KyrSubdMultiVolume::EpureListsByAnalysingScar(UNION, &first, &second, listA, listB);
  EXPECT_EQ(listB.GetCount(), 0);
  EXPECT_EQ(wall->GetAction(), KEEP);
  EXPECT_EQ(listA.GetCount(), 0);
  EXPECT_EQ(below->GetAction(), KEEP);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The skin of face 6 (second operand) meets the skin of face 0 (first operand, outside) along
// the bottom edge: in a union, an open skin takes KEEP from it; a skin already positioned is
// not offered a decision and keeps its position.
TEST_F(KyrSubdMultiVolumeClassifyTest, TakeDecisionsAnalysingScars_OnlyOpenSkinsDecide) {
  struct Row {
    const char* name;
    KyrSubdPosition start;
    KyrSubdPosition expected;
  };
  for (const Row& row : {Row{"unknown", UNKNOWN, KEEP}, Row{"unset", KyrSubdPositionUnset, KEEP},
                         Row{"inside", IN, IN}, Row{"removed", REMOVE, REMOVE}}) {
    SCOPED_TRACE(row.name);
    KyrSubdMultiVolume first;
    KyrSubdMultiVolume second;
    first.AddVolume(cubes_.volumes[0]->GetSubdVolume());
    second.AddVolume(cubes_.volumes[1]->GetSubdVolume());
    KyrSubdIntersectionSkin* wall = Skin(6, row.start, {bottom_});
    wall->SetAction(row.start);
    KyrSubdIntersectionSkin* below = Skin(0, OUT);
    Share(below, 0);
    Share(wall, 1);
    ForgetOwedMembersMet();
    InSession([&](KyrSubdParameters*) { first.TakeDecisionsAnalysingScars(&second); });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(wall->GetPropagPosiVs3DDisco(), row.expected);
    EXPECT_EQ(wall->GetAction(), row.expected);
    EXPECT_EQ(below->GetPropagPosiVs3DDisco(), OUT);
    KyrSubdSkinTest::Release(composites_, skins_);
    skins_.clear();
  }
}

TEST_F(KyrSubdMultiVolumeClassifyTest, ClassifySkinsAndTreatConficts_UnionKeepsOutAndDamnsOpenSkin) {
  KyrSubdMultiVolume first;
  KyrSubdMultiVolume second;
  first.AddVolume(cubes_.volumes[0]->GetSubdVolume());
  second.AddVolume(cubes_.volumes[1]->GetSubdVolume());
  KyrSubdIntersectionSkin* out = Skin(2, OUT);
  KyrSubdIntersectionSkin* in = Skin(8, IN);
  // Kept for its position, but the only kept skin along its scar edge: damned. The skin removed
  // below it has a scar edge on the far side of its face (x = 2), away from the suspicious edge,
  // so the redemption that comes first cannot take it back to close the edge.
  KyrSubdIntersectionSkin* open = Skin(0, OUT, {bottom_});
  KyrSubdIntersectionSkin* removedBelow =
      Skin(6, IN, {Shared(cubes_.faces[6], cubes_.faces[10])});
  Share(out, 0);
  Share(open, 0);
  Share(in, 1);
  Share(removedBelow, 1);

  EXPECT_EQ(CodeOf([&] { first.ClassifySkinsAndTreatConficts(&second, UNION, 0); }), 0x2000du);
  InSession([&](KyrSubdParameters*) { first.ClassifySkinsAndTreatConficts(&second, UNION, 0); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(out->GetAction(), KEEP);
  EXPECT_EQ(in->GetAction(), REMOVE);
  EXPECT_EQ(removedBelow->GetAction(), REMOVE);
  EXPECT_EQ(open->GetAction(), REMOVE);
  EXPECT_EQ(open->GetPropagPosiVs3DDisco(), REMOVE);
}

// Face 2 of the first cube lies on face 8 of the second (made coincident for the test); their
// skins were both decided KEEPBOUNDARY.
struct ConflictCase {
  const char* name;
  bool inSession;          // the sharing rule needs the level of a session
  int sharings, partnerSharings;
  KyrSubdBoolean preferThis;
  bool keepsThis;
};
void PrintTo(const ConflictCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdMultiVolumeConflictTest : public KyrSubdMultiVolumeClassifyTest,
                                       public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(KyrSubdMultiVolumeConflictTest, TreatKeepBoundaryConflict_KeepsOneOfThePair) {
  const ConflictCase& c = GetParam();
  KyrSubdIntersectionSkin* skin = Skin(2, KEEPB);
  KyrSubdIntersectionSkin* partner = Skin(8, KEEPB);
  for (int i = 0; i < c.sharings; ++i) Share(skin, 0);
  for (int i = 0; i < c.partnerSharings; ++i) Share(partner, 1);
  KyrSubdFace* face = cubes_.faces[2]->GetSubdFace();
  KyrSubdFace* other = cubes_.faces[8]->GetSubdFace();
  face->SetConfusedFace(other);
  other->SetConfusedFace(face);
  KyrSubdArrayIntersectionSkinP removed;
  auto treat = [&] { skin->TreatKeepBoundaryConflict(c.preferThis, &removed); };
  if (c.inSession)
    InSession([&](KyrSubdParameters*) { treat(); });
  else
    treat();
  face->SetConfusedFace(nullptr);
  other->SetConfusedFace(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdIntersectionSkin* kept = c.keepsThis ? skin : partner;
  KyrSubdIntersectionSkin* gone = c.keepsThis ? partner : skin;
  EXPECT_EQ(kept->GetPropagPosiVs3DDisco(), KEEP);
  EXPECT_EQ(kept->GetAction(), KEEP);
  EXPECT_EQ(gone->GetPropagPosiVs3DDisco(), REMOVE);
  ASSERT_EQ(removed.GetCount(), 1);
  EXPECT_EQ(removed[0], gone);
  EXPECT_EQ((c.keepsThis ? face : other)->GetStoredOriVsClass(), KyrSubdBooleanUnset);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdMultiVolumeConflictTest,
    ::testing::Values(
        ConflictCase{"TiePreferThis", false, 1, 1, KyrSubdBooleanTrue, true},
        ConflictCase{"TiePreferOther", false, 1, 1, KyrSubdBooleanFalse, false},
        ConflictCase{"OneSharingWins", true, 1, 2, KyrSubdBooleanFalse, true},
        ConflictCase{"PartnerWithOneSharingWins", true, 2, 1, KyrSubdBooleanTrue, false},
        ConflictCase{"OlderLevelIgnoresSharings", false, 1, 2, KyrSubdBooleanFalse, false}),
    [](const ::testing::TestParamInfo<ConflictCase>& info) { return std::string(info.param.name); });

TEST_F(KyrSubdMultiVolumeClassifyTest, TreatKeepBoundaryConflict_RefusesBrokenPairs) {
  KyrSubdIntersectionSkin* skin = Skin(2, KEEPB);
  KyrSubdIntersectionSkin* partner = Skin(8, OUT);
  // Another decision: nothing to resolve.
  skin->SetPropagPosiVs3DDisco(KEEP);
  skin->TreatKeepBoundaryConflict(KyrSubdBooleanTrue, nullptr);
  EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KEEP);
  // Without confused face, or with a partner that is not KEEPBOUNDARY.
  skin->SetPropagPosiVs3DDisco(KEEPB);
  EXPECT_EQ(CodeOf([&] { skin->TreatKeepBoundaryConflict(KyrSubdBooleanTrue, nullptr); }),
            0x2000du);
  KyrSubdFace* face = cubes_.faces[2]->GetSubdFace();
  face->SetConfusedFace(cubes_.faces[8]->GetSubdFace());
  EXPECT_EQ(CodeOf([&] { skin->TreatKeepBoundaryConflict(KyrSubdBooleanTrue, nullptr); }),
            0x2000du);
  // Two sharings on both sides under the sharing rule.
  partner->SetPropagPosiVs3DDisco(KEEPB);
  Share(skin, 0);
  Share(skin, 0);
  Share(partner, 1);
  Share(partner, 1);
  EXPECT_EQ(CodeOf([&] {
              InSession([&](KyrSubdParameters*) {
                skin->TreatKeepBoundaryConflict(KyrSubdBooleanTrue, nullptr);
              });
            }),
            0x2000du);
  face->SetConfusedFace(nullptr);
}

TEST_F(KyrSubdMultiVolumeClassifyTest, RemoveSingleComponent_LeavesTheCompositeAndIsolates) {
  KyrSubdIntersectionSkin* skin = Skin(2, KEEP);
  EXPECT_EQ(CodeOf([&] { skin->RemoveSingleComponent(); }), 0x2000du);  // no sharing
  Share(skin, 0);
  KyrSubdCompositeShell* composite = cubes_.shells[0]->GetComposite();
  ASSERT_EQ(composite->GetNbComponentShells(), 1);
  KyrSubdBoundingFace* face = skin->GetSharedFaces()[0];
  skin->RemoveSingleComponent();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(skin->GetSharings().GetCount(), 0);
  EXPECT_EQ(composite->GetNbComponentShells(), 0);
  EXPECT_EQ(face->GetShared(), nullptr);
  EXPECT_EQ(face->GetOriVsShared(), KyrSubdBooleanUnset);
  skin->GetSharedFaces().Reset();

  // A skin whose scar is not released cannot be isolated.
  KyrSubdIntersectionSkin* scarred = Skin(3, KEEP, {Shared(cubes_.faces[3], cubes_.faces[0])});
  Share(scarred, 0);
  EXPECT_EQ(CodeOf([&] { scarred->RemoveSingleComponent(); }), 0x2000cu);
}

// The model face is frozen so that the face stays out of the isolation holder: the input model
// is left whole and only the skin's links go. (The scar edge is taken from the neighbour face:
// the frozen face's loops then clean twins that carry no scar.)
TEST_F(KyrSubdMultiVolumeClassifyTest, RemoveAfterHealing_UnlinksFacesAndScarOfALooseSkin) {
  KyrSubdIntersectionSkin* skin = Skin(2, REMOVE);
  KyrSubdEdgeCurve* curve = CurveOf(cubes_.faces[0], Shared(cubes_.faces[2], cubes_.faces[0]));
  curve->BecomeTwin(1);
  skin->SetScarEdgeCurve(curve, 1);
  ASSERT_EQ(curve->GetScarCount(), 1);
  KyrSubdBoundingFace* face = skin->GetSharedFaces()[0];
  KyrVqFace* model = cubes_.faces[2];
  model->SetStateBits(KyrOrxObject::kFrozen1);
  Share(skin, 0);
  EXPECT_EQ(CodeOf([&] { InSession([&](KyrSubdParameters*) { skin->RemoveAfterHealing(); }); }),
            0x2000du);  // still shared
  cubes_.shells[0]->GetComposite()->Isolate();

  // With a mutual duplicate the faces keep their orientation against their shared face.
  KyrSubdIntersectionSkin& twin = skins_.emplace_back();
  skin->SetDuplicate(&twin);
  const KyrSubdBoolean orientation = face->GetOriVsShared();
  InSession([&](KyrSubdParameters*) { skin->RemoveAfterHealing(); });
  model->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(face->GetShared(), nullptr);
  EXPECT_EQ(face->GetOriVsShared(), orientation);
  EXPECT_EQ(twin.GetDuplicate(), nullptr);
  EXPECT_EQ(skin->GetScar().GetCount(), 0);
  EXPECT_EQ(curve->GetScarCount(), 0);
  EXPECT_EQ(curve->GetShared(), nullptr);
  skin->GetSharedFaces().Reset();
}

// The wall (face 5) between the two cubes: its left shell is the first cube's, its right shell
// the second's; the skin lies in the second volume. Without recorded shared-face data, a wall
// skin of two sharings of the first operand counts as inside.
TEST_F(KyrSubdMultiVolumeClassifyTest, ScanSharedFaceData_TwoSharingsWithoutRecordIsInside) {
  KyrSubdIntersectionSkin* wall = Skin(5, IN);
  KyrSubdBoundingFace* face = wall->GetSharedFaces()[0];
  KyrVqShell* left = face->GetLeftShell();
  KyrVqShell* right = face->GetRightShell();
  face->SetLeftShell(cubes_.shells[0]);
  face->SetRightShell(cubes_.shells[1]);
  KyrSubdVolume* second = cubes_.volumes[1]->GetSubdVolume();
  wall->SetContainer(second);
  ASSERT_EQ(wall->GetContainer(), second);

  struct Row {
    const char* name;
    bool inTable;
    int sharings;
    KyrSubdBoolean first, second;
  };
  const Row rows[] = {
      {"OutsideTheTable", false, 2, KyrSubdBooleanFalse, KyrSubdBooleanFalse},
      {"InTableOneSharing", true, 1, KyrSubdBooleanFalse, KyrSubdBooleanFalse},
      {"InTableTwoSharings", true, 2, KyrSubdBooleanFalse, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    while (wall->GetSharings().GetCount() < row.sharings) Share(wall, 0);
    KyrAdaptiveHashTable table;
    if (row.inTable) table.Insert(wall);
    KyrSubdBoolean a = KyrSubdBooleanUnset;
    KyrSubdBoolean b = KyrSubdBooleanUnset;
    wall->ScanSharedFaceData(&a, &b, &table);
    EXPECT_EQ(a, row.first);
    EXPECT_EQ(b, row.second);
  }
  EXPECT_TRUE(NoOwedMemberMet());

  // An undetermined orientation of the face against its skin is refused.
  face->SetOriVsShared(KyrSubdBooleanUnset);
  KyrSubdBoolean a = KyrSubdBooleanUnset;
  KyrSubdBoolean b = KyrSubdBooleanUnset;
  EXPECT_EQ(CodeOf([&] { wall->ScanSharedFaceData(&a, &b, nullptr); }), 0x2000du);
  face->SetOriVsShared(KyrSubdBooleanTrue);
  wall->SetContainer(nullptr);

  // Positioned inside by propagation, the skin has no containing volume: nothing to walk, both
  // flags false, in the table or not (a difference once stopped there with an internal error).
  for (const bool inTable : {false, true}) {
    SCOPED_TRACE(inTable ? "no container, in the table" : "no container");
    KyrAdaptiveHashTable table;
    if (inTable) table.Insert(wall);
    a = b = KyrSubdBooleanUnset;
    wall->ScanSharedFaceData(&a, &b, &table);
    EXPECT_EQ(a, KyrSubdBooleanFalse);
    EXPECT_EQ(b, KyrSubdBooleanFalse);
  }
  face->SetLeftShell(left);
  face->SetRightShell(right);
}

// The wall in the table with two sharings and a record (the first value for the first cube's
// volume, the side the wall's face agrees with, the second for the second's): against that
// volume a value -1 is out, 1 in, 0 on; the other side's -1, read by both walks, is out as well.
// Out against the first volume answers A, and B too when anything is out; in answers A false
// and B when the other side is out; on answers A alone. A record that names neither volume of
// the walk is refused.
TEST_F(KyrSubdMultiVolumeClassifyTest, ScanSharedFaceData_TheRecordOfTheSkinDecides) {
  KyrSubdIntersectionSkin* wall = Skin(5, IN);
  KyrSubdBoundingFace* face = wall->GetSharedFaces()[0];
  KyrVqShell* left = face->GetLeftShell();
  KyrVqShell* right = face->GetRightShell();
  face->SetLeftShell(cubes_.shells[0]);
  face->SetRightShell(cubes_.shells[1]);
  KyrSubdVolume* first = cubes_.volumes[0]->GetSubdVolume();
  KyrSubdVolume* second = cubes_.volumes[1]->GetSubdVolume();
  wall->SetContainer(second);
  while (wall->GetSharings().GetCount() < 2) Share(wall, 0);
  wall->SetPositionPair(KyrSubdPositionOut, KyrSubdPositionOut, first, second);
  KyrSubdSkinSharedFaceData* record = wall->GetSharedFaceData();
  ASSERT_NE(record, nullptr);

  struct Row {
    const char* name;
    int own, other;  // the recorded values for the first volume and for the second
    KyrSubdBoolean a, b;
  };
  const Row rows[] = {
      {"OutAgainstTheFirstInForTheOther", -1, 1, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
      {"OutOnBothSides", -1, -1, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
      {"InWithTheOtherSideOut", 1, -1, KyrSubdBooleanFalse, KyrSubdBooleanTrue},
      {"InOnBothSides", 1, 1, KyrSubdBooleanFalse, KyrSubdBooleanFalse},
      {"OnTheFirst", 0, 1, KyrSubdBooleanTrue, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    record->positions[0] = static_cast<KyrSubdPosition>(row.own);
    record->positions[1] = static_cast<KyrSubdPosition>(row.other);
    KyrAdaptiveHashTable table;
    table.Insert(wall);
    KyrSubdBoolean a = KyrSubdBooleanUnset;
    KyrSubdBoolean b = KyrSubdBooleanUnset;
    wall->ScanSharedFaceData(&a, &b, &table);
    EXPECT_EQ(a, row.a);
    EXPECT_EQ(b, row.b);
    // Outside the table no record counts.
    KyrAdaptiveHashTable empty;
    wall->ScanSharedFaceData(&a, &b, &empty);
    EXPECT_EQ(a, KyrSubdBooleanFalse);
    EXPECT_EQ(b, KyrSubdBooleanFalse);
  }
  EXPECT_TRUE(NoOwedMemberMet());

  record->volumes[0] = record->volumes[1] = nullptr;
  KyrAdaptiveHashTable table;
  table.Insert(wall);
  KyrSubdBoolean a = KyrSubdBooleanUnset;
  KyrSubdBoolean b = KyrSubdBooleanUnset;
  EXPECT_EQ(CodeOf([&] { wall->ScanSharedFaceData(&a, &b, &table); }), 0x2000du);
  wall->SetContainer(nullptr);
  face->SetLeftShell(left);
  face->SetRightShell(right);
}

// The wall and the skin of face 6 across the bottom edge, both lying in the second volume
// between the two cubes' volumes, are one connected set. The skin of face 6 records -1 against
// the first volume and 1 for the second: with the wall of one sharing (its record, none, does
// not count), the scan from the wall answers A and B. With the wall of two sharings and no
// record (inside) beside the record 0 (on) of the other skin, the set contradicts itself.
TEST_F(KyrSubdMultiVolumeClassifyTest, ScanSharedFaceData_TheRecordsAcrossAConnectedSet) {
  KyrSubdIntersectionSkin* wall = Skin(5, IN, {bottom_});
  Skin(0, IN, {bottom_});  // the floor, inside without container: off the interface
  KyrSubdIntersectionSkin* next = Skin(6, IN, {bottom_});
  KyrSubdVolume* first = cubes_.volumes[0]->GetSubdVolume();
  KyrSubdVolume* second = cubes_.volumes[1]->GetSubdVolume();
  KyrVqShell* kept[2][2];
  KyrSubdIntersectionSkin* skins[2] = {wall, next};
  for (int i = 0; i < 2; ++i) {
    KyrSubdBoundingFace* face = skins[i]->GetSharedFaces()[0];
    kept[i][0] = face->GetLeftShell();
    kept[i][1] = face->GetRightShell();
    face->SetLeftShell(cubes_.shells[0]);
    face->SetRightShell(cubes_.shells[1]);
    skins[i]->SetContainer(second);
  }
  while (next->GetSharings().GetCount() < 2) Share(next, 0);
  ASSERT_LT(wall->GetSharings().GetCount(), 2);
  next->SetPositionPair(KyrSubdPositionOut, KyrSubdPositionIn, first, second);
  KyrAdaptiveHashTable table;
  table.Insert(wall);
  table.Insert(next);
  KyrSubdBoolean a = KyrSubdBooleanUnset;
  KyrSubdBoolean b = KyrSubdBooleanUnset;
  wall->ScanSharedFaceData(&a, &b, &table);
  EXPECT_EQ(a, KyrSubdBooleanTrue);
  EXPECT_EQ(b, KyrSubdBooleanTrue);

  while (wall->GetSharings().GetCount() < 2) Share(wall, 0);
  KyrSubdSkinSharedFaceData* record = next->GetSharedFaceData();
  record->positions[0] = record->positions[1] = static_cast<KyrSubdPosition>(0);
  EXPECT_EQ(CodeOf([&] { wall->ScanSharedFaceData(&a, &b, &table); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());

  for (int i = 0; i < 2; ++i) {
    KyrSubdBoundingFace* face = skins[i]->GetSharedFaces()[0];
    face->SetLeftShell(kept[i][0]);
    face->SetRightShell(kept[i][1]);
    skins[i]->SetContainer(nullptr);
  }
}

// The walk from the wall (face 5) across the bottom edge, between the first cube's volume and
// the second's: the skin of face 6, lying in the second volume and facing both, continues it;
// the skin of face 0, positioned inside by propagation and so without a containing volume (a
// difference searches none), lies on no interface and is left out (it once stopped the walk
// with an internal error); a skin positioned outside is left out too.
TEST_F(KyrSubdMultiVolumeClassifyTest, CollectConnectedSkins_OnlySkinsOnTheInterfaceContinue) {
  KyrSubdIntersectionSkin* wall = Skin(5, IN, {bottom_});
  KyrSubdIntersectionSkin* floor = Skin(0, IN, {bottom_});
  KyrSubdIntersectionSkin* next = Skin(6, IN, {bottom_});
  KyrSubdVolume* second = cubes_.volumes[1]->GetSubdVolume();
  KyrSubdOccurence* x = cubes_.shells[0]->GetFederator();
  ASSERT_NE(x, nullptr);
  ASSERT_NE(second, nullptr);
  KyrSubdBoundingFace* face = next->GetSharedFaces()[0];
  KyrVqShell* left = face->GetLeftShell();
  KyrVqShell* right = face->GetRightShell();
  face->SetLeftShell(cubes_.shells[0]);
  face->SetRightShell(cubes_.shells[1]);
  wall->SetContainer(second);
  next->SetContainer(second);
  ASSERT_EQ(floor->GetContainer(), nullptr);

  struct Row {
    const char* name;
    KyrSubdPosition nextPosition;
    bool visited;
    int queued;  // of the skin of face 6
  };
  const Row rows[] = {
      {"inside, on the interface", IN, false, 1},
      {"already visited", IN, true, 0},
      {"outside", OUT, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    next->SetPosition(row.nextPosition);
    KyrSubdArrayIntersectionSkinP visited(5);
    KyrSubdArrayIntersectionSkinP queue(5);
    if (row.visited) visited.Add(next);
    wall->CollectConnectedSkins(&visited, &queue, x, second);
    EXPECT_EQ(queue.GetCount(), row.queued);
    EXPECT_EQ(queue.Find(next) >= 0 ? 1 : 0, row.queued);
    EXPECT_LT(queue.Find(floor), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());

  KyrSubdArrayIntersectionSkinP visited(5);
  EXPECT_EQ(CodeOf([&] { wall->CollectConnectedSkins(&visited, nullptr, x, second); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { wall->CollectConnectedSkins(&visited, &visited, nullptr, second); }),
            0x2000du);
  wall->SetContainer(nullptr);
  next->SetContainer(nullptr);
  face->SetLeftShell(left);
  face->SetRightShell(right);
}

// Boundary skins are treated together, two of them or more; skins at other positions do not
// count, and an empty slot is refused. Skins without scars share no model edge, so none is
// fused and no edge is handed back (the fusion itself: KyrSubdIntersectionSkinFuseTest).
TEST_F(KyrSubdMultiVolumeClassifyTest, TreatBoundarySkins_OnlyTwoBoundarySkinsOrMoreGoOn) {
  const KyrSubdPosition BOUNDARY = KyrSubdPositionBoundary;
  struct Row {
    const char* name;
    std::vector<KyrSubdPosition> positions;
    bool treated;
  };
  const Row rows[] = {
      {"none", {}, false},
      {"one boundary skin among others", {IN, BOUNDARY, OUT}, false},
      {"two boundary skins", {BOUNDARY, IN, BOUNDARY}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayIntersectionSkinP skins(5);
    int face = 0;
    for (KyrSubdPosition position : row.positions) skins.Add(Skin(face++, position));
    KyrSubdArrayEdgeP edges;
    const std::string stop = OwedMemberMetBy([&] { KyrSubdTreatBoundarySkins(&skins, &edges); });
    EXPECT_TRUE(stop.empty()) << stop;
    EXPECT_EQ(edges.GetCount(), 0) << "skins without scars";
  }
  KyrSubdArrayIntersectionSkinP holed(5);
  holed.Add(nullptr);
  KyrSubdArrayEdgeP edges;
  EXPECT_EQ(CodeOf([&] { KyrSubdTreatBoundarySkins(&holed, &edges); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { KyrSubdTreatBoundarySkins(nullptr, &edges); }), 0x2000du);
}

TEST_F(KyrSubdMultiVolumeClassifyTest, ComputeMissedConfusions_UnmatchedSkinsStayInTheirArrays) {
  KyrSubdMultiVolume first;
  KyrSubdMultiVolume second;
  KyrSubdArrayIntersectionSkinP mine;
  KyrSubdArrayIntersectionSkinP theirs;
  EXPECT_EQ(CodeOf([&] { first.ComputeMissedConfusions(nullptr, mine, theirs); }), 0x2000du);
  // A skin without a partner among the other operand's skins: from the level that repairs
  // missed confusions it stays where it is.
  mine.Add(Skin(2, KyrSubdPositionGeomBoundary));
  InSession([&](KyrSubdParameters*) { first.ComputeMissedConfusions(&second, mine, theirs); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(mine.GetCount(), 1);
  mine.Add(nullptr);
  EXPECT_EQ(CodeOf([&] {
              InSession([&](KyrSubdParameters*) {
                first.ComputeMissedConfusions(&second, mine, theirs);
              });
            }),
            0x2000du);
}

// Under its debug switch a failed search saves the model faces of the skins left, a dump per
// array, and the error that stopped it still comes out; the faces are not touched.
TEST_F(KyrSubdMultiVolumeClassifyTest, ComputeMissedConfusions_FailureDumpsTheSkinsAndKeepsItsError) {
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"ComputeMissedConfusions"}).c_str());
  KyrSubdMultiVolume first;
  KyrSubdMultiVolume second;
  KyrSubdArrayIntersectionSkinP mine;
  KyrSubdArrayIntersectionSkinP theirs;
  mine.Add(Skin(2, KyrSubdPositionGeomBoundary));
  mine.Add(nullptr);
  theirs.Add(Skin(3, KyrSubdPositionGeomBoundary));
  theirs.Add(Skin(4, KyrSubdPositionGeomBoundary));
  KyrSubdBoundingFace* occurrence = cubes_.faces[2]->GetSubdFace();
  const int entries = occurrence->GetUpwardTopology().GetCount();
  KyrVqShell* const left = occurrence->GetLeftShell();
  EXPECT_EQ(CodeOf([&] {
              InSession([&](KyrSubdParameters*) {
                first.ComputeMissedConfusions(&second, mine, theirs);
              });
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(occurrence->GetUpwardTopology().GetCount(), entries);
  EXPECT_EQ(occurrence->GetLeftShell(), left);
  const std::vector<std::string> files = {"ComputeMissedConfusions_1.NOrx",
                                          "ComputeMissedConfusions_2.NOrx"};
  ASSERT_EQ(KyrTestModelDump::FilesIn(directory.Path()), files);
  for (const auto& [file, count] : {std::pair{files[0], 1u}, std::pair{files[1], 2u}}) {
    KyrGeoFactory read;
    EXPECT_EQ(KyrTestModelDump::ReadDump(directory.Path() / file, read).size(), count) << file;
  }
}

TEST_F(KyrSubdMultiVolumeClassifyTest, HomogenizeCuttings_UntouchedContentsAreOnlyDishermetised) {
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddVolume(cubes_.volumes[0]->GetSubdVolume());
  KyrSubdArrayOccurenceP occurrences;
  multiVolume.HomogenizeCuttings(&occurrences);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(occurrences.GetCount(), 0);
  multiVolume.AddWire(nullptr);
  EXPECT_EQ(CodeOf([&] { multiVolume.HomogenizeCuttings(&occurrences); }), 0x2000du);
}

TEST_F(KyrSubdMultiVolumeClassifyTest, CheckMultiConfusedOnIV_ClearsFreePairsOnly) {
  struct Row {
    const char* name;
    bool partnerMultiConfused, reported;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"FreePair", true, false, KyrSubdBooleanFalse},
      {"FreeVertexWithoutMultiConfusedMark", false, false, KyrSubdBooleanFalse},
      {"ReportedOntoAnotherEdge", true, true, KyrSubdBooleanTrue},
  };
  KyrSubdMultiVolume first;
  KyrSubdMultiVolume second;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex vertex;
    KyrSubdIntersectionVertex partner;
    KyrSubdIntersectionVertex elsewhere;
    vertex.SetTwin(&partner);
    partner.SetTwin(&vertex);
    vertex.SetMultiConfused(KyrSubdBooleanTrue);
    partner.SetMultiConfused(row.partnerMultiConfused ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    if (row.reported) vertex.MergeReportRings(&elsewhere);
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(&vertex);
    InSession([&](KyrSubdParameters*) { first.CheckMultiConfusedOnIV(&second, &occurrences); });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(vertex.GetMultiConfused(), row.expected);
    if (row.reported) vertex.LeaveReportRing();
    vertex.SetTwin(nullptr);
    partner.SetTwin(nullptr);
  }
  KyrSubdArrayOccurenceP occurrences;
  EXPECT_EQ(CodeOf([&] { first.CheckMultiConfusedOnIV(&second, &occurrences); }), 0x2000du);
}

// The journal is written for the compatible operation, or when every intersection occurrence is
// to be journaled; a free vertex without model cell has nothing to report.
TEST_F(KyrSubdMultiVolumeClassifyTest, BuildIntersectionJournal_OnlyWhenAskedAndNothingWithoutCell) {
  KyrSubdMultiVolume first;
  KyrSubdMultiVolume second;
  KyrSubdIntersectionVertex vertex;
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(&vertex);
  occurrences.Add(nullptr);  // reached only when the journal is written
  KyrOrxJournalList journal;
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    int journalMode;
    bool withJournal;
    unsigned code;
  };
  const Row rows[] = {
      {"UnionWithoutFullJournal", KyrSubdOperationUnion, -1, true, 0u},
      {"NoJournal", KyrSubdOperationCompatible, 1, false, 0u},
      {"CompatibleWalks", KyrSubdOperationCompatible, -1, true, 0x2000du},
      {"FullJournalWalks", KyrSubdOperationUnion, 1, true, 0x2000du},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CodeOf([&] {
                InSession(
                    [&](KyrSubdParameters* parameters) {
                      parameters->_Journal = row.withJournal ? &journal : nullptr;
                      parameters->_JournalMode = row.journalMode;
                      first.BuildIntersectionJournal(&second, &occurrences);
                      parameters->_Journal = nullptr;
                    },
                    row.operation);
              }),
              row.code);
    EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Faces 0, 5 and 6 meet along the bottom edge; faces 0 and 2 along another edge.
TEST_F(KyrSubdMultiVolumeClassifyTest, HealScar_EdgesOfThreeSkinLoopsJoinTheirSkinsScars) {
  KyrSubdIntersectionSkin* below = Skin(0, KEEP);
  KyrSubdIntersectionSkin* wall = Skin(5, KEEP);
  KyrSubdIntersectionSkin* beyond = Skin(6, KEEP);
  KyrSubdIntersectionSkin* front = Skin(2, KEEP);
  KyrSubdArrayIntersectionSkinP skins;
  for (KyrSubdIntersectionSkin* skin : {below, wall, beyond, front}) skins.Add(skin);
  KyrVqEdge* twoSkins = Shared(cubes_.faces[0], cubes_.faces[2]);
  ASSERT_NE(twoSkins, nullptr);
  KyrSubdMultiVolume::HealScarForEdgeInIntersectionSkin(skins);
  EXPECT_TRUE(NoOwedMemberMet());
  for (auto [skin, face] : {std::pair{below, 0}, std::pair{wall, 5}, std::pair{beyond, 6}}) {
    SCOPED_TRACE(face);
    KyrSubdEdgeCurve* curve = CurveOf(cubes_.faces[face], bottom_);
    ASSERT_EQ(skin->GetScar().GetCount(), 1);
    EXPECT_EQ(skin->GetScar()[0], curve);
    EXPECT_EQ(curve->GetScarCount(), 1);
    ASSERT_NE(curve->GetTwinData(), nullptr);
    // The sharing skin is recorded although the edge curve had no twin data before.
    EXPECT_EQ(curve->GetShared(), skin);
    EXPECT_EQ(curve->RetrievePositionVs3DDisconnector(), KyrSubdPositionUnknown);
  }
  EXPECT_EQ(front->GetScar().GetCount(), 0);
  EXPECT_EQ(CurveOf(cubes_.faces[2], twoSkins)->GetTwinData(), nullptr);

  // Once healed, a second pass changes nothing; a null skin is refused.
  KyrSubdMultiVolume::HealScarForEdgeInIntersectionSkin(skins);
  EXPECT_EQ(wall->GetScar().GetCount(), 1);
  skins.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdMultiVolume::HealScarForEdgeInIntersectionSkin(skins); }),
            0x2000du);
  for (KyrSubdIntersectionSkin* skin : {below, wall, beyond}) skin->TakeOffScars();
}

TEST_F(KyrSubdMultiVolumeClassifyTest, CleanLoopScars_NeedsTheFacesSkinAndAsksEachLoop) {
  KyrSubdBoundingFace* face = cubes_.faces[2]->GetSubdFace();
  EXPECT_EQ(CodeOf([&] { face->CleanLoopScars(); }), 0x2000du);
  Skin(2, REMOVE);
  // Each loop cleans its edges' scars: edge curves without twin data are on no scar and only
  // drop their adjacent links.
  ForgetOwedMembersMet();
  EXPECT_EQ(CodeOf([&] { face->CleanLoopScars(); }), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Face 2 lies on face 8 (confused) and face 3 is flattened on it; the skins of faces 2 and 8
// agree in membership of the table, the flattened skin takes the decision of its neighbour on
// face 1 across the edge they share.
TEST_F(KyrSubdMultiVolumeClassifyTest, SimplifyFlattenedSituation_PairGoesAndTheOddSkinFollows) {
  KyrSubdIntersectionSkin* skin = Skin(2, KyrSubdPositionBoundary);
  KyrSubdIntersectionSkin* confused = Skin(8, KyrSubdPositionBoundary);
  KyrVqEdge* edge = Shared(cubes_.faces[3], cubes_.faces[1]);
  ASSERT_NE(edge, nullptr);
  KyrSubdIntersectionSkin* flattened = Skin(3, KyrSubdPositionBoundary, {edge});
  KyrSubdIntersectionSkin* neighbour = Skin(1, KEEP, {edge});
  KyrSubdFace* face = cubes_.faces[2]->GetSubdFace();
  face->SetConfusedFace(cubes_.faces[8]->GetSubdFace());
  face->SetFlattenedFace(cubes_.faces[3]->GetSubdFace());
  KyrAdaptiveHashTable table;
  table.Insert(skin);
  table.Insert(confused);
  skin->SimplifyFlattenedSituation(&table);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), REMOVE);
  EXPECT_EQ(confused->GetAction(), REMOVE);
  EXPECT_EQ(flattened->GetPropagPosiVs3DDisco(), KEEP);
  EXPECT_EQ(flattened->GetAction(), KEEP);

  // A neighbour of the other membership gives nothing: the odd skin is removed.
  table.Insert(neighbour);
  skin->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
  skin->SimplifyFlattenedSituation(&table);
  EXPECT_EQ(flattened->GetPropagPosiVs3DDisco(), REMOVE);

  // All three of one membership cannot be told apart.
  table.Insert(flattened);
  skin->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
  EXPECT_EQ(CodeOf([&] { skin->SimplifyFlattenedSituation(&table); }), 0x2000du);
  face->SetConfusedFace(nullptr);
  face->SetFlattenedFace(nullptr);
  for (KyrSubdIntersectionSkin* s : {flattened, neighbour}) s->TakeOffScars();
}

// Faces 2 and 8 (y = 0 of each cube) are coplanar and both face outwards the same way.
TEST_F(KyrSubdMultiVolumeClassifyTest, SideOfFirstFace_SignOfTheNormalsOfTheCoincidentFaces) {
  KyrSubdIntersectionSkin* skin = Skin(2, KEEPB);
  EXPECT_EQ(CodeOf([&] { skin->SideOfFirstFace(); }), 0x2000du);  // no confused face
  KyrSubdFace* face = cubes_.faces[2]->GetSubdFace();
  face->SetConfusedFace(cubes_.faces[8]->GetSubdFace());
  int side = 0;
  const unsigned code = CodeOf([&] { side = skin->SideOfFirstFace(); });
  face->SetConfusedFace(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(side, 1);
}

// A face laid over face 2 (the square y = 0 of the first cube, outward normal -y), made on the
// same plane with the orientation of the row: its normal at the edges is -y or +y, while the
// edge tangent lies in both faces. The side follows the sign of the product of the two normals,
// -1 for a face running the other way; the product of a normal with the edge tangent would be 0
// for every coincident face and could not tell them apart.
TEST_F(KyrSubdMultiVolumeClassifyTest, SideOfFirstFace_ACoincidentFaceRunningTheOtherWay) {
  struct Row {
    const char* name;
    short orientation;
    int side;
  };
  for (const Row& row : {Row{"the same way", 1, 1}, Row{"the other way", -1, -1}}) {
    SCOPED_TRACE(row.name);
    KyrVqFace* over = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                                     row.orientation);
    ASSERT_NE(over, nullptr);
    KyrSubdIntersectionSkin* skin = Skin(2, KEEPB);
    KyrSubdFace* face = cubes_.faces[2]->GetSubdFace();
    face->SetConfusedFace(over->GetSubdFace());
    ForgetOwedMembersMet();
    int side = 0;
    const unsigned code = CodeOf([&] { side = skin->SideOfFirstFace(); });
    face->SetConfusedFace(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(side, row.side);
  }
}

// Faces 2 and 8 again, their normals the same way, each bounding its cube on the side the row
// says: a face of a body made by an earlier boolean may bound its material on its right (a face
// of the tool kept reversed in a difference). The side compares the materials: the materials on
// opposite sides of one plane give -1 whatever way the normals run.
TEST_F(KyrSubdMultiVolumeClassifyTest, SideOfFirstFace_FollowsTheSideOfEachFaceMaterial) {
  struct Row {
    const char* name;
    bool firstOnRight;
    bool secondOnRight;
    int side;
  };
  for (const Row& row : {Row{"both on the left", false, false, 1},
                         Row{"the first on its right", true, false, -1},
                         Row{"the second on its right", false, true, -1},
                         Row{"both on the right", true, true, 1}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionSkin* skin = Skin(2, KEEPB);
    auto* face = static_cast<KyrSubdBoundingFace*>(cubes_.faces[2]->GetSubdFace());
    auto* confused = static_cast<KyrSubdBoundingFace*>(cubes_.faces[8]->GetSubdFace());
    KyrVqShell* held[2][2] = {{face->GetLeftShell(), face->GetRightShell()},
                              {confused->GetLeftShell(), confused->GetRightShell()}};
    auto place = [](KyrSubdBoundingFace* bounding, KyrVqShell* shell, bool onRight) {
      bounding->SetLeftShell(onRight ? nullptr : shell);
      bounding->SetRightShell(onRight ? shell : nullptr);
    };
    place(face, cubes_.shells[0], row.firstOnRight);
    place(confused, cubes_.shells[1], row.secondOnRight);
    face->SetConfusedFace(confused);
    ForgetOwedMembersMet();
    int side = 0;
    const unsigned code = CodeOf([&] { side = skin->SideOfFirstFace(); });
    face->SetConfusedFace(nullptr);
    face->SetLeftShell(held[0][0]);
    face->SetRightShell(held[0][1]);
    confused->SetLeftShell(held[1][0]);
    confused->SetRightShell(held[1][1]);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(side, row.side);
  }
}

}  // namespace

namespace {

// A skin whose scar runs twice along one model edge learns nothing from it: the wall's scar
// holds its own curve of the bottom edge and the bottom face's; its OUT neighbours there would
// keep it in a union, but no decision comes and the skin stays as it was.
TEST_F(KyrSubdMultiVolumeClassifyTest, TakeDecisionAnalysingScars_NoneFromAModelEdgeMetTwice) {
  KyrSubdIntersectionSkin* wall = Skin(5, UNKNOWN, {bottom_});
  wall->SetAction(UNKNOWN);
  KyrSubdEdgeCurve* again = CurveOf(cubes_.faces[0], bottom_);
  ASSERT_NE(again, nullptr);
  again->BecomeTwin(1);
  wall->SetScarEdgeCurve(again, 1);
  KyrSubdIntersectionSkin* beyond = Skin(6, OUT);
  KyrAdaptiveHashTable a;
  KyrAdaptiveHashTable b;
  b.Insert(beyond);
  wall->TakeDecisionAnalysingScars(UNION, &a, &b);
  EXPECT_EQ(wall->GetAction(), UNKNOWN);
  EXPECT_EQ(wall->GetPropagPosiVs3DDisco(), UNKNOWN);
  EXPECT_TRUE(NoOwedMemberMet());
  // With its own curve alone the same neighbour keeps it.
  wall->SetScarEdgeCurve(again, -1);
  again->TakeOffScarIS(wall);
  again->SetShared(nullptr);
  wall->TakeDecisionAnalysingScars(UNION, &a, &b);
  EXPECT_EQ(wall->GetAction(), KEEP);
}

}  // namespace
