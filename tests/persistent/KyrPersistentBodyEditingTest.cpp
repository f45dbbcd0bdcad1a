// Editing of a box's persistent body: persistent extractions (by views and from a common
// domain), duplication, inversion and merging into another persistent body.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrListPtrOf.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentTestFixture.h"
#include "KyrVqFace.h"

namespace {

class KyrPersistentBodyEditingTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    box_ = brep_.MakeClosedCube();
    // Inputs are completed bodies: their copies are made from frozen cells.
    FreezeKyrBody(brep_.BodyItf());
    pb_ = factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, true, true);
    ASSERT_NE(pb_, nullptr);
  }
  KyrCell* Face(int i) { return CellOf(box_.faces[i]); }
  KyrPersistentCell* PFace(int i) {
    KyrListPtrKyrPersistentCell cells = PCellsOf(Face(i));
    return cells.Size() == 1 ? cells[1] : nullptr;
  }
  int BodyCount() {
    KyrListPtrKyrPersistentBody bodies;
    factory_->GetBodies(bodies);
    return bodies.Size();
  }
  static int Count(KyrBody* body, short dimension) {
    KyrListPtrKyrCell cells;
    if (body) body->GetAllCells(cells, dimension);
    return cells.Size();
  }

  KyrTestBrep::Solid box_;
  KyrPersistentBody* pb_ = nullptr;
};

// The extraction of two faces: a new modifiable (or frozen) persistent body whose body holds
// just the two faces, each persistent face having there a view of one face.
TEST_F(KyrPersistentBodyEditingTest, PersistentExtract_GivesTheCellsTheirViews) {
  for (bool freeze : {false, true}) {
    SCOPED_TRACE(freeze ? "frozen" : "modifiable");
    KyrListPtrKyrPersistentCell cells;
    cells.Append(PFace(0));
    cells.Append(PFace(2));
    ASSERT_NE(cells[1], nullptr);
    ASSERT_NE(cells[2], nullptr);
    KyrPersistentBody* extracted = pb_->CreatePersistentExtractBody(context_, cells, freeze, false);
    ASSERT_NE(extracted, nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_NE(extracted, pb_);
    EXPECT_EQ(extracted->IsModifiable(), !freeze);
    KyrBody* body = extracted->GetBody(context_);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, brep_.BodyItf());
    EXPECT_EQ(Count(body, 2), 2);
    for (KyrPersistentCell* p : cells) {
      KyrListPtrKyrCell rep = RepOf(p, extracted);
      ASSERT_EQ(rep.Size(), 1);
      EXPECT_TRUE(rep[1] == Face(0) || rep[1] == Face(2));
    }
    // A face left out has no view in the extraction.
    EXPECT_EQ(RepOf(PFace(1), extracted).Size(), 0);
  }
}

TEST_F(KyrPersistentBodyEditingTest, PersistentExtract_NullCellGivesNull) {
  KyrListPtrKyrPersistentCell cells;
  cells.Append(PFace(0));
  cells.Append(nullptr);
  const int before = BodyCount();
  EXPECT_EQ(pb_->CreatePersistentExtractBody(context_, cells, false, false), nullptr);
  EXPECT_EQ(pb_->CreatePersistentExtractBodyFromCommonDomain(context_, cells, false, false),
            nullptr);
  EXPECT_EQ(BodyCount(), before);
}

