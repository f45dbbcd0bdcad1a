// The width and the length of a notch from the declarative manifolds of its extruded walls:
// two parallel planes and one end wall (a cylinder, or a tritangent fillet). Any other shape is
// refused; a recognised one goes on to measure its length along the walls.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotchManifoldAttribute.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrPlaneManifold.h"

namespace {

struct NotchWallsRow {
  const char* name;
  const char* walls;  // one letter per cell manifold 0..4: p plane, c cylinder, k cone, - none
  int endWallType;
  const char* stop;
  /// Names the row in the test output.
  friend void PrintTo(const NotchWallsRow& row, std::ostream* os) { *os << row.name; }
};

class KyrNotchMeasuresTest : public KyrFeatureNavigatorFixture,
                             public ::testing::WithParamInterface<NotchWallsRow> {};

TEST_P(KyrNotchMeasuresTest, WidthAndLength_FromTheWalls) {
  const NotchWallsRow& row = GetParam();
  KyrListPtrKyrCellManifold extruded;
  for (int i = 0; row.walls[i]; ++i) {
    KyrListPtrKyrCellManifold on = Cms({i});
    switch (row.walls[i]) {
      case 'p':
        live_->CreatePlaneManifold()->Init(on, KyrMathPoint(0, 0, i),
                                           KyrMathVector(0, 0, i % 2 ? -1 : 1));
        break;
      case 'c':
        live_->CreateCylinderManifold()->Init(
            on, KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)), 2.5);
        break;
      case 'k': {
        KyrMathAxis axis;
        live_->CreateConeManifold()->Init(on, axis, 0.3);
        break;
      }
      default:
        continue;
    }
    extruded.Append(cms_.at(static_cast<size_t>(i)));
  }
  KyrNotchManifoldAttribute notch(configuration_, KyrMathVector(1, 0, 0), extruded, Cms({}),
                                  Cms({}), Cms({}));
  notch.SetEndWallType(row.endWallType);
  EXPECT_EQ(RunStopOf([&] { notch.GetWidth(); }), row.stop);
  EXPECT_EQ(RunStopOf([&] { notch.GetLength(); }), row.stop) << "nothing was marked measured";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrNotchMeasuresTest,
    ::testing::Values(NotchWallsRow{"TwoPlanesAndACylinder", "ppc", 2, ""},
                      NotchWallsRow{"AnotherEndWallType", "ppc", 1, "TopOpIntInvalidInput"},
                      NotchWallsRow{"AThirdPlane", "ppcp", 2, "TopOpIntInvalidInput"},
                      NotchWallsRow{"OnePlaneOnly", "pc", 2, "TopOpIntInvalidInput"},
                      NotchWallsRow{"NoPlane", "c", 2, "TopOpIntInvalidInput"},
                      NotchWallsRow{"TwoCylinders", "ppcc", 2, "TopOpIntInvalidInput"},
                      NotchWallsRow{"NoEndWall", "pp", 2, "TopOpIntInvalidInput"},
                      NotchWallsRow{"ACone", "ppck", 2, "TopOpIntInvalidInput"}),
    [](const ::testing::TestParamInfo<NotchWallsRow>& info) { return info.param.name; });

}  // namespace

namespace {

class KyrNotchWidthTest : public KyrFeatureNavigatorFixture {};

// The width of a notch closed by a cylinder is its diameter, measured once.
TEST_F(KyrNotchWidthTest, EndCylinder_TheWidthIsItsDiameter) {
  KyrListPtrKyrCellManifold first = Cms({0});
  KyrListPtrKyrCellManifold second = Cms({1});
  KyrListPtrKyrCellManifold end = Cms({2});
  live_->CreatePlaneManifold()->Init(first, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  live_->CreatePlaneManifold()->Init(second, KyrMathPoint(0, 0, 1), KyrMathVector(0, 0, -1));
  live_->CreateCylinderManifold()->Init(
      end, KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)), 2.5);
  KyrNotchManifoldAttribute notch(configuration_, KyrMathVector(1, 0, 0), Cms({0, 1, 2}), Cms({}),
                                  Cms({}), Cms({}));
  notch.SetEndWallType(2);
  double width = 0.0;
  EXPECT_EQ(RunStopOf([&] { width = notch.GetWidth(); }), "");
  EXPECT_DOUBLE_EQ(width, 5.0);
  EXPECT_DOUBLE_EQ(notch.GetWidth(), 5.0) << "the stored value";
}

}  // namespace
