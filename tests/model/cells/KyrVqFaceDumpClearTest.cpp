// The face's dump (surface, orientation and the shells on its sides), the list of its links, its
// memory, and its clearing: domains, surface, shells, the engine face's contents and its
// confused partner.

#include <gtest/gtest.h>

#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrString.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// A new output is built for each call, so the text returned holds one dump only and two calls on
// the same face can be compared.
std::string DumpOf(const KyrVqFace* face, bool brief = false) {
  KyrOrxOutput out;
  out.SetBrief(brief);
  face->Dump(out);
  return out.GetText();
}

// The dump names objects by their tag, so the expected lines are built from the live objects and
// hold no fixed number.
std::string Tag(const KyrOrxObject* object) { return std::to_string(object->GetTag()); }

// brep_ takes factory_ in its initializer, so factory_ has to stay declared before it: members are
// built in declaration order and destroyed in reverse. The reset in SetUp makes
// KyrOrxnullHooks::Count() start from zero in each test, which the exact counts below rely on.
class KyrVqFaceDumpClearTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

/// A group of confused faces: an engine face that is no bounding face.
class ConfusedGroup : public KyrSubdFace {
 public:
  void SetClass(KyrVqFace*) override {}
};

}  // namespace

TEST_F(KyrVqFaceDumpClearTest, Dump_WritesSurfaceOrientationAndItsShell) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqFace* face = cube.faces[0];
  // The three lines are searched as one string, so their order and the absence of anything between
  // them are checked too. With the face not turned against its plane, the cube's shell is on the
  // left.
  const std::string lines = " Surface     : " + Tag(KyrTestBrep::PlaneOf(face)) +
                            "\n Orientation : Same\n Left  shell " + Tag(cube.shells[0]) + "\n";
  EXPECT_NE(DumpOf(face).find(lines), std::string::npos) << DumpOf(face);
  // The brief dump leaves the shells out.
  const std::string brief = DumpOf(face, true);
  EXPECT_NE(brief.find(" Orientation : Same\n"), std::string::npos);
  EXPECT_EQ(brief.find("shell"), std::string::npos) << brief;
}

TEST_F(KyrVqFaceDumpClearTest, Dump_SharedFaceListsBothSidesAndATurnedFaceKeepsThem) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  // Face 5 is the wall between the two cubes, held by both shells: the first has it on its left
  // side and the second on its right.
  KyrVqFace* shared = cubes.faces[5];
  const std::string left = " Left  shell " + Tag(cubes.shells[0]) + "\n";
  const std::string right = " Right shell " + Tag(cubes.shells[1]) + "\n";
  std::string text = DumpOf(shared);
  EXPECT_NE(text.find(left), std::string::npos) << text;
  EXPECT_NE(text.find(right), std::string::npos) << text;

  // Turned against its plane, the face's links change side and the dump, seen from the face,
  // names the same sides.
  shared->SetGeometryOrientation(-1);
  text = DumpOf(shared);
  EXPECT_NE(text.find(" Orientation : Opposite\n"), std::string::npos) << text;
  EXPECT_NE(text.find(left), std::string::npos) << text;
  EXPECT_NE(text.find(right), std::string::npos) << text;
}

TEST_F(KyrVqFaceDumpClearTest, Dump_FaceWithoutSurfaceOrShellWritesZeroAndNoShell) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  face->SetInfinite(1);
  std::string text = DumpOf(face);
  EXPECT_NE(text.find(" Infinite Face \n Surface     : " + Tag(KyrTestBrep::PlaneOf(face))),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("shell"), std::string::npos);
  // The same face is dumped again without its surface: Clear drops the geometry, and the dump then
  // writes 0 in place of a tag.
  face->Clear();
  text = DumpOf(face);
  EXPECT_NE(text.find(" Surface     : 0\n"), std::string::npos) << text;
}

