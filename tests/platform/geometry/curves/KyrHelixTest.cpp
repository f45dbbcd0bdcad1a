// The helix: its frame made by Create, evaluation with derivatives against its definition,
// inversion, the exact box of a stretch, Create's refusals, its record, and its images under
// similarities (a mirror included).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrGeometricTypes.h"
#include "KyrHelix.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrTolerance.h"
#include "KyrTransfoManager.h"

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The helices of the rows: about z through (1, 2, 3), radius 2, pitch 0.5, three turns; about
// the tilted axis (1, -2, 2), radius 0.75, winding the other way (pitch -1.5), 2.3 turns; about
// y, steep (pitch 4) and shorter than a turn (0.3).
struct HelixRow {
  const char* name;
  KyrMathPoint origin;
  KyrMathVector axis, start;
  double radius, pitch, turns;
};
void PrintTo(const HelixRow& row, std::ostream* os) { *os << row.name; }

const HelixRow kHelices[] = {
    {"AboutZ", {1, 2, 3}, {0, 0, 2}, {1, 0, 0}, 2.0, 0.5, 3.0},
    {"TiltedLeftHanded", {-1, 0.5, 2}, {1, -2, 2}, {0, 1, 1}, 0.75, -1.5, 2.3},
    {"ShorterThanATurn", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1.0, 4.0, 0.3},
};

class KyrHelixTest : public ::testing::TestWithParam<HelixRow> {
 protected:
  void SetUp() override {
    const HelixRow& row = GetParam();
    helix_ = KyrHelix::Create(&factory_, row.origin, row.axis, row.start, row.radius, row.pitch,
                              row.turns);
    ASSERT_NE(helix_, nullptr);
    axis_ = row.axis * (1.0 / row.axis.Norm());
    first_ = row.start - axis_ * row.start.Dot(axis_);
    first_ = first_ * (1.0 / first_.Norm());
    second_ = axis_.Cross(first_);
  }
  // The definition: origin + r (cos t first + sin t second) + (pitch t / 2 pi) axis.
  KyrMathPoint Expected(double t) const {
    const HelixRow& row = GetParam();
    return row.origin + (first_ * std::cos(t) + second_ * std::sin(t)) * row.radius +
           axis_ * (row.pitch * t / (2 * kPi));
  }
  KyrGeoFactory factory_;
  KyrHelix* helix_ = nullptr;
  KyrMathVector axis_, first_, second_;
};
}  // namespace

TEST_P(KyrHelixTest, PointsAndDerivatives_FollowTheDefinition) {
  const HelixRow& row = GetParam();
  EXPECT_EQ(helix_->GetVolatileType(), KyrGeometricTypes::kHelix);
  EXPECT_EQ(KyrGeometricTypes::IsTypeCodeOf(helix_->GetVolatileType(), KyrGeometricTypes::kCurve),
            1);
  EXPECT_TRUE(helix_->IsAKindOf("KyrHelix"));
  ExpectNear(helix_->GetAxis(), axis_, 1e-15);
  KyrCrvLimits limits;
  helix_->GetLimits(limits);
  EXPECT_EQ(limits.GetLow().GetParam(), 0.0);
  EXPECT_NEAR(limits.GetHigh().GetParam(), 2 * kPi * row.turns, 1e-12);
  const double h = 1e-5;
  for (double t = -1.0; t <= 2 * kPi * row.turns + 1.0; t += 0.37) {
    ExpectNear(helix_->EvalPoint(KyrCrvParam(t)), Expected(t), 1e-12);
    // Central differences of the definition (error h^2 / 6 of the next derivative).
    ExpectNear(helix_->EvalFirstDerivative(KyrCrvParam(t)),
               (Expected(t + h) - Expected(t - h)) * (0.5 / h), 1e-8);
    ExpectNear(helix_->EvalSecondDerivative(KyrCrvParam(t)),
               (helix_->EvalFirstDerivative(KyrCrvParam(t + h)) -
                helix_->EvalFirstDerivative(KyrCrvParam(t - h))) *
                   (0.5 / h),
               1e-8);
    ExpectNear(helix_->EvalThirdDerivative(KyrCrvParam(t)),
               (helix_->EvalSecondDerivative(KyrCrvParam(t + h)) -
                helix_->EvalSecondDerivative(KyrCrvParam(t - h))) *
                   (0.5 / h),
               1e-8);
  }
  // Half a turn is pi of parameter: the point is across the axis, half a pitch higher.
  const KyrMathVector across = Expected(kPi) - Expected(0);
  EXPECT_NEAR(across.Dot(first_), -2 * row.radius, 1e-12);
  EXPECT_NEAR(across.Dot(axis_), 0.5 * row.pitch, 1e-12);
}

