// The closure of a surface along each of its parameters: a plane never closes; the elementary
// surfaces close around their axis in u, even when unbounded along it, and a torus in v too.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurface.h"
#include "KyrSurfaceClosure.h"
#include "KyrTorus.h"

namespace {

// Builds one surface per row and asks two closure operators, one for each parameter, whether it
// closes on itself. A row carries a function instead of a surface, because the surface has to be
// made in the KyrGeoFactory that lives inside the test body. The answer counts after Run; before
// it, IsClosedG0 is false even for a closed surface.
struct ClosureRow {
  std::string name;
  std::function<KyrSurface*(KyrGeoFactory&)> make;
  bool closedU;
  bool closedV;
};
void PrintTo(const ClosureRow& row, std::ostream* os) { *os << row.name; }

class KyrSurfaceClosureTest : public ::testing::TestWithParam<ClosureRow> {};

TEST_P(KyrSurfaceClosureTest, Closure_AlongEachParameter) {
  KyrGeoFactory factory;
  KyrSurface* surface = GetParam().make(factory);
  ASSERT_NE(surface, nullptr);
  // The last argument selects the parameter: 1 for u, 2 for v.
  KyrSurfaceClosure alongU(&factory, surface, 1);
  KyrSurfaceClosure alongV(&factory, surface, 2);
  EXPECT_FALSE(alongU.IsClosedG0()) << "not closed before the run";
  alongU.Run();
  alongV.Run();
  EXPECT_EQ(alongU.IsClosedG0(), GetParam().closedU);
  EXPECT_EQ(alongV.IsClosedG0(), GetParam().closedV);
}

// At namespace scope, so the row lambdas can use it without capturing it.
const KyrMathDirection kZ(0, 0, 1);
// The sphere is expected open in v, since a meridian from pole to pole does not return to its
// start; the tube circle of the torus does.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, KyrSurfaceClosureTest,
    ::testing::Values(
        ClosureRow{"Plane", [](KyrGeoFactory& f) -> KyrSurface* { return f.CreatePlane(KyrMathPoint(), kZ); },
                   false, false},
        ClosureRow{"UnboundedCylinder",
                   [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateCylinder(KyrMathPoint(), kZ, 2.0); },
                   true, false},
        ClosureRow{"UnboundedCone",
                   [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateCone(KyrMathPoint(), kZ, 2.0, 0.3); },
                   true, false},
        ClosureRow{"Sphere", [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(KyrMathPoint(), 1.0); },
                   true, false},
        ClosureRow{"Torus",
                   [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateTorus(KyrMathPoint(), kZ, 3.0, 1.0); },
                   true, true}),
    [](const ::testing::TestParamInfo<ClosureRow>& info) { return info.param.name; });

}  // namespace
