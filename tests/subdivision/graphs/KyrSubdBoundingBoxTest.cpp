// The boxes of engine occurrences: the queries each kind answers or refuses, the S box's UV box
// and its 3D box computed once, the empty UV box, inflation, the overlap tests and the
// orientation check.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxDebug.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

namespace {

// Gives the id of the engine error that f throws, or 0 when f returns normally. An exception of
// another type passes through and fails the calling test.
unsigned CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrSubdInternalError& e) {
    return e.GetId();
  }
  return 0;
}

class KyrSubdBoundingBoxTest : public ::testing::Test {
 protected:
  // The overlap tests read the resolution of the engine-wide factory.
  void SetUp() override { SetFactory(&factory_); }
  // The factory is a member of the fixture, so the global pointer must be cleared before the
  // fixture dies.
  void TearDown() override { SetFactory(nullptr); }
  // On this plane, lengths in u and v equal lengths in x and y, so expected 3D sizes can be read
  // straight from the UV limits.
  KyrPlane* NewPlane() {
    return factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  }
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrSubdBoundingBoxTest, Queries_EachKindAnswersItsOwnAndRefusesTheOthers) {
  KyrSubdBoundingBoxUV uv(KyrSurLimits(0, 0, 1, 1), NewPlane());
  EXPECT_EQ(CodeOf([&] { uv.GetBoxS(); }), 0x20002u);
  EXPECT_EQ(uv.GetBoxUV(), &uv);
  EXPECT_EQ(uv.CastToBoxUV(), &uv);

  KyrSubdBoundingBoxXYZ xyz{KyrMathBox()};
  EXPECT_EQ(xyz.GetBoxXYZ(), &xyz);
  // The cast answers null for the wrong kind, where GetBoxUV on the same object throws.
  EXPECT_EQ(xyz.CastToBoxUV(), nullptr);
  EXPECT_EQ(CodeOf([&] { xyz.GetBoxS(); }), 0x20002u);
  EXPECT_EQ(CodeOf([&] { xyz.GetBoxUV(); }), 0x20002u);

  KyrSubdBoundingBoxS s(nullptr, nullptr);
  EXPECT_EQ(s.GetBoxS(), &s);
  EXPECT_EQ(s.CastToBoxUV(), nullptr);
  // Null here means that no UV box has been set; unlike the XYZ box, an S box does not refuse this
  // query.
  EXPECT_EQ(s.GetBoxUV(), nullptr);
}

TEST_F(KyrSubdBoundingBoxTest, BoxS_ItsThreeDBoxIsTheUVBoxsComputedOnce) {
  KyrSubdBoundingBoxS s(nullptr, nullptr);
  EXPECT_EQ(s.GetBoxXYZ(), nullptr);
  // Not deleted here, because the S box takes ownership in SetBoxUV. The limits are given as low
  // u, low v, high u, high v.
  auto* uv = new KyrSubdBoundingBoxUV(KyrSurLimits(0, 0, 2, 3), NewPlane());
  s.SetBoxUV(uv);
  EXPECT_EQ(s.GetBoxUV(), uv);
  KyrSubdBoundingBoxXYZ* first = s.GetBoxXYZ();
  ASSERT_NE(first, nullptr);
  // Comparing pointers shows that the second call computes nothing new and that both boxes lead to
  // the same 3D object.
  EXPECT_EQ(s.GetBoxXYZ(), first);
  EXPECT_EQ(uv->GetBoxXYZ(), first);
  const KyrMathBox& box = first->GetBox();
  EXPECT_DOUBLE_EQ(box.GetHigh().GetX() - box.GetLow().GetX(), 2.0);
  EXPECT_DOUBLE_EQ(box.GetHigh().GetY() - box.GetLow().GetY(), 3.0);
  s.SetBoxUV(new KyrSubdBoundingBoxUV());  // the former UV box is destroyed with its 3D box
  // From here uv and first point to destroyed objects, so the check goes through s alone.
  EXPECT_TRUE(s.GetBoxXYZ()->GetBox().IsEmpty());
}

TEST_F(KyrSubdBoundingBoxTest, EmptyBox_HasAnEmptyThreeDBoxAndDrawsNothing) {
  KyrSubdBoundingBoxUV empty;
  EXPECT_EQ(empty.IsEmpty(), KyrSubdBooleanTrue);
  EXPECT_EQ(empty.GetSurface(), nullptr);
  // An empty UV box still gives a 3D box object, itself empty, so the result can be dereferenced.
  ASSERT_NE(empty.ComputeBoxXYZ(), nullptr);
  EXPECT_TRUE(empty.ComputeBoxXYZ()->GetBox().IsEmpty());
  EXPECT_NO_THROW(empty.Visu(0, 1, 0));
  KyrSubdBoundingBoxUV full(KyrSurLimits(0, 0, 1, 1), NewPlane());
  EXPECT_EQ(full.IsEmpty(), KyrSubdBooleanFalse);
}

