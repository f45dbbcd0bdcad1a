/*
 * Checks the axis-aligned 3D box and the advanced box that can hold a plain box, an oriented box
 * or a cloud of them. Most tests start from the same small box, change it in place with calls such
 * as AddInside, Enlarge or SetToIntersection, then read back its corners or its emptiness.
 * Emptiness is a state of its own, distinct from a box of zero volume, and several tests check how
 * it passes through these operations. Tables of rows cover boundaries and tolerances, and the
 * symmetric queries are asked from both sides.
 */
#include <gtest/gtest.h>

#include <limits>

#include "KyrError.h"
#include "KyrMathAdvancedBox.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathOBB.h"
#include "KyrMathOBBCloud.h"
#include "KyrMathVector.h"
#include "KyrMathPoint.h"

namespace {

// The box [0, 1] x [0, 2] x [0, 3].
KyrMathBox UnitBox() { return KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 2, 3)); }

TEST(KyrMathBox, EmptyBox_ContainsAndMeetsNothing) {
  const KyrMathBox empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.Volume(), 0.0);
  EXPECT_FALSE(empty.IsContaining(KyrMathPoint(0, 0, 0), 1.0));
  // An empty box does not even meet itself, so the tolerance must not be applied before emptiness
  // is tested.
  EXPECT_FALSE(empty.Intersects(empty, 1.0));
  EXPECT_FALSE(empty.Intersects(UnitBox(), 1.0));
  EXPECT_FALSE(UnitBox().Intersects(empty, 1.0));
  // With a limit of 0 a corner at the origin would already reach it, so the answer has to come
  // from the emptiness and not from the stored corners.
  EXPECT_FALSE(empty.IsInfinite(0.0));
}

TEST(KyrMathBox, EmptyBox_StaysEmptyWhenEnlargedOrJoinedWithEmpty) {
  KyrMathBox box;
  // Moving the sides of an empty box outwards could make its corners look valid, so Enlarge has to
  // leave it alone.
  box.Enlarge(5.0);
  EXPECT_TRUE(box.IsEmpty());
  box.AddInside(KyrMathBox());
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_FALSE(box.IsContaining(KyrMathPoint(0, 0, 0), 10.0));
}

// A box holding one point and an empty box both have volume 0, so neither the volume nor equal
// corners can serve as the test for emptiness. The point is the origin, where a box with zeroed
// corners would be mistaken for it.
TEST(KyrMathBox, SinglePointBox_IsNotTheEmptyBox) {
  KyrMathBox point;
  point.AddInside(KyrMathPoint(0, 0, 0));
  EXPECT_FALSE(point.IsEmpty());
  EXPECT_NE(point, KyrMathBox());
  EXPECT_TRUE(point.IsContaining(KyrMathPoint(0, 0, 0), 0.0));
  EXPECT_EQ(point.Volume(), 0.0);
  point.SetToEmpty();
  EXPECT_EQ(point, KyrMathBox());
  EXPECT_FALSE(point.IsContaining(KyrMathPoint(0, 0, 0), 0.0));
}

TEST(KyrMathBox, TwoCorners_InAnyOrderGiveLowAndHigh) {
  // Neither point is the low corner: x and z are lowest in the second and y in the first, so the
  // constructor must sort each coordinate separately.
  const KyrMathBox box(KyrMathPoint(1, 0, 3), KyrMathPoint(0, 2, 0));
  EXPECT_EQ(box.GetLow(), KyrMathPoint(0, 0, 0));
  EXPECT_EQ(box.GetHigh(), KyrMathPoint(1, 2, 3));
  EXPECT_EQ(box, UnitBox());
  EXPECT_DOUBLE_EQ(box.Volume(), 6.0);
}

// A NaN coordinate would be dropped by a box that holds points and kept by an empty one: both
// refuse it and stay as they were.
TEST(KyrMathBox, AddInsideNaN_IsRefusedAndLeavesTheBox) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN takes each coordinate in turn, so a check that looks at x alone would fail the test.
  const KyrMathPoint points[] = {KyrMathPoint(nan, 0, 0), KyrMathPoint(0, nan, 0),
                                 KyrMathPoint(0, 0, nan)};
  for (const KyrMathPoint& point : points) {
    KyrMathBox box = UnitBox();
    EXPECT_THROW(box.AddInside(point), KyrError);
    EXPECT_EQ(box, UnitBox());
    // The empty box is tried separately because its first point sets both corners, with no earlier
    // bounds to compare against.
    KyrMathBox empty;
    EXPECT_THROW(empty.AddInside(point), KyrError);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_THROW(KyrMathBox(point, KyrMathPoint(1, 1, 1)), KyrError);
  }
}

