// The table of upward links: what is recorded for each key, its dump, the upward search towards
// a set of objects and the border cells it selects.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "HashTableAssocUpwardLinks.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

class HashTableAssocUpwardLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    faces_ = brep_.MakeUnitCube();
    vertex_ = brep_.Vertex({0, 0, 0});
    edge_ = brep_.Edge({0, 0, 0}, {1, 0, 0});
    other_ = brep_.Edge({0, 0, 0}, {0, 1, 0});
    vertex_->SetPersistentTag(11);
    edge_->SetPersistentTag(22);
    other_->SetPersistentTag(33);
    faces_[0]->SetPersistentTag(44);
  }
  static std::string Name(KyrOrxObject* object) {
    return std::string(object->IsA()) + " " + std::to_string(object->GetPersistentTag());
  }
  std::string DumpText() const {
    KyrOrxOutput out;
    table_.Dump(out);
    return out.GetText();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> faces_{};
  KyrVqVertex* vertex_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrVqEdge* other_ = nullptr;
  HashTableAssocUpwardLinks table_;
};

TEST_F(HashTableAssocUpwardLinksTest, AddLink_NullUpperOnlyMakesTheKeyAndCodesOutOfRangeAreUnset) {
  table_.AddLink(vertex_, nullptr, 3);
  EXPECT_EQ(table_.Size(), 1);
  EXPECT_EQ(table_.GetLinks(vertex_), nullptr);
  table_.AddLink(nullptr, edge_, 1);
  EXPECT_EQ(table_.Size(), 1);
  table_.AddLink(vertex_, edge_, 42);
  table_.AddLink(vertex_, edge_, -2);
  const HashTableAssocUpwardLinks::LinkList* links = table_.GetLinks(vertex_);
  ASSERT_NE(links, nullptr);
  ASSERT_EQ(links->size(), 2u);
  for (const auto& link : *links) EXPECT_EQ(link.code, HashTableAssocUpwardLinks::kNoLinkCode);
  EXPECT_EQ(table_.Remove(vertex_), 1);
  EXPECT_EQ(table_.GetLinks(vertex_), nullptr);
}

// A key's list answered once stays the one the table holds while thousands of other keys come
// (the table grows) and go; a key removed, or the whole table emptied, starts again with no link.
TEST_F(HashTableAssocUpwardLinksTest, GetLinks_ListStaysWhileKeysComeAndGo) {
  table_.AddLink(vertex_, edge_, 1);
  table_.AddLink(vertex_, other_, -1);
  const HashTableAssocUpwardLinks::LinkList* links = table_.GetLinks(vertex_);
  ASSERT_NE(links, nullptr);
  std::vector<KyrVqVertex*> more;
  for (int i = 0; i < 3000; ++i) {
    more.push_back(brep_.Vertex({static_cast<double>(i), 7, 7}));
    table_.AddLink(more.back(), edge_, i % 2 ? 1 : -1);
  }
  for (int i = 0; i < 3000; i += 2) EXPECT_EQ(table_.Remove(more[i]), 1);
  EXPECT_EQ(table_.Size(), 1 + 1500);
  EXPECT_EQ(table_.GetLinks(vertex_), links);
  ASSERT_EQ(links->size(), 2u);
  EXPECT_EQ((*links)[0].upper, edge_);
  EXPECT_EQ((*links)[0].code, 1);
  EXPECT_EQ((*links)[1].upper, other_);
  EXPECT_EQ((*links)[1].code, -1);
  for (int i = 1; i < 3000; i += 2) {
    const HashTableAssocUpwardLinks::LinkList* kept = table_.GetLinks(more[i]);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->size(), 1u);
    EXPECT_EQ(kept->front().code, 1);
  }
  EXPECT_EQ(table_.GetLinks(more[0]), nullptr);
  table_.AddLink(more[0], other_, 2);
  ASSERT_NE(table_.GetLinks(more[0]), nullptr);
  EXPECT_EQ(table_.GetLinks(more[0])->size(), 1u);
  EXPECT_EQ(table_.GetLinks(more[0])->front().upper, other_);

  table_.RemoveAll();
  EXPECT_EQ(table_.Size(), 0);
  EXPECT_EQ(table_.GetLinks(vertex_), nullptr);
  table_.AddLink(vertex_, edge_, 0);
  ASSERT_NE(table_.GetLinks(vertex_), nullptr);
  EXPECT_EQ(table_.GetLinks(vertex_)->size(), 1u);
}

