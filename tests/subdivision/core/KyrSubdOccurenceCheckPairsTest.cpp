// The candidate pairs of the intersection check: the sorting of the boundaries of a level by a
// table of cells and a box, and the cases that form no pair.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdTest::CodeOf;

KyrMathBox BoxOf(double low, double high) {
  KyrMathBox box;
  box.AddInside(KyrMathPoint(low, low, low));
  box.AddInside(KyrMathPoint(high, high, high));
  return box;
}

// An occurrence with a box of its own that counts the descents into it.
class Node : public KyrSubdTest::Occurrence {
 public:
  Node(std::string name, int dimension, double low, double high)
      : KyrSubdTest::Occurrence(std::move(name), dimension), box_(BoxOf(low, high)) {}
  void GetMathBox(KyrMathBox& box) override { box = box_; }
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags) override {
    ++boundaryQueries;
    KyrSubdTest::Occurrence::GetBoundaries(result, dimension, recursive, flags);
  }
  int boundaryQueries = 0;

 private:
  KyrMathBox box_;
};

class CandidatePairs : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    for (Node* n : {&face_, &e1_, &e2_, &e3_}) n->SetClass(NewCell());
    face_.AddBoundary(&e1_);
    face_.AddBoundary(&e2_);
    face_.AddBoundary(&e3_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrVqCell* NewCell() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  static void* Key(Node& n) { return static_cast<void*>(n.GetClass()->GetInterface()); }
  static std::vector<KyrSubdOccurence*> Items(const KyrSubdArrayOccurenceP& a) {
    std::vector<KyrSubdOccurence*> items;
    for (int i = 0; i < a.GetCount(); ++i) items.push_back(a[i]);
    return items;
  }
  KyrGeoFactory factory_;
  Node face_{"face", 2, 0, 3};
  Node e1_{"e1", 1, 0, 1};
  Node e2_{"e2", 1, 0.5, 2};
  Node e3_{"e3", 1, 2.5, 3};
};

TEST_F(CandidatePairs, Filters_TableSplitsAndBoxKeeps) {
  KyrOrxHashTableWithAssoc table;
  table.Insert(Key(e2_), nullptr);
  KyrMathBox box = BoxOf(0, 2.2);
  struct Row {
    const char* name;
    KyrOrxHashTableWithAssoc* table;
    KyrMathBox* box;
    std::vector<KyrSubdOccurence*> first, second;
  };
  const Row rows[] = {
      {"NoTableNoBox", nullptr, nullptr, {&e1_, &e2_, &e3_}, {}},
      {"TableOnly", &table, nullptr, {&e2_}, {&e1_, &e3_}},
      {"BoxOnly", nullptr, &box, {&e1_, &e2_}, {}},
      {"TableAndBox", &table, &box, {&e2_}, {&e1_}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayOccurenceP first, second;
    face_.SortBoundariesWithFilters(&first, &second, row.table, row.box);
    EXPECT_EQ(Items(first), row.first);
    EXPECT_EQ(Items(second), row.second);
  }
  KyrSubdArrayOccurenceP out;
  EXPECT_EQ(CodeOf([&] { face_.SortBoundariesWithFilters(nullptr, &out, nullptr, nullptr); }),
            0x20002u);
  Node classless("classless", 1, 0, 1);
  face_.AddBoundary(&classless);
  KyrSubdArrayOccurenceP second;
  EXPECT_EQ(CodeOf([&] { face_.SortBoundariesWithFilters(&out, &second, &table, nullptr); }),
            0x20002u);
}

// No pair at all: a vertex, an occurrence that the table skips whole (its boundaries are not
// even asked for), and a box that meets no boundary (no descent either).
TEST_F(CandidatePairs, NoPair_VertexSkippedCellOrEmptyBox) {
  KyrSubdArrayOccurenceP first, second;
  Node vertex("vertex", 0, 0, 1);
  vertex.SortIntersectionsToCheckGlobal(nullptr, 0, &first, &second, nullptr);
  EXPECT_EQ(vertex.boundaryQueries, 0);

  KyrOrxHashTableWithAssoc skip;
  skip.Insert(Key(face_), &face_);
  face_.SortIntersectionsToCheckGlobal(&skip, 0, &first, &second, nullptr);
  EXPECT_EQ(face_.boundaryQueries, 0);

  KyrMathBox far = BoxOf(10, 11);
  face_.SortIntersectionsToCheckGlobal(nullptr, 0, &first, &second, &far);
  EXPECT_EQ(face_.boundaryQueries, 1);
  EXPECT_EQ(e1_.boundaryQueries + e2_.boundaryQueries + e3_.boundaryQueries, 0);
  EXPECT_EQ(first.GetCount() + second.GetCount(), 0);

  Node classless("classless", 2, 0, 1);
  EXPECT_EQ(CodeOf([&] {
              classless.SortIntersectionsToCheckGlobal(nullptr, 0, &first, &second, nullptr);
            }),
            0x2000du);
  EXPECT_EQ(CodeOf([&] { face_.SortIntersectionsToCheckLocal(nullptr, &first, &first, &second); }),
            0x2000du);
}

// The pairs of one level by the table: without table every boundary is paired with the others
// whose box meets its own and each is descended into; a table that lists none of them pairs
// them all the same but descends into none; a table listing one pairs it with the others and
// descends into it alone. Below the depth nothing is descended into.
TEST_F(CandidatePairs, Global_PairsAndDescentsByTable) {
  KyrOrxHashTableWithAssoc listsNone;
  Node stranger("stranger", 1, 0, 1);
  stranger.SetClass(NewCell());
  listsNone.Insert(Key(stranger), nullptr);
  KyrOrxHashTableWithAssoc listsE2;
  listsE2.Insert(Key(e2_), nullptr);
  using Pair = std::pair<KyrSubdOccurence*, KyrSubdOccurence*>;
  struct Row {
    const char* name;
    KyrOrxHashTableWithAssoc* table;
    int depth;
    std::vector<Pair> pairs;
    std::vector<int> descents;  // boundary queries of e1, e2, e3
  };
  const Row rows[] = {
      {"NoTable", nullptr, 0, {{&e1_, &e2_}}, {1, 1, 1}},
      {"NoTableAtTheDepth", nullptr, 1, {{&e1_, &e2_}}, {0, 0, 0}},
      {"TableListsNone", &listsNone, 0, {{&e1_, &e2_}}, {0, 0, 0}},
      {"TableListsE2", &listsE2, 0, {{&e2_, &e1_}}, {0, 1, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (Node* n : {&face_, &e1_, &e2_, &e3_}) n->boundaryQueries = 0;
    KyrSubdArrayOccurenceP first, second;
    face_.SortIntersectionsToCheckGlobal(row.table, row.depth, &first, &second, nullptr);
    ASSERT_EQ(first.GetCount(), second.GetCount());
    std::vector<Pair> pairs;
    for (int i = 0; i < first.GetCount(); ++i) pairs.push_back({first[i], second[i]});
    EXPECT_EQ(pairs, row.pairs);
    EXPECT_EQ((std::vector<int>{e1_.boundaryQueries, e2_.boundaryQueries, e3_.boundaryQueries}),
              row.descents);
  }
}

// The local pairing: nothing without members in the first group; the members of the first
// group with each other, then with those of the second; a null member of the second group is
// refused.
TEST_F(CandidatePairs, Local_FirstGroupWithItselfThenWithTheSecond) {
  KyrSubdArrayOccurenceP none, a, b, first, second;
  b.Add(&e1_);
  face_.SortIntersectionsToCheckLocal(&none, &b, &first, &second);
  EXPECT_EQ(first.GetCount() + second.GetCount(), 0);
  a.Add(&e3_);
  a.Add(&face_);
  b.Add(&e2_);
  face_.SortIntersectionsToCheckLocal(&a, &b, &first, &second);
  ASSERT_EQ(first.GetCount(), 3);
  ASSERT_EQ(second.GetCount(), 3);
  EXPECT_EQ(first[0], &face_);
  EXPECT_EQ(second[0], &e3_);
  EXPECT_EQ(Items(first), (std::vector<KyrSubdOccurence*>{&face_, &face_, &face_}));
  EXPECT_EQ(Items(second), (std::vector<KyrSubdOccurence*>{&e3_, &e1_, &e2_}));
  b.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { face_.SortIntersectionsToCheckLocal(&a, &b, &first, &second); }),
            0x2000du);
}

}  // namespace