TEST(KyrMathBox, AddInside_GivesTheSmallestBoxHoldingBoth) {
  KyrMathBox box = UnitBox();
  // x = -1 lowers the low corner and z = 5 raises the high one, while y = 1 already lies in 0 to 2
  // and changes nothing.
  box.AddInside(KyrMathPoint(-1, 1, 5));
  EXPECT_EQ(box.GetLow(), KyrMathPoint(-1, 0, 0));
  EXPECT_EQ(box.GetHigh(), KyrMathPoint(1, 2, 5));

  KyrMathBox joined = UnitBox();
  // The boxes are disjoint, and the result also covers the space between them: x runs from 0 to 6
  // although nothing lies between 1 and 5.
  joined.AddInside(KyrMathBox(KyrMathPoint(5, -2, 1), KyrMathPoint(6, -1, 2)));
  EXPECT_EQ(joined.GetLow(), KyrMathPoint(0, -2, 0));
  EXPECT_EQ(joined.GetHigh(), KyrMathPoint(6, 2, 3));

  KyrMathBox fromEmpty;
  fromEmpty.AddInside(UnitBox());
  EXPECT_EQ(fromEmpty, UnitBox());

  // Adding an empty box changes nothing; its stored corners must not be merged in.
  KyrMathBox withEmpty = UnitBox();
  withEmpty.AddInside(KyrMathBox());
  EXPECT_EQ(withEmpty, UnitBox());
}

TEST(KyrMathBox, IsContaining_HonoursBoundaryAndTolerance) {
  struct Row {
    const char* name;
    KyrMathPoint point;
    double tolerance;
    bool expected;
  };
  // The limits are inclusive: z = -0.001 with a tolerance of 0.001 is still contained. In the last
  // row x and y are inside but z = 3.5 is past 3 + 0.1, so one axis is enough to refuse the point.
  const Row rows[] = {
      {"inside", {0.5, 1, 1.5}, 0.0, true},
      {"on a face", {1, 1, 1.5}, 0.0, true},
      {"on a corner", {0, 2, 3}, 0.0, true},
      {"just out", {1.0005, 1, 1.5}, 0.0, false},
      {"out within tolerance", {1.0005, 1, 1.5}, 0.001, true},
      {"below within tolerance", {0.5, 1, -0.001}, 0.001, true},
      {"out beyond tolerance", {0.5, 2.01, 1.5}, 0.001, false},
      {"out in z only", {0.5, 1, 3.5}, 0.1, false},
  };
  const KyrMathBox box = UnitBox();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(box.IsContaining(row.point, row.tolerance), row.expected);
  }
}

TEST(KyrMathBox, Intersects_CountsTouchingAndToleranceBothWays) {
  struct Row {
    const char* name;
    KyrMathBox other;
    double tolerance;
    bool expected;
  };
  // The tolerance is compared once with the gap, limit included: a gap of 0.5 in x closes at 0.5,
  // while the gap of 0.5 below z = 0 stays open at 0.4.
  const Row rows[] = {
      {"overlapping", {{0.5, 0.5, 0.5}, {4, 4, 4}}, 0.0, true},
      {"inside", {{0.2, 0.2, 0.2}, {0.3, 0.3, 0.3}}, 0.0, true},
      {"touching a face", {{1, 0, 0}, {2, 1, 1}}, 0.0, true},
      {"gap in x", {{1.5, 0, 0}, {2, 1, 1}}, 0.0, false},
      {"gap in x within tolerance", {{1.5, 0, 0}, {2, 1, 1}}, 0.5, true},
      {"gap below in z", {{0, 0, -2}, {1, 1, -0.5}}, 0.4, false},
      {"overlap in x and y, apart in z", {{0, 0, 4}, {1, 1, 5}}, 0.0, false},
  };
  const KyrMathBox box = UnitBox();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(box.Intersects(row.other, row.tolerance), row.expected);
    EXPECT_EQ(row.other.Intersects(box, row.tolerance), row.expected);
  }
}