// The list of a removed key, grown past its inside room, serves the next new key: that key
// answers only its own links, and its list grows again through the same sizes.
TEST_F(HashTableAssocUpwardLinksTest, GetLinks_ListOfARemovedKeyServesANewKeyWithItsOwnLinksOnly) {
  std::vector<KyrVqVertex*> vertices;
  for (int i = 0; i < 3; ++i) vertices.push_back(brep_.Vertex({static_cast<double>(i), 9, 9}));
  for (int i = 0; i < 10; ++i) table_.AddLink(vertices[0], i % 2 ? edge_ : other_, i % 3);
  ASSERT_EQ(table_.GetLinks(vertices[0])->size(), 10u);
  EXPECT_EQ(table_.Remove(vertices[0]), 1);
  for (int count : {1, 4, 5, 9}) {
    KyrVqVertex* key = vertices[count % 2 ? 1 : 2];
    table_.Remove(key);
    for (int i = 0; i < count; ++i) table_.AddLink(key, i % 2 ? other_ : edge_, i % 4);
    const HashTableAssocUpwardLinks::LinkList* links = table_.GetLinks(key);
    ASSERT_NE(links, nullptr) << count;
    ASSERT_EQ(links->size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ((*links)[i].upper, i % 2 ? other_ : edge_) << count << " " << i;
      EXPECT_EQ((*links)[i].code, i % 4) << count << " " << i;
    }
  }
  EXPECT_EQ(table_.GetLinks(vertices[0]), nullptr);
}

// A key with more links than a list holds inside itself (a vertex met by many edges) keeps them
// all in the order added, through each growth of its list, and the other keys' lists with it.
TEST_F(HashTableAssocUpwardLinksTest, GetLinks_ManyLinksOfOneKeyKeptInOrder) {
  for (int count : {3, 4, 5, 8, 9, 17}) {
    table_.RemoveAll();
    table_.AddLink(edge_, faces_[0], 1, other_);
    for (int i = 0; i < count; ++i)
      table_.AddLink(vertex_, i % 2 ? other_ : edge_, i % 11 - 1, i % 3 ? faces_[i % 6] : nullptr);
    const HashTableAssocUpwardLinks::LinkList* links = table_.GetLinks(vertex_);
    ASSERT_NE(links, nullptr) << count;
    ASSERT_EQ(links->size(), static_cast<std::size_t>(count));
    int i = 0;
    for (const HashTableAssocUpwardLinks::Link& link : *links) {
      EXPECT_EQ(link.upper, i % 2 ? other_ : edge_) << count << " link " << i;
      EXPECT_EQ(link.code, i % 11 - 1) << count << " link " << i;
      EXPECT_EQ(link.other, i % 3 ? faces_[i % 6] : nullptr) << count << " link " << i;
      EXPECT_EQ(&link, &(*links)[i]) << count << " link " << i;
      ++i;
    }
    EXPECT_EQ(i, count);
    ASSERT_NE(table_.GetLinks(edge_), nullptr);
    ASSERT_EQ(table_.GetLinks(edge_)->size(), 1u);
    EXPECT_EQ(table_.GetLinks(edge_)->front().other, other_);
  }
}

// Each row: the links added to the vertex, and the expected text after the vertex's name.
struct DumpRow {
  const char* name;
  std::vector<int> codes;    // one link to the edge per code
  bool withOther;            // the links name the other edge too
  std::string expectedTail;  // with E for the edge's name and O for the other's
};

TEST_F(HashTableAssocUpwardLinksTest, Dump_OneLinePerKeyWithCodesAndOtherObjects) {
  const std::vector<DumpRow> rows = {
      {"NoLinks", {}, false, ""},
      {"UnsetCode", {10}, false, "---> (E, ?\?\?) "},
      {"Codes", {-1, 0, 9}, false, "---> (E, -1) (E, 0) (E, 9) "},
      {"SameTwice", {2, 2}, true, "---> (E, 2, O) (E, 2, O) "},
      {"UnsetWithOther", {10}, true, "---> (E, ???, O) "},
  };
  for (const DumpRow& row : rows) {
    SCOPED_TRACE(row.name);
    table_.RemoveAll();
    table_.AddLink(vertex_, nullptr);
    for (int code : row.codes)
      table_.AddLink(vertex_, edge_, code, row.withOther ? other_ : nullptr);
    std::string tail = row.expectedTail;
    std::string expanded;
    for (char c : tail) {
      if (c == 'E')
        expanded += Name(edge_);
      else if (c == 'O')
        expanded += Name(other_);
      else
        expanded += c;
    }
    EXPECT_EQ(DumpText(), Name(vertex_) + expanded + "\n");
  }
}