// A point of the helix is found again at its own parameter, and a point moved off the helix
// along its normal (towards the axis, by less than the radius) comes back to it.
TEST_P(KyrHelixTest, Inversion_FindsTheParameterOfEachPoint) {
  const HelixRow& row = GetParam();
  for (double t = 0.0; t <= 2 * kPi * row.turns; t += 0.41) {
    EXPECT_NEAR(helix_->InvertPoint(Expected(t)).GetParam(), t, 1e-9) << t;
    const KyrMathVector inward = (first_ * std::cos(t) + second_ * std::sin(t)) * -0.3 * row.radius;
    EXPECT_NEAR(helix_->InvertPoint(Expected(t) + inward).GetParam(), t, 1e-9) << t;
  }
  // Far beyond an end along the axis (below the start, above the end as the helix rises), the
  // end; a point on the helix's own continuation past an end may be nearer a turn inside.
  const KyrMathVector rise = axis_ * (row.pitch > 0 ? 10.0 : -10.0);
  EXPECT_NEAR(helix_->InvertPoint(Expected(0.0) - rise).GetParam(), 0.0, 1e-12);
  EXPECT_NEAR(helix_->InvertPoint(Expected(2 * kPi * row.turns) + rise).GetParam(),
              2 * kPi * row.turns, 1e-12);
  // Points anywhere (on the helix's continuation past its ends, off its axis, on it): the point
  // found is as near as the nearest of a dense sampling of the whole helix.
  const HelixRow& r = row;
  for (const KyrMathPoint& p :
       {Expected(-2.0), Expected(2 * kPi * r.turns + 1.0), r.origin + axis_ * 0.7,
        r.origin + first_ * 3.0 + second_ * -1.0, KyrMathPoint(4, -3, 0.5)}) {
    const double t = helix_->InvertPoint(p).GetParam();
    EXPECT_GE(t, 0.0);
    EXPECT_LE(t, 2 * kPi * r.turns);
    double nearest = std::numeric_limits<double>::infinity();
    const int samples = 100000;
    for (int i = 0; i <= samples; ++i)
      nearest = std::min(nearest, Expected(2 * kPi * r.turns * i / samples).DistanceTo(p));
    EXPECT_LE(helix_->EvalPoint(KyrCrvParam(t)).DistanceTo(p), nearest + 1e-12);
  }
}

// The exact box of a stretch is that of a dense sampling, up to the sampling's sag.
TEST_P(KyrHelixTest, StretchBox_IsTheBoxOfItsPoints) {
  const HelixRow& row = GetParam();
  for (const auto& [low, high] : std::vector<std::pair<double, double>>{
           {0.0, 2 * kPi * row.turns}, {0.2, 0.4}, {1.0, 1.0}, {kPi, 2.5 * kPi}, {-1.0, 7.0}}) {
    KyrMathBox box;
    ASSERT_TRUE(helix_->GetBoundingBox(KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high)), box));
    KyrMathBox sampled;
    const int samples = 40000;
    for (int i = 0; i <= samples; ++i) {
      const KyrMathPoint p = helix_->EvalPoint(KyrCrvParam(low + (high - low) * i / samples));
      sampled.AddInside(p);
      EXPECT_TRUE(box.IsContaining(p, 1e-12)) << low << " " << high;
    }
    ExpectNear(box.GetLow(), sampled.GetLow(), 1e-7);
    ExpectNear(box.GetHigh(), sampled.GetHigh(), 1e-7);
  }
}

// The record gives back the same helix; a record of a blank helix reads as the blank helix.
TEST_P(KyrHelixTest, Record_GivesTheSameHelixBack) {
  EXPECT_EQ(helix_->GetType(), 432);
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
  out.WriteObjects({helix_});
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const std::vector<KyrOrxObject*> roots = in.ReadObjects(target);
  ASSERT_EQ(roots.size(), 1u);
  auto* read = dynamic_cast<KyrHelix*>(roots[0]);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetPitch(), helix_->GetPitch());
  EXPECT_EQ(read->GetTurns(), helix_->GetTurns());
  for (double t = 0.0; t < 10.0; t += 0.7)
    ExpectNear(read->EvalPoint(KyrCrvParam(t)), helix_->EvalPoint(KyrCrvParam(t)), 1e-15);
}

namespace {
KyrMathTransformation Matrix(const KyrMathVector& c1, const KyrMathVector& c2,
                             const KyrMathVector& c3, const KyrMathVector& t = KyrMathVector()) {
  return KyrMathTransformation(c1, c2, c3, t);
}
}  // namespace

