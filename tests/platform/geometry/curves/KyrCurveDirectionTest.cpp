// The same-direction query between two curves: the edge-curve relations first, then straight
// curves by their tangents, circles (circular p-lines too) about one axis by their turning
// normals, p-lines of one surface by their steps; refusals and what is not built.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurveFixture.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrLimitedCurve.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrPLine.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"
#include "KyrTestBumpedSegment.h"
#include "KyrTestOwedMembers.h"

namespace {
// Checks the sign that IsSameDirection gives for pairs of curves: 1 for the same sense, -1 for
// opposite senses, 0 where there is no common direction. The fixture makes members of the cube
// edge fixture public, so that the free functions below can fetch or build a curve from it. A row
// names two such functions and the expected sign; the parameterized test calls them on its own
// fixture and asks the question both ways round. The remaining tests use the same fixture directly
// for a null curve, for helices and for curves compared where they meet.
class KyrCurveDirectionFixture : public KyrCubeEdgeFixture {
 public:
  using KyrCubeEdgeFixture::bottom_;
  using KyrCubeEdgeFixture::edgeCurve_;
  using KyrCubeEdgeFixture::factory_;
  using KyrCubeEdgeFixture::front_;
  using KyrCubeEdgeFixture::line_;
  using KyrCubeEdgeFixture::onBottom_;
  using KyrCubeEdgeFixture::onFront_;
  // Built on first use and kept, because a row may reach it twice: MergedAndItsReversedLine asks
  // for the merged curve and then for secondLine(), and both must belong to the same edge curve.
  KyrEdgeCurve* Merged() { return merged_ ? merged_ : (merged_ = MakeMerged()); }
  // The comma operator makes Merged() run before secondLine_ is read, so a row may ask for this
  // line without having built the merged curve itself.
  KyrLine* secondLine() { return Merged(), secondLine_; }

 private:
  KyrEdgeCurve* merged_ = nullptr;
};

struct DirectionRow {
  const char* name;
  // A function and not a curve, since the rows exist apart from any fixture and the curves can
  // only be made inside a running test.
  std::function<KyrCurve*(KyrCurveDirectionFixture&)> first;
  std::function<KyrCurve*(KyrCurveDirectionFixture&)> second;
  short expected;
};
void PrintTo(const DirectionRow& row, std::ostream* os) { *os << row.name; }
// The fixture is not a TestWithParam, so the parameter comes in through WithParamInterface, which
// lets TEST_P and TEST_F share one fixture.
class KyrCurveDirectionTest : public KyrCurveDirectionFixture,
                              public ::testing::WithParamInterface<DirectionRow> {};

using F = KyrCurveDirectionFixture;
KyrCurve* Line(F& f) { return f.line_; }
KyrCurve* OnBottom(F& f) { return f.onBottom_; }
KyrCurve* OnFront(F& f) { return f.onFront_; }
KyrCurve* EdgeCurve(F& f) { return f.edgeCurve_; }
KyrCurve* Merged(F& f) { return f.Merged(); }
KyrCurve* SecondLine(F& f) { return f.secondLine(); }
KyrCurve* BackwardsLine(F& f) {
  return f.factory_.CreateLine(KyrMathPoint(5, 1, 1), KyrMathPoint(3, 1, 1));
}
// The step (1, 5, 0) is far from parallel to the x axis but keeps a positive x part, so against a
// line along x the sign is still 1; only a right angle gives 0.
KyrCurve* SlantedLine(F& f) {
  return f.factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 5, 0));
}
KyrCurve* OrthogonalLine(F& f) {
  return f.factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
}
KyrCurve* CircleUp(F& f) {
  return f.factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
}
// Moving the centre along z keeps the axis the same line, so this circle is still coaxial with
// CircleUp.
KyrCurve* CircleUpHigher(F& f) {
  return f.factory_.CreateCircle(KyrMathPoint(0, 0, 4), KyrMathDirection(0, 0, 1), 1.0);
}
// Same normal as CircleUp but an axis through x = 3: parallel axes that do not coincide give 0.
KyrCurve* CircleAside(F& f) {
  return f.factory_.CreateCircle(KyrMathPoint(3, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
}
KyrCurve* CircleDown(F& f) {
  return f.factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, -1), 1.0);
}
// Circles and circular p-lines about the z axis, and rulings and helices of cylinders.
KyrCylinder* Cylinder(F& f, bool leftHanded = false) {
  KyrMathAxis axis;
  // Only the third vector flips for a left-handed frame. The angle still turns from x to y, so a
  // parallel turns about +z in both frames, and a sense read from the frame's third vector would
  // be wrong.
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, leftHanded ? -1 : 1));
  return f.factory_.CreateCylinder(axis, 1.0);
}
KyrCurve* ParallelOfACylinder(F& f) {
  // The first parameter runs from 0 to 1 while the second stays at 2, which makes this p-line a
  // circle arc and not a helix.
  return f.factory_.CreatePLine(Cylinder(f), KyrSurParam(0, 2), KyrSurParam(1, 2));
}
KyrCurve* ParallelOfALeftHandedCylinder(F& f) {
  return f.factory_.CreatePLine(Cylinder(f, true), KyrSurParam(0, 2), KyrSurParam(1, 2));
}
KyrCurve* ParallelOfACylinderBackwards(F& f) {
  return f.factory_.CreatePLine(Cylinder(f), KyrSurParam(1, 2), KyrSurParam(0, 2));
}
KyrCurve* EdgeCurveReversedOverACircle(F& f) {
  // The map s = -t + 0.5 has a negative factor, so the edge curve runs against its circle and
  // turns about -z.
  return f.factory_.CreateEdgeCurve(CircleUp(f), KyrMapX(-1.0, 0.5));
}
// The meridian of the unit sphere through x = 1 climbing to the north pole, and the circle of
// the plane y = 0 that turns from x to z.
KyrCurve* MeridianOfASphere(F& f) {
  return f.factory_.CreatePLine(f.factory_.CreateSphere(KyrMathPoint(0, 0, 0), 1.0),
                                KyrSurParam(0, 0), KyrSurParam(0, 1));
}
KyrCurve* CircleAboutMinusY(F& f) {
  // Turning from x to z means the normal x × z = (0, -1, 0), hence the minus sign.
  return f.factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, -1, 0), 1.0);
}
KyrCurve* RulingOfACylinder(F& f) {
  // With the angle fixed at 0.5 the p-line is straight and climbs along z, so it is compared by
  // tangent with DownwardsLine, which goes from z = 3 to z = 1.
  return f.factory_.CreatePLine(Cylinder(f), KyrSurParam(0.5, 0), KyrSurParam(0.5, 1));
}
KyrCurve* DownwardsLine(F& f) {
  return f.factory_.CreateLine(KyrMathPoint(0, 0, 3), KyrMathPoint(0, 0, 1));
}
}  // namespace

