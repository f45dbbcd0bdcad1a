// The other groupings of cells: lists holding a cell twice, the clusterizer switch (which must
// give the sets of the default grouping) and the non-manifold option across the face that two
// unit cubes share.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

/// The sets of `groups` as lists of indices into `cells`, in set order.
std::vector<std::vector<int>> Indices(const KyrListPtrKyrConnectedCellsIterator& groups,
                                      const std::vector<KyrCell*>& cells) {
  std::vector<std::vector<int>> out;
  for (int g = 1; g <= groups.Size(); ++g) {
    std::vector<int> set;
    for (int i = 1; i <= groups[g]->Size(); ++i) {
      int index = -1;
      for (size_t k = 0; k < cells.size(); ++k)
        if (cells[k] == (*groups[g])[i]) index = static_cast<int>(k);
      set.push_back(index);
    }
    out.push_back(set);
  }
  return out;
}

void DeleteAll(KyrListPtrKyrConnectedCellsIterator& groups) {
  for (int g = 1; g <= groups.Size(); ++g) delete groups[g];
  groups.RemoveAll();
}

/// Sets `name` for the life of the object (and in the children that death tests start).
class ScopedSwitch {
 public:
  explicit ScopedSwitch(const char* name) : name_(name) { ::setenv(name, "1", 1); }
  ~ScopedSwitch() { ::unsetenv(name_); }
  ScopedSwitch(const ScopedSwitch&) = delete;
  ScopedSwitch& operator=(const ScopedSwitch&) = delete;

 private:
  const char* name_;
};

// Faces of the two cubes: 0 z=0, 1 z=1, 2 y=0, 3 y=1, 4 x=0, 5 x=1 (shared), 6 z=0, 7 z=1,
// 8 y=0, 9 y=1, 10 x=2 of the second cube.
class KyrVqConnectedCellsGroupingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeTwoCubes();
    for (KyrVqFace* face : solid_.faces) faces_.push_back(Itf(face));
  }
  KyrBody* BodyItf() const { return static_cast<KyrBody*>(brep_.Body()->GetInterface()); }
  KyrListPtrKyrCell Faces(const std::vector<int>& indices) const {
    KyrListPtrKyrCell cells;
    for (int f : indices) cells.Append(faces_[f]);
    return cells;
  }
  /// The sets of the grouping of `indices` (faces), as face indices.
  std::vector<std::vector<int>> Group(const std::vector<int>& indices, int nonManifold = 0) {
    KyrListPtrKyrConnectedCellsIterator groups;
    KyrVqConnectedCells::GroupCells(Faces(indices), BodyItf(), groups, nullptr, 1, nullptr, 0,
                                    nonManifold, 0);
    std::vector<std::vector<int>> sets = Indices(groups, faces_);
    DeleteAll(groups);
    return sets;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  std::vector<KyrCell*> faces_;
};

// Groupings whose sets do not depend on the neighbour order: each set is compared as a set of
// faces, the sets in the order of their first face in the input.
struct GroupingRow {
  const char* name;
  std::vector<int> faces;
  std::vector<std::set<int>> sets;
};

void PrintTo(const GroupingRow& row, std::ostream* os) { *os << row.name; }

std::vector<std::set<int>> AsSets(const std::vector<std::vector<int>>& sets) {
  std::vector<std::set<int>> out;
  for (const std::vector<int>& set : sets) out.emplace_back(set.begin(), set.end());
  return out;
}

class KyrVqConnectedCellsGroupingRowsTest : public KyrVqConnectedCellsGroupingTest,
                                            public ::testing::WithParamInterface<GroupingRow> {};

