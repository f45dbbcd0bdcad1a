// The query of an occurrence box index: the occurrences whose boxes meet a query box, found by a
// sweep on distance ranges, must be exactly those a test of every pair finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdOccurrencesBoxQuery.h"
#include "KyrSubdSettings.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;

namespace {

// The refusal checks below compare CodeOf against this value: null arguments, positions out of
// range and an index without an array all end in it.
constexpr unsigned kAbort = 0x2000d;

KyrMathBox Box(double x0, double y0, double z0, double x1, double y1, double z1) {
  return KyrMathBox(KyrMathPoint(x0, y0, z0), KyrMathPoint(x1, y1, z1));
}

// A set drops order and repeats, so a comparison through it cannot see an occurrence returned
// twice; the count has to be checked separately.
std::set<KyrSubdOccurence*> AsSet(KyrSubdArrayOccurenceP& array) {
  std::set<KyrSubdOccurence*> result;
  for (int i = 0; i < array.GetCount(); ++i) result.insert(array[i]);
  return result;
}

// A set of occurrences, each with its own box, and the index on them.
struct Set {
  // The occurrences go into the array before any entry is added, because an entry names its
  // occurrence by position there, and a position past the end is refused. The lists come last,
  // since a query made before they are built finds nothing.
  explicit Set(const std::vector<KyrMathBox>& boxes) : index(&array) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      occurrences.push_back(std::make_unique<Occurrence>());
      array.Add(occurrences.back().get());
    }
    // Box i belongs to array[i]; the brute force test relies on this pairing.
    for (std::size_t i = 0; i < boxes.size(); ++i) index.AddEntry(static_cast<int>(i), boxes[i]);
    index.BuildSortedLists();
  }
  // The array keeps raw pointers, so each occurrence has its own allocation and stays at its
  // address while this vector grows.
  std::vector<std::unique_ptr<Occurrence>> occurrences;
  // Must stay declared before the index, which is constructed with its address and so has to be
  // destroyed first.
  KyrSubdArrayOccurenceP array;
  KyrSubdOccurrenceBoxIndex index;
};

// The low corner is drawn within the extent and the sides are added to it, so the corners are
// ordered, but a box can stick out: with extent 10 and size 3, up to 13.
KyrMathBox RandomBox(std::mt19937& random, double extent, double size) {
  std::uniform_real_distribution<double> at(-extent, extent);
  std::uniform_real_distribution<double> side(0.0, size);
  const double x = at(random), y = at(random), z = at(random);
  return Box(x, y, z, x + side(random), y + side(random), z + side(random));
}

// The query's tolerance is the resolution of the engine's factory.
class KyrSubdBoxQuery : public ::testing::Test {
 protected:
  void SetUp() override { SetFactory(&factory_); }
  // Runs before factory_ is destroyed, so the settings are reset while the factory they were given
  // still exists.
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }
  KyrGeoFactory factory_;
};

class KyrSubdBoxQueryRandom : public KyrSubdBoxQuery,
                              public ::testing::WithParamInterface<unsigned> {};

}  // namespace

TEST_P(KyrSubdBoxQueryRandom, EqualsBruteForce) {
  const unsigned seed = GetParam();
  SCOPED_TRACE(seed);
  std::mt19937 random(seed);
  std::vector<KyrMathBox> boxes;
  for (int i = 0; i < 300; ++i) boxes.push_back(RandomBox(random, 10.0, 3.0));
  Set set(boxes);
  // The pairwise test needs the same tolerance as the query; with another, boxes that nearly touch
  // could count on one side only.
  const double tolerance = GetFactoryResolution();
  Occurrence queried;
  for (int q = 0; q < 200; ++q) {
    // Every fourth query has sides up to 12, the others up to 2, so both wide and narrow ranges
    // are swept. Extent 14 lets some miss the set: a low corner at -14 with sides of 2 ends at
    // -12, while no box starts below -10.
    const KyrMathBox box = RandomBox(random, 14.0, q % 4 == 0 ? 12.0 : 2.0);
    // Position -1 marks an entry that stands for no element of the array.
    KyrSubdOccurrenceBoxEntry query(&set.index, -1, &queried, box);
    KyrSubdArrayOccurenceP found;
    set.index.RetrieveIntersecting(&query, &found);
    std::set<KyrSubdOccurence*> expected;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].Intersects(box, tolerance)) expected.insert(set.array[static_cast<int>(i)]);
    ASSERT_EQ(AsSet(found), expected) << "seed " << seed << ", query " << q;
    // Catches a repeated occurrence, which the comparison of sets above lets through.
    EXPECT_EQ(found.GetCount(), static_cast<int>(expected.size())) << "each occurrence once";
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KyrSubdBoxQueryRandom, ::testing::Values(1u, 7u, 2024u));

