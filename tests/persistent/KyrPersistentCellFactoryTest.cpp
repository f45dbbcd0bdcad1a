// The persistent-cell factory: what it makes, in which order it destroys it, unions of
// persistent cells by level, and its dumps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "KyrFace.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellAttr.h"
#include "KyrPersistentImplCell.h"
#include "KyrPersistentShell.h"
#include "KyrPersistentTestFixture.h"
#include "KyrVqFace.h"

namespace {

// Exercises the factory through three things that must stay in agreement: its own lists, the
// attribute that a modeler cell carries to name its persistent cells, and the pool's counts of
// live objects. Several tests end factory_ early with reset() while the modeler cells live on, so
// pointers to what that factory owned must not be followed afterwards. Others put a second factory
// on the same configuration to show what belongs to which. Two table-driven suites further down
// cover unions and the dump at destruction.
class KyrPersistentCellFactoryTest : public KyrPersistentTest {};

long LiveOf(const char* name) { return KyrOrxPoolStats::Live(name); }

TEST_F(KyrPersistentCellFactoryTest, Destruction_FreesEverythingAndTakesTheAttributesOff) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrCell* face = CellOf(cube.faces[0]);
  // Counts are taken before the body is made, so the checks below measure only what this test
  // adds.
  const long cellsBefore = LiveOf("KyrPersistentFace");
  const long viewsBefore = LiveOf("KyrPersistentCellView");
  const long bodiesBefore = LiveOf("KyrPersistentBody");
  KyrPersistentBody* pb =
      factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, true, true);
  ASSERT_NE(pb, nullptr);
  factory_->CreatePersistentShell();
  pb->CreatePersistentShell(context_, true);
  EXPECT_EQ(LiveOf("KyrPersistentFace") - cellsBefore, 6);
  // One view for each cell of the cube: 6 faces + 12 edges + 8 vertices = 26. The two shells add
  // none to this count.
  EXPECT_EQ(LiveOf("KyrPersistentCellView") - viewsBefore, 26);
  // One shell is made directly by the factory and one through the persistent body; the factory
  // lists both.
  EXPECT_EQ(factory_->GetPersistentShells().Size(), 2);
  ASSERT_NE(KyrPersistentCellAttr::GetOn(face), nullptr);
  // AddRef returns the raised count, so subtracting 1 gives the count as it stood. The Release
  // that follows gives the extra reference back; without it the later comparison would be off by
  // one.
  const unsigned long refs = face->AddRef() - 1;
  face->Release();

  // Ends the persistent body, cells, views and shells together; from here pb dangles, and only the
  // counters and the modeler face are read.
  factory_.reset();
  EXPECT_EQ(LiveOf("KyrPersistentFace"), cellsBefore);
  EXPECT_EQ(LiveOf("KyrPersistentCellView"), viewsBefore);
  EXPECT_EQ(LiveOf("KyrPersistentBody"), bodiesBefore);
  // Compared with plain zero, not with an earlier count, so it also requires that no shell was
  // alive before this test.
  EXPECT_EQ(LiveOf("KyrPersistentShell"), 0);
  // The face carries no attribute any more and the views' and manager's references are gone.
  EXPECT_EQ(KyrPersistentCellAttr::GetOn(face), nullptr);
  EXPECT_LT(face->AddRef() - 1, refs);
  face->Release();
}

