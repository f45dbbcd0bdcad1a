// Persistent cells: leaves and unions, ancestry, colours, journal items, dumps, and their
// representations in persistent bodies and thread contexts.

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "KyrAutoBaseColor.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentImplCell.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"

namespace {

// Fixture with a closed cube and one persistent body on it. Tests give persistent cells a
// representation in that body, or in a second one they create, then check both directions: from
// the persistent cell to its modeler cells and from a modeler cell back to its persistent cells.
// Unions are made from such leaves through the factory, so they are checked against what their
// members hold.
class KyrPersistentCellTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    cube_ = brep_.MakeClosedCube();
    pb_ = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
    // A fatal failure here keeps the test body from running with a null body.
    ASSERT_NE(pb_, nullptr);
  }
  KyrCell* Face(int i) { return CellOf(cube_.faces[i]); }
  // Edges are listed anew on each call. The lists count from 1 while the index here counts from 0,
  // hence the added 1; the index must be below the number of edges.
  KyrCell* Edge(int i) {
    KyrListPtrKyrCell edges;
    brep_.BodyItf()->GetAllCells(edges, 1);
    return edges[i + 1];
  }
  static KyrListPtrKyrPersistentCell Pcells(std::initializer_list<KyrPersistentCell*> cells) {
    KyrListPtrKyrPersistentCell list;
    for (KyrPersistentCell* c : cells) list.Append(c);
    return list;
  }
  /// A persistent face represented by `faces` in pb_ with orientation 1.
  KyrPersistentFace* FaceOn(std::initializer_list<KyrCell*> faces,
                            KyrPersistentBody* body = nullptr, const int* type = nullptr) {
    // One persistent face takes all the given faces, one call per face, so two faces give a single
    // view with two cells.
    KyrPersistentFace* p = factory_->CreatePersistentFace();
    for (KyrCell* f : faces)
      p->SetRepresentationInContainer(context_, body ? body : pb_, f, 1, type, 0);
    return p;
  }
  KyrTestBrep::Solid cube_;
  KyrPersistentBody* pb_ = nullptr;
};

TEST_F(KyrPersistentCellTest, LeafWithoutView_EmptyTrueAndNoDefaultContainer) {
  KyrPersistentEdge* edge = factory_->CreatePersistentEdge();
  EXPECT_TRUE(edge->IsEmpty());
  EXPECT_FALSE(edge->IsAUnionPersistentCell());
  EXPECT_FALSE(edge->HasChildren());
  // With no view at all, no other body can hold a representation, so the answer is true for
  // whichever body is asked.
  EXPECT_TRUE(edge->HasOnlyRepresentationInTheBody(pb_));
  // The calls above must not report a null. Only asking for the default container does, which
  // brings the count from 0 to 1.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(edge->GetDefaultContainer(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(edge->GetCommonType(Edge(0)), -2);
  EXPECT_EQ(RepOf(edge, pb_).Size(), 0);
}

TEST_F(KyrPersistentCellTest, SetRepresentation_ViewAttachedAndRegisteredInTheBody) {
  KyrPersistentFace* p = FaceOn({Face(0)});
  EXPECT_FALSE(p->IsEmpty());
  EXPECT_EQ(p->GetDefaultContainer(), pb_);
  EXPECT_TRUE(pb_->IsPersistentInside(p));
  EXPECT_EQ(pb_->GetPersistentCells().Size(), 1);
  const KyrAutoBaseThreadContext* found = nullptr;
  // The lookup answers twice: it returns the body that holds the face and sets the second argument
  // to the thread context of the view.
  EXPECT_EQ(p->FindContainer(Face(0), found), pb_);
  EXPECT_EQ(found, &context_);
  EXPECT_EQ(p->GetOnlyRepresentationInContainer(context_, pb_), Face(0));
  EXPECT_EQ(PCellsOf(Face(0)), Pcells({p}));
  int* type = nullptr;
  EXPECT_TRUE(p->HasRepresentationInTheBody(pb_, Face(0), type));
  // A true answer with a null type is valid: the face is represented but was given no type.
  EXPECT_EQ(type, nullptr);
  EXPECT_FALSE(p->HasRepresentationInTheBody(pb_, Face(1), type));
}

