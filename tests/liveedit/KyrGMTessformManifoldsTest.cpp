// Moving between the cells, cell manifolds, declarative manifolds and groups of a live cube
// (faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1), and filtering them by kind.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifold.h"

namespace {
// Lays a live body over a cube and walks from cells to cell manifolds, to declarative manifolds
// and back. The set-up gives each level a gap to test: faces 2 and 3 share one cell manifold that
// a datum owns, face 0 and one edge have cell manifolds without an owner, and the other faces have
// none. The first test goes between the levels, the second filters mixed lists by kind and
// converts them to tables and back.
class LiveCubeManifolds : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before anything is built, so the check at the end of each test covers the set-up too.
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell sides;
    sides.Append(F(2));
    sides.Append(F(3));
    pair_ = live_->CreateCellManifold(sides);
    KyrListPtrKyrCell bottom;
    bottom.Append(F(0));
    bottom_ = live_->CreateCellManifold(bottom);
    KyrListPtrKyrCell edge;
    edge.Append(E());
    edgeManifold_ = live_->CreateCellManifold(edge);
    KyrListPtrKyrCellManifold rep;
    rep.Append(pair_);
    // Only the pair goes into the datum; the bottom and the edge stay without a declarative
    // manifold on purpose.
    datum_ = live_->CreateDatumManifold();
    datum_->Init(rep);
  }
  KyrFace* F(int i) const {
    return static_cast<KyrFace*>(cube_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  // The edge where z = 1 and y = 1 meet. It touches the top but not the bottom, which the vertex
  // count in the second test relies on.
  KyrEdge* E() {
    return static_cast<KyrEdge*>(brep_.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(0, 1, 1))->GetInterface());
  }
  KyrGeoFactory factory_;
  // Declared after the factory because it is constructed from it; members are initialized in
  // declaration order.
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* pair_ = nullptr;
  KyrCellManifold* bottom_ = nullptr;
  KyrCellManifold* edgeManifold_ = nullptr;
  KyrDatumManifold* datum_ = nullptr;
};