TEST_P(KyrVqConnectedCellsGroupingRowsTest, DefaultAndClusterizer_SameSetsInInputOrder) {
  const GroupingRow& row = GetParam();
  EXPECT_EQ(AsSets(Group(row.faces)), row.sets);
  // The switch is read once per process: the clusterizer runs in a child of its own.
  ScopedSwitch clusterizer("GroupCells_UseClusterizer");
  EXPECT_EXIT(std::exit(AsSets(Group(row.faces)) == row.sets ? 0 : 1), ::testing::ExitedWithCode(0),
              "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqConnectedCellsGroupingRowsTest,
    ::testing::Values(GroupingRow{"OneFace", {3}, {{3}}},
                      GroupingRow{"AdjacentPairAndAFaceApart", {0, 2, 7}, {{0, 2}, {7}}},
                      GroupingRow{"ApartFirst_SetsFollowTheInput", {7, 0, 2}, {{7}, {0, 2}}},
                      GroupingRow{"ThreeApartFaces", {0, 1, 10}, {{0}, {1}, {10}}},
                      GroupingRow{"RingAroundTheCube", {0, 2, 1, 3}, {{0, 1, 2, 3}}},
                      GroupingRow{"BothCubesThroughTheSharedFace", {4, 5, 10}, {{4}, {5}, {10}}},
                      GroupingRow{"BottomsAcrossTheSharedEdge", {0, 6, 7, 1}, {{0, 6}, {7, 1}}},
                      GroupingRow{"FaceListedTwice", {0, 2, 0}, {{0, 2}}},
                      GroupingRow{"TwoFacesListedTwiceApart", {1, 0, 1, 0}, {{1}, {0}}}),
    [](const ::testing::TestParamInfo<GroupingRow>& info) { return std::string(info.param.name); });

// Under the dump switch "GroupCellsBefore", a grouping of several cells first saves its body and
// each of its cells once, in input order; a grouping of one cell saves nothing. The sets stay
// those of the grouping without the switch.
TEST_F(KyrVqConnectedCellsGroupingTest, DumpSwitch_SavesTheBodyThenEachCellOnce) {
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"GroupCellsBefore"}).c_str());
  EXPECT_EQ(AsSets(Group({3})), (std::vector<std::set<int>>{{3}}));
  EXPECT_TRUE(KyrTestModelDump::FilesIn(directory.Path()).empty());

  EXPECT_EQ(AsSets(Group({2, 0, 2, 7})), (std::vector<std::set<int>>{{0, 2}, {7}}));
  ASSERT_EQ(KyrTestModelDump::FilesIn(directory.Path()),
            std::vector<std::string>{"GroupCellsBefore.NOrx"});
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots =
      KyrTestModelDump::ReadDump(directory.Path() / "GroupCellsBefore.NOrx", target);
  std::vector<int> tags;
  for (KyrOrxObject* root : roots) tags.push_back(root->GetTag());
  const auto tagOf = [&](int f) { return faces_[f]->GetBoundImplementation()->GetTag(); };
  EXPECT_EQ(tags, (std::vector<int>{brep_.Body()->GetTag(), tagOf(2), tagOf(0), tagOf(7)}));
}

TEST_F(KyrVqConnectedCellsGroupingTest, CellListedTwice_StandsTwiceInItsSet) {
  const std::vector<std::vector<int>> sets = Group({7, 0, 2, 7, 0, 7});
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(std::multiset<int>(sets[0].begin(), sets[0].end()), (std::multiset<int>{7, 7, 7}));
  EXPECT_EQ(std::multiset<int>(sets[1].begin(), sets[1].end()), (std::multiset<int>{0, 0, 2}));
}

TEST_F(KyrVqConnectedCellsGroupingTest, EdgeListedTwiceWithOrientations_EachOccurrenceKeepsOne) {
  // Two bottom edges of the first cube: the first given orientation decides the direction of
  // the chain, and the orientations must count every occurrence.
  const KyrMathPoint p0(0, 0, 0), p1(1, 0, 0), p2(1, 1, 0);
  KyrCell* a = Itf(brep_.Edge(p0, p1));
  KyrCell* b = Itf(brep_.Edge(p1, p2));
  KyrListPtrKyrCell cells;
  cells.Append(a);
  cells.Append(b);
  cells.Append(a);
  for (const int first : {1, -1}) {
    KyrRawCollKyrLONG32 orientations;
    orientations.Append(first);
    orientations.Append(1);
    orientations.Append(1);
    KyrListPtrKyrConnectedCellsIterator groups;
    KyrVqConnectedCells::GroupCells(cells, BodyItf(), groups, nullptr, 1, &orientations);
    ASSERT_EQ(groups.Size(), 1);
    auto* set = static_cast<KyrVqConnectedCells*>(groups[1]);
    EXPECT_EQ(set->Size(), 3);
    int occurrencesOfA = 0;
    for (int i = 1; i <= set->Size(); ++i) occurrencesOfA += (*set)[i] == a ? 1 : 0;
    EXPECT_EQ(occurrencesOfA, 2);
    int orientationOfA = 0;
    set->Locate(a, &orientationOfA);
    EXPECT_EQ(orientationOfA, first);
    DeleteAll(groups);
  }
  KyrRawCollKyrLONG32 tooFew;
  tooFew.Append(1);
  tooFew.Append(1);
  KyrListPtrKyrConnectedCellsIterator groups;
  EXPECT_THROW(KyrVqConnectedCells::GroupCells(cells, BodyItf(), groups, nullptr, 1, &tooFew),
               KyrTopObjInternalError);
  DeleteAll(groups);
}

