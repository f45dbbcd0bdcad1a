// The signed curvature whose zeros are inflection points, and the inflection operator object.

#include <gtest/gtest.h>

#include <cstdint>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrGeoFactory.h"
#include "KyrInflectionPointsCurve.h"
#include "KyrLine.h"
#include "KyrMathCurvFunc1D.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModel.h"

namespace {
class UpNormal : public KyrMathNormalProvider {
 public:
  void GetNormal(const KyrMathPoint&, KyrMathVector& normal) const override {
    normal = KyrMathVector(0, 0, 1);
  }
};

// A radius-2 circle turns by 1/2 about +z when it runs counter-clockwise and by -1/2 when it
// runs clockwise; unsigned, or without a multiplier, both read 1/2; a line does not turn.
TEST(KyrMathCurvFunc1DTest, SignedCurvature_OfCirclesAndLines) {
  KyrGeoFactory factory;
  KyrCurve* counter = factory.CreateCircle(KyrMathPoint(1, 1, 0),
                                           KyrMathDirection(KyrMathVector(0, 0, 1)), 2.0);
  KyrCurve* clockwise = factory.CreateCircle(KyrMathPoint(1, 1, 0),
                                             KyrMathDirection(KyrMathVector(0, 0, -1)), 2.0);
  KyrCurve* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 1, 0));
  ASSERT_TRUE(counter && clockwise && line);
  const UpNormal up;
  struct Row {
    const char* name;
    KyrCurve* curve;
    unsigned char isSigned;
    const KyrMathNormalProvider* normals;
    short multiplier;
    double expected;
  };
  for (const Row& row : {Row{"counter-clockwise", counter, 1, &up, 1, 0.5},
                         Row{"clockwise", clockwise, 1, &up, 1, -0.5},
                         Row{"clockwise, multiplier -1", clockwise, 1, &up, -1, 0.5},
                         Row{"clockwise, unsigned", clockwise, 0, &up, 1, 0.5},
                         Row{"clockwise, no multiplier", clockwise, 1, &up, 0, 0.5},
                         Row{"clockwise, no provider", clockwise, 1, nullptr, 1, 0.5},
                         Row{"line", line, 1, &up, 1, 0.0}, Row{"no curve", nullptr, 1, &up, 1, 0.0}}) {
    const KyrMathCurvFunc1D function(nullptr, row.curve, row.isSigned, row.normals, row.multiplier);
    for (const double t : {0.0, 0.3, 2.5}) EXPECT_NEAR(function.Eval(t), row.expected, 1e-12) << row.name << " " << t;
  }
  auto* configuration = new KyrSoftwareConfiguration(0);
  auto* function = new KyrMathCurvFunc1D(configuration, clockwise, 1, &up, 1);
  KyrMathBasisFunctionX* copy = function->Duplicate();
  delete function;
  EXPECT_STREQ(copy->ClassName(), "KyrMathCurvFunc1D");
  EXPECT_NEAR(copy->Eval(1.0), -0.5, 1e-12) << "the copy holds the configuration of its own";
  delete copy;
  configuration->Release();
}

// The operator keeps the limits and tolerance given; with no point found it answers
// 0x80004005, with points their parameters; a run replaces the points.
TEST(KyrInflectionPointsCurveTest, ResultsAndRun) {
  KyrGeoFactory factory;
  KyrCurve* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrInflectionPointsLimits limits{KyrCrvLimits(KyrCrvParam(0.25), KyrCrvParam(0.75)), 1e-4};
  auto* op = static_cast<KyrInflectionPointsCurveImp*>(
      KyrCreateInflectionPointsCurve(&factory, nullptr, line, limits));
  EXPECT_STREQ(op->GetOperatorId(), "KyrInflectionPointsCurve");
  EXPECT_EQ(op->GetLimits(), limits.limits);
  EXPECT_EQ(op->GetTolerance(), 1e-4);
  EXPECT_EQ(op->GetNumberOfInflectionPoints(), 0);
  double point = -1;
  EXPECT_EQ(op->GetInflectionPoint(1, point), static_cast<int32_t>(0x80004005u));
  const double found = 0.5;
  op->GetResults()->AddPoint(&found);
  EXPECT_EQ(op->GetNumberOfInflectionPoints(), 1);
  EXPECT_EQ(op->GetInflectionPoint(1, point), 0);
  EXPECT_EQ(point, 0.5);
  // A run starts from an empty result: a straight line has no inflection point.
  EXPECT_EQ(op->RunOperator(), 0);
  EXPECT_EQ(op->GetNumberOfInflectionPoints(), 0);
  op->Remove();
}
}  // namespace