TEST_F(KyrSubdBoxQuery, OverlappingRangeButApartBox_IsNotReturned) {
  // Both boxes stand at distance about 5 from the reference point (the origin), on other axes.
  Set set({Box(0, 0, 0, 0.1, 0.1, 0.1), Box(5, 0, 0, 5.5, 0.5, 0.5)});
  Occurrence queried;
  KyrSubdOccurrenceBoxEntry query(&set.index, -1, &queried, Box(0, 5, 0, 0.5, 5.5, 0.5));
  KyrSubdArrayOccurenceP found;
  // The array starts with an occurrence in it, so the count of 0 also shows that a query drops the
  // earlier contents, even when it finds nothing.
  found.Add(&queried);
  set.index.RetrieveIntersecting(&query, &found);
  EXPECT_EQ(found.GetCount(), 0);
}

TEST_F(KyrSubdBoxQuery, BoxApartFromTheIndex_GivesNothing) {
  Set set({Box(0, 0, 0, 1, 1, 1), Box(2, 2, 2, 3, 3, 3)});
  Occurrence queried;
  KyrSubdOccurrenceBoxEntry query(&set.index, -1, &queried, Box(10, 10, 10, 11, 11, 11));
  KyrSubdArrayOccurenceP found;
  set.index.RetrieveIntersecting(&query, &found);
  EXPECT_EQ(found.GetCount(), 0);
  // The index as a whole spans 0 to 3 on each axis and the query starts at 10, so it is turned
  // away before its distances are needed.
  EXPECT_FALSE(query.IsComputed()) << "no range is computed for a box outside the index";
  // Touching boxes meet.
  KyrSubdOccurrenceBoxEntry touching(&set.index, -1, &queried, Box(3, 3, 3, 4, 4, 4));
  // The boxes share just the corner (3, 3, 3), which is enough; the first box ends at 1 and stays
  // out.
  set.index.RetrieveIntersecting(&touching, &found);
  ASSERT_EQ(found.GetCount(), 1);
  EXPECT_EQ(found[0], set.array[1]);
}

TEST_F(KyrSubdBoxQuery, EntryWithoutPosition_IsNeverReturned) {
  Set set({Box(0, 0, 0, 1, 1, 1)});
  Occurrence extra;
  set.array.Add(&extra);
  KyrSubdOccurrenceBoxEntry* entry = set.index.AddEntry(1, Box(0, 0, 0, 1, 1, 1));
  ASSERT_EQ(entry->GetPosition(), 1);
  // The lists were built in the constructor of Set, before this entry existed, and have to be
  // built again to take it in. Its box equals the first one, and both occurrences must come back.
  set.index.BuildSortedLists();
  Occurrence queried;
  KyrSubdOccurrenceBoxEntry query(&set.index, -1, &queried, Box(0.5, 0.5, 0.5, 2, 2, 2));
  KyrSubdArrayOccurenceP found;
  set.index.RetrieveIntersecting(&query, &found);
  EXPECT_EQ(AsSet(found), (std::set<KyrSubdOccurence*>{set.array[0], &extra}));
  // The query entry itself, standing in the set's lists with position -1, never comes back.
  KyrSubdOccurrenceBoxIndex index(&set.array);
  // This index has an entry for position 0 alone. The array also holds the extra occurrence, but
  // without an entry here it cannot be found, although its box was the same in the other index.
  index.AddEntry(0, Box(0, 0, 0, 1, 1, 1));
  index.BuildSortedLists();
  KyrSubdOccurrenceBoxEntry self(&index, -1, &queried, Box(0, 0, 0, 1, 1, 1));
  index.RetrieveIntersecting(&self, &found);
  EXPECT_EQ(AsSet(found), (std::set<KyrSubdOccurence*>{set.array[0]}));
}

