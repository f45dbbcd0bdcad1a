// The classification of an intersection skin for a boolean operation and its positioning
// against the other operand's multi-volume.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrListTypes.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPosFaceVsVolAtt.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSkinContactScope.h"
#include "KyrSubdVolume.h"
#include "KyrSubdVolumeIndexScope.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

constexpr KyrSubdPosition OUT = KyrSubdPositionOut;
constexpr KyrSubdPosition IN = KyrSubdPositionIn;
constexpr KyrSubdPosition KEEP = KyrSubdPositionKeep;
constexpr KyrSubdPosition REMOVE = KyrSubdPositionRemove;
constexpr KyrSubdOperation INTER = KyrSubdOperationIntersection;
constexpr KyrSubdOperation UNION = KyrSubdOperationUnion;
constexpr KyrSubdOperation DIFF = KyrSubdOperationDifference;
constexpr KyrSubdOperation DELTA = KyrSubdOperationDelta;

// A skin made of one face of a box (bounded by four model edges), shared by `sharings`
// component shells of composite shells bound to no shell.
class ClassifiedSkin {
 public:
  ClassifiedSkin(KyrSubdBoundingFace* face, int sharings) {
    if (face) skin_.AddBoundingFace(face, KyrSubdBooleanTrue);
    for (int i = 0; i < sharings; ++i) {
      auto* component = new KyrSubdComponentShell();
      skin_.AddComponentShell(component);
      owners_[i].AppendComponent(component, i ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
      components_.push_back(component);
    }
  }
  ~ClassifiedSkin() {
    for (KyrSubdComponentShell* component : components_) skin_.RemoveComponentShell(component);
    for (KyrSubdCompositeShell& owner : owners_) owner.ReleaseComponents();
  }
  KyrSubdIntersectionSkin& operator*() { return skin_; }
  KyrSubdIntersectionSkin* operator->() { return &skin_; }

 private:
  KyrSubdIntersectionSkin skin_;
  KyrSubdCompositeShell owners_[2];
  std::vector<KyrSubdComponentShell*> components_;
};

class KyrSubdIntersectionSkinClassifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    box_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    SetFactory(&factory_);  // points inside faces are found in the engine-wide factory
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSubdBoundingFace* Face(int i) { return box_.faces[i]->GetSubdFace(); }

  // Runs `work` in a union session of a default configuration (the geometry needs one).
  template <class Work>
  static void InSession(Work&& work) {
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_OperationType = KyrSubdOperationUnion;
      work();
    });
    configuration->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid box_;
};

struct Row {
  KyrSubdOperation operation;
  KyrSubdPosition position;
  int sharings;
  bool inTable;
  bool inVolume;
  unsigned char flag;
  KyrSubdPosition expected;
};

// Every decision the operations take from an inside or outside position.
const Row kRows[] = {
    // A skin of a free shell.
    {UNION, OUT, 1, false, false, 0, KEEP},
    {UNION, IN, 1, false, false, 0, REMOVE},
    {INTER, IN, 1, false, false, 0, KEEP},
    {INTER, OUT, 1, false, false, 0, REMOVE},
    {DIFF, OUT, 1, true, false, 0, KEEP},
    {DIFF, OUT, 1, false, false, 0, REMOVE},
    {DIFF, IN, 1, true, false, 0, REMOVE},
    {DELTA, OUT, 1, false, false, 0, KEEP},
    {DELTA, IN, 1, true, false, 0, KEEP},
    // One sharing: union keeps OUT, intersection IN, A-B A's OUT and B's IN.
    {UNION, OUT, 1, true, true, 0, KEEP},
    {UNION, OUT, 1, false, true, 0, KEEP},
    {UNION, IN, 1, true, true, 0, REMOVE},
    {UNION, IN, 1, false, true, 0, REMOVE},
    {INTER, IN, 1, true, true, 0, KEEP},
    {INTER, IN, 1, false, true, 0, KEEP},
    {INTER, OUT, 1, true, true, 0, REMOVE},
    {INTER, OUT, 1, false, true, 0, REMOVE},
    {DIFF, OUT, 1, true, true, 0, KEEP},
    {DIFF, OUT, 1, false, true, 0, REMOVE},
    {DIFF, IN, 1, true, true, 0, REMOVE},
    {DIFF, IN, 1, false, true, 0, KEEP},
    {DELTA, OUT, 1, true, true, 0, KEEP},
    {DELTA, OUT, 1, false, true, 0, KEEP},
    {DELTA, IN, 1, true, true, 0, KEEP},
    {DELTA, IN, 1, false, true, 0, KEEP},
    {KyrSubdOperationSewing, OUT, 1, true, true, 0, REMOVE},
    // Two sharings (an internal wall): a union keeps it whatever its position.
    {UNION, OUT, 2, false, true, 0, KEEP},
    {UNION, IN, 2, true, true, 0, KEEP},
    {INTER, IN, 2, false, true, 0, KEEP},
    {INTER, OUT, 2, false, true, 0, REMOVE},
    {DELTA, OUT, 2, false, true, 0, KEEP},
    {DELTA, IN, 2, false, true, 0, REMOVE},
    {DIFF, OUT, 2, true, true, 0, KEEP},
    {DIFF, OUT, 2, false, true, 0, REMOVE},
    {DIFF, IN, 2, true, true, 0, REMOVE},
    {DIFF, IN, 2, false, true, 0, REMOVE},
    // With the flag set, or with three sharings, a wall goes.
    {UNION, OUT, 2, false, true, 1, REMOVE},
    {UNION, OUT, 0, false, true, 0, REMOVE},
};