// Both factories hang their persistent faces on the same modeler face and share its one attribute.
// Ending a factory therefore has to take out its own entries and leave the attribute in place
// while another factory still has one there.
TEST_F(KyrPersistentCellFactoryTest, TwoFactories_ReleasingOneKeepsTheOthersLink) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrCell* face = CellOf(cube.faces[0]);
  KyrPersistentCellFactory other(configuration_);
  KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrPersistentBody* otherPb = other.CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrPersistentFace* mine = pb->CreateNewPersistentFace(context_, static_cast<KyrFace*>(face));
  KyrPersistentFace* theirs =
      otherPb->CreateNewPersistentFace(context_, static_cast<KyrFace*>(face));
  // Each factory sees only its own persistent cell on the cell.
  ASSERT_EQ(PCellsOf(face).Size(), 1);
  EXPECT_EQ(PCellsOf(face)[1], mine);
  factory_.reset();
  KyrPersistentCellAttr* attribute = KyrPersistentCellAttr::GetOn(face);
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(attribute->PersistentCells().Size(), 1);
  KyrListPtrKyrPersistentCell left;
  // The factory to search for is passed explicitly, since factory_ is empty at this point.
  KyrPersistentCell::GetPersistentCellListFromKyrCell(&other, face, left);
  ASSERT_EQ(left.Size(), 1);
  EXPECT_EQ(left[1], theirs);
  factory_ = std::make_unique<KyrPersistentCellFactory>(configuration_);
}

// A deleted persistent cell leaves the attributes of the cells that still named it: later
// lookups and the release of the attributes at the factory's end read only live cells.
TEST_F(KyrPersistentCellFactoryTest, DeletePersistentCell_UnlinksItFromTheCells) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrCell* face = CellOf(cube.faces[0]);
  KyrCell* other = CellOf(cube.faces[1]);
  // These faces are attached directly, with no persistent body or view, so the attributes are the
  // only link under test: face names both, other names only gone.
  KyrPersistentFace* gone = factory_->CreatePersistentFace();
  KyrPersistentFace* kept = factory_->CreatePersistentFace();
  factory_->AttachPersistentCellToKyrCell(*gone, *face);
  factory_->AttachPersistentCellToKyrCell(*kept, *face);
  factory_->AttachPersistentCellToKyrCell(*gone, *other);
  factory_->DeletePersistentCell(gone);
  ASSERT_EQ(PCellsOf(face).Size(), 1);
  EXPECT_EQ(PCellsOf(face)[1], kept);
  EXPECT_EQ(PCellsOf(other).Size(), 0);
  // Deleting the cell empties this attribute but does not remove it: GetOn still has to return one
  // here, and it goes only when the factory ends.
  EXPECT_EQ(KyrPersistentCellAttr::GetOn(other)->PersistentCells().Size(), 0);
  // The pointer dangles after the deletion and serves only as a value to search for.
  EXPECT_FALSE(factory_->GetPersistentCells().Locate(gone));
  factory_.reset();
  EXPECT_EQ(KyrPersistentCellAttr::GetOn(face), nullptr);
  EXPECT_EQ(KyrPersistentCellAttr::GetOn(other), nullptr);
  factory_ = std::make_unique<KyrPersistentCellFactory>(configuration_);
}

TEST_F(KyrPersistentCellFactoryTest, LeavesSetTheirFlagsUnionsDoNot) {
  KyrPersistentEdge* a = factory_->CreatePersistentEdge();
  EXPECT_TRUE(factory_->HasSomePersistentEdge());
  EXPECT_FALSE(factory_->HasSomePersistentVertex());
  KyrPersistentCellFactory other(configuration_);
  KyrPersistentEdge* b = other.CreatePersistentEdge();
  KyrListPtrKyrPersistentCell members;
  members.Append(a);
  members.Append(b);
  // A third factory is needed because the first two have already set their edge flag by making a
  // and b. Being declared last, it is destroyed first, so the union goes before its members.
  KyrPersistentCellFactory third(configuration_);
  ASSERT_NE(third.CreateUnionPersistentCell(members), nullptr);
  EXPECT_FALSE(third.HasSomePersistentEdge());
  // Only the union is counted; its two edges stay with the factories that made them.
  EXPECT_EQ(third.GetPersistentCells().Size(), 1);
}