TEST_F(KyrPersistentCellTest, ThreadContexts_EachHasItsOwnView) {
  KyrAutoBaseThreadContext second(geoFactory_, 1);
  KyrPersistentFace* p = FaceOn({Face(0)});
  // Same persistent face and same body, but another context, another face and the opposite
  // orientation, so any mixing of the two views would show in the checks below.
  p->SetRepresentationInContainer(second, pb_, Face(1), -1, nullptr, 1);
  KyrListPtrKyrCell first;
  p->GetRepresentationInContainer(context_, pb_, first);
  KyrListPtrKyrCell other;
  KyrRawCollint orientations;
  p->GetRepresentationInContainer(second, pb_, other, &orientations);
  ASSERT_EQ(first.Size(), 1);
  ASSERT_EQ(other.Size(), 1);
  EXPECT_EQ(first[1], Face(0));
  EXPECT_EQ(other[1], Face(1));
  EXPECT_EQ(orientations[1], -1);
  // Inverting one context's view leaves the other's.
  p->InvertRepresentationInContainer(second, pb_);
  KyrRawCollint firstOrientations;
  p->GetRepresentationInContainer(context_, pb_, first, &firstOrientations);
  EXPECT_EQ(firstOrientations[1], 1);
  p->GetRepresentationInContainer(second, pb_, other, &orientations);
  // The inversion turned -1 into 1 in the second context, while the first context keeps its own 1.
  EXPECT_EQ(orientations[1], 1);
}

TEST_F(KyrPersistentCellTest, CellOutsideTheBody_KeptOnlyWithoutCheck) {
  // The box belongs to a different modeler body, so its faces are not cells of the body behind
  // pb_.
  KyrTestBrep otherBrep(geoFactory_);
  KyrTestBrep::Solid other = otherBrep.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrCell* foreign = CellOf(other.faces[0]);
  KyrPersistentFace* checked = factory_->CreatePersistentFace();
  // The last argument 0 keeps the membership check. The foreign face is dropped without an error,
  // and no link back to the persistent face is left on it.
  checked->SetRepresentationInContainer(context_, pb_, foreign, 1, nullptr, 0);
  EXPECT_EQ(RepOf(checked, pb_).Size(), 0);
  EXPECT_EQ(PCellsOf(foreign).Size(), 0);
  KyrPersistentFace* unchecked = factory_->CreatePersistentFace();
  // The last argument 1 skips the check, so the same face is accepted.
  unchecked->SetRepresentationInContainer(context_, pb_, foreign, 1, nullptr, 1);
  EXPECT_EQ(RepOf(unchecked, pb_).Size(), 1);
  // Below the level that checks, the cell is taken as it is.
  UseLevel("Orx_Versionning_Fillet_Iris", KyrOrxVersionLevel_Fillet_Iris - 1);
  // This body is created after the level is lowered, and the last argument below is again 0, so
  // only the level explains why the face is kept.
  KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrPersistentFace* old = factory_->CreatePersistentFace();
  old->SetRepresentationInContainer(context_, pb, foreign, 1, nullptr, 0);
  EXPECT_EQ(RepOf(old, pb).Size(), 1);
}

TEST_F(KyrPersistentCellTest, RemoveOnlyCell_RemovesTheWholeRepresentation) {
  KyrPersistentEdge* p = factory_->CreatePersistentEdge();
  p->SetRepresentationInContainer(context_, pb_, Edge(0), 1, nullptr, 0);
  ASSERT_TRUE(pb_->IsPersistentInside(p));
  // Taking away the last cell also ends the registration in the body: a persistent cell does not
  // stay listed there with an empty view.
  p->RemoveRepInCellAttributeInContainer(Edge(0), pb_);
  EXPECT_TRUE(p->IsEmpty());
  EXPECT_EQ(PCellsOf(Edge(0)).Size(), 0);
  EXPECT_FALSE(pb_->IsPersistentInside(p));
  EXPECT_EQ(pb_->GetPersistentCells().Size(), 0);
}