// Faces of the one shell of the cube are extracted from that shell, with their orientations
// there.
TEST_F(KyrPersistentBodyEditingTest, CommonDomain_FacesOfOneShell) {
  KyrListPtrKyrPersistentCell cells;
  for (int i : {0, 1, 4}) cells.Append(PFace(i));
  KyrPersistentBody* extracted =
      pb_->CreatePersistentExtractBodyFromCommonDomain(context_, cells, false, false);
  ASSERT_NE(extracted, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(Count(extracted->GetBody(context_), 2), 3);
  for (KyrPersistentCell* p : cells) EXPECT_EQ(RepOf(p, extracted).Size(), 1);
}

TEST_F(KyrPersistentBodyEditingTest, CommonDomain_NoDomainOwningAllGivesNull) {
  // An open shell in a body of its own: the faces it owns, and a face of the cube that it does
  // not.
  KyrTestBrep other{geoFactory_};
  other.MakeOpenShell();
  KyrPersistentBody* open =
      factory_->CreatePersistentBodyHelper(context_, other.BodyItf(), false, true, false, false);
  ASSERT_NE(open, nullptr);
  KyrListPtrKyrCell faces;
  other.BodyItf()->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 5);
  KyrListPtrKyrPersistentCell owned;
  for (int i = 1; i <= 2; ++i) owned.Append(PCellsOf(faces[i]));
  ASSERT_EQ(owned.Size(), 2);
  KyrPersistentBody* extracted =
      open->CreatePersistentExtractBodyFromCommonDomain(context_, owned, false, false);
  ASSERT_NE(extracted, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(Count(extracted->GetBody(context_), 2), 2);
  for (KyrPersistentCell* p : owned) EXPECT_EQ(RepOf(p, extracted).Size(), 1);

  // The cube's face has no view in the open shell's body: nothing common is found.
  const int before = BodyCount();
  KyrListPtrKyrPersistentCell stranger;
  stranger.Append(PFace(0));
  EXPECT_EQ(open->CreatePersistentExtractBodyFromCommonDomain(context_, stranger, false, false),
            nullptr);
  EXPECT_EQ(BodyCount(), before);
}

// The duplicate holds a copy of every cell, and every persistent cell has a view there of a new
// cell of the same dimension.
TEST_F(KyrPersistentBodyEditingTest, SmartDuplicate_CopiesEveryView) {
  KyrPersistentBody* duplicate = pb_->SmartDuplicate(context_, nullptr, nullptr);
  ASSERT_NE(duplicate, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_TRUE(duplicate->IsModifiable());
  KyrBody* body = duplicate->GetBody(context_);
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body, brep_.BodyItf());
  for (short dimension : {short(0), short(1), short(2)})
    EXPECT_EQ(Count(body, dimension), Count(brep_.BodyItf(), dimension)) << dimension;
  KyrListPtrKyrCell sourceCells;
  brep_.BodyItf()->GetAllCells(sourceCells, -1);
  for (KyrPersistentCell* p : pb_->GetPersistentCells()) {
    KyrListPtrKyrCell rep = RepOf(p, duplicate);
    ASSERT_EQ(rep.Size(), 1);
    EXPECT_FALSE(sourceCells.Locate(rep[1]));
  }
}

// The inverted duplicate of a skin turns its shell, and the faces' views there take the
// opposite orientation; the source keeps its own.
TEST_F(KyrPersistentBodyEditingTest, Invert_TurnsTheFaceViewsOfASkin) {
  KyrTestBrep other{geoFactory_};
  other.MakeOpenShell();
  FreezeKyrBody(other.BodyItf());
  KyrPersistentBody* skin =
      factory_->CreatePersistentBodyHelper(context_, other.BodyItf(), false, true, true, true);
  ASSERT_NE(skin, nullptr);
  KyrListPtrKyrCell faces;
  other.BodyItf()->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 5);
  KyrPersistentBody* inverted = skin->Invert(context_, nullptr);
  ASSERT_NE(inverted, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  for (KyrCell* face : faces) {
    KyrListPtrKyrPersistentCell p = PCellsOf(face);
    ASSERT_EQ(p.Size(), 1);
    KyrRawCollint before;
    KyrRawCollint after;
    ASSERT_EQ(RepOf(p[1], skin, &before).Size(), 1);
    ASSERT_EQ(RepOf(p[1], inverted, &after).Size(), 1);
    EXPECT_EQ(after[1], -before[1]);
    EXPECT_EQ(before[1], 1);
  }
}

// A frozen source merges through a duplicate that does not stay in the factory; a frozen target
// refuses the merge.
TEST_F(KyrPersistentBodyEditingTest, Merge_FrozenSourceAndFrozenTarget) {
  KyrTestBrep other{geoFactory_};
  other.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  KyrPersistentBody* target =
      factory_->CreatePersistentBodyHelper(context_, other.BodyItf(), false, true, true, true);
  ASSERT_NE(target, nullptr);

  target->Freeze();
  const int before = BodyCount();
  EXPECT_FALSE(pb_->MergeBodyInto(context_, target, nullptr, nullptr));
  EXPECT_EQ(BodyCount(), before);
  EXPECT_EQ(Count(other.BodyItf(), 2), 6);
}

TEST_F(KyrPersistentBodyEditingTest, Merge_FrozenSourceLeavesNoDuplicate) {
  KyrTestBrep other{geoFactory_};
  other.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  KyrPersistentBody* target =
      factory_->CreatePersistentBodyHelper(context_, other.BodyItf(), false, true, true, true);
  ASSERT_NE(target, nullptr);
  pb_->Freeze();
  const int before = BodyCount();
  const bool merged = pb_->MergeBodyInto(context_, target, nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_TRUE(merged);
  EXPECT_EQ(BodyCount(), before);
  // The target body now holds the cells of both boxes; every persistent face of the cube has a
  // view there.
  EXPECT_EQ(Count(other.BodyItf(), 2), 12);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(RepOf(PFace(i), target).Size(), 1) << i;
  // The frozen source is untouched.
  EXPECT_EQ(Count(brep_.BodyItf(), 2), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(RepOf(PFace(i), pb_)[1], Face(i)) << i;
}

}  // namespace

#include "KyrMacroPoint.h"
#include "KyrPersistentShell.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"

namespace {

// The fat-vertex-free body is a copy in which the vertices of the shell's faces stand on macro
// points of their edges' ends; every persistent cell has a view there.
TEST_F(KyrPersistentBodyEditingTest, FatVertexFree_CopiesWithMacroPoints) {
  KyrListPtrKyrPersistentShell shells;
  shells.Append(pb_->CreatePersistentShell(context_, false));
  ASSERT_NE(shells[1], nullptr);
  for (bool freeze : {false, true}) {
    SCOPED_TRACE(freeze ? "frozen" : "modifiable");
    KyrPersistentBody* clean = pb_->CreateFatVertexFreeBody(context_, shells, freeze);
    ASSERT_NE(clean, nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(clean->IsModifiable(), !freeze);
    KyrBody* body = clean->GetBody(context_);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, brep_.BodyItf());
    KyrListPtrKyrCell vertices;
    body->GetAllCells(vertices, 0);
    ASSERT_EQ(vertices.Size(), 8);
    for (KyrCell* vertex : vertices) {
      KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(static_cast<KyrVertex*>(vertex));
      ASSERT_NE(vq, nullptr);
      auto* macro = dynamic_cast<KyrMacroPoint*>(vq->GetPoint());
      ASSERT_NE(macro, nullptr);
      EXPECT_EQ(macro->GetNumberOfPoints(), 3);
    }
    for (KyrPersistentCell* p : pb_->GetPersistentCells()) EXPECT_EQ(RepOf(p, clean).Size(), 1);
  }
}

}  // namespace

#include "KyrTopTools.h"

namespace {

// Two cubes sharing a face: faces of the two shells have no common domain; the shared face with a
// face of the second cube is built from the second shell, where the shared face is reversed.
TEST_F(KyrPersistentBodyEditingTest, CommonDomain_TwoShells) {
  KyrTestBrep other{geoFactory_};
  KyrTestBrep::Solid cubes = other.MakeTwoCubes();
  FreezeKyrBody(other.BodyItf());
  KyrPersistentBody* two =
      factory_->CreatePersistentBodyHelper(context_, other.BodyItf(), false, true, false, false);
  ASSERT_NE(two, nullptr);
  auto pFace = [&](int i) {
    KyrListPtrKyrPersistentCell own = PCellsOf(CellOf(cubes.faces[i]));
    return own.Size() == 1 ? own[1] : nullptr;
  };
  KyrListPtrKyrPersistentCell apart;
  apart.Append(pFace(0));
  apart.Append(pFace(6));
  const int before = BodyCount();
  EXPECT_EQ(two->CreatePersistentExtractBodyFromCommonDomain(context_, apart, false, false),
            nullptr);
  EXPECT_EQ(BodyCount(), before);

  KyrListPtrKyrPersistentCell second;
  second.Append(pFace(5));
  second.Append(pFace(6));
  KyrPersistentBody* extracted =
      two->CreatePersistentExtractBodyFromCommonDomain(context_, second, false, false);
  ASSERT_NE(extracted, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrBody* body = extracted->GetBody(context_);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(Count(body, 2), 2);
  for (auto [index, expected] : {std::pair{5, -1}, std::pair{6, 1}}) {
    short orientation = 0;
    EXPECT_NE(KyrTopTools::GetShell(body, CellOf(cubes.faces[index]), &orientation), nullptr);
    EXPECT_EQ(orientation, expected) << index;
  }
}

}  // namespace

namespace {

// Duplicating for some persistent cells copies their cells (an edge with its vertices) and
// shares the cells left untouched; a null persistent cell in the list gives no duplicate.
TEST_F(KyrPersistentBodyEditingTest, SmartDuplicate_OfSomeCells) {
  KyrListPtrKyrPersistentCell cells;
  cells.Append(PFace(0));
  KyrPersistentBody* duplicate = pb_->SmartDuplicate(context_, nullptr, &cells);
  ASSERT_NE(duplicate, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrListPtrKyrCell copied = RepOf(PFace(0), duplicate);
  ASSERT_EQ(copied.Size(), 1);
  EXPECT_NE(copied[1], Face(0));
  KyrListPtrKyrCell kept = RepOf(PFace(1), duplicate);
  ASSERT_EQ(kept.Size(), 1);
  EXPECT_EQ(kept[1], Face(1));

  cells.Append(nullptr);
  const int before = BodyCount();
  EXPECT_EQ(pb_->SmartDuplicate(context_, nullptr, &cells), nullptr);
  EXPECT_EQ(BodyCount(), before);
}

}  // namespace