TEST_F(LiveCubeManifolds, FromCellsToManifolds) {
  EXPECT_EQ(KyrGMTessformUtilities::GetCellManifold(F(3), live_), pair_);
  EXPECT_EQ(KyrGMTessformUtilities::GetCellManifold(F(1), live_), nullptr);
  EXPECT_EQ(KyrGMTessformUtilities::GetDeclManifold(F(2), live_), datum_);
  // Face 0 has a cell manifold but no datum on it, so the lookup gets one level up and still ends
  // in null.
  EXPECT_EQ(KyrGMTessformUtilities::GetDeclManifold(F(0), live_), nullptr);
  KyrListPtrKyrFace faces;
  // An unrelated face put in beforehand, to tell a list left alone from one that is refilled.
  faces.Append(F(5));
  KyrGMTessformUtilities::GetCellManifoldFaces(F(1), live_, faces);
  EXPECT_EQ(faces.Size(), 1) << "untouched without a cell manifold";
  KyrGMTessformUtilities::GetCellManifoldFaces(F(3), live_, faces);
  // Two faces, the first of them face 2: the earlier entry was replaced, not added to.
  ASSERT_EQ(faces.Size(), 2);
  EXPECT_EQ(faces[1], F(2));

  KyrListPtrKyrCell cells;
  cells.Append(F(2));
  cells.Append(F(1));
  cells.Append(F(3));
  cells.Append(F(0));
  KyrListPtrKyrCellManifold manifolds;
  // Faces 2 and 3 lead to the same pair and face 0 to the bottom, so four cells give two entries.
  KyrGMTessformUtilities::GetCellManifolds(cells, live_, manifolds);
  EXPECT_EQ(manifolds.Size(), 2) << "each once, none for the top";
  KyrListPtrKyrEdge edges;
  edges.Append(E());
  edges.Append(static_cast<KyrEdge*>(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface()));
  manifolds.RemoveAll();
  // Unlike the call for cells, the one for edges keeps places: the second edge has no cell
  // manifold and gets a null, so results can be matched to edges by index.
  KyrGMTessformUtilities::GetCellManifolds(edges, live_, manifolds);
  ASSERT_EQ(manifolds.Size(), 2) << "one entry per edge";
  EXPECT_EQ(manifolds[1], edgeManifold_);
  EXPECT_EQ(manifolds[2], nullptr);

  KyrListPtrKyrBody bodies;
  // A null body in the list is passed over and the search goes on to the next one.
  bodies.Append(nullptr);
  bodies.Append(brep_.BodyItf());
  EXPECT_EQ(KyrGMTessformUtilities::GetDeclarativeManifoldFromCellAndListOfBodies(F(3), bodies), datum_);
  KyrListPtrKyrCellManifold both;
  both.Append(bottom_);
  both.Append(pair_);
  KyrListPtrKyrManifold owners;
  // One owner per cell manifold, in input order, with null for the bottom that nothing owns.
  KyrGMTessformUtilities::GetManifolds(both, owners);
  ASSERT_EQ(owners.Size(), 2);
  EXPECT_EQ(owners[1], nullptr);
  EXPECT_NE(owners[2], nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(LiveCubeManifolds, KindsAndTables) {
  KyrListPtrKyrCellManifold all, faceManifolds, edgeManifolds;
  all.Append(bottom_);
  all.Append(edgeManifold_);
  // A null among the entries: both filters drop it, leaving two face manifolds and one edge
  // manifold out of four entries.
  all.Append(nullptr);
  all.Append(pair_);
  KyrGMTessformUtilities::GetFaceManifolds(all, faceManifolds);
  KyrGMTessformUtilities::GetEdgeManifolds(all, edgeManifolds);
  EXPECT_EQ(faceManifolds.Size(), 2);
  ASSERT_EQ(edgeManifolds.Size(), 1);
  EXPECT_EQ(edgeManifolds[1], edgeManifold_);

  KyrListPtrKyrManifold mixed;
  mixed.Append(datum_);
  mixed.Append(nullptr);
  KyrListPtrKyrDeclarativeManifold declaratives;
  KyrListPtrKyrCellManifoldGroup groups;
  KyrGMTessformUtilities::SortManifolds(mixed, declaratives, groups);
  EXPECT_EQ(declaratives.Size(), 1);
  EXPECT_EQ(groups.Size(), 0);
  KyrListPtrKyrCellManifold ofManifolds;
  // The datum gives its one cell manifold and the null entry adds nothing.
  KyrGMTessformUtilities::GetCellManifolds(mixed, ofManifolds);
  ASSERT_EQ(ofManifolds.Size(), 1);
  EXPECT_EQ(ofManifolds[1], pair_);
  EXPECT_EQ(KyrGMTessformUtilities::GetUniqueSphereManifold(all), nullptr);
  EXPECT_FALSE(KyrGMTessformUtilities::HasPattern(brep_.BodyItf()));
  EXPECT_FALSE(KyrGMTessformUtilities::HasPattern(nullptr));

  // The table and the list are handed over to the caller, hence the owning pointers.
  std::unique_ptr<KyrOrxHashTable> table(KyrGMTessformUtilities::CreateCMHT(all));
  std::unique_ptr<KyrListPtrKyrCellManifold> back(KyrGMTessformUtilities::CreateCMList(table.get()));
  EXPECT_EQ(back->Size(), 3) << "the null left out";
  EXPECT_THROW(KyrGMTessformUtilities::CreateDMList(nullptr), KyrError);
  KyrListPtrOf<KyrListPtrKyrDeclarativeManifold> lists;
  // The null list is skipped but still counted, so the datum is found in list 2; both list and
  // position count from 1.
  lists.Append(nullptr);
  lists.Append(&declaratives);
  int list = 0, position = 0;
  EXPECT_TRUE(KyrGMTessformUtilities::LocateDM(datum_, lists, list, position));
  EXPECT_EQ(list, 2);
  EXPECT_EQ(position, 1);

  KyrListPtrKyrCell cells;
  cells.Append(F(0));
  cells.Append(E());
  KyrListPtrKyrCell vertices;
  // Asks for cells of dimension 0. The edge at z = 1 shares no corner with the bottom at z = 0, so
  // 2 + 4 gives 6.
  KyrGMTessformUtilities::GetAllCells(cells, vertices, 0);
  EXPECT_EQ(vertices.Size(), 6) << "the edge's two ends, then the other corners of the bottom";
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
