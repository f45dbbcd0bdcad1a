// Persistent bodies: registration of persistent cells and user persistent cells, the cell
// given a persistent cell, the types existing views agree on, and the caches of bounded cells.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrOrxTransaction.h"
#include "KyrPersistentTestFixture.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// Each test starts from a closed unit cube and a modifiable persistent body pb_ that holds no
// persistent cell yet, so whatever is found in pb_ was put there by the test itself. Cells of the
// cube are picked by the coordinates of their points, through Vertex and Edge, and are then given
// to pb_ to register, to look up or to queue.
class KyrPersistentBodyTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    // The base part runs first because brep_, factory_ and context_, used just below, belong to
    // it.
    KyrPersistentTest::SetUp();
    cube_ = brep_.MakeClosedCube();
    pb_ = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  }
  KyrCell* Vertex(double x, double y, double z) {
    return CellOf(brep_.Vertex(KyrMathPoint(x, y, z)));
  }
  // An edge is named by its two end points; on this cube the coordinates are 0 or 1.
  KyrCell* Edge(double x0, double y0, double z0, double x1, double y1, double z1) {
    return CellOf(brep_.Edge(KyrMathPoint(x0, y0, z0), KyrMathPoint(x1, y1, z1)));
  }
  KyrTestBrep::Solid cube_;
  KyrPersistentBody* pb_ = nullptr;
};

TEST_F(KyrPersistentBodyTest, Registration_OnceAndUserCellsApart) {
  KyrPersistentCell* p = factory_->CreatePersistentEdge();
  pb_->AddPersistentCell(p);
  pb_->AddPersistentCell(p);
  // The same persistent cell was added twice but is listed once, so callers need not check before
  // adding.
  EXPECT_EQ(pb_->GetPersistentCells().Size(), 1);
  KyrPersistentCell* user = factory_->CreatePersistentVertex();
  pb_->AddUserPersistentCell(user);
  ASSERT_NE(pb_->GetUserPersistentCells_NoDeleteHashTable(), nullptr);
  EXPECT_TRUE(pb_->GetUserPersistentCells_NoDeleteHashTable()->Contains(user));
  // A user persistent cell goes into a table of its own and does not count as inside the body,
  // although RemovePersistentCell below takes it out like an ordinary one.
  EXPECT_FALSE(pb_->IsPersistentInside(user));
  pb_->RemovePersistentCell(user);
  EXPECT_FALSE(pb_->GetUserPersistentCells_NoDeleteHashTable()->Contains(user));
  pb_->RemovePersistentCell(p);
  EXPECT_EQ(pb_->GetPersistentCells().Size(), 0);
}

TEST_F(KyrPersistentBodyTest, AddKyrCell_ReusesLeavesAndReplacesAUnion) {
  KyrCell* edge = Edge(0, 0, 0, 1, 0, 0);
  // First call for this edge: a persistent edge is made, its kind following the dimension of the
  // cell. The same call again must return this pointer and not a second persistent edge.
  KyrPersistentCell* first = pb_->AddKyrCell(context_, edge, 1, nullptr, false, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->GetAsPersistentEdge(), nullptr);
  EXPECT_EQ(pb_->AddKyrCell(context_, edge, 1, nullptr, false, nullptr), first);
  // A cell whose only persistent cell is a union gets a new leaf.
  KyrCell* other = Edge(1, 0, 0, 1, 1, 0);
  KyrListPtrKyrPersistentCell members;
  // The two members have no view on any cell; they serve only to make up a union.
  members.Append(factory_->CreatePersistentEdge());
  members.Append(factory_->CreatePersistentEdge());
  KyrPersistentCell* u = factory_->CreateUnionPersistentCell(members);
  KyrListPtrKyrPersistentCell known;
  known.Append(u);
  // The union has no view on the edge. The list passed last is what tells the method which
  // persistent cells the edge already has, and the method edits it: it goes from one entry to
  // none.
  KyrPersistentCell* leaf = pb_->AddKyrCell(context_, other, 0, nullptr, false, &known);
  ASSERT_NE(leaf, nullptr);
  EXPECT_FALSE(leaf->IsAUnionPersistentCell());
  EXPECT_EQ(known.Size(), 0) << "the union left the caller's list";
  // The typed call finds the leaf just made, so it reuses existing persistent cells as AddKyrCell
  // does.
  EXPECT_EQ(pb_->AddKyrEdge(context_, static_cast<KyrEdge*>(other), 0), leaf);
  EXPECT_NE(pb_->AddKyrVertex(context_, static_cast<KyrVertex*>(Vertex(0, 0, 0))), nullptr);
  // A null cell gives null back instead of a new persistent cell.
  EXPECT_EQ(pb_->AddKyrCell(context_, nullptr, 0, nullptr, false, nullptr), nullptr);
}