TEST_F(KyrPersistentCellTest, RemoveOneOfTwoCells_KeepsTheOther) {
  KyrPersistentFace* p = FaceOn({Face(0), Face(1)});
  p->RemoveRepInCellAttributeInContainer(Face(0), pb_);
  EXPECT_EQ(RepOf(p, pb_).Size(), 1);
  EXPECT_EQ(PCellsOf(Face(0)).Size(), 0);
  EXPECT_EQ(PCellsOf(Face(1)), Pcells({p}));
  // One cell is left in the view, so the persistent face stays registered.
  EXPECT_TRUE(pb_->IsPersistentInside(p));
}

TEST_F(KyrPersistentCellTest, CopyRepresentation_ClonesIntoANewBodyAndExtendsByLevel) {
  // The target is built on the same modeler body, so the cube's faces are valid cells there too.
  KyrPersistentBody* target = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrPersistentFace* p = FaceOn({Face(0)});
  p->CopyRepresentation(context_, pb_, target);
  EXPECT_EQ(RepOf(p, target).Size(), 1);
  EXPECT_TRUE(target->IsPersistentInside(p));
  // With a view in the target already, the copy adds the source's cells.
  p->SetRepresentationInContainer(context_, pb_, Face(1), 1, nullptr, 0);
  p->CopyRepresentation(context_, pb_, target);
  // The source holds faces 0 and 1 and the target already holds face 0, so only face 1 is added: 2
  // cells, not 3.
  EXPECT_EQ(RepOf(p, target).Size(), 2);
  // Below the level, a target that has a view is left unchanged.
  KyrPersistentFace* q = factory_->CreatePersistentFace();
  configuration_->SetOrxLevel("CopyRepresentation", KyrOrxVersionLevel_GMTessform_Cobalt_10 - 1);
  q->SetRepresentationInContainer(context_, pb_, Face(2), 1, nullptr, 0);
  q->SetRepresentationInContainer(context_, pb_, Face(3), 1, nullptr, 0);
  // The target starts with face 2 while the source has faces 2 and 3. An extending copy would give
  // 2 cells; below the level the count stays 1.
  q->SetRepresentationInContainer(context_, target, Face(2), 1, nullptr, 0);
  q->CopyRepresentation(context_, pb_, target);
  EXPECT_EQ(RepOf(q, target).Size(), 1);
  configuration_->ResetOrxLevel("CopyRepresentation");
}

TEST_F(KyrPersistentCellTest, CloneView_CopiesTheViewIntoAnotherBody) {
  KyrPersistentBody* target = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrPersistentFace* p = FaceOn({Face(0), Face(1)});
  p->CloneView(*pb_, *target, context_);
  EXPECT_EQ(RepOf(p, target).Size(), 2);
  EXPECT_TRUE(target->IsPersistentInside(p));
  // Removing the representation in the source leaves the clone.
  p->RemoveRepresentation(pb_);
  EXPECT_EQ(RepOf(p, pb_).Size(), 0);
  EXPECT_EQ(RepOf(p, target).Size(), 2);
  // Face 0 still leads to the persistent face, because the cloned view in the target keeps the
  // link after the source's view is gone.
  EXPECT_EQ(PCellsOf(Face(0)), Pcells({p}));
}

TEST_F(KyrPersistentCellTest, ListOfRepresentations_SharedFaceOnceUnlessDuplicatesAsked) {
  KyrPersistentFace* a = FaceOn({Face(0), Face(1)});
  KyrPersistentFace* b = FaceOn({Face(1)});
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  KyrPersistentCell::GetListPOfPersistentCellsRepresentation(context_, Pcells({a, b}), pb_, cells,
                                                             &orientations);
  EXPECT_EQ(cells.Size(), 2);
  // Orientations are not reduced along with the cells: a gives two and b gives one, so there are 3
  // orientations for 2 cells, and the two lists cannot be read index by index.
  EXPECT_EQ(orientations.Size(), 3);
  KyrPersistentCell::GetListPOfPersistentCellsRepresentationWithDuplicates(
      context_, Pcells({a, b}), pb_, cells, &orientations);
  // Face 1 now counts for both members. The list held 2 cells before the call and ends with 3, not
  // 5, so it is refilled and not extended.
  EXPECT_EQ(cells.Size(), 3);
}

