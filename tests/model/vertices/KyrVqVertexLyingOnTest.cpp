// The lying-on intersection vertices of a model vertex: their numbering when they are linked and
// the queries that the engine's streams and reports use to find them again.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdVertex.h"
#include "KyrTestModel.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;
using KyrTestModel::Make;

class KyrVqVertexLyingOnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vertex_ = static_cast<KyrVqVertex*>(Make(factory_, &KyrVqVertex::CreationOrx));
    other_ = static_cast<KyrVqVertex*>(Make(factory_, &KyrVqVertex::CreationOrx));
    ASSERT_NE(vertex_, nullptr);
    ASSERT_NE(other_, nullptr);
  }
  void TearDown() override {
    for (KyrSubdVertex* v : made_) {
      if (KyrVqVertex* model = v->GetVqVertex()) model->RemoveOccurence(v, 0);
      KyrSubdOccurence* dead = v;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
  }
  // A new intersection vertex with lying-on identifier `id`, lying on or not.
  KyrSubdIntersectionVertex* IV(int16_t id, bool lyingOn) {
    auto* iv = new KyrSubdIntersectionVertex;
    iv->SetLyingOnId(id);
    iv->SetLyingOn(lyingOn ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    made_.push_back(iv);
    return iv;
  }

  KyrGeoFactory factory_;
  KyrVqVertex* vertex_ = nullptr;
  KyrVqVertex* other_ = nullptr;
  std::vector<KyrSubdVertex*> made_;
};

TEST_F(KyrVqVertexLyingOnTest, LinkOccurence_NumbersEachNewIntersectionVertexPastTheGreatest) {
  EXPECT_EQ(vertex_->GetMaxIVLyingOnId(), 0);
  struct Row {
    const char* name;
    int16_t own;       // identifier before the link
    int16_t expected;  // identifier after it
  };
  const Row rows[] = {
      {"a new vertex starts at 1", 0, 1},
      {"the next one follows", 0, 2},
      {"a greater identifier is kept", 10, 10},
      {"numbering goes on past it", 0, 11},
      {"an identifier not above the greatest is replaced", 5, 12},
      {"an equal one too", 12, 13},
      {"a negative one too", -3, 14},
  };
  std::vector<KyrSubdIntersectionVertex*> linked;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* iv = IV(row.own, false);
    vertex_->LinkOccurence(iv);
    EXPECT_EQ(iv->GetLyingOnId(), row.expected);
    EXPECT_EQ(vertex_->GetMaxIVLyingOnId(), row.expected);
    linked.push_back(iv);
  }
  // Linking a vertex the list already holds changes nothing.
  vertex_->LinkOccurence(linked[0]);
  EXPECT_EQ(linked[0]->GetLyingOnId(), 1);
  EXPECT_EQ(vertex_->GetSubdVerticesCount(), static_cast<int>(linked.size()));
  // A subdivision vertex that is no intersection vertex neither counts nor is numbered.
  auto* plain = new KyrSubdVertex();
  made_.push_back(plain);
  vertex_->LinkOccurence(plain);
  EXPECT_EQ(vertex_->GetMaxIVLyingOnId(), 14);
  // A vertex moved from another model vertex is numbered past this vertex's greatest, which
  // the move itself does not change beforehand.
  KyrSubdIntersectionVertex* moved = IV(0, false);
  other_->LinkOccurence(moved);
  EXPECT_EQ(moved->GetLyingOnId(), 1);
  vertex_->LinkOccurence(moved);
  EXPECT_EQ(moved->GetVqVertex(), vertex_);
  EXPECT_EQ(moved->GetLyingOnId(), 15);
  EXPECT_EQ(other_->GetMaxIVLyingOnId(), 0);
  // Identifiers stay unique on the vertex.
  std::vector<int16_t> ids;
  for (KyrSubdIntersectionVertex* iv : linked) ids.push_back(iv->GetLyingOnId());
  ids.push_back(moved->GetLyingOnId());
  for (size_t i = 0; i < ids.size(); ++i)
    for (size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]) << i << " " << j;
}

TEST_F(KyrVqVertexLyingOnTest, Queries_SeeOnlyTheVerticesThatLieOnInListOrder) {
  KyrSubdIntersectionVertex* first = IV(0, true);
  KyrSubdIntersectionVertex* notLying = IV(0, false);
  KyrSubdIntersectionVertex* second = IV(0, true);
  auto* plain = new KyrSubdVertex();
  made_.push_back(plain);
  for (KyrSubdVertex* v : std::vector<KyrSubdVertex*>{first, notLying, plain, second})
    vertex_->LinkOccurence(v);
  ASSERT_EQ(first->GetLyingOnId(), 1);
  ASSERT_EQ(notLying->GetLyingOnId(), 2);
  ASSERT_EQ(second->GetLyingOnId(), 3);
  KyrSubdIntersectionVertex* foreign = IV(0, true);
  other_->LinkOccurence(foreign);  // identifier 1 on the other vertex

  struct Row {
    const char* name;
    KyrSubdIntersectionVertex* iv;
    int number;
    int16_t id;
  };
  const Row rows[] = {
      {"first lying on", first, 0, 1},
      {"second lying on", second, 1, 3},
      {"not lying on", notLying, -1, 0},
      {"of another vertex", foreign, -1, 0},
      {"null", nullptr, -1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(vertex_->GetIVNumber(row.iv), row.number);
    EXPECT_EQ(vertex_->GetIVLyingOnId(row.iv), row.id);
  }
  EXPECT_EQ(vertex_->GetIV(0), first);
  EXPECT_EQ(vertex_->GetIV(1), second);
  EXPECT_EQ(vertex_->GetIV(2), nullptr);
  EXPECT_EQ(vertex_->GetIV(-1), nullptr);
  EXPECT_EQ(vertex_->GetIVByLyingOnId(1), first);
  EXPECT_EQ(vertex_->GetIVByLyingOnId(3), second);
  EXPECT_EQ(vertex_->GetIVByLyingOnId(2), nullptr) << "its vertex does not lie on";
  EXPECT_EQ(vertex_->GetIVByLyingOnId(0), nullptr);
  // The greatest identifier counts every intersection vertex, lying on or not.
  notLying->SetLyingOnId(40);
  EXPECT_EQ(vertex_->GetMaxIVLyingOnId(), 40);
  EXPECT_EQ(other_->GetIV(0), foreign);
  EXPECT_EQ(other_->GetIVByLyingOnId(1), foreign);
}

TEST_F(KyrVqVertexLyingOnTest, NullElementOfTheList_IsTheEngineInternalError) {
  vertex_->LinkOccurence(IV(0, true));
  vertex_->GetSubdVertices().Add(nullptr);
  constexpr unsigned kAbort = 0x2000d;
  EXPECT_EQ(SubdCodeOf([&] { vertex_->GetIV(1); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { vertex_->GetIVNumber(nullptr); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { vertex_->GetIVByLyingOnId(7); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { vertex_->GetIVLyingOnId(nullptr); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { vertex_->GetMaxIVLyingOnId(); }), kAbort);
  vertex_->GetSubdVertices().Remove(nullptr);
  EXPECT_EQ(vertex_->GetIV(0), made_[0]);
}

}  // namespace
