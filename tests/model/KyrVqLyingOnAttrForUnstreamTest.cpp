// The attribute that parks the lying-on references of a reader until their objects exist: one
// attribute per object, taken off once resolved, and a parked confusion limit whose intersection
// vertex is not found left as it was.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrTestModel.h"
#include "KyrVqLyingOnAttrForUnstream.h"
#include "KyrVqVertex.h"

namespace {

class KyrVqLyingOnAttrForUnstreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    vertex_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  KyrGeoFactory factory_;
  KyrVqVertex* vertex_ = nullptr;
};

TEST_F(KyrVqLyingOnAttrForUnstreamTest, GetOrCreate_TwiceAnswersTheSameAttribute) {
  EXPECT_EQ(KyrVqLyingOnAttrForUnstream::Get(vertex_), nullptr);
  KyrVqLyingOnAttrForUnstream* first = KyrVqLyingOnAttrForUnstream::GetOrCreate(vertex_);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(KyrVqLyingOnAttrForUnstream::GetOrCreate(vertex_), first);
  EXPECT_EQ(KyrVqLyingOnAttrForUnstream::Get(vertex_), first);
  int count = 0;
  for ([[maybe_unused]] KyrOrxAttribute* a : vertex_->GetAttributes()) ++count;
  EXPECT_EQ(count, 1);
  KyrVqLyingOnAttrForUnstream::Remove(vertex_);
  EXPECT_EQ(KyrVqLyingOnAttrForUnstream::Get(vertex_), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // Null objects: Get answers null silently, the two others report.
  EXPECT_EQ(KyrVqLyingOnAttrForUnstream::Get(nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(KyrVqLyingOnAttrForUnstream::GetOrCreate(nullptr), nullptr);
  KyrVqLyingOnAttrForUnstream::Remove(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST_F(KyrVqLyingOnAttrForUnstreamTest, Remove_OnAnObjectWithoutAttributeDoesNothing) {
  KyrVqLyingOnAttrForUnstream::Remove(vertex_);
  EXPECT_EQ(vertex_->GetFirstAttribute(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // Resolving an object that parks nothing changes nothing either.
  KyrVqLyingOnAttrForUnstream::ResolveOnVertex(vertex_);
  EXPECT_EQ(vertex_->GetFirstAttribute(), nullptr);
}

// The model vertex has no intersection vertex of the parked number: the record is skipped, the
// confusion limit keeps its side, and the attribute is taken off.
TEST_F(KyrVqLyingOnAttrForUnstreamTest, RecordWithoutItsIntersectionVertex_ChangesNothing) {
  auto* limit = new KyrSubdConfusionLimitVertex();
  const int side = limit->GetSide();
  KyrVqLyingOnAttrForUnstream* attr = KyrVqLyingOnAttrForUnstream::GetOrCreate(vertex_);
  attr->SetVertex(vertex_);
  attr->AddPendingLimitVertex(limit, 7, 2, 1);
  ASSERT_EQ(attr->GetPendingLimitVertexCount(), 1);
  ASSERT_EQ(vertex_->GetIV(7), nullptr);
  KyrVqLyingOnAttrForUnstream::ResolveOnVertex(vertex_);
  EXPECT_EQ(KyrVqLyingOnAttrForUnstream::Get(vertex_), nullptr);
  EXPECT_EQ(limit->GetSide(), side);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  KyrSubdOccurence* occurrence = limit;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace
