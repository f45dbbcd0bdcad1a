// The box sweep: the pairs of occurrences whose boxes meet within the factory resolution, among
// the swept occurrences and against extra candidates, and its refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoxSweep.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"

namespace {

using KyrSubdTest::CodeOf;

// An occurrence with a given box; it can be told to fail with a platform error when asked.
class Boxed : public KyrSubdTest::Occurrence {
 public:
  Boxed(std::string name, const KyrMathPoint& low, const KyrMathPoint& high)
      : KyrSubdTest::Occurrence(std::move(name), 1), box_(low, high) {}
  Boxed(std::string name, double low, double high)
      : Boxed(std::move(name), KyrMathPoint(low, low, low), KyrMathPoint(high, high, high)) {}
  void GetMathBox(KyrMathBox& box) override {
    ++boxQueries;
    if (failsWithPlatformError) throw KyrError("BoxUnavailable", "KyrTestBox");
    box = box_;
  }
  bool failsWithPlatformError = false;
  int boxQueries = 0;

 private:
  KyrMathBox box_;
};

using Pairs = std::set<std::pair<KyrSubdOccurence*, KyrSubdOccurence*>>;

Pairs PairsOf(const KyrSubdArrayOccurenceP& first, const KyrSubdArrayOccurenceP& second) {
  EXPECT_EQ(first.GetCount(), second.GetCount());
  Pairs pairs;
  for (int i = 0; i < first.GetCount() && i < second.GetCount(); ++i)
    pairs.insert({first[i], second[i]});
  EXPECT_EQ(static_cast<int>(pairs.size()), first.GetCount()) << "a pair reported twice";
  return pairs;
}

class BoxSweep : public ::testing::Test {
 protected:
  void SetUp() override { SetFactory(&factory_); }
  void TearDown() override { SetFactory(nullptr); }
  double Resolution() const { return factory_.GetResolution(); }
  KyrGeoFactory factory_;
};

// Pairs among the swept occurrences: boxes that overlap, touch (also corner to corner along the
// diagonal from the reference point, where the farthest corner of one box is exactly as far as
// the nearest corner of the other), or are apart by less than the resolution meet; boxes
// farther apart do not. Each pair is reported once, in the order of the sweep (the box nearer
// the reference point first).
TEST_F(BoxSweep, PairsAmongTheSweptOccurrences) {
  const double r = Resolution();
  struct Row {
    const char* name;
    KyrMathPoint low1, high1, low2, high2;
    bool meet;
  };
  const Row rows[] = {
      {"Overlapping", {0, 0, 0}, {1, 1, 1}, {0.5, 0.5, 0.5}, {2, 2, 2}, true},
      {"FaceToFace", {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 1, 1}, true},
      {"CornerToCornerOnTheDiagonal", {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, true},
      {"DiagonalGapBelowResolution",
       {0, 0, 0},
       {1, 1, 1},
       {1 + r / 2, 1 + r / 2, 1 + r / 2},
       {2, 2, 2},
       true},
      {"DiagonalGapAboveResolution",
       {0, 0, 0},
       {1, 1, 1},
       {1 + 3 * r, 1 + 3 * r, 1 + 3 * r},
       {2, 2, 2},
       false},
      {"ApartOnOneAxis", {0, 0, 0}, {1, 1, 1}, {0, 0, 5}, {1, 1, 6}, false},
      {"Contained", {0, 0, 0}, {4, 4, 4}, {1, 1, 1}, {2, 2, 2}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The far box listed first: the sweep's order, not the array's, decides the sides.
    Boxed near("near", row.low1, row.high1);
    Boxed far("far", row.low2, row.high2);
    KyrSubdArrayOccurenceP swept;
    swept.Add(&far);
    swept.Add(&near);
    KyrSubdBoxSweep sweep(&swept);
    ASSERT_TRUE(sweep.IsValid());
    KyrSubdArrayOccurenceP first, second;
    sweep.FindIntersectingPairs(&first, &second);
    if (row.meet) {
      EXPECT_EQ(PairsOf(first, second), (Pairs{{&near, &far}}));
    } else {
      EXPECT_EQ(first.GetCount() + second.GetCount(), 0);
    }
  }
}

// Over a scatter of boxes the sweep answers exactly what comparing every two boxes answers, and
// a candidate finds every swept box it meets.
TEST_F(BoxSweep, AgreesWithComparingEveryTwoBoxes) {
  std::vector<std::unique_ptr<Boxed>> boxes;
  KyrSubdArrayOccurenceP swept;
  // A deterministic scatter of small boxes, with some touching and some overlapping.
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) % 1000) / 100.0;
  };
  for (int i = 0; i < 60; ++i) {
    const double x = next(), y = next(), z = next();
    const double size = 0.2 + next() / 10.0;
    boxes.push_back(std::make_unique<Boxed>("b" + std::to_string(i), KyrMathPoint(x, y, z),
                                            KyrMathPoint(x + size, y + size, z + size)));
    swept.Add(boxes.back().get());
  }
  Pairs expected;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      KyrMathBox a, b;
      boxes[i]->GetMathBox(a);
      boxes[j]->GetMathBox(b);
      if (a.Intersects(b, Resolution()))
        expected.insert(std::minmax<KyrSubdOccurence*>(boxes[i].get(), boxes[j].get()));
    }
  ASSERT_FALSE(expected.empty());
  KyrSubdBoxSweep sweep(&swept);
  KyrSubdArrayOccurenceP first, second;
  sweep.FindIntersectingPairs(&first, &second);
  Pairs found;
  for (const auto& pair : PairsOf(first, second))
    found.insert(std::minmax(pair.first, pair.second));
  EXPECT_EQ(found, expected);

  // Every box as an extra candidate against the sweep finds itself and the boxes it meets.
  KyrSubdArrayOccurenceP candidates;
  candidates.Add(boxes[7].get());
  KyrSubdArrayOccurenceP withFirst, withSecond;
  sweep.FindPairs(&withFirst, &withSecond, &candidates);
  std::set<KyrSubdOccurence*> met;
  for (int i = first.GetCount(); i < withFirst.GetCount(); ++i) {
    EXPECT_EQ(withSecond[i], boxes[7].get());
    met.insert(withFirst[i]);
  }
  std::set<KyrSubdOccurence*> expectedMet{boxes[7].get()};
  for (const auto& pair : expected) {
    if (pair.first == boxes[7].get()) expectedMet.insert(pair.second);
    if (pair.second == boxes[7].get()) expectedMet.insert(pair.first);
  }
  EXPECT_EQ(met, expectedMet);
}