TEST_P(KyrCurveDirectionTest, SameDirection_AnswersTheDocumentedSign) {
  const DirectionRow& row = GetParam();
  KyrCurve* a = row.first(*this);
  KyrCurve* b = row.second(*this);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->IsSameDirection(b), row.expected);
  // The relation is symmetric.
  EXPECT_EQ(b->IsSameDirection(a), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCurveDirectionTest,
    ::testing::Values(
        DirectionRow{"Itself", &Line, &Line, 1},
        DirectionRow{"EdgeCurveAndItsReference", &EdgeCurve, &Line, 1},
        DirectionRow{"EdgeCurveAndAMemberWithItsSense", &EdgeCurve, &OnBottom, 1},
        DirectionRow{"EdgeCurveAndAMemberAgainstIt", &EdgeCurve, &OnFront, -1},
        DirectionRow{"MergedAndANestedMemberAgainstIt", &Merged, &OnFront, -1},
        DirectionRow{"MergedAndItsReversedLine", &Merged, &SecondLine, -1},
        DirectionRow{"TwoMembersOfOneEdgeCurve", &OnBottom, &OnFront, -1},
        DirectionRow{"ParallelLinesApart", &Line, &BackwardsLine, -1},
        DirectionRow{"PLineAndAParallelLine", &OnBottom, &BackwardsLine, -1},
        DirectionRow{"EdgeCurveAndAForeignLine", &EdgeCurve, &BackwardsLine, -1},
        DirectionRow{"SlantedButNotOrthogonal", &Line, &SlantedLine, 1},
        DirectionRow{"Orthogonal", &Line, &OrthogonalLine, 0},
        DirectionRow{"CoaxialCirclesSameSense", &CircleUp, &CircleUpHigher, 1},
        DirectionRow{"CoaxialCirclesOppositeSense", &CircleUp, &CircleDown, -1},
        DirectionRow{"CircleAndAParallel", &CircleUp, &ParallelOfACylinder, 1},
        DirectionRow{"CircleAndAParallelOfALeftHandedFrame", &CircleUp,
                     &ParallelOfALeftHandedCylinder, 1},
        DirectionRow{"CircleAndAParallelBackwards", &CircleUp, &ParallelOfACylinderBackwards, -1},
        DirectionRow{"ReversedEdgeCurveAndAParallel", &EdgeCurveReversedOverACircle,
                     &ParallelOfACylinder, -1},
        DirectionRow{"MeridianAndACircleOfItsPlane", &MeridianOfASphere, &CircleAboutMinusY, 1},
        DirectionRow{"MeridianAndACircleAboutAnotherAxis", &MeridianOfASphere, &CircleUp, 0},
        DirectionRow{"CirclesAboutParallelAxesApart", &CircleUp, &CircleAside, 0},
        DirectionRow{"RulingAndALineAgainstIt", &RulingOfACylinder, &DownwardsLine, -1},
        DirectionRow{"CircleAndALine", &CircleUp, &Line, 0},
        DirectionRow{"ParallelAndARuling", &ParallelOfACylinder, &RulingOfACylinder, 0}),
    [](const ::testing::TestParamInfo<DirectionRow>& info) {
      // The row names become test names, so they must be unique and hold only letters, digits or
      // underscores.
      return std::string(info.param.name);
    });