TEST_F(KyrSubdIntersectionSkinClassifyTest,
       ClassifySkin_DecidesByOperationPositionSharingsAndTable) {
  int i = 0;
  for (const Row& row : kRows) {
    SCOPED_TRACE(::testing::Message() << "row " << i++);
    ClassifiedSkin skin(Face(0), row.sharings);
    skin->SetPropagPosiVs3DDisco(row.position);
    skin->SetPosition(row.position);
    KyrAdaptiveHashTable table;
    if (row.inTable) table.Insert(&*skin);
    skin->ClassifySkin(row.operation, &table,
                       row.inVolume ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, nullptr, row.flag);
    EXPECT_EQ(skin->GetAction(), row.expected);
    EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), row.expected);
    // The classification writes decisions only; the position found before stays.
    EXPECT_EQ(skin->GetPosition(), row.position);
  }
}

TEST_F(KyrSubdIntersectionSkinClassifyTest,
       ClassifySkin_LeavesUndecidedSkinsAndRemovesRegularOnes) {
  // A propagated UNKNOWN (and any code that is no position) is left untouched.
  for (KyrSubdPosition untouched :
       {KyrSubdPositionUnknown, KyrSubdPositionUnset, KyrSubdPositionGeomBoundary, KEEP, REMOVE}) {
    ClassifiedSkin skin(Face(0), 1);
    skin->SetPropagPosiVs3DDisco(untouched);
    skin->ClassifySkin(UNION, nullptr, KyrSubdBooleanTrue, nullptr, 0);
    EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), untouched);
    EXPECT_EQ(skin->GetAction(), KyrSubdPositionUnset);
  }
  // A skin without a face bounded by two model edges or more goes, whatever the operation.
  ClassifiedSkin bare(nullptr, 1);
  bare->SetPropagPosiVs3DDisco(OUT);
  bare->ClassifySkin(UNION, nullptr, KyrSubdBooleanTrue, nullptr, 0);
  EXPECT_EQ(bare->GetAction(), REMOVE);
  EXPECT_EQ(bare->GetPropagPosiVs3DDisco(), REMOVE);
}

TEST_F(KyrSubdIntersectionSkinClassifyTest, ClassifySkin_BoundarySkinNeedsAFaceOfTheOtherOperand) {
  // In the table: exactly one face, with a confused face of the other operand.
  ClassifiedSkin twoFaces(Face(0), 1);
  twoFaces->AddBoundingFace(Face(1), KyrSubdBooleanTrue);
  twoFaces->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
  KyrAdaptiveHashTable table;
  table.Insert(&*twoFaces);
  EXPECT_EQ(CodeOf([&] { twoFaces->ClassifySkin(INTER, &table, KyrSubdBooleanTrue, nullptr, 0); }),
            0x2000du);
  ClassifiedSkin lonely(Face(2), 1);
  lonely->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
  table.Insert(&*lonely);
  EXPECT_EQ(CodeOf([&] { lonely->ClassifySkin(INTER, &table, KyrSubdBooleanTrue, nullptr, 0); }),
            0x2000du);
  // Not in the table: neither a confused nor a flattened face is an inconsistency.
  EXPECT_EQ(CodeOf([&] { lonely->ClassifySkin(INTER, nullptr, KyrSubdBooleanTrue, nullptr, 0); }),
            0x2000du);
  EXPECT_EQ(lonely->GetAction(), KyrSubdPositionUnset);
}

