// The common-cells scanners run by the model's walker on the shared models: the downward
// collecting walk from a first set of cells keeping their boundary cells that also bound a cell
// of a second set, and the upward search from a cell stopping at the first selected cell.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqDecodePath.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqScanCommonCells.h"
#include "KyrVqScanCommonOnBorder.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using P = KyrMathPoint;

// Fixture holding two cubes that share one face. The tests select cells in a hash table, let a
// walk pass cells to a scanner and compare what it kept with cells looked up by their coordinates.
class KyrVqScanCommonCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before the cubes are made, so the zero check at the end of a test covers their
    // construction too.
    KyrOrxnullHooks::Reset();
    cubes_ = brep_.MakeTwoCubes();
  }

  // The cells one dimension below `first` that also bound a cell of `second`, as implementations.
  static std::set<KyrVqTopology*> Common(const std::vector<KyrVqTopology*>& first,
                                         const std::vector<KyrVqTopology*>& second) {
    KyrOrxHashTable table(static_cast<int>(first.size() + second.size()));
    // Only the second set goes into the table; the first set is where the walk starts.
    for (KyrVqTopology* cell : second) table.Insert(cell);
    KyrListPtrKyrCell output;
    // Taken from the first cell alone, so `first` must not be empty and its cells must share one
    // dimension: faces (2) give edges (1), edges give vertices (0).
    const short below = static_cast<short>(first.front()->GetDimension() - 1);
    KyrVqScanCommonCells scanner(table, below, output);
    KyrVqTopology::DownMany(static_cast<int>(first.size()), first.data(),
                            KyrVqTopology::ScanClosure, KyrVqTopology::ActionCollect, &scanner, 0,
                            below, 0, nullptr);
    std::set<KyrVqTopology*> found;
    for (KyrCell* cell : output) found.insert(KyrOrxTopologyImpl::GetImplementVqTopology(cell));
    // The set drops repeats, so a cell collected twice would make it smaller than the list.
    EXPECT_EQ(found.size(), static_cast<size_t>(output.Size())) << "each common cell once";
    return found;
  }

  KyrVqEdge* E(const P& a, const P& b) { return brep_.Edge(a, b); }
  KyrVqVertex* V(const P& p) { return brep_.Vertex(p); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  // As the tests use them, faces 0 to 5 bound the first cube and 5 to 10 the second, with face 5
  // common to both. Face 0 is the first cube's bottom, 1 its top and 6 the second cube's bottom.
  KyrTestBrep::Solid cubes_;
};

