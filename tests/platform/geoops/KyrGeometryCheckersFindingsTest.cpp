// What the curve checker, the surface checker and the explicit check operator find on geometry
// that is not valid by construction: curves of kinds of their own, p-lines on surfaces of other
// kinds, blank holders, damaged points on edge curves.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrCheckCurve.h"
#include "KyrCheckSurface.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoExplicitCheckOperator.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeometryCheckError.h"
#include "KyrLimitedCurve.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBumpedSegment.h"
#include "KyrTestOwedMembers.h"

namespace {

using Error = KyrGeometryCheckError;

// A surface given by its point and first derivatives over `limits`, open in u and v.
class FunctionSurface : public KyrTestSurfaceStub<KyrSurface> {
 public:
  using Point = std::function<KyrMathPoint(double, double)>;
  using Derivatives = std::function<void(double, double, KyrMathVector&, KyrMathVector&)>;
  FunctionSurface(KyrOrxContainer* container, const KyrSurLimits& limits, Point point,
                  Derivatives derivatives)
      : KyrTestSurfaceStub<KyrSurface>(container), limits_(limits), point_(point), derivatives_(derivatives) {}
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override { return point_(p.GetU(), p.GetV()); }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    derivatives_(p.GetU(), p.GetV(), du, dv);
  }
  void EvalSecondDerivatives(const KyrSurParam&, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    duu = duv = dvv = KyrMathVector();
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { limits = limits_; }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  int GetStaticMemoryBytes() const override { return sizeof(FunctionSurface); }

 private:
  KyrSurLimits limits_;
  Point point_;
  Derivatives derivatives_;
};

// The wave (u, v, sin u cos v) over [-4, 4] x [-4, 4]: sound.
KyrSurface* Wave(KyrGeoFactory& f) {
  return new FunctionSurface(
      &f, KyrSurLimits(-4, -4, 4, 4),
      [](double u, double v) { return KyrMathPoint(u, v, std::sin(u) * std::cos(v)); },
      [](double u, double v, KyrMathVector& du, KyrMathVector& dv) {
        du = KyrMathVector(1, 0, std::cos(u) * std::cos(v));
        dv = KyrMathVector(0, 1, -std::sin(u) * std::sin(v));
      });
}

// The disc (u cos v, u sin v, 0) over [0, 1] x [0, 2 pi]: its centre, a pole, is on its border.
KyrSurface* Disc(KyrGeoFactory& f) {
  return new FunctionSurface(
      &f, KyrSurLimits(0, 0, 1, 2 * std::numbers::pi),
      [](double u, double v) { return KyrMathPoint(u * std::cos(v), u * std::sin(v), 0); },
      [](double u, double v, KyrMathVector& du, KyrMathVector& dv) {
        du = KyrMathVector(std::cos(v), std::sin(v), 0);
        dv = KyrMathVector(-u * std::sin(v), u * std::cos(v), 0);
      });
}

// The sheet (u^2, v, 0) over [`low`, 1] x [0, 1] folds along u = 0: its normal (0, 0, 2u)
// vanishes there and turns back.
KyrSurface* Folded(KyrGeoFactory& f, double low) {
  return new FunctionSurface(
      &f, KyrSurLimits(low, 0, 1, 1), [](double u, double v) { return KyrMathPoint(u * u, v, 0); },
      [](double u, double, KyrMathVector& du, KyrMathVector& dv) {
        du = KyrMathVector(2 * u, 0, 0);
        dv = KyrMathVector(0, 1, 0);
      });
}

// (u, v, sqrt u) over [-1, 1] x [0, 1]: not a number for u < 0.
KyrSurface* HalfDefined(KyrGeoFactory& f) {
  return new FunctionSurface(
      &f, KyrSurLimits(-1, 0, 1, 1),
      [](double u, double v) { return KyrMathPoint(u, v, std::sqrt(u)); },
      [](double u, double, KyrMathVector& du, KyrMathVector& dv) {
        du = KyrMathVector(1, 0, 0.5 / std::sqrt(u));
        dv = KyrMathVector(0, 1, 0);
      });
}

// The numbers of the errors that `errors` hold, which it deletes.
std::set<int> NumbersOf(std::vector<KyrError*> errors) {
  std::set<int> numbers;
  for (KyrError* error : errors) {
    auto* found = dynamic_cast<KyrGeometryCheckError*>(error);
    EXPECT_NE(found, nullptr) << error->GetText();
    if (found) numbers.insert(found->GetNumber());
    delete error;
  }
  return numbers;
}

// The checker's findings on `curve` in the basic or the advanced mode.
std::set<int> CurveFindings(KyrGeoFactory& f, KyrCurve* curve, bool advanced,
                            KyrPointOnEdgeCurve* start = nullptr,
                            KyrPointOnEdgeCurve* end = nullptr) {
  KyrCheckCurve* check = KyrCreateCheckCurve(&f, nullptr, curve);
  check->SetEdgeCurveLimits(start, end);
  check->SetAdvancedMode(advanced);
  check->SetErrorsOnly();
  EXPECT_EQ(check->Run(), 0);
  const int count = check->GetNumberOfErrors();
  std::set<int> numbers = NumbersOf(check->TakeErrors());
  EXPECT_EQ(count, static_cast<int>(numbers.size()));
  check->Remove();
  return numbers;
}

struct CurveRow {
  const char* name;
  std::function<KyrCurve*(KyrGeoFactory&)> make;
  std::set<int> basic;
  std::set<int> advanced;
};
void PrintTo(const CurveRow& row, std::ostream* os) { *os << row.name; }

class KyrCheckCurveFindingsTest : public ::testing::TestWithParam<CurveRow> {};

TEST_P(KyrCheckCurveFindingsTest, Findings_AreTheCasesOfTheCurve) {
  KyrGeoFactory factory;
  KyrCurve* curve = GetParam().make(factory);
  ASSERT_NE(curve, nullptr);
  ForgetOwedMembersMet();
  EXPECT_EQ(CurveFindings(factory, curve, false), GetParam().basic);
  EXPECT_EQ(CurveFindings(factory, curve, true), GetParam().advanced);
  EXPECT_TRUE(NoOwedMemberMet());
}

KyrCurve* Bumped(KyrGeoFactory& f, const KyrMathPoint& b) {
  return new KyrTestBumpedSegment(&f, KyrMathPoint(0, 0, 0), b, KyrMathVector(0, 0, 1), 0.2);
}
KyrCurve* PoleOfASphere(KyrGeoFactory& f) {
  KyrSphere* sphere = f.CreateSphere(KyrMathPoint(), 2.0);
  return f.CreatePLine(sphere, KyrSurParam(0, 0.5 * std::numbers::pi),
                       KyrSurParam(2, 0.5 * std::numbers::pi));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCheckCurveFindingsTest,
    ::testing::Values(
        CurveRow{"SoundCurveOfItsOwnKind",
                 [](KyrGeoFactory& f) { return Bumped(f, KyrMathPoint(1, 2, 0)); },
                 {},
                 {}},
        CurveRow{"PLineOnASoundSurface",
                 [](KyrGeoFactory& f) -> KyrCurve* {
                   return f.CreatePLine(Wave(f), KyrSurParam(-3, 1), KyrSurParam(3, -2));
                 },
                 {},
                 {}},
        // Back and forth along the bump: its tangent vanishes at the quarters and turns back.
        CurveRow{"BackAndForth",
                 [](KyrGeoFactory& f) { return Bumped(f, KyrMathPoint(0, 0, 0)); },
                 {Error::kDegenerate},
                 {Error::kDegenerate, Error::kTurnsBack}},
        CurveRow{"ParallelAtThePole", PoleOfASphere, {Error::kDegenerate}, {Error::kDegenerate}},
        CurveRow{"NotFinite",
                 [](KyrGeoFactory& f) {
                   return Bumped(f, KyrMathPoint(std::numeric_limits<double>::quiet_NaN(), 0, 0));
                 },
                 {Error::kNotFinite},
                 {Error::kNotFinite}},
        CurveRow{"BlankLimitedCurve",
                 [](KyrGeoFactory& f) -> KyrCurve* { return new KyrLimitedCurve(&f); },
                 {Error::kNoGeometry},
                 {Error::kNoGeometry}},
        CurveRow{"BlankPLine",
                 [](KyrGeoFactory& f) -> KyrCurve* { return new KyrPLine(&f); },
                 {Error::kNoGeometry},
                 {Error::kNoGeometry}},
        // An edge curve is checked through its members, each over the stretch read through its
        // map: here the back-and-forth curve, whole, under a map of scale 0.5.
        CurveRow{"EdgeCurveOverADegenerateMember",
                 [](KyrGeoFactory& f) -> KyrCurve* {
                   return f.CreateEdgeCurve(Bumped(f, KyrMathPoint(0, 0, 0)), KyrMapX(0.5, 0.0));
                 },
                 {Error::kDegenerate},
                 {Error::kDegenerate, Error::kTurnsBack}},
        CurveRow{"LimitedCurveOverASoundCurve",
                 [](KyrGeoFactory& f) -> KyrCurve* {
                   return KyrCreateLimitedCurve(&f, Bumped(f, KyrMathPoint(1, 2, 0)),
                                                KyrCrvLimits(KyrCrvParam(0.2), KyrCrvParam(0.7)));
                 },
                 {},
                 {}}),
    [](const ::testing::TestParamInfo<CurveRow>& info) { return std::string(info.param.name); });

// The stretch is read from the limit points: the back-and-forth curve is sound between its
// quarters, a p-line is checked against its surface's limits between them, and a point that
// does not lie on the curve is refused.
TEST(KyrCheckCurveStretchTest, Stretch_IsReadFromTheLimitPoints) {
  KyrGeoFactory factory;
  KyrCurve* back = Bumped(factory, KyrMathPoint(0, 0, 0));
  KyrEdgeCurve* edgeCurve = factory.CreateEdgeCurve(back);
  ASSERT_NE(edgeCurve, nullptr);
  KyrPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(back, KyrCrvParam(0.3), edgeCurve);
  KyrPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(back, KyrCrvParam(0.7), edgeCurve);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(CurveFindings(factory, back, true, start, end), std::set<int>{});
  EXPECT_EQ(CurveFindings(factory, edgeCurve, true, end, start), std::set<int>{});
  EXPECT_EQ(CurveFindings(factory, back, true, start, nullptr), std::set<int>{Error::kTurnsBack});

  // A p-line that leaves its surface between its limit points; its maximal limits reach far
  // beyond any surface, and say nothing of where it is used.
  auto* leaving = new KyrPLine(&factory, Wave(factory), KyrSurParam(0, 0), KyrSurParam(6, 1));
  KyrEdgeCurve* onWave = factory.CreateEdgeCurve(leaving);
  ASSERT_NE(onWave, nullptr);
  KyrPointOnEdgeCurve* first = factory.CreatePointOnEdgeCurve(leaving, KyrCrvParam(0), onWave);
  KyrPointOnEdgeCurve* last = factory.CreatePointOnEdgeCurve(leaving, KyrCrvParam(1), onWave);
  EXPECT_EQ(CurveFindings(factory, leaving, false, first, last),
            std::set<int>{Error::kOutsideSupport});
  EXPECT_EQ(CurveFindings(factory, onWave, true, first, last),
            std::set<int>{Error::kOutsideSupport});
  EXPECT_EQ(CurveFindings(factory, leaving, false), std::set<int>{});

  KyrLine* other = factory.CreateLine(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 0, 0));
  KyrEdgeCurve* elsewhere = factory.CreateEdgeCurve(other);
  KyrPointOnEdgeCurve* away = factory.CreatePointOnEdgeCurve(other, KyrCrvParam(0.5), elsewhere);
  KyrCheckCurve* check = KyrCreateCheckCurve(&factory, nullptr, back);
  check->SetEdgeCurveLimits(away, end);
  try {
    check->Run();
    ADD_FAILURE() << "a limit point off the curve must be refused";
  } catch (const KyrGeoOperatorsError& error) {
    EXPECT_EQ(error.GetNumber(), KyrGeoOperatorsError::kBadArgument);
  }
  check->Remove();
}