// Two boundary skins lying on each other, neither on a full shell: the numbers of sharings n
// (this skin, in the table) and m (the other operand's skin) decide, with the operation and the
// flag. Where no rule keeps them, both go into the removed array. The first face's side test is
// asked only where a rule reads it: with the flag, a delta decides without it, so a first loop
// that the test refuses does not matter there.
struct BoundaryPairRow {
  const char* name;
  KyrSubdOperation operation;
  unsigned char flag;
  int n, m;
  bool sideRefused;  // the first loop of this skin's face is not an outer loop
  KyrSubdPosition mine, its;
};
const KyrSubdPosition KEEPB = KyrSubdPositionKeepBoundary;
const BoundaryPairRow kBoundaryPairRows[] = {
    {"FlagDeltaOneAgainstTwo", DELTA, 1, 1, 2, false, KEEP, REMOVE},
    {"FlagDeltaTwoAgainstOne", DELTA, 1, 2, 1, false, REMOVE, KEEP},
    {"FlagDeltaOneAgainstOneClosesWithoutSide", DELTA, 1, 1, 1, true, REMOVE, REMOVE},
    {"FlagDeltaTwoAgainstTwoCloses", DELTA, 1, 2, 2, false, REMOVE, REMOVE},
    {"FlagThreeSharingsIntersection", INTER, 1, 1, 2, false, KEEPB, KEEPB},
    {"FlagThreeSharingsDifferenceTwoHere", DIFF, 1, 2, 1, false, KEEPB, KEEPB},
    {"FlagThreeSharingsDifferenceOneHereCloses", DIFF, 1, 1, 2, false, REMOVE, REMOVE},
    {"FlagThreeSharingsUnionCloses", UNION, 1, 2, 1, false, REMOVE, REMOVE},
    {"FlagFourSharingsCloses", INTER, 1, 2, 2, false, REMOVE, REMOVE},
    {"ThreeSharingsUnion", UNION, 0, 1, 2, false, KEEP, REMOVE},
    {"ThreeSharingsIntersection", INTER, 0, 2, 1, false, KEEP, REMOVE},
    {"ThreeSharingsDeltaTwoHere", DELTA, 0, 2, 1, false, REMOVE, KEEP},
    {"ThreeSharingsDeltaOneHere", DELTA, 0, 1, 2, false, KEEP, REMOVE},
    {"ThreeSharingsDifferenceTwoHere", DIFF, 0, 2, 1, false, KEEP, REMOVE},
    {"ThreeSharingsDifferenceOneHereCloses", DIFF, 0, 1, 2, false, REMOVE, REMOVE},
    {"FourSharingsUnion", UNION, 0, 2, 2, false, KEEP, REMOVE},
    {"FourSharingsDifferenceCloses", DIFF, 0, 2, 2, false, REMOVE, REMOVE},
};

TEST_F(KyrSubdIntersectionSkinClassifyTest, ClassifySkin_APairOfBoundarySkinsDecidesBySharings) {
  KyrTestBrep::Solid other = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrSubdBoundingFace* face = Face(0);
  KyrSubdBoundingFace* confused = other.faces[0]->GetSubdFace();
  KyrVqLoop* loop = KyrTestBrep::Loops(box_.faces[0])[0];
  const short outer = loop->GetLocation();
  ASSERT_EQ(outer, 1);
  for (const BoundaryPairRow& row : kBoundaryPairRows) {
    SCOPED_TRACE(row.name);
    ClassifiedSkin mine(face, row.n);
    ClassifiedSkin its(confused, row.m);
    face->SetConfusedFace(confused);
    confused->SetConfusedFace(face);
    if (row.sideRefused) loop->SetLocation(2);
    for (ClassifiedSkin* skin : {&mine, &its}) (*skin)->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
    KyrAdaptiveHashTable table;
    table.Insert(&*mine);
    KyrSubdArrayIntersectionSkinP removed;
    EXPECT_EQ(CodeOf([&] {
                mine->ClassifySkin(row.operation, &table, KyrSubdBooleanTrue, &removed, row.flag);
              }),
              0u);
    loop->SetLocation(outer);
    face->SetConfusedFace(nullptr);
    confused->SetConfusedFace(nullptr);
    EXPECT_EQ(mine->GetAction(), row.mine);
    EXPECT_EQ(mine->GetPropagPosiVs3DDisco(), row.mine);
    EXPECT_EQ(its->GetAction(), row.its);
    EXPECT_EQ(its->GetPropagPosiVs3DDisco(), row.its);
    const bool closed = row.mine == REMOVE && row.its == REMOVE;
    ASSERT_EQ(removed.GetCount(), closed ? 2 : 0);
    if (closed) {
      EXPECT_EQ(removed[0], &*mine);
      EXPECT_EQ(removed[1], &*its);
    }
  }
}

