// Speed of the geometric operators that a boolean of planar bodies runs most: the intersection
// of two planes clipped to their parameter boxes, and the position of points against a loop of
// p-lines. Each benchmark reports the operator runs per second.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPositionPtLoop.h"
#include "KyrSurLimits.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Pairs of planes: the plane z = 0 against planes through the x axis turned about it by angles
// spread over the half turn (never parallel), each clipped to the square [-1, 1]^2 of parameters,
// so that every pair gives one curve.
void BM_PlanePlaneIntersection(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  KyrGeoFactory factory;
  KyrPlane* base = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  std::vector<KyrPlane*> others;
  for (int i = 0; i < count; ++i) {
    const double angle = kPi * (i + 0.5) / count;
    others.push_back(factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                         KyrMathVector(0, std::cos(angle), std::sin(angle))));
  }
  const KyrSurLimits square(KyrSurParam(-1, -1), KyrSurParam(1, 1));
  long curves = 0;
  for (auto _ : state) {
    for (KyrPlane* other : others) {
      KyrIntersectionSurSur* op = KyrCreateIntersection(&factory, nullptr, base, other, 1);
      op->SetLimits(base, square);
      op->SetLimits(other, square);
      op->Run();
      while (op->NextCurve()) {
        ++curves;
        // The solutions are the factory's: let them go so that the factory does not grow.
        KyrEdgeCurve* curve = op->GetEdgeCurve();
        KyrPCurve* onBase = op->GetPCurve(base);
        KyrPCurve* onOther = op->GetPCurve(other);
        factory.Remove(curve);
        factory.Remove(onBase);
        factory.Remove(onOther);
      }
      op->Remove();
    }
  }
  benchmark::DoNotOptimize(curves);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlanePlaneIntersection)->RangeMultiplier(8)->Range(8, 4096);

// A regular polygon of `sides` p-lines on the plane z = 0, inscribed in the unit circle, and a
// grid of 64 x 64 points over the square [-1.2, 1.2]^2 positioned against it by one operator
// run again for each point.
void BM_PointInLoop(benchmark::State& state) {
  const int sides = static_cast<int>(state.range(0));
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  std::vector<KyrPCurve*> pcurves;
  std::vector<KyrCrvParam> starts(sides, KyrCrvParam(0)), ends(sides, KyrCrvParam(1));
  for (int i = 0; i < sides; ++i) {
    const double a = 2 * kPi * i / sides;
    const double b = 2 * kPi * (i + 1) / sides;
    pcurves.push_back(factory.CreatePLine(plane, KyrSurParam(std::cos(a), std::sin(a)),
                                          KyrSurParam(std::cos(b), std::sin(b))));
  }
  constexpr int kGrid = 64;
  std::vector<KyrSurParam> points;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j)
      points.emplace_back(-1.2 + 2.4 * i / (kGrid - 1), -1.2 + 2.4 * j / (kGrid - 1));
  KyrPositionPtLoop* op = KyrCreatePositionPtLoop(&factory, nullptr, points[0], sides,
                                                  pcurves.data(), starts.data(), ends.data(), 0, 1);
  long inside = 0;
  for (auto _ : state) {
    for (const KyrSurParam& point : points) {
      op->SetSurParam(point);
      op->Run();
      inside += op->GetResult() == 1;
    }
  }
  op->Remove();
  benchmark::DoNotOptimize(inside);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}
BENCHMARK(BM_PointInLoop)->RangeMultiplier(4)->Range(4, 1024);

}  // namespace

BENCHMARK_MAIN();
