// The pulling-direction helpers of draft recognition: snapping a direction to a cardinal
// direction, to a cardinal plane or across the seam of its spherical angles; reducing directions
// to sorted representatives; the draft data of a face against a planar reference face.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathVector.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"

namespace {
using Utilities = KyrGMLiveDraftUtilities;

KyrMathDirection Dir(double x, double y, double z) {
  return KyrMathDirection(KyrMathVector(x, y, z));
}

void ExpectSameDirection(const KyrMathDirection& got, const KyrMathDirection& want,
                         const std::string& label) {
  EXPECT_NEAR(got.GetX(), want.GetX(), 1e-12) << label;
  EXPECT_NEAR(got.GetY(), want.GetY(), 1e-12) << label;
  EXPECT_NEAR(got.GetZ(), want.GetZ(), 1e-12) << label;
}

struct SnapCase {
  const char* label;
  bool (*snap)(KyrMathDirection&, double);
  KyrMathDirection in;
  double tolerance;
  bool snapped;
  KyrMathDirection out;
};

// The first candidate (or axis) within the tolerance wins, in the order +X, -X, +Y, -Y, +Z, -Z
// (X, Y, Z for the planes); a direction left unsnapped is unchanged.
TEST(KyrGMLiveDraftPullingDirections, Snap_FirstCandidateWithinTheTolerance) {
  const KyrMathDirection diagonal = Dir(1, 1, 0);
  const std::vector<SnapCase> cases = {
      {"(1,1,0) with 1 rad: +X before +Y", &Utilities::SnapDirectionToCardinalDirection, diagonal,
       1.0, true, Dir(1, 0, 0)},
      {"near -Y", &Utilities::SnapDirectionToCardinalDirection, Dir(0.01, -1, 0.01), 0.05, true,
       Dir(0, -1, 0)},
      {"near -Z", &Utilities::SnapDirectionToCardinalDirection, Dir(0.01, 0, -1), 0.05, true,
       Dir(0, 0, -1)},
      {"(1,1,1) far from every axis", &Utilities::SnapDirectionToCardinalDirection, Dir(1, 1, 1),
       0.1, false, Dir(1, 1, 1)},
      {"(1,1,0.01) onto the plane z = 0", &Utilities::SnapDirectionToCardinalPlane,
       Dir(1, 1, 0.01), 0.05, true, diagonal},
      {"(0,0,1) at X already, unchanged", &Utilities::SnapDirectionToCardinalPlane, Dir(0, 0, 1),
       0.05, true, Dir(0, 0, 1)},
      {"(0.01,1,1) onto the plane x = 0", &Utilities::SnapDirectionToCardinalPlane,
       Dir(0.01, 1, 1), 0.05, true, Dir(0, 1, 1)},
      {"(1,1,1) near no plane", &Utilities::SnapDirectionToCardinalPlane, Dir(1, 1, 1), 0.05, false,
       Dir(1, 1, 1)},
  };
  for (const SnapCase& c : cases) {
    KyrMathDirection d = c.in;
    EXPECT_EQ(c.snap(d, c.tolerance), c.snapped) << c.label;
    ExpectSameDirection(d, c.out, c.label);
  }
  // An angle equal to the tolerance fails the strict test.
  KyrMathDirection d = Dir(1, 0.2, 0);
  const double exact = Utilities::AngleBetween(d.GetVector(), KyrMathVector(1, 0, 0));
  EXPECT_FALSE(Utilities::SnapDirectionToCardinalDirection(d, exact));
  ExpectSameDirection(d, Dir(1, 0.2, 0), "at the tolerance");
}

// A direction whose first angle lies within the tolerance above -pi is carried to the angle pi,
// its other angle kept; one farther from the seam stays.
TEST(KyrGMLiveDraftPullingDirections, SeamSnap_CarriesTheFirstAngleToPi) {
  struct Case {
    double azimuth, elevation;
    bool moved;
  };
  const double tolerance = 0.1;
  const std::vector<Case> cases = {{-KyrPI + 0.05, 0.0, true},
                                   {-KyrPI + 0.05, 0.5, true},
                                   {-KyrPI + 0.2, 0.5, false},
                                   {KyrPI - 0.05, 0.3, false}};
  for (const Case& c : cases) {
    const double planar = std::cos(c.elevation);
    const KyrMathDirection in = Dir(planar * std::cos(c.azimuth), planar * std::sin(c.azimuth),
                                    std::sin(c.elevation));
    KyrMathDirection d = in;
    Utilities::SnapPullingDirectionAtSeam(d, tolerance);
    const std::string label = std::to_string(c.azimuth) + " " + std::to_string(c.elevation);
    ExpectSameDirection(d, c.moved ? Dir(-planar, 0, std::sin(c.elevation)) : in, label);
  }
}

// Representatives come out farthest from the mean first; each is the normalised sum of its
// cluster; antiparallel directions never share one; at most 99 come out.
TEST(KyrGMLiveDraftPullingDirections, Sort_ClustersFromTheFarthestFromTheMean) {
  struct Case {
    const char* label;
    std::vector<KyrMathDirection> in;
    double tolerance;
    std::vector<KyrMathDirection> out;
  };
  const double half = 0.005;
  const std::vector<Case> cases = {
      {"three equal", {Dir(0, 0, 1), Dir(0, 0, 1), Dir(0, 0, 1)}, 0.1, {Dir(0, 0, 1)}},
      {"antiparallel: zero mean, equal keys, the later first",
       {Dir(0, 0, 1), Dir(0, 0, -1)},
       0.1,
       {Dir(0, 0, -1), Dir(0, 0, 1)}},
      {"the one farther from the mean first",
       {Dir(0, 0, 1), Dir(1, 0, 0), Dir(0, 0, 1)},
       0.1,
       {Dir(1, 0, 0), Dir(0, 0, 1)}},
      {"a cluster gives its normalised sum",
       {Dir(1, 0, 0), Dir(std::cos(2 * half), std::sin(2 * half), 0)},
       0.1,
       {Dir(std::cos(half), std::sin(half), 0)}},
      {"empty", {}, 0.1, {}},
  };
  for (const Case& c : cases) {
    KyrListValKyrMathDirection in, out;
    for (const KyrMathDirection& d : c.in) in.Append(d);
    out.Append(Dir(0, 1, 0));  // emptied first
    Utilities::SortPullingDirections(in, c.tolerance, out);
    ASSERT_EQ(out.Size(), static_cast<int>(c.out.size())) << c.label;
    for (int i = 1; i <= out.Size(); ++i)
      ExpectSameDirection(out[i], c.out[i - 1], std::string(c.label) + " #" + std::to_string(i));
  }
  KyrListValKyrMathDirection many, out;
  for (int i = 0; i < 120; ++i)
    many.Append(Dir(std::cos(i * 2 * KyrPI / 120), std::sin(i * 2 * KyrPI / 120), 0.3));
  Utilities::SortPullingDirections(many, 1e-6, out);
  EXPECT_EQ(out.Size(), 99) << "the directions after the 99th cluster are dropped";
}

// The angle is pi/2 less the angle between the two shell normals, the direction the reversed
// normal of the reference face; a face with no shell in the body fails with the outputs at
// their first values.
TEST(KyrGMLiveDraftPullingDirections, DraftDataFromPlanarFaces) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory), other(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrTestBrep::Solid away = other.MakeClosedBox({5, 0, 0}, {6, 1, 1});
  const auto face = [](KyrVqFace* f) { return static_cast<KyrFace*>(f->GetInterface()); };
  KyrBody* body = brep.BodyItf();
  struct Case {
    int face, reference;
    double angle;
  };
  // Faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1.
  for (const Case& c : std::vector<Case>{{0, 1, -KyrPI / 2}, {0, 2, 0.0}, {3, 3, KyrPI / 2}}) {
    double angle = 7;
    KyrMathDirection direction = Dir(0, 1, 0);
    ASSERT_EQ(Utilities::GetDraftDataFromPlanarFaces(body, face(cube.faces[c.face]),
                                                     face(cube.faces[c.reference]), angle,
                                                     direction),
              0);
    KyrMathVector r;
    ASSERT_TRUE(Utilities::GetShellNormal(body, face(cube.faces[c.reference]), r));
    EXPECT_NEAR(angle, c.angle, 1e-12) << c.face << " " << c.reference;
    ExpectSameDirection(direction, KyrMathDirection(r * -1.0), "reversed reference normal");
  }
  double angle = 7;
  KyrMathDirection direction = Dir(0, 1, 0);
  EXPECT_EQ(Utilities::GetDraftDataFromPlanarFaces(body, face(cube.faces[0]),
                                                   face(away.faces[1]), angle, direction),
            static_cast<long>(0x80004005L));
  EXPECT_EQ(angle, 0.0);
  ExpectSameDirection(direction, Dir(1, 0, 0), "first value");
}
}  // namespace