// The skin of the other operand that a skin lies on: the skin of the model face confused with
// its first face. A skin of several faces has one only from "Boolean_AllowMultiFaceBoundarySkins"
// on (outside a session no level is reached).
TEST_F(KyrSubdIntersectionSkinClassifyTest, BoundarySupport_TheSkinOfTheConfusedModelFace) {
  ClassifiedSkin mine(Face(0), 1), theirs(Face(1), 1), empty(nullptr, 1);
  EXPECT_EQ(empty->GetBoundarySupport(), nullptr) << "no face";
  EXPECT_EQ(mine->GetBoundarySupport(), nullptr) << "no confused face";
  Face(0)->SetConfusedFace(Face(1));
  EXPECT_EQ(mine->GetBoundarySupport(), &*theirs);
  EXPECT_EQ(theirs->GetBoundarySupport(), nullptr) << "the link is the face's own";
  KyrSubdFace notOfTheModel;
  Face(0)->SetConfusedFace(&notOfTheModel);
  EXPECT_EQ(mine->GetBoundarySupport(), nullptr) << "a confused face that is no model face";
  Face(0)->SetConfusedFace(Face(1));
  mine->AddBoundingFace(Face(2), KyrSubdBooleanTrue);
  EXPECT_EQ(mine->GetBoundarySupport(), nullptr) << "two faces below the level";
  InSession([&] { EXPECT_EQ(mine->GetBoundarySupport(), &*theirs) << "two faces at the level"; });
  Face(0)->SetConfusedFace(nullptr);
  ClassifiedSkin broken(nullptr, 1);
  broken->GetSharedFaces().Add(nullptr);
  EXPECT_EQ(CodeOf([&] { broken->GetBoundarySupport(); }), 0x2000du) << "a missing first face";
}

// ---- Positioning against the other operand --------------------------------------------------

TEST_F(KyrSubdIntersectionSkinClassifyTest, ComputePosition_APositionedSkinKeepsItsPosition) {
  KyrSubdMultiVolume other;
  // Positions found before are answered as they stand, and nothing is written.
  for (KyrSubdPosition kept :
       {OUT, KyrSubdPositionBoundary, KyrSubdPositionGeomBoundary, KEEP, REMOVE}) {
    ClassifiedSkin skin(Face(0), 1);
    skin->SetPropagPosiVs3DDisco(kept);
    EXPECT_EQ(skin->ComputePositionVsMultiVolume(&other, 1), kept);
    EXPECT_EQ(skin->IsPositionnedByMultiVolume(&other), kept);
    EXPECT_EQ(skin->GetPosition(), KyrSubdPositionUnset);
    EXPECT_EQ(skin->GetAction(), KyrSubdPositionUnset);
    EXPECT_EQ(skin->GetContainer(), nullptr);
  }
  // An IN skin whose scar touches no volume of the other operand stays without container.
  ClassifiedSkin inside(Face(0), 1);
  inside->SetPropagPosiVs3DDisco(IN);
  EXPECT_EQ(inside->ComputePositionVsMultiVolume(&other, 1), IN);
  EXPECT_EQ(inside->GetContainer(), nullptr);
}

TEST_F(KyrSubdIntersectionSkinClassifyTest, ComputePosition_RefusesWhatIsNoPosition) {
  ClassifiedSkin skin(Face(0), 1);
  EXPECT_EQ(CodeOf([&] { skin->ComputePositionVsMultiVolume(nullptr, 1); }), 0x2000du);
  KyrSubdMultiVolume other;
  for (KyrSubdPosition bad : {KyrSubdPositionError, KyrSubdPositionIncompatible,
                              KyrSubdPositionKeepBoundary, static_cast<KyrSubdPosition>(0)}) {
    skin->SetPropagPosiVs3DDisco(bad);
    EXPECT_EQ(CodeOf([&] { skin->ComputePositionVsMultiVolume(&other, 1); }), 0x20003u);
  }
}

TEST_F(KyrSubdIntersectionSkinClassifyTest, RetrieveContainingVolume_ContainerOrOnlyVolume) {
  ClassifiedSkin skin(Face(0), 1);
  KyrSubdArrayVolumeP volumes;
  EXPECT_EQ(CodeOf([&] { skin->RetrieveContainingVolume(volumes); }), 0x2000du);
  skin->SetPropagPosiVs3DDisco(IN);
  KyrTestBrep otherBrep{factory_};
  KyrTestBrep::Solid other = otherBrep.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrSubdVolume* volume = other.volumes[0]->GetSubdVolume();
  volumes.Add(volume);
  EXPECT_EQ(skin->RetrieveContainingVolume(volumes), volume);
  // An empty slot among the volumes is refused when the scar has to decide.
  KyrSubdArrayVolumeP holed;
  holed.Add(nullptr);
  holed.Add(volume);
  EXPECT_EQ(CodeOf([&] { skin->FindConnectedVolume(holed); }), 0x2000du);
  KyrSubdArrayVolumeP none;
  EXPECT_EQ(skin->FindConnectedVolume(none), nullptr);
}

