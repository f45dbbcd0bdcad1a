// The chamfer bone record: its lists, its optional values and the smooth neighbours of a bone,
// on plane faces round the bone face B = [0, 2]^2 of z = 0: a coplanar face east of it (smooth
// frontier), a coplanar face north of it (given as a support) and a wall standing on its south
// edge (sharp frontier).

#include <gtest/gtest.h>

#include "KyrChamferBoneData.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

// The downcast is unchecked, so it relies on the interface of a KyrVqFace being a KyrFace.
KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

// Appends in the order given; Faces({}) yields an empty list, which the tests use for a bone
// without supports.
KyrListPtrKyrFace Faces(std::initializer_list<KyrFace*> faces) {
  KyrListPtrKyrFace list;
  for (KyrFace* face : faces) list.Append(face);
  return list;
}

// Builds the four faces afresh for each test, with a live body over the body that holds them. The
// smooth neighbour tests depend on the faces meeting along whole edges of the bone: x = 2 for
// east, y = 2 for north and y = 0 for the wall.
class KyrChamferBoneDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    bone_ = Itf(brep_.MakeFace(KyrMathPoint(0, 0, 0), x, y, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}));
    east_ = Itf(brep_.MakeFace(KyrMathPoint(2, 0, 0), x, y, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}));
    north_ = Itf(brep_.MakeFace(KyrMathPoint(0, 2, 0), x, y, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}));
    // The loop goes up z before it goes along x, so its closing side runs from (2, 0, 0) back to
    // (0, 0, 0), against the bone's own direction along that south edge.
    wall_ = Itf(brep_.MakeFace(KyrMathPoint(0, 0, 0), x, z, {{{0, 0}, {0, 2}, {2, 2}, {2, 0}}}));
    live_ = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    ASSERT_NE(live_, nullptr);
    // Comes last so that anything met while building the faces and the live body is not held
    // against the test in TearDown.
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrSoftwareConfiguration configuration_;
  KyrGeoFactory factory_;
  // Built from factory_, so it has to stay declared after it: members are initialised in
  // declaration order and destroyed in reverse.
  KyrTestBrep brep_{factory_};
  KyrFace* bone_ = nullptr;
  KyrFace* east_ = nullptr;
  KyrFace* north_ = nullptr;
  KyrFace* wall_ = nullptr;
  KyrLiveBody* live_ = nullptr;
};

TEST_F(KyrChamferBoneDataTest, ListsAreCopiedAndResetKeepsTheValues) {
  KyrListPtrKyrFace faces = Faces({bone_}), first = Faces({wall_}), second = Faces({north_});
  KyrChamferBoneData data(faces, first, second);
  faces.Append(east_);  // the record holds its own copies
  // The outputs start with wrong content, two faces and one, so the comparisons below hold only if
  // the getters replace what a list contains instead of appending to it.
  KyrListPtrKyrFace outFaces = Faces({east_, east_}), out1 = Faces({east_}), out2;
  data.GetFaces(outFaces);
  data.GetSupportFaces(out1, out2);
  EXPECT_EQ(outFaces, Faces({bone_}));
  EXPECT_EQ(out1, Faces({wall_}));
  EXPECT_EQ(out2, Faces({north_}));
  EXPECT_EQ(data.GetUserEdition(), 0);

  data.SetFirstValue(2.0);
  data.SetChord(3.5);
  data.SetUserEdition(1);
  // Each list receives a face it did not hold before, so a list left over from the constructor
  // would show up below.
  data.Reset(Faces({east_}), Faces({north_}), Faces({wall_}));
  data.GetFaces(outFaces);
  data.GetSupportFaces(out1, out2);
  EXPECT_EQ(outFaces, Faces({east_}));
  EXPECT_EQ(out1, Faces({north_}));
  EXPECT_EQ(out2, Faces({wall_}));
  double chord = 0.0;
  EXPECT_TRUE(data.GetChord(chord));
  EXPECT_EQ(chord, 3.5);
  ASSERT_NE(data.FirstValue(), nullptr);
  EXPECT_EQ(*data.FirstValue(), 2.0);
  EXPECT_EQ(data.GetUserEdition(), 1);
}

