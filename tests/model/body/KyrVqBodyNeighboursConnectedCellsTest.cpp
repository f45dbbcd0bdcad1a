// Connected sets of cells of the unit cube as the body's neighbour queries make them: edges
// chained into one oriented sequence, faces oriented by their shell, and the set queries.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "model/KyrTestCubeShell.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
// Groups cells of one unit cube into connected sets and checks the order and the sign that each
// cell gets in its set. Group hands interface pointers to the grouping query, which appends its
// sets to groups_; the tests read them there by 1-based index and TearDown deletes them. A sign of
// 1 or -1 is a direction, while 2 marks a cell that got none. Edges take their sign from the chain
// they form; several faces take it from a shell, so CloseInShell has to run before Group where
// signed faces are expected.
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

/// The vertex an oriented edge starts from (+1: its start) or ends at.
KyrVqVertex* From(KyrCell* cell, int orientation, bool start) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqCell(cell)->CastToEdge();
  KyrVqVertex *s = nullptr, *e = nullptr;
  edge->GetVerticesImpl(&s, &e);
  // With orientation -1 and start true the comparison is false, so the end vertex is returned. A
  // sign of 2 would be read like -1, so the helper suits chained edges only.
  return (orientation == 1) == start ? s : e;
}

class KyrVqBodyNeighboursConnectedCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeUnitCube();
  }
  // The sets are raw pointers owned by the fixture, so they are deleted here. The redirection is
  // switched off even for tests that never turned it on, so that a failed assertion cannot leave
  // it active for the next test.
  void TearDown() override {
    for (int i = 1; i <= groups_.Size(); ++i) delete groups_[i];
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  KyrCell* E(const KyrMathPoint& a, const KyrMathPoint& b) { return Itf(brep_.Edge(a, b)); }
  // Sets are added behind those already in groups_, so a second call in one test extends the list
  // instead of replacing it.
  void Group(const std::vector<KyrCell*>& cells) {
    KyrListPtrKyrCell list;
    for (KyrCell* c : cells) list.Append(c);
    KyrVqConnectedCells::GroupCells(list, brep_.BodyItf(), groups_, nullptr, 1, nullptr);
  }
  void CloseInShell() { KyrTestCloseInShell(brep_, cube_); }

  // Declared before brep_, which is initialised with it: members are built in declaration order
  // and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
  KyrListPtrKyrConnectedCellsIterator groups_;
  const KyrMathPoint p000{0, 0, 0}, p100{1, 0, 0}, p110{1, 1, 0}, p010{0, 1, 0}, p001{0, 0, 1};
};

TEST_F(KyrVqBodyNeighboursConnectedCellsTest, Edges_ChainedWithConsistentOrientations) {
  struct Row {
    const char* name;
    std::vector<std::pair<KyrMathPoint, KyrMathPoint>> edges;
    bool closed;
  };
  // The edges are listed out of chain order. In OpenThreeShuffled the chain runs p000, p100, p110,
  // p010, and its last link is given first.
  const Row rows[] = {
      {"OpenPairGivenBackwards", {{p110, p100}, {p000, p100}}, false},
      {"OpenThreeShuffled", {{p110, p010}, {p000, p100}, {p100, p110}}, false},
      {"ClosedLoopShuffled", {{p010, p000}, {p100, p110}, {p000, p100}, {p110, p010}}, true}};
  for (const Row& row : rows) {
    // Each row expects exactly one set, so the sets of the row before are deleted first and then
    // dropped from the list, which also keeps TearDown from deleting them twice.
    for (int i = 1; i <= groups_.Size(); ++i) delete groups_[i];
    groups_.RemoveAll();
    std::vector<KyrCell*> cells;
    for (const auto& [a, b] : row.edges) cells.push_back(E(a, b));
    Group(cells);
    ASSERT_EQ(groups_.Size(), 1) << row.name;
    KyrConnectedCellsIterator* set = groups_[1];
    const int n = set->Size();
    ASSERT_EQ(n, static_cast<int>(cells.size())) << row.name;
    EXPECT_TRUE(set->IsManifold()) << row.name;
    // An open chain of 3 has the joints 1-2 and 2-3. A closed one of 4 also checks i = 4, where j
    // = 4 % 4 + 1 = 1 joins the last edge to the first.
    for (int i = 1; i < n + (row.closed ? 1 : 0); ++i) {
      const int j = i % n + 1;
      EXPECT_EQ(From((*set)[i], set->Orientation(i), false), From((*set)[j], set->Orientation(j), true))
          << row.name << " " << i;
    }
    if (!row.closed) {
      EXPECT_NE(From((*set)[n], set->Orientation(n), false),
                From((*set)[1], set->Orientation(1), true));
    }
  }
}

TEST_F(KyrVqBodyNeighboursConnectedCellsTest, ThreeEdgesAtAVertex_LeftOverIsUnoriented) {
  // Two of the edges can chain through p000, but a third has no free end there to attach to. It
  // stays in the same set, placed last with the sign 2.
  Group({E(p000, p100), E(p000, p010), E(p000, p001)});
  ASSERT_EQ(groups_.Size(), 1);
  KyrConnectedCellsIterator* set = groups_[1];
  ASSERT_EQ(set->Size(), 3);
  EXPECT_FALSE(set->IsManifold());
  EXPECT_EQ(set->Orientation(3), 2);
  EXPECT_NE(set->Orientation(1), 2);
  EXPECT_NE(set->Orientation(2), 2);
}