TEST_F(KyrSubdIntersectionSkinClassifyTest, IsConnectedToVolume_AsksTheShellsAlongTheScar) {
  KyrTestBrep otherBrep{factory_};
  KyrTestBrep::Solid other = otherBrep.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrSubdVolume* own = box_.volumes[0]->GetSubdVolume();
  KyrSubdVolume* far = other.volumes[0]->GetSubdVolume();
  ClassifiedSkin skin(Face(0), 1);
  // Without scar the skin touches nothing.
  EXPECT_EQ(skin->IsConnectedToVolume(own, 0), KyrSubdBooleanFalse);
  EXPECT_EQ(skin->IsConnectedToVolume(own, 1), KyrSubdBooleanFalse);
  KyrSubdEdgeCurve* edge =
      KyrTestBrep::Loops(box_.faces[0]).at(0)->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(edge, nullptr);
  skin->GetScar().Add(edge);
  EXPECT_EQ(skin->IsConnectedToVolume(own, 0), KyrSubdBooleanTrue);
  EXPECT_EQ(skin->IsConnectedToVolume(own, 1), KyrSubdBooleanTrue);
  EXPECT_EQ(skin->IsConnectedToVolume(far, 0), KyrSubdBooleanFalse);
  EXPECT_EQ(skin->IsConnectedToVolume(far, 1), KyrSubdBooleanFalse);
  EXPECT_EQ(CodeOf([&] { skin->IsConnectedToVolume(nullptr, 0); }), 0x2000du);

  // The volume the scar touches is the one that holds an inside skin.
  KyrSubdArrayVolumeP volumes;
  volumes.Add(far);
  volumes.Add(own);
  EXPECT_EQ(skin->FindConnectedVolume(volumes), own);
  skin->SetPropagPosiVs3DDisco(IN);
  EXPECT_EQ(skin->RetrieveContainingVolume(volumes), own);
  // Touching two volumes strictly is a contradiction.
  KyrSubdArrayVolumeP twice;
  twice.Add(own);
  twice.Add(own);
  EXPECT_EQ(CodeOf([&] { skin->FindConnectedVolume(twice); }), 0x2000du);
  skin->GetScar().Reset();
}

// Within a contact scope a skin asked about volume after volume answers each as it does outside
// one: the answer kept for the volumes that no shell along the scar bounds is not given to a
// volume they bound, whichever is asked first.
TEST_F(KyrSubdIntersectionSkinClassifyTest, IsConnectedToVolume_InAContactScopeAnswersAsAlone) {
  KyrTestBrep otherBrep{factory_};
  KyrTestBrep::Solid near = otherBrep.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  KyrTestBrep::Solid far = otherBrep.MakeClosedBox(KyrMathPoint(6, 6, 6), KyrMathPoint(7, 7, 7));
  KyrSubdVolume* own = box_.volumes[0]->GetSubdVolume();
  const std::vector<KyrSubdVolume*> asked = {near.volumes[0]->GetSubdVolume(), own,
                                             far.volumes[0]->GetSubdVolume(), own,
                                             near.volumes[0]->GetSubdVolume()};
  ClassifiedSkin skin(Face(0), 1);
  KyrVqLoop* loop = KyrTestBrep::Loops(box_.faces[0]).at(0);
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    ASSERT_NE(edge->CastToEdgeCurve(), nullptr);
    skin->GetScar().Add(edge->CastToEdgeCurve());
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  ASSERT_EQ(skin->GetScar().GetCount(), 4);
  for (int strict : {0, 1}) {
    SCOPED_TRACE(strict);
    std::vector<KyrSubdBoolean> alone;
    for (KyrSubdVolume* volume : asked) alone.push_back(skin->IsConnectedToVolume(volume, strict));
    EXPECT_EQ(alone, (std::vector<KyrSubdBoolean>{KyrSubdBooleanFalse, KyrSubdBooleanTrue,
                                                  KyrSubdBooleanFalse, KyrSubdBooleanTrue,
                                                  KyrSubdBooleanFalse}));
    const KyrSubdSkinContactScope contacts;
    for (std::size_t i = 0; i < asked.size(); ++i)
      EXPECT_EQ(skin->IsConnectedToVolume(asked[i], strict), alone[i]) << "volume " << i;
  }
  skin->GetScar().Reset();
}