TEST_F(KyrVqFaceDumpClearTest, GetLinksOrx_ListsTheSurfaceThenEveryDomain) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  KyrListPtrKyrIOrxObject links;
  // The three lists enter the call already filled: the face itself, the rank 5 and the name "old".
  // The sizes of 3 below, one surface plus two loops, show that GetLinksOrx empties them before it
  // fills them. Appending would give 4.
  links.Append(face->GetInterface());
  KyrRawCollint ranks;
  ranks.Append(5);
  KyrListValKyrString names;
  names.Append(KyrString("old"));
  face->GetLinksOrx(links, kKyrOrxLinkTypeWithOwner, &ranks, &names);
  // The lists count from 1 and run in parallel: entry i of the names and of the ranks describes
  // link i. The sizes are asserted first because the entries are read by index afterwards.
  ASSERT_EQ(links.Size(), 3);
  EXPECT_EQ(links[1], KyrTestBrep::PlaneOf(face)->GetInterface());
  EXPECT_EQ(links[2], loops[0]->GetInterface());
  EXPECT_EQ(links[3], loops[1]->GetInterface());
  ASSERT_EQ(names.Size(), 3);
  EXPECT_STREQ(names[1].CastToCharPtr(), "Surface");
  EXPECT_STREQ(names[2].CastToCharPtr(), "Domain #1");
  EXPECT_STREQ(names[3].CastToCharPtr(), "Domain #2");
  ASSERT_EQ(ranks.Size(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ranks[i], 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqFaceDumpClearTest, GetDynamicMemoryBytes_CountsTheEngineFace) {
  KyrVqFace* face = brep_.MakeUnitCube()[0];
  // Only a lower bound is checked: the face's figure must include at least the static size of its
  // engine face, whatever else it adds.
  EXPECT_GE(face->GetDynamicMemoryBytes(),
            static_cast<int>(face->GetSubdFace()->GetStaticMemoryBytes()));
}

TEST_F(KyrVqFaceDumpClearTest, Clear_TakesTheFaceOffItsDomainsSurfaceShellsAndContents) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqFace* face = cube.faces[1];
  // The engine face is fetched before Clear and read after it: clearing empties this object and
  // does not delete it.
  KyrSubdFaceSurface* subdFace = face->GetSubdFace();
  ASSERT_EQ(subdFace->GetLeftShell(), cube.shells[0]);
  // The second argument is the dimension. Against a face of dimension 2, the edge is one lower,
  // the vertex two lower and the coplanar face equal, so each goes into a different content list.
  // They live on the stack and are destroyed before the fixture, so a link left in the engine face
  // would dangle.
  KyrSubdTest::Occurrence edge("E", 1), vertex("V", 0), coplanar("F", 2);
  subdFace->LinkLowerDimContent(&edge, 0);
  subdFace->LinkLower2DimContent(&vertex, 0);
  subdFace->LinkIsoDimContent(&coplanar, 0);
  // Linking sets the container of the content, which gives the null containers checked after Clear
  // their meaning.
  ASSERT_EQ(vertex.GetContainer(), subdFace);

  face->Clear();
  EXPECT_LT(face->GetDomains()->Size(), 1) << "no domain left (a cleared list counts -1)";
  EXPECT_EQ(face->GetGeometry(), nullptr);
  EXPECT_EQ(subdFace->GetUpwardTopology().GetCount(), 0);
  EXPECT_EQ(subdFace->GetLeftShell(), nullptr);
  EXPECT_EQ(subdFace->GetRightShell(), nullptr);
  EXPECT_EQ(subdFace->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(subdFace->GetLower2DimContentsCount(), 0);
  EXPECT_EQ(subdFace->GetIsoDimContentsCount(), 0);
  // The links are checked from the contents' side as well: empty counts in the face alone would
  // not show that each content has forgotten its container.
  for (KyrSubdOccurence* content :
       {static_cast<KyrSubdOccurence*>(&edge), static_cast<KyrSubdOccurence*>(&vertex),
        static_cast<KyrSubdOccurence*>(&coplanar)}) {
    EXPECT_EQ(content->GetContainer(), nullptr);
    EXPECT_EQ(content->IsContainedInSomeDimContents(), 0);
  }
}

TEST_F(KyrVqFaceDumpClearTest, Clear_ForgetsAConfusedFaceAndItsBackLink) {
  std::array<KyrVqFace*, 6> faces = brep_.MakeUnitCube();
  KyrSubdFaceSurface* a = faces[0]->GetSubdFace();
  KyrSubdFaceSurface* b = faces[1]->GetSubdFace();
  // The test sets each direction of the link itself. Clear on the first face must undo both, since
  // b points back to a.
  a->SetConfusedFace(b);
  b->SetConfusedFace(a);
  faces[0]->Clear();
  EXPECT_EQ(a->GetConfusedFace(), nullptr);
  EXPECT_EQ(b->GetConfusedFace(), nullptr);

  // A partner that points elsewhere keeps its own link.
  KyrSubdFaceSurface* c = faces[2]->GetSubdFace();
  // Here the chain is a to b to c, so b does not point back to a. Clear compares before it resets:
  // only a loses its link.
  a->SetConfusedFace(b);
  b->SetConfusedFace(c);
  faces[0]->Clear();
  EXPECT_EQ(a->GetConfusedFace(), nullptr);
  EXPECT_EQ(b->GetConfusedFace(), c);
  // The one-sided link is taken away before the fixture destroys the faces.
  b->SetConfusedFace(nullptr);
}

TEST_F(KyrVqFaceDumpClearTest, Clear_DeletesAGroupOfConfusedFacesOrReportsWhyItCannot) {
  // The redirection is shared by the whole process, so it is switched off again at the end of the
  // test. The error text is emptied first because the comparisons below are made on the full text.
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetErr().ClearText();
  std::array<KyrVqFace*, 6> faces = brep_.MakeUnitCube();
  KyrSubdFaceSurface* a = faces[0]->GetSubdFace();
  // The group is allocated with new and given up to Clear: the test neither deletes it nor reads
  // it afterwards.
  auto* group = new ConfusedGroup();
  a->SetConfusedFace(group);
  group->SetConfusedFace(a);
  faces[0]->Clear();
  EXPECT_EQ(a->GetConfusedFace(), nullptr);
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "");

  // A group whose partner does not point back cannot be isolated: the error is written and
  // flushed, and the face forgets the group all the same.
  ConfusedGroup broken;
  KyrSubdFaceSurface* c = faces[2]->GetSubdFace();
  // This group is a local object, so the failing path must leave it alive. Its partner is c and
  // not a, which is what makes the isolation fail.
  a->SetConfusedFace(&broken);
  broken.SetConfusedFace(c);
  faces[0]->Clear();
  EXPECT_EQ(a->GetConfusedFace(), nullptr);
  // The text was empty after the first Clear, so equality means that the error was written exactly
  // once.
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(),
            " <** KyrVqFace::Clear() error on remaining ConfusedFace\n");
  // The link to c is removed while both objects still exist, before the local group is destroyed.
  broken.SetConfusedFace(nullptr);
  KyrOrxOutput::RedirectStandardToStrings(false);
}