TEST(KyrMathBox, Enlarge_MovesEverySideAndEmptiesWhenShrunkPastCentre) {
  KyrMathBox box = UnitBox();
  box.Enlarge(0.5);
  EXPECT_EQ(box.GetLow(), KyrMathPoint(-0.5, -0.5, -0.5));
  EXPECT_EQ(box.GetHigh(), KyrMathPoint(1.5, 2.5, 3.5));
  // The amounts add up: 0.5 out and 0.75 in leave each side 0.25 inside the original box.
  box.Enlarge(-0.75);
  EXPECT_EQ(box.GetLow(), KyrMathPoint(0.25, 0.25, 0.25));
  EXPECT_EQ(box.GetHigh(), KyrMathPoint(0.75, 1.75, 2.75));
  // x is now the thinnest side, 0.25 to 0.75. Taking 0.3 from both ends gives 0.55 and 0.45, which
  // cross, so the box empties although y and z still have room.
  box.Enlarge(-0.3);
  EXPECT_TRUE(box.IsEmpty());
}

// The limit is inclusive and applies to the size of a coordinate whatever its sign: 1e7 in y
// counts, and so does -2e7 in z, while 9.9e6 on both sides of x does not, even though that box is
// 1.98e7 wide.
TEST(KyrMathBox, IsInfinite_WhenACornerReachesTheInfiniteLength) {
  const double infinite = 1.0e7;
  EXPECT_FALSE(UnitBox().IsInfinite(infinite));
  EXPECT_FALSE(
      KyrMathBox(KyrMathPoint(-9.9e6, 0, 0), KyrMathPoint(9.9e6, 1, 1)).IsInfinite(infinite));
  EXPECT_TRUE(KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1e7, 1)).IsInfinite(infinite));
  EXPECT_TRUE(KyrMathBox(KyrMathPoint(0, 0, -2e7), KyrMathPoint(1, 1, 1)).IsInfinite(infinite));
}

TEST(KyrMathAdvancedBox, Default_IsAnEmptyPlainBox) {
  KyrMathAdvancedBox advanced;
  EXPECT_EQ(advanced.GetType(), KyrMathAdvancedBox::kAxisAlignedBox);
  // Pins the numeric value as well as the name, since IsTypeAvailable is also called with plain
  // integers.
  EXPECT_EQ(advanced.GetType(), 0);
  EXPECT_TRUE(advanced.IsEmpty());
  advanced.SetBox(UnitBox());
  EXPECT_FALSE(advanced.IsEmpty());
  EXPECT_EQ(advanced.GetBox(), UnitBox());
  EXPECT_EQ(advanced, KyrMathAdvancedBox(UnitBox()));
  advanced.SetToEmpty();
  EXPECT_TRUE(advanced.IsEmpty());
}

TEST(KyrMathAdvancedBox, IsTypeAvailable_OnlyForThePlainBox) {
  EXPECT_TRUE(KyrMathAdvancedBox::IsTypeAvailable(0));
  for (int type : {-1, 1, 2, 3, 100}) {
    SCOPED_TRACE(type);
    EXPECT_FALSE(KyrMathAdvancedBox::IsTypeAvailable(type));
  }
}

// An oriented box or a cloud is empty by its own shape, whatever its plain box holds, and
// emptying it keeps its type.
TEST(KyrMathAdvancedBox, OrientedKinds_EmptyByTheirOwnShape) {
  const KyrMathOBB unit(UnitBox());
  KyrMathAdvancedBox oriented = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBox);
  // Filling the plain box does not make the oriented kind non-empty; only its oriented box counts.
  // The cloud below is tried the same way with an oriented box.
  oriented.SetBox(UnitBox());
  EXPECT_TRUE(oriented.IsEmpty());
  oriented.SetOrientedBox(unit);
  EXPECT_FALSE(oriented.IsEmpty());
  KyrMathAdvancedBox cloud = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBoxCloud);
  cloud.SetOrientedBox(unit);
  EXPECT_TRUE(cloud.IsEmpty());
  cloud.SetCloud(KyrMathOBBCloud(unit));
  EXPECT_FALSE(cloud.IsEmpty());
  EXPECT_FALSE(cloud == oriented);
  // The loop goes through pointers so that SetToEmpty acts on the two objects themselves and not
  // on copies.
  for (KyrMathAdvancedBox* box : {&oriented, &cloud}) {
    const int type = box->GetType();
    box->SetToEmpty();
    EXPECT_TRUE(box->IsEmpty());
    EXPECT_EQ(box->GetType(), type);
    // Emptying clears all three shapes, including those that do not decide emptiness for the type.
    EXPECT_TRUE(box->GetBox().IsEmpty());
    EXPECT_FALSE(box->GetOrientedBox().IsDefined());
    EXPECT_EQ(box->GetCloud().GetNbChildren(), 0);
  }
}

}  // namespace