TEST_F(KyrSubdIntersectionSkinClassifyTest, ComputePosition_GeometryPutsTheInsideSkinInItsVolume) {
  // B holds A's face x = 2 and leaves A's face x = 0 outside; the skins have no scar yet.
  KyrTestBrep otherBrep{factory_};
  KyrTestBrep::Solid other =
      otherBrep.MakeClosedBox(KyrMathPoint(1, -1, -1), KyrMathPoint(3, 3, 3));
  KyrSubdMultiVolume operand;
  operand.AddVolume(other.volumes[0]->GetSubdVolume());
  ClassifiedSkin inside(Face(5), 1);
  ClassifiedSkin outside(Face(4), 1);
  ClassifiedSkin open(Face(4), 1);
  InSession([&] {
    EXPECT_EQ(inside->ComputePositionVsMultiVolume(&operand, 1), IN);
    EXPECT_EQ(inside->GetPropagPosiVs3DDisco(), IN);
    EXPECT_EQ(inside->GetPosition(), IN);
    EXPECT_EQ(inside->GetContainer(), other.volumes[0]->GetSubdVolume());
    EXPECT_EQ(outside->ComputePositionVsMultiVolume(&operand, 1), OUT);
    EXPECT_EQ(outside->GetPosition(), OUT);
    EXPECT_EQ(outside->GetContainer(), nullptr);
    // Positioned once, the skin keeps its position.
    EXPECT_EQ(inside->ComputePositionVsMultiVolume(&operand, 1), IN);
    // Without the geometric step an open skin stays UNKNOWN.
    EXPECT_EQ(open->ComputePositionVsMultiVolume(&operand, 0), KyrSubdPositionUnknown);
    EXPECT_EQ(open->GetPropagPosiVs3DDisco(), KyrSubdPositionUnknown);
    EXPECT_EQ(open->GetPosition(), KyrSubdPositionUnknown);
  });
  // Then each operation keeps what it needs of the two.
  inside->ClassifySkin(INTER, nullptr, KyrSubdBooleanTrue, nullptr, 0);
  outside->ClassifySkin(INTER, nullptr, KyrSubdBooleanTrue, nullptr, 0);
  EXPECT_EQ(inside->GetAction(), KEEP);
  EXPECT_EQ(outside->GetAction(), REMOVE);
  inside->GetContainer()->UnlinkLowerDimContent(&*inside, 0);
}

// Face-versus-volume records of one input face decide before the propagated position: a record
// on the skin's model face (side 1) meets one on a face of the second volume (side 2), so the
// skin is IN that volume and becomes its content. Without an attribute key in the parameters,
// without a matching record, or when the operation's filtering tools set contact faces on an
// operand (its flag is up), the propagated position answers.
TEST_F(KyrSubdIntersectionSkinClassifyTest, ComputePosition_AttributesDecideFirst) {
  KyrTestBrep farBrep{factory_}, secondBrep{factory_};
  KyrTestBrep::Solid far =
      farBrep.MakeClosedBox(KyrMathPoint(10, 10, 10), KyrMathPoint(11, 11, 11));
  KyrTestBrep::Solid second =
      secondBrep.MakeClosedBox(KyrMathPoint(20, 20, 20), KyrMathPoint(21, 21, 21));
  KyrSubdMultiVolume operand;
  operand.AddVolume(far.volumes[0]->GetSubdVolume());
  operand.AddVolume(second.volumes[0]->GetSubdVolume());
  auto* input = static_cast<KyrFace*>(box_.faces[1]->GetInterface());
  auto* mine = new KyrSubdPosFaceVsVolAtt(input, 1);
  auto* theirs = new KyrSubdPosFaceVsVolAtt(input, 2);
  auto* unrelated = new KyrSubdPosFaceVsVolAtt(nullptr, 2);
  box_.faces[0]->AddAttribute(mine);
  second.faces[3]->AddAttribute(theirs);
  far.faces[0]->AddAttribute(unrelated);
  mine->Release();
  theirs->Release();
  unrelated->Release();

  KyrIntersectFilteringTools* contact =
      KyrCreateIntersectFilteringTools(farBrep.BodyItf(), brep_.BodyItf());
  ASSERT_NE(contact, nullptr);
  KyrListPtrKyrFace contactFaces;
  contactFaces.Append(static_cast<KyrFace*>(box_.faces[5]->GetInterface()));
  contact->SetContactFacesForUnion(brep_.BodyItf(), contactFaces);
  KyrIntersectFilteringTools* plain =
      KyrCreateIntersectFilteringTools(farBrep.BodyItf(), brep_.BodyItf());
  ASSERT_NE(plain, nullptr);

  struct Case {
    const char* name;
    int key;
    KyrVqFace* skinFace;
    KyrSubdPosition expected;
    KyrSubdVolume* container;
    KyrIntersectFilteringTools* tools = nullptr;
  };
  const Case cases[] = {
      {"records of one input face", 7, box_.faces[0], IN, second.volumes[0]->GetSubdVolume()},
      {"filtering tools without contact faces", 7, box_.faces[0], IN,
       second.volumes[0]->GetSubdVolume(), plain},
      {"no attribute key", 0, box_.faces[0], OUT, nullptr},
      {"a face without record", 7, box_.faces[2], OUT, nullptr},
      {"contact faces on the second operand", 7, box_.faces[0], OUT, nullptr, contact},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClassifiedSkin skin(c.skinFace->GetSubdFace(), 1);
    skin->SetPropagPosiVs3DDisco(OUT);
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_AttributeKeyForFaceVsVolPosition = c.key;
      parameters->_FilteringTools = c.tools;
      EXPECT_EQ(skin->ComputePositionVsMultiVolume(&operand, 1), c.expected);
      parameters->_FilteringTools = nullptr;
    });
    EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), OUT) << "the answer is only returned";
    EXPECT_EQ(skin->GetContainer(), c.container);
    if (c.container) c.container->UnlinkLowerDimContent(&*skin, 0);
  }
  contact->Release();
  plain->Release();
}