// Unions by the dimensions of their members and the level of the factory's configuration.
struct UnionCase {
  const char* name;
  const char* members;  // one letter per member: v vertex, e edge, f face
  bool newLevel;        // at or above the level that searches parents of bigger dimension
  int dimension;        // of the union; -1: none made
};
// Found by googletest through argument-dependent lookup, so a failing case is shown by its name
// and not as raw bytes.
void PrintTo(const UnionCase& c, std::ostream* os) { *os << c.name; }

class KyrPersistentUnion : public KyrPersistentTest,
                           public ::testing::WithParamInterface<UnionCase> {};

TEST_P(KyrPersistentUnion, DimensionAndRefusals) {
  const UnionCase& c = GetParam();
  // One below the threshold is the highest level that still follows the older rule. It is set
  // before any member is made.
  if (!c.newLevel)
    UseLevel("KyrPersistentCellFactory",
             KyrOrxVersionLevel_PersistentCell_SearchParentOfBiggerDim - 1);
  KyrListPtrKyrPersistentCell members;
  // Walks the letters up to the terminating null, so "fev" appends a face, an edge and a vertex in
  // that order, and "" leaves the list empty.
  for (const char* m = c.members; *m; ++m) {
    if (*m == 'v') members.Append(factory_->CreatePersistentVertex());
    if (*m == 'e') members.Append(factory_->CreatePersistentEdge());
    if (*m == 'f') members.Append(factory_->CreatePersistentFace());
  }
  KyrPersistentCell* made = factory_->CreateUnionPersistentCell(members);
  if (c.dimension < 0) {
    EXPECT_EQ(made, nullptr);
    return;
  }
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetDimension(), c.dimension);
  EXPECT_TRUE(made->IsAUnionPersistentCell());
  EXPECT_TRUE(made->HasChildren());
  // The link is checked in both directions: the union must be the sole parent of each member, and
  // its children must equal the list it was made from.
  for (KyrPersistentCell* member : members) {
    KyrListPtrKyrPersistentCell parents;
    member->GetAllParents(parents);
    ASSERT_EQ(parents.Size(), 1);
    EXPECT_EQ(parents[1], made);
  }
  KyrListPtrKyrPersistentCell children;
  made->GetAllChildren(children);
  EXPECT_EQ(children, members);
}

// At the new level the union takes the lowest dimension among its members: "ef" has 2 and 1 and
// gives 1, "fev" has 2, 1 and 0 and gives 0. At the old level two edges still unite, but a mix of
// edge and face or a pair of vertices is refused. An empty list gives no union.
INSTANTIATE_TEST_SUITE_P(Cases, KyrPersistentUnion,
                         ::testing::Values(UnionCase{"TwoEdges", "ee", true, 1},
                                           UnionCase{"TwoEdgesOldLevel", "ee", false, 1},
                                           UnionCase{"EdgeAndFace", "ef", true, 1},
                                           UnionCase{"EdgeAndFaceOldLevel", "ef", false, -1},
                                           UnionCase{"TwoVertices", "vv", true, 0},
                                           UnionCase{"TwoVerticesOldLevel", "vv", false, -1},
                                           UnionCase{"FaceEdgeVertex", "fev", true, 0},
                                           UnionCase{"Empty", "", true, -1}),
                         [](const ::testing::TestParamInfo<UnionCase>& info) {
                           // Becomes the suffix of the test's name, so each name must be unique in
                           // the table and hold only letters, digits or underscores.
                           return info.param.name;
                         });