// The type that the views of a cell agree on in their containers.
TEST_F(KyrPersistentBodyTest, ExistingType_ZerosDroppedAfterTheFirstTest) {
  KyrCell* face = CellOf(cube_.faces[0]);
  KyrPersistentBody* other = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  const int zero = 0;
  const int five = 5;
  KyrPersistentFace* a = factory_->CreatePersistentFace();
  // The type is passed by address because a null pointer stands for a view without type, which
  // differs from a view of type 0.
  a->SetRepresentationInContainer(context_, pb_, face, 1, &zero, 0);
  KyrPersistentFace* b = factory_->CreatePersistentFace();
  b->SetRepresentationInContainer(context_, other, face, 1, &five, 0);
  // The views on the face have types 0 and 5. The zero does not count against the 5, so they agree
  // on 5. The result is an int on the heap that the caller must delete, as done below.
  int* type = pb_->FindExistingPersistentCellsType(face, nullptr);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(*type, 5);
  delete type;
  const int six = 6;
  KyrPersistentFace* c = factory_->CreatePersistentFace();
  // This persistent face has two views in the same container, first on another face and then on
  // the tested one, so the view on the tested face is not the first in its list.
  c->SetRepresentationInContainer(context_, other, CellOf(cube_.faces[1]), 1, &six, 0);
  c->SetRepresentationInContainer(context_, other, face, 1, &six, 0);
  // The types on the face are now 0, 5 and 6. Dropping the zero still leaves two different values,
  // so the answer is null and there is nothing to delete.
  EXPECT_EQ(pb_->FindExistingPersistentCellsType(face, nullptr), nullptr) << "5 and 6 disagree";
}

TEST_F(KyrPersistentBodyTest, BoundedFaces_ComputedOnceAndCached) {
  auto* edge = static_cast<KyrEdge*>(Edge(0, 0, 0, 1, 0, 0));
  KyrListPtrKyrFace faces;
  pb_->GetBnddFaces(context_, edge, faces);
  // Each edge of a closed cube lies between exactly two faces.
  EXPECT_EQ(faces.Size(), 2);
  KyrListPtrKyrFace again;
  pb_->GetBnddFaces(context_, edge, again);
  // The second call must give the same faces in the same order, since the lists are compared as a
  // whole.
  EXPECT_EQ(again, faces);
  KyrFaceHashTable table;
  // This overload takes the edge before the context and fills a hash table instead of a list.
  pb_->GetBnddFaces(edge, context_, table);
  EXPECT_EQ(table.Size(), 2);
  KyrListPtrKyrFace vertexFaces;
  KyrListPtrKyrEdge vertexEdges;
  KyrRawCollint sides;
  // Three edges and three faces meet at a corner of the cube, and sides gets as many entries as
  // there are edges.
  pb_->GetBnddCells(context_, static_cast<KyrVertex*>(Vertex(0, 0, 0)), vertexFaces, vertexEdges,
                    sides);
  EXPECT_EQ(vertexEdges.Size(), 3);
  EXPECT_EQ(sides.Size(), 3);
  EXPECT_EQ(vertexFaces.Size(), 3);
}