TEST_F(KyrPersistentCellTest, UnionOfTwoEdges_ChildrenParentsAndContainment) {
  KyrPersistentEdge* a = factory_->CreatePersistentEdge();
  KyrPersistentEdge* b = factory_->CreatePersistentEdge();
  KyrPersistentEdge* stranger = factory_->CreatePersistentEdge();
  KyrListPtrKyrPersistentCell members = Pcells({a, b});
  KyrPersistentCell* u = factory_->CreateUnionPersistentCell(members);
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(u->HasChildren());
  EXPECT_TRUE(u->IsAUnionPersistentCell());
  // An empty list is contained in any union.
  EXPECT_TRUE(u->IsContaining(Pcells({})));
  // The order of the members does not matter.
  EXPECT_TRUE(u->IsContaining(Pcells({b, a})));
  // Every listed cell must be contained; one match is not enough.
  EXPECT_FALSE(u->IsContaining(Pcells({a, stranger})));
  // A union of the union and a third edge contains the first members through the union.
  KyrListPtrKyrPersistentCell outer = Pcells({u, stranger});
  KyrPersistentCell* v = factory_->CreateUnionPersistentCell(outer);
  EXPECT_TRUE(v->IsContaining(Pcells({a, stranger})));
  KyrListPtrKyrPersistentCell children;
  v->GetAllChildren(children);
  // The walk goes down before it goes on: u, then its members a and b, then v's second member.
  EXPECT_EQ(children, Pcells({u, a, b, stranger}));
  KyrListPtrKyrPersistentCell ancestors;
  a->GetAllParents(ancestors);
  // Ancestors include indirect ones, the direct parent u before its own parent v.
  EXPECT_EQ(ancestors, Pcells({u, v}));
}

TEST_F(KyrPersistentCellTest, UnionRepresentation_MembersMergedTypesPadded) {
  // The type is passed by address, so a null pointer can mean untyped.
  const int three = 3;
  KyrPersistentFace* a = FaceOn({Face(0)}, nullptr, &three);
  KyrPersistentFace* b = FaceOn({Face(0), Face(1)});
  KyrListPtrKyrPersistentCell members = Pcells({a, b});
  KyrPersistentCell* u = factory_->CreateUnionPersistentCell(members);
  KyrRawCollint orientations;
  KyrRawCollint types;
  KyrListPtrKyrCell cells = RepOf(u, pb_, &orientations, &types);
  // The members hold 1 + 2 = 3 cells, but face 0 is common to both and is merged. The cells follow
  // the order of the members: face 0 from a, then face 1 from b.
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(cells[1], Face(0));
  EXPECT_EQ(cells[2], Face(1));
  EXPECT_EQ(orientations.Size(), 2);
  // The second member is untyped: its new cell gets -1.
  ASSERT_EQ(types.Size(), 2);
  EXPECT_EQ(types[1], 3);
  EXPECT_EQ(types[2], -1);
  // Common types: 3 from the typed member, nothing from the other.
  EXPECT_EQ(u->GetCommonType(Face(0)), 3);
  // The -1 above only pads the type list. The common type of a face with no typed member is -2,
  // the same answer as for a cell with no representation.
  EXPECT_EQ(u->GetCommonType(Face(1)), -2);
  // The members' cells are attached to the union too.
  u->SetRepresentationInContainer(context_, pb_, Face(2), 1, nullptr, 0);
  // A representation set on the union goes down to each member: a grows from 1 cell to 2 and b
  // from 2 to 3.
  EXPECT_EQ(RepOf(a, pb_).Size(), 2);
  EXPECT_EQ(RepOf(b, pb_).Size(), 3);
}

