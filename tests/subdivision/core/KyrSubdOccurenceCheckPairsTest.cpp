// The candidate pairs of the intersection check: the sorting of the boundaries of a level by a
// table of cells and a box, and the cases that form no pair.

#include <gtest/gtest.h>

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