TEST_F(KyrPersistentBodyTest, BoundaryQueue_VerticesOneAfterTheOtherUpToTheFirstEdge) {
  KyrCell* v1 = Vertex(0, 0, 0);
  KyrCell* v2 = Vertex(1, 0, 0);
  KyrCell* e = Edge(0, 0, 0, 0, 1, 0);
  KyrCell* v3 = Vertex(1, 1, 0);
  // v1 is given twice and the second is dropped, which leaves v1, v2, e, v3 in the order they were
  // first added.
  for (KyrCell* cell : {v1, v2, e, v3, v1}) pb_->AddCellToFindBoundaries(cell);
  ASSERT_EQ(pb_->GetCellsToFindBoundaries().Size(), 4) << "no repeats";
  // The call below needs an active body; on an inactive one it leaves the queue as it is, and the
  // checks after it would fail for that reason.
  ASSERT_TRUE(pb_->IsActive(context_));
  // One call takes v1, then v2, then e, and stops after that first edge. v3 stands behind the edge
  // and stays queued for a later call, so the queue goes from 4 entries to 1.
  pb_->FindBoundariesToMissingCells(context_);
  ASSERT_EQ(pb_->GetCellsToFindBoundaries().Size(), 1);
  EXPECT_EQ(pb_->GetCellsToFindBoundaries()[1], v3);
}

TEST_F(KyrPersistentBodyTest, BorderEdge_NeverOnAVolumicBody) {
  EXPECT_FALSE(pb_->IsBorderEdge(context_, static_cast<KyrEdge*>(Edge(0, 0, 0, 1, 0, 0))));
}

TEST_F(KyrPersistentBodyTest, Caches_AllCellsAndTheirCopy) {
  KyrCellHashTable* all = pb_->ReadOnlyAllCells(context_);
  ASSERT_NE(all, nullptr);
  // The same pointer comes back because the table is kept by the persistent body; callers read it
  // and must not delete it.
  EXPECT_EQ(all, pb_->ReadOnlyAllCells(context_));
  // This one is a separate table with the same content. It belongs to the caller, which is why the
  // test deletes it.
  KyrCellHashTable* copy = pb_->GetAllCells(context_);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, all);
  EXPECT_EQ(copy->Size(), all->Size());
  delete copy;
  KyrListPtrKyrCell edges;
  // The last argument is the dimension asked for: 1 gives the 12 edges of the cube.
  pb_->GetAllKyrCells(context_, edges, 1);
  EXPECT_EQ(edges.Size(), 12);
}

}  // namespace

namespace {

// New single persistent cells: a leaf whose view here is the cell, edges and vertices with
// orientation 1, faces with their orientation in their shell (1 in no shell).
struct NewCellCase {
  const char* name;
  int model;  // 0 the closed cube, 1 the two cubes, 2 a face in no shell
  int face;   // the face of the model (faces in the order made)
  int orientation;
};
void PrintTo(const NewCellCase& c, std::ostream* os) { *os << c.name; }

// Built on KyrPersistentTest and not on KyrPersistentBodyTest, whose SetUp already puts a cube in
// brep_: here each case makes its own model, and the face indices depend on it.
class KyrPersistentNewFace : public KyrPersistentTest,
                             public ::testing::WithParamInterface<NewCellCase> {};

TEST_P(KyrPersistentNewFace, OrientationFromTheShell) {
  const NewCellCase& c = GetParam();
  if (c.model == 0) brep_.MakeClosedCube();
  if (c.model == 1) brep_.MakeTwoCubes();
  if (c.model == 2) brep_.MakeVertexInFace();
  KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  // Faces() counts from 0. With the two cubes, index 5 is the face they share and index 6 belongs
  // to the second cube.
  auto* face = static_cast<KyrFace*>(CellOf(brep_.Faces()[c.face]));
  // The call makes the persistent face and also its view in pb, which RepOf reads below.
  KyrPersistentFace* p = pb->CreateNewPersistentFace(context_, face);
  ASSERT_NE(p, nullptr);
  KyrRawCollint orientations;
  KyrListPtrKyrCell cells = RepOf(p, pb, &orientations);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], face);
  EXPECT_EQ(orientations[1], c.orientation);
}

// The shared face is reversed in the second shell, so the 1 expected for it shows that the first
// shell gives the orientation. The face in no shell has none to take and gets 1.
INSTANTIATE_TEST_SUITE_P(Cases, KyrPersistentNewFace,
                         ::testing::Values(NewCellCase{"CubeFace", 0, 0, 1},
                                           NewCellCase{"SharedFaceFirstShell", 1, 5, 1},
                                           NewCellCase{"SecondCubeFace", 1, 6, 1},
                                           NewCellCase{"FaceInNoShell", 2, 0, 1}),
                         [](const ::testing::TestParamInfo<NewCellCase>& info) {
                           return info.param.name;
                         });

