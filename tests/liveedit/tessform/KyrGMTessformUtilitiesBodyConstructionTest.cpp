// The faces of a set that belong to a body, with two unit cubes each in its own body; the shells,
// lumps and volumes that hold faces, and new bodies over the domains of others.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrGeoFactory.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrDomain.h"
#include "KyrOrxJournalList.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVolume.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {
// Runs the body, shell, volume, box and gap-filling helpers of KyrGMTessformUtilities and
// KyrGMTessformMathUtilities on small cube models and compares the cells they return by pointer.
// Two fixtures supply the models: one builds two cubes in two separate bodies, the other two cubes
// that share a face in one body. Outputs are often filled before a call, which shows whether the
// helper appends to them or empties them first. The Kyr lists count from 1, while the solids'
// face, shell and volume arrays and the hash table's Get count from 0.
class TwoCubes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the cubes are built, so the NoOwedMemberMet checks in the tests cover
    // the building as well as the calls.
    ForgetOwedMembersMet();
    a_ = first_.MakeClosedCube();
    b_ = second_.MakeClosedCube();
  }
  // Index i counts from 0 in the solid's own order: 0 is z = 0, 1 is z = 1, 2 is y = 0, 3 is y =
  // 1, 4 is x = 0 and 5 is x = 1.
  static KyrFace* F(const KyrTestBrep::Solid& solid, int i) {
    return static_cast<KyrFace*>(solid.faces[static_cast<size_t>(i)]->GetInterface());
  }
  // Members are built in declaration order and destroyed in reverse, so the factory must stay
  // above the two breps that are constructed from it.
  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_}, second_{factory_};
  KyrTestBrep::Solid a_, b_;
};

