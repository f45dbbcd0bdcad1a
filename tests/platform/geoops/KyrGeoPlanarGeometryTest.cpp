// Which geometry the checkers take as valid by construction: the planar kinds, the elementary
// surfaces and the objects made of such parts (edge curves of their curves, points on their
// curves or surfaces, macro points of their points). A part of the other kind makes the whole
// object of that kind; an object with no part is neither.

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "KyrAnalyticDraft.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoPlanarGeometry.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrRollingBallFillet.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"

namespace {

struct GeometryRow {
  const char* name;
  std::function<KyrOrxObject*(KyrGeoFactory&)> make;
  bool planar;
  bool exact;
};

KyrLine* ALine(KyrGeoFactory& f) {
  return f.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
}

KyrCylinder* ACylinder(KyrGeoFactory& f) {
  return f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
}

// A ruling of the cylinder: it moves in v only, so it never shrinks to a point.
KyrPLine* ARuling(KyrGeoFactory& f) {
  return f.CreatePLine(ACylinder(f), KyrSurParam(0, 0), KyrSurParam(0, 1));
}

// The draft by 5 degrees of the wall x = 0 (a plane) or of the cylinder about the z axis (a
// cone), pulled along z.
KyrAnalyticDraft* ADraftOf(KyrGeoFactory& f, bool cylinder) {
  KyrSurface* reference = cylinder
                              ? static_cast<KyrSurface*>(ACylinder(f))
                              : f.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
  return KyrAnalyticDraft::Make(f, reference, KyrMathVector(0, 0, 1), KyrMathPoint(1, 0, 0), 5.0);
}

KyrMacroPoint* AMacroPointOf(KyrGeoFactory& f, std::initializer_list<KyrPoint*> points) {
  KyrMacroPoint* macro = f.CreateMacroPoint();
  for (KyrPoint* point : points) EXPECT_TRUE(macro->AddPoint(point));
  return macro;
}

class KyrGeoPlanarGeometryTest : public ::testing::TestWithParam<GeometryRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrGeoPlanarGeometryTest, PlanarAndExact_AsItsPartsAre) {
  const GeometryRow& row = GetParam();
  KyrOrxObject* object = row.make(factory_);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(KyrGeoIsPlanarGeometry(object), row.planar);
  EXPECT_EQ(KyrGeoIsExactGeometry(object), row.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrGeoPlanarGeometryTest,
    ::testing::Values(
        GeometryRow{"Plane",
                    [](KyrGeoFactory& f) -> KyrOrxObject* {
                      return f.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
                    },
                    true, true},
        GeometryRow{"Cylinder", [](KyrGeoFactory& f) -> KyrOrxObject* { return ACylinder(f); },
                    false, true},
        GeometryRow{"EdgeCurveOfALine",
                    [](KyrGeoFactory& f) -> KyrOrxObject* { return f.CreateEdgeCurve(ALine(f)); },
                    true, true},
        GeometryRow{"EdgeCurveOfACylindersRuling",
                    [](KyrGeoFactory& f) -> KyrOrxObject* { return f.CreateEdgeCurve(ARuling(f)); },
                    false, true},
        // A parallel at the pole of a sphere is a point: left to the checks of degenerate
        // geometry, and so is an edge curve of it.
        GeometryRow{"EdgeCurveOfAParallelAtAPole",
                    [](KyrGeoFactory& f) -> KyrOrxObject* {
                      KyrSphere* sphere = f.CreateSphere(KyrMathPoint(0, 0, 0), 1.0);
                      const double pole = std::numbers::pi / 2;
                      KyrPLine* parallel =
                          f.CreatePLine(sphere, KyrSurParam(0, pole), KyrSurParam(1, pole));
                      return parallel ? f.CreateEdgeCurve(parallel) : nullptr;
                    },
                    false, false},
        GeometryRow{"PointOnALine",
                    [](KyrGeoFactory& f) -> KyrOrxObject* {
                      return f.CreatePointOnCurve(ALine(f), KyrCrvParam(0.5));
                    },
                    true, true},
        GeometryRow{"PointOnACylinder",
                    [](KyrGeoFactory& f) -> KyrOrxObject* {
                      return f.CreatePointOnSurface(ACylinder(f), KyrSurParam(0, 0));
                    },
                    false, true},
        GeometryRow{"MacroPointOfPointsOnLines",
                    [](KyrGeoFactory& f) -> KyrOrxObject* {
                      return AMacroPointOf(f, {f.CreatePointOnCurve(ALine(f), KyrCrvParam(0)),
                                               f.CreatePointOnCurve(ALine(f), KyrCrvParam(0))});
                    },
                    true, true},
        GeometryRow{"MacroPointWithAPointOnACylinder",
                    [](KyrGeoFactory& f) -> KyrOrxObject* {
                      return AMacroPointOf(
                          f, {f.CreatePointOnCurve(ALine(f), KyrCrvParam(0)),
                              f.CreatePointOnSurface(ACylinder(f), KyrSurParam(0, 0))});
                    },
                    false, true},
        // Surfaces on a host are of their host's kind, and so are the curves on them.
        GeometryRow{"DraftOfAPlane",
                    [](KyrGeoFactory& f) -> KyrOrxObject* { return ADraftOf(f, false); }, true,
                    true},
        GeometryRow{"EdgeCurveOfALineOnADraftOfAPlane",
                    [](KyrGeoFactory& f) -> KyrOrxObject* {
                      return f.CreateEdgeCurve(
                          f.CreatePLine(ADraftOf(f, false), KyrSurParam(0, 0), KyrSurParam(1, 2)));
                    },
                    true, true},
        GeometryRow{"DraftOfACylinder",
                    [](KyrGeoFactory& f) -> KyrOrxObject* { return ADraftOf(f, true); }, false,
                    true},
        GeometryRow{"RollingBallFillet",
                    [](KyrGeoFactory& f) -> KyrOrxObject* {
                      return KyrRollingBallFillet::MakeBetweenPlanes(
                          f, f.CreatePlane(KyrMathPoint(1, 0, 0), KyrMathDirection(1, 0, 0)),
                          f.CreatePlane(KyrMathPoint(0, 1, 0), KyrMathDirection(0, 1, 0)), 0.5, -1,
                          -1);
                    },
                    false, true},
        GeometryRow{"MacroPointWithoutPoints",
                    [](KyrGeoFactory& f) -> KyrOrxObject* { return f.CreateMacroPoint(); }, false,
                    false}),
    [](const ::testing::TestParamInfo<GeometryRow>& info) { return info.param.name; });

TEST(KyrGeoPlanarGeometryNullTest, NullIsNeither) {
  EXPECT_FALSE(KyrGeoIsPlanarGeometry(nullptr));
  EXPECT_FALSE(KyrGeoIsExactGeometry(nullptr));
}

}  // namespace
