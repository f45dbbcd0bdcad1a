// Persistent shells and skins: shells of a body's shell or of all its persistent faces, their
// edges, vertices and dumps, and the skin that expects a single shell.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "KyrAutoBaseColor.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentShell.h"
#include "KyrPersistentSkin.h"
#include "KyrPersistentTestFixture.h"
#include "KyrShell.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The tests model a small solid or open shell with brep_, put a persistent body over it through
// factory_, and check the shells, skins or extracted bodies made from it. Persistent cells come
// either from CreatePersistentBodyHelper for the whole body, or are made by hand and tied to model
// faces with SetRepresentationInContainer, which lets a test pick foreign, missing or reversed
// faces. Warnings are compared as text captured by OutputOf, and null reports are counted by
// KyrOrxnullHooks. The KyrListPtr and KyrRawColl lists are indexed from 1, the model faces of a
// KyrTestBrep from 0.
class KyrPersistentShellTest : public KyrPersistentTest {};

TEST_F(KyrPersistentShellTest, FromTheBodyShell_EveryFaceOwnedWithOrientationOne) {
  brep_.MakeOpenShell();
  KyrPersistentBody* pb =
      factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, true, true);
  // The flag selects the source of the faces: true follows the single shell of the model body,
  // false takes all the persistent faces of pb.
  KyrPersistentShell* shell = pb->CreatePersistentShell(context_, true);
  ASSERT_NE(shell, nullptr);
  KyrListPtrKyrPersistentFace faces;
  KyrRawCollint orientations;
  shell->GetPersistentFaces(faces, &orientations);
  ASSERT_EQ(faces.Size(), 5);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(shell->Owns(faces[i]));
    EXPECT_EQ(orientations[i], 1);
  }
  EXPECT_EQ(shell->ReadFirstPersistentFace(), faces[1]);
  KyrListPtrKyrEdge edges;
  shell->GetEdges(context_, pb, edges);
  // Edges are gathered face by face and not merged: the open box has 12 distinct edges, 8 shared
  // by two faces and 4 around the opening, so 8 * 2 + 4 = 20. Vertices, in contrast, come once
  // each, hence 8 below.
  EXPECT_EQ(edges.Size(), 20) << "four edges per face";
  KyrListPtrKyrVertex vertices;
  shell->GetVertices(context_, pb, vertices);
  EXPECT_EQ(vertices.Size(), 8);
  // Persistent edges are not shell faces.
  KyrListPtrKyrPersistentEdge persistentEdges;
  pb->GetAllEdges(persistentEdges);
  EXPECT_FALSE(shell->IsInside(persistentEdges[1]));
  // The shell gives its colour to each of its persistent faces.
  KyrAutoBaseColor color;
  color.red = 9;
  shell->SetColor(color);
  for (KyrPersistentFace* face : faces) ASSERT_NE(face->GetColor(), nullptr);
}

TEST_F(KyrPersistentShellTest, FromFaces_EveryPersistentFaceInOrder) {
  brep_.MakeClosedCube();
  KyrPersistentBody* pb =
      factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, true, false);
  KyrPersistentShell* shell = pb->CreatePersistentShell(context_, false);
  KyrListPtrKyrPersistentCell cells;
  shell->GetPersistentFaces(cells);
  KyrListPtrKyrPersistentFace faces;
  pb->GetAllFaces(faces);
  ASSERT_EQ(cells.Size(), 6);
  // The comparison goes position by position, so the shell has to follow the order of GetAllFaces,
  // not merely hold the same set.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(cells[i], faces[i]);
}