TEST_F(KyrSubdBoxQuery, WithoutSortedListsOrBox_GivesNothing) {
  Occurrence a;
  KyrSubdArrayOccurenceP array;
  array.Add(&a);
  KyrSubdOccurrenceBoxIndex index(&array);
  index.AddEntry(0, Box(0, 0, 0, 1, 1, 1));
  Occurrence queried;
  KyrSubdOccurrenceBoxEntry query(&index, -1, &queried, Box(0, 0, 0, 1, 1, 1));
  KyrSubdArrayOccurenceP found;
  index.RetrieveIntersecting(&query, &found);
  EXPECT_EQ(found.GetCount(), 0) << "the lists are not built yet";
  index.BuildSortedLists();
  KyrSubdOccurrenceBoxEntry boxless(&index, -1, &queried, KyrMathBox());
  index.RetrieveIntersecting(&boxless, &found);
  EXPECT_EQ(found.GetCount(), 0);
  // The same query entry that found nothing before the build now succeeds, so the early call left
  // nothing behind in it that blocks a later one.
  index.RetrieveIntersecting(&query, &found);
  EXPECT_EQ(found.GetCount(), 1);
}

TEST_F(KyrSubdBoxQuery, Distances_FromTheLowCornerOfTheIndex) {
  Set set({Box(1, 1, 1, 2, 2, 2), Box(4, 1, 1, 5, 3, 1)});
  KyrMathPoint p;
  set.index.GetReferencePoint(p);
  EXPECT_EQ(p.GetX(), 1.0);
  EXPECT_EQ(p.GetY(), 1.0);
  EXPECT_EQ(p.GetZ(), 1.0);
  Occurrence queried;
  KyrSubdOccurrenceBoxEntry entry(&set.index, -1, &queried, Box(4, 1, 1, 5, 3, 1));
  entry.ComputeDistances();
  // From the reference point (1, 1, 1) the nearest point of the box is (4, 1, 1), at 3. The
  // farthest is the corner (5, 3, 1), off by 4 in x and 2 in y, at the root of 20, about 4.47.
  EXPECT_DOUBLE_EQ(entry.GetMinDistance(), 3.0);
  EXPECT_DOUBLE_EQ(entry.GetMaxDistance(), std::sqrt(16.0 + 4.0));
  KyrSubdOccurrenceBoxEntry around(&set.index, -1, &queried, Box(0, 0, 0, 3, 3, 3));
  around.ComputeDistances();
  EXPECT_EQ(around.GetMinDistance(), 0.0) << "the reference point lies in the box";
}

TEST_F(KyrSubdBoxQuery, Errors) {
  Set set({Box(0, 0, 0, 1, 1, 1)});
  Occurrence queried;
  KyrSubdOccurrenceBoxEntry query(&set.index, -1, &queried, Box(0, 0, 0, 1, 1, 1));
  KyrSubdArrayOccurenceP found;
  EXPECT_EQ(CodeOf([&] { set.index.RetrieveIntersecting(nullptr, &found); }), kAbort);
  EXPECT_EQ(CodeOf([&] { set.index.RetrieveIntersecting(&query, nullptr); }), kAbort);
  // The array holds one occurrence, so 0 is the one valid position and 1 is the first past the
  // end.
  EXPECT_EQ(CodeOf([&] { set.index.GetOccurrence(1); }), kAbort);
  EXPECT_EQ(CodeOf([&] { set.index.GetOccurrence(-1); }), kAbort);
  EXPECT_EQ(CodeOf([&] { set.index.AddEntry(3, Box(0, 0, 0, 1, 1, 1)); }), kAbort);
  // An index can be constructed without an array; the refusal comes when it is used.
  KyrSubdOccurrenceBoxIndex empty(nullptr);
  KyrMathPoint p;
  EXPECT_EQ(CodeOf([&] { empty.GetReferencePoint(p); }), kAbort);
  EXPECT_EQ(CodeOf([&] { empty.GetOccurrence(0); }), kAbort);
}