using KyrCurveDirectionMiscTest = KyrCurveDirectionFixture;

TEST_F(KyrCurveDirectionMiscTest, NullCurve_AnswersZeroWithANullReport) {
  // Must exist before the call so that it can count the report the call makes.
  NullReportCounter reports;
  EXPECT_EQ(line_->IsSameDirection(nullptr), 0);
  EXPECT_EQ(reports.Count(), 1);
}

// Two p-lines of one surface compare their steps in (u, v), through the maps of edge curves.
TEST_F(KyrCurveDirectionMiscTest, HelicesOfOneCylinder_CompareTheirSteps) {
  // One cylinder for all three p-lines: the comparison of steps applies to p-lines of the same
  // surface.
  KyrCylinder* cylinder = Cylinder(*this);
  KyrPLine* up = factory_.CreatePLine(cylinder, KyrSurParam(0, 0), KyrSurParam(2, 1));
  KyrPLine* down = factory_.CreatePLine(cylinder, KyrSurParam(3, 2), KyrSurParam(1, 1));
  // The steps are (2, 1) for up, (-2, -1) for down and (-1, 2) here. Their products with up are -5
  // and -2 + 2 = 0, which gives the signs -1 and 0 expected below.
  KyrPLine* across = factory_.CreatePLine(cylinder, KyrSurParam(3, 0), KyrSurParam(2, 2));
  // The map s = -t + 1 turns the step of down into (2, 1), the same as up.
  KyrEdgeCurve* reversed = factory_.CreateEdgeCurve(down, KyrMapX(-1.0, 1.0));
  ASSERT_TRUE(up && down && across && reversed);
  // Called after the curves are built, so that the final check speaks for the direction queries
  // alone.
  ForgetOwedMembersMet();
  EXPECT_EQ(up->IsSameDirection(down), -1);
  EXPECT_EQ(up->IsSameDirection(reversed), 1);
  EXPECT_EQ(reversed->IsSameDirection(up), 1);
  EXPECT_EQ(up->IsSameDirection(across), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Curves of other kinds are compared where they meet: a helix against the same helix of
// another cylinder and against itself backwards; a curve of a kind of its own against a line
// that it meets at its middle but leaves at its quarters; a limited curve as its basis.
TEST_F(KyrCurveDirectionMiscTest, OtherCurves_ComparedWhereTheyMeet) {
  // Each call of Cylinder makes a new surface, so these helices cannot be compared as p-lines of
  // one surface although they lie on the same points.
  KyrPLine* helix = factory_.CreatePLine(Cylinder(*this), KyrSurParam(0, 0), KyrSurParam(2, 1));
  KyrPLine* same = factory_.CreatePLine(Cylinder(*this), KyrSurParam(0, 0), KyrSurParam(2, 1));
  KyrPLine* backwards = factory_.CreatePLine(Cylinder(*this), KyrSurParam(2, 1), KyrSurParam(0, 0));
  auto* bumped = new KyrTestBumpedSegment(&factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                          KyrMathVector(0, 1, 0), 0.1);
  // Runs from x = -1 to x = 2 and so covers the whole segment from 0 to 1; the 0 expected below
  // comes from the bump of 0.1 and not from a line that ends too soon.
  KyrLine* along = factory_.CreateLine(KyrMathPoint(-1, 0, 0), KyrMathPoint(2, 0, 0));
  ASSERT_TRUE(helix && same && backwards && along);
  // The middle half of the helix, which keeps the sense of its basis, so the signs match those of
  // the full helix.
  KyrCrvLimits stretch(KyrCrvParam(0.25), KyrCrvParam(0.75));
  auto* limited = new KyrLimitedCurve(&factory_, helix, stretch);
  ForgetOwedMembersMet();
  EXPECT_EQ(helix->IsSameDirection(same), 1);
  EXPECT_EQ(same->IsSameDirection(helix), 1);
  EXPECT_EQ(helix->IsSameDirection(backwards), -1);
  EXPECT_EQ(bumped->IsSameDirection(along), 0) << "the bump leaves the line at its quarters";
  EXPECT_EQ(limited->IsSameDirection(backwards), -1);
  EXPECT_EQ(backwards->IsSameDirection(limited), -1);
  EXPECT_EQ(limited->IsSameDirection(helix), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}