TEST_F(KyrVqBodyNeighboursConnectedCellsTest, InvertAndOrder_OnAClosedChain) {
  Group({E(p000, p100), E(p100, p110), E(p110, p010), E(p010, p000)});
  ASSERT_EQ(groups_.Size(), 1);
  auto* set = static_cast<KyrVqConnectedCells*>(groups_[1]);
  // Order and signs are copied before the inversion, which changes the set in place.
  std::vector<KyrCell*> cells;
  std::vector<int> signs;
  for (int i = 1; i <= 4; ++i) {
    cells.push_back((*set)[i]);
    signs.push_back(set->Orientation(i));
  }
  EXPECT_TRUE(set->HasTheSameOrder(set));
  set->InvertGlobalOrientation_1Manifold();
  EXPECT_TRUE(set->IsInverted());
  for (int i = 1; i <= 4; ++i) {
    // The copy counts from 0 and the set from 1, so position 1 must hold cells[3] and position 4
    // cells[0], each with its sign negated.
    EXPECT_EQ((*set)[i], cells[4 - i]);
    EXPECT_EQ(set->Orientation(i), -signs[4 - i]);
  }
  // The same edges given from the third one chain as a rotation of the first cycle: the
  // reversed cycle is not in the same order, the cycle itself is.
  KyrListPtrKyrCell again;
  for (int i : {2, 3, 0, 1}) again.Append(cells[i]);
  KyrListPtrKyrConnectedCellsIterator other;
  KyrVqConnectedCells::GroupCells(again, brep_.BodyItf(), other, nullptr, 1, nullptr);
  ASSERT_EQ(other.Size(), 1);
  // This set is not in groups_, so TearDown would not delete it.
  std::unique_ptr<KyrConnectedCellsIterator> rotation(other[1]);
  EXPECT_TRUE(set->IsSimilarTo(rotation.get()));
  EXPECT_FALSE(set->HasTheSameOrder(rotation.get()));
  set->InvertGlobalOrientation_1Manifold();
  EXPECT_FALSE(set->IsInverted());
  EXPECT_TRUE(set->HasTheSameOrder(rotation.get()));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ((*set)[i], cells[i - 1]);
}

TEST_F(KyrVqBodyNeighboursConnectedCellsTest, Faces_OrientedByTheirShellWithoutTrace) {
  CloseInShell();
  // Redirected before the grouping, so that a trace written while the orientations are built would
  // be captured.
  KyrOrxOutput::RedirectStandardToStrings(true);
  Group({Itf(cube_[0]), Itf(cube_[2]), Itf(cube_[4])});
  ASSERT_EQ(groups_.Size(), 1);
  KyrConnectedCellsIterator* set = groups_[1];
  ASSERT_EQ(set->Size(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(set->Orientation(i), 1);
  ASSERT_NE(set->GetReferenceDomain(), nullptr);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
}

TEST_F(KyrVqBodyNeighboursConnectedCellsTest, FacesWithoutShell_UnorientedAndTraced) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  // The two faces share an edge and so form one set, but without a shell there is no reference
  // domain to orient them by.
  Group({Itf(cube_[0]), Itf(cube_[2])});
  ASSERT_EQ(groups_.Size(), 1);
  EXPECT_EQ(groups_[1]->Orientation(1), 2);
  EXPECT_EQ(groups_[1]->Orientation(2), 2);
  EXPECT_EQ(groups_[1]->GetReferenceDomain(), nullptr);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            "<** KyrVqConnectedCells::BuildOrientations() with set of Faces \n"
            " ********  underControl without ReferenceDomain *******\n");
}

// The boundary of a closed chain of edges is empty, and so is that of a set of vertices (nothing
// is done for dimension 0; only volumes are refused).
TEST_F(KyrVqBodyNeighboursConnectedCellsTest, Boundaries_NoneForAClosedChainOrForVertices) {
  Group({E(p000, p100), E(p100, p110), E(p110, p010), E(p010, p000)});
  // The second call appends, so groups_[1] is the closed chain and groups_[2] the single vertex.
  Group({Itf(brep_.Vertex(p001))});
  ASSERT_EQ(groups_.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    KyrListPtrKyrConnectedCellsIterator boundaries;
    EXPECT_NO_THROW(
        static_cast<KyrVqConnectedCells*>(groups_[i])->SelectBoundaryOfCells(boundaries));
    EXPECT_EQ(boundaries.Size(), 0) << i;
    for (int k = 1; k <= boundaries.Size(); ++k) delete boundaries[k];
  }
}

TEST_F(KyrVqBodyNeighboursConnectedCellsTest, OutOfRange_Throws0x20010) {
  Group({Itf(cube_[0])});
  ASSERT_EQ(groups_.Size(), 1);
  // A face alone gets the sign 1 even without a shell, unlike the unoriented pair above. Valid
  // indices run from 1 to Size(), so 2 and 0 lie just outside on either side.
  EXPECT_EQ(groups_[1]->Orientation(1), 1);
  EXPECT_THROW((*groups_[1])[2], KyrTopObjInternalError);
  EXPECT_THROW(groups_[1]->Orientation(0), KyrTopObjInternalError);
}
}  // namespace