// A multi-volume's boundaries are sorted without its volumes' level: for one free shell, the
// shell's faces in order.
TEST(CandidatePairsOfAMultiVolume, BoundariesAreTheFreeShellsFaces) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqShell* free = brep.MakeOpenShell();
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddShell(free);
  ASSERT_EQ(multiVolume.IsMV(), KyrSubdBooleanTrue);
  ForgetOwedMembersMet();
  KyrSubdArrayOccurenceP first(0), second(0);
  multiVolume.SortBoundariesWithFilters(&first, &second, nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(first.GetCount(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(first[i], static_cast<KyrSubdOccurence*>(free->GetFaceImpl(i + 1)->GetSubdFace()))
        << i;
  EXPECT_EQ(second.GetCount(), 0);
}

// From a multi-volume over the open shell of five faces of the unit cube: depth 2 pairs the
// faces whose boxes meet (every two but the opposite z = 0 / z = 1 and y = 0 / y = 1), depth 1
// then pairs the neighbouring edges of each face too (four per square).
TEST(CandidatePairsOfAMultiVolume, DepthTwoFacesOnlyDepthOneTheirEdgesToo) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrVqShell* free = brep.MakeOpenShell();
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddShell(free);
  ForgetOwedMembersMet();
  struct Row {
    int depth;
    int facePairs;
    int edgePairs;
  };
  for (const Row& row : {Row{2, 8, 0}, Row{1, 8, 20}}) {
    SCOPED_TRACE(row.depth);
    KyrSubdArrayOccurenceP first(0), second(0);
    multiVolume.SortIntersectionsToCheckGlobal(nullptr, row.depth, &first, &second, nullptr);
    ASSERT_EQ(first.GetCount(), second.GetCount());
    int faces = 0, edges = 0;
    for (int i = 0; i < first.GetCount(); ++i) {
      ASSERT_EQ(first[i]->GetDimension(), second[i]->GetDimension());
      EXPECT_NE(first[i], second[i]);
      (first[i]->GetDimension() == 2 ? faces : edges)++;
    }
    EXPECT_EQ(faces, row.facePairs);
    EXPECT_EQ(edges, row.edgePairs);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  SetFactory(nullptr);
}
