// The quick positioning of contours: the sweep events of their parameter boxes and the choice of
// the sweep axis, the order of the events, and the simple distribution of new contours without
// regions among the root's children.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdContour.h"
#include "KyrSubdContourEvent.h"
#include "KyrSurLimits.h"
#include "KyrTestOwedMembers.h"

using KyrSubdTest::CodeOf;

namespace {

struct Box {
  double lowU, lowV, highU, highV;
};

// Contours max without path whose limits are the given boxes.
class Boxes {
 public:
  explicit Boxes(const std::vector<Box>& boxes) {
    for (const Box& box : boxes) {
      auto contour = std::make_unique<KyrSubdContourMax>();
      contour->_Limits = new KyrSurLimits(box.lowU, box.lowV, box.highU, box.highV);
      list.Add(contour.get());
      owned.push_back(std::move(contour));
    }
  }
  KyrSubdArrayContourMaxP list;
  std::vector<std::unique_ptr<KyrSubdContourMax>> owned;
};

struct AxisCase {
  const char* name;
  std::vector<Box> boxes;
  int axis;
};
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdSweepAxisTest : public ::testing::TestWithParam<AxisCase> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

TEST_P(KyrSubdSweepAxisTest, FindContourInclusions_ChoosesTheAxisOfTheLargerRelativeSpread) {
  Boxes boxes(GetParam().boxes);
  KyrSubdContourEvent* events = nullptr;
  std::vector<KyrSubdContourEvent*> u, v;
  int axis = 0;
  KyrSubdFindContourInclusions(boxes.list, &events, u, v, axis);
  EXPECT_EQ(axis, GetParam().axis);
  EXPECT_EQ(u.size(), 2 * boxes.owned.size());
  EXPECT_EQ(v.size(), 2 * boxes.owned.size());
  delete[] events;
}

INSTANTIATE_TEST_SUITE_P(
    Spreads, KyrSubdSweepAxisTest,
    ::testing::Values(AxisCase{"SideBySideAlongU", {{0, 0, 1, 10}, {2, 0, 3, 10}, {4, 0, 5, 10}}, 1},
                      AxisCase{"StackedAlongV", {{0, 0, 10, 1}, {0, 2, 10, 3}, {0, 4, 10, 5}}, -1},
                      AxisCase{"EqualSpreads", {{0, 0, 1, 1}, {2, 2, 3, 3}}, 1}),
    [](const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

TEST(KyrSubdContourEventTest, FindContourInclusions_LinksTheFourSidesOfABox) {
  Boxes one({{1, 2, 3, 4}});
  KyrSubdContourEvent* events = nullptr;
  std::vector<KyrSubdContourEvent*> u, v;
  int axis = 0;
  KyrSubdFindContourInclusions(one.list, &events, u, v, axis);
  ASSERT_EQ(u.size(), 2u);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(u[0]->_Kind, 1);
  EXPECT_EQ(u[0]->_Value, 1);
  EXPECT_EQ(u[1]->_Value, 3);
  EXPECT_EQ(u[0]->_Partner, u[1]);
  EXPECT_EQ(u[1]->_Partner, u[0]);
  EXPECT_EQ(u[0]->_Twin, v[0]);
  EXPECT_EQ(v[1]->_Twin, u[1]);
  EXPECT_EQ(v[0]->_Value, 2);
  EXPECT_EQ(v[1]->_Kind, 0);
  delete[] events;
  // No contour: the given events stay, the axis is -1.
  KyrSubdArrayContourMaxP none;
  KyrSubdContourEvent* kept = reinterpret_cast<KyrSubdContourEvent*>(&axis);
  KyrSubdFindContourInclusions(none, &kept, u, v, axis);
  EXPECT_EQ(kept, reinterpret_cast<KyrSubdContourEvent*>(&axis));
  EXPECT_EQ(axis, -1);
  EXPECT_EQ(CodeOf([&] { KyrSubdFindContourInclusions(none, nullptr, u, v, axis); }), 0x2000du);
}

TEST(KyrSubdContourEventTest, Compare_PutsHighSidesFirstAtOneValue) {
  // Two boxes touching at u = 1: [0, 1] and [1, 2]; at 1 the high side of the first comes first.
  KyrSubdContourEvent lowA, highA, lowB, highB;
  lowA.Set(0, 1, 0, &highA, nullptr);
  highA.Set(0, 0, 1, &lowA, nullptr);
  lowB.Set(1, 1, 1, &highB, nullptr);
  highB.Set(1, 0, 2, &lowB, nullptr);
  EXPECT_EQ(KyrSubdContourEvent::Compare(&highA, &lowB), -1);
  EXPECT_EQ(KyrSubdContourEvent::Compare(&lowB, &highA), 1);
  EXPECT_EQ(KyrSubdContourEvent::Compare(&lowA, &lowA), 0);
  // Low sides at one value by increasing partner value, high sides by decreasing one.
  KyrSubdContourEvent lowC, highC;
  lowC.Set(2, 1, 0, &highC, nullptr);
  highC.Set(2, 0, 1.5, &lowC, nullptr);
  EXPECT_EQ(KyrSubdContourEvent::Compare(&lowA, &lowC), -1);
  KyrSubdContourEvent lowD, highD;
  lowD.Set(3, 1, -1, &highD, nullptr);
  highD.Set(3, 0, 1, &lowD, nullptr);
  EXPECT_EQ(KyrSubdContourEvent::Compare(&highA, &highD), -1);  // partner 0 > -1: comes first
  KyrSubdContourEvent lonely;
  EXPECT_EQ(CodeOf([&] { KyrSubdContourEvent::Compare(&lonely, &lowA); }), 0x2000du);
  // Nesting by rank.
  lowA._Rank = 0, highA._Rank = 3, lowB._Rank = 1, highB._Rank = 2;
  EXPECT_EQ(KyrSubdContourEvent::AreNested(&lowA, &lowB), 1);
  highB._Rank = 4;
  EXPECT_EQ(KyrSubdContourEvent::AreNested(&lowA, &lowB), 0);
}

TEST(KyrSubdQuickPositionTest, NewContoursWithoutRegions_GoToTheLastChildWithoutATest) {
  ForgetOwedMembersMet();
  KyrSubdContourMin root(nullptr);
  root.SetContainsAll(1);
  KyrSubdContourMax child;
  KyrSubdContourMin region(nullptr);
  child._Regions.Add(&region);
  KyrSubdContourMax a, b;
  KyrSubdArrayContourMaxP contours;
  contours.Add(&a);
  contours.Add(&b);
  // Without children nothing is placed.
  root.QuickPosition(contours);
  EXPECT_EQ(region._Children.GetCount(), 0);
  root.AppendChild(&child);
  root.QuickPosition(contours);
  ASSERT_EQ(region._Children.GetCount(), 2);
  EXPECT_EQ(region._Children[0], &a);
  EXPECT_EQ(region._Children[1], &b);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A contour max whose containment answer is fixed by the test, and which counts the questions.
class Answering : public KyrSubdContourMax {
 public:
  Answering(int answer, const Box& box) : answer_(answer) {
    _Limits = new KyrSurLimits(box.lowU, box.lowV, box.highU, box.highV);
    _Regions.Add(&region);
  }
  int Contains(KyrSubdContour*) override {
    ++asked;
    return answer_;
  }
  KyrSurLimits* GetLimits() override {
    ++limitsAsked;
    return KyrSubdContourMax::GetLimits();
  }
  KyrSubdContourMin region{nullptr};
  int asked = 0;
  int limitsAsked = 0;

 private:
  int answer_;
};

struct FirstChildRow {
  const char* name;
  std::vector<int> answers;  // of the root's children, in order
  int chosen;
};
void PrintTo(const FirstChildRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdQuickFirstChildTest : public ::testing::TestWithParam<FirstChildRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

// New contours without regions go to the first child that answers 1 (an undecided 0 goes on),
// else to the last child, which is never asked; no sweep event is made.
TEST_P(KyrSubdQuickFirstChildTest, NewContourWithoutRegion_GoesToTheFirstChildThatContainsIt) {
  const FirstChildRow& row = GetParam();
  KyrSubdContourMin root(nullptr);
  root.SetContainsAll(1);
  std::deque<Answering> children;
  for (int answer : row.answers) root.AppendChild(&children.emplace_back(answer, Box{0, 0, 1, 1}));
  KyrSubdContourMax fresh;
  KyrSubdArrayContourMaxP contours;
  contours.Add(&fresh);
  root.QuickPosition(contours);
  for (std::size_t k = 0; k < children.size(); ++k) {
    SCOPED_TRACE(k);
    const bool chosen = static_cast<int>(k) == row.chosen;
    ASSERT_EQ(children[k].region._Children.GetCount(), chosen ? 1 : 0);
    if (chosen) {
      EXPECT_EQ(children[k].region._Children[0], &fresh);
    }
    EXPECT_EQ(children[k].limitsAsked, 0);
  }
  EXPECT_EQ(children.back().asked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, KyrSubdQuickFirstChildTest,
    ::testing::Values(FirstChildRow{"FirstContains", {1, 1, 1}, 0},
                      FirstChildRow{"SecondContains", {-1, 1, 1}, 1},
                      FirstChildRow{"UndecidedGoesOn", {0, 1, -1}, 1},
                      FirstChildRow{"NoneContainsTheLastTakesIt", {-1, 0, -1}, 2}),
    [](const ::testing::TestParamInfo<FirstChildRow>& info) { return info.param.name; });

// The root child A = [0, 10]^2 holds the new contour B = [0, 8]^2, which holds the new contour
// C = [2, 3]^2 (without region). A and B begin at the same u, B first (its high side is nearer),
// so when C closes the newest active contour is A and C is attached to A; when B closes it takes
// C over. B goes into A's region, C into B's.
TEST(KyrSubdQuickPositionTest, ContourClosingOverContoursOfItsContainer_TakesThemOver) {
  ForgetOwedMembersMet();
  KyrSubdContourMin root(nullptr);
  root.SetContainsAll(1);
  Answering a(1, Box{0, 0, 10, 10});
  root.AppendChild(&a);
  Answering b(1, Box{0, 0, 8, 8});
  Boxes c({{2, 2, 3, 3}});
  KyrSubdArrayContourMaxP contours;
  contours.Add(&b);
  contours.Add(c.list[0]);
  root.QuickPosition(contours);
  ASSERT_EQ(a.region._Children.GetCount(), 1);
  EXPECT_EQ(a.region._Children[0], &b);
  ASSERT_EQ(b.region._Children.GetCount(), 1);
  EXPECT_EQ(b.region._Children[0], c.list[0]);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A new contour whose box lies apart from every candidate has no container: the internal
// error, with nothing placed.
TEST(KyrSubdQuickPositionTest, NewContourInNoCandidate_Raises) {
  ForgetOwedMembersMet();
  KyrSubdContourMin root(nullptr);
  root.SetContainsAll(1);
  Answering a(1, Box{0, 0, 10, 10});
  root.AppendChild(&a);
  Answering apart(1, Box{20, 20, 21, 21});
  KyrSubdArrayContourMaxP contours;
  contours.Add(&apart);
  EXPECT_EQ(CodeOf([&] { root.QuickPosition(contours); }), 0x2000du);
  EXPECT_EQ(a.region._Children.GetCount(), 0);
  EXPECT_EQ(apart.region._Children.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
