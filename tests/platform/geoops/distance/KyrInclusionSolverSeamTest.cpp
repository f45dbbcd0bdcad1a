// The test solver of the point/surface inclusion: what it is handed, how its solutions are read
// back through the operator, and that leaving its scope gives the plane's own solving back.

#include <gtest/gtest.h>

#include <vector>

#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrInclusionPtSur.h"
#include "KyrPointOnSurface.h"

namespace {

constexpr double kResolution = 0.001;

// What one run handed to the solver.
struct Seen {
  KyrMathPoint point;
  const KyrSurface* surface = nullptr;
  double tolerance = 0;
  KyrSurLimits limits;
};

// A solver that records what it is handed and answers `params` at distances 0.25, 0.5, ...
KyrInclusionPtSurHooks::Solver Recording(std::vector<Seen>& seen,
                                         const std::vector<KyrSurParam>& params) {
  return [&seen, params](const KyrMathPoint& point, const KyrSurface& surface, double tolerance,
                         const KyrSurLimits& limits,
                         KyrGeoPointSolutions<KyrSurParam>& solutions) {
    EXPECT_EQ(solutions.Count(), 0) << "a run starts without solutions";
    seen.push_back(Seen{point, &surface, tolerance, limits});
    for (std::size_t i = 0; i < params.size(); ++i) solutions.Add(params[i], 0.25 * (i + 1));
  };
}

}  // namespace

// The solver's solutions are the operator's, in order, read as the plane's would be; it is given
// the point, the surface, the tolerance raised to the resolution and the limits in force.
TEST(KyrInclusionSolverSeam, SolutionsOfTheSolver_AreReadThroughTheOperator) {
  KyrGeoFactory factory;
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  std::vector<Seen> seen;
  const KyrInclusionPtSurHooks::ScopedSolver solver(
      Recording(seen, {KyrSurParam(0.5, 0.5), KyrSurParam(1.5, 0.25)}));
  ASSERT_TRUE(KyrInclusionPtSurHooks::HasSolver());

  // Far above the plane: the plane's own solving would find nothing.
  KyrInclusionPtSur* op =
      KyrCreateInclusion(&factory, nullptr, KyrMathPoint(1, 1, 7), plane, 1e-6, 1, 1);
  op->SetLimits(KyrSurLimits(0.0, 0.0, 2.0, 2.0));
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].point.DistanceTo(KyrMathPoint(1, 1, 7)), 0.0, 1e-12);
  EXPECT_EQ(seen[0].surface, plane);
  EXPECT_DOUBLE_EQ(seen[0].tolerance, kResolution);
  ASSERT_FALSE(seen[0].limits.IsEmpty());
  EXPECT_TRUE(seen[0].limits.IsContaining(KyrSurParam(1.9, 1.9), 0.0));
  EXPECT_FALSE(seen[0].limits.IsContaining(KyrSurParam(2.5, 1.0), 0.0));

  ASSERT_EQ(op->GetNumberOfPoints(), 2);
  const double us[] = {0.5, 1.5};
  const double distances[] = {0.25, 0.5};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(op->Next()) << i;
    EXPECT_DOUBLE_EQ(op->GetSurParam().GetU(), us[i]);
    EXPECT_DOUBLE_EQ(op->GetDistance(), distances[i]);
    KyrPointOnSurface* point = op->GetPoint();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetSurface(), plane);
    EXPECT_NEAR(point->GetMathPoint().DistanceTo(op->GetMathPoint()), 0.0, 1e-12);
  }
  EXPECT_FALSE(op->Next());

  // A second run starts again from no solution; without the limit flag no limits are given.
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfPoints(), 2);
  op->Remove();
  KyrInclusionPtSur* whole =
      KyrCreateInclusion(&factory, nullptr, KyrMathPoint(1, 1, 0), plane, kResolution, 0, 1);
  whole->SetLimits(KyrSurLimits(0.0, 0.0, 2.0, 2.0));
  ASSERT_EQ(whole->Run(), 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[2].limits.IsEmpty());
  whole->Remove();
}

// Scopes nest: the inner solver gives way to the outer, and the last to the plane's own solving,
// which finds the one foot of the point.
TEST(KyrInclusionSolverSeam, EndOfScope_RestoresTheSolverBefore) {
  KyrGeoFactory factory;
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrInclusionPtSur* op =
      KyrCreateInclusion(&factory, nullptr, KyrMathPoint(1, 1, 0), plane, kResolution, 0, 1);
  std::vector<Seen> outerSeen;
  std::vector<Seen> innerSeen;
  {
    const KyrInclusionPtSurHooks::ScopedSolver outer(Recording(outerSeen, {}));
    {
      const KyrInclusionPtSurHooks::ScopedSolver inner(
          Recording(innerSeen, {KyrSurParam(0, 0), KyrSurParam(1, 0), KyrSurParam(0, 1)}));
      ASSERT_EQ(op->Run(), 0);
      EXPECT_EQ(op->GetNumberOfPoints(), 3);
    }
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNumberOfPoints(), 0);
  }
  EXPECT_FALSE(KyrInclusionPtSurHooks::HasSolver());
  EXPECT_EQ(innerSeen.size(), 1u);
  EXPECT_EQ(outerSeen.size(), 1u);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), 1);
  ASSERT_TRUE(op->Next());
  EXPECT_NEAR(op->GetSurParam().GetU(), 1.0, 1e-12);
  EXPECT_NEAR(op->GetSurParam().GetV(), 1.0, 1e-12);
  op->Remove();
}