TEST(KyrMathBox, SetToIntersection_KeepsTheCommonPartOnly) {
  const KyrMathBox unit(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  struct Row {
    const char* name;
    KyrMathBox other;
    bool empty;
    // Compared only when the row is not empty, so the empty rows leave them at their defaults.
    KyrMathPoint low, high;
  };
  // Touching boxes share a flat box, here x from 1 to 1, and that is not empty. In the first row
  // each axis takes the higher low and the lower high: y gives max(0, -1) = 0 and min(1, 0.5) =
  // 0.5.
  const Row rows[] = {
      {"overlapping", KyrMathBox(KyrMathPoint(0.5, -1, 0.25), KyrMathPoint(2, 0.5, 3)), false,
       KyrMathPoint(0.5, 0, 0.25), KyrMathPoint(1, 0.5, 1)},
      {"touching along a face", KyrMathBox(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1)), false,
       KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 1)},
      {"apart", KyrMathBox(KyrMathPoint(2, 2, 2), KyrMathPoint(3, 3, 3)), true, {}, {}},
      {"empty", KyrMathBox(), true, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrMathBox box = unit;
    box.SetToIntersection(row.other);
    ASSERT_EQ(box.IsEmpty(), row.empty);
    if (row.empty) continue;
    EXPECT_EQ(box.GetLow(), row.low);
    EXPECT_EQ(box.GetHigh(), row.high);
  }
  // The other order: an empty box stays empty when intersected with a full one.
  KyrMathBox empty;
  empty.SetToIntersection(unit);
  EXPECT_TRUE(empty.IsEmpty());
}

// Two boxes meet along a direction when a line along it crosses both: boxes side by side meet
// along the axis that joins them and not across it, an oblique direction reaches a box that is
// offset along it, and the tolerance closes a small gap.
TEST(KyrMathBox, IsIntersectingAlongDir_TellsWhetherALineAlongTheDirectionMeetsBoth) {
  const KyrMathBox unit(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  struct Row {
    const char* name;
    KyrMathBox other;
    KyrMathVector direction;
    double tolerance;
    bool meets;
  };
  // Along (1, 1, 1) the difference y - x stays constant. The unit box covers -1 to 1; the box at
  // (3, 3, 3) covers -0.5 to 0.5 and can be reached, while the one at (3, -3, 3) covers -6.5 to
  // -5.5 and cannot. Distance along the direction does not matter, so the tolerance rows sit at z
  // = 5 and only their gap in x counts.
  const Row rows[] = {
      {"above, looking down", KyrMathBox(KyrMathPoint(0.2, 0.2, 3), KyrMathPoint(0.4, 0.4, 4)),
       KyrMathVector(0, 0, -1), 0.0, true},
      {"above, looking sideways", KyrMathBox(KyrMathPoint(0.2, 0.2, 3), KyrMathPoint(0.4, 0.4, 4)),
       KyrMathVector(1, 0, 0), 0.0, false},
      {"offset along a diagonal", KyrMathBox(KyrMathPoint(3, 3, 3), KyrMathPoint(3.5, 3.5, 3.5)),
       KyrMathVector(1, 1, 1), 0.0, true},
      {"offset across a diagonal", KyrMathBox(KyrMathPoint(3, -3, 3), KyrMathPoint(3.5, -2.5, 3.5)),
       KyrMathVector(1, 1, 1), 0.0, false},
      {"a gap closed by the tolerance", KyrMathBox(KyrMathPoint(1.001, 0, 5), KyrMathPoint(2, 1, 6)),
       KyrMathVector(0, 0, 1), 0.001, true},
      {"a gap wider than the tolerance", KyrMathBox(KyrMathPoint(1.01, 0, 5), KyrMathPoint(2, 1, 6)),
       KyrMathVector(0, 0, 1), 0.001, false},
      {"empty", KyrMathBox(), KyrMathVector(0, 0, 1), 1.0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KyrMathDirection direction(row.direction);
    EXPECT_EQ(unit.IsIntersectingAlongDir(row.other, direction, row.tolerance), row.meets);
    // A line has no start, so the answer must be the same from either box; the first row looks
    // down at a box that lies above.
    EXPECT_EQ(row.other.IsIntersectingAlongDir(unit, direction, row.tolerance), row.meets);
  }
}