TEST_F(KyrPersistentCellTest, UniqueLookup_UnionContainingTheOthersOrANewUnion) {
  KyrPersistentFace* a = FaceOn({Face(0)});
  // A single carrier is its own answer, so no union is needed even though the last argument
  // forbids making one.
  EXPECT_EQ(KyrPersistentCell::GetUniquePersistentCellFromKyrCell(factory_.get(), Face(0), 0), a);
  KyrPersistentFace* b = FaceOn({Face(0)});
  // Two carriers, neither containing the other, have no unique answer. With 0 as the last argument
  // no union is made and the result is null.
  EXPECT_EQ(KyrPersistentCell::GetUniquePersistentCellFromKyrCell(factory_.get(), Face(0), 0),
            nullptr);
  std::string text;
  KyrPersistentCell* made = nullptr;
  text = OutputOf([&] {
    made = KyrPersistentCell::GetUniquePersistentCellFromKyrCell(factory_.get(), Face(0), 1);
  });
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsContaining(Pcells({a, b})));
  EXPECT_NE(text.find(": Created UnionPersistentCell for [KyrPersistentFace#"), std::string::npos);
  // The union is now among the face's persistent cells (as a parent) and is answered.
  KyrPersistentCell* again =
      KyrPersistentCell::GetUniquePersistentCellFromKyrCell(factory_.get(), Face(0), 1);
  // The same pointer comes back: the existing union contains the other carriers, so a second one
  // is not created.
  EXPECT_EQ(again, made);
  // The three are a, b and their union.
  EXPECT_EQ(PCellsOf(Face(0)).Size(), 3);
}

TEST_F(KyrPersistentCellTest, SetColor_ReplacedOnlyByAStrictlyHigherPriority) {
  KyrPersistentFace* p = FaceOn({Face(0)});
  KyrAutoBaseColor first;
  first.red = 1;
  first.priority = 3;
  KyrAutoBaseColor same;
  same.green = 2;
  same.priority = 3;
  KyrAutoBaseColor higher;
  higher.blue = 5;
  higher.priority = 4;
  p->SetColor(first);
  // Equal priority (3 against 3) does not replace, so the red value of the first colour remains.
  p->SetColor(same);
  EXPECT_EQ(p->GetColor()->red, 1);
  p->SetColor(higher);
  EXPECT_EQ(p->GetColor()->blue, 5);
  // Highlighting hands the persistent face's colour to the modeler face it represents, which is
  // read back below.
  p->Highlight();
  // Values of -1 make sure that the blue 5 is really written by the call.
  int r = -1, g = -1, b = -1;
  ASSERT_TRUE(cube_.faces[0]->GetColor(r, g, b));
  EXPECT_EQ(b, 5);
}