TEST_F(KyrVqFaceDumpClearTest, SmartDuplication_PutsTheFaceInTheOtherShellWithItsOrientation) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqFace* shared = cubes.faces[5];
  KyrBody* body = brep_.BodyItf();
  auto* itf = static_cast<KyrFace*>(shared->GetInterface());
  auto shellItf = [](KyrVqShell* shell) { return static_cast<KyrShell*>(shell->GetInterface()); };
  // The shared face has orientation 1 in the first cube's shell and -1 in the second's. Each turn
  // uses a new target shell, so the orientation found there can only come from that call.
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    KyrVqShell* target = brep_.Body()->CreateShellInContainer(1);
    KyrFace* answer =
        itf->SmartDuplication(body, shellItf(cubes.shells[side]), shellItf(target), nullptr);
    ASSERT_NE(answer, nullptr);
    short orientation = 0;
    EXPECT_TRUE(target->GetCellOrientation(answer, orientation, body));
    EXPECT_EQ(orientation, side == 0 ? 1 : -1) << "the orientation in the first shell";
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // Missing arguments, or a face that the first shell does not hold, give null.
  KyrVqShell* empty = brep_.Body()->CreateShellInContainer(1);
  EXPECT_EQ(itf->SmartDuplication(nullptr, shellItf(cubes.shells[0]), shellItf(empty), nullptr),
            nullptr);
  EXPECT_EQ(itf->SmartDuplication(body, shellItf(cubes.shells[0]), nullptr, nullptr), nullptr);
  // Each call with a missing argument reports once, so the null body and the null target shell
  // give 2. The face absent from the source shell adds the third report below.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  // Face 6 belongs to the second cube only, so the first cube's shell does not hold it.
  auto* bottom = static_cast<KyrFace*>(cubes.faces[6]->GetInterface());
  EXPECT_EQ(bottom->SmartDuplication(body, shellItf(cubes.shells[0]), shellItf(empty), nullptr),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  // The same shell was the target of two refused calls and must still be empty: a refusal happens
  // before anything is added.
  EXPECT_EQ(empty->GetNbCellUses(), 0);
}

TEST_F(KyrVqFaceDumpClearTest, SmartDuplicationReplace_LeavesTheFaceInItsPlaceInTheShell) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  KyrBody* body = brep_.BodyItf();
  auto* shellItf = static_cast<KyrShell*>(shell->GetInterface());
  // Positions count from 1, so these are the first, a middle and the last of the six faces.
  // Putting the face back at the end would go unnoticed at 6 but not at 3.
  for (int position : {1, 3, 6}) {
    SCOPED_TRACE(position);
    KyrVqFace* face = shell->GetFaceImpl(position);
    // A touched loop makes the engine face touched: the face then leaves the shell and comes
    // back at its place.
    if (position == 3) KyrTestBrep::Loops(face)[0]->SetTouched(true);
    const KyrSubdBoolean touched = face->GetSubdFace()->IsTouched();
    ASSERT_EQ(touched, position == 3 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    auto* itf = static_cast<KyrFace*>(face->GetInterface());
    // A face not frozen is its own smart copy, touched or not.
    EXPECT_EQ(itf->SmartDuplicationReplace(body, shellItf, nullptr, nullptr), itf);
    EXPECT_EQ(shell->GetNbFaces(), 6);
    EXPECT_EQ(shell->GetFaceImpl(position), face);
    short orientation = 0;
    EXPECT_EQ(shell->GetCellImpl(position, &orientation), face);
    EXPECT_EQ(orientation, 1);
    // Taking the face out of the shell and back must leave no trace: the shell's flag is down and
    // the face is still in the context of its body.
    EXPECT_FALSE(shell->IsKeepActiveOnLastRemoveFrom());
    EXPECT_EQ(face->GetUpwardLinksBody(), brep_.Body());
  }
  EXPECT_EQ(brep_.Body()->GetUpwardLinksBody(), brep_.Body());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  auto* first = static_cast<KyrFace*>(cube.faces[0]->GetInterface());
  EXPECT_EQ(first->SmartDuplicationReplace(body, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}