// Input order, repeats and the output's entries kept; other bodies' faces and nulls dropped.
TEST_F(TwoCubes, FacesOfTheBodyAmongASet) {
  KyrListPtrKyrFace faces;
  // The null needs its cast: a braced list in a range-for must hold one single type, and a bare
  // nullptr would not match KyrFace*.
  for (KyrFace* face : {F(b_, 0), F(a_, 3), static_cast<KyrFace*>(nullptr), F(a_, 1), F(a_, 3)})
    faces.Append(face);
  KyrListPtrKyrFace out;
  // A face of the other body already in the output shows that the filter applies to the input
  // only, not to what the output holds.
  out.Append(F(b_, 2));
  KyrGMTessformUtilities::SelectFacesFromBody(first_.BodyItf(), faces, out);
  // One entry from before plus faces 3, 1 and 3 of the first cube; the second cube's face 0 and
  // the null are left out.
  ASSERT_EQ(out.Size(), 4);
  EXPECT_EQ(out[1], F(b_, 2));
  EXPECT_EQ(out[2], F(a_, 3));
  EXPECT_EQ(out[3], F(a_, 1));
  EXPECT_EQ(out[4], F(a_, 3));

  KyrFaceHashTable table, selected;
  for (KyrFace* face : faces)
    if (face != nullptr) table.Insert(face);
  KyrGMTessformUtilities::SelectFacesFromBody(second_.BodyItf(), table, selected);
  // The table holds face 0 of the second cube and faces 3 and 1 of the first, so asking for the
  // second body leaves one.
  ASSERT_EQ(selected.Size(), 1);
  EXPECT_EQ(selected.Get(0), static_cast<KyrCell*>(F(b_, 0)));
  EXPECT_TRUE(NoOwedMemberMet());

  EXPECT_THROW(KyrGMTessformUtilities::SelectFacesFromBody(nullptr, faces, out), KyrError);
}
// The box of a face list starts empty: what the box held before is forgotten, nulls add nothing
// (cell boxes carry a small margin).
TEST_F(TwoCubes, BoxOfFaces_StartsEmpty) {
  // This box lies wholly outside the cube, so had it been kept, the high z would be at least 6 and
  // the 1.5 limit below would fail.
  KyrMathBox box(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrListPtrKyrFace faces;
  faces.Append(nullptr);
  faces.Append(F(a_, 1));
  KyrGMTessformMathUtilities::ComputeMathBox(faces, box);
  ASSERT_FALSE(box.IsEmpty());
  // Face 1 is the square z = 1, so a low z near 1 shows that the box covers this face and not the
  // whole cube.
  EXPECT_NEAR(box.GetLow().GetZ(), 1.0, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetX(), 1.0, 1e-3);
  EXPECT_LT(box.GetHigh().GetZ(), 1.5);
  KyrGMTessformMathUtilities::ComputeMathBox(KyrListPtrKyrFace(), box);
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_TRUE(NoOwedMemberMet());
}
// The box of an edge set also starts empty; the twelve edges of a cube span the cube.
TEST_F(TwoCubes, BoxOfEdges_StartsEmptyAndSpansTheEdges) {
  KyrMathBox box(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrListPtrKyrCell cells;
  // The 1 is the cell dimension, so the list holds edges only; the static_cast to KyrEdge below
  // relies on that.
  first_.BodyItf()->GetAllCells(cells, 1);
  ASSERT_EQ(cells.Size(), 12);
  KyrListPtrKyrEdge edges;
  for (KyrCell* cell : cells) edges.Append(static_cast<KyrEdge*>(cell));
  KyrEdgeHashTable table(edges);
  KyrGMTessformMathUtilities::ComputeMathBox(table, box);
  ASSERT_FALSE(box.IsEmpty());
  EXPECT_NEAR(box.GetLow().GetX(), 0.0, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetY(), 1.0, 1e-3);
  EXPECT_LT(box.GetHigh().GetZ(), 1.5);
  KyrGMTessformMathUtilities::ComputeMathBox(KyrEdgeHashTable(), box);
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two unit cubes side by side in one lump of two volumes, sharing the face x = 1.
class JoinedCubes : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeTwoCubes();
  }
  // Faces 0 to 5 belong to the first cube and 5 is the shared one; face 10 is found on the second
  // cube only.
  KyrFace* F(int i) const {
    return static_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrVolume* Volume(int i) const {
    return static_cast<KyrVolume*>(solid_.volumes[static_cast<size_t>(i)]->GetInterface());
  }
  KyrBody* Body() const { return brep_.BodyItf(); }
  KyrSoftwareConfiguration configuration_;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

// Only the first face decides which shell is found.
TEST_F(JoinedCubes, ShellLumpAndFacesOfAVolume) {
  auto* firstShell = static_cast<KyrShell*>(solid_.shells[0]->GetInterface());
  auto* secondShell = static_cast<KyrShell*>(solid_.shells[1]->GetInterface());
  KyrListPtrKyrFace faces;
  faces.Append(F(0));
  faces.Append(F(10));
  EXPECT_EQ(KyrGMTessformUtilities::FindShellThatOwnsAtleastOneOfTheseFaces(faces, Body()),
            firstShell);
  // The list becomes 10, 0, 10: the same faces as before, but now led by one of the second cube,
  // which changes the answer.
  faces.InsertAt(1, F(10));
  EXPECT_EQ(KyrGMTessformUtilities::FindShellThatOwnsAtleastOneOfTheseFaces(faces, Body()),
            secondShell);
  EXPECT_EQ(KyrGMTessformUtilities::FindShellThatOwnsAtleastOneOfTheseFaces(KyrListPtrKyrFace(),
                                                                             Body()),
            nullptr);

  KyrListPtrKyrFace outer;
  // Face 3 belongs to the first cube only, so it cannot be mistaken for one of the six faces that
  // the second volume adds.
  outer.Append(F(3));
  KyrGMTessformUtilities::GetFacesFromOuterShell(Volume(1), outer);
  ASSERT_EQ(outer.Size(), 1 + 6) << "appended";
  EXPECT_NE(outer.Locate(F(5)), 0) << "the shared face";
  EXPECT_NE(outer.Locate(F(10)), 0);
  EXPECT_THROW(KyrGMTessformUtilities::GetFacesFromOuterShell(nullptr, outer), KyrError);

  // Both volumes lie in the same lump, so the second one leads to the solid's single lump.
  KyrDomain* lump = KyrGMTessformUtilities::GetLumpDomainFromVolume(Volume(1), Body());
  EXPECT_EQ(lump, static_cast<KyrDomain*>(solid_.lump->GetInterface()));
  EXPECT_THROW(KyrGMTessformUtilities::GetLumpDomainFromVolume(Volume(0), nullptr), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(JoinedCubes, VolumesWhoseOuterShellHoldsEveryFace) {
  struct Row {
    const char* name;
    std::vector<int> faces;
    std::vector<int> volumes;
  };
  // A volume stays only if its outer shell holds all the listed faces. Face 5 lies in both shells
  // and keeps both volumes, 0 and 10 lie in different shells and keep none, and an empty list
  // rules nothing out.
  const Row rows[] = {
      {"OwnFace", {0}, {0}},
      {"TheSharedFace", {5}, {0, 1}},
      {"FacesOfBoth", {0, 10}, {}},
      {"NoFaceKeepsEveryVolume", {}, {0, 1}},
  };
  for (const Row& row : rows) {
    KyrListPtrKyrFace faces;
    for (int i : row.faces) faces.Append(F(i));
    KyrListPtrKyrCell volumes;
    // The output starts with a volume that the OwnFace row must not return, so a size of 1 there
    // proves that the list is emptied first.
    volumes.Append(Volume(1));
    KyrGMTessformUtilities::GetVolumeWithFaces(Body(), faces, volumes);
    ASSERT_EQ(volumes.Size(), static_cast<int>(row.volumes.size())) << row.name;
    for (size_t k = 0; k < row.volumes.size(); ++k)
      EXPECT_EQ(volumes[static_cast<int>(k) + 1], static_cast<KyrCell*>(Volume(row.volumes[k])))
          << row.name;
    // The same query through hash tables; only the count is compared, as the rows' volume order is
    // checked on the list.
    KyrFaceHashTable table(faces);
    KyrCellHashTable held;
    KyrGMTessformUtilities::GetVolumeWithFaces(Body(), table, held);
    EXPECT_EQ(held.Size(), static_cast<int>(row.volumes.size())) << row.name;
  }
  KyrListPtrKyrCell volumes;
  EXPECT_THROW(KyrGMTessformUtilities::GetVolumeWithFaces(nullptr, KyrListPtrKyrFace(), volumes),
               KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A merge takes the domains of every body into a new body of the first body's factory; bodies
// without domains give an empty body; no body gives none.
TEST_F(TwoCubes, MergedBodiesHoldEveryDomain) {
  KyrSoftwareConfiguration configuration;
  KyrListPtrKyrBody bodies;
  // The leading null must be skipped: the two domains expected below come from the two real
  // bodies, in list order.
  bodies.Append(nullptr);
  bodies.Append(first_.BodyItf());
  bodies.Append(second_.BodyItf());
  KyrBody* merged =
      KyrGMTessformUtilities::CreateNewBodyByMergingBodyList(bodies, &configuration, false, nullptr);
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged, first_.BodyItf());
  ASSERT_EQ(merged->GetNbDomains(), 2);
  // Pointer equality shows that the merged body refers to the very domains of its inputs and not
  // to copies, which is why a face of the second cube is found in it afterwards.
  EXPECT_EQ(merged->GetDomain(1), first_.BodyItf()->GetDomain(1));
  EXPECT_EQ(merged->GetDomain(2), second_.BodyItf()->GetDomain(1));
  KyrListPtrKyrFace faces;
  faces.Append(F(b_, 4));
  KyrListPtrKyrFace kept;
  KyrGMTessformUtilities::SelectFacesFromBody(merged, faces, kept);
  EXPECT_EQ(kept.Size(), 1) << "the cells of the inputs are the new body's";

  EXPECT_EQ(KyrGMTessformUtilities::CreateNewBodyByMergingBodyList(KyrListPtrKyrBody(),
                                                                   &configuration, false, nullptr),
            nullptr);
  // A body with no domain still counts as an input, so the merge returns a new empty body, unlike
  // the empty list above, which returns null.
  KyrBody* empty = factory_.CreateBody(1, "Empty", nullptr);
  KyrListPtrKyrBody hollow;
  hollow.Append(empty);
  KyrBody* made =
      KyrGMTessformUtilities::CreateNewBodyByMergingBodyList(hollow, &configuration, false, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, empty);
  EXPECT_EQ(made->GetNbDomains(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The journal of a new body reports as deleted the reported cells of the inputs that it lost.
TEST_F(TwoCubes, NewBodyOfSomeDomainsReportsWhatTheInputsLost) {
  KyrSoftwareConfiguration configuration;
  KyrListPtrKyrDomain domains;
  domains.Append(first_.BodyItf()->GetDomain(1));
  KyrListPtrKyrBody inputs;
  inputs.Append(first_.BodyItf());
  KyrOrxJournalList kept(&configuration);
  KyrBody* same = KyrGMTessformUtilities::CreateNewBodyWithDomainList(
      domains, &configuration, &factory_, false, nullptr, &inputs, &kept);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(kept.GetNumberOfChildren(), 0) << "every input domain reused";
  // The domain list still names the first cube alone, so the second body is now an input whose
  // domain is not reused.
  inputs.Append(second_.BodyItf());
  KyrOrxJournalList lost(&configuration);
  KyrBody* part = KyrGMTessformUtilities::CreateNewBodyWithDomainList(
      domains, &configuration, &factory_, false, nullptr, &inputs, &lost);
  ASSERT_NE(part, nullptr);
  EXPECT_GT(lost.GetNumberOfChildren(), 0) << "the second cube's cells are gone";
  EXPECT_TRUE(lost.IsDeleted(F(b_, 0)));
  EXPECT_FALSE(lost.IsDeleted(F(a_, 0)));

  // Without domains there is no body to make: the result is null even though inputs and a journal
  // are given.
  EXPECT_EQ(KyrGMTessformUtilities::CreateNewBodyWithDomainList(
                KyrListPtrKyrDomain(), &configuration, &factory_, false, nullptr, &inputs, &lost),
            nullptr);
  EXPECT_THROW(KyrGMTessformUtilities::CreateNewBodyWithDomainList(
                   domains, nullptr, &factory_, false, nullptr, &inputs, nullptr),
               KyrError);
  EXPECT_THROW(KyrGMTessformUtilities::CreateNewBodyWithDomainList(
                   domains, &configuration, &factory_, true, nullptr, nullptr, nullptr),
               KyrError)
      << "a body to make live needs its inputs";
  KyrBody* none = nullptr;
  EXPECT_THROW(KyrGMTessformUtilities::CreateManifoldImage(&factory_, &configuration, inputs,
                                                           nullptr, none, nullptr),
               KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two groups of faces apart get the faces the propagation finds between them: on the cube the
// propagation does not cross its sharp edges, so the set keeps its own faces only.
TEST_F(TwoCubes, GapsBetweenGroupsOfFacesAreFilled) {
  KyrSoftwareConfiguration configuration;
  KyrFaceHashTable faces;
  // Faces 0 and 1 are opposite and share no edge, so they form two groups; faces 0 and 2 further
  // down meet along an edge and form one.
  faces.Insert(F(a_, 0));
  faces.Insert(F(a_, 1));
  KyrGMTessformUtilities::FillTheGaps(first_.BodyItf(), &configuration, &factory_, faces);
  EXPECT_EQ(faces.Size(), 2) << "no smooth way from the bottom to the top";
  EXPECT_NE(faces.Locate(F(a_, 0)), nullptr);
  KyrFaceHashTable one;
  one.Insert(F(a_, 0));
  one.Insert(F(a_, 2));
  KyrGMTessformUtilities::FillTheGaps(first_.BodyItf(), &configuration, &factory_, one);
  EXPECT_EQ(one.Size(), 2) << "one connected group";
  EXPECT_THROW(KyrGMTessformUtilities::FillTheGaps(nullptr, &configuration, &factory_, one),
               KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