TEST_F(KyrVqConnectedCellsGroupingTest, BodyGroupCells_CountsEveryOccurrence) {
  KyrListPtrKyrCell cells = Faces({0, 1, 2, 0});
  KyrRawCollKyrLONG32 sizes;
  const KyrListPtrKyrCell grouped = brep_.Body()->GroupCells(&cells, sizes);
  ASSERT_EQ(sizes.Size(), 1);
  EXPECT_EQ(sizes[1], 4);
  EXPECT_EQ(grouped.Size(), 4);
  EXPECT_EQ(grouped[1], faces_[0]);
}

// An edge of the shared face bounds three faces: with the non-manifold option it joins two of
// them only when the grouping holds all three.
struct NonManifoldRow {
  const char* name;
  std::vector<int> faces;
  std::vector<std::set<int>> plain;
  std::vector<std::set<int>> nonManifold;
};

void PrintTo(const NonManifoldRow& row, std::ostream* os) { *os << row.name; }

class KyrVqConnectedCellsNonManifoldTest : public KyrVqConnectedCellsGroupingTest,
                                           public ::testing::WithParamInterface<NonManifoldRow> {};

TEST_P(KyrVqConnectedCellsNonManifoldTest, SharedFaceEdges_JoinOnlyWhenEveryFaceIsGrouped) {
  const NonManifoldRow& row = GetParam();
  EXPECT_EQ(AsSets(Group(row.faces, 0)), row.plain);
  EXPECT_EQ(AsSets(Group(row.faces, 1)), row.nonManifold);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqConnectedCellsNonManifoldTest,
    ::testing::Values(
        NonManifoldRow{"TwoBottoms_Split", {0, 6}, {{0, 6}}, {{0}, {6}}},
        NonManifoldRow{"TwoBottomsWithTheSharedFace_Joined", {0, 6, 5}, {{0, 5, 6}}, {{0, 5, 6}}},
        NonManifoldRow{"BottomAndSharedFace_Split", {0, 5}, {{0, 5}}, {{0}, {5}}},
        NonManifoldRow{"ManifoldEdgesStillJoin", {0, 2, 6, 8}, {{0, 2, 6, 8}}, {{0, 2}, {6, 8}}}),
    [](const ::testing::TestParamInfo<NonManifoldRow>& info) {
      return std::string(info.param.name);
    });

TEST_F(KyrVqConnectedCellsGroupingTest, SelectEdgesNonManifold_BoundaryOfEachCubesBottom) {
  KyrListPtrKyrFace faces;
  for (int f : {0, 6}) faces.Append(static_cast<KyrFace*>(faces_[f]));
  KyrListPtrKyrCell plain;
  brep_.Body()->SelectEdgesFromFaces_Kernel(&faces, plain, 0, 0, nullptr);
  KyrListPtrKyrCell split;
  brep_.Body()->SelectEdgesFromFaces_Kernel(&faces, split, 1, 0, nullptr);
  // Grouped together, the two bottoms have six boundary edges; apart, each has its four and the
  // shared edge is given once.
  EXPECT_EQ(plain.Size(), 6);
  EXPECT_EQ(split.Size(), 7);
  EXPECT_GT(split.Locate(Itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)))), 0);
}
}  // namespace