TEST_F(KyrPersistentCellTest, JournalItems_AppendRemoveAndUnionConcatenation) {
  KyrPersistentEdge* a = factory_->CreatePersistentEdge();
  KyrPersistentEdge* b = factory_->CreatePersistentEdge();
  // These addresses point to no object. They serve only as distinct identities, so the calls under
  // test may store and compare them but must not read through them.
  auto* i1 = reinterpret_cast<KyrPersistentCellsJournalItem*>(0x10);
  auto* i2 = reinterpret_cast<KyrPersistentCellsJournalItem*>(0x20);
  a->AppendStartingItem(i1);
  a->AppendStartingItem(i2);
  b->AppendStartingItem(i1);
  // With b first the concatenation is i1 from b, then i1 and i2 from a. The repeated i1 is
  // dropped, which leaves i1, i2.
  KyrListPtrKyrPersistentCell members = Pcells({b, a});
  KyrPersistentCell* u = factory_->CreateUnionPersistentCell(members);
  KyrListPtrKyrPersistentCellsJournalItem starting = u->GetPersistentJournalStartingItems();
  ASSERT_EQ(starting.Size(), 2);
  EXPECT_EQ(starting[1], i1);
  EXPECT_EQ(starting[2], i2);
  // An item appended to the union is stored in each of its members.
  u->AppendEndingItem(i2);
  EXPECT_EQ(a->GetPersistentJournalEndingItems().Size(), 1);
  EXPECT_EQ(b->GetPersistentJournalEndingItems().Size(), 1);
  a->RemoveStartingItem(i1);
  EXPECT_EQ(a->GetPersistentJournalStartingItems().Size(), 1);
  // A null item is reported through the hook and not stored, so the list keeps only i2.
  a->AppendStartingItem(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(a->GetPersistentJournalStartingItems().Size(), 1);
}

TEST_F(KyrPersistentCellTest, Dump_ViewsWithDotsForMissingTypes) {
  KyrPersistentEdge* p = factory_->CreatePersistentEdge();
  p->SetRepresentationInContainer(context_, pb_, Edge(0), 1, nullptr, 0);
  p->SetRepresentationInContainer(context_, pb_, Edge(1), -1, nullptr, 0);
  std::string text = OutputOf([&] { p->Dump(); });
  // The view is printed as its body followed by one bracket per cell with the cell, its
  // orientation and its type; a dot stands where the type is missing. The whole text must match,
  // including the final line end.
  const std::regex shape(
      "PE#[0-9]+ : \\{[A-Za-z]+#[0-9]+, \\(\\[[A-Za-z]+#[0-9]+, 1,\\.\\], "
      "\\[[A-Za-z]+#[0-9]+, -1,\\.\\]\\)\\}\n");
  EXPECT_TRUE(std::regex_match(text, shape)) << text;
  const int seven = 7;
  KyrPersistentEdge* typed = factory_->CreatePersistentEdge();
  typed->SetRepresentationInContainer(context_, pb_, Edge(2), 1, &seven, 0);
  text = OutputOf([&] { typed->Dump(); });
  // The type 7 takes the place of the dot.
  EXPECT_NE(text.find(", 1,7])}"), std::string::npos) << text;
  KyrPersistentVertex* bare = factory_->CreatePersistentVertex();
  text = OutputOf([&] { bare->Dump(); });
  // Without a view the line ends after the colon and a space, with no braces.
  EXPECT_TRUE(std::regex_match(text, std::regex("PV#[0-9]+ : \n"))) << text;
}

// Members that cannot answer neutrally without an implementation, and the refused clone of a
// union's view, raise the invalid-internal-data error.
TEST_F(KyrPersistentCellTest, InvalidInternalData_RaisedWhereNoNeutralAnswerExists) {
  // Built directly with a null implementation instead of through the factory's create calls, so
  // the test deletes it itself.
  auto* broken = new KyrPersistentFace(*factory_, nullptr);
  // Gives true only for an error with the expected identifier. Work that raises nothing, or an
  // error with another identifier, gives false.
  auto raisesInvalidData = [](auto work) {
    try {
      work();
    } catch (KyrTopOpInError& error) {
      return error.GetMessageId() == "TopOpInAllTopo_ERR_7505";
    }
    return false;
  };
  int* type = nullptr;
  EXPECT_TRUE(raisesInvalidData([&] { broken->IsEmpty(); }));
  EXPECT_TRUE(raisesInvalidData([&] { broken->IsAUnionPersistentCell(); }));
  EXPECT_TRUE(raisesInvalidData([&] { broken->GetCommonType(nullptr); }));
  EXPECT_TRUE(raisesInvalidData([&] { broken->HasOnlyRepresentationInTheBody(pb_); }));
  EXPECT_TRUE(raisesInvalidData([&] { broken->HasRepresentationInTheBody(pb_, nullptr, type); }));
  // The other members report the null and answer neutrally.
  KyrOrxnullHooks::Reset();
  // The counter was reset just before, so the 2 checked below is one report from each of these two
  // calls.
  EXPECT_EQ(broken->GetDefaultContainer(), nullptr);
  EXPECT_FALSE(broken->HasChildren());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  delete broken;
  KyrListPtrKyrPersistentCell members = Pcells({FaceOn({Face(0)}), FaceOn({Face(1)})});
  KyrPersistentCell* u = factory_->CreateUnionPersistentCell(members);
  // The target is a valid body, and leaves accept the same call, so the error raised below comes
  // from the source being a union.
  KyrPersistentBody* target = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  EXPECT_TRUE(raisesInvalidData([&] { u->CloneView(*pb_, *target, context_); }));
}

}  // namespace