TEST_F(KyrPersistentShellTest, BodyWithoutASingleShell_NullAfterAReport) {
  brep_.MakeTwoCubes();
  KyrPersistentBody* pb =
      factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, false, false);
  // The counter is cleared after the persistent body is built, so the count of 1 below belongs to
  // the shell creation alone.
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(pb->CreatePersistentShell(context_, true), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Three persistent faces cover the three cases: split has one face in the shell and one outside,
// outside has only a foreign face, inside only a face of the shell. A single face in the shell is
// enough to be taken, so split and inside are added and outside is left out.
TEST_F(KyrPersistentShellTest, FacePartlyOutsideTheShell_AddedAndWarnedOnce) {
  brep_.MakeOpenShell();
  KyrTestBrep otherBrep(geoFactory_);
  KyrTestBrep::Solid other = otherBrep.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  // One persistent face represented by a face of the shell and, unchecked, a foreign face.
  KyrPersistentFace* split = factory_->CreatePersistentFace();
  // The last argument is 0 for a face that belongs to the body and 1 to skip the check for one
  // that does not, as the faces of the other box need.
  split->SetRepresentationInContainer(context_, pb, CellOf(brep_.Faces()[0]), 1, nullptr, 0);
  split->SetRepresentationInContainer(context_, pb, CellOf(other.faces[0]), 1, nullptr, 1);
  KyrPersistentFace* outside = factory_->CreatePersistentFace();
  outside->SetRepresentationInContainer(context_, pb, CellOf(other.faces[1]), 1, nullptr, 1);
  KyrPersistentFace* inside = factory_->CreatePersistentFace();
  inside->SetRepresentationInContainer(context_, pb, CellOf(brep_.Faces()[1]), 1, nullptr, 0);
  KyrPersistentShell* shell = nullptr;
  // OutputOf returns only the captured text, so the shell comes out through the reference capture.
  std::string text = OutputOf([&] { shell = pb->CreatePersistentShell(context_, true); });
  ASSERT_NE(shell, nullptr);
  KyrListPtrKyrPersistentCell faces;
  shell->GetPersistentFaces(faces);
  ASSERT_EQ(faces.Size(), 2);
  EXPECT_EQ(faces[1], split);
  EXPECT_EQ(faces[2], inside);
  // The whole output is compared, which also proves that the persistent face left out of the shell
  // causes no message of its own.
  EXPECT_EQ(text, "~@ " + pb->TraceName() + " Warning while creating " + shell->TraceName() +
                      " input KyrShell does not own all representations of " + split->TraceName() +
                      "\n");
}

// Commas separate persistent faces, while a slash separates the model faces that represent one
// persistent face. With one on face 0 and two on faces 1 and 2, the dump has the form f0, f1/f2,
// with tags in place of the indices.
TEST_F(KyrPersistentShellTest, Dump_LettersTagsAndSeparators) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrPersistentFace* one = factory_->CreatePersistentFace();
  one->SetRepresentationInContainer(context_, pb, CellOf(cube.faces[0]), 1, nullptr, 0);
  KyrPersistentFace* two = factory_->CreatePersistentFace();
  two->SetRepresentationInContainer(context_, pb, CellOf(cube.faces[1]), 1, nullptr, 0);
  two->SetRepresentationInContainer(context_, pb, CellOf(cube.faces[2]), 1, nullptr, 0);
  KyrPersistentShell* shell = factory_->CreatePersistentShell();
  shell->AddPersistentFace(one, 1);
  shell->AddPersistentFace(two, 1);
  // A persistent tag of 0 counts as absent, and the plain tag is then expected in its place.
  auto tag = [](KyrVqFace* f) {
    return std::to_string(f->GetPersistentTag() ? f->GetPersistentTag() : f->GetTag());
  };
  std::string text = OutputOf([&] { shell->Dump(context_, pb, KyrOrxOutput::GetOut()); });
  EXPECT_EQ(text,
            "f" + tag(cube.faces[0]) + ", f" + tag(cube.faces[1]) + "/f" + tag(cube.faces[2]));
  // The shell does hold a persistent face, but that face has no representation in pb, so there is
  // nothing to print and the shell is dumped as empty.
  KyrPersistentShell* empty = factory_->CreatePersistentShell();
  empty->AddPersistentFace(factory_->CreatePersistentFace(), 1);
  text = OutputOf([&] { empty->Dump(context_, pb, KyrOrxOutput::GetOut()); });
  EXPECT_EQ(text, "Empty shell");
}

TEST_F(KyrPersistentShellTest, Skin_SingleShellBodyGivesItsShell) {
  KyrTestBrep single(geoFactory_);
  KyrVqShell* open = single.MakeOpenShell();
  KyrPersistentSkin* skin = nullptr;
  std::string text =
      OutputOf([&] { skin = factory_->CreatePersistentSkin(context_, single.BodyItf(), false); });
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(text, "");
  EXPECT_EQ(skin->GetAsPersistentSkin(), skin);
  EXPECT_EQ(skin->GetShell(context_), static_cast<KyrShell*>(open->GetInterface()));
  EXPECT_STREQ(skin->GetClassNameW(), "KyrPersistentSkin");
}

// A body without a single shell does not stop the creation: the skin is returned and keeps its
// body, and only GetShell gives null. Callers therefore cannot use a null skin to detect this
// case.
TEST_F(KyrPersistentShellTest, Skin_OtherBodyTracedReportedAndSetAllTheSame) {
  brep_.MakeTwoCubes();
  KyrOrxnullHooks::Reset();
  KyrPersistentSkin* skin = nullptr;
  std::string text =
      OutputOf([&] { skin = factory_->CreatePersistentSkin(context_, brep_.BodyItf(), false); });
  ASSERT_NE(skin, nullptr);
  EXPECT_NE(text.find("KyrPersistentSkin#"), std::string::npos);
  EXPECT_NE(text.find(" : Non skin body given\n"), std::string::npos);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(skin->GetBody(context_), brep_.BodyItf());
  EXPECT_EQ(skin->GetShell(context_), nullptr);
  // A skin is destroyed with its factory like any persistent body.
  skin->CreateCellsFromKyrBody(context_, true, false, false);
  // The count is 11 and not 12, as for two cubes that share one face: 6 + 6 - 1.
  EXPECT_EQ(skin->GetPersistentCells().Size(), 11);
}

