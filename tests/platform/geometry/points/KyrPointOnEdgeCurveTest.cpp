// Points on edge curves: their parameter on every curve of their edge curve, the checks of
// their creation, and the points on curves and on surfaces.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/geometry/curves/KyrEdgeCurveFixture.h"
#include "KyrEdgeCurveIterator.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrGeometricTypes.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"

namespace {
enum class Which { kEdgeCurve, kLine, kBottom, kFront, kMerged, kSecondLine };

struct Expected {
  Which curve;
  double param;
};

struct PoecRow {
  const char* name;
  bool onMerged;                // made on the merged curve instead of the edge curve
  std::vector<Expected> pairs;  // the pairs the point is made from
  KyrMathPoint position;
  std::vector<Expected> params;  // its parameter on each curve
};

void PrintTo(const PoecRow& row, std::ostream* os) { *os << row.name; }

class KyrPointOnEdgeCurveTest : public KyrCubeEdgeFixture,
                                public ::testing::WithParamInterface<PoecRow> {
 protected:
  void SetUp() override {
    KyrCubeEdgeFixture::SetUp();
    merged_ = MakeMerged();
  }
  KyrCurve* Pick(Which which) {
    switch (which) {
      case Which::kEdgeCurve:
        return edgeCurve_;
      case Which::kLine:
        return line_;
      case Which::kBottom:
        return onBottom_;
      case Which::kFront:
        return onFront_;
      case Which::kMerged:
        return merged_;
      case Which::kSecondLine:
        return secondLine_;
    }
    return nullptr;
  }
  KyrPointOnEdgeCurve* Make(const PoecRow& row) {
    std::vector<KyrCurve*> curves;
    std::vector<KyrCrvParam> params;
    for (const Expected& pair : row.pairs) {
      curves.push_back(Pick(pair.curve));
      params.push_back(KyrCrvParam(pair.param));
    }
    return factory_.CreatePointOnEdgeCurve(static_cast<int>(curves.size()), curves.data(),
                                           params.data(), row.onMerged ? merged_ : edgeCurve_);
  }
  KyrEdgeCurve* merged_ = nullptr;
};
}  // namespace