TEST_F(KyrChamferBoneDataTest, OptionalValuesAreAbsentUntilSetAndOverwrittenInPlace) {
  KyrChamferBoneData data(Faces({bone_}), Faces({}), Faces({}));
  double chord = 7.0;
  EXPECT_FALSE(data.GetChord(chord));
  EXPECT_EQ(chord, 7.0) << "no chord leaves the output as it was";
  EXPECT_EQ(data.FirstValue(), nullptr);
  EXPECT_EQ(data.SecondValue(), nullptr);
  EXPECT_EQ(data.ChamferType(), nullptr);
  EXPECT_EQ(data.ShortTag(), nullptr);

  data.SetFirstValue(1.0);
  data.SetSecondValue(30.0);
  data.SetChamferType(2);
  data.SetShortTag(4);
  // The addresses are kept, not just the values, so that the second round of sets can be shown to
  // write into the same storage: 1.0 becomes 1.5 and 2 becomes 8 behind unchanged pointers.
  const double* first = data.FirstValue();
  const int* type = data.ChamferType();
  data.SetFirstValue(1.5);
  data.SetChamferType(8);
  data.SetShortTag(-1);
  data.SetChord(0.25);
  data.SetChord(0.5);
  EXPECT_EQ(data.FirstValue(), first) << "a second set keeps the allocation";
  EXPECT_EQ(data.ChamferType(), type);
  EXPECT_EQ(*data.FirstValue(), 1.5);
  EXPECT_EQ(*data.SecondValue(), 30.0);
  EXPECT_EQ(*data.ChamferType(), 8);
  EXPECT_EQ(*data.ShortTag(), -1);
  EXPECT_TRUE(data.GetChord(chord));
  EXPECT_EQ(chord, 0.5);
}

TEST_F(KyrChamferBoneDataTest, SmoothNeighboursLeaveOutSupportsRepeatsAndSharpFaces) {
  // North is coplanar (smooth) but a support; the wall meets the bone sharply.
  KyrChamferBoneData data(Faces({bone_}), Faces({north_}), Faces({}));
  KyrListPtrKyrFace found;
  data.GetSmoothNeighbourFaces(*live_, &configuration_, found);
  EXPECT_EQ(found, Faces({east_}));

  // The list still holds east from the first call. Unlike GetFaces, this method adds to its
  // output, so a missing duplicate check would give two entries.
  data.GetSmoothNeighbourFaces(*live_, &configuration_, found);
  EXPECT_EQ(found, Faces({east_})) << "a face already listed is not added again";

  KyrChamferBoneData noSupport(Faces({bone_}), Faces({}), Faces({}));
  KyrListPtrKyrFace all;
  noSupport.GetSmoothNeighbourFaces(*live_, &configuration_, all);
  // Membership is tested without fixing the order in which the neighbours are found. Locate gives
  // 0 for a face that is not in the list.
  EXPECT_EQ(all.Size(), 2);
  EXPECT_NE(all.Locate(east_), 0);
  EXPECT_NE(all.Locate(north_), 0);
  EXPECT_EQ(all.Locate(wall_), 0);
}

TEST_F(KyrChamferBoneDataTest, SmoothNeighboursNeedTheLiveBodysBody) {
  auto* empty = new KyrLiveBodyOrx();  // a live body not attached to any body
  KyrChamferBoneData data(Faces({bone_}), Faces({}), Faces({}));
  // Filled beforehand with the wall, which is never a smooth neighbour, to show that the call
  // neither clears the list nor adds to it when there is no body to search.
  KyrListPtrKyrFace found = Faces({wall_});
  data.GetSmoothNeighbourFaces(*empty, &configuration_, found);
  EXPECT_EQ(found, Faces({wall_}));
  empty->Release();
}

}  // namespace