TEST_F(KyrSubdBoundingBoxTest, Inflate_WidensTheLimitsAndForgetsTheThreeDBox) {
  KyrSubdBoundingBoxUV uv(KyrSurLimits(0, 0, 1, 1), NewPlane());
  // Computed before inflating so that there is a 3D box to forget; without it the HasBoxXYZ check
  // would prove nothing.
  KyrSubdBoundingBoxXYZ* before = uv.ComputeBoxXYZ();
  ASSERT_NE(before, nullptr);
  uv.Inflate(0.5);
  EXPECT_FALSE(uv.HasBoxXYZ());
  double lowU, lowV, highU, highV;
  uv.GetLimits().GetExtremities(lowU, lowV, highU, highV);
  // Each limit moves outwards by the full 0.5: 0 becomes -0.5 and 1 becomes 1.5, so the recomputed
  // 3D box is 2 wide.
  EXPECT_DOUBLE_EQ(lowU, -0.5);
  EXPECT_DOUBLE_EQ(highV, 1.5);
  const KyrMathBox& box = uv.ComputeBoxXYZ()->GetBox();
  EXPECT_DOUBLE_EQ(box.GetHigh().GetX() - box.GetLow().GetX(), 2.0);
  EXPECT_EQ(uv.IsContaining(KyrSurParam(1.4, -0.4), 0.0), KyrSubdBooleanTrue);
  EXPECT_EQ(uv.IsContaining(KyrSurParam(1.6, 0.0), 0.0), KyrSubdBooleanFalse);
  // u = 1.6 is 0.1 beyond the high limit of 1.5, which a tolerance of 0.2 covers.
  EXPECT_EQ(uv.IsContaining(KyrSurParam(1.6, 0.0), 0.2), KyrSubdBooleanTrue);
}

TEST_F(KyrSubdBoundingBoxTest, IsIntersecting_CloserThanTenResolutionsMeetsANullOtherIsUnset) {
  // All the boxes share one plane, so a gap between their limits is the same gap in 3D.
  KyrPlane* plane = NewPlane();
  const double r = GetFactoryResolution();
  KyrSubdBoundingBoxUV a(KyrSurLimits(0, 0, 1, 1), plane);
  KyrSubdBoundingBoxUV near(KyrSurLimits(1 + 5 * r, 0, 2, 1), plane);
  KyrSubdBoundingBoxUV far(KyrSurLimits(1.5, 0, 2, 1), plane);
  // The gap is 5 resolutions, under the limit of ten; for the far box it is 0.5.
  EXPECT_EQ(a.IsIntersecting(&near), KyrSubdBooleanTrue);
  EXPECT_EQ(a.IsIntersecting(&far), KyrSubdBooleanFalse);
  // The gap of 0.5 exceeds the tolerance of 0.1, so the limits alone already decide.
  EXPECT_EQ(a.IsIntersectingWithTolerance(&far, 0.1), KyrSubdBooleanFalse);
  // Limits that meet within the tolerance still have to meet at the 3D resolution.
  EXPECT_EQ(a.IsIntersectingWithTolerance(&far, 1.0), KyrSubdBooleanFalse);
  // The same pair that IsIntersecting accepts is refused here: 5 resolutions pass the UV tolerance
  // of 1.0 but not the 3D test at one resolution.
  EXPECT_EQ(a.IsIntersectingWithTolerance(&near, 1.0), KyrSubdBooleanFalse);
  KyrSubdBoundingBoxUV touching(KyrSurLimits(1, 0, 2, 1), plane);
  EXPECT_EQ(a.IsIntersectingWithTolerance(&touching, 1.0), KyrSubdBooleanTrue);
  // The report count is global, so only its growth is compared: one report for each of the two
  // null calls.
  const long reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(a.IsIntersecting(nullptr), KyrSubdBooleanUnset);
  EXPECT_EQ(a.IsIntersectingWithTolerance(nullptr, 1.0), KyrSubdBooleanUnset);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 2);
}