TEST_F(KyrSubdIntersectionSkinClassifyTest, PositionVsVolumes_NoVolumeIsOutAndBoundaryNeedsALevel) {
  ClassifiedSkin skin(Face(0), 1);
  KyrSubdArrayVolumeP none;
  KyrSubdVolume* found = nullptr;
  EXPECT_EQ(skin->PositionVsVolumes(none, found), OUT);
  EXPECT_EQ(found, nullptr);
  // A skin lying on a face of a volume its scar does not touch: from the level of
  // "Boolean_FixMissedConfusions" on (a default configuration), on the geometric boundary.
  KyrTestBrep otherBrep{factory_};
  KyrTestBrep::Solid other = otherBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 1));
  KyrSubdArrayVolumeP volumes;
  volumes.Add(other.volumes[0]->GetSubdVolume());
  KyrSubdPosition position = KyrSubdPositionUnset;
  InSession([&] { position = skin->PositionVsVolumes(volumes, found); });
  EXPECT_EQ(position, KyrSubdPositionGeomBoundary);
  EXPECT_EQ(found, nullptr);
}

// The search for the connected volume in an indexed walk: the volumes of the array, by letter
// ('o' the volume whose face makes the skin, 'f' and 'g' two boxes apart, 'n' a box beside it,
// '0' an empty slot, 'd' a box whose volume is dead while asked), and what the search gives:
// the own volume's place (-1 none) or the internal error it raises.
struct IndexedSearchRow {
  const char* name;
  const char* volumes;
  int found;
  unsigned error;
};

void PrintTo(const IndexedSearchRow& row, std::ostream* os) { *os << row.name; }

const IndexedSearchRow kIndexedSearchRows[] = {
    {"Empty", "", -1, 0},
    {"OwnOnly", "o", 0, 0},
    {"OwnFirst", "ofgn", 0, 0},
    {"OwnLast", "fgno", 3, 0},
    {"OwnAmongRepeats", "ffgofg", 3, 0},
    {"NoneTouched", "fgnf", -1, 0},
    {"OwnTwiceAfterOthers", "fogo", -1, 0x2000d},
    {"EmptySlotAfterOwn", "fog0", -1, 0x2000d},
    {"EmptySlotFirst", "0fo", -1, 0x2000d},
    {"DeadAfterOwn", "fodg", -1, 0x2000d},
};

class KyrSubdFindConnectedVolumeIndexed : public KyrSubdIntersectionSkinClassifyTest,
                                          public ::testing::WithParamInterface<IndexedSearchRow> {};