// A persistent body made frozen of a body that can still be modified reports it, unless a run
// transaction (kind 256) is open; a body not declared frozen is modifiable and reports nothing.
struct FrozenCase {
  const char* name;
  bool frozen;
  std::vector<int> transactionKinds;  // the transactions open, outermost first
  // How many reports the creation of the persistent body must raise.
  int reports;
};
void PrintTo(const FrozenCase& c, std::ostream* os) { *os << c.name; }

// The inherited SetUp has already made a modifiable persistent body of the same cube, so the one
// made in the test is a second one on that body.
class KyrPersistentBodyFrozenDeclaration : public KyrPersistentBodyTest,
                                           public ::testing::WithParamInterface<FrozenCase> {};

TEST_P(KyrPersistentBodyFrozenDeclaration, ModifiableBodyReportedOutsideARun) {
  const FrozenCase& c = GetParam();
  // A transaction stays open as long as its object lives, so the vector keeps them all open until
  // the test ends, beyond the creation being tested.
  std::vector<std::unique_ptr<KyrOrxTransaction>> transactions;
  for (int kind : c.transactionKinds)
    transactions.push_back(std::make_unique<KyrOrxTransaction>(kind, nullptr));
  // The count is cleared after the transactions are opened, so that it covers the creation alone.
  KyrOrxnullHooks::Reset();
  KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep_.BodyItf(), c.frozen);
  EXPECT_EQ(KyrOrxnullHooks::Count(), c.reports);
  ASSERT_NE(pb, nullptr);
  // The report does not stop the creation: the persistent body exists and is frozen as declared,
  // whether or not a report was raised.
  EXPECT_EQ(pb->IsModifiable(), !c.frozen);
  EXPECT_EQ(pb->GetBody(context_), brep_.BodyItf());
}

// With {2, 256} the run is the innermost transaction and an outer one of another kind does not
// hide it. With {512} a transaction is open but it is no run, so the report is raised as if there
// were none.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrPersistentBodyFrozenDeclaration,
    ::testing::Values(FrozenCase{"FrozenNoTransaction", true, {}, 1},
                      FrozenCase{"FrozenInARun", true, {256}, 0},
                      FrozenCase{"FrozenInARunUnderAnotherKind", true, {2, 256}, 0},
                      FrozenCase{"FrozenInAnotherKind", true, {512}, 1},
                      FrozenCase{"ModifiableNoTransaction", false, {}, 0}),
    [](const ::testing::TestParamInfo<FrozenCase>& info) { return info.param.name; });

TEST_F(KyrPersistentBodyTest, NewEdgeAndVertex_LeavesWithOrientationOne) {
  auto* edge = static_cast<KyrEdge*>(Edge(0, 0, 0, 1, 0, 0));
  // Unlike AddKyrCell, this call does not look for an existing persistent edge.
  KyrPersistentEdge* pe = pb_->CreateNewPersistentEdge(context_, edge);
  ASSERT_NE(pe, nullptr);
  int orientation = 0;
  EXPECT_EQ(pe->GetEdgeRepresentation(context_, pb_, &orientation), edge);
  EXPECT_EQ(orientation, 1);
  auto* vertex = static_cast<KyrVertex*>(Vertex(0, 0, 0));
  KyrPersistentVertex* pv = pb_->CreateNewPersistentVertex(context_, vertex);
  ASSERT_NE(pv, nullptr);
  EXPECT_EQ(pv->GetVertexRepresentation(context_, pb_), vertex);
  // A second new persistent edge of the same edge is another leaf.
  EXPECT_NE(pb_->CreateNewPersistentEdge(context_, edge), pe);
  // Both leaves stay attached to the one edge.
  EXPECT_EQ(PCellsOf(edge).Size(), 2);
  std::string text = OutputOf([&] { pv->Dump(KyrOrxOutput::GetOut(), context_); });
  // The tag is read from the object, so the expected text does not depend on how many persistent
  // cells were made before.
  EXPECT_EQ(text, "KyrPersistentVertex (Tag=" + std::to_string(pv->GetTag()) +
                      "), coords = (0, 0, 0)\n");
}

}  // namespace

