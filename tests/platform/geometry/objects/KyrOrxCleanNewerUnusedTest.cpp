// The query of a running clean-up of newer unused objects: scopes per container, nested.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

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

namespace {

// A point that appends its name to `order` when it dies.
class OrderPoint : public KyrCartesianPoint {
 public:
  OrderPoint(KyrOrxContainer* container, char name, std::string* order)
      : KyrCartesianPoint(container), name_(name), order_(order) {}
  ~OrderPoint() override { order_->push_back(name_); }

 private:
  char name_;
  std::string* order_;
};

// Points 'a' to 'e' made in that order after a kept mark, their tags then restored to `tags`
// (0: the tag of its making kept), one of them (`held`, or none) held by the test: the clean-up
// after the mark removes the unused ones newest first in the container's order, whatever
// their tags.
struct NewerUnusedCase {
  const char* name;
  int tags[5];
  int held;
  const char* removed;
};

void PrintTo(const NewerUnusedCase& c, std::ostream* os) { *os << c.name; }

class KyrOrxCleanNewerUnusedOrder : public ::testing::TestWithParam<NewerUnusedCase> {};

}  // namespace

TEST_P(KyrOrxCleanNewerUnusedOrder, RemoveUnusedAfter_TakesNewestInRingOrder) {
  const NewerUnusedCase& c = GetParam();
  std::string order;
  {
    KyrGeoFactory factory;
    KyrCartesianPoint* mark = factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
    mark->AddRef();
    std::vector<OrderPoint*> points;
    for (int i = 0; i < 5; ++i)
      points.push_back(new OrderPoint(&factory, static_cast<char>('a' + i), &order));
    for (int i = 0; i < 5; ++i)
      if (c.tags[i] > 0) {
        ASSERT_TRUE(factory.RestoreTag(points[i], c.tags[i]));
      }
    if (c.held >= 0) points[c.held]->AddRef();
    EXPECT_EQ(factory.RemoveUnusedAfter(mark->GetTag()),
              static_cast<int>(std::string(c.removed).size()));
    EXPECT_EQ(order, c.removed);
    EXPECT_EQ(factory.Size(), c.held >= 0 ? 2 : 1);
    if (c.held >= 0) points[c.held]->Release();
    mark->Release();
    order.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rings, KyrOrxCleanNewerUnusedOrder,
    ::testing::Values(NewerUnusedCase{"TagsOfTheirMaking", {0, 0, 0, 0, 0}, -1, "edcba"},
                      NewerUnusedCase{"TagsOfTheirMakingOneHeld", {0, 0, 0, 0, 0}, 2, "edba"},
                      NewerUnusedCase{"TagsRestoredReversed", {60, 50, 40, 30, 20}, -1, "edcba"},
                      NewerUnusedCase{"TagsRestoredFarAbove", {0, 0, 100000, 0, 0}, -1, "edcba"},
                      NewerUnusedCase{"TagsSwappedOneHeld", {0, 40, 0, 30, 0}, 0, "edcb"}),
    [](const ::testing::TestParamInfo<NewerUnusedCase>& info) { return info.param.name; });

namespace {

// The same clean-up in a factory that holds `apart` older objects (kept by the test) under tags
// far above its size, as a factory whose objects came and went holds its tags: the objects made
// after the mark are found by their tags one by one when they are fewer than those held apart,
// else by a walk over all of them; either way the unused ones go newest first in the
// container's order and the objects held apart stay. The tags of points 'a' to 'e' are restored
// to the mark's plus `offsets` (0: the tag of its making kept).
struct ApartCase {
  const char* name;
  int apart;
  int offsets[5];
  int held;
  const char* removed;
};

void PrintTo(const ApartCase& c, std::ostream* os) { *os << c.name; }

class KyrOrxCleanNewerUnusedApart : public ::testing::TestWithParam<ApartCase> {};

}  // namespace

TEST_P(KyrOrxCleanNewerUnusedApart, RemoveUnusedAfter_TakesTheUnusedNewerOnesOnly) {
  const ApartCase& c = GetParam();
  std::string order;
  {
    KyrGeoFactory factory;
    std::vector<KyrCartesianPoint*> apart;
    for (int k = 0; k < c.apart; ++k) {
      KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(k, 1, 0));
      point->AddRef();
      ASSERT_TRUE(factory.RestoreTag(point, 1000000 + 7 * k));
      apart.push_back(point);
    }
    KyrCartesianPoint* mark = factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
    mark->AddRef();
    std::vector<OrderPoint*> points;
    for (int i = 0; i < 5; ++i)
      points.push_back(new OrderPoint(&factory, static_cast<char>('a' + i), &order));
    for (int i = 0; i < 5; ++i)
      if (c.offsets[i] > 0) {
        ASSERT_TRUE(factory.RestoreTag(points[i], mark->GetTag() + c.offsets[i]));
      }
    if (c.held >= 0) points[c.held]->AddRef();
    EXPECT_EQ(factory.RemoveUnusedAfter(mark->GetTag()),
              static_cast<int>(std::string(c.removed).size()));
    EXPECT_EQ(order, c.removed);
    EXPECT_EQ(factory.Size(), c.apart + (c.held >= 0 ? 2 : 1));
    for (int k = 0; k < c.apart; ++k)
      EXPECT_EQ(factory.FindObjectFromTag(1000000 + 7 * k), apart[k]) << k;
    if (c.held >= 0) points[c.held]->Release();
    for (KyrCartesianPoint* point : apart) point->Release();
    mark->Release();
    order.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Factories, KyrOrxCleanNewerUnusedApart,
    ::testing::Values(ApartCase{"NoneApart", 0, {0, 0, 0, 0, 0}, -1, "edcba"},
                      ApartCase{"ManyApart", 64, {0, 0, 0, 0, 0}, -1, "edcba"},
                      ApartCase{"ManyApartOneHeld", 64, {0, 0, 0, 0, 0}, 2, "edba"},
                      ApartCase{"ManyApartTagsRestoredReversed", 64, {50, 40, 30, 20, 10}, -1,
                                "edcba"},
                      ApartCase{"ManyApartTagsSwappedOneHeld", 64, {0, 40, 0, 30, 0}, 0, "edcb"},
                      ApartCase{"FewApartTagRestoredFarAbove", 3, {0, 0, 100000, 0, 0}, -1,
                                "edcba"},
                      ApartCase{"ManyApartTagRestoredFarAbove", 64, {0, 0, 100000, 0, 0}, 4,
                                "dcba"}),
    [](const ::testing::TestParamInfo<ApartCase>& info) { return info.param.name; });
