// The explicit checks that read the polynomial form of curves and surfaces, on bodies the
// library makes: the cube whose edge also carries a spline (a fault each check must find, and a
// spline it must pass), the rounded box, the box on meshes and a cube with a face put on a
// cylinder by hand.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrExplicitTestSplines.h"
#include "KyrTestBrep.h"
#include "KyrTestMeshBox.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedBox.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "KyrVqExplicitCheckGeometry.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqFace.h"
#include "KyrVqReport.h"
#include "KyrVq_CHECKUP.h"

namespace {

using KyrVqExplicitCheckGeometry::Text;
using S = KyrVqExplicitCheckServices;

// Every report of `checkup`: its name, then its values.
std::vector<std::vector<std::string>> Reports(const KyrVq_CHECKUP& checkup) {
  std::vector<std::vector<std::string>> seen;
  for (const KyrVqReport* report : checkup.GetListOfKyrVqReport()) {
    std::vector<std::string> line = {report->GetName()};
    for (int i = 0; i < report->GetNbValues(); ++i) line.push_back(report->GetValue(i));
    seen.push_back(line);
  }
  return seen;
}

class KyrExplicitFormChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    brep_.MakeClosedCube();
  }
  // The cube's edge from (0, 0, 0) to (1, 0, 0), also carrying the spline `make` gives from its
  // start vertex to its end vertex, towards z.
  static KyrVqEdge* EdgeWith(
      KyrTestBrep& brep,
      const std::function<KyrCurve*(const KyrMathPoint&, const KyrMathPoint&)>& make) {
    const KyrMathPoint a(0, 0, 0), b(1, 0, 0);
    const bool forward = brep.RunsFrom(a, b);
    KyrVqEdge* edge = brep.Edge(a, b);
    if (!edge->GetCurve()->AddCurve(make(forward ? a : b, forward ? b : a))) return nullptr;
    return edge;
  }

  double Resolution() { return factory_.GetTolerance().GetResolution(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

using Line = std::vector<std::string>;

// Each edge check on a spline it must report and on one it must pass: the wavy cubic has four
// arcs of degree 3, knots 0.25 apart and inflections; the straight cubic is one arc, straight;
// the broken quadratic is broken at its first inner knot and bent after its second.
TEST_F(KyrExplicitFormChecksTest, EdgeChecks_ReadTheArcsKnotsAndDegreeOfSplines) {
  enum Curve { kNone, kWavy, kStraight, kBroken };
  struct Row {
    const char* what;
    Curve curve;
    std::function<void(KyrVqEdge*, KyrVq_CHECKUP&)> check;
    std::vector<Line> reports;
  };
  const std::vector<Row> rows = {
      {"four arcs over three", kWavy,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) { S::CheckEdge_HighNbArcs(e, c, 3); },
       {{"Edge.HighNbArcs", Text(4), Text(3)}}},
      {"one arc", kStraight,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) { S::CheckEdge_HighNbArcs(e, c, 3); }, {}},
      {"degree 3 over 2", kWavy,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) { S::CheckEdge_HighPolynomialDegree(e, c, 2); },
       {{"Edge.HighPolynomialDegree", Text(3), Text(2)}}},
      {"degree 2", kBroken,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) { S::CheckEdge_HighPolynomialDegree(e, c, 2); }, {}},
      {"knots 0.25 apart in [0.2, 0.3]", kWavy,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) { S::CheckEdge_KnotsInSideRange(e, c, 0.2, 0.3); },
       {{"Edge.KnotsInSideRange", Text(1), Text(2), Text(0), Text(0.25), Text(0.2), Text(0.3)},
        {"Edge.KnotsInSideRange", Text(2), Text(3), Text(0.25), Text(0.5), Text(0.2), Text(0.3)},
        {"Edge.KnotsInSideRange", Text(3), Text(4), Text(0.5), Text(0.75), Text(0.2), Text(0.3)},
        {"Edge.KnotsInSideRange", Text(4), Text(5), Text(0.75), Text(1), Text(0.2), Text(0.3)}}},
      {"knots 1 apart", kStraight,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) { S::CheckEdge_KnotsInSideRange(e, c, 0.2, 0.3); }, {}},
      {"one arc of 1 under 1.5", kStraight,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) {
         S::CheckEdge_ArcLengthDegenerated(e, c, nullptr, 1.5, -1, false, nullptr);
       },
       // the line, the two faces' p-lines and the cubic: one arc of length 1 each
       {{"Edge.ArcLengthDegenerated", Text(1.5), Text(-1), Text(1), Text(1), Text(1), Text(1),
         Text(1), Text(1), Text(1), Text(1)}}},
      {"one arc of 1 over 0.5", kStraight,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) {
         S::CheckEdge_ArcLengthDegenerated(e, c, nullptr, 0.5, -1, false, nullptr);
       },
       {}},
      {"straight cubic", kStraight,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) {
         S::CheckEdge_LinearEdgeCurveWithOverSizedPolDeg(e, c, 1e-3);
       },
       {{"Edge.LinearEdgeCurveWithOverSizedPolDeg", Text(1e-3), Text(3), Text(1), Text(0)}}},
      {"lines only", kNone,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) {
         S::CheckEdge_LinearEdgeCurveWithOverSizedPolDeg(e, c, 1e-3);
       },
       {}},
      {"broken and bent", kBroken,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) { S::CheckEdge_DiscontinuityGx(e, c, true, true, false); },
       {{"Edge.DiscontinuityG0", Text(100 * Resolution()), Text(1), Text(0.2)}}},
      {"smooth cubic", kWavy,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) { S::CheckEdge_DiscontinuityGx(e, c, true, true, true); },
       {}},
      {"straight: no inflection", kStraight,
       [](KyrVqEdge* e, KyrVq_CHECKUP& c) { S::CheckEdge_WavyPlanarCurve(e, c, 0, 0, -1); }, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedCube();
    KyrVqEdge* edge = row.curve == kNone ? brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)) : EdgeWith(brep, [&](const KyrMathPoint& a, const KyrMathPoint& b) -> KyrCurve* {
      const KyrMathVector side(0, 0, 1);
      if (row.curve == kWavy) return KyrTestWavyCubic(factory, a, b, side);
      if (row.curve == kStraight) return KyrTestStraightCubic(factory, a, b);
      return KyrTestBrokenQuadratic(factory, a, b, side);
    });
    ASSERT_NE(edge, nullptr);
    KyrVq_CHECKUP checkup("explicit", 0);
    row.check(edge, checkup);
    EXPECT_EQ(Reports(checkup), row.reports);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// The waving cubic in one group of arcs has its inflections (more than one); in groups of one
