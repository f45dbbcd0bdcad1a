// The query of a running clean-up of newer unused objects: scopes per container, nested.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxCleanNewerUnused.h"

TEST(KyrOrxCleanNewerUnused, Scope_MarksItsContainerOnlyWhileItLives) {
  KyrGeoFactory cleaned, other;
  KyrCartesianPoint* inCleaned = cleaned.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  KyrCartesianPoint* inOther = other.CreateCartesianPoint(KyrMathPoint(1, 0, 0));
  EXPECT_EQ(KyrOrxCleanNewerUnused(), 0);
  EXPECT_EQ(KyrOrxCleanNewerUnused(inCleaned), 0);
  {
    KyrOrxCleanNewerUnusedScope scope(&cleaned);
    EXPECT_EQ(KyrOrxCleanNewerUnused(), 1);
    EXPECT_EQ(KyrOrxCleanNewerUnused(inCleaned), 1);
    EXPECT_EQ(KyrOrxCleanNewerUnused(inOther), 0);
    {
      KyrOrxCleanNewerUnusedScope nested(&cleaned);
      EXPECT_EQ(KyrOrxCleanNewerUnused(inCleaned), 1);
    }
    EXPECT_EQ(KyrOrxCleanNewerUnused(inCleaned), 1);  // the outer scope still runs
  }
  EXPECT_EQ(KyrOrxCleanNewerUnused(), 0);
  EXPECT_EQ(KyrOrxCleanNewerUnused(inCleaned), 0);
}

// The clean-up modes: 0 takes the unused objects made after the object, -1 every unused object
// of the container, 5 (with no body in the container) every unused object too; an object held
// by a caller stays, and an unknown mode removes nothing.
TEST(KyrOrxCleanNewerUnused, Modes_RemoveOnlyUnusedObjectsInTheirRange) {
  KyrGeoFactory factory;
  KyrCartesianPoint* first = factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  KyrCartesianPoint* held = factory.CreateCartesianPoint(KyrMathPoint(1, 0, 0));
  held->AddRef();
  factory.CreateCartesianPoint(KyrMathPoint(2, 0, 0));
  factory.CreateCartesianPoint(KyrMathPoint(3, 0, 0));
  ASSERT_EQ(factory.Size(), 4);

  EXPECT_EQ(first->CleanNewerUnused(7), 0);
  EXPECT_EQ(factory.Size(), 4);
  EXPECT_EQ(first->CleanNewerUnused(0), 2);  // the two after `first`; `held` is used
  EXPECT_EQ(factory.Size(), 2);
  EXPECT_EQ(factory.FindObjectFromTag(first->GetTag()), first);
  EXPECT_EQ(first->CleanNewerUnused(0), 0);  // nothing left to take

  factory.CreateCartesianPoint(KyrMathPoint(4, 0, 0));
  EXPECT_EQ(factory.CleanNewerUnused(5), 2);  // no body: every unused object, `first` too
  EXPECT_EQ(factory.Size(), 1);
  EXPECT_EQ(factory.CleanNewerUnused(-1), 0);
  EXPECT_EQ(KyrOrxCleanNewerUnused(), 0);  // no clean-up left running
  held->Release();
}

TEST(KyrOrxCleanNewerUnused, ObjectOutsideAnyContainer_AnswersZero) {
  KyrGeoFactory factory;
  KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  point->AddRef();
  factory.Remove(point);
  EXPECT_EQ(point->CleanNewerUnused(-1), 0);
  point->Release();
}

namespace {

// A point that records, when it dies, whether a clean-up was running and whether it was the
// clean-up of the container of `sibling` (the point itself has left its container by then).
class ProbePoint : public KyrCartesianPoint {
 public:
  ProbePoint(KyrOrxContainer* container, const KyrOrxObject* sibling, int* seen)
      : KyrCartesianPoint(container), sibling_(sibling), seen_(seen) {}
  ~ProbePoint() override { *seen_ = KyrOrxCleanNewerUnused(sibling_) + KyrOrxCleanNewerUnused(); }

 private:
  const KyrOrxObject* sibling_;
  int* seen_;
};

}  // namespace

TEST(KyrOrxCleanNewerUnused, RemovedObjects_SeeTheCleanUpRunning) {
  KyrGeoFactory factory;
  KyrCartesianPoint* first = factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  int seen = -1;
  new ProbePoint(&factory, first, &seen);  // held by the factory only
  EXPECT_EQ(first->CleanNewerUnused(0), 1);
  EXPECT_EQ(seen, 2);  // a clean-up was running, and it was that of `first`'s container
  EXPECT_EQ(KyrOrxCleanNewerUnused(), 0);
}