TEST_F(KyrPersistentShellTest, ExtractBody_TheFacesOfTheGivenPersistentCells) {
  brep_.MakeClosedCube();
  KyrPersistentBody* pb =
      factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, false, false);
  KyrListPtrKyrPersistentCell cells = pb->GetPersistentCells();
  ASSERT_EQ(cells.Size(), 6);
  KyrBody* whole = pb->CreateExtractBody(context_, cells, nullptr, false);
  ASSERT_NE(whole, nullptr);
  EXPECT_NE(whole, brep_.BodyItf());
  KyrListPtrKyrCell faces;
  whole->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 6);
  // The faces of a shell of three of them.
  KyrPersistentShell* shell = factory_->CreatePersistentShell();
  for (int i = 1; i <= 3; ++i) shell->AddPersistentFace(cells[i]->GetAsPersistentFace(), 1);
  KyrListPtrKyrPersistentShell shells;
  shells.Append(shell);
  // The signs run parallel to the shells, one orientation for each shell, so both lists need the
  // same length.
  KyrRawCollint signs;
  signs.Append(1);
  KyrBody* part = pb->CreateExtractBodyFromShells(context_, shells, signs, false);
  ASSERT_NE(part, nullptr);
  // The list still holds the six faces of the whole extract. The count of 3 relies on GetAllCells
  // replacing the content, since appending would give 9.
  part->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 3);
  // One null persistent cell fails the whole extraction.
  cells.Append(nullptr);
  EXPECT_EQ(pb->CreateExtractBody(context_, cells, nullptr, false), nullptr);
}

// The unit cube with its four vertical edges smooth: the side faces make one smooth skin, the
// top and the bottom one each.
class KyrPersistentSmoothSkins : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    cube_ = brep_.MakeClosedCube();
    // Each pair is a corner of the unit square, and the edge looked up rises from z = 0 to z = 1
    // above it.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
      KyrVqEdge* edge = brep_.Edge(KyrMathPoint(x, y, 0), KyrMathPoint(x, y, 1));
      KyrFace* faces[2] = {nullptr, nullptr};
      int found = 0;
      // An edge of the closed cube bounds two faces, which are recognised by having a PLine for
      // it. The test on found keeps the writes within the two slots of the array.
      for (KyrVqFace* face : cube_.faces)
        if (KyrTestBrep::PLineOf(edge, face) && found < 2)
          faces[found++] = static_cast<KyrFace*>(CellOf(face));
      edge->SetSharpness(faces[0], faces[1], KyrTopSharpness::kSmooth, 0, nullptr, 0.0);
    }
    pb_ =
        factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, false, false);
    pb_->GetAllFaces(faces_);
  }
  KyrTestBrep::Solid cube_;
  KyrPersistentBody* pb_ = nullptr;
  // Filled in the order of GetAllFaces, which the tests index into: 1 and 2 are the top and bottom
  // faces, 3 to 6 the four sides.
  KyrListPtrKyrPersistentFace faces_;
};

TEST_F(KyrPersistentSmoothSkins, SideFace_TheFourSidesWithOrientationZero) {
  KyrPersistentShell* skin = pb_->CreateSmoothSkin(context_, faces_[3]);
  ASSERT_NE(skin, nullptr);
  KyrListPtrKyrPersistentFace faces;
  KyrRawCollint orientations;
  skin->GetPersistentFaces(faces, &orientations);
  ASSERT_EQ(faces.Size(), 4);
  for (int i = 3; i <= 6; ++i) EXPECT_TRUE(skin->Owns(faces_[i]));
  // A smooth skin records orientation 0 for its faces, whereas a shell made from the body's shell
  // records 1.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(orientations[i], 0);
  EXPECT_EQ(pb_->CreateSmoothSkin(context_, nullptr), nullptr);
}

