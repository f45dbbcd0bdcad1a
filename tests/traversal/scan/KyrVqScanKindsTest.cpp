// Scanner kinds run by the model's walker on the shared models: the neighbour scanner (each
// upper cell once with its orientation, 2 when reached both ways) and the statistics scanner
// (what a collecting walk visited, the start object left out).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqScanCommonCells.h"
#include "KyrVqScanCommonOnBorder.h"
#include "KyrVqScanGetAllCells.h"
#include "KyrVqScanGetAllDomains.h"
#include "KyrVqScanGetAllTouchedCells.h"
#include "KyrVqScanGetNeighborCell.h"
#include "KyrVqScanInactivation.h"
#include "KyrVqScanNoUpwardLinksDepthInactivate.h"
#include "KyrVqScanStatistics.h"
#include "KyrVqTopology.h"

namespace {

// The scanners are driven in two ways: by a real walk, up from an edge or down from the body, and
// by calling their hooks directly with a hand-made array of visited objects. Results come back
// either as entries kept in the scanner or through pointers given to its constructor, which must
// stay valid while the scanner is in use. The array that the statistics scanner hands out belongs
// to the test, which deletes it. Null reports are counted globally and reset before each test, and
// again before each row where a row checks its own count.
class KyrVqScanKindsTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The walk goes exactly one dimension up: for an edge, 1 + 1 = 2 selects faces. The entries are
// returned by value because the scanner ends with this function.
std::vector<KyrVqScanGetNeighborCell::Entry> NeighboursAbove(KyrVqTopology* cell) {
  KyrVqScanGetNeighborCell scanner(cell);
  cell->Up(KyrVqTopology::ScanSearch, KyrVqTopology::ActionSearchPaths, &scanner, 0,
           static_cast<short>(cell->GetDimension() + 1), 0);
  return scanner.GetEntries();
}

TEST_F(KyrVqScanKindsTest, NeighbourScanOfCubeEdge_KeepsBothFacesWithOppositeOrientations) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const auto entries = NeighboursAbove(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  ASSERT_EQ(entries.size(), 2u);
  // A set is used because the order in which the walk meets the two faces is not part of the
  // check.
  const std::set<KyrVqTopology*> faces = {entries[0].cell, entries[1].cell};
  EXPECT_EQ(faces, (std::set<KyrVqTopology*>{cube.faces[0], cube.faces[2]}));
  // For integers a product of -1 means one orientation is 1 and the other -1, without fixing which
  // face has which.
  EXPECT_EQ(entries[0].orientation * entries[1].orientation, -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqScanKindsTest, NeighbourScanOfSeamEdge_KeepsItsFaceOnceWithOrientationTwo) {
  KyrVqFace* face = brep_.MakeSeamFace();
  const auto entries = NeighboursAbove(brep_.SeamEdge());
  // The edge is used twice by the same face, so a scanner that did not merge the two arrivals
  // would hold two entries here.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].cell, face);
  EXPECT_EQ(entries[0].orientation, 2);
}

TEST_F(KyrVqScanKindsTest, NeighbourScanName_IsItsClass) {
  KyrVqScanGetNeighborCell scanner(nullptr);
  EXPECT_STREQ(scanner.IsA(), "KyrVqScanGetNeighborCell");
  KyrVqScanStatistics statistics(nullptr, nullptr);
  EXPECT_STREQ(statistics.IsA(), "KyrVqScanStatistics");
}

TEST_F(KyrVqScanKindsTest, StatisticsOfCollectingWalk_LeavesTheStartObjectOut) {
  brep_.MakeClosedCube();
  KyrVqBody* body = brep_.Body();
  // The count starts at -1 so that a hook that never ran cannot be taken for one that found
  // nothing.
  int count = -1;
  KyrVqTopology** objects = nullptr;
  KyrVqScanStatistics scanner(&count, &objects);
  body->Down(KyrVqTopology::ScanClosure, KyrVqTopology::ActionCollect, &scanner,
             static_cast<KyrVqTopology*>(nullptr), 1, nullptr);
  // Lump, volume, shell, 6 faces, 6 loops, 12 edges, 8 vertices.
  EXPECT_EQ(count, 35);
  // The checks below read the array, so a null one has to end the test here.
  ASSERT_NE(objects, nullptr);
  EXPECT_EQ(std::count(objects, objects + count, body), 0);
  // The set drops repeats, so a size equal to the count proves that no object was recorded twice.
  EXPECT_EQ(std::set<KyrVqTopology*>(objects, objects + count).size(), 35u);
  delete[] objects;
}

TEST_F(KyrVqScanKindsTest, StatisticsHook_EdgeCountsTable) {
  // The entries are null on purpose: this scanner passes entries on without reporting them, so the
  // row "Three" expects no null report. Only a null array together with a count above zero is
  // reported.
  KyrVqTopology* dummy[3] = {nullptr, nullptr, nullptr};
  struct Row {
    const char* name;
    int count;
    KyrVqTopology** visited;
    // The start object takes one place, so 3 visited objects give 2 and 1 gives 0. With 0 visited
    // the result stays 0 and does not become -1.
    int expected;
    int nullReports;
  } rows[] = {{"Nothing", 0, nullptr, 0, 0},
              {"OnlyTheStart", 1, dummy, 0, 0},
              {"Three", 3, dummy, 2, 0},
              {"NullArrayWithObjects", 3, nullptr, 0, 1}};
  for (const Row& row : rows) {
    KyrOrxnullHooks::Reset();
    int count = -1;
    // The pointer starts at a non-null array, which shows that the hook itself sets it to null
    // when there is nothing to hand out.
    KyrVqTopology** objects = dummy;
    KyrVqScanStatistics scanner(&count, &objects);
    scanner.statistics(row.count, row.visited);
    EXPECT_EQ(count, row.expected) << row.name;
    EXPECT_EQ(objects == nullptr, row.expected == 0) << row.name;
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports) << row.name;
    // If the pointer still names the local array, that array must not be deleted. Deleting null
    // does nothing.
    delete[] (objects == dummy ? nullptr : objects);
  }
}

// The scanners that read the objects a collecting walk visited tell a null entry (an impossible
// state of the walk) to the null report, once, and pass over it.
TEST_F(KyrVqScanKindsTest, CollectingHooks_TellANullVisitedObjectToTheNullReport) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  // One real face stands before the null entry, so the hook has to pass a valid object and then
  // meet the null within the same call.
  KyrVqTopology* visited[2] = {cube.faces[0], nullptr};
  KyrOrxHashTable selected(1);
  KyrListPtrKyrCell cells;
  KyrListPtrKyrDomain domains;
  KyrListPtrKyrTopology touched;
  KyrCellHashTable* table = nullptr;
  int count = -1;
  KyrVqScanGetAllCells allCells(-1, &table, &cells, &count, nullptr, nullptr, nullptr, nullptr,
                                nullptr);
  KyrVqScanGetAllDomains allDomains(domains, 1, 2);
  KyrVqScanGetAllTouchedCells allTouched(touched);
  KyrVqScanCommonCells common(selected, 1, cells);
  KyrVqScanCommonOnBorder onBorder(selected, 1);
  KyrVqScanNoUpwardLinksDepthInactivate noUpward;
  KyrVqScanInactivation inactivation(nullptr, 0);
  const struct {
    const char* name;
    KyrVqScanner* scanner;
  } rows[] = {{"AllCells", &allCells},          {"AllDomains", &allDomains},
              {"AllTouchedCells", &allTouched}, {"CommonCells", &common},
              {"CommonOnBorder", &onBorder},    {"NoUpwardLinksDepthInactivate", &noUpward},
              {"Inactivation", &inactivation}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this reset the reports would add up over the rows, and the second row would already
    // see 2.
    KyrOrxnullHooks::Reset();
    row.scanner->statistics(2, visited);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
  EXPECT_EQ(count, 0) << "the null entry is no cell";
  // Both the scanner of all cells and the one of common cells were given this list, so its being
  // empty speaks for both.
  EXPECT_EQ(cells.Size(), 0);
  // The table pointer was handed to the scanner of all cells by address, and whatever it holds now
  // is the test's to delete.
  delete table;
}

TEST_F(KyrVqScanKindsTest, HooksAKindDoesNotImplement_RaiseTheBase0x20001) {
  KyrVqScanGetNeighborCell neighbours(nullptr);
  KyrVqScanStatistics statistics(nullptr, nullptr);
  struct Row {
    const char* name;
    std::function<void()> call;
  } rows[] = {
      {"NeighbourStatistics", [&] { neighbours.statistics(0, nullptr); }},
      {"NeighbourLowerPath", [&] { neighbours.enableGetLowerPath(1); }},
      {"NeighbourBounded", [&] { neighbours.bounded(nullptr, nullptr, KyrVqLinkType()); }},
      {"StatisticsUpperPath", [&] { statistics.enableGetUpperPath(1); }},
      {"StatisticsShared", [&] { statistics.sharedTopology(nullptr); }},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(KyrTestModel::CodeOf(row.call), 0x20001) << row.name;
  }
}

}  // namespace