TEST_P(KyrPointOnEdgeCurveTest, Params_AreThePointsOnEveryCurve) {
  const PoecRow& row = GetParam();
  KyrPointOnEdgeCurve* point = Make(row);
  ASSERT_NE(point, nullptr);
  ExpectNear(point->GetMathPoint(), row.position);
  EXPECT_EQ(point->GetEdgeCurve(), row.onMerged ? merged_ : edgeCurve_);
  EXPECT_EQ(point->GetCurve(), point->GetEdgeCurve());
  for (const Expected& e : row.params) {
    KyrCrvParam param(-99);
    ASSERT_TRUE(point->GetParam(Pick(e.curve), param)) << static_cast<int>(e.curve);
    EXPECT_NEAR(param.GetParam(), e.param, 1e-15) << static_cast<int>(e.curve);
  }
  // On every curve of its edge curve the parameter stands for the point's position.
  KyrEdgeCurveIterator it(point->GetEdgeCurve());
  while (KyrCurve* curve = it.Next()) {
    KyrCrvParam param;
    ASSERT_TRUE(point->GetParam(curve, param));
    ExpectNear(curve->EvalPoint(param), row.position);
    EXPECT_TRUE(point->IsOnCurve(curve));
  }
  // The pairs are kept in the order given.
  ASSERT_EQ(point->GetNumberOfPairs(), static_cast<int>(row.pairs.size()));
  for (int i = 1; i <= point->GetNumberOfPairs(); ++i) {
    KyrCurve* curve = nullptr;
    KyrCrvParam param;
    ASSERT_TRUE(point->GetPair(i, curve, param));
    EXPECT_EQ(curve, Pick(row.pairs[i - 1].curve));
    EXPECT_EQ(param.GetParam(), row.pairs[i - 1].param);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrPointOnEdgeCurveTest,
    ::testing::Values(PoecRow{"OnTheLine",
                              false,
                              {{Which::kLine, 0.25}},
                              KyrMathPoint(0.25, 0, 0),
                              {{Which::kEdgeCurve, 0.25},
                               {Which::kLine, 0.25},
                               {Which::kBottom, 0.25},
                               {Which::kFront, 0.75}}},
                      PoecRow{"OnTwoPCurves",
                              false,
                              {{Which::kBottom, 0.5}, {Which::kFront, 0.5}},
                              KyrMathPoint(0.5, 0, 0),
                              {{Which::kEdgeCurve, 0.5}, {Which::kLine, 0.5}}},
                      PoecRow{
                          "OnTheReversedPCurveAtItsStart",
                          false,
                          {{Which::kFront, 0.0}},
                          KyrMathPoint(1, 0, 0),
                          {{Which::kEdgeCurve, 1.0}, {Which::kBottom, 1.0}, {Which::kLine, 1.0}}},
                      PoecRow{"OnANestedCurve",
                              true,
                              {{Which::kSecondLine, 0.75}},
                              KyrMathPoint(0.5, 0, 0),
                              {{Which::kMerged, 0.25},
                               {Which::kEdgeCurve, 0.5},
                               {Which::kLine, 0.5},
                               {Which::kFront, 0.5}}},
                      PoecRow{"OnTheEdgeCurveItself",
                              false,
                              {{Which::kEdgeCurve, 0.125}, {Which::kFront, 0.875}},
                              KyrMathPoint(0.125, 0, 0),
                              {{Which::kBottom, 0.125}}}),
    [](const ::testing::TestParamInfo<PoecRow>& info) { return std::string(info.param.name); });

using KyrPointOnEdgeCurveCreationTest = KyrCubeEdgeFixture;

TEST_F(KyrPointOnEdgeCurveCreationTest, Creation_RefusesPairsThatAreNotOnePointOfTheEdgeCurve) {
  KyrLine* elsewhere = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  const KyrCrvParam half(0.5);
  EXPECT_EQ(factory_.CreatePointOnEdgeCurve(elsewhere, half, edgeCurve_), nullptr);
  EXPECT_EQ(
      factory_.CreatePointOnEdgeCurve(onBottom_, half, onFront_, KyrCrvParam(0.4), edgeCurve_),
      nullptr);  // 0.1 apart
  EXPECT_EQ(factory_.CreatePointOnEdgeCurve(onBottom_, half, onBottom_, half, edgeCurve_),
            nullptr);  // the same curve twice
  EXPECT_EQ(factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(2e7), edgeCurve_), nullptr);
  KyrCurve* curves[17];
  KyrCrvParam params[17];
  for (int i = 0; i < 17; ++i) {
    curves[i] = line_;
    params[i] = half;
  }
  EXPECT_EQ(factory_.CreatePointOnEdgeCurve(0, curves, params, edgeCurve_), nullptr);
  EXPECT_EQ(factory_.CreatePointOnEdgeCurve(17, curves, params, edgeCurve_), nullptr);
  // Two pairs within the resolution of each other stand for one point.
  EXPECT_NE(
      factory_.CreatePointOnEdgeCurve(onBottom_, half, onFront_, KyrCrvParam(0.5004), edgeCurve_),
      nullptr);
  NullReportCounter reports;
  EXPECT_EQ(factory_.CreatePointOnEdgeCurve(line_, half, nullptr), nullptr);
  EXPECT_EQ(factory_.CreatePointOnEdgeCurve(nullptr, half, edgeCurve_), nullptr);
  EXPECT_EQ(reports.Count(), 2);
}

// Two pairs a resolution apart, give or take the rounding of their coordinates, stand for one
// point, as the engine reads "within the resolution" when it merges them (refused, the merge of
// two confused ends exactly a resolution apart stopped); a tenth of a resolution beyond, two.
TEST_F(KyrPointOnEdgeCurveCreationTest, PairsAResolutionApart_AreOnePointWithinTheRounding) {
  const double resolution = factory_.GetResolution();
  const struct {
    double resolutions;  // how far the front p-curve's point stands from x = 0.5
    bool one;
  } rows[] = {{0.4, true}, {1.0, true}, {1.1, false}, {2.0, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.resolutions);
    // The front p-curve runs from x = 1 back to x = 0.
    const KyrCrvParam front(0.5 - row.resolutions * resolution);
    KyrPointOnEdgeCurve* made =
        factory_.CreatePointOnEdgeCurve(onBottom_, KyrCrvParam(0.5), onFront_, front, edgeCurve_);
    EXPECT_EQ(made != nullptr, row.one);
  }
}

TEST_F(KyrPointOnEdgeCurveCreationTest, GetParam_OfAForeignCurveAnswersFalse) {
  KyrPointOnEdgeCurve* point = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.5), edgeCurve_);
  ASSERT_NE(point, nullptr);
  KyrLine* elsewhere = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  KyrCrvParam param(7);
  EXPECT_FALSE(point->GetParam(elsewhere, param));
  EXPECT_FALSE(point->GetParam(nullptr, param));
  EXPECT_EQ(param.GetParam(), 7);
  EXPECT_FALSE(point->IsOnCurve(elsewhere));
  EXPECT_EQ(point->GetParam().GetParam(), 0.5);  // the parameter on the edge curve
}

