// The removal of an object with its dependencies: what only the removed object held goes with
// it (through chains, frozen or not, and when it holds the removed object back); what someone
// else uses, and what was unused already, stays.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxCleanNewerUnused.h"
#include "KyrOrxRemoveWithDependencies.h"

namespace {

// A point that holds other objects, as a cell holds its cells and geometry, and lets them go
// only when it is cleared, as the model's cells do. It counts its deaths in `died`.
class HoldingPoint : public KyrCartesianPoint {
 public:
  HoldingPoint(KyrOrxContainer* container, int* died)
      : KyrCartesianPoint(container), died_(died) {}
  ~HoldingPoint() override { ++*died_; }
  void Hold(KyrOrxObject* object) {
    object->AddRef();
    held_.push_back(object);
  }
  void Clear() override {
    std::vector<KyrOrxObject*> held;
    held.swap(held_);
    for (KyrOrxObject* object : held) object->Release();
    KyrCartesianPoint::Clear();
  }

 private:
  std::vector<KyrOrxObject*> held_;
  int* died_;
};

class KyrOrxRemoveWithDependenciesTest : public ::testing::Test {
 protected:
  HoldingPoint* Make() { return new HoldingPoint(&factory_, &died_); }
  KyrGeoFactory factory_;
  int died_ = 0;
};

}  // namespace

// The removed object's own objects go, down a chain and frozen ones too; an object the caller
// holds, an unused object made before and an unrelated one stay.
TEST_F(KyrOrxRemoveWithDependenciesTest, TakesWhatOnlyTheObjectHeld) {
  HoldingPoint* unusedBefore = Make();
  HoldingPoint* unrelated = Make();
  unrelated->AddRef();
  HoldingPoint* removed = Make();
  HoldingPoint* chained = Make();
  HoldingPoint* endOfChain = Make();
  HoldingPoint* frozen = Make();
  HoldingPoint* sharedWithCaller = Make();
  removed->Hold(chained);
  chained->Hold(endOfChain);
  removed->Hold(frozen);
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  removed->Hold(sharedWithCaller);
  sharedWithCaller->AddRef();
  ASSERT_EQ(factory_.Size(), 7);

  EXPECT_EQ(KyrOrxRemoveWithDependencies(&factory_, removed), 3);
  EXPECT_EQ(died_, 4);
  EXPECT_EQ(factory_.Size(), 3);
  EXPECT_EQ(factory_.FindObjectFromTag(unusedBefore->GetTag()), unusedBefore);
  EXPECT_EQ(factory_.FindObjectFromTag(unrelated->GetTag()), unrelated);
  EXPECT_EQ(factory_.FindObjectFromTag(sharedWithCaller->GetTag()), sharedWithCaller);
  EXPECT_EQ(KyrOrxCleanNewerUnused(), 0);  // no clean-up left running
  sharedWithCaller->Release();
  unrelated->Release();
}

// Objects that hold the removed object back (cells keep their body) go with it: a plain removal
// would leave both alive.
TEST_F(KyrOrxRemoveWithDependenciesTest, ObjectsHoldingTheRemovedOneBackGoWithIt) {
  HoldingPoint* body = Make();
  HoldingPoint* cell = Make();
  body->Hold(cell);
  cell->Hold(body);
  const int tag = body->GetTag();
  EXPECT_EQ(KyrOrxRemoveWithDependencies(&factory_, body), 1);
  EXPECT_EQ(factory_.FindObjectFromTag(tag), nullptr);
  EXPECT_EQ(factory_.Size(), 0);
  EXPECT_EQ(died_, 2);
}

// An object of another container, and null arguments, change nothing.
TEST_F(KyrOrxRemoveWithDependenciesTest, RefusesWhatItDoesNotHold) {
  KyrGeoFactory other;
  KyrCartesianPoint* elsewhere = other.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  HoldingPoint* here = Make();
  EXPECT_EQ(KyrOrxRemoveWithDependencies(&factory_, elsewhere), -1);
  EXPECT_EQ(KyrOrxRemoveWithDependencies(&factory_, nullptr), -1);
  EXPECT_EQ(KyrOrxRemoveWithDependencies(nullptr, here), -1);
  EXPECT_EQ(other.Size(), 1);
  EXPECT_EQ(factory_.Size(), 1);
  EXPECT_EQ(died_, 0);
}
