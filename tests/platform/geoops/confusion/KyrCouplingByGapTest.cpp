// Coupling of edge curves with a cone, a sphere or a torus (and of curves neither straight nor
// circular with any surface), none holding a member of the surface: judged by the gap to the
// surface along the stretch. A point on the surface is coupled without merged curve; a stretch
// between two crossings is not coupled; a stretch lying on the surface is merged along the p-line
// between the inputs' surface parameters when that p-line follows it (an input on the seam of a
// closed surface taken at either end of the period), and is refused otherwise.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>

#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCouplingEdgeCrvSur.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathDirection.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSphere.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

enum class Answer { kApart, kPoint, kMerged, kRefused };

// An edge curve over `reference`, and the surface it is coupled with.
struct Scene {
  KyrEdgeCurve* edgeCurve;
  KyrCurve* reference;
  KyrSurface* surface;
};

struct Row {
  const char* name;
  std::function<Scene(KyrGeoFactory&)> make;
  double ta, tb;  // the inputs, as parameters of the reference curve
  Answer answer;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

Scene Segment(KyrGeoFactory& f, const KyrMathPoint& from, const KyrMathPoint& to,
              KyrSurface* surface) {
  const KyrTestSegment segment = MakeSegment(f, from, to);
  return {segment.edgeCurve, segment.line, surface};
}

// The meridian at longitude `u` of the sphere of radius 2 about the origin (a p-line from the
// south pole to the north pole: its point at t is at latitude (t - 1/2) pi), against `surface`.
Scene Meridian(KyrGeoFactory& f, double u, KyrSurface* surface) {
  KyrSphere* sphere = f.CreateSphere(KyrMathPoint(0, 0, 0), 2.0);
  KyrPLine* meridian = f.CreatePLine(sphere, KyrSurParam(u, -kPi / 2), KyrSurParam(u, kPi / 2));
  return {f.CreateEdgeCurve(meridian), meridian, surface};
}

// The parallel at height 1 of the cylinder of radius 1 about z (a p-line over the turn): the
// circle lies on the sphere of radius sqrt 2 about the origin, at latitude pi / 4.
Scene ParallelOnSphere(KyrGeoFactory& f) {
  KyrCylinder* cylinder = f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrPLine* parallel = f.CreatePLine(cylinder, KyrSurParam(0, 1), KyrSurParam(2 * kPi, 1));
  return {f.CreateEdgeCurve(parallel), parallel,
          f.CreateSphere(KyrMathPoint(0, 0, 0), std::sqrt(2))};
}

// The cylinder of radius 0.5 about the line through (0.8, 0, 0) along z: the meridian at
// longitude 0 of the sphere of radius 2 crosses it where cos(latitude) is 0.65 or 0.15.
KyrSurface* OffsetCylinder(KyrGeoFactory& f) {
  return f.CreateCylinder(KyrMathPoint(0.8, 0, 0), KyrMathDirection(0, 0, 1), 0.5);
}

// The parameter of the meridian's point at latitude acos(c) above the equator.
double AtCosine(double c) { return 0.5 + std::acos(c) / kPi; }

const Row kRows[] = {
    // The line x = 1.3, y = 0 crosses the sphere of radius 2 at z = +-sqrt(2.31).
    {"LineThroughASphere_BetweenItsCrossings",
     [](KyrGeoFactory& f) {
       return Segment(f, {1.3, 0, -4}, {1.3, 0, 4}, f.CreateSphere(KyrMathPoint(0, 0, 0), 2.0));
     },
     0.5 - std::sqrt(2.31) / 8, 0.5 + std::sqrt(2.31) / 8, Answer::kApart},
    {"LineThroughASphere_AtACrossing",
     [](KyrGeoFactory& f) {
       return Segment(f, {1.3, 0, -4}, {1.3, 0, 4}, f.CreateSphere(KyrMathPoint(0, 0, 0), 2.0));
     },
     0.5 + std::sqrt(2.31) / 8, 0.5 + std::sqrt(2.31) / 8, Answer::kPoint},
    {"LineThroughASphere_AtAPointInside",
     [](KyrGeoFactory& f) {
       return Segment(f, {1.3, 0, -4}, {1.3, 0, 4}, f.CreateSphere(KyrMathPoint(0, 0, 0), 2.0));
     },
     0.5, 0.5, Answer::kApart},
    // The axis of the cone of radius 1 at the origin and of half angle pi / 4 about z, moved to
    // x = 0.5, crosses it at z = -0.5.
    {"LineThroughACone_AtItsCrossing",
     [](KyrGeoFactory& f) {
       return Segment(f, {0.5, 0, -2}, {0.5, 0, 2},
                      f.CreateCone(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0, kPi / 4));
     },
     0.375, 0.375, Answer::kPoint},
    // The line x = 3.5, y = 0 crosses the tube of the torus of radii 3 and 1 about z at
    // z = +-sqrt(0.75): the stretch z in [-0.4, 0.4] is inside it.
    {"LineThroughATorus_InsideTheTube",
     [](KyrGeoFactory& f) {
       return Segment(f, {3.5, 0, -2}, {3.5, 0, 2},
                      f.CreateTorus(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 3.0, 1.0));
     },
     0.4, 0.6, Answer::kApart},
    {"LineThroughATorus_AtACrossing",
     [](KyrGeoFactory& f) {
       return Segment(f, {3.5, 0, -2}, {3.5, 0, 2},
                      f.CreateTorus(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 3.0, 1.0));
     },
     0.5 + std::sqrt(0.75) / 4, 0.5 + std::sqrt(0.75) / 4, Answer::kPoint},
    // A sphere's meridian against a cylinder through the ball: a circular curve and a surface
    // other than a plane.
    {"MeridianThroughACylinder_BetweenItsCrossings",
     [](KyrGeoFactory& f) { return Meridian(f, 0, OffsetCylinder(f)); }, AtCosine(0.65),
     AtCosine(0.15), Answer::kApart},
    {"MeridianThroughACylinder_AtTheCrossingNearThePole",
     [](KyrGeoFactory& f) { return Meridian(f, 0, OffsetCylinder(f)); }, AtCosine(0.15),
     AtCosine(0.15), Answer::kPoint},
    {"MeridianThroughACylinder_AtAPointOff",
     [](KyrGeoFactory& f) { return Meridian(f, 0, OffsetCylinder(f)); }, 0.5, 0.5, Answer::kApart},
    // A stretch of a circle lying on the sphere along a parallel: merged along a p-line of the
    // sphere at latitude pi / 4, both ways.
    {"ParallelOnASphere_Forwards", ParallelOnSphere, 0.1, 0.4, Answer::kMerged},
    {"ParallelOnASphere_Backwards", ParallelOnSphere, 0.7, 0.3, Answer::kMerged},
    // A stretch of the parallel with an end on the sphere's seam: that end's parameter is the
    // seam's at one end of the period, and the p-line takes the end that follows the stretch.
    {"ParallelOnASphere_FromTheSeam", ParallelOnSphere, 0.0, 0.3, Answer::kMerged},
    {"ParallelOnASphere_ToTheSeam", ParallelOnSphere, 0.7, 1.0, Answer::kMerged},
    {"ParallelOnASphere_BackFromTheSeam", ParallelOnSphere, 1.0, 0.6, Answer::kMerged},
    // The same circle against a cylinder of its own axis and radius made apart (the edge curve
    // holds no member of it), the stretch ending on its seam.
    {"ParallelOnAnotherCylinder_ToTheSeam",
     [](KyrGeoFactory& f) {
       Scene scene = ParallelOnSphere(f);
       scene.surface =
           f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
       return scene;
     },
     0.6, 1.0, Answer::kMerged},
    // A circle on the sphere of radius 2 that is no parallel nor meridian (the section by the
    // plane x + z = 1): no p-line of the sphere follows it.
    {"TiltedCircleOnASphere_IsRefused",
     [](KyrGeoFactory& f) -> Scene {
       KyrCircle* circle =
           f.CreateCircle(KyrMathPoint(0.5, 0, 0.5), KyrMathDirection(1, 0, 1), std::sqrt(3.5));
       return {f.CreateEdgeCurve(circle), circle, f.CreateSphere(KyrMathPoint(0, 0, 0), 2.0)};
     },
     0.5, 2.0, Answer::kRefused},
};

class KyrCouplingByGapTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
};

