// Scanners of the uses of an edge run by the model's walker on the shared models: the adjacency
// search of an edge in a shell (uses split by relative sign), the faces around an edge outside a
// set of faces, the non-trivial connectivity walk, and the base hooks that each kind leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqScanAdjacentLink.h"
#include "KyrVqScanCommonCells.h"
#include "KyrVqScanCommonOnBorder.h"
#include "KyrVqScanGetBoundedDomains.h"
#include "KyrVqScanNonManifold.h"
#include "KyrVqScanOtherFaceNeighbours.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrechAttribute.h"
#include "KyrechSet.h"

namespace {

using P = KyrMathPoint;

// Each test builds a small model with brep_, picks an edge by its end points and runs a scanner
// over it. Two helpers start an upward walk from the edge: Adjacency hands back the scanner, whose
// positive and negative lists the test reads, and OtherFaces hands back the faces the walk
// collected. The tests of the record set and of the base hooks do no walk and call the scanner's
// methods directly. The count of null reports is shared by the whole program, so it is reset
// before every test.
class KyrVqScanEdgeUsesTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  // The adjacency search of `edge` in `shell`.
  static std::unique_ptr<KyrVqScanAdjacentLink> Adjacency(
      KyrVqTopology* edge, KyrVqTopology* shell, KyrVqScanAdjacentLink::Exclusion exclusion = {}) {
    // The scanner lives on the heap because its lists are read after the walk. The walk only
    // borrows the pointer, and the caller ends up owning the scanner.
    auto scanner = std::make_unique<KyrVqScanAdjacentLink>(edge, 1, std::move(exclusion));
    edge->Up(KyrVqTopology::ScanSearch, KyrVqTopology::ActionSearchPaths, scanner.get(), shell, 0);
    return scanner;
  }

  // The faces around `edge` outside `set`.
  std::vector<KyrVqTopology*> OtherFaces(KyrVqTopology* edge, const std::vector<KyrVqFace*>& set) {
    KyrListPtrKyrCell faces;
    // The scanner works on cells as interface objects, so each face is passed through its
    // interface. The loop after the walk converts the found cells back, which lets the tests
    // compare them with the model's own faces by pointer.
    for (KyrVqFace* face : set) faces.Append(static_cast<KyrCell*>(face->GetInterface()));
    KyrListPtrKyrCell found;
    KyrVqScanOtherFaceNeighbours scanner(faces, brep_.Body(), found);
    edge->Up(KyrVqTopology::ScanSearch, KyrVqTopology::ActionSearchPaths, &scanner, 3, 5, 0);
    std::vector<KyrVqTopology*> result;
    for (KyrCell* cell : found) result.push_back(KyrOrxTopologyImpl::GetImplementVqTopology(cell));
    return result;
  }

