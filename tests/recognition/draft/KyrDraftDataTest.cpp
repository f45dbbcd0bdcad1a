// The record that gathers the draft data of one smooth skin of draft pieces.

#include <gtest/gtest.h>

#include "KyrDraftData.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"

namespace {

// Fixture that collects the faces of a unit cube once per test, so each record under test is built
// from real faces. Tests name faces by their position in that list, counted from 1.
class KyrDraftDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (KyrVqFace* face : brep_.MakeUnitCube())
      faces_.Append(static_cast<KyrFace*>(face->GetInterface()));
  }
  KyrListPtrKyrFace Faces(std::initializer_list<int> positions) const {
    KyrListPtrKyrFace list;
    for (int i : positions) list.Append(faces_[i]);
    return list;
  }
  // Must stay declared before brep_, whose initializer takes it: members are constructed in
  // declaration order and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrListPtrKyrFace faces_;
};

TEST_F(KyrDraftDataTest, FreshRecordKeepsItsFacesInOrderAndHasNoDraftValues) {
  KyrDraftData data(Faces({3, 1, 2}), true);
  EXPECT_EQ(data.GetNbFaces(), 3);
  KyrListPtrKyrFace out = Faces({6});
  data.GetFaces(out);
  EXPECT_EQ(out, Faces({6, 3, 1, 2}));  // appended, not emptied
  data.GetFaces(out);
  EXPECT_EQ(out.Size(), 7);  // a second call appends them again
  // These starting values are markers: the equality checks below prove that a getter returning
  // false leaves the caller's angle and direction untouched.
  double angle = -1.0;
  KyrMathDirection direction(0, 1, 0);
  KyrListPtrKyrCell cells;
  EXPECT_FALSE(data.HasAngle(angle));
  EXPECT_FALSE(data.HasPullingDirection(direction));
  EXPECT_FALSE(data.HasNeutralCells(cells));
  EXPECT_EQ(angle, -1.0);
  EXPECT_EQ(direction, KyrMathDirection(0, 1, 0));
  EXPECT_EQ(data.GetIsoParDir(), 0);
  EXPECT_TRUE(data.HasLogicalPiece());
  EXPECT_FALSE(KyrDraftData(Faces({1}), false).HasLogicalPiece());
}

TEST_F(KyrDraftDataTest, EmptyFaceListGivesNothing) {
  KyrDraftData data(KyrListPtrKyrFace(), false);
  EXPECT_EQ(data.GetNbFaces(), 0);
  KyrListPtrKyrFace out;
  data.GetFaces(out);
  EXPECT_EQ(out.Size(), 0);
}

TEST_F(KyrDraftDataTest, AngleDirectionAndNeutralCellsAreReplacedBySetters) {
  KyrDraftData data(Faces({1}), false);
  // Each value is set twice with different arguments, so the checks tell replacing from keeping
  // the first: 0.1 then 0.2 must read back as exactly 0.2.
  data.SetAngle(0.1);
  data.SetAngle(0.2);
  data.SetPullingDirection(KyrMathDirection(0, 0, 1));
  data.SetPullingDirection(KyrMathDirection(0, 0, -1));
  double angle = 0.0;
  KyrMathDirection direction;
  ASSERT_TRUE(data.HasAngle(angle));
  ASSERT_TRUE(data.HasPullingDirection(direction));
  EXPECT_EQ(angle, 0.2);
  EXPECT_EQ(direction, KyrMathDirection(0, 0, -1));

  KyrListPtrKyrCell neutral;
  neutral.Append(static_cast<KyrCell*>(faces_[2]));
  data.SetNeutralCells(neutral);
  KyrListPtrKyrCell out;
  ASSERT_TRUE(data.HasNeutralCells(out));
  EXPECT_EQ(out, neutral);
  // A later empty list replaces the cells: the record then has no neutral cells.
  data.SetNeutralCells(KyrListPtrKyrCell());
  // The list still holds the face from the successful call above, so size 0 shows that this getter
  // empties its argument even when it returns false, unlike the angle and direction getters.
  EXPECT_FALSE(data.HasNeutralCells(out));
  EXPECT_EQ(out.Size(), 0);
}

TEST_F(KyrDraftDataTest, EmptyNeutralCellsOnFirstSetAreNoNeutralCells) {
  KyrDraftData data(Faces({1}), false);
  data.SetNeutralCells(KyrListPtrKyrCell());
  KyrListPtrKyrCell out;
  EXPECT_FALSE(data.HasNeutralCells(out));
}

TEST_F(KyrDraftDataTest, FaceListsAndIsoDirectionsAreCopiedInAndOut) {
  KyrDraftData data(Faces({1, 2}), false);
  data.SetUnAffectedFacesToDraft(Faces({3}));
  data.SetPullingDirectionSourceFaces(Faces({4, 5}));
  KyrListValShort dirs;
  dirs.Append(1);
  dirs.Append(2);
  data.SetIsoParDirs(dirs);
  data.SetIsoParDir(2);

  // Starts with face 6 to expose leftovers: an appending getter, as GetFaces is, would give 6, 3
  // here instead of 3.
  KyrListPtrKyrFace out = Faces({6});
  data.GetUnAffectedFacesToDraft(out);
  EXPECT_EQ(out, Faces({3}));  // emptied first
  out = Faces({6});
  data.GetPullingDirectionSourceFaces(out);
  EXPECT_EQ(out, Faces({4, 5}));
  KyrListValShort outDirs;
  outDirs.Append(7);
  data.GetIsoParDirs(outDirs);
  EXPECT_EQ(outDirs, dirs);
  // The single direction is kept apart from the list: setting it to 2 after the list left the list
  // at 1, 2.
  EXPECT_EQ(data.GetIsoParDir(), 2);
}

}  // namespace