// FindPairs: the sweep's own pairs first, then each candidate with the swept occurrences its
// box meets (candidate on the second side); a candidate meeting nothing adds nothing.
TEST_F(BoxSweep, FindPairsAddsTheCandidatesAfterTheOwnPairs) {
  Boxed a("a", 0, 1), b("b", 0.5, 2), c("c", 5, 6);
  Boxed touchesA("touchesA", 1, 1.2), alone("alone", 20, 21);
  KyrSubdArrayOccurenceP swept, candidates;
  swept.Add(&a);
  swept.Add(&b);
  swept.Add(&c);
  candidates.Add(&alone);
  candidates.Add(&touchesA);
  KyrSubdBoxSweep sweep(&swept);
  KyrSubdArrayOccurenceP first, second;
  sweep.FindPairs(&first, &second, &candidates);
  ASSERT_EQ(first.GetCount(), 3);
  ASSERT_EQ(second.GetCount(), 3);
  EXPECT_EQ(first[0], &a);
  EXPECT_EQ(second[0], &b);
  EXPECT_EQ(PairsOf(first, second), (Pairs{{&a, &b}, {&a, &touchesA}, {&b, &touchesA}}));
  EXPECT_EQ(second[1], &touchesA);
  EXPECT_EQ(second[2], &touchesA);
}

// An empty or missing array gives a valid sweep that finds nothing; missing result arrays and
// null entries are refused; a platform error while the boxes are read leaves the sweep invalid
// (it finds nothing, candidates included) instead of failing the caller.
TEST_F(BoxSweep, EmptyRefusalsAndPlatformErrors) {
  KyrSubdArrayOccurenceP empty, first, second;
  KyrSubdBoxSweep overEmpty(&empty);
  EXPECT_TRUE(overEmpty.IsValid());
  KyrSubdBoxSweep overNothing(nullptr);
  EXPECT_TRUE(overNothing.IsValid());
  Boxed a("a", 0, 1);
  KyrSubdArrayOccurenceP candidates;
  candidates.Add(&a);
  overEmpty.FindPairs(&first, &second, &candidates);
  overNothing.FindPairs(&first, &second, &candidates);
  EXPECT_EQ(first.GetCount() + second.GetCount(), 0);

  EXPECT_EQ(CodeOf([&] { overEmpty.FindPairs(nullptr, &second, nullptr); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { overEmpty.FindIntersectingPairs(&first, nullptr); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { overEmpty.GetOccurrence(0); }), 0x2000du);

  KyrSubdArrayOccurenceP withNull;
  withNull.Add(&a);
  withNull.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdBoxSweep sweep(&withNull); }), 0x2000du);

  KyrSubdArrayOccurenceP swept;
  swept.Add(&a);
  KyrSubdBoxSweep sweep(&swept);
  KyrSubdArrayOccurenceP nullCandidate;
  nullCandidate.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { sweep.FindPairs(&first, &second, &nullCandidate); }), 0x2000du);

  Boxed failing("failing", 0.5, 2);
  failing.failsWithPlatformError = true;
  KyrSubdArrayOccurenceP broken;
  broken.Add(&a);
  broken.Add(&failing);
  KyrSubdBoxSweep invalid(&broken);
  EXPECT_FALSE(invalid.IsValid());
  Boxed b("b", 0, 1);
  KyrSubdArrayOccurenceP other;
  other.Add(&b);
  invalid.FindPairs(&first, &second, &other);
  EXPECT_EQ(first.GetCount() + second.GetCount(), 0);
}

}  // namespace