  // The order of these two members matters: brep_ is initialised from factory_, and members are
  // built in the order of their declaration and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrVqScanEdgeUsesTest, AdjacencyInClosedShells_OnePairWhoseSharedUseChangesSide) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqEdge* edge = brep_.Edge(P(1, 0, 0), P(1, 1, 0));
  auto first = Adjacency(edge, cubes.shells[0]);
  auto second = Adjacency(edge, cubes.shells[1]);
  // The loop runs over raw pointers because an initializer list copies its elements and a
  // unique_ptr cannot be copied.
  for (const auto* scanner : {first.get(), second.get()}) {
    ASSERT_EQ(scanner->GetPositive().size(), 1u);
    ASSERT_EQ(scanner->GetNegative().size(), 1u);
    EXPECT_EQ(scanner->GetNumberOfPairs(), 1);
    EXPECT_NE(scanner->GetPositive()[0], scanner->GetNegative()[0]);
  }
  // The shared face's loop holds one use of the edge, found in both shells; the face is used
  // reversed by the second shell, so its use faces the other way there.
  KyrSubdEdge* const p1 = first->GetPositive()[0];
  KyrSubdEdge* const n1 = first->GetNegative()[0];
  KyrSubdEdge* const p2 = second->GetPositive()[0];
  KyrSubdEdge* const n2 = second->GetNegative()[0];
  // The inequality of the two comparisons is an exclusive or. If p1 equals n2, the shared use is
  // positive in the first shell and negative in the second, and then n1 and p2 must differ. Both
  // matching, or neither, fails.
  EXPECT_TRUE((p1 == n2) != (n1 == p2)) << "exactly one use is common to both shells";
  // A use with the same sign in both shells would mean that the reversed use of the shared face
  // was not taken into account.
  EXPECT_NE(p1, p2);
  EXPECT_NE(n1, n2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqScanEdgeUsesTest, AdjacencyCounts_Table) {
  KyrVqShell* open = brep_.MakeOpenShell();
  struct Row {
    const char* name;
    KyrVqTopology* edge;
    // When set, the exclusion answers true for the first use it is asked about, whichever that is.
    // The inner edge has two uses forming one pair, so leaving one out gives 1 found and 0 pairs.
    bool excludeFirstUse;
    size_t found;
    int pairs;
  } rows[] = {
      {"InnerEdgeOfOpenShell", brep_.Edge(P(0, 0, 0), P(1, 0, 0)), false, 2, 1},
      {"BorderEdgeOfOpenShell", brep_.Edge(P(1, 0, 0), P(1, 1, 0)), false, 1, 0},
      {"InnerEdgeWithOneUseExcluded", brep_.Edge(P(0, 0, 0), P(1, 0, 0)), true, 1, 0},
  };
  for (const Row& row : rows) {
    // The counter starts again for each row, so "first use" means the first of this walk. It is
    // declared before the scanner, which holds the lambda that refers to it, and therefore
    // outlives it.
    int asked = 0;
    auto scanner = Adjacency(row.edge, open, [&](KyrSubdEdge*) {
      ++asked;
      return row.excludeFirstUse && asked == 1;
    });
    // The two lists are added up because the table does not fix on which side a single remaining
    // use falls.
    EXPECT_EQ(scanner->GetPositive().size() + scanner->GetNegative().size(), row.found) << row.name;
    EXPECT_EQ(scanner->GetNumberOfPairs(), row.pairs) << row.name;
  }
}

TEST_F(KyrVqScanEdgeUsesTest, FacesAroundAnEdgeOutsideASet_EachOnceActiveOnly) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  const auto& f = cubes.faces;
  KyrVqEdge* edge = brep_.Edge(P(1, 0, 0), P(1, 1, 0));
  // Indices 0 to 5 are the faces of the first cube, with the shared face at 5. Three faces meet at
  // the edge, f[0], f[5] and f[6], so taking this set away leaves f[6] alone.
  const std::vector<KyrVqFace*> firstCube(f.begin(), f.begin() + 6);
  struct Row {
    const char* name;
    std::vector<KyrVqFace*> set;
    std::vector<KyrVqTopology*> expected;
  } rows[] = {
      {"FirstCubeLeavesTheSecondBottom", firstCube, {f[6]}},
      {"BottomLeavesSharedAndOtherBottom", {f[0]}, {f[5], f[6]}},
      {"AllThreeFacesGiven", {f[0], f[5], f[6]}, {}},
  };
  for (const Row& row : rows) {
    std::vector<KyrVqTopology*> found = OtherFaces(edge, row.set);
    std::vector<KyrVqTopology*> expected = row.expected;
    // Both lists are sorted by address, which makes the check independent of the order of the
    // walk. Duplicates are kept, so a face found twice still fails the comparison.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << row.name;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqScanEdgeUsesTest, NonTrivialConnectivityWalk_NullRecordsAreIgnoredOthersKept) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqScanNonManifold scanner;
  auto* record = new KyrechAttribute("TheHolder");
  scanner.AddNonManiFold(cubes.faces[5], nullptr);
  scanner.AddNonManiFold(nullptr, record);
  // A call with either argument null must not even create the set. It first appears with the call
  // that gives both a cell and a record.
  EXPECT_EQ(scanner.GetRecordSet(), nullptr);
  scanner.AddNonManiFold(cubes.faces[5], record);
  ASSERT_NE(scanner.GetRecordSet(), nullptr);
  EXPECT_EQ(scanner.GetRecordSet()->GetName(), "NonManiFoldSet");
  EXPECT_EQ(scanner.GetRecordSet()->Size(), 1);
  // One reference is the test's own and the other is held by the set.
  EXPECT_EQ(record->GetRefCount(), 2u);
  // This gives up the test's reference only, so it has to come after the check of the count.
  record->Release();
}

TEST_F(KyrVqScanEdgeUsesTest, NamesAndHooksEachKindLeaves_RaiseTheBase0x20001) {
  KyrOrxHashTable table(1);
  KyrListPtrKyrCell cells;
  // Null arguments are enough for these scanners, since no walk is started and only their names
  // and hooks are used.
  KyrVqScanGetBoundedDomains boundedDomains(nullptr, nullptr, nullptr, 0);
  KyrVqScanAdjacentLink adjacent(nullptr, 0);
  KyrVqScanOtherFaceNeighbours otherFaces(cells, nullptr, cells);
  KyrVqScanNonManifold nonManifold;
  KyrVqScanCommonCells common(table, 1, cells);
  KyrVqScanCommonOnBorder onBorder(table, 2);
  struct Name {
    const KyrVqScanner* scanner;
    const char* expected;
  } names[] = {{&boundedDomains, "KyrVqScanGetBoundedDomains"},
               {&adjacent, "KyrVqScanAdjacentLink"},
               {&otherFaces, "KyrVqScanOtherFaceNeighbours"},
               {&nonManifold, "KyrVqScanNonManifold"},
               {&common, "KyrVqScanCommonCells"},
               {&onBorder, "KyrVqScanCommonOnBorder"}};
  for (const Name& name : names) EXPECT_STREQ(name.scanner->IsA(), name.expected);

  struct Row {
    const char* name;
    // The calls are stored as closures so that each one runs inside CodeOf, which answers the code
    // raised. Called directly, the first hook would raise while the table is still being built.
    std::function<void()> call;
  } rows[] = {
      {"BoundedDomainsUpperPath", [&] { boundedDomains.enableGetUpperPath(1); }},
      {"BoundedDomainsStatistics", [&] { boundedDomains.statistics(0, nullptr); }},
      {"AdjacentLowerPath", [&] { adjacent.enableGetLowerPath(1); }},
      {"AdjacentBounded", [&] { adjacent.bounded(nullptr, nullptr, KyrVqLinkType()); }},
      {"OtherFacesStatistics", [&] { otherFaces.statistics(0, nullptr); }},
      {"NonManifoldStatistics", [&] { nonManifold.statistics(0, nullptr); }},
      {"NonManifoldShared", [&] { nonManifold.sharedTopology(nullptr); }},
      {"CommonCellsUpperPath", [&] { common.enableGetUpperPath(1); }},
      {"CommonOnBorderLowerPath", [&] { onBorder.enableGetLowerPath(1); }},
  };
  for (const Row& row : rows) EXPECT_EQ(KyrTestModel::CodeOf(row.call), 0x20001) << row.name;
}

}  // namespace
