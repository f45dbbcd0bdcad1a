// Neighbours through the loops of the unit cube: the faces around a face, the edges around an
// edge, and the cells two faces have in common one and two steps down.

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

std::set<KyrCell*> AsSet(const KyrListPtrKyrCell& cells) {
  std::set<KyrCell*> set;
  for (int i = 1; i <= cells.Size(); ++i) set.insert(cells[i]);
  return set;
}

class KyrVqFaceLoopsNeighboursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeUnitCube();
  }
  /// The face opposite face `f` (faces come in pairs z, y, x).
  int Opposite(int f) const { return f ^ 1; }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
};

TEST_F(KyrVqFaceLoopsNeighboursTest, CubeFace_HasTheFourSideFacesOnce) {
  for (int f = 0; f < 6; ++f) {
    KyrListPtrKyrCell cells;
    EXPECT_EQ(cube_[f]->CellNeighbours(brep_.BodyItf(), cells), 0);
    EXPECT_EQ(cells.Size(), 4) << f;
    const std::set<KyrCell*> set = AsSet(cells);
    EXPECT_EQ(set.size(), 4u) << f;
    EXPECT_EQ(set.count(Itf(cube_[f])), 0u);
    EXPECT_EQ(set.count(Itf(cube_[Opposite(f)])), 0u);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqFaceLoopsNeighboursTest, CubeEdge_HasTheFourEdgesAtItsEnds) {
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrListPtrKyrCell cells;
  EXPECT_EQ(edge->CellNeighbours(brep_.BodyItf(), cells), 0);
  const std::set<KyrCell*> expected = {
      Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0))),
      Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1))),
      Itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))),
      Itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 1)))};
  EXPECT_EQ(cells.Size(), 4);
  EXPECT_EQ(AsSet(cells), expected);
}

TEST_F(KyrVqFaceLoopsNeighboursTest, CommonBorderCells_ByDepthAndDimension) {
  // The bottom (z = 0) and front (y = 0) faces share the edge (0,0,0)-(1,0,0) and its vertices.
  KyrCell* edge = Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrCell* v0 = Itf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  KyrCell* v1 = Itf(brep_.Vertex(KyrMathPoint(1, 0, 0)));
  struct Row {
    int first;
    int second;
    short depth;
    short dimension;
    std::set<KyrCell*> expected;
  };
  const Row rows[] = {
      {0, 2, 1, -1, {edge}},  {0, 2, 1, 1, {edge}}, {0, 2, 2, -1, {edge, v0, v1}},
      {0, 2, 2, 0, {v0, v1}}, {0, 2, 0, -1, {}},    {0, 1, 2, -1, {}},
  };
  for (const Row& row : rows) {
    KyrListPtrKyrCell cells;
    cube_[row.first]->GetCommonBorderCells(Itf(cube_[row.second]), row.depth, cells, row.dimension);
    EXPECT_EQ(AsSet(cells), row.expected) << row.first << "/" << row.second << " depth "
                                          << row.depth << " dimension " << row.dimension;
    EXPECT_EQ(static_cast<std::size_t>(cells.Size()), row.expected.size());
  }
  // A face with itself: its four edges, and with depth 2 its four vertices too.
  KyrListPtrKyrCell own;
  cube_[0]->GetCommonBorderCells(Itf(cube_[0]), 2, own, -1);
  EXPECT_EQ(own.Size(), 8);
  EXPECT_TRUE(cube_[0]->IsConnectedTo(cube_[2]));
  EXPECT_FALSE(cube_[0]->IsConnectedTo(cube_[1]));
}
}  // namespace

namespace {
// The generic search of the cell base finds the same faces as the walk around the loops.
TEST_F(KyrVqFaceLoopsNeighboursTest, GenericSearch_FindsTheFacesOfTheLoopWalk) {
  for (int f = 0; f < 6; ++f) {
    KyrListPtrKyrCell walked;
    KyrListPtrKyrCell scanned;
    EXPECT_EQ(cube_[f]->CellNeighbours(brep_.BodyItf(), walked), 0);
    EXPECT_EQ(cube_[f]->KyrVqCell::CellNeighbours_Private(brep_.BodyItf(), scanned), 0);
    EXPECT_EQ(scanned.Size(), 4) << f;
    EXPECT_EQ(AsSet(scanned), AsSet(walked)) << f;
  }
  KyrListPtrKyrCell none;
  EXPECT_EQ(cube_[0]->KyrVqCell::CellNeighbours_Private(nullptr, none),
            static_cast<long>(0x80004005));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}
}  // namespace
