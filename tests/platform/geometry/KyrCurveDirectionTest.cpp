// The same-direction query between two curves: the edge-curve relations first, then straight
// curves by their tangents, coaxial circles by their normals; refusals and what is not built.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrCircle.h"
#include "KyrEdgeCurveFixture.h"
#include "KyrGeoTestSupport.h"
#include "KyrTopObjInternalError.h"

namespace {
// Rows of curve pairs are run through IsSameDirection in both orders and compared with an expected
// sign, 1, -1 or 0. The fixture republishes the inherited cube-edge members so that the free
// functions below can reach them, and it builds the merged edge curve on first use. The rows hold
// functions instead of curves, because the parameter list is made outside any fixture object; the
// test body calls them once its own fixture exists. Separate tests take the answers outside the
// table: a null curve, and pairs that throw.
class KyrCurveDirectionFixture : public KyrCubeEdgeFixture {
 public:
  using KyrCubeEdgeFixture::bottom_;
  using KyrCubeEdgeFixture::edgeCurve_;
  using KyrCubeEdgeFixture::factory_;
  using KyrCubeEdgeFixture::front_;
  using KyrCubeEdgeFixture::line_;
  using KyrCubeEdgeFixture::onBottom_;
  using KyrCubeEdgeFixture::onFront_;
  // The result is kept, so a row that asks for the merged curve and then for secondLine() gets
  // both from one build. Without the cache the second call would run MakeMerged again, and the two
  // curves of the row could belong to different edge curves.
  KyrEdgeCurve* Merged() { return merged_ ? merged_ : (merged_ = MakeMerged()); }
  // The comma operator runs Merged() first and discards its result, so secondLine_ is read after
  // the build whichever function a row calls first.
  KyrLine* secondLine() { return Merged(), secondLine_; }

 private:
  KyrEdgeCurve* merged_ = nullptr;
};

// One pair and its answer: 1 for the same sense, -1 for opposite senses, 0 for orthogonal
// tangents.
struct DirectionRow {
  const char* name;
  std::function<KyrCurve*(KyrCurveDirectionFixture&)> first;
  std::function<KyrCurve*(KyrCurveDirectionFixture&)> second;
  short expected;
};
void PrintTo(const DirectionRow& row, std::ostream* os) { *os << row.name; }
class KyrCurveDirectionTest : public KyrCurveDirectionFixture,
                              public ::testing::WithParamInterface<DirectionRow> {};

using F = KyrCurveDirectionFixture;
KyrCurve* Line(F& f) { return f.line_; }
KyrCurve* OnBottom(F& f) { return f.onBottom_; }
KyrCurve* OnFront(F& f) { return f.onFront_; }
KyrCurve* EdgeCurve(F& f) { return f.edgeCurve_; }
KyrCurve* Merged(F& f) { return f.Merged(); }
KyrCurve* SecondLine(F& f) { return f.secondLine(); }
// Runs from x = 5 down to x = 3, so its direction is (-1, 0, 0).
KyrCurve* BackwardsLine(F& f) {
  return f.factory_.CreateLine(KyrMathPoint(5, 1, 1), KyrMathPoint(3, 1, 1));
}
KyrCurve* SlantedLine(F& f) {
  return f.factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 5, 0));
}
// The second argument is a direction here, not an end point as in the lines above.
KyrCurve* OrthogonalLine(F& f) {
  return f.factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
}
KyrCurve* CircleUp(F& f) {
  return f.factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
}
// Same axis and normal as CircleUp with the centre 4 higher, so the pair is coaxial without being
// coplanar.
KyrCurve* CircleUpHigher(F& f) {
  return f.factory_.CreateCircle(KyrMathPoint(0, 0, 4), KyrMathDirection(0, 0, 1), 1.0);
}
KyrCurve* CircleDown(F& f) {
  return f.factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, -1), 1.0);
}
}  // namespace

TEST_P(KyrCurveDirectionTest, SameDirection_AnswersTheDocumentedSign) {
  const DirectionRow& row = GetParam();
  KyrCurve* a = row.first(*this);
  KyrCurve* b = row.second(*this);
  // ASSERT ends the test here, since both curves are dereferenced below.
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->IsSameDirection(b), row.expected);
  // The relation is symmetric.
  EXPECT_EQ(b->IsSameDirection(a), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCurveDirectionTest,
    ::testing::Values(DirectionRow{"Itself", &Line, &Line, 1},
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
                      DirectionRow{"CoaxialCirclesOppositeSense", &CircleUp, &CircleDown, -1}),
    [](const ::testing::TestParamInfo<DirectionRow>& info) {
      return std::string(info.param.name);
    });

using KyrCurveDirectionMiscTest = KyrCurveDirectionFixture;

// The 0 equals the answer for orthogonal curves; the null report is what tells the two cases
// apart. The counter must exist before the call, as its construction resets the count.
TEST_F(KyrCurveDirectionMiscTest, NullCurve_AnswersZeroWithANullReport) {
  NullReportCounter reports;
  EXPECT_EQ(line_->IsSameDirection(nullptr), 0);
  EXPECT_EQ(reports.Count(), 1);
}

TEST_F(KyrCurveDirectionMiscTest, CircleAgainstALine_IsNotBuiltYet) {
  KyrCurve* circle = CircleUp(*this);
  EXPECT_THROW(circle->IsSameDirection(line_), KyrTopObjInternalError);
  // Circles about different axes are not answered by the coaxial rule either.
  KyrCurve* aside = factory_.CreateCircle(KyrMathPoint(3, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  // The normals are parallel, but the axes lie 3 apart in x, so equal normals alone do not give an
  // answer.
  EXPECT_THROW(circle->IsSameDirection(aside), KyrTopObjInternalError);
}
