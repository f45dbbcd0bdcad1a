// Sections of the unit cube by planes: none, a corner only, a face, a square across, a
// triangle and a hexagon; the polygon closes and runs counter-clockwise in (u, v); lines taken
// stay in the factory and the others are removed.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectBoxWithPlane.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"

namespace {

// Cuts a unit box with planes and checks the resulting lines in the plane's own (u, v) parameters.
// A table of planes drives one parameterised test, which walks each section as a ring, from the
// end of one line to the start of the next. The remaining tests build their own factory and use
// its size, and the count of null reports, to follow who keeps the lines and how a missing plane
// is answered.
struct SectionRow {
  const char* name;
  KyrMathPoint origin;
  KyrMathDirection normal;
  int lines;
};

void PrintTo(const SectionRow& row, std::ostream* os) { *os << row.name; }

// The diagonal planes are x + y + z = c: c = 0 meets the cube only at the origin, c = 0.25 cuts
// three edges, and c = 1.5 passes through the midpoints of six. The tilted plane runs from z =
// 0.65 at y = 0 to z = 0.35 at y = 1, so it crosses just the four vertical edges.
const SectionRow kSections[] = {
    {"Misses", KyrMathPoint(0, 0, 2), KyrMathDirection(0, 0, 1), 0},
    {"CornerOnly", KyrMathPoint(0, 0, 0), KyrMathDirection(1, 1, 1), 0},
    {"HoldsFace", KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 4},
    {"AcrossVerticalEdges", KyrMathPoint(0, 0, 0.5), KyrMathDirection(0, 0, 1), 4},
    {"TiltedAcrossFourEdges", KyrMathPoint(0.5, 0.5, 0.5), KyrMathDirection(0, 0.3, 1), 4},
    {"CutsOneCorner", KyrMathPoint(0.25, 0, 0), KyrMathDirection(1, 1, 1), 3},
    {"Hexagon", KyrMathPoint(0.5, 0.5, 0.5), KyrMathDirection(1, 1, 1), 6},
};

class KyrIntersectBoxWithPlaneTest : public ::testing::TestWithParam<SectionRow> {
 protected:
  KyrGeoFactory factory_;
  const KyrMathBox box_{KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1)};
};

TEST_P(KyrIntersectBoxWithPlaneTest, Section_IsClosedCounterClockwisePolygon) {
  const SectionRow& row = GetParam();
  KyrPlane* plane = factory_.CreatePlane(row.origin, row.normal);
  ASSERT_NE(plane, nullptr);
  KyrIntersectBoxWithPlane op(&factory_, nullptr, plane, &box_);
  ASSERT_EQ(op.Run(), 0);
  ASSERT_EQ(op.GetNbResults(), row.lines);
  double area = 0.0;
  for (int i = 0; i < row.lines; ++i) {
    auto* line = dynamic_cast<KyrPLine*>(op.GetResult(i));
    ASSERT_NE(line, nullptr);
    // The index wraps, so the last line is compared with the first, which proves closure.
    auto* next = dynamic_cast<KyrPLine*>(op.GetResult((i + 1) % row.lines));
    const KyrSurParam end = line->GetEndParam(), start = next->GetStartParam();
    EXPECT_NEAR(end.GetU(), start.GetU(), 1e-9);
    EXPECT_NEAR(end.GetV(), start.GetV(), 1e-9);
    // Each line's points lie on the box's boundary.
    const KyrMathPoint p = plane->EvalPoint(line->GetStartParam());
    // Start points are enough, as each end was just matched to the next start.
    EXPECT_TRUE(box_.IsContaining(p, 1e-9));
    // Shoelace sum, twice the signed area: a unit square gives 2 counter-clockwise and -2
    // clockwise.
    area += line->GetStartParam().GetU() * end.GetV() - end.GetU() * line->GetStartParam().GetV();
  }
  // Without lines the sum stays 0, which the strict comparison would reject.
  if (row.lines > 0) {
    EXPECT_GT(area, 0.0);
  }
}

// Row names become test name suffixes, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(UnitCube, KyrIntersectBoxWithPlaneTest, ::testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrIntersectBoxWithPlaneLifeTest, TakenLinesStayAndOthersAreRemoved) {
  KyrGeoFactory factory;
  const KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0.5), KyrMathDirection(0, 0, 1));
  // Counted after the plane is made, so later differences are lines alone.
  const int before = factory.Size();
  KyrCurve* kept = nullptr;
  {
    KyrIntersectBoxWithPlane op(&factory, nullptr, plane, &box);
    ASSERT_EQ(op.Run(), 0);
    ASSERT_EQ(op.GetNbResults(), 4);
    EXPECT_EQ(factory.Size(), before + 4);
    ASSERT_EQ(op.Run(), 0);  // a second run replaces the lines of the first
    EXPECT_EQ(factory.Size(), before + 4);
    kept = op.GetResult(2);
    KyrOrxnullHooks::Reset();
    // Valid indices are 0 to 3; one past the end gives null and one report.
    EXPECT_EQ(op.GetResult(4), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
  // The operator has gone out of scope, taking three of its four lines with it.
  EXPECT_EQ(factory.Size(), before + 1);
  EXPECT_NE(kept, nullptr);
}

TEST(KyrIntersectBoxWithPlaneLifeTest, NoPlane_IsReportedAndMakesNoLine) {
  KyrGeoFactory factory;
  const KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrOrxnullHooks::Reset();
  KyrIntersectBoxWithPlane op(&factory, nullptr, nullptr, &box);
  // A result of 0 does not mean a section was found; the number of results tells that.
  EXPECT_EQ(op.Run(), 0);
  EXPECT_EQ(op.GetNbResults(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