TEST_P(KyrCouplingByGapTest, Stretch_IsCoupledAsItLiesOnTheSurface) {
  const Row& row = GetParam();
  const Scene scene = row.make(factory_);
  ASSERT_NE(scene.surface, nullptr);
  KyrPointOnEdgeCurve* inputs[2];
  KyrSurParam params[2];
  const double ts[2] = {row.ta, row.tb};
  for (int k = 0; k < 2; ++k) {
    inputs[k] =
        factory_.CreatePointOnEdgeCurve(scene.reference, KyrCrvParam(ts[k]), scene.edgeCurve);
    scene.surface->InvertPoint(scene.reference->EvalPoint(KyrCrvParam(ts[k])), params[k]);
  }
  KyrCouplingEdgeCrvSur* op =
      KyrCreateCouplingEdgeCrvSur(&factory_, nullptr, scene.edgeCurve, inputs[0], inputs[1],
                                  scene.reference, nullptr, scene.surface);
  for (int k = 0; k < 2; ++k) op->SetInputData(inputs[k], scene.reference, params[k]);
  if (row.answer == Answer::kRefused) {
    EXPECT_EQ(GeoOpsErrorOf([&] { op->Run(); }), KyrGeoOperatorsError::kUnsupportedOperands);
    op->Remove();
    return;
  }
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetCoupling(), row.answer != Answer::kApart);
  KyrEdgeCurve* merged = op->GetMergedCurve();
  ASSERT_EQ(merged != nullptr, row.answer == Answer::kMerged);
  if (merged) {
    KyrPCurve* pcurve = op->GetPCurve();
    ASSERT_NE(pcurve, nullptr);
    EXPECT_EQ(pcurve->GetSurface(), scene.surface);
    EXPECT_TRUE(merged->HasCurve(pcurve));
    // The merged curve's p-curve meets the edge curve at the inputs and, halfway between them
    // on the p-curve, at the middle of the stretch.
    KyrCrvParam on[2];
    for (int k = 0; k < 2; ++k) {
      KyrPointOnEdgeCurve* corresponding = op->GetCorrespondingPOEC(inputs[k]);
      ASSERT_NE(corresponding, nullptr);
      ASSERT_TRUE(corresponding->GetParam(pcurve, on[k]));
      ExpectNearPoint(pcurve->EvalPoint(on[k]), scene.reference->EvalPoint(KyrCrvParam(ts[k])));
    }
    ExpectNearPoint(pcurve->EvalPoint(KyrCrvParam(0.5 * (on[0].GetParam() + on[1].GetParam()))),
                    scene.reference->EvalPoint(KyrCrvParam(0.5 * (row.ta + row.tb))));
  }
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(Pairs, KyrCouplingByGapTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