namespace {

// Population of the faces of a body skips a face whose persistent cells all have a view on it in
// the body with one same type; otherwise the face is given again to its persistent cells (without
// type) or, having none, to a new persistent face.
struct SameTypeCase {
  const char* name;
  std::vector<int> types;  // one persistent face with a view on the face per entry; -100: untyped
  std::vector<int> after;  // their types once the faces are populated; -100: untyped
  int persistentCells;     // the persistent cells of the face afterwards
};
void PrintTo(const SameTypeCase& c, std::ostream* os) { *os << c.name; }

class KyrPersistentBodySameType : public KyrPersistentBodyTest,
                                  public ::testing::WithParamInterface<SameTypeCase> {};

TEST_P(KyrPersistentBodySameType, FacePopulatedUnlessItsViewsAgree) {
  const SameTypeCase& c = GetParam();
  KyrCell* face = CellOf(cube_.faces[0]);
  std::vector<KyrPersistentFace*> given;
  for (int t : c.types) {
    KyrPersistentFace* p = factory_->CreatePersistentFace();
    // The entry -100 is turned into a null type pointer, which makes a view without type; other
    // entries are passed by address as real types.
    p->SetRepresentationInContainer(context_, pb_, face, 1, t == -100 ? nullptr : &t, 0);
    given.push_back(p);
  }
  // Only the first flag is set, so faces alone are populated, and the persistent cells counted on
  // the face come from this step or from the loop above.
  pb_->CreateCellsFromKyrBody(context_, true, false, false);
  EXPECT_EQ(PCellsOf(face).Size(), c.persistentCells);
  for (size_t i = 0; i < given.size(); ++i) {
    KyrRawCollint types;
    // Giving the face again to a persistent cell replaces its view and does not add a second one.
    ASSERT_EQ(RepOf(given[i], pb_, nullptr, &types).Size(), 1);
    if (c.after[i] == -100) {
      // A view without type adds no entry to the list, so its size is checked and types[1] is not
      // read.
      EXPECT_EQ(types.Size(), 0) << "view " << i;
    } else {
      ASSERT_EQ(types.Size(), 1) << "view " << i;
      EXPECT_EQ(types[1], c.after[i]) << "view " << i;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// In TwoOfTypeThree the views agree, the face is skipped and both keep 3. In ThreeAndFive they
// differ, the face is given again without type and both types become 0. In UntypedAndTyped the 3
// also becomes 0, while the untyped view stays untyped rather than turning into 0. With no
// persistent cell at all, one new persistent face is made.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrPersistentBodySameType,
    ::testing::Values(SameTypeCase{"NoPersistentCell", {}, {}, 1},
                      SameTypeCase{"UntypedAndTyped", {-100, 3}, {-100, 0}, 2},
                      SameTypeCase{"TwoOfTypeThree", {3, 3}, {3, 3}, 2},
                      SameTypeCase{"ThreeAndFive", {3, 5}, {0, 0}, 2}),
    [](const ::testing::TestParamInfo<SameTypeCase>& info) { return info.param.name; });

TEST_F(KyrPersistentBodyTest, BoundaryQueue_LeftUntouchedOnAnInactiveBody) {
  KyrCell* v1 = Vertex(0, 0, 0);
  KyrCell* e = Edge(0, 0, 0, 0, 1, 0);
  pb_->AddCellToFindBoundaries(v1);
  pb_->AddCellToFindBoundaries(e);
  // The body is made inactive after the queue is filled, so what is tested is the processing and
  // not the adding.
  KyrVqForceInactive(brep_.BodyItf());
  ASSERT_FALSE(pb_->IsActive(context_));
  pb_->FindBoundariesToMissingCells(context_);
  // On an active body the same call would have taken both v1 and e. Here both stay, in the order
  // they were added, so they can still be processed later.
  ASSERT_EQ(pb_->GetCellsToFindBoundaries().Size(), 2);
  EXPECT_EQ(pb_->GetCellsToFindBoundaries()[1], v1);
  EXPECT_EQ(pb_->GetCellsToFindBoundaries()[2], e);
}

}  // namespace