// Asked alone and in a walk that indexes the volumes (once, then again for a second skin of the
// same walk), the search gives the same volume or the same error, the one the row expects.
TEST_P(KyrSubdFindConnectedVolumeIndexed, AsAlone_SameVolumeOrError) {
  const IndexedSearchRow& row = GetParam();
  KyrTestBrep otherBrep{factory_};
  KyrTestBrep::Solid near = otherBrep.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  KyrTestBrep::Solid f = otherBrep.MakeClosedBox(KyrMathPoint(6, 6, 6), KyrMathPoint(7, 7, 7));
  KyrTestBrep::Solid g = otherBrep.MakeClosedBox(KyrMathPoint(-7, 6, 6), KyrMathPoint(-6, 7, 7));
  KyrTestBrep::Solid d = otherBrep.MakeClosedBox(KyrMathPoint(6, -7, 6), KyrMathPoint(7, -6, 7));
  KyrSubdVolume* own = box_.volumes[0]->GetSubdVolume();
  KyrSubdVolume* dead = d.volumes[0]->GetSubdVolume();
  KyrSubdArrayVolumeP volumes;
  const auto volumeOf = [&](char c) -> KyrSubdVolume* {
    if (c == 'o') return own;
    if (c == 'f') return f.volumes[0]->GetSubdVolume();
    if (c == 'g') return g.volumes[0]->GetSubdVolume();
    if (c == 'n') return near.volumes[0]->GetSubdVolume();
    if (c == 'd') return dead;
    return nullptr;
  };
  for (const char* c = row.volumes; *c; ++c) volumes.Add(volumeOf(*c));
  ClassifiedSkin skin(Face(0), 1);
  KyrVqLoop* loop = KyrTestBrep::Loops(box_.faces[0]).at(0);
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    ASSERT_NE(edge->CastToEdgeCurve(), nullptr);
    skin->GetScar().Add(edge->CastToEdgeCurve());
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  const uint16_t mark = dead->GetCollectorMark();
  dead->SetCollectorMark(1);
  KyrSubdVolume* expected = row.found >= 0 ? volumes[row.found] : nullptr;
  KyrSubdVolume* alone = nullptr;
  EXPECT_EQ(CodeOf([&] { alone = skin->FindConnectedVolume(volumes); }), row.error);
  EXPECT_EQ(alone, expected);
  {
    const KyrSubdVolumeIndexScope walk;
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      KyrSubdVolume* indexed = nullptr;
      EXPECT_EQ(CodeOf([&] { indexed = skin->FindConnectedVolume(volumes); }), row.error);
      EXPECT_EQ(indexed, expected);
    }
  }
  dead->SetCollectorMark(mark);
  skin->GetScar().Reset();
}

INSTANTIATE_TEST_SUITE_P(Orders, KyrSubdFindConnectedVolumeIndexed,
                         ::testing::ValuesIn(kIndexedSearchRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The index follows its array: places from a given one on, each repeat of a volume; an array
// changed in place or grown, and another array, are indexed again; an empty slot makes it
// decline.
TEST_F(KyrSubdIntersectionSkinClassifyTest, VolumeIndexScope_FollowsTheArrayItIsAskedAbout) {
  KyrTestBrep otherBrep{factory_};
  KyrTestBrep::Solid b = otherBrep.MakeClosedBox(KyrMathPoint(6, 6, 6), KyrMathPoint(7, 7, 7));
  KyrSubdVolume* a = box_.volumes[0]->GetSubdVolume();
  KyrSubdVolume* other = b.volumes[0]->GetSubdVolume();
  auto* sideA = static_cast<const KyrSubdOccurence*>(a);
  auto* sideB = static_cast<const KyrSubdOccurence*>(other);
  EXPECT_EQ(KyrSubdVolumeIndexScope::Current(), nullptr);
  KyrSubdVolumeIndexScope scope;
  ASSERT_EQ(KyrSubdVolumeIndexScope::Current(), &scope);
  KyrSubdArrayVolumeP volumes;
  volumes.Add(a);
  volumes.Add(other);
  volumes.Add(a);
  auto at = [&](KyrSubdArrayVolumeP& array, const KyrSubdOccurence* side, int from) {
    std::vector<int> found;
    EXPECT_TRUE(scope.PlacesOf(array, side, from, found));
    return found;
  };
  EXPECT_EQ(at(volumes, sideA, 0), (std::vector<int>{0, 2}));
  EXPECT_EQ(at(volumes, sideA, 1), (std::vector<int>{2}));
  EXPECT_EQ(at(volumes, sideB, 2), (std::vector<int>{}));
  volumes[0] = other;
  volumes[1] = a;
  EXPECT_EQ(at(volumes, sideA, 0), (std::vector<int>{1, 2}));
  EXPECT_EQ(at(volumes, sideB, 0), (std::vector<int>{0}));
  volumes.Add(other);
  EXPECT_EQ(at(volumes, sideB, 1), (std::vector<int>{3}));
  KyrSubdArrayVolumeP second;
  second.Add(a);
  EXPECT_EQ(at(second, sideB, 0), (std::vector<int>{}));
  EXPECT_EQ(at(second, sideA, 0), (std::vector<int>{0}));
  second.Add(nullptr);
  std::vector<int> declined;
  EXPECT_FALSE(scope.PlacesOf(second, sideA, 0, declined));
  EXPECT_TRUE(declined.empty());
  {
    const KyrSubdVolumeIndexScope inner;
    EXPECT_EQ(KyrSubdVolumeIndexScope::Current(), &inner);
  }
  EXPECT_EQ(KyrSubdVolumeIndexScope::Current(), &scope);
}

}  // namespace
