// The coupling along two edge curves that the edge-curve search between projected vertices
// runs: coupled at one place within the limits, not coupled apart or outside the limits, the
// stretch two curves may share still owed; the refused arguments and the reads before a run.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrCouplingProjection.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestOwedMembers.h"

namespace {

int GeoErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const KyrGeoOperatorsError& error) {
    return error.GetNumber();
  }
  return 0;
}

// A straight edge curve from `from` (parameter 0) to `to` (parameter 1).
struct Segment {
  KyrLine* line = nullptr;
  KyrEdgeCurve* curve = nullptr;
  KyrPointOnEdgeCurve* At(KyrGeoFactory& factory, double t) const {
    return factory.CreatePointOnEdgeCurve(line, KyrCrvParam(t), curve);
  }
};

class KyrCouplingProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { ForgetOwedMembersMet(); }
  Segment Make(const KyrMathPoint& from, const KyrMathPoint& to) {
    Segment segment;
    segment.line = factory_.CreateLine(from, to);
    segment.curve = factory_.CreateEdgeCurve(segment.line);
    return segment;
  }
  KyrGeoFactory factory_;
};

}  // namespace

// Two edges of a corner, the first along x from the origin, the second from a point of the
// first; each row gives the two input parameters and the limits of the second curve.
TEST_F(KyrCouplingProjectionTest, CoupledOnlyAtOnePlaceInsideTheLimits) {
  struct Row {
    const char* name;
    KyrMathPoint secondFrom, secondTo;
    double t1, t2;                 // the inputs on the first and the second curve
    double secondLow, secondHigh;  // limits of the second curve
    bool coupled;
  } rows[] = {
      {"corner, at the common end", {1, 0, 0}, {1, 0, 1}, 1.0, 0.0, 0.0, 1.0, true},
      {"corner, within the resolution", {1 + 1e-7, 0, 0}, {1, 0, 1}, 1.0, 0.0, 0.0, 1.0, true},
      {"crossing inside both", {0.5, -1, 0}, {0.5, 1, 0}, 0.5, 0.5, 0.0, 1.0, true},
      {"crossing, second input outside its limits",
       {0.5, -1, 0},
       {0.5, 1, 0},
       0.5,
       0.5,
       0.6,
       1.0,
       false},
      {"skew lines, apart", {0, 1, 1}, {1, 1, 1}, 0.5, 0.5, 0.0, 1.0, false},
      {"corner, inputs apart", {1, 0, 0}, {1, 0, 1}, 1.0, 0.5, 0.0, 1.0, false},
  };
  const Segment first = Make({0, 0, 0}, {1, 0, 0});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Segment second = Make(row.secondFrom, row.secondTo);
    KyrPointOnEdgeCurve* a = first.At(factory_, row.t1);
    KyrPointOnEdgeCurve* b = second.At(factory_, row.t2);
    KyrCouplingProjection* op = KyrCreateCouplingProjection(
        &factory_, nullptr, first.curve, a, second.curve, b, KyrMathVector(0, 0, 1));
    op->SetLimits(0, first.At(factory_, 0.0), first.At(factory_, 1.0));
    op->SetLimits(1, second.At(factory_, row.secondHigh), second.At(factory_, row.secondLow));
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetCoupling(), row.coupled);
    EXPECT_EQ(op->GetEdgeCurve(), nullptr);
    EXPECT_EQ(op->GetCouplingPoint(), row.coupled ? a : nullptr);
    EXPECT_EQ(op->GetPOECToProject(), row.coupled ? b : nullptr);
    op->Remove();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without limits the whole curves count; the first input outside the first curve's limits is
// not coupled either.
TEST_F(KyrCouplingProjectionTest, LimitsOfTheFirstCurveBindToo) {
  const Segment first = Make({0, 0, 0}, {2, 0, 0});
  const Segment second = Make({1.5, 0, 0}, {1.5, 0, 1});
  KyrPointOnEdgeCurve* a = first.At(factory_, 0.75);
  KyrPointOnEdgeCurve* b = second.At(factory_, 0.0);
  for (bool limited : {false, true}) {
    SCOPED_TRACE(limited ? "first limited to [0, 0.5]" : "no limits");
    KyrCouplingProjection* op = KyrCreateCouplingProjection(&factory_, nullptr, first.curve, a,
                                                            second.curve, b, KyrMathVector());
    if (limited) op->SetLimits(0, first.At(factory_, 0.5), first.At(factory_, 0.0));
    op->Run();
    EXPECT_EQ(op->GetCoupling(), !limited);
    op->Remove();
  }
}

// Two inputs apart on one line may start a stretch both curves share: that case is owed.
TEST_F(KyrCouplingProjectionTest, AStretchOnOneLineIsOwed) {
  const Segment first = Make({0, 0, 0}, {1, 0, 0});
  const Segment second = Make({0.5, 0, 0}, {2, 0, 0});
  KyrCouplingProjection* op =
      KyrCreateCouplingProjection(&factory_, nullptr, first.curve, first.At(factory_, 1.0),
                                  second.curve, second.At(factory_, 0.0), KyrMathVector(1, 0, 0));
  EXPECT_EQ(OwedMemberMetBy([&] {
              try {
                op->Run();
              } catch (...) {
              }
            }),
            "KyrCouplingProjection::RunOperator (a stretch shared by the two curves)");
  op->Remove();
}

TEST_F(KyrCouplingProjectionTest, BadArgumentsAndReadsBeforeARunAreRefused) {
  const Segment first = Make({0, 0, 0}, {1, 0, 0});
  const Segment other = Make({0, 1, 0}, {1, 1, 0});
  KyrPointOnEdgeCurve* a = first.At(factory_, 0.0);
  KyrPointOnEdgeCurve* elsewhere = other.At(factory_, 0.0);
  const KyrMathVector up(0, 0, 1);
  const struct {
    const char* name;
    std::function<void()> call;
  } refused[] = {
      {"no factory",
       [&] {
         KyrCreateCouplingProjection(nullptr, nullptr, first.curve, a, other.curve, elsewhere, up);
       }},
      {"no first curve",
       [&] {
         KyrCreateCouplingProjection(&factory_, nullptr, nullptr, a, other.curve, elsewhere, up);
       }},
      {"no second point",
       [&] {
         KyrCreateCouplingProjection(&factory_, nullptr, first.curve, a, other.curve, nullptr, up);
       }},
      {"a point off its curve",
       [&] {
         KyrCreateCouplingProjection(&factory_, nullptr, first.curve, elsewhere, other.curve,
                                     elsewhere, up);
       }},
  };
  for (const auto& row : refused)
    EXPECT_EQ(GeoErrorOf(row.call), KyrGeoOperatorsError::kBadArgument) << row.name;

  KyrCouplingProjection* op =
      KyrCreateCouplingProjection(&factory_, nullptr, first.curve, a, other.curve, elsewhere, up);
  EXPECT_EQ(GeoErrorOf([&] { op->SetLimits(2, a, a); }), KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoErrorOf([&] { op->SetLimits(1, a, a); }), KyrGeoOperatorsError::kBadArgument);
  for (const auto& read : {std::function<void()>([&] { op->GetCoupling(); }),
                           std::function<void()>([&] { op->GetEdgeCurve(); }),
                           std::function<void()>([&] { op->GetCouplingPoint(); }),
                           std::function<void()>([&] { op->GetPOECToProject(); })})
    EXPECT_EQ(GeoErrorOf(read), KyrGeoOperatorsError::kNotRun);
  op->Remove();
}
