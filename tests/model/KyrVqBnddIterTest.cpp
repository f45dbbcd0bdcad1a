// The base of the bounded-cells iterators: serial numbers and the pooled allocation; what the
// iterators of a vertex, an edge and a face share: Set on a public cell, the cell and body kept,
// the copy.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrTestModel.h"
#include "KyrVqBnddIter.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqVolumeBnddIter.h"

namespace {

class KyrVqBnddIterTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrGeoFactory factory_;
  KyrVqBody* body_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  KyrBody* BodyItf() const { return static_cast<KyrBody*>(body_->GetInterface()); }
};

TEST_F(KyrVqBnddIterTest, Serials_AreConsecutiveAndACopyKeepsItsSource) {
  KyrVqVolume* volume = KyrTestModel::Make(factory_, &KyrVqVolume::CreationOrx)->CastToVolume();
  auto* cell = static_cast<KyrCell*>(volume->GetInterface());
  std::unique_ptr<KyrBoundedCellsIterator> first(volume->CreateBoundedCellsIterator(BodyItf()));
  std::unique_ptr<KyrBoundedCellsIterator> second(new KyrVqVolumeBnddIter(cell, BodyItf()));
  const auto* a = dynamic_cast<KyrVqBnddIter*>(first.get());
  const auto* b = dynamic_cast<KyrVqBnddIter*>(second.get());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(b->GetSerial(), a->GetSerial() + 1);
  EXPECT_EQ(KyrVqBnddIter::GetLastSerial(), b->GetSerial());
  std::unique_ptr<KyrBoundedCellsIterator> copy(first->Clone());
  EXPECT_EQ(dynamic_cast<KyrVqBnddIter*>(copy.get())->GetSerial(), a->GetSerial());
  EXPECT_EQ(KyrVqBnddIter::GetLastSerial(), b->GetSerial());
}

// Each cell's maker of bounded-cells iterators answers null after a null report when the pool
// has no memory, instead of using the null iterator.
TEST_F(KyrVqBnddIterTest, Makers_AnswerNullWhenThePoolIsEmpty) {
  using Creation = KyrBaseUnknown* (*)(KyrOrxContainer*);
  for (Creation creation : {Creation(&KyrVqVertex::CreationOrx), Creation(&KyrVqEdge::CreationOrx),
                            Creation(&KyrVqFace::CreationOrx),
                            Creation(&KyrVqVolume::CreationOrx)}) {
    KyrVqCell* cell = KyrTestModel::Make(factory_, creation)->CastToCell();
    ASSERT_NE(cell, nullptr);
    KyrOrxnullHooks::Reset();
    KyrOrxPoolStats::FailNextAllocations(1);
    EXPECT_EQ(cell->CreateBoundedCellsIterator(BodyItf()), nullptr) << cell->IsA();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << cell->IsA();
  }
}

// Set on a public cell, as the vertex, edge and face iterators share it: a cell of another kind
// is refused with 0x20002, a null cell is a null report that keeps what the iterator was set on,
// a null body is a null report that leaves the iterator on the cell with no body, and a copy is
// of the same class on the same cell and body.
TEST_F(KyrVqBnddIterTest, SetOnAPublicCell_RefusesAnotherKindAndReportsNulls) {
  using Creation = KyrBaseUnknown* (*)(KyrOrxContainer*);
  struct Row {
    const char* iterator;
    Creation own;
    Creation other;
  };
  const Row rows[] = {
      {"KyrVqVertexBnddIter", &KyrVqVertex::CreationOrx, &KyrVqEdge::CreationOrx},
      {"KyrVqEdgeBnddIter", &KyrVqEdge::CreationOrx, &KyrVqFace::CreationOrx},
      {"KyrVqFaceBnddIter", &KyrVqFace::CreationOrx, &KyrVqVertex::CreationOrx},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.iterator);
    KyrVqCell* cell = KyrTestModel::Make(factory_, row.own)->CastToCell();
    KyrVqCell* other = KyrTestModel::Make(factory_, row.other)->CastToCell();
    ASSERT_TRUE(cell && other);
    auto* cellItf = static_cast<KyrCell*>(cell->GetInterface());
    std::unique_ptr<KyrBoundedCellsIterator> it(cell->CreateBoundedCellsIterator(BodyItf()));
    ASSERT_NE(it, nullptr);
    EXPECT_STREQ(it->GetClassName(), row.iterator);

    EXPECT_EQ(KyrTestModel::CodeOf([&] {
                it->Set(static_cast<KyrCell*>(other->GetInterface()), BodyItf());
              }),
              0x20002);

    KyrOrxnullHooks::Reset();
    it->Set(nullptr, BodyItf());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    EXPECT_EQ(it->GetCell(), cellItf);
    EXPECT_EQ(it->GetBody(), BodyItf());

    std::unique_ptr<KyrBoundedCellsIterator> copy(it->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetClassName(), row.iterator);
    EXPECT_EQ(copy->GetCell(), cellItf);
    EXPECT_EQ(copy->GetBody(), BodyItf());

    KyrOrxnullHooks::Reset();
    it->Set(cellItf, nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    EXPECT_EQ(it->GetCell(), cellItf);
    EXPECT_EQ(it->GetBody(), nullptr);
    EXPECT_EQ(copy->GetBody(), BodyItf());
  }
}

}  // namespace