struct SurfaceRow {
  const char* name;
  std::function<KyrSurface*(KyrGeoFactory&)> make;
  std::set<int> basic;
  std::set<int> advanced;
};
void PrintTo(const SurfaceRow& row, std::ostream* os) { *os << row.name; }

class KyrCheckSurfaceFindingsTest : public ::testing::TestWithParam<SurfaceRow> {};

TEST_P(KyrCheckSurfaceFindingsTest, Findings_AreTheCasesOfTheSurface) {
  KyrGeoFactory factory;
  KyrSurface* surface = GetParam().make(factory);
  ForgetOwedMembersMet();
  for (bool advanced : {false, true}) {
    KyrCheckSurface* check = KyrCreateCheckSurface(&factory, nullptr, surface);
    check->SetAdvancedMode(advanced);
    ASSERT_EQ(check->Run(), 0);
    const int count = check->GetNumberOfErrors();
    const std::set<int> numbers = NumbersOf(check->TakeErrors());
    EXPECT_EQ(count, static_cast<int>(numbers.size()));
    EXPECT_EQ(numbers, advanced ? GetParam().advanced : GetParam().basic) << advanced;
    check->Remove();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCheckSurfaceFindingsTest,
    ::testing::Values(SurfaceRow{"Sound", Wave, {}, {}},
                      SurfaceRow{"PoleOnTheBorder", Disc, {}, {}},
                      // The fold at u = 0 lies on a sample of both grids when the limits are [-1,
                      // 1]: the normal vanishes there (the vanished normal is compared with none).
                      SurfaceRow{"FoldOnASample",
                                 [](KyrGeoFactory& f) { return Folded(f, -1.0); },
                                 {Error::kDegenerate},
                                 {Error::kDegenerate}},
                      SurfaceRow{"FoldBetweenSamples",
                                 [](KyrGeoFactory& f) { return Folded(f, -1.3); },
                                 {},
                                 {Error::kTurnsBack}},
                      SurfaceRow{
                          "NotFinite", HalfDefined, {Error::kNotFinite}, {Error::kNotFinite}}),
    [](const ::testing::TestParamInfo<SurfaceRow>& info) { return std::string(info.param.name); });

// Check 51 measures how far the places of a point on edge curve lie apart, against 100
// resolutions, whatever the geometry; other checks on geometry that is not exact are not built.
TEST(KyrExplicitCheckPointGapTest, Check51_ReportsThePointsWhosePlacesPartFarApart) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCurve* bumped = Bumped(factory, KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* edgeCurve = factory.CreateEdgeCurve(line);
  ASSERT_TRUE(edgeCurve->AddCurve(bumped));
  const double resolution = factory.GetResolution();
  // Places on the line at 0.5 and on the bumped curve at 0.5 + d apart by d along x.
  auto pointAt = [&](double d) {
    KyrCurve* curves[] = {line, bumped};
    const KyrCrvParam params[] = {KyrCrvParam(0.5), KyrCrvParam(0.5 + d)};
    return new KyrPointOnEdgeCurve(&factory, edgeCurve, 2, curves, params);
  };
  KyrPointOnEdgeCurve* close = pointAt(0.0);
  // The bump moves the place at 0.5 + d by about 0.2 * 2 pi d along z: a few resolutions stay
  // within the tolerance, a few hundreds do not.
  KyrPointOnEdgeCurve* within = pointAt(20 * resolution);
  KyrPointOnEdgeCurve* beyond = pointAt(200 * resolution);
  KyrGeoExplicitCheckOperator* check = KyrPGMCreateExplicitCheckOperator(&factory, nullptr);
  for (KyrOrxObject* object : std::vector<KyrOrxObject*>{close, within, beyond, bumped, line})
    check->AddObject(object);
  check->AddAnomaly(51);
  ForgetOwedMembersMet();
  ASSERT_EQ(check->Run(), 0);
  std::vector<KyrExplicitCheckReport> reports;
  ASSERT_EQ(check->GetListIfAnomalies(reports), 1);
  EXPECT_EQ(reports[0].anomaly, 51);
  EXPECT_EQ(reports[0].object, beyond);
  EXPECT_TRUE(reports[0].error);
  EXPECT_TRUE(NoOwedMemberMet());

  // The edge gap looks at edges (none here): the same one report, no owed member met.
  check->AddAnomaly(3);
  ForgetOwedMembersMet();
  ASSERT_EQ(check->Run(), 0);
  EXPECT_EQ(check->GetListIfAnomalies(reports), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  check->AddAnomaly(4);
  EXPECT_EQ(OwedMemberMetBy([&] { check->Run(); }),
            "KyrGeoExplicitCheckOperator::Run (checks other than 2, 3, 36 and 51 on objects not "
            "of exact geometry)");
  check->Release();
}

}  // namespace