TEST_F(KyrVqScanCommonCellsTest, CommonBoundaryCells_Table) {
  const auto& f = cubes_.faces;
  struct Row {
    const char* name;
    std::vector<KyrVqTopology*> first;
    std::vector<KyrVqTopology*> second;
    // Compared as a set, so the order of collection does not matter. In the last row face 5 meets
    // four of the five other faces along one edge each, and the face opposite adds nothing: four
    // edges.
    std::set<KyrVqTopology*> expected;
  } rows[] = {
      {"AdjacentFaces", {f[0]}, {f[2]}, {E(P(0, 0, 0), P(1, 0, 0))}},
      {"OppositeFaces", {f[0]}, {f[1]}, {}},
      {"FaceAndTwoNeighbours",
       {f[0]},
       {f[2], f[5]},
       {E(P(0, 0, 0), P(1, 0, 0)), E(P(1, 0, 0), P(1, 1, 0))}},
      {"BottomsOfBothCubes", {f[0]}, {f[6]}, {E(P(1, 0, 0), P(1, 1, 0))}},
      {"TwoFirstFacesOneSecond",
       {f[0], f[1]},
       {f[5]},
       {E(P(1, 0, 0), P(1, 1, 0)), E(P(1, 0, 1), P(1, 1, 1))}},
      {"EdgesMeetingAtAVertex",
       {E(P(0, 0, 0), P(1, 0, 0))},
       {E(P(1, 0, 0), P(1, 1, 0))},
       {V(P(1, 0, 0))}},
      {"SharedFaceWithEverySecondCubeFace",
       {f[5]},
       {f[6], f[7], f[8], f[9], f[10]},
       {E(P(1, 0, 0), P(1, 1, 0)), E(P(1, 0, 1), P(1, 1, 1)), E(P(1, 0, 0), P(1, 0, 1)),
        E(P(1, 1, 0), P(1, 1, 1))}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Common(row.first, row.second), row.expected) << row.name;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqScanCommonCellsTest, SearchUpFromAnEdge_StopsAtTheSelectedFaceWithItsPath) {
  KyrVqEdge* edge = E(P(1, 0, 0), P(1, 1, 0));
  const auto& f = cubes_.faces;
  struct Row {
    const char* name;
    // The shared-face row also selects face 1, which the edge does not bound, so the search must
    // pass over a selected cell it cannot reach.
    std::vector<KyrVqTopology*> selected;
    KyrVqTopology* expected;
  } rows[] = {{"SecondCubeBottom", {f[6]}, f[6]},
              {"SharedFace", {f[5], f[1]}, f[5]},
              {"FaceAwayFromTheEdge", {f[1]}, nullptr}};
  for (const Row& row : rows) {
    KyrOrxHashTable table(4);
    for (KyrVqTopology* cell : row.selected) table.Insert(cell);
    // The 2 is the dimension of the cell sought, a face.
    KyrVqScanCommonOnBorder scanner(table, 2);
    const int answer =
        edge->Up(KyrVqTopology::ScanSearch, KyrVqTopology::ActionSearchPaths, &scanner, 0, 2, 0);
    EXPECT_EQ(scanner.GetFound(), row.expected) << row.name;
    EXPECT_EQ(scanner.HasHit(), row.expected != nullptr) << row.name;
    // Without a hit the walk answers 0 and there is no path to read, so the path checks are
    // skipped.
    if (!row.expected) {
      EXPECT_EQ(answer, 0) << row.name;
      continue;
    }
    ASSERT_EQ(scanner.GetDepth(), 2) << row.name << ": the loop, then the face";
    // On a hit the walk answers the depth of the path.
    EXPECT_EQ(answer, 2) << row.name;
    KyrVqTopology* path[2] = {};
    KyrVqLinkType links[2];
    // The path is filled from the bottom up, without the starting edge: path[0] is the loop,
    // path[1] the face, and links[0] joins the edge to the loop.
    ASSERT_EQ(scanner.GetUpperPath(2, path, links), 2) << row.name;
    EXPECT_EQ(path[1], row.expected) << row.name;
    // The edge occurs once in the face's loop, so decoding must give one definite side, 1 or -1.
    const short side = KyrVqDecodePath(edge, path[1], path[0], links[0], nullptr, nullptr, 0);
    EXPECT_TRUE(side == 1 || side == -1) << row.name << " side " << side;
  }
}

TEST_F(KyrVqScanCommonCellsTest, CollectingWalkUp_HitOnlyForASelectedCellOfItsDimension) {
  KyrVqEdge* edge = E(P(0, 0, 0), P(1, 0, 0));
  const auto& f = cubes_.faces;
  struct Row {
    const char* name;
    KyrVqTopology* selected;
    // Checked apart from membership in the table: face 2 is a hit when asked for as dimension 2
    // and none when asked for as 3, though the walk passes it both times.
    short dimension;
    bool hit;
  } rows[] = {{"FaceAboveTheEdge", f[2], 2, true},
              {"FaceNotAboveTheEdge", f[1], 2, false},
              {"FaceAboveAskedAsVolume", f[2], 3, false},
              {"VolumeAbove", cubes_.volumes[0], 3, true},
              {"OtherVolume", cubes_.volumes[1], 3, false}};
  for (const Row& row : rows) {
    // Table and scanner are made anew for each row, so a hit cannot carry over to the next.
    KyrOrxHashTable table(2);
    table.Insert(row.selected);
    KyrVqScanCommonOnBorder scanner(table, row.dimension);
    // This walk collects through all levels above the edge instead of searching for a path, so
    // only the hit is checked. The edge belongs to the first cube alone, hence no hit for the
    // second volume.
    edge->Up(KyrVqTopology::ScanClosure, KyrVqTopology::ActionCollect, &scanner,
             static_cast<KyrVqTopology*>(nullptr), 1);
    EXPECT_EQ(scanner.HasHit(), row.hit) << row.name;
  }
}

}  // namespace