TEST_F(KyrPersistentSmoothSkins, AllFaces_NoSkinStartsFromACoveredFace) {
  KyrListPtrKyrPersistentShell skins;
  pb_->CreateSmoothSkins(context_, skins, nullptr);
  // Faces 1 and 2 give a skin each, face 3 gives one that also covers 4, 5 and 6, and those three
  // then start nothing: 3 skins from 6 faces.
  ASSERT_EQ(skins.Size(), 3);
  KyrListPtrKyrPersistentCell faces;
  skins[1]->GetPersistentFaces(faces);
  EXPECT_EQ(faces.Size(), 1);
  skins[2]->GetPersistentFaces(faces);
  EXPECT_EQ(faces.Size(), 1);
  skins[3]->GetPersistentFaces(faces);
  EXPECT_EQ(faces.Size(), 4);
  // From the given faces only.
  KyrListPtrKyrPersistentFace some;
  some.Append(faces_[4]);
  some.Append(faces_[5]);
  // Face 4 already brings in face 5, so two given faces make one skin. The three skins of the
  // earlier call are replaced in the list, not added to.
  pb_->CreateSmoothSkins(context_, skins, &some);
  EXPECT_EQ(skins.Size(), 1);
}

class KyrPersistentSkinFromShell : public KyrPersistentTest,
                                   public ::testing::WithParamInterface<bool> {};

TEST_P(KyrPersistentSkinFromShell, CopyOfTheShellAloneInANewBody) {
  const bool frozen = GetParam();
  KyrVqShell* open = brep_.MakeOpenShell();
  // Read before the skin is made, so that the check at the end can show the source body neither
  // gained nor lost a domain.
  const int domainsBefore = brep_.BodyItf()->GetNbDomains();
  KyrPersistentSkin* skin = factory_->CreatePersistentSkinFromKyrShell(
      context_, static_cast<KyrShell*>(open->GetInterface()), frozen);
  ASSERT_NE(skin, nullptr);
  KyrBody* body = skin->GetBody(context_);
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body, brep_.BodyItf());
  EXPECT_EQ(body->GetNbDomains(), 1);
  KyrShell* copy = skin->GetShell(context_);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, static_cast<KyrShell*>(open->GetInterface()));
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 5);
  EXPECT_EQ(skin->IsModifiable(), !frozen);
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  // Either state counts as frozen here, and with the parameter false neither may hold.
  EXPECT_EQ(impl->IsFrozen() || impl->HasBeenCompletedAsNoMoreModifiable(), frozen);
  // The shell's own body is untouched.
  EXPECT_EQ(brep_.BodyItf()->GetNbDomains(), domainsBefore);
  KyrVqBody* source = brep_.Body();
  EXPECT_FALSE(source->IsFrozen() || source->HasBeenCompletedAsNoMoreModifiable());
}

INSTANTIATE_TEST_SUITE_P(Frozen, KyrPersistentSkinFromShell, ::testing::Bool());

}  // namespace

#include "KyrPersistentUtilities.h"
#include "KyrTopTools.h"

namespace {

// Two adjacent faces of the cube whose views give them opposite orientations in the shell: the
// pack cannot be oriented as the views say, so the extraction takes the faces' orientations in
// the body's shell.
TEST_F(KyrPersistentShellTest, ExtractBody_InconsistentViewsRetriedWithTheShellOrientations) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrCell* first = CellOf(cube.faces[0]);
  KyrCell* second = nullptr;
  // The search starts at 1 because face 0 is the first face itself, and it stops at the first face
  // sharing an edge with it. The list named faces receives those common edges.
  for (int i = 1; i < 6 && !second; ++i) {
    KyrListPtrKyrCell faces;
    KyrPersistentUtilities::GetCommonEdges(first, CellOf(cube.faces[i]), faces);
    if (faces.Size()) second = CellOf(cube.faces[i]);
  }
  ASSERT_NE(second, nullptr);
  short o1 = 2, o2 = 2;
  KyrTopTools::GetShell(brep_.BodyItf(), first, &o1);
  KyrTopTools::GetShell(brep_.BodyItf(), second, &o2);
  KyrListPtrKyrPersistentCell cells;
  // Only the second orientation is negated. With o1 = o2 = 1 the views say 1 and -1, a product of
  // -1 where the shell has 1, and this makes them inconsistent across the common edge.
  for (auto [face, orientation] : {std::pair{first, int(o1)}, std::pair{second, -int(o2)}}) {
    KyrPersistentFace* p = factory_->CreatePersistentFace();
    p->SetRepresentationInContainer(context_, pb, face, orientation, nullptr, 0);
    cells.Append(p);
  }
  KyrBody* extracted = pb->CreateExtractBody(context_, cells, nullptr, false);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(extracted, nullptr);
  KyrListPtrKyrCell faces;
  extracted->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 2);
  short e1 = 2, e2 = 2;
  ASSERT_NE(KyrTopTools::GetShell(extracted, faces[1], &e1), nullptr);
  ASSERT_NE(KyrTopTools::GetShell(extracted, faces[2], &e2), nullptr);
  // Only the product is compared, because the extracted shell may be reversed as a whole: for o1 =
  // o2 = 1, both 1 and 1 and -1 and -1 are accepted.
  EXPECT_EQ(e1 * e2, o1 * o2) << "the faces keep their relative orientation of the shell";
}

}  // namespace