// A pair added on another curve of the edge curve is held (with a reference on its curve) and
// answered as the point's own; a curve it already has a pair on, or a foreign curve, is refused.
TEST_F(KyrPointOnEdgeCurveCreationTest, AddPair_OnlyOnANewCurveOfTheEdgeCurve) {
  KyrPointOnEdgeCurve* point = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.5), edgeCurve_);
  ASSERT_NE(point, nullptr);
  KyrLine* elsewhere = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  const unsigned long before = onFront_->GetRefCount();
  EXPECT_TRUE(point->AddPair(onFront_, KyrCrvParam(0.25)));
  EXPECT_EQ(onFront_->GetRefCount(), before + 1);
  EXPECT_EQ(point->GetNumberOfPairs(), 2);
  KyrCrvParam param;
  EXPECT_TRUE(point->GetParam(onFront_, param));
  EXPECT_EQ(param.GetParam(), 0.25);  // its own pair, not the conversion (0.5)
  EXPECT_FALSE(point->AddPair(onFront_, KyrCrvParam(0.5)));
  EXPECT_FALSE(point->AddPair(line_, KyrCrvParam(0.5)));
  EXPECT_FALSE(point->AddPair(elsewhere, KyrCrvParam(0.5)));
  EXPECT_FALSE(point->AddPair(nullptr, KyrCrvParam(0.5)));
  EXPECT_EQ(point->GetNumberOfPairs(), 2);
  EXPECT_EQ(point->GetMathPoint().GetX(), 0.5);  // the first pair places the point
  factory_.Remove(point);
  EXPECT_EQ(onFront_->GetRefCount(), before);
}

TEST_F(KyrPointOnEdgeCurveCreationTest, Point_HoldsItsCurves) {
  const unsigned long before = onFront_->GetRefCount();
  KyrPointOnEdgeCurve* point =
      factory_.CreatePointOnEdgeCurve(onFront_, KyrCrvParam(0.5), edgeCurve_);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(onFront_->GetRefCount(), before + 1);
  factory_.Remove(point);
  EXPECT_EQ(onFront_->GetRefCount(), before);
}

TEST_F(KyrPointOnEdgeCurveCreationTest, BlankPoint_AnswersWithNullReports) {
  KyrPointOnEdgeCurve blank(nullptr);
  NullReportCounter reports;
  EXPECT_EQ(blank.GetMathPoint(), KyrMathPoint());
  KyrCrvParam param;
  EXPECT_FALSE(blank.GetParam(line_, param));
  KyrCurve* curve = nullptr;
  EXPECT_FALSE(blank.GetPair(1, curve, param));
  EXPECT_EQ(reports.Count(), 3);
  EXPECT_FALSE(blank.IsOnCurve(line_));
}

TEST_F(KyrPointOnEdgeCurveCreationTest, PointsOnCurveAndSurface_SitOnTheirSupports) {
  KyrPointOnCurve* onCurve = factory_.CreatePointOnCurve(onFront_, KyrCrvParam(0.25));
  ASSERT_NE(onCurve, nullptr);
  EXPECT_EQ(onCurve->GetCurve(), onFront_);
  ExpectNear(onCurve->GetMathPoint(), KyrMathPoint(0.75, 0, 0));
  KyrPointOnSurface* onSurface = factory_.CreatePointOnSurface(front_, KyrSurParam(0.5, 2));
  ASSERT_NE(onSurface, nullptr);
  EXPECT_EQ(onSurface->GetSurface(), front_);
  EXPECT_EQ(onSurface->GetSurParam(), KyrSurParam(0.5, 2));
  ExpectNear(onSurface->GetMathPoint(), KyrMathPoint(0.5, 0, 2));
  EXPECT_EQ(onSurface->GetBoundingBox(),
            KyrMathBox(onSurface->GetMathPoint(), onSurface->GetMathPoint()));
  EXPECT_EQ(factory_.CreatePointOnCurve(line_, KyrCrvParam(-2e7)), nullptr);
  EXPECT_EQ(factory_.CreatePointOnSurface(front_, KyrSurParam(0, 3e7)), nullptr);
  NullReportCounter reports;
  EXPECT_EQ(factory_.CreatePointOnCurve(nullptr, KyrCrvParam()), nullptr);
  EXPECT_EQ(factory_.CreatePointOnSurface(nullptr, KyrSurParam()), nullptr);
  KyrPointOnCurve blankOnCurve(nullptr);
  KyrPointOnSurface blankOnSurface(nullptr);
  EXPECT_EQ(blankOnCurve.GetMathPoint(), KyrMathPoint());
  EXPECT_EQ(blankOnSurface.GetMathPoint(), KyrMathPoint());
  EXPECT_EQ(reports.Count(), 4);
}
