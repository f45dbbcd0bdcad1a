// The faces that a remove-feature operation takes from a ribbon declarative manifold of the
// closed unit cube's live body: bones with or without both supports, and joints whose cell
// manifolds touch the selected bones or each other.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestLetteredCube.h"
#include "recognition/KyrTestConvexFillet.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005);

// The cube's faces by letter: b z = 0, t z = 1, f y = 0, k y = 1, l x = 0, r x = 1.
class KyrGMLiveFilletElementsToRemoveTest : public kyr_test::LetteredCubeTest {
 protected:
  void TearDown() override {
    LetteredCubeTest::TearDown();
    configuration_->Release();
  }
  // A joint on the cell manifolds `rep` whose bone contexts are `contexts`, sides 1, 2, ...
  KyrJointFillet* Joint(const std::string& rep, const std::string& contexts) {
    KyrJointFillet* joint = live_->CreateJointFillet();
    KyrListPtrKyrCellManifold cells = Ms(rep), list = Ms(contexts);
    KyrRawCollint sides;
    for (int i = 1; i <= list.Size(); ++i) sides.Append(i);
    joint->Init(cells, list, sides);
    return joint;
  }
  std::string Letters(const KyrListPtrKyrFace& faces) {
    std::set<char> met;
    for (KyrFace* face : faces)
      for (char c : std::string("btfklr"))
        if (F(c) == face) met.insert(c);
    return std::string(met.begin(), met.end());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

// A bone goes whole: with both supports, and on a closed body where the caller's faces have no
// free border; nothing goes to the second list. A live body without body fails.
TEST_F(KyrGMLiveFilletElementsToRemoveTest, Bones_GoWholeOnAClosedBody) {
  KyrBoneFillet* both = BoneOn("f", "b", "t", 0.1);
  KyrBoneFillet* one = BoneOn("k", "", "t", 0.1);
  KyrListPtrKyrDeclarativeManifold selection;
  KyrListPtrKyrFace caller, removed, other;
  caller.Append(F('k'));
  for (KyrBoneFillet* bone : {both, one}) {
    other.Append(F('r'));
    EXPECT_EQ(KyrGMLiveFilletUtilities::GetElementsToRemoveInRibbonDM(
                  configuration_, &factory_, live_, bone, selection, caller, removed, other),
              0);
    EXPECT_EQ(Letters(removed), bone == both ? "f" : "k");
    EXPECT_EQ(other.Size(), 0);
  }
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetElementsToRemoveInRibbonDM(
                configuration_, &factory_, nullptr, both, selection, caller, removed, other),
            kFailure);
}

// What a joint on l and b gives, by its bone contexts and the selected bones.
struct JointRow {
  const char* name;
  const char* rep;       // the joint's own cell manifolds
  const char* contexts;  // its bone contexts (each the one cell manifold of a bone)
  const char* selected;  // the bones selected, by their cell manifold
  const char* removed;   // the faces removed, as a set
};
void PrintTo(const JointRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveFilletJointRows : public KyrGMLiveFilletElementsToRemoveTest,
                                 public ::testing::WithParamInterface<JointRow> {};

TEST_P(KyrGMLiveFilletJointRows, GetElementsToRemoveInJointFillet) {
  const JointRow& row = GetParam();
  KyrListPtrKyrDeclarativeManifold selection;
  for (char c : std::string(row.contexts)) {
    KyrBoneFillet* bone = BoneOn(std::string(1, c), "t", "t", 0.1);
    if (std::string(row.selected).find(c) != std::string::npos) selection.Append(bone);
  }
  KyrJointFillet* joint = Joint(row.rep, row.contexts);
  KyrListPtrKyrFace caller, removed, other;
  other.Append(F('t'));
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetElementsToRemoveInRibbonDM(
                configuration_, &factory_, live_, joint, selection, caller, removed, other),
            0);
  EXPECT_EQ(Letters(removed), row.removed);
  EXPECT_EQ(other.Size(), 0) << "a joint gives nothing to the second list";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveFilletJointRows,
    ::testing::Values(JointRow{"OneCellManifold_AllWhateverTheSelection", "l", "fk", "", "l"},
                      JointRow{"TwoBones_TheTwoCellManifoldsTouchEachOther", "lb", "fk", "", "bl"},
                      JointRow{"TwoBonesOneSelected_Both", "lb", "fk", "f", "bl"},
                      JointRow{"ThreeBonesNoneSelected_Nothing", "lb", "fkr", "", ""},
                      JointRow{"ThreeBonesOneSelected_AllOfTheJoint", "lb", "fkr", "k", "bl"},
                      JointRow{"ThreeBonesAllSelected_AllOfTheJoint", "lb", "fkr", "fkr", "bl"},
                      JointRow{"NoBoneContexts_AllOfTheJoint", "lb", "", "", "bl"}),
    [](const ::testing::TestParamInfo<JointRow>& info) { return info.param.name; });

// A joint on l and b whose bones on f, k and r have the sides 1, 2 and 3, the bone on r (the
// unique highest side) selected. Its cell manifold b alone touches r; when the bones of sides 2
// and 3 have differing convexities (their faces lie on fillet surfaces of the chosen convexities),
// only b is removed, from JointTypingInRibbonSorter_Drop2 on. Equal convexities, or a lower level,
// remove the whole joint.
TEST_F(KyrGMLiveFilletElementsToRemoveTest, ThreeBones_HighestSelected_ByTheConvexitiesOfTwoAndThree) {
  struct Row {
    const char* name;
    int convexities[2];  // of the faces k and r
    int level;           // relative to JointTypingInRibbonSorter_Drop2
    const char* removed;
  };
  const Row rows[] = {
      {"DifferingConvexities_OnlyTheCellManifoldTouchingTheBone", {1, -1}, 0, "b"},
      {"EqualConvexities_AllOfTheJoint", {1, 1}, 0, "bl"},
      {"DifferingBelowTheLevel_AllOfTheJoint", {1, -1}, -1, "bl"},
  };
  const char faces[2] = {'k', 'r'};
  KyrPlane* planes[2];
  for (int i = 0; i < 2; ++i)
    planes[i] = KyrTestBrep::PlaneOf(solid_.faces[static_cast<size_t>(Index(faces[i]))]);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel(
        "", KyrOrxVersionLevel_FilletRecog_JointTypingInRibbonSorter_Drop2 + row.level);
    for (int i = 0; i < 2; ++i) {
      KyrVqFace* face = solid_.faces[static_cast<size_t>(Index(faces[i]))];
      face->SetSurface(new KyrTestConvexFillet(&factory_, planes[i], row.convexities[i]), 1);
    }
    KyrListPtrKyrDeclarativeManifold selection, made;
    for (char c : std::string("fkr")) {
      KyrBoneFillet* bone = BoneOn(std::string(1, c), "t", "t", 0.1);
      made.Append(bone);
      if (c == 'r') selection.Append(bone);
    }
    KyrJointFillet* joint = Joint("lb", "fkr");
    made.Append(joint);
    KyrListPtrKyrFace caller, removed, other;
    EXPECT_EQ(KyrGMLiveFilletUtilities::GetElementsToRemoveInRibbonDM(
                  configuration_, &factory_, live_, joint, selection, caller, removed, other),
              0);
    EXPECT_EQ(Letters(removed), row.removed);
    EXPECT_EQ(other.Size(), 0);
    for (KyrDeclarativeManifold* manifold : made) live_->Remove(manifold);
  }
}


