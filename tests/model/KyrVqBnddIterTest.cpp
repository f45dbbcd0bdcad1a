// The base of the bounded-cells iterators: serial numbers and the pooled allocation.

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

}  // namespace