struct OrientationRow {
  const char* name;
  int value;
  // 0 is free to mark a throw because the accepted inputs answer 1, -1 or 2.
  int expected;  // 0: throws 0x20006
};
// googletest finds this overload and prints the row's name instead of its raw bytes.
void PrintTo(const OrientationRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdCheckOrientationTest : public ::testing::TestWithParam<OrientationRow> {};

// An answer of 2 cannot be checked a second time, since 2 is refused as an input.
TEST_P(KyrSubdCheckOrientationTest, CheckOrientation_KeepsSidesAndReadsZeroAsUnset) {
  const OrientationRow& row = GetParam();
  if (row.expected == 0) {
    EXPECT_EQ(CodeOf([&] { KyrSubdCheckOrientation(row.value); }), 0x20006u);
  } else {
    EXPECT_EQ(KyrSubdCheckOrientation(row.value), row.expected);
  }
}

// The names become parts of the test names, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, KyrSubdCheckOrientationTest,
                         ::testing::Values(OrientationRow{"Same", 1, 1},
                                           OrientationRow{"Opposite", -1, -1},
                                           OrientationRow{"ZeroIsUnset", 0, 2},
                                           OrientationRow{"UnsetRefused", 2, 0},
                                           OrientationRow{"ThreeRefused", 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The display of a UV box: with mode 1 a plane at each of the corners (low, low) and
// (high, high), then each side longer than the resolution as a p-line on the surface, in the
// order low v, high u, high v, low u. The implicit-event switch comes back as it was. Without
// an engine factory nothing is drawn and the null report hears of it.
TEST_F(KyrSubdBoundingBoxTest, Visu_DrawsTheCornersPlanesAndTheLongSides) {
  struct Row {
    double highV;
    int mode;
    int planes;
    int lines;
  };
  KyrSubdVisuGarbage* holder = GetVisuGarbage(4);
  // Objects left by earlier drawing would upset the counts and indices below.
  holder->Flush();
  // With high v at 0 the two sides along v shrink to points, which leaves 2 lines of 4. The mode 1
  // row expects 2 planes and 4 lines, 6 objects.
  for (const Row& row : {Row{1, 0, 0, 4}, Row{1, 1, 2, 4}, Row{0, 0, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << "high v " << row.highV << " mode " << row.mode);
    KyrPlane* plane = NewPlane();
    KyrSubdBoundingBoxUV uv(KyrSurLimits(0, 0, 2, row.highV), plane);
    ASSERT_FALSE(KyrOrxDebug::EventsOnImplicit());
    uv.Visu(4, row.mode, 7);
    EXPECT_FALSE(KyrOrxDebug::EventsOnImplicit());
    ASSERT_EQ(holder->GetCount(), row.planes + row.lines);
    for (int i = 0; i < row.planes; ++i) {
      auto* corner = dynamic_cast<KyrPlane*>(holder->Get(i));
      ASSERT_NE(corner, nullptr);
      const KyrMathPoint expected = i == 0 ? KyrMathPoint(0, 0, 0) : KyrMathPoint(2, row.highV, 0);
      EXPECT_LT(corner->EvalPoint(KyrSurParam(0, 0)).DistanceTo(expected), 1e-9) << "plane " << i;
    }
    // The sides run round the rectangle in drawing order, each starting where the one before ends.
    const KyrSurParam ends[4][2] = {{KyrSurParam(0, 0), KyrSurParam(2, 0)},
                                    {KyrSurParam(2, 0), KyrSurParam(2, row.highV)},
                                    {KyrSurParam(2, row.highV), KyrSurParam(0, row.highV)},
                                    {KyrSurParam(0, row.highV), KyrSurParam(0, 0)}};
    int side = 0;
    for (int i = row.planes; i < holder->GetCount(); ++i, ++side) {
      // In the flat row the second line drawn is the high v side, so side jumps from 1 to 2 and
      // its start is expected at (2, 0).
      if (row.lines == 2 && side == 1) side = 2;  // the sides along v have no length
      auto* line = dynamic_cast<KyrPLine*>(holder->Get(i));
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->GetSurface(), plane);
      const KyrMathPoint start = plane->EvalPoint(ends[side][0]);
      EXPECT_LT(plane->EvalPoint(line->GetStartParam()).DistanceTo(start), 1e-9) << "side " << side;
    }
    // Each row counts from an empty holder.
    holder->Flush();
  }
  KyrSubdBoundingBoxUV uv(KyrSurLimits(0, 0, 2, 1), NewPlane());
  SetFactory(nullptr);
  const long reports = KyrOrxnullHooks::Count();
  uv.Visu(4, 1, 0);
  // One report for the whole call, not one per corner or side.
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_EQ(holder->GetCount(), 0);
  // Put back so that uv is destroyed with the factory still set; TearDown clears it afterwards.
  SetFactory(&factory_);
}