TEST_F(KyrPersistentCellFactoryTest, UnionWithANullMember_NullAfterAReport) {
  KyrListPtrKyrPersistentCell members;
  members.Append(factory_->CreatePersistentEdge());
  // The null comes after a valid edge, so the refusal cannot depend on the first member alone.
  members.Append(nullptr);
  EXPECT_EQ(factory_->CreateUnionPersistentCell(members), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrPersistentCellFactoryTest, RemoveBody_OnlyItsOwnBodies) {
  brep_.MakeClosedCube();
  KyrPersistentCellFactory other(configuration_);
  KyrPersistentBody* foreign = other.CreatePersistentBody(context_, brep_.BodyItf(), false);
  // A body of another factory must be left alone: the call does nothing, and other still lists it.
  factory_->RemoveBody(foreign, false);
  KyrListPtrKyrPersistentBody bodies;
  other.GetBodies(bodies);
  EXPECT_EQ(bodies.Size(), 1);
  KyrPersistentBody* pb =
      factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, false, false);
  KyrListPtrKyrPersistentFace faces;
  pb->GetAllFaces(faces);
  // Lists count from 1, so this is the first face. The pointer stays usable after RemoveBody
  // because the factory, not the persistent body, keeps the persistent faces.
  KyrPersistentFace* face = faces[1];
  factory_->RemoveBody(pb, false);
  // The list still holds the foreign body from the earlier call, so a size of 0 also shows that
  // GetBodies replaces the content instead of appending.
  factory_->GetBodies(bodies);
  EXPECT_EQ(bodies.Size(), 0);
  // The persistent faces stay, without their view in the removed body; the body stays in the
  // geometry factory.
  EXPECT_TRUE(face->IsEmpty());
  EXPECT_EQ(PCellsOf(CellOf(brep_.Faces()[0])).Size(), 0);
  EXPECT_NE(brep_.BodyItf()->GetNbDomains(), 0);
}

TEST_F(KyrPersistentCellFactoryTest, SynthesisDumpOfAnEmptyFactory_FiveLinesOfZeros) {
  std::string text = OutputOf([&] { factory_->SynthesisDump(context_); });
  EXPECT_EQ(text,
            " PersistentCellFactory Synthesis Dump\n PersistentCells : 0\n PersistentBodies : 0\n"
            " PersistentFaces : 0\n PersistentEdges : 0\n");
}

TEST_F(KyrPersistentCellFactoryTest, SynthesisDump_CountsByKind) {
  brep_.MakeClosedCube();
  factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, true, true);
  std::string text = OutputOf([&] { factory_->SynthesisDump(context_); });
  // Vertices have no line of their own: they are the 8 left in the total of 26 after 6 faces and
  // 12 edges.
  EXPECT_EQ(text,
            " PersistentCellFactory Synthesis Dump\n PersistentCells : 26\n PersistentBodies : 1\n"
            " PersistentFaces : 6\n PersistentEdges : 12\n");
}

// The dump of cells on destruction, by the value of the environment variable.
struct DumpCase {
  const char* name;
  const char* value;  // null: unset
  bool dumps;
};
void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.name; }

class KyrPersistentFactoryDump : public KyrPersistentTest,
                                 public ::testing::WithParamInterface<DumpCase> {};

TEST_P(KyrPersistentFactoryDump, OnDestruction) {
  const DumpCase& c = GetParam();
  // Gives the dump a cell to print; the expected text runs on into its "PE#" entry.
  factory_->CreatePersistentEdge();
  if (c.value)
    setenv("KyrPersistentCellDump", c.value, 1);
  else
    unsetenv("KyrPersistentCellDump");
  std::string text = OutputOf([&] { factory_.reset(); });
  // Cleared again so that factories destroyed by later tests do not dump.
  unsetenv("KyrPersistentCellDump");
  // Position 0 means that the output begins with the dump's title and first edge. With no match,
  // find returns npos, which compares as false and suits the rows that expect no dump.
  EXPECT_EQ(text.find(" PersistentCellFactory Dump of Cells\nPE#") == 0, c.dumps) << text;
}

// Text that is not a number counts as off, just like "0" and an unset variable.
INSTANTIATE_TEST_SUITE_P(Cases, KyrPersistentFactoryDump,
                         ::testing::Values(DumpCase{"One", "1", true}, DumpCase{"Zero", "0", false},
                                           DumpCase{"NotANumber", "yes", false},
                                           DumpCase{"Unset", nullptr, false}),
                         [](const ::testing::TestParamInfo<DumpCase>& info) {
                           return info.param.name;
                         });

}  // namespace