// A joint on l and b whose bones on r, f and k have the sides 1, 2 and 3; the bone on r, which
// only b touches, is selected. b lies on a convex fillet surface, so the removed faces have one
// known convexity and nothing widens the removal but the rule of three bone contexts with one
// removed bone: the whole joint goes.
TEST_F(KyrGMLiveFilletElementsToRemoveTest, ThreeBones_OneRemovedBone_AllOfTheJoint) {
  KyrVqFace* face = solid_.faces[static_cast<size_t>(Index('b'))];
  face->SetSurface(new KyrTestConvexFillet(&factory_, KyrTestBrep::PlaneOf(face), 1), 1);
  KyrListPtrKyrDeclarativeManifold selection;
  for (char c : std::string("rfk")) {
    KyrBoneFillet* bone = BoneOn(std::string(1, c), "t", "t", 0.1);
    if (c == 'r') selection.Append(bone);
  }
  KyrJointFillet* joint = Joint("lb", "rfk");
  KyrListPtrKyrFace caller, removed, other;
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetElementsToRemoveInRibbonDM(
                configuration_, &factory_, live_, joint, selection, caller, removed, other),
            0);
  EXPECT_EQ(Letters(removed), "bl");
  EXPECT_EQ(other.Size(), 0);
}

}  // namespace