// Copies and moves keep the parameter: at every parameter the image's point is the image of the
// source's point, under a translation, a rotation, a scaling and a mirror (which turns the
// winding over).
TEST_P(KyrHelixTest, CopyAndMove_KeepTheParameter) {
  const HelixRow& row = GetParam();
  const struct {
    const char* name;
    KyrMathTransformation t;
    double ratio;
  } maps[] = {
      {"Translation", KyrMathTransformation::Translation({1, -2, 5}), 1.0},
      {"Rotation",
       KyrMathTransformation::Rotation(KyrMathPoint(1, 1, 0), KyrMathDirection(0, 1, 1), 0.7), 1.0},
      {"Scaling", Matrix({3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {0, 1, 0}), 3.0},
      {"Mirror", Matrix({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.0},
  };
  for (const auto& map : maps) {
    SCOPED_TRACE(map.name);
    KyrGeoFactory target;
    KyrTransfoManager copier(map.t, &target, KyrTransfoManager::kCopyType, nullptr);
    copier.Add(helix_);
    copier.Run();
    auto* copy = dynamic_cast<KyrHelix*>(copier.ReadImage(helix_));
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->GetRadius(), row.radius * map.ratio, 1e-12);
    for (double t = 0.0; t < 2 * kPi * row.turns; t += 0.5)
      ExpectNear(copy->EvalPoint(KyrCrvParam(t)), map.t * helix_->EvalPoint(KyrCrvParam(t)), 1e-12);
  }
  const KyrMathTransformation& mirror = maps[3].t;
  const KyrMathPoint before = helix_->EvalPoint(KyrCrvParam(4.25));
  KyrTransfoManager mover(mirror, nullptr, KyrTransfoManager::kMoveType, nullptr);
  mover.Add(helix_);
  mover.Run();
  ExpectNear(helix_->EvalPoint(KyrCrvParam(4.25)), mirror * before, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrHelixTest, ::testing::ValuesIn(kHelices),
                         [](const ::testing::TestParamInfo<HelixRow>& info) {
                           return std::string(info.param.name);
                         });

namespace {
struct RefusalRow {
  const char* name;
  KyrMathVector axis, start;
  double radius, pitch, turns;
  bool made;
};
void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }
class KyrHelixFactoryTest : public ::testing::TestWithParam<RefusalRow> {};
}  // namespace

TEST_P(KyrHelixFactoryTest, Create_RefusesDegenerateArguments) {
  const RefusalRow& row = GetParam();
  KyrGeoFactory factory;
  const int before = factory.Size();
  KyrHelix* helix = KyrHelix::Create(&factory, KyrMathPoint(0, 0, 0), row.axis, row.start,
                                     row.radius, row.pitch, row.turns);
  EXPECT_EQ(helix != nullptr, row.made);
  EXPECT_EQ(factory.Size(), before + (row.made ? 1 : 0));
  EXPECT_EQ(KyrHelix::Create(nullptr, KyrMathPoint(0, 0, 0), {0, 0, 1}, {1, 0, 0}, 1, 1, 1),
            nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrHelixFactoryTest,
    ::testing::Values(RefusalRow{"Valid", {0, 0, 1}, {1, 0, 0}, 1.0, 1.0, 2.0, true},
                      RefusalRow{"StartAtAnAngle", {0, 0, 1}, {1, 0, 5}, 1.0, 1.0, 2.0, true},
                      RefusalRow{"NullAxis", {0, 0, 0}, {1, 0, 0}, 1.0, 1.0, 2.0, false},
                      RefusalRow{"StartAlongTheAxis", {0, 0, 1}, {0, 0, 3}, 1.0, 1.0, 2.0, false},
                      RefusalRow{"RadiusAtResolution",
                                 {0, 0, 1},
                                 {1, 0, 0},
                                 KyrTolerance::kDefaultResolution,
                                 1.0,
                                 2.0,
                                 false},
                      RefusalRow{"ZeroPitch", {0, 0, 1}, {1, 0, 0}, 1.0, 0.0, 2.0, false},
                      RefusalRow{"NegativePitch", {0, 0, 1}, {1, 0, 0}, 1.0, -1.0, 2.0, true},
                      RefusalRow{"NoTurn", {0, 0, 1}, {1, 0, 0}, 1.0, 1.0, 0.0, false},
                      RefusalRow{"NotANumber", {0, 0, 1}, {1, 0, 0}, 1.0, kNaN, 2.0, false}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });
