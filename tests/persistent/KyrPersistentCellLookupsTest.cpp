// The persistent cells of modeler cells: all of them with ancestors of the same dimension, the
// one of a cell in a persistent body, and the typed and list forms.

#include <gtest/gtest.h>

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrOrxHashTable.h"
#include "KyrPersistentImplCell.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTopOpInError.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// Fixture in which every test starts from a fresh closed cube and two persistent bodies built on
// the same modeler body, so a cube face can be represented in either body or in both. Tests attach
// persistent cells to cube cells and then look them up from the cell side, over all bodies or
// limited to one.
class KyrPersistentCellLookups : public KyrPersistentTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines below use the base fixture's members. The cube
    // is then built before the bodies that are created from the modeler body.
    KyrPersistentTest::SetUp();
    cube_ = brep_.MakeClosedCube();
    pb_ = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
    other_ = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  }
  KyrCell* Face(int i) { return CellOf(cube_.faces[i]); }
  // Each call makes a new persistent face, so two calls with the same body and face leave two
  // persistent faces on that one face.
  KyrPersistentFace* FaceOn(KyrPersistentBody* body, KyrCell* face) {
    KyrPersistentFace* p = factory_->CreatePersistentFace();
    p->SetRepresentationInContainer(context_, body, face, 1, nullptr, 0);
    return p;
  }
  KyrTestBrep::Solid cube_;
  KyrPersistentBody* pb_ = nullptr;
  KyrPersistentBody* other_ = nullptr;
};

TEST_F(KyrPersistentCellLookups, CellWithoutAttribute_EmptyAndCommonTypeMinusTwo) {
  KyrListPtrKyrPersistentCell cells;
  // Starts at 0 so that the -2 checked below must have been written by the lookup.
  int common = 0;
  KyrPersistentCell::GetPersistentCellListFromKyrCell(factory_.get(), Face(0), cells, &common);
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(common, -2);
  EXPECT_FALSE(KyrPersistentCell::HasAPersistentCell(factory_.get(), Face(0)));
  // The last argument allows a union to be made, but with no persistent cell there is nothing to
  // unite and the answer stays null.
  EXPECT_EQ(KyrPersistentCell::GetUniquePersistentCellFromKyrCell(factory_.get(), Face(0), 1),
            nullptr);
}

// A face that two persistent faces carry: the list form of the persistent cells of cells gives
// their union, unique cells asked or not, while the project option that avoids unions is off.
TEST_F(KyrPersistentCellLookups, PersistentCellsOfCells_UniqueEvenWhenNotAsked) {
  KyrPersistentFace* a = FaceOn(pb_, Face(0));
  KyrPersistentFace* b = FaceOn(other_, Face(0));
  KyrListPtrKyrCell faces;
  faces.Append(Face(0));
  KyrListPtrKyrPersistentCell both;
  both.Append(a);
  both.Append(b);
  // Both passes work on the same face, so the second also meets what the first left there and must
  // still give one cell.
  for (unsigned char unique : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(unique));
    KyrListPtrKyrPersistentCell out;
    OutputOf([&] { KyrPersistentCell::GetPersistentCells(factory_.get(), faces, out, unique); });
    ASSERT_EQ(out.Size(), 1);
    ASSERT_NE(out[1], nullptr);
    EXPECT_TRUE(out[1]->IsAUnionPersistentCell());
    EXPECT_TRUE(out[1]->IsContaining(both));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentCellLookups, AncestorOfAnotherDimension_Dropped) {
  KyrCell* vertex = CellOf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  KyrPersistentVertex* pv = factory_->CreatePersistentVertex();
  pv->SetRepresentationInContainer(context_, pb_, vertex, 0, nullptr, 0);
  KyrPersistentEdge* pe = factory_->CreatePersistentEdge();
  // The parent is added directly on the implementation, giving a vertex (dimension 0) an ancestor
  // edge (dimension 1). The lookup must leave the edge out and return one cell, not two.
  pv->GetImplCell()->AddParentPersistentCell(pe);
  KyrListPtrKyrPersistentCell cells = PCellsOf(vertex);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], pv);
  EXPECT_EQ(KyrPersistentVertex::GetPersistentVertexFromKyrVertex(factory_.get(),
                                                                  static_cast<KyrVertex*>(vertex)),
            pv);
}

TEST_F(KyrPersistentCellLookups, OneCellInABody_OutsideOnesIgnoredSeveralRaise) {
  KyrPersistentFace* inside = FaceOn(pb_, Face(0));
  FaceOn(other_, Face(0));
  EXPECT_EQ(KyrPersistentCell::GetPersistentCellFromKyrCellsInPersistentBody(
                context_, factory_.get(), Face(0), pb_),
            inside);
  // A second persistent face in the same body makes the answer ambiguous; the one in the other
  // body did not.
  FaceOn(pb_, Face(0));
  bool raised = false;
  // The error is caught inside the captured work, so the printed text is still returned and can be
  // checked after the raise.
  std::string text = OutputOf([&] {
    try {
      KyrPersistentCell::GetPersistentCellFromKyrCellsInPersistentBody(context_, factory_.get(),
                                                                       Face(0), pb_);
    } catch (KyrTopOpInError& error) {
      raised = error.GetMessageId() == "TopOpInAllTopo_ERR_7505";
    }
  });
  EXPECT_TRUE(raised);
  EXPECT_NE(text.find("*** PCell Error : Several represantation of cell in a PersitentBody ***\n"),
            std::string::npos);
}

TEST_F(KyrPersistentCellLookups, ListsInABody_OnlyCellsHeldThere) {
  KyrPersistentFace* a = FaceOn(pb_, Face(0));
  KyrPersistentFace* b = FaceOn(pb_, Face(1));
  // Face 2 is held only by the other body, so the lookup in pb_ must skip it and find two cells
  // for three faces.
  FaceOn(other_, Face(2));
  KyrListPtrKyrCell cells;
  for (int i = 0; i < 3; ++i) cells.Append(Face(i));
  KyrListPtrKyrPersistentCell found;
  KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(context_, factory_.get(),
                                                                       cells, pb_, found);
  ASSERT_EQ(found.Size(), 2);
  EXPECT_EQ(found[1], a);
  EXPECT_EQ(found[2], b);
  KyrOrxHashTable table;
  // Called through a, yet a has no representation in the other body: the single entry comes from
  // face 2.
  a->GetPersistentCellHashTableFromKyrCellsInPersistentBody(factory_.get(), cells, other_, table);
  EXPECT_EQ(table.Size(), 1);
  KyrOrxHashTable all;
  KyrPersistentCell::GetPersistentCells(factory_.get(), cells, all, 0);
  // With no body given, all three persistent faces count.
  EXPECT_EQ(all.Size(), 3);
}

TEST_F(KyrPersistentCellLookups, FaceRepresentations_OncePerFaceAndPerList) {
  KyrPersistentFace* a = factory_->CreatePersistentFace();
  a->SetRepresentationInContainer(context_, pb_, Face(0), 1, nullptr, 0);
  a->SetRepresentationInContainer(context_, pb_, Face(1), 1, nullptr, 0);
  KyrPersistentFace* b = FaceOn(pb_, Face(1));
  KyrListPtrKyrPersistentFace both;
  both.Append(a);
  both.Append(b);
  KyrListPtrKyrFace faces;
  KyrPersistentFace::GetListPOfPersistentFacesRepresentation(context_, both, pb_, faces);
  // The two persistent faces carry 2 + 1 = 3 representations, but face 1 is shared and is listed
  // once.
  EXPECT_EQ(faces.Size(), 2);
  KyrFaceHashTable table;
  KyrPersistentFace::GetListPOfPersistentFacesRepresentation(context_, both, pb_, table);
  EXPECT_EQ(table.Size(), 2);
  KyrListPtrKyrPersistentFace onlyB;
  onlyB.Append(b);
  KyrListPtrOf<KyrListPtrKyrPersistentFace> lists;
  lists.Append(&both);
  // A null list in the middle shows that positions are kept: entry 2 of the result is null and
  // entry 3 still belongs to the third list.
  lists.Append(nullptr);
  lists.Append(&onlyB);
  KyrListPtrOf<KyrListPtrKyrFace> out;
  KyrPersistentFace::GetListPOfListPOfPersistentFacesRepresentation(context_, lists, pb_, out);
  ASSERT_EQ(out.Size(), 3);
  EXPECT_EQ(out[1]->Size(), 2);
  EXPECT_EQ(out[2], nullptr);
  // Face 1 is already in the first result list and appears here again, since duplicates are
  // dropped only within a list.
  EXPECT_EQ(out[3]->Size(), 1);
  // The caller owns the inner lists. Deleting the null entry does nothing.
  for (KyrListPtrKyrFace* list : out) delete list;
  KyrListPtrKyrPersistentFace ofFace;
  KyrPersistentFace::GetPersistentFaceListFromKyrFace(factory_.get(),
                                                      static_cast<KyrFace*>(Face(1)), ofFace);
  EXPECT_EQ(ofFace.Size(), 2);
}

}  // namespace