// arc, each arc's inflections count alone; the report gives the groups and the points.
TEST_F(KyrExplicitFormChecksTest, WavyPlanarCurve_TheInflectionsOfEachGroupOfArcs) {
  KyrVqEdge* edge = EdgeWith(brep_, [&](const KyrMathPoint& a, const KyrMathPoint& b) -> KyrCurve* {
    return KyrTestWavyCubic(factory_, a, b, KyrMathVector(0, 0, 1));
  });
  ASSERT_NE(edge, nullptr);
  KyrVq_CHECKUP whole("explicit", 0);
  S::CheckEdge_WavyPlanarCurve(edge, whole, 0, 1, -1);
  const auto seen = Reports(whole);
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_GE(seen[0].size(), 6u);
  EXPECT_EQ(seen[0][0], "Edge.WavyPlanarCurve");
  EXPECT_EQ(seen[0][2], Text(1)) << "one group";
  EXPECT_EQ(seen[0][3], Text(1));
  EXPECT_EQ(seen[0][4], Text(4));
  const int points = static_cast<int>(std::stod(seen[0][5]));
  EXPECT_GT(points, 1);
  EXPECT_EQ(seen[0].size(), 6u + 3u * points);
  KyrVq_CHECKUP many("explicit", 0);
  S::CheckEdge_WavyPlanarCurve(edge, many, 0, 10, -1);
  EXPECT_TRUE(many.GetListOfKyrVqReport().empty()) << "fewer than ten inflections";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The surface form of faces of every kind the library makes: planes (degree 1, canonical), a
// rolling-ball round between two planes (read as the cylinder it is hosted by: degree 2,
// canonical), meshes (degree 1, not canonical) and a face of the cube put on a cylinder by hand
// (degree 2, canonical).
TEST_F(KyrExplicitFormChecksTest, FaceForm_DegreeAndCanonicalOfEverySurfaceKind) {
  const KyrTestRoundedBox rounded = KyrMakeTestRoundedBox(factory_, 2, 2, 1, 0.5);
  ASSERT_NE(rounded.body, nullptr);
  const KyrTestMeshBox mesh = KyrMakeTestMeshBox(factory_, 1, 1, 1);
  ASSERT_NE(mesh.body, nullptr);
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqFace* damaged = cube.faces[0];
  KyrCylinder* cylinder = factory_.CreateCylinder(
      KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(cylinder, nullptr);
  damaged->SetSurface(cylinder, 1);
  struct Row {
    const char* what;
    KyrVqFace* face;
    int maxDegree;
    bool canonical;
    std::vector<Line> reports;
  };
  const std::vector<Row> rows = {
      {"plane over 0", rounded.sideX, 0, true, {{"Face.HighPolynomialDegree", Text(1), Text(0), Text(1)}}},
      {"plane, canonical not asked", rounded.sideX, 0, false, {}},
      {"round, on its host cylinder, canonical not asked", rounded.round, 0, false, {}},
      {"round, on its host cylinder, over 1", rounded.round, 1, true, {{"Face.HighPolynomialDegree", Text(2), Text(1), Text(1)}}},
      {"mesh over 0", mesh.faces[0], 0, false, {{"Face.HighPolynomialDegree", Text(1), Text(0), Text(0)}}},
      {"mesh", mesh.faces[0], 1, false, {}},
      {"cylinder put by hand", damaged, 1, true, {{"Face.HighPolynomialDegree", Text(2), Text(1), Text(1)}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NE(row.face, nullptr);
    KyrVq_CHECKUP checkup("explicit", 0);
    S::CheckFace_HighPolynomialDegree(row.face, checkup, row.maxDegree, row.canonical);
    EXPECT_EQ(Reports(checkup), row.reports);
    KyrVq_CHECKUP patches("explicit", 0);
    S::CheckFace_HighNbPatches(row.face, patches, 1000, 1000);
    EXPECT_TRUE(patches.GetListOfKyrVqReport().empty());
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The checks of the patches' shape on the faces the library makes: the round of a rounded box (a
// rolling-ball fillet on its host cylinder, sampled), its planar side and a face of the box on
// meshes; each reports
// the patch it must (too small, too short, too many control points) and passes the sound ones.
TEST_F(KyrExplicitFormChecksTest, PatchChecks_OnRoundsPlanesAndMeshes) {
  const KyrTestRoundedBox rounded = KyrMakeTestRoundedBox(factory_, 2, 2, 1, 0.5);
  ASSERT_NE(rounded.body, nullptr);
  const KyrTestMeshBox mesh = KyrMakeTestMeshBox(factory_, 1, 1, 1);
  ASSERT_NE(mesh.body, nullptr);
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(cylinder, nullptr);
  cube.faces[0]->SetSurface(cylinder, 1);  // damaged by hand
  using Check = std::function<void(KyrVqFace*, KyrVq_CHECKUP&)>;
  struct Row {
    const char* what;
    KyrVqFace* face;
    Check check;
    std::string reported;  // empty: none
  };
  const std::vector<Row> rows = {
      {"round's area under 10", rounded.round,
       [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_PatchAreaDegenerated(f, c, 10, -1, 0, false); },
       "Face.PatchAreaDegenerated"},
      {"round's area over 0.1", rounded.round,
       [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_PatchAreaDegenerated(f, c, 0.1, -1, 0, false); },
       ""},
      {"round's sides under 2", rounded.round,
       [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_PatchLengthDegenerated(f, c, 2, -1, false); },
       "Face.PatchLengthDegenerated"},
      {"round's sides over 0.1", rounded.round,
       [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_PatchLengthDegenerated(f, c, 0.1, -1, false); },
       ""},
      {"round not folded", rounded.round,
       [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_Folded(f, c, 30, 8, 3, false, false, false); },
       ""},
      {"round's isos not wavy", rounded.round,
       [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_WavySurface(f, c, 0, false, -1); }, ""},
      {"round not narrow", rounded.round,
       [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_DegeneratedBoundaryPatchLength(f, c, 0.1, -1, 0); },
       ""},
      {"round read as its host cylinder: 9 control points over 8", rounded.round,
       [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_SurfaceWithHighNumberOfCtrlPoints(f, 8, -1, c); },
       "Face.SurfaceWithHighNumberOfCtrlPoints"},
      {"plane's 4 control points over 3", rounded.sideX,
       [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_SurfaceWithHighNumberOfCtrlPoints(f, 3, -1, c); },
       "Face.SurfaceWithHighNumberOfCtrlPoints"},
      {"mesh's 4 control points", mesh.faces[0],
       [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_SurfaceWithHighNumberOfCtrlPoints(f, 4, 2, c); },
       ""},
      {"cylinder's 9 control points over 8", cube.faces[0],
       [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_SurfaceWithHighNumberOfCtrlPoints(f, 8, -1, c); },
       "Face.SurfaceWithHighNumberOfCtrlPoints"},
      {"mesh not folded", mesh.faces[0],
       [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_Folded(f, c, 30, 8, 3, false, false, false); },
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NE(row.face, nullptr);
    KyrVq_CHECKUP checkup("explicit", 0);
    row.check(row.face, checkup);
    std::vector<std::string> names;
    for (const KyrVqReport* report : checkup.GetListOfKyrVqReport()) names.push_back(report->GetName());
    EXPECT_EQ(names, row.reported.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{row.reported});
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