TEST_F(HashTableAssocUpwardLinksTest, Dump_KeysInInsertionOrder) {
  table_.AddLink(edge_, faces_[0], 1);
  table_.AddLink(vertex_, edge_, 10);
  EXPECT_EQ(DumpText(), Name(edge_) + "---> (" + Name(faces_[0]) + ", 1) \n" + Name(vertex_) +
                            "---> (" + Name(edge_) + ", ?\?\?) \n");
}

TEST_F(HashTableAssocUpwardLinksTest, IsLinkedToSet_TwoLevelsBelowLeavesTheChainInTheSet) {
  table_.AddLink(vertex_, edge_, 1);
  table_.AddLink(edge_, faces_[0], 1);
  table_.AddLink(other_, faces_[4], 1);
  KyrAdaptiveHashTable set;
  set.Insert(faces_[0]);
  EXPECT_TRUE(table_.IsLinkedToSet(vertex_, set));
  EXPECT_TRUE(set.Locate(vertex_));
  EXPECT_TRUE(set.Locate(edge_));
  EXPECT_FALSE(table_.IsLinkedToSet(other_, set));
  EXPECT_FALSE(set.Locate(other_));
  EXPECT_FALSE(table_.IsLinkedToSet(nullptr, set));
}

TEST_F(HashTableAssocUpwardLinksTest, IsLinkedToSet_CycleOfLinksEndsFalse) {
  table_.AddLink(edge_, other_, 1);
  table_.AddLink(other_, edge_, 1);
  KyrAdaptiveHashTable set;
  set.Insert(faces_[0]);
  EXPECT_FALSE(table_.IsLinkedToSet(edge_, set));
}

TEST_F(HashTableAssocUpwardLinksTest, CollectUppersOfVertices_OnlyUppersOfVertexKeys) {
  table_.AddLink(vertex_, edge_, 1);
  table_.AddLink(vertex_, other_, -1);
  table_.AddLink(edge_, faces_[0], 1);
  KyrAdaptiveHashTable target;
  table_.CollectUppersOfVertices(target);
  EXPECT_EQ(target.Size(), 2);
  EXPECT_TRUE(target.Locate(edge_));
  EXPECT_TRUE(target.Locate(other_));
}

TEST_F(HashTableAssocUpwardLinksTest, CollectBorderCells_FacesAlwaysEdgesAndVerticesWithOneUpper) {
  // The edge lies twice in the loop of the face z = 0 (counted once) and the other edge in the
  // loops of two faces.
  KyrVqLoop* bottom = KyrTestBrep::Loops(faces_[0])[0];
  table_.AddLink(edge_, bottom, 1);
  table_.AddLink(edge_, bottom, 1);
  table_.AddLink(other_, bottom, 1);
  table_.AddLink(other_, KyrTestBrep::Loops(faces_[4])[0], 1);
  table_.AddLink(vertex_, edge_, 1);
  table_.AddLink(faces_[0], nullptr);
  struct Row {
    const char* name;
    bool withEdges;
    bool withVertices;
    std::vector<KyrOrxObject*> expected;
  };
  const std::vector<Row> rows = {
      {"FacesOnly", false, false, {faces_[0]}},
      {"WithEdges", true, false, {edge_, faces_[0]}},
      {"WithVertices", false, true, {vertex_, faces_[0]}},
      {"All", true, true, {edge_, vertex_, faces_[0]}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell cells;
    table_.CollectBorderCells(cells, row.withEdges, row.withVertices);
    ASSERT_EQ(cells.Size(), static_cast<int>(row.expected.size()));
    for (size_t i = 0; i < row.expected.size(); ++i)
      EXPECT_EQ(static_cast<KyrIOrxObject*>(cells[static_cast<int>(i) + 1]),
                row.expected[i]->GetInterface());
  }
}

}  // namespace
