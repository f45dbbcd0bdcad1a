// The geometric explicit checks run through the explicit-check operator on small models: a valid
// cube where none of them finds anything, wires of lines and arcs whose joints, curvature and
// crossings are measured, faces whose loops turn the wrong way, shells and bodies whose faces
// meet, lie on one another or fold; and, called directly, the checks of objects that the
// operator does not gather (points on edge curves, surfaces, the factory) and the pointwise
// checks of faces on curved test surfaces.

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCrvLimits.h"
#include "KyrEdge.h"
#include "KyrFace.h"
// (the closed cylinder header reads the public cells)
#include "boolean/KyrTestClosedCylinder.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrExplicitReport.h"
#include "KyrExplicitReportsSeen.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrRollingBallFillet.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestBumpedSegment.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqFace.h"
#include "KyrVqHashTab_CurveWithListOfIdxArcAndLength.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqReport.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrVq_CHECKUP.h"

namespace {

using Seen = KyrExplicitReportSeen;

// Runs `anomaly` with the double parameters `doubles` (label, value) and the flags `flags` on
// `object`; answers the reports.
std::vector<Seen> RunOne(KyrIOrxObject* object, int anomaly,
                         const std::vector<std::pair<int, double>>& doubles = {},
                         const std::vector<std::pair<int, int>>& flags = {},
                         const std::vector<std::pair<int, int>>& integers = {}) {
  KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
  op->AddObject(object);
  op->AddAnomaly(anomaly);
  for (auto [label, value] : doubles) op->SetParameter(anomaly, label, value);
  for (auto [label, value] : flags)
    op->SetParameter(anomaly, label, static_cast<unsigned char>(value));
  for (auto [label, value] : integers)
    op->SetParameter(anomaly, label, static_cast<int32_t>(value));
  // The operator goes whatever the run met (an owed member stops it with an error).
  struct Releaser {
    KyrExplicitCheckOperator* op;
    ~Releaser() { op->Release(); }
  } releaser{op};
  op->Run();
  return KyrExplicitReportsSeen(*op);
}

// Whether `seen` holds the one report named `reported` (`what` the case), none being expected
// when `reported` is empty: true when there is that one report to look into further.
bool OneReportNamed(const std::vector<Seen>& seen, const std::string& reported, const char* what) {
  if (reported.empty()) {
    EXPECT_TRUE(seen.empty()) << what;
    return false;
  }
  EXPECT_EQ(seen.size(), 1u) << what;
  if (seen.size() != 1u) return false;
  EXPECT_EQ(seen[0].name, reported) << what;
  return true;
}

// A report that a direct check left: its name and one of its values, read as a number (not a
// number when the report holds no such value).
struct ReportRead {
  std::string name;
  double value;
};

// Runs `check` on a checkup of its own, the owed members met forgotten before (it must meet
// none); answers the reports it left, each with its value `index`.
std::vector<ReportRead> ReportsOfCheck(const std::function<void(KyrVq_CHECKUP&)>& check,
                                       int index) {
  ForgetOwedMembersMet();
  KyrVq_CHECKUP checkup("explicit", 0);
  check(checkup);
  EXPECT_TRUE(NoOwedMemberMet());
  std::vector<ReportRead> reports;
  for (const KyrVqReport* report : checkup.GetListOfKyrVqReport())
    reports.push_back({report->GetName(), index < report->GetNbValues()
                                              ? std::stod(report->GetValue(index))
                                              : std::nan("")});
  return reports;
}

// The lump domain of `body` (the last one when several), null when none.
KyrVqTopology* LumpOf(KyrVqBody* body) {
  KyrVqTopology* lump = nullptr;
  for (int d = 1; d <= body->GetNbDomains(); ++d)
    if (KyrVqDomain* domain = body->GetDomainImpl(d); domain && domain->IsATypeOf(0x8133005u))
      lump = domain;
  return lump;
}

class KyrExplicitGeometryChecksTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }

  // An edge of the fixture's body along `circle` from the angle `from` to the angle `to`, with
  // its vertices (shared with the edges already ending at those points) and their points.
  KyrVqEdge* ArcEdge(KyrCircle* circle, double from, double to) {
    return KyrTestEdgeOn(brep_, factory_, circle, from, to);
  }

  // A wire of the fixture's body running `edges` forwards.
  KyrVqWire* Wire(const std::vector<KyrVqEdge*>& edges) {
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    for (KyrVqEdge* edge : edges) wire->AddCellImpl(edge, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  // A wire along straight edges through `corners`.
  KyrVqWire* Polyline(const std::vector<KyrMathPoint>& corners) {
    std::vector<KyrVqEdge*> edges;
    for (size_t i = 0; i + 1 < corners.size(); ++i)
      edges.push_back(brep_.Edge(corners[i], corners[i + 1]));
    return Wire(edges);
  }

  KyrIOrxObject* Body() const { return brep_.Body()->GetInterface(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The unit cube of lines and planes is sound for every geometric check: nothing reported (the
// checks that describe the model rather than a fault excepted), and no check is owed on it.
TEST_F(KyrExplicitGeometryChecksTest, Cube_SoundForEveryGeometricCheck) {
  brep_.MakeClosedCube();
  struct Row {
    const char* name;
    int anomaly;
    std::vector<std::pair<int, double>> doubles;
    std::vector<std::pair<int, int>> integers;
  };
  const std::vector<Row> rows = {
      {"edge gap", 3, {}, {}},
      {"knots of edges", 15, {{3, 1e-6}, {4, 0.5}}, {}},
      {"edge discontinuity", 22, {}, {}},
      {"edge domain G0", 25, {}, {}},
      {"edge domain G2", 27, {}, {}},
      {"arc length", 28, {{21, 0.5}}, {}},
      {"linear curve of high degree", 30, {}, {}},
      {"edge curvature", 49, {{47, 10.0}}, {}},
      {"sharp angles", 57, {{17, 80.0}}, {}},
      {"wavy curve", 60, {}, {{66, 3}, {67, 0}}},
      {"self-crossing domain", 6, {}, {}},
      {"matter side", 88, {}, {}},
      {"iso degenerescence", 10, {}, {}},
      {"twisted", 11, {}, {}},
      {"face curvature", 12, {{47, 10.0}}, {}},
      {"knots of faces", 18, {{3, 1e-6}, {4, 0.5}}, {}},
      {"face discontinuity", 38, {}, {}},
      {"big curvature radius", 61, {{48, 1.0}}, {}},
      {"undefined normal", 63, {{74, 1e-3}}, {}},
      {"planar of high degree", 56, {}, {}},
      {"patch area", 41, {}, {}},
      {"patch length", 48, {}, {}},
      {"narrow patch", 59, {}, {}},
      {"sharp patch", 62, {{69, 10.0}}, {}},
      {"folded", 46, {}, {}},
      {"wavy surface", 65, {}, {{67, 0}}},
      {"closed face", 121, {}, {}},
      {"face against its surface", 122, {}, {}},
      {"gaps between faces", 35, {}, {}},
      {"curvature jumps between faces", 37, {}, {}},
      {"mixed convexity", 118, {}, {}},
      {"inner shell outside", 5, {}, {}},
      {"free edges on one another", 47, {}, {}},
      {"embedded faces", 45, {}, {}},
      {"faces through one another", 119, {}, {}},
  };
  for (const Row& row : rows) {
    ForgetOwedMembersMet();
    EXPECT_TRUE(RunOne(Body(), row.anomaly, row.doubles, {}, row.integers).empty()) << row.name;
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
  }
}

// The checks that describe the cube's geometry: each edge is one line (one arc of length 1, an
// analytical curve), each face one plane of four control points, each loop turns 90 degrees at
// its corners.
TEST_F(KyrExplicitGeometryChecksTest, Cube_DescribedByItsCurvesSurfacesAndCorners) {
  brep_.MakeClosedCube();
  struct Row {
    const char* name;
    int anomaly;
    std::vector<std::pair<int, double>> doubles;
    std::vector<std::pair<int, int>> integers;
    size_t reports;
    std::string reported;
    std::vector<double> values;  // of the first report, when given
  };
  const std::vector<Row> rows = {
      {"arcs shorter than 2",
       28,
       {{21, 2.0}},
       {},
       12,
       "Edge.ArcLengthDegenerated",
       {2.0, -1.0, 1.0, 1.0}},
      {"analytical curves", 53, {}, {}, 12, "Edge.WithAnalyticalOrProceduralCurve", {1.0}},
      {"analytical surfaces", 52, {}, {}, 6, "Face.WithAnalyticalOrProceduralSurface", {1.0}},
      {"control points above 3",
       54,
       {},
       {{61, 3}},
       6,
       "Face.SurfaceWithHighNumberOfCtrlPoints",
       {4.0, 3.0, 2.0, -1.0, 2.0, -1.0}},
      {"control points within 4", 54, {}, {{61, 4}}, 0, "", {}},
      {"corners sharper than 100 degrees",
       57,
       {{17, 100.0}},
       {},
       6,
       "EdgeDomain.SharpAngleOnAdjacentEdges",
       {100.0, 90.0, 90.0, 90.0, 90.0}},
      {"corners as tangent breaks",
       26,
       {{17, 1.0}},
       {},
       6,
       "EdgeDomain.DiscontinuityG1",
       {1.0, -1.0, 90.0, 90.0, 90.0, 90.0}},
      {"corners beyond the largest break", 26, {{17, 1.0}, {16, 45.0}}, {}, 0, "", {}},
      {"edges of the shell as tangent breaks",
       36,
       {{17, 1.0}},
       {},
       1,
       "Shell.DiscontinuityG1",
       {1.0, -1.0, -1.0, -1.0, 90.0, 90.0, 90.0, 90.0, 90.0, 90.0, 90.0, 90.0, 90.0, 90.0, 90.0,
        90.0}},
  };
  for (const Row& row : rows) {
    ForgetOwedMembersMet();
    // The edge-domain discontinuities look at loops only when asked.
    const std::vector<std::pair<int, int>> flags = row.anomaly == 26
                                                       ? std::vector<std::pair<int, int>>{{20, 1}}
                                                       : std::vector<std::pair<int, int>>{};
    const std::vector<Seen> seen = RunOne(Body(), row.anomaly, row.doubles, flags, row.integers);
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    ASSERT_EQ(seen.size(), row.reports) << row.name;
    if (seen.empty()) continue;
    EXPECT_EQ(seen[0].name, row.reported) << row.name;
    ASSERT_EQ(seen[0].values.size(), row.values.size()) << row.name;
    for (size_t i = 0; i < row.values.size(); ++i)
      EXPECT_NEAR(seen[0].values[i], row.values[i], 1e-6 * std::fabs(row.values[i]))
          << row.name << " value " << i;
  }
}

// A wire along a line that runs on tangent into a quarter of the unit circle: the joint is
// smooth in position and tangent but the curvature jumps from 0 to 1; the arc bends with a
// radius of 1.
TEST_F(KyrExplicitGeometryChecksTest, LineIntoArc_CurvatureJumpsWhereTheTangentGoesOn) {
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  const KyrMathPoint start = circle->EvalPoint(KyrCrvParam(0));
  KyrMathVector tangent = circle->EvalFirstDerivative(KyrCrvParam(0));
  tangent.Normalize();
  KyrVqEdge* line = brep_.Edge(start - tangent * 2.0, start);
  KyrVqEdge* arc = ArcEdge(circle, 0, std::numbers::pi / 2);
  KyrVqWire* wire = Wire({line, arc});
  struct Row {
    const char* name;
    int anomaly;
    std::vector<std::pair<int, double>> doubles;
    std::string reported;  // empty: no report
    std::vector<double> values;
    const KyrIOrxObject* master;
  };
  const std::vector<Row> rows = {
      {"no gap", 25, {}, "", {}, nullptr},
      {"no tangent break", 26, {{17, 0.01}}, "", {}, nullptr},
      {"curvature jump",
       27,
       {{25, 0.5}},
       "EdgeDomain.DiscontinuityG2",
       {0.5, -1.0, -1.0, 1.0},
       wire->GetInterface()},
      {"jump above the largest ratio", 27, {{25, 0.5}, {24, 0.9}}, "", {}, nullptr},
      {"curvature beyond the infinite ratio", 27, {{25, 0.5}, {26, 0.5}}, "", {}, nullptr},
      {"no sharp angle", 57, {{17, 10.0}}, "", {}, nullptr},
      {"arc sharper than radius 2",
       49,
       {{47, 2.0}},
       "Edge.NulCurvatureRadius",
       {},
       arc->GetInterface()},
      {"arc within radius 0.5", 49, {{47, 0.5}}, "", {}, nullptr},
  };
  for (const Row& row : rows) {
    ForgetOwedMembersMet();
    // The edge-domain discontinuities look at wires only when asked.
    const std::vector<Seen> seen = RunOne(Body(), row.anomaly, row.doubles, {{19, 1}});
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    if (!OneReportNamed(seen, row.reported, row.name)) continue;
    EXPECT_EQ(seen[0].objects.front(), row.master) << row.name;
    for (size_t i = 0; i < row.values.size(); ++i)
      EXPECT_NEAR(seen[0].values.at(i), row.values[i], 1e-6 * std::fabs(row.values[i]))
          << row.name << " value " << i;
  }
  // The radius found, where, and the limit.
  const std::vector<Seen> sharp = RunOne(Body(), 49, {{47, 2.0}});
  ASSERT_EQ(sharp.size(), 1u);
  ASSERT_EQ(sharp[0].values.size(), 6u);
  EXPECT_NEAR(sharp[0].values[0], 1.0, 1e-6);
  const KyrMathPoint at(sharp[0].values[2], sharp[0].values[3], sharp[0].values[4]);
  EXPECT_NEAR(at.DistanceTo(KyrMathPoint(0, 0, 0)), 1.0, 1e-6);
  EXPECT_DOUBLE_EQ(sharp[0].values[5], 2.0);
}

// A flat arc (radius 1000 over a chord of about 1) strays 1.25e-4 from its chord: a straight
// edge within 1e-3 carried by a curve of degree 2, not within 1e-5. A line never is.
TEST_F(KyrExplicitGeometryChecksTest, FlatArc_IsAStraightEdgeOfTooHighADegree) {
  KyrCircle* circle =
      factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1000.0);
  KyrVqEdge* arc = ArcEdge(circle, 0, 1e-3);
  Wire({arc});
  const std::vector<Seen> straight = RunOne(Body(), 30, {{23, 1e-3}});
  ASSERT_EQ(straight.size(), 1u);
  EXPECT_EQ(straight[0].name, "Edge.LinearEdgeCurveWithOverSizedPolDeg");
  EXPECT_EQ(straight[0].objects.front(), arc->GetInterface());
  ASSERT_EQ(straight[0].values.size(), 4u);
  EXPECT_DOUBLE_EQ(straight[0].values[0], 1e-3);
  EXPECT_DOUBLE_EQ(straight[0].values[1], 2.0);
  EXPECT_DOUBLE_EQ(straight[0].values[2], 1.0);
  EXPECT_NEAR(straight[0].values[3], 1000.0 * (1 - std::cos(0.5e-3)), 1e-6);
  EXPECT_TRUE(RunOne(Body(), 30, {{23, 1e-5}}).empty());
  EXPECT_TRUE(NoOwedMemberMet());
}

// Wires of straight edges: a spike whose edges meet at under 6 degrees, a wire that crosses
// itself, a wire whose edges only touch at their common vertices.
TEST_F(KyrExplicitGeometryChecksTest, Wires_SharpSpikesAndCrossings) {
  struct Row {
    const char* name;
    std::vector<KyrMathPoint> corners;
    int anomaly;
    std::vector<std::pair<int, double>> doubles;
    std::string reported;
    size_t objects;  // of the report
  };
  const std::vector<Row> rows = {
      {"spike",
       {{0, 0, 0}, {1, 0, 0}, {0, 0.1, 0}},
       57,
       {{17, 10.0}},
       "EdgeDomain.SharpAngleOnAdjacentEdges",
       1},
      {"spike within 5 degrees", {{0, 0, 0}, {1, 0, 0}, {0, 0.1, 0}}, 57, {{17, 5.0}}, "", 0},
      {"crossing",
       {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, -1, 0}},
       6,
       {},
       "EdgeDomain.AutoIntersection",
       3},
      {"zigzag", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {3, 1, 0}}, 6, {}, "", 0},
  };
  for (const Row& row : rows) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    std::vector<KyrVqEdge*> edges;
    for (size_t i = 0; i + 1 < row.corners.size(); ++i)
      edges.push_back(brep.Edge(row.corners[i], row.corners[i + 1]));
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    for (KyrVqEdge* edge : edges) wire->AddCellImpl(edge, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    ForgetOwedMembersMet();
    const std::vector<Seen> seen = RunOne(brep.Body()->GetInterface(), row.anomaly, row.doubles);
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    if (!OneReportNamed(seen, row.reported, row.name)) continue;
    ASSERT_EQ(seen[0].objects.size(), row.objects) << row.name;
    EXPECT_EQ(seen[0].objects[0], wire->GetInterface()) << row.name;
    if (row.anomaly == 57) {
      ASSERT_EQ(seen[0].values.size(), 2u) << row.name;
      EXPECT_NEAR(seen[0].values[1], std::atan(0.1) * 180 / std::numbers::pi, 1e-5) << row.name;
    } else {
      EXPECT_EQ(seen[0].objects[1], edges[0]->GetInterface()) << row.name;
      EXPECT_EQ(seen[0].objects[2], edges[2]->GetInterface()) << row.name;
    }
  }
}

// Loops that turn the wrong way around their face's matter: an outer loop drawn clockwise on a
// face that runs with its plane, a hole drawn counterclockwise; the face turned against its
// plane by its loops as a whole only in the first case.
TEST_F(KyrExplicitGeometryChecksTest, LoopDirections_MatterSideOfLoopsAndOfTheFace) {
  const std::vector<std::pair<double, double>> ccw = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  const std::vector<std::pair<double, double>> cw = {{0, 0}, {0, 3}, {3, 3}, {3, 0}};
  const std::vector<std::pair<double, double>> holeCw = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
  const std::vector<std::pair<double, double>> holeCcw = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  struct Row {
    const char* name;
    std::vector<std::vector<std::pair<double, double>>> loops;
    int wrongLoop;  // index of the loop reported by the matter-side check, -1 for none
    bool faceReversed;
  };
  const std::vector<Row> rows = {
      {"sound", {ccw, holeCw}, -1, false},
      {"outer loop clockwise", {cw}, 0, true},
      {"hole counterclockwise", {ccw, holeCcw}, 1, false},
  };
  for (const Row& row : rows) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), row.loops);
    const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
    ASSERT_EQ(loops.size(), row.loops.size()) << row.name;
    ForgetOwedMembersMet();
    const std::vector<Seen> side = RunOne(face->GetInterface(), 88);
    if (row.wrongLoop < 0) {
      EXPECT_TRUE(side.empty()) << row.name;
    } else {
      ASSERT_EQ(side.size(), 1u) << row.name;
      EXPECT_EQ(side[0].name, "GeometryMatterSide.failed") << row.name;
      EXPECT_EQ(side[0].objects,
                std::vector<const KyrIOrxObject*>(
                    {static_cast<KyrVqTopology*>(loops[row.wrongLoop])->GetInterface(),
                     face->GetInterface()}))
          << row.name;
    }
    const std::vector<Seen> orientation = RunOne(face->GetInterface(), 122);
    EXPECT_EQ(orientation.size(), row.faceReversed ? 1u : 0u) << row.name;
    if (!orientation.empty()) {
      EXPECT_EQ(orientation[0].name, "Face.InconsistentOrientationOnSurface");
    }
    EXPECT_TRUE(RunOne(face->GetInterface(), 121).empty()) << row.name;
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
  }
  // A slit bounds its face twice at one place: the face does not close across it.
  KyrTestBrep brep(factory_);
  KyrVqFace* slit = brep.MakeSeamFace();
  EXPECT_TRUE(RunOne(slit->GetInterface(), 121).empty());
  EXPECT_TRUE(NoOwedMemberMet());
}

// The checks of objects the operator does not gather, called directly: the places of a point on
// an edge curve, the curves of an edge, the faces of a surface.
TEST_F(KyrExplicitGeometryChecksTest, DirectChecks_PointsCurvesAndSurfaces) {
  brep_.MakeClosedCube();
  const double R = factory_.GetTolerance().GetResolution();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* curve = edge->GetCurve();
  ASSERT_NE(curve, nullptr);
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  ASSERT_NE(start, nullptr);
  auto names = [](const KyrVq_CHECKUP& checkup) {
    std::vector<std::string> seen;
    for (const KyrVqReport* report : checkup.GetListOfKyrVqReport())
      seen.push_back(report->GetName());
    return seen;
  };

  // A point on edge curve is where its places are; a place set half a unit along is a gap.
  {
    KyrVq_CHECKUP checkup("explicit", 0);
    KyrVqExplicitCheckServices::CheckPOEC_GapXYZ(start, checkup);
    EXPECT_TRUE(checkup.GetListOfKyrVqReport().empty());
    const bool forward = brep_.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrCurve* bumped =
        new KyrTestBumpedSegment(&factory_, KyrMathPoint(forward ? 0 : 1, 0, 0),
                                 KyrMathPoint(forward ? 1 : 0, 0, 0), KyrMathVector(0, 0, 1), 0.0);
    ASSERT_TRUE(curve->AddCurve(bumped));
    ASSERT_TRUE(start->AddPair(bumped, KyrCrvParam(0.5)));
    KyrVqExplicitCheckServices::CheckPOEC_GapXYZ(start, checkup);
    ASSERT_EQ(names(checkup), std::vector<std::string>({"POEC.GapXYZ"}));
    const KyrVqReport* report = checkup.GetListOfKyrVqReport()[0];
    ASSERT_GE(report->GetNbValues(), 2);
    EXPECT_NEAR(std::stod(report->GetValue(0)), 100 * R, 1e-12);
    double largest = 0;
    for (int i = 1; i < report->GetNbValues(); ++i)
      largest = std::max(largest, std::stod(report->GetValue(i)));
    EXPECT_NEAR(largest, 0.5, 1e-9);
  }

  // A curve of the edge that strays half a unit from it between the points where it meets it.
  {
    KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
    KyrEdgeCurve* otherCurve = other->GetCurve();
    KyrVq_CHECKUP checkup("explicit", 0);
    KyrVqExplicitCheckServices::CheckEdge_GapXYZ(other, checkup, nullptr, 100 * R);
    EXPECT_TRUE(checkup.GetListOfKyrVqReport().empty());
    const bool runsForward = brep_.RunsFrom(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
    const KyrMathPoint a = runsForward ? KyrMathPoint(0, 1, 0) : KyrMathPoint(1, 1, 0);
    const KyrMathPoint b = runsForward ? KyrMathPoint(1, 1, 0) : KyrMathPoint(0, 1, 0);
    ASSERT_TRUE(otherCurve->AddCurve(
        new KyrTestBumpedSegment(&factory_, a, b, KyrMathVector(0, 0, 1), 0.5)));
    KyrVqExplicitCheckServices::CheckEdge_GapXYZ(other, checkup, nullptr, 100 * R);
    ASSERT_EQ(names(checkup), std::vector<std::string>({"Edge.GapXYZ"}));
    EXPECT_NEAR(std::stod(checkup.GetListOfKyrVqReport()[0]->GetValue(0)), 0.5, 1e-6);
    KyrVqExplicitCheckServices::CheckEdge_GapXYZ(other, checkup, nullptr, 0.6);
    EXPECT_EQ(checkup.GetListOfKyrVqReport().size(), 1u);
  }
  EXPECT_TRUE(NoOwedMemberMet());

  // Two faces made on one plane share it; the faces of the cube have a plane each.
  {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqFace* first = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrPlane* plane = KyrTestBrep::PlaneOf(first);
    KyrVqFace* second =
        brep.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                             KyrMathVector(0, 1, 0), {{{2, 0}, {3, 0}, {3, 1}, {2, 1}}});
    KyrVqFace* alone = brep.MakeFace(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrOrxHashTableWithAssoc linked;
    for (KyrVqFace* face : {first, second, alone}) linked.Insert(face->GetInterface(), nullptr);
    KyrOrxHashTableWithAssoc* tables[] = {&linked};
    KyrVq_CHECKUP checkup("explicit", 0);
    KyrVqExplicitCheckServices::CheckSurface_MultiFaces(KyrTestBrep::PlaneOf(alone), checkup, 1,
                                                        tables);
    EXPECT_TRUE(checkup.GetListOfKyrVqReport().empty());
    KyrVqExplicitCheckServices::CheckSurface_MultiFaces(plane, checkup, 1, tables);
    ASSERT_EQ(names(checkup), std::vector<std::string>({"Surface.MultiFaces"}));
    const KyrVqReport* report = checkup.GetListOfKyrVqReport()[0];
    ASSERT_EQ(report->GetNbObjects(), 3);
    EXPECT_EQ(report->GetObject(0), plane);
    EXPECT_EQ(report->GetObject(1), first);
    EXPECT_EQ(report->GetObject(2), second);
    EXPECT_EQ(std::stod(report->GetValue(0)), 2.0);
    KyrVqExplicitCheckServices::CheckSurface_SelfIntersection(plane, checkup, 1, tables);
    EXPECT_EQ(checkup.GetListOfKyrVqReport().size(), 1u);
    // The one patch of each plane is used by its faces.
    KyrVqExplicitCheckServices::CheckFactory_SurfaceWithUnusedPatches(&factory, checkup);
    EXPECT_EQ(checkup.GetListOfKyrVqReport().size(), 1u);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// A curve evaluated by an algorithm of its own (a procedural curve) beside the edge's line: the
// checks that need its form read it as one arc over its limits, with no knot inside, no
// polynomial degree and no junction; the kinds check tells both kinds (3) on that edge and the
// analytical kind (1) on the cube's eleven others.
TEST_F(KyrExplicitGeometryChecksTest, ProceduralCurve_ReadAsOneArcByTheChecksThatNeedItsForm) {
  brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const bool runsForward = brep_.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const KyrMathPoint a = runsForward ? KyrMathPoint(0, 0, 0) : KyrMathPoint(1, 0, 0);
  const KyrMathPoint b = runsForward ? KyrMathPoint(1, 0, 0) : KyrMathPoint(0, 0, 0);
  ASSERT_TRUE(edge->GetCurve()->AddCurve(
      new KyrTestBumpedSegment(&factory_, a, b, KyrMathVector(0, 0, 1), 0.0)));
  KyrIOrxObject* object = Body();  // the edge is linked to a listed solid
  struct Row {
    int anomaly;
    std::vector<std::pair<int, double>> doubles;
    std::vector<std::pair<int, int>> integers;
    std::vector<std::vector<double>> reports;  // the values of each report, sorted
  };
  std::vector<std::vector<double>> kinds(11, {1.0});
  kinds.push_back({3.0});
  const std::vector<Row> rows = {
      {15, {{3, 1e-6}, {4, 0.5}}, {}, {}},  // its two limits are 1 apart
      {28, {{21, 0.5}}, {}, {}},            // its one arc is 1 long
      {22, {}, {}, {}},
      {60, {}, {{66, 3}, {67, 0}}, {}},
      {53, {}, {}, kinds},
      {3, {}, {}, {}},
      {49, {{47, 10.0}}, {}, {}},
  };
  for (const Row& row : rows) {
    std::vector<Seen> seen;
    EXPECT_EQ(OwedMemberMetBy([&] {
                seen = RunOne(object, row.anomaly, row.doubles, {}, row.integers);
              }),
              "")
        << row.anomaly;
    std::vector<std::vector<double>> values;
    for (const Seen& report : seen) values.push_back(report.values);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, row.reports) << row.anomaly;
  }
}

// Puts the unit cube of `brep`, its faces turned towards it, into `volume` as an inner shell and
// runs the volume checks on the body, which meet no owed member: nothing is reported unless
// `outside`, else once the shell outside the outer shell (the volume and the shell its objects).
// Answers the reports.
std::vector<Seen> CheckInnerCube(KyrTestBrep& brep, KyrVqCell* volume, bool outside) {
  KyrVqShell* inner = brep.Body()->CreateShellInContainer(-1);
  for (KyrVqFace* face : brep.MakeUnitCube()) inner->AddCellImpl(face, -1);
  volume->AddDomain(static_cast<KyrDomain*>(inner->GetInterface()), -1);
  ForgetOwedMembersMet();
  std::vector<Seen> seen = RunOne(brep.Body()->GetInterface(), 5);
  EXPECT_TRUE(NoOwedMemberMet());
  if (!outside) {
    EXPECT_TRUE(seen.empty());
    return seen;
  }
  EXPECT_EQ(seen.size(), 1u);
  if (seen.size() == 1u) {
    EXPECT_EQ(seen[0].name, "Volume.InnerShellOutsideOuterShell");
    EXPECT_EQ(seen[0].objects,
              std::vector<const KyrIOrxObject*>({volume->GetInterface(), inner->GetInterface()}));
  }
  return seen;
}

// A volume holding the unit cube as its inner shell (faces turned towards the cube) within an
// outer box that holds it, or one that lies apart from it.
TEST_F(KyrExplicitGeometryChecksTest, InnerShell_InsideOrOutsideTheOuterShell) {
  struct Row {
    const char* name;
    KyrMathPoint lo, hi;  // of the outer box
    bool outside;
  };
  for (const Row& row : std::vector<Row>{{"around", {-1, -1, -1}, {3, 3, 3}, false},
                                         {"touching", {0, 0, 0}, {3, 3, 3}, false},
                                         {"apart", {5, 5, 5}, {6, 6, 6}, true}}) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid solid = brep.MakeClosedBox(row.lo, row.hi);
    SCOPED_TRACE(row.name);
    const std::vector<Seen> seen = CheckInnerCube(brep, solid.volumes[0], row.outside);
    if (row.outside && seen.size() == 1u) {
      EXPECT_TRUE(seen[0].values.empty());
    }
  }
}

// The unit cube as the inner shell of the volume of a closed cylinder about the vertical line
// through (cx, cy): holding it, too thin for its corners, or apart from it.
TEST_F(KyrExplicitGeometryChecksTest, InnerShell_InsideOrOutsideAClosedCylinder) {
  struct Row {
    const char* name;
    double cx, cy, radius;
    bool outside;
  };
  for (const Row& row : std::vector<Row>{{"around", 0.5, 0.5, 2.0, false},
                                         {"off the axis but around", 0.8, 0.3, 1.5, false},
                                         {"too thin for the corners", 0.5, 0.5, 0.6, true},
                                         {"apart", 10.0, 10.0, 2.0, true}}) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrTestCylinder::MakeClosedCylinderAlong(factory, brep.Body(), KyrMathPoint(row.cx, row.cy, 0),
                                             KyrTestCylinder::kAlongZ, row.radius, -1.0, 2.0);
    KyrListPtrKyrCell volumes;
    brep.Body()->GetAllCells(volumes, 3);
    ASSERT_EQ(volumes.Size(), 1) << row.name;
    SCOPED_TRACE(row.name);
    CheckInnerCube(brep, KyrOrxTopologyImpl::GetImplementVqCell(volumes[1]), row.outside);
  }
}

// The same with the closed cylinder's lateral face put by hand on a cone of the same axis, radius
// at z = 0 and a half angle of 0.05 (its parameters those of the cylinder: the angle and the
// height): the half-lines from the cube's vertices cross the cone where it holds the cube, not
// where it is too thin for its corners.
TEST_F(KyrExplicitGeometryChecksTest, InnerShell_InsideOrOutsideAFaceOnACone) {
  struct Row {
    const char* name;
    double radius;
    bool outside;
  };
  for (const Row& row : std::vector<Row>{{"around", 2.0, false}, {"too thin for the corners", 0.6, true}}) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrTestCylinder::MakeClosedCylinderAlong(factory, brep.Body(), KyrMathPoint(0.5, 0.5, 0),
                                             KyrTestCylinder::kAlongZ, row.radius, -1.0, 2.0);
    KyrListPtrKyrCell faces;
    brep.Body()->GetAllCells(faces, 2);
    KyrCone* cone = factory.CreateCone(KyrMathPoint(0.5, 0.5, 0), KyrMathDirection(0, 0, 1),
                                       row.radius, 0.05);
    ASSERT_NE(cone, nullptr);
    int swapped = 0;
    for (KyrCell* cell : faces) {
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
      if (!dynamic_cast<KyrCylinder*>(face->GetSurface())) continue;
      face->SetSurface(cone, face->GetGeometryOrientation());
      ++swapped;
    }
    ASSERT_EQ(swapped, 1) << row.name;
    KyrListPtrKyrCell volumes;
    brep.Body()->GetAllCells(volumes, 3);
    ASSERT_EQ(volumes.Size(), 1) << row.name;
    SCOPED_TRACE(row.name);
    CheckInnerCube(brep, KyrOrxTopologyImpl::GetImplementVqCell(volumes[1]), row.outside);
  }
}

// The polynomial forms of a closed cylinder's cells: the lateral face is one canonical patch of
// degree 2 (checked only when canonical surfaces are asked), a cap one of degree 1; the circles
// are of degree 2 through their p-circles on the caps, the seam of degree 1.
TEST_F(KyrExplicitGeometryChecksTest, ClosedCylinder_PolynomialFormsOfItsCells) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestCylinder::MakeClosedCylinderAlong(factory, brep.Body(), KyrMathPoint(0, 0, 0),
                                           KyrTestCylinder::kAlongZ, 1.0, 0.0, 2.0);
  KyrListPtrKyrCell faces, edges;
  brep.Body()->GetAllCells(faces, 2);
  brep.Body()->GetAllCells(edges, 1);
  KyrVqFace* lateral = nullptr;
  KyrVqFace* cap = nullptr;
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
    (dynamic_cast<KyrCylinder*>(face->GetSurface()) ? lateral : cap) = face;
  }
  KyrVqEdge* circle = nullptr;
  KyrVqEdge* seam = nullptr;
  for (KyrCell* cell : edges) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
    KyrVqVertex* from = nullptr;
    KyrVqVertex* to = nullptr;
    edge->GetVerticesImpl(&from, &to);
    (from == to ? circle : seam) = edge;
  }
  ASSERT_TRUE(lateral && cap && circle && seam);
  using S = KyrVqExplicitCheckServices;
  struct Row {
    const char* name;
    std::function<void(KyrVq_CHECKUP&)> check;
    const char* reported;  // empty for none
    double value;          // the first value reported
  };
  const std::vector<Row> rows = {
      {"lateral face above degree 1",
       [&](KyrVq_CHECKUP& c) { S::CheckFace_HighPolynomialDegree(lateral, c, 1, true); },
       "Face.HighPolynomialDegree", 2},
      {"canonical surfaces not asked",
       [&](KyrVq_CHECKUP& c) { S::CheckFace_HighPolynomialDegree(lateral, c, 1, false); }, "", 0},
      {"lateral face within degree 2",
       [&](KyrVq_CHECKUP& c) { S::CheckFace_HighPolynomialDegree(lateral, c, 2, true); }, "", 0},
      {"cap within degree 1",
       [&](KyrVq_CHECKUP& c) { S::CheckFace_HighPolynomialDegree(cap, c, 1, true); }, "", 0},
      {"one patch", [&](KyrVq_CHECKUP& c) { S::CheckFace_HighNbPatches(lateral, c, 1, 1); }, "", 0},
      {"circle above degree 1",
       [&](KyrVq_CHECKUP& c) { S::CheckEdge_HighPolynomialDegree(circle, c, 1); },
       "Edge.HighPolynomialDegree", 2},
      {"seam within degree 1",
       [&](KyrVq_CHECKUP& c) { S::CheckEdge_HighPolynomialDegree(seam, c, 1); }, "", 0},
      {"circle of one arc", [&](KyrVq_CHECKUP& c) { S::CheckEdge_HighNbArcs(circle, c, 1); }, "",
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<ReportRead> reports = ReportsOfCheck(row.check, 0);
    if (!*row.reported) {
      EXPECT_TRUE(reports.empty());
      continue;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, row.reported);
    EXPECT_EQ(reports[0].value, row.value);
  }
}

// The volume of a closed cylinder's lump (radius 1, height 2: 2 pi), measured through its
// lateral face and its two caps, against the bounds asked.
TEST_F(KyrExplicitGeometryChecksTest, ClosedCylinder_LumpVolumeAgainstTheBounds) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestCylinder::MakeClosedCylinderAlong(factory, brep.Body(), KyrMathPoint(1, 2, 3),
                                           KyrTestCylinder::kAlongX, 1.0, 0.0, 2.0);
  KyrVqTopology* lump = LumpOf(brep.Body());
  ASSERT_NE(lump, nullptr);
  using S = KyrVqExplicitCheckServices;
  struct Row {
    const char* name;
    double min, max;
    bool reported;
  };
  for (const Row& row : std::vector<Row>{{"above the minimum", 6.0, 0.0, false},
                                         {"below the minimum", 6.5, 0.0, true},
                                         {"above the maximum", 1.0, 6.0, true},
                                         {"within both", 6.0, 6.5, false}}) {
    SCOPED_TRACE(row.name);
    const std::vector<ReportRead> reports = ReportsOfCheck(
        [&](KyrVq_CHECKUP& checkup) {
          S::CheckLump_VolumeDegenerated(lump, checkup, row.min, row.max, false, false, false, 0.0,
                                         false);
        },
        3);
    ASSERT_EQ(reports.size(), row.reported ? 1u : 0u);
    if (!row.reported) continue;
    EXPECT_EQ(reports[0].name, "Lump.VolumeDegenerated");
    EXPECT_NEAR(reports[0].value, 2.0 * M_PI, 1e-6);
  }
}

// A closed cylinder (radius `radius`, heights z0 to z1 along frame.z from `foot`) whose edges
// are carried by their 3D curves: the two circles (from the seam, with the angle) and the seam
// line. The lateral face's uses carry their p-lines only when `sidePCurves`, the caps' their
// p-circles only when `capPCurves`; a face whose uses carry none has its loop known in space
// alone. The lateral face lies on `side` when given (then without p-curves), else on the
// cylinder. Orientations as in the boolean tests' closed cylinder (every face outwards).
void MakeCylinderOfSpaceCurves(KyrGeoFactory& factory, KyrVqBody* body, const KyrMathPoint& foot,
                               const KyrTestCylinder::Frame& frame, double radius, double z0,
                               double z1, bool sidePCurves, bool capPCurves,
                               KyrSurface* side = nullptr) {
  using KyrTestCylinder::kTurn;
  KyrMathAxis axis;
  axis.Set(foot, frame.x, frame.y, frame.z);
  KyrCylinder* cylinder = factory.CreateCylinder(axis, radius);
  if (side) sidePCurves = false;
  auto vertex = [&] {
    KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
    v->SetPoint(factory.CreateMacroPoint(), 1);
    return v;
  };
  KyrVqVertex* low = vertex();
  KyrVqVertex* high = vertex();
  auto edge = [&](KyrCurve* reference, double end, KyrVqVertex* from, KyrVqVertex* to) {
    KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(reference);
    e->SetCurve(curve, 1);
    e->SetStartVertex(from, 1);
    e->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(end), curve);
    e->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    return e;
  };
  const KyrMathPoint bottomCentre = foot + frame.z * z0;
  const KyrMathPoint topCentre = foot + frame.z * z1;
  // The circles' angle 0 lies along the u direction of CreatePlane(centre, normal), which is
  // frame.x for the frames along z and along x.
  KyrCircle* bottomCircle = factory.CreateCircle(bottomCentre, KyrMathDirection(frame.z), radius);
  KyrCircle* topCircle = factory.CreateCircle(topCentre, KyrMathDirection(frame.z), radius);
  KyrLine* seamLine =
      factory.CreateLine(bottomCentre + frame.x * radius, topCentre + frame.x * radius);
  KyrVqEdge* bottomEdge = edge(bottomCircle, kTurn, low, low);
  KyrVqEdge* topEdge = edge(topCircle, kTurn, high, high);
  KyrVqEdge* seam = edge(seamLine, 1.0, low, high);

  auto face = [&](KyrSurface* surface) {
    KyrVqFace* f = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
    f->SetSurface(surface, 1);
    return f;
  };
  auto use = [](KyrVqFace* f, KyrLoop* loop, KyrVqEdge* e, short orientation, KyrPCurve* pcurve) {
    f->AddBoundingCell(static_cast<KyrCell*>(e->GetInterface()), orientation, loop, pcurve);
  };
  KyrPLine* bottomLine = nullptr;
  KyrPLine* topLine = nullptr;
  KyrPLine* seamAt0 = nullptr;
  KyrPLine* seamAt2Pi = nullptr;
  if (sidePCurves) {
    bottomLine = factory.CreatePLine(cylinder, KyrSurParam(0, z0), KyrSurParam(kTurn, z0));
    topLine = factory.CreatePLine(cylinder, KyrSurParam(0, z1), KyrSurParam(kTurn, z1));
    seamAt0 = factory.CreatePLine(cylinder, KyrSurParam(0, z0), KyrSurParam(0, z1));
    seamAt2Pi = factory.CreatePLine(cylinder, KyrSurParam(kTurn, z0), KyrSurParam(kTurn, z1));
    EXPECT_TRUE(bottomEdge->GetCurve()->AddCurve(bottomLine, KyrMapX(1.0 / kTurn, 0.0)));
    EXPECT_TRUE(topEdge->GetCurve()->AddCurve(topLine, KyrMapX(1.0 / kTurn, 0.0)));
    EXPECT_TRUE(seam->GetCurve()->AddCurve(seamAt0));
    EXPECT_TRUE(seam->GetCurve()->AddCurve(seamAt2Pi));
  }
  KyrVqFace* lateral = face(side ? side : cylinder);
  KyrLoop* loop = body->CreateLoop(1);
  lateral->AddDomain(loop, 1);
  use(lateral, loop, bottomEdge, 1, bottomLine);
  use(lateral, loop, seam, 1, seamAt2Pi);
  use(lateral, loop, topEdge, -1, topLine);
  use(lateral, loop, seam, -1, seamAt0);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  auto cap = [&](const KyrMathPoint& centre3d, const KyrMathVector& u, const KyrMathVector& v,
                 KyrVqEdge* e, short orientation) {
    KyrPlane* plane = factory.CreatePlane(centre3d, u, v);
    KyrPCircle* circle = nullptr;
    if (capPCurves) {
      KyrSurParam centre;
      plane->InvertPoint(centre3d, centre);
      const KyrMathVector2D first((frame.x * radius).Dot(u), (frame.x * radius).Dot(v));
      const KyrMathVector2D second((frame.y * radius).Dot(u), (frame.y * radius).Dot(v));
      circle = factory.CreatePCircle(plane, centre, first, second);
      EXPECT_TRUE(e->GetCurve()->AddCurve(circle));
    }
    KyrVqFace* f = face(plane);
    KyrLoop* l = body->CreateLoop(1);
    f->AddDomain(l, 1);
    use(f, l, e, orientation, circle);
    KyrOrxTopologyImpl::GetImplementVqLoop(l)->Done();
    return f;
  };
  KyrVqFace* bottom = cap(bottomCentre, frame.y, frame.x, bottomEdge, -1);
  KyrVqFace* top = cap(topCentre, frame.x, frame.y, topEdge, 1);
  KyrVqShell* shell = body->CreateShellInContainer(1);
  for (KyrVqFace* f : {lateral, bottom, top}) shell->AddCellImpl(f, 1);
  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
}

// The volume of a closed cylinder (pi r^2 h) whose faces' uses carry no p-curve on them: the
// loops are known by their edges' curves in space and projected into the surfaces' parameters,
// the lateral face's across its seam. Planar caps without p-curves count as much as the others
// (their loops once measured no area, the volume falling short by their flux).
TEST_F(KyrExplicitGeometryChecksTest, LumpVolume_FacesWithoutPCurves_FromTheirEdgesInSpace) {
  struct Row {
    const char* name;
    KyrMathPoint foot;
    const KyrTestCylinder::Frame* frame;
    double radius, z0, z1;
    bool sidePCurves, capPCurves;
  };
  const std::vector<Row> rows = {
      {"no p-curve anywhere", KyrMathPoint(1, 2, 3), &KyrTestCylinder::kAlongZ, 1.5, 0.0, 2.0,
       false, false},
      {"no p-curve, along x", KyrMathPoint(-4, 0.5, -7), &KyrTestCylinder::kAlongX, 0.5, -1.0, 3.0,
       false, false},
      {"caps without p-curves", KyrMathPoint(0, -2, 5), &KyrTestCylinder::kAlongZ, 2.0, 1.0, 1.5,
       true, false},
      {"side without p-curves", KyrMathPoint(3, 3, 3), &KyrTestCylinder::kAlongZ, 1.0, -2.0, 2.0,
       false, true},
      {"all p-curves", KyrMathPoint(1, 2, 3), &KyrTestCylinder::kAlongZ, 1.5, 0.0, 2.0, true, true},
  };
  using S = KyrVqExplicitCheckServices;
  for (const Row& row : rows) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    MakeCylinderOfSpaceCurves(factory, brep.Body(), row.foot, *row.frame, row.radius, row.z0,
                              row.z1, row.sidePCurves, row.capPCurves);
    SCOPED_TRACE(row.name);
    KyrVqTopology* lump = LumpOf(brep.Body());
    ASSERT_NE(lump, nullptr);
    const double expected = std::numbers::pi * row.radius * row.radius * (row.z1 - row.z0);
    for (bool perVolume : {false, true}) {
      SCOPED_TRACE(perVolume ? "per volume" : "per lump");
      // A minimum above the volume, so that the report tells the volume measured.
      const std::vector<ReportRead> reports = ReportsOfCheck(
          [&](KyrVq_CHECKUP& checkup) {
            S::CheckLump_VolumeDegenerated(lump, checkup, 2.0 * expected, 0.0, false, false, false,
                                           0.0, perVolume);
          },
          3);
      ASSERT_EQ(reports.size(), 1u);
      // The report holds the volume to six figures.
      EXPECT_NEAR(reports[0].value, expected, 1e-6 * expected);
    }
  }
}

// The areas of the faces of such a cylinder (2 pi r h for the lateral face, pi r^2 for each
// cap), as the degenerated-area check reads them: a face without p-curves once measured none
// and was reported under any positive minimum.
TEST_F(KyrExplicitGeometryChecksTest, FaceAreas_FacesWithoutPCurves_FromTheirEdgesInSpace) {
  struct Row {
    const char* name;
    double radius, z0, z1;
    bool sidePCurves, capPCurves;
  };
  using S = KyrVqExplicitCheckServices;
  for (const Row& row : std::vector<Row>{{"no p-curve anywhere", 1.5, 0.0, 2.0, false, false},
                                         {"caps without p-curves", 0.5, -1.0, 3.0, true, false},
                                         {"side without p-curves", 2.0, 1.0, 1.5, false, true}}) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    MakeCylinderOfSpaceCurves(factory, brep.Body(), KyrMathPoint(1, -2, 3),
                              KyrTestCylinder::kAlongZ, row.radius, row.z0, row.z1, row.sidePCurves,
                              row.capPCurves);
    KyrListPtrKyrCell faces;
    brep.Body()->GetAllCells(faces, 2);
    SCOPED_TRACE(row.name);
    ASSERT_EQ(faces.Size(), 3);
    for (KyrCell* cell : faces) {
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
      const bool lateral = dynamic_cast<KyrCylinder*>(face->GetSurface()) != nullptr;
      SCOPED_TRACE(lateral ? "side" : "cap");
      const double expected = lateral ? 2.0 * std::numbers::pi * row.radius * (row.z1 - row.z0)
                                      : std::numbers::pi * row.radius * row.radius;
      // Degenerate under a minimum above its area, not under one just below.
      EXPECT_TRUE(ReportsOfCheck(
                      [&](KyrVq_CHECKUP& checkup) {
                        S::CheckFace_AreaDegenerated(face, checkup, 0.999 * expected, 0.0);
                      },
                      2)
                      .empty());
      const std::vector<ReportRead> reports = ReportsOfCheck(
          [&](KyrVq_CHECKUP& checkup) {
            S::CheckFace_AreaDegenerated(face, checkup, 2.0 * expected, 0.0);
          },
          2);
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_NEAR(reports[0].value, expected, 1e-6 * expected);
    }
  }
}

// The areas of a closed cylinder's faces (radius 1, height 2): 4 pi for the lateral face, pi
// for each cap, as the degenerated-area check reads them.
TEST_F(KyrExplicitGeometryChecksTest, ClosedCylinder_FaceAreas) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestCylinder::MakeClosedCylinderAlong(factory, brep.Body(), KyrMathPoint(0, 0, 0),
                                           KyrTestCylinder::kAlongY, 1.0, -1.0, 1.0);
  KyrListPtrKyrCell faces;
  brep.Body()->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 3);
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
    const bool lateral = dynamic_cast<KyrCylinder*>(face->GetSurface()) != nullptr;
    SCOPED_TRACE(lateral ? "lateral" : "cap");
    const std::vector<ReportRead> reports = ReportsOfCheck(
        [&](KyrVq_CHECKUP& checkup) {
          KyrVqExplicitCheckServices::CheckFace_AreaDegenerated(face, checkup, 100.0, 0.0);
        },
        2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].value, lateral ? 4.0 * M_PI : M_PI, 1e-6);
  }
}

// Two squares of one open shell side by side: apart by `gap`, their facing free edges lie on
// one another within a tolerance above the gap; the other free edges only meet at corners.
TEST_F(KyrExplicitGeometryChecksTest, OpenShell_FreeEdgesLyingOnOneAnother) {
  struct Row {
    const char* name;
    double gap;
    double tolerance;
    size_t confused;  // edges reported
  };
  for (const Row& row : std::vector<Row>{
           {"gap within", 0.01, 0.02, 2}, {"gap beyond", 0.05, 0.02, 0}, {"sewn", 0.0, 0.02, 0}}) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(
        brep.MakeFace(KyrMathPoint(0, 0, 0), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}), 1);
    shell->AddCellImpl(
        brep.MakeFace(KyrMathPoint(1 + row.gap, 0, 0), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
        1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    ForgetOwedMembersMet();
    const std::vector<Seen> seen = RunOne(brep.Body()->GetInterface(), 47, {{57, row.tolerance}});
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    if (row.confused == 0) {
      EXPECT_TRUE(seen.empty()) << row.name;
      continue;
    }
    ASSERT_EQ(seen.size(), 1u) << row.name;
    EXPECT_EQ(seen[0].name, "Shell.GapOrOverlapingBetweenFaces") << row.name;
    ASSERT_EQ(seen[0].objects.size(), row.confused + 1) << row.name;
    EXPECT_EQ(seen[0].objects[0], shell->GetInterface()) << row.name;
    EXPECT_EQ(seen[0].objects[1],
              brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface())
        << row.name;
    ASSERT_EQ(seen[0].values.size(), 2u) << row.name;
    EXPECT_DOUBLE_EQ(seen[0].values[0], row.tolerance) << row.name;
    EXPECT_DOUBLE_EQ(seen[0].values[1], static_cast<double>(row.confused)) << row.name;
  }
}

// Two squares of one open shell apart by a gap within the tolerance, the second one either in
// the plane of the first or turned up at right angles: under the tangency option only the turned
// pair is a gap where the faces break, the flat one continues its neighbour tangentially.
TEST_F(KyrExplicitGeometryChecksTest, OpenShell_FreeEdgesLyingOnOneAnother_TangencyOption) {
  struct Row {
    const char* name;
    bool turned;
    int g1;
    size_t confused;  // edges reported
  };
  for (const Row& row : std::vector<Row>{{"flat, option off", false, 0, 2},
                                         {"flat, option on", false, 1, 0},
                                         {"turned, option on", true, 1, 2},
                                         {"turned, option off", true, 0, 2}}) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(
        brep.MakeFace(KyrMathPoint(0, 0, 0), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}), 1);
    shell->AddCellImpl(brep.MakeFace(KyrMathPoint(1.01, 0, 0), row.turned ? z : x, y,
                                     {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                       1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    ForgetOwedMembersMet();
    const std::vector<Seen> seen =
        RunOne(brep.Body()->GetInterface(), 47, {{57, 0.02}}, {{55, row.g1}});
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    if (row.confused == 0) {
      EXPECT_TRUE(seen.empty()) << row.name;
      continue;
    }
    ASSERT_EQ(seen.size(), 1u) << row.name;
    ASSERT_EQ(seen[0].objects.size(), row.confused + 1) << row.name;
    EXPECT_EQ(seen[0].objects[1],
              brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface())
        << row.name;
  }
}

// A plate [0, 3] x [0, 1] with one hole: a slot 0.005 wide (narrow all along), a pentagon whose
// top corner comes down to 0.01 above its bottom side (pinched there only, no edge of it lying
// on another), or a wide rectangle; tolerance 0.02. The narrow-boundary options each give the
// hole a report of its own naming its edges; the slot's sides lie on one another edge by edge
// and have the usual report whatever the options.
TEST_F(KyrExplicitGeometryChecksTest, OpenShell_NarrowClosedBoundaries) {
  using Loop = std::vector<std::pair<double, double>>;
  const Loop slot = {{1, 0.5}, {1, 0.505}, {2, 0.505}, {2, 0.5}};
  const Loop pinched = {{1, 0.2}, {1, 0.8}, {1.5, 0.21}, {2, 0.8}, {2, 0.2}};
  const Loop wide = {{1, 0.2}, {1, 0.8}, {2, 0.8}, {2, 0.2}};
  struct Row {
    const char* name;
    const Loop* hole;
    bool narrow;
    bool partly;
    std::vector<double> edgeCounts;  // the reports' edge counts, in order
  };
  for (const Row& row : std::vector<Row>{{"slot, no option", &slot, false, false, {4}},
                                         {"slot, narrow", &slot, true, false, {4, 4}},
                                         {"slot, partly narrow", &slot, false, true, {4, 4}},
                                         {"slot, both", &slot, true, true, {4, 4}},
                                         {"pinched, no option", &pinched, false, false, {}},
                                         {"pinched, narrow", &pinched, true, false, {}},
                                         {"pinched, partly narrow", &pinched, false, true, {5}},
                                         {"wide, both", &wide, true, true, {}}}) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0),
                                     {{{0, 0}, {3, 0}, {3, 1}, {0, 1}}, *row.hole}),
                       1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    const std::vector<ReportRead> reports = ReportsOfCheck(
        [&](KyrVq_CHECKUP& checkup) {
          KyrVqExplicitCheckServices::CheckShell_ConfusedFreeEdges(
              shell, checkup, 0.02, 0, false, 0.5, row.narrow, row.partly);
        },
        1);
    ASSERT_EQ(reports.size(), row.edgeCounts.size()) << row.name;
    for (size_t r = 0; r < reports.size(); ++r) {
      EXPECT_EQ(reports[r].name, "Shell.GapOrOverlapingBetweenFaces") << row.name;
      EXPECT_DOUBLE_EQ(reports[r].value, row.edgeCounts[r]) << row.name;
    }
  }
}

// A square of z = 0 and, in the same shell, a second face that lies inside it, lies partly on
// it, or goes through it; the two share no vertex.
TEST_F(KyrExplicitGeometryChecksTest, FacesOfOneBody_LyingOnOrGoingThroughOneAnother) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  struct Row {
    const char* name;
    KyrMathPoint origin;
    KyrMathVector u, v;
    std::vector<std::pair<double, double>> corners;
    int anomaly;
    bool partial;
    std::string reported;  // empty: no report
    double contact;
  };
  const std::vector<std::pair<double, double>> inside = {
      {0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}};
  const std::vector<std::pair<double, double>> across = {{1, 0.5}, {3, 0.5}, {3, 1.5}, {1, 1.5}};
  const std::vector<std::pair<double, double>> upright = {{0.5, -1}, {1.5, -1}, {1.5, 1}, {0.5, 1}};
  const std::vector<Row> rows = {
      {"inside", {0, 0, 0}, x, y, inside, 45, false, "Body.EmbeddedFaces", 1.0},
      {"partly, not asked", {0, 0, 0}, x, y, across, 45, false, "", 0},
      {"partly, asked", {0, 0, 0}, x, y, across, 45, true, "Body.EmbeddedFaces", 1.0},
      {"inside is no crossing", {0, 0, 0}, x, y, inside, 119, false, "", 0},
      {"through", {1, 0, 0}, y, z, upright, 119, false, "Body.InnerIntersectionBetweenFaces", 3.0},
      {"through is no overlap", {1, 0, 0}, y, z, upright, 45, true, "", 0},
  };
  for (const Row& row : rows) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    KyrVqFace* square =
        brep.MakeFace(KyrMathPoint(0, 0, 0), x, y, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
    KyrVqFace* other = brep.MakeFace(row.origin, row.u, row.v, {row.corners});
    shell->AddCellImpl(square, 1);
    shell->AddCellImpl(other, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    ForgetOwedMembersMet();
    const std::vector<Seen> seen = RunOne(brep.Body()->GetInterface(), row.anomaly, {{23, 1e-3}},
                                          row.partial ? std::vector<std::pair<int, int>>{{43, 1}}
                                                      : std::vector<std::pair<int, int>>{});
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    if (!OneReportNamed(seen, row.reported, row.name)) continue;
    EXPECT_EQ(seen[0].objects,
              std::vector<const KyrIOrxObject*>(
                  {brep.Body()->GetInterface(), square->GetInterface(), other->GetInterface()}))
        << row.name;
    EXPECT_EQ(seen[0].values, std::vector<double>({1e-3, row.contact})) << row.name;
  }
}

// While the topological operators answer no measure, a face's area is its own (its loops' areas
// on its surface, a hole counted against it) and a lump's volume the flux of the position through
// its plane faces: reported below the minimum, or above a maximum that exceeds it.
TEST_F(KyrExplicitGeometryChecksTest, AreasAndVolumes_MeasuredByTheModelWithoutTheBridge) {
  struct Row {
    const char* name;
    std::function<void(KyrTestBrep&)> make;
    int anomaly;
    double min;
    double max;
    int reports;     // of the kind, all with `measure`
    double measure;  // the area or volume reported
  };
  const KyrMathVector a(0.6, 0.8, 0), b(-1.6, 1.2, 0), c(0, 0, 3);  // sizes 1, 2 and 3
  auto holed = [](KyrTestBrep& brep) {
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(brep.MakeFaceWithHole(), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  };
  const std::vector<Row> rows = {
      {"cube faces above the minimum", [](KyrTestBrep& t) { t.MakeClosedCube(); }, 33, 0.5, -1, 0,
       0},
      {"cube faces below it", [](KyrTestBrep& t) { t.MakeClosedCube(); }, 33, 2, -1, 6, 1},
      {"cube faces above the maximum", [](KyrTestBrep& t) { t.MakeClosedCube(); }, 33, 0.1, 0.5, 6,
       1},
      {"holed face below", holed, 33, 8.5, -1, 1, 8},
      {"holed face above", holed, 33, 7.5, -1, 0, 0},
      {"cube", [](KyrTestBrep& t) { t.MakeClosedCube(); }, 34, 0.5, -1, 0, 0},
      {"cube below", [](KyrTestBrep& t) { t.MakeClosedCube(); }, 34, 2, -1, 1, 1},
      {"box off the origin",
       [](KyrTestBrep& t) {
         t.MakeClosedBox({1, 2, 3}, {3, 3, 5});
       },
       34, 5, -1, 1, 4},
      {"box above the maximum",
       [](KyrTestBrep& t) {
         t.MakeClosedBox({1, 2, 3}, {3, 3, 5});
       },
       34, 1, 3, 1, 4},
      {"turned box",
       [&](KyrTestBrep& t) {
         t.MakeClosedBoxInFrame({1, -1, 2}, a, b, c);
       },
       34, 7, -1, 1, 6},
      {"two volumes sharing a face", [](KyrTestBrep& t) { t.MakeTwoCubes(); }, 34, 3, -1, 1, 2},
  };
  for (const Row& row : rows) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    row.make(brep);
    ForgetOwedMembersMet();
    const int minLabel = row.anomaly == 33 ? 28 : 30;
    const std::vector<Seen> seen = RunOne(brep.Body()->GetInterface(), row.anomaly,
                                          {{minLabel, row.min}, {minLabel + 1, row.max}});
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    ASSERT_EQ(static_cast<int>(seen.size()), row.reports) << row.name;
    for (const Seen& report : seen) {
      EXPECT_EQ(report.name, row.anomaly == 33 ? "Face.AreaDegenerated" : "Lump.VolumeDegenerated")
          << row.name;
      ASSERT_FALSE(report.values.empty()) << row.name;
      EXPECT_NEAR(report.values.back(), row.measure, 1e-9) << row.name;
      EXPECT_EQ(report.values[0], row.max) << row.name;
      EXPECT_EQ(report.values[1], row.min) << row.name;
    }
  }
}

// The box options of the volume check: a 1 x 2 x 3 box whose volume passes the minimum is
// degenerate when its shortest side, its smallest face or its volume is below MinDimBB. Each
// volume of two cubes sharing a face is measured on its own under the per-volume option: both
// fall below a minimum that the lump of volume 2 passes.
TEST_F(KyrExplicitGeometryChecksTest, VolumeBoxAndPerVolumeOptions_ReportTheDegenerateParts) {
  struct Row {
    const char* name;
    bool twoCubes;
    double min;
    double dimBB;
    std::vector<std::pair<int, int>> flags;
    std::vector<double> values;  // empty: no report
    int objects;                 // of the report: the lump, then the volumes
  };
  constexpr double kTiny = 1e-6;
  const std::vector<Row> rows = {
      {"shortest side below", false, kTiny, 1.5, {{33, 1}}, {-1, kTiny, 1.5, 6}, 1},
      {"shortest side above", false, kTiny, 0.5, {{33, 1}}, {}, 0},
      {"smallest face below", false, kTiny, 2.5, {{34, 1}}, {-1, kTiny, 2.5, 6}, 1},
      {"smallest face above", false, kTiny, 1.5, {{34, 1}}, {}, 0},
      {"box volume below", false, kTiny, 6.5, {{35, 1}}, {-1, kTiny, 6.5, 6}, 1},
      {"box volume above", false, kTiny, 5.5, {{35, 1}}, {}, 0},
      {"box small but not asked", false, kTiny, 100, {}, {}, 0},
      {"whole lump passes", true, 1.5, -1, {}, {}, 0},
      {"each volume below", true, 1.5, -1, {{37, 1}}, {-1, 1.5, -1, 1, 1}, 3},
      {"each volume above", true, 0.5, -1, {{37, 1}}, {}, 0},
      {"each volume's box below", true, kTiny, 1.5, {{33, 1}, {37, 1}}, {-1, kTiny, 1.5, 1, 1}, 3},
  };
  for (const Row& row : rows) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    if (row.twoCubes)
      brep.MakeTwoCubes();
    else
      brep.MakeClosedBox({0, 0, 0}, {1, 2, 3});
    ForgetOwedMembersMet();
    const std::vector<Seen> seen =
        RunOne(brep.Body()->GetInterface(), 34, {{30, row.min}, {36, row.dimBB}}, row.flags);
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    if (row.values.empty()) {
      EXPECT_TRUE(seen.empty()) << row.name;
      continue;
    }
    ASSERT_EQ(seen.size(), 1u) << row.name;
    EXPECT_EQ(seen[0].name, "Lump.VolumeDegenerated") << row.name;
    ASSERT_EQ(seen[0].values.size(), row.values.size()) << row.name;
    for (std::size_t i = 0; i < row.values.size(); ++i)
      EXPECT_NEAR(seen[0].values[i], row.values[i], 1e-9) << row.name << " value " << i;
    EXPECT_EQ(static_cast<int>(seen[0].objects.size()), row.objects) << row.name;
  }
}

// Two bodies of one factory checked as a set: two unit cubes lie exactly on one another; the
// unit cube's edges lie on the faces of the box [0, 2] x [0, 1]^2, but the inside of its face
// x = 1 does not; a box apart touches nothing. Two equal open shells are equal skins.
TEST_F(KyrExplicitGeometryChecksTest, SetsOfBodies_SolidsAndSkinsLyingOnOneAnother) {
  struct Row {
    const char* name;
    int anomaly;
    KyrMathPoint lo, hi;  // of the second solid
    std::vector<std::pair<int, int>> flags;
    std::vector<std::pair<int, int>> integers;
    double contact;  // 0: no report
  };
  const KyrMathPoint o(0, 0, 0);
  const std::vector<Row> rows = {
      {"equal solids", 44, o, {1, 1, 1}, {}, {}, 2.0},
      {"edges on the longer box", 44, o, {2, 1, 1}, {}, {}, 1.0},
      {"inner points off the longer box", 44, o, {2, 1, 1}, {{44, 1}}, {{45, 9}}, 0.0},
      {"inner points partly on it", 44, o, {2, 1, 1}, {{44, 1}, {43, 1}}, {{45, 9}}, 1.0},
      {"apart", 44, {5, 5, 5}, {6, 6, 6}, {}, {}, 0.0},
      {"equal skins", 43, o, o, {}, {}, 2.0},
  };
  for (const Row& row : rows) {
    KyrGeoFactory factory;
    KyrTestBrep first(factory);
    KyrTestBrep second(factory);
    if (row.anomaly == 43) {
      first.MakeOpenShell();
      second.MakeOpenShell();
    } else {
      first.MakeClosedCube();
      second.MakeClosedBox(row.lo, row.hi);
    }
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op->AddObject(first.Body()->GetInterface());
    op->AddObject(second.Body()->GetInterface());
    op->AddAnomaly(row.anomaly);
    for (auto [label, value] : row.flags)
      op->SetParameter(row.anomaly, label, static_cast<unsigned char>(value));
    for (auto [label, value] : row.integers)
      op->SetParameter(row.anomaly, label, static_cast<int32_t>(value));
    ForgetOwedMembersMet();
    op->Run();
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    KyrListPtrKyrPGMExplicitReport reports;
    op->GetListIfAnomalies(reports);
    if (row.contact == 0.0) {
      EXPECT_EQ(reports.Size(), 0) << row.name;
    } else {
      ASSERT_EQ(reports.Size(), 1) << row.name;
      KyrRawColldouble values;
      reports[1]->GetListOfValues(values);
      ASSERT_EQ(values.Size(), 2) << row.name;
      EXPECT_DOUBLE_EQ(values[2], row.contact) << row.name;
      KyrListPtrKyrIOrxObject objects;
      reports[1]->GetListOfObjectInAnomalies(objects);
      ASSERT_EQ(objects.Size(), 2) << row.name;
      EXPECT_EQ(objects[1], first.Body()->GetInterface()) << row.name;
      EXPECT_EQ(objects[2], second.Body()->GetInterface()) << row.name;
    }
    op->Release();
  }
}

// A surface given by its point and its exact first and second derivatives, on fixed limits, in
// one patch: a kind of surface that no check knows by name.
class FunctionSurface : public KyrSurface {
 public:
  using Map = std::function<KyrMathVector(double, double)>;
  FunctionSurface(KyrOrxContainer* container, Map p, Map pu, Map pv, Map puu, Map puv, Map pvv,
                  const KyrSurLimits& limits, int patchesU = 1)
      : KyrSurface(container),
        p_(p),
        pu_(pu),
        pv_(pv),
        puu_(puu),
        puv_(puv),
        pvv_(pvv),
        limits_(limits),
        patchesU_(patchesU) {}
  KyrMathPoint EvalPoint(const KyrSurParam& q) const override {
    const KyrMathVector v = p_(q.GetU(), q.GetV());
    return KyrMathPoint(v.GetX(), v.GetY(), v.GetZ());
  }
  void EvalFirstDerivatives(const KyrSurParam& q, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    du = pu_(q.GetU(), q.GetV());
    dv = pv_(q.GetU(), q.GetV());
  }
  void EvalSecondDerivatives(const KyrSurParam& q, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    duu = puu_(q.GetU(), q.GetV());
    duv = puv_(q.GetU(), q.GetV());
    dvv = pvv_(q.GetU(), q.GetV());
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { limits = limits_; }
  bool IsClosedU() const override { return false; }
  bool IsClosedV() const override { return false; }
  KyrSurface* GetCanonicalSurface() override { return this; }
  KyrSurface* GetUnderlyingSurface() override { return this; }
  double GetParamTransformationScale() const override { return 1.0; }
  // The limits are cut into `patchesU` equal patches along u.
  void GetNumberOfPatches(int& u, int& v) const override {
    u = patchesU_;
    v = 1;
  }
  bool GetPatchLimits(int u, int v, KyrSurLimits& limits) const override {
    if (u < 1 || u > patchesU_ || v != 1) return false;
    double lowU, lowV, highU, highV;
    limits_.GetExtremities(lowU, lowV, highU, highV);
    const double step = (highU - lowU) / patchesU_;
    limits = KyrSurLimits(lowU + step * (u - 1), lowV, lowU + step * u, highV);
    return true;
  }
  bool GetPatchBox(int, int, KyrMathBox&) const override { return false; }
  void GetPatchOfParam(const KyrSurParam&, int& u, int& v) const override { u = v = 1; }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  int GetStaticMemoryBytes() const override { return sizeof(FunctionSurface); }
  int GetType() const override { return 0; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}

 private:
  Map p_, pu_, pv_, puu_, puv_, pvv_;
  KyrSurLimits limits_;
  int patchesU_;
};

// A face of `brep` on `surface` bounded by the p-lines between the parameters `corners`, each
// carried by an edge of its own.
// The edges made by FaceOnSurface, by their vertices (start, end).
using SurfaceEdges = std::map<std::pair<KyrVqVertex*, KyrVqVertex*>, KyrVqEdge*>;

KyrVqFace* FaceOnSurface(KyrTestBrep& brep, KyrGeoFactory& factory, KyrSurface* surface,
                         const std::vector<KyrSurParam>& corners, SurfaceEdges* shared);

// The same, with the edges of `shared` used again (the other way round) where the face runs
// between their vertices, its p-line added to their curves.
KyrVqFace* FaceOnSurface(KyrTestBrep& brep, KyrGeoFactory& factory, KyrSurface* surface,
                         const std::vector<KyrSurParam>& corners, SurfaceEdges* shared) {
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep.Body()->CreateFace());
  face->SetSurface(surface, 1);
  KyrLoop* loop = brep.Body()->CreateLoop(1);
  face->AddDomain(loop, 1);
  for (size_t i = 0; i < corners.size(); ++i) {
    const KyrSurParam& a = corners[i];
    const KyrSurParam& b = corners[(i + 1) % corners.size()];
    KyrVqVertex* start = brep.Vertex(surface->EvalPoint(a));
    KyrVqVertex* end = brep.Vertex(surface->EvalPoint(b));
    auto found = shared ? shared->find({end, start}) : SurfaceEdges::iterator();
    if (shared && found != shared->end()) {
      KyrPLine* pline = factory.CreatePLine(surface, b, a);
      EXPECT_TRUE(found->second->GetCurve()->AddCurve(pline));
      face->AddBoundingCell(static_cast<KyrCell*>(found->second->GetInterface()), -1, loop, pline);
      continue;
    }
    KyrPLine* pline = factory.CreatePLine(surface, a, b);
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(pline);
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
    edge->SetCurve(curve, 1);
    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(end, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(1), curve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, pline);
    if (shared) (*shared)[{start, end}] = edge;
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  return face;
}

KyrVqFace* FaceOnSurface(KyrTestBrep& brep, KyrGeoFactory& factory, KyrSurface* surface,
                         const std::vector<KyrSurParam>& corners) {
  return FaceOnSurface(brep, factory, surface, corners, nullptr);
}

// The volume of a lump whose faces lie on curved surfaces: the unit square base under the saddle
// z = 1 + c x y (c = 1), closed by four upright sides whose edges are straight; each face on a
// surface of its own whose Su x Sv points out of the lump. Its volume is 1 + c / 4.
TEST_F(KyrExplicitGeometryChecksTest, VolumeOfALumpOnCurvedSurfaces_ByTheFluxThroughItsFaces) {
  using V = KyrMathVector;
  auto zero = [](double, double) { return V(0, 0, 0); };
  auto surface = [&](FunctionSurface::Map p, FunctionSurface::Map pu, FunctionSurface::Map pv,
                     FunctionSurface::Map puu, FunctionSurface::Map puv, FunctionSurface::Map pvv) {
    return new FunctionSurface(&factory_, p, pu, pv, puu, puv, pvv, KyrSurLimits(0, 0, 1, 1));
  };
  std::vector<KyrSurface*> surfaces = {
      // top: (u, v, 1 + u v)
      surface([](double u, double v) { return V(u, v, 1 + u * v); },
              [](double, double v) { return V(1, 0, v); },
              [](double u, double) { return V(0, 1, u); }, zero,
              [](double, double) { return V(0, 0, 1); }, zero),
      // bottom: (v, u, 0)
      surface([](double u, double v) { return V(v, u, 0); },
              [](double, double) { return V(0, 1, 0); }, [](double, double) { return V(1, 0, 0); },
              zero, zero, zero),
      // y = 0: (u, 0, v)
      surface([](double u, double v) { return V(u, 0, v); },
              [](double, double) { return V(1, 0, 0); }, [](double, double) { return V(0, 0, 1); },
              zero, zero, zero),
      // x = 0: (0, v, u)
      surface([](double u, double v) { return V(0, v, u); },
              [](double, double) { return V(0, 0, 1); }, [](double, double) { return V(0, 1, 0); },
              zero, zero, zero),
      // x = 1: (1, u, v (1 + u))
      surface([](double u, double v) { return V(1, u, v * (1 + u)); },
              [](double, double v) { return V(0, 1, v); },
              [](double u, double) { return V(0, 0, 1 + u); }, zero,
              [](double, double) { return V(0, 0, 1); }, zero),
      // y = 1: (v, 1, u (1 + v))
      surface([](double u, double v) { return V(v, 1, u * (1 + v)); },
              [](double, double v) { return V(0, 0, 1 + v); },
              [](double u, double) { return V(1, 0, u); }, zero,
              [](double, double) { return V(0, 0, 1); }, zero),
  };
  const std::vector<KyrSurParam> square = {KyrSurParam(0, 0), KyrSurParam(1, 0), KyrSurParam(1, 1),
                                           KyrSurParam(0, 1)};
  SurfaceEdges shared;
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(1);
  for (KyrSurface* on : surfaces)
    shell->AddCellImpl(FaceOnSurface(brep_, factory_, on, square, &shared), 1);
  EXPECT_EQ(shared.size(), 12u) << "every edge is shared by two faces";
  KyrVqLump* lump = brep_.Body()->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(brep_.Body()->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);

  for (double min : {1.2, 1.3}) {
    const std::vector<Seen> seen = RunOne(Body(), 34, {{30, min}});
    EXPECT_TRUE(NoOwedMemberMet());
    if (min < 1.25) {
      EXPECT_TRUE(seen.empty());
      continue;
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "Lump.VolumeDegenerated");
    EXPECT_NEAR(seen[0].values.back(), 1.25, 1e-9);
  }
}

// The unit cube as the inner shell of a closed cylinder of radius 2 about the vertical line
// through (cx, 0.5) whose lateral face lies on a surface of no known kind (no inversion, no
// p-curves: it is drawn as triangles to count the crossings), holding the cube or apart from it.
TEST_F(KyrExplicitGeometryChecksTest, InnerShell_InsideOrOutsideACylinderOfNoKnownKind) {
  using V = KyrMathVector;
  for (const auto& [cx, outside] : std::vector<std::pair<double, bool>>{{0.5, false},
                                                                       {0.9, false},
                                                                       {6.0, true}}) {
    SCOPED_TRACE(cx);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    auto* side = new FunctionSurface(
        &factory, [=](double u, double v) { return V(cx + 2 * std::cos(u), 0.5 + 2 * std::sin(u), v); },
        [](double u, double) { return V(-2 * std::sin(u), 2 * std::cos(u), 0); },
        [](double, double) { return V(0, 0, 1); },
        [](double u, double) { return V(-2 * std::cos(u), -2 * std::sin(u), 0); },
        [](double, double) { return V(0, 0, 0); }, [](double, double) { return V(0, 0, 0); },
        KyrSurLimits(0, -1, 2 * std::numbers::pi, 2));
    MakeCylinderOfSpaceCurves(factory, brep.Body(), KyrMathPoint(cx, 0.5, 0),
                              KyrTestCylinder::kAlongZ, 2.0, -1.0, 2.0, false, true, side);
    KyrListPtrKyrCell volumes;
    brep.Body()->GetAllCells(volumes, 3);
    ASSERT_EQ(volumes.Size(), 1);
    CheckInnerCube(brep, KyrOrxTopologyImpl::GetImplementVqCell(volumes[1]), outside);
  }
}

// A face without p-curves on a surface that cannot invert a point has its loops projected into
// its parameters by a search over the surface's limits (the lump's volume 2 pi, the face's area
// 4 pi, the seam's two sides told apart by the projection's continuity); on unbounded limits
// nothing can be searched, and the measures stop at the owed member rather than leaving the face
// out or counting it as of no area.
TEST_F(KyrExplicitGeometryChecksTest, Measures_FaceOnASurfaceWithoutInversion) {
  using V = KyrMathVector;
  for (const bool bounded : {true, false}) {
    SCOPED_TRACE(bounded ? "bounded limits" : "unbounded limits");
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    // The unit cylinder about z, in a form that knows no inversion.
    auto* side = new FunctionSurface(
        &factory, [](double u, double v) { return V(std::cos(u), std::sin(u), v); },
        [](double u, double) { return V(-std::sin(u), std::cos(u), 0); },
        [](double, double) { return V(0, 0, 1); },
        [](double u, double) { return V(-std::cos(u), -std::sin(u), 0); },
        [](double, double) { return V(0, 0, 0); }, [](double, double) { return V(0, 0, 0); },
        KyrSurLimits(0, bounded ? -1 : -1e12, 2 * std::numbers::pi, bounded ? 3 : 1e12));
    MakeCylinderOfSpaceCurves(factory, brep.Body(), KyrMathPoint(0, 0, 0),
                              KyrTestCylinder::kAlongZ, 1.0, 0.0, 2.0, false, false, side);
    KyrVqTopology* lump = LumpOf(brep.Body());
    ASSERT_NE(lump, nullptr);
    KyrVqFace* lateral = nullptr;
    KyrListPtrKyrCell faces;
    brep.Body()->GetAllCells(faces, 2);
    for (KyrCell* cell : faces)
      if (KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell); face->GetSurface() == side)
        lateral = face;
    ASSERT_NE(lateral, nullptr);
    auto volume = [&](KyrVq_CHECKUP& checkup) {
      KyrVqExplicitCheckServices::CheckLump_VolumeDegenerated(lump, checkup, 100.0, 0.0, false,
                                                              false, false, 0.0, false);
    };
    auto area = [&](KyrVq_CHECKUP& checkup) {
      KyrVqExplicitCheckServices::CheckFace_AreaDegenerated(lateral, checkup, 100.0, 0.0);
    };
    if (bounded) {
      const std::vector<ReportRead> volumes = ReportsOfCheck(volume, 3);
      ASSERT_EQ(volumes.size(), 1u);
      EXPECT_NEAR(volumes[0].value, 2 * std::numbers::pi, 1e-4);
      const std::vector<ReportRead> areas = ReportsOfCheck(area, 2);
      ASSERT_EQ(areas.size(), 1u);
      EXPECT_NEAR(areas[0].value, 4 * std::numbers::pi, 1e-4);
      continue;
    }
    KyrVq_CHECKUP checkup("explicit", 0);
    EXPECT_EQ(OwedMemberMetBy([&] { volume(checkup); }),
              "KyrVqExplicitCheckServices::CheckLump_VolumeDegenerated (the lump volume of faces "
              "whose loops can be neither drawn nor projected into their parameters, when the "
              "measure bridge answers none)");
    EXPECT_EQ(OwedMemberMetBy([&] { area(checkup); }),
              "KyrVqExplicitCheckServices::CheckFace_AreaDegenerated (the area of faces whose "
              "loops can be neither drawn nor projected into their parameters, when the measure "
              "bridge answers none)");
    EXPECT_TRUE(checkup.GetListOfKyrVqReport().empty());
  }
}

// The pointwise face checks on two curved faces: a stretch of the sphere of radius 2 from its
// equator to its pole (curvature 1/2 everywhere, the side at the pole drawn into a point where
// the normal vanishes), and a fold P(u, v) = (u, v^2, v^3), whose normal turns over across v = 0.
TEST_F(KyrExplicitGeometryChecksTest, CurvedFaces_CurvatureCollapsedIsosNormalsAndFolds) {
  using V = KyrMathVector;
  constexpr double r = 2.0;
  const double pole = std::numbers::pi / 2;
  auto* sphere = new FunctionSurface(
      &factory_,
      [=](double u, double v) {
        return V(r * std::cos(u) * std::cos(v), r * std::sin(u) * std::cos(v), r * std::sin(v));
      },
      [=](double u, double v) {
        return V(-r * std::sin(u) * std::cos(v), r * std::cos(u) * std::cos(v), 0);
      },
      [=](double u, double v) {
        return V(-r * std::cos(u) * std::sin(v), -r * std::sin(u) * std::sin(v), r * std::cos(v));
      },
      [=](double u, double v) {
        return V(-r * std::cos(u) * std::cos(v), -r * std::sin(u) * std::cos(v), 0);
      },
      [=](double u, double v) {
        return V(r * std::sin(u) * std::sin(v), -r * std::cos(u) * std::sin(v), 0);
      },
      [=](double u, double v) {
        return V(-r * std::cos(u) * std::cos(v), -r * std::sin(u) * std::cos(v), -r * std::sin(v));
      },
      KyrSurLimits(0, 0, 1, pole));
  // A triangle whose apex is the pole: the top side of its limits is the collapsed iso.
  KyrVqFace* dome = FaceOnSurface(brep_, factory_, sphere,
                                  {KyrSurParam(0, 0), KyrSurParam(1, 0), KyrSurParam(0.5, pole)});
  auto* fold = new FunctionSurface(
      &factory_, [](double u, double v) { return V(u + 5, v * v, v * v * v); },
      [](double, double) { return V(1, 0, 0); },
      [](double, double v) { return V(0, 2 * v, 3 * v * v); },
      [](double, double) { return V(0, 0, 0); }, [](double, double) { return V(0, 0, 0); },
      [](double, double v) { return V(0, 2, 6 * v); }, KyrSurLimits(0, -1, 1, 1));
  KyrVqFace* folded =
      FaceOnSurface(brep_, factory_, fold,
                    {KyrSurParam(0, -1), KyrSurParam(1, -1), KyrSurParam(1, 1), KyrSurParam(0, 1)});
  const double R = factory_.GetTolerance().GetResolution();
  struct Row {
    const char* name;
    KyrVqFace* face;
    std::function<void(KyrVq_CHECKUP&)> check;
    std::string reported;  // empty: no report
  };
  using S = KyrVqExplicitCheckServices;
  const std::vector<Row> rows = {
      {"sharper than radius 3", dome,
       [&](KyrVq_CHECKUP& c) { S::CheckFace_NulCurvatureRadius(dome, c, 3.0, false); },
       "Face.NulCurvatureRadius"},
      {"within radius 1", dome,
       [&](KyrVq_CHECKUP& c) { S::CheckFace_NulCurvatureRadius(dome, c, 1.0, false); }, ""},
      {"flatter than radius 1", dome,
       [&](KyrVq_CHECKUP& c) { S::CheckFace_BigCurvatureRadius(dome, c, 1.0, -1.0); },
       "Face.BigCurvatureRadius"},
      {"within radius 3", dome,
       [&](KyrVq_CHECKUP& c) { S::CheckFace_BigCurvatureRadius(dome, c, 3.0, -1.0); }, ""},
      {"collapsed iso", dome, [&](KyrVq_CHECKUP& c) { S::CheckFace_IsoDegenerescence(dome, c); },
       "Face.IsoDegenerescence"},
      {"normal vanishing at the pole", dome,
       [&](KyrVq_CHECKUP& c) { S::CheckFace_PatchSurfaceUndefinedNormal(dome, c, 1e-3, -1.0); },
       "Face.PatchSurfaceUndefinedNormal"},
      {"pole side left out", dome,
       [&](KyrVq_CHECKUP& c) { S::CheckFace_PatchSurfaceUndefinedNormal(dome, c, 1e-3, 10 * R); },
       ""},
      {"no fold on the sphere", dome, [&](KyrVq_CHECKUP& c) { S::CheckFace_Twisted(dome, c); }, ""},
      {"fold", folded, [&](KyrVq_CHECKUP& c) { S::CheckFace_Twisted(folded, c); }, "Face.Twisted"},
      {"no fold of the sheets on the sphere", dome,
       [&](KyrVq_CHECKUP& c) { S::CheckFace_Folded(dome, c, 10, 3, 3, false, false, false); }, ""},
      {"sheets folded back", folded,
       [&](KyrVq_CHECKUP& c) { S::CheckFace_Folded(folded, c, 40, 5, 3, false, false, false); },
       "Face.Folded"},
      {"no collapsed iso on the fold", folded,
       [&](KyrVq_CHECKUP& c) { S::CheckFace_IsoDegenerescence(folded, c); }, ""},
      {"a free-form surface is neither analytical nor procedural", dome,
       [&](KyrVq_CHECKUP& c) { S::CheckFace_WithAnalyticalOrProceduralSurface(dome, c); }, ""},
  };
  for (const Row& row : rows) {
    ForgetOwedMembersMet();
    KyrVq_CHECKUP checkup("explicit", 0);
    row.check(checkup);
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    const auto& reports = checkup.GetListOfKyrVqReport();
    if (row.reported.empty()) {
      EXPECT_TRUE(reports.empty()) << row.name;
      continue;
    }
    ASSERT_EQ(reports.size(), 1u) << row.name;
    EXPECT_EQ(std::string(reports[0]->GetName()), row.reported) << row.name;
    EXPECT_EQ(reports[0]->GetObject(0), row.face) << row.name;
  }
  // The radius found on the sphere, the radius it is seen with, the collapsed side's point.
  KyrVq_CHECKUP checkup("explicit", 0);
  S::CheckFace_BigCurvatureRadius(dome, checkup, 1.0, -1.0);
  S::CheckFace_IsoDegenerescence(dome, checkup);
  ASSERT_EQ(checkup.GetListOfKyrVqReport().size(), 2u);
  EXPECT_NEAR(std::stod(checkup.GetListOfKyrVqReport()[0]->GetValue(1)), r, 1e-5);
  const KyrVqReport* iso = checkup.GetListOfKyrVqReport()[1];
  ASSERT_EQ(iso->GetNbValues(), 9);
  EXPECT_NEAR(std::stod(iso->GetValue(1)), pole, 1e-5);
  EXPECT_NEAR(std::stod(iso->GetValue(4)), r, 1e-5);    // z of the pole
  EXPECT_NEAR(std::stod(iso->GetValue(7)), 0.0, 1e-9);  // the side's length
  // A sphere is a regular surface: the fold check reads it and finds no fold.
  KyrVq_CHECKUP folds("explicit", 0);
  EXPECT_EQ(OwedMemberMetBy([&] { S::CheckFace_Folded(dome, folds, 10, 3, 3, false, false, false); }),
            "");
  EXPECT_TRUE(folds.GetListOfKyrVqReport().empty());
}

// Faces on the elementary surfaces are analytical, and their surfaces never meet themselves.
TEST_F(KyrExplicitGeometryChecksTest, ElementarySurfaces_AnalyticalAndNeverSelfIntersecting) {
  KyrMathAxis frame;
  frame.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
            KyrMathVector(0, 0, 1));
  const std::vector<std::pair<const char*, KyrSurface*>> surfaces = {
      {"cylinder", factory_.CreateCylinder(frame, 2.0)},
      {"cone", factory_.CreateCone(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1), 2.0, 0.25)},
      {"sphere", factory_.CreateSphere(frame, 3.0)},
      {"torus", factory_.CreateTorus(KyrMathPoint(0, 0, -2), KyrMathDirection(1, 0, 0), 6.0, 1.5)}};
  using S = KyrVqExplicitCheckServices;
  for (const auto& [name, surface] : surfaces) {
    ASSERT_NE(surface, nullptr) << name;
    ForgetOwedMembersMet();
    KyrVqFace* face = FaceOnSurface(
        brep_, factory_, surface,
        {KyrSurParam(0, 0.1), KyrSurParam(1, 0.1), KyrSurParam(1, 0.5), KyrSurParam(0, 0.5)});
    KyrVq_CHECKUP checkup("explicit", 0);
    S::CheckFace_WithAnalyticalOrProceduralSurface(face, checkup);
    KyrOrxHashTableWithAssoc linked;
    linked.Insert(face->GetInterface(), nullptr);
    KyrOrxHashTableWithAssoc* tables[] = {&linked};
    S::CheckSurface_SelfIntersection(surface, checkup, 1, tables);
    EXPECT_TRUE(NoOwedMemberMet()) << name;
    const auto& reports = checkup.GetListOfKyrVqReport();
    ASSERT_EQ(reports.size(), 1u) << name;
    EXPECT_EQ(std::string(reports[0]->GetName()), "Face.WithAnalyticalOrProceduralSurface");
    EXPECT_EQ(reports[0]->GetObject(0), face) << name;
    EXPECT_EQ(std::stod(reports[0]->GetValue(0)), 1.0) << name;
  }
}

// A round is a part of its host (a cylinder between two planes, a torus between a plane and a
// cylinder), with the host's parameters: its surface meets itself nowhere, as the host does not,
// and the check says so without meeting a member not built.
TEST_F(KyrExplicitGeometryChecksTest, Rounds_NeverSelfIntersecting) {
  KyrPlane* side = factory_.CreatePlane(KyrMathPoint(10, 0, 0), KyrMathDirection(1, 0, 0));
  KyrPlane* back = factory_.CreatePlane(KyrMathPoint(0, 10, 0), KyrMathDirection(0, 1, 0));
  KyrPlane* top = factory_.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1));
  KyrCylinder* boss = factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 3);
  const std::vector<std::pair<const char*, KyrSurface*>> rounds = {
      {"round between planes",
       KyrRollingBallFillet::MakeBetweenPlanes(factory_, side, back, 2.0, -1, -1)},
      {"round between a plane and a cylinder",
       KyrRollingBallFillet::MakeBetweenPlaneAndCylinder(factory_, top, boss, 0.5, -1, -1)}};
  for (const auto& [name, surface] : rounds) {
    ASSERT_NE(surface, nullptr) << name;
    KyrVqFace* face = FaceOnSurface(
        brep_, factory_, surface,
        {KyrSurParam(0, 0.1), KyrSurParam(1, 0.1), KyrSurParam(1, 0.5), KyrSurParam(0, 0.5)});
    KyrOrxHashTableWithAssoc linked;
    linked.Insert(face->GetInterface(), nullptr);
    KyrOrxHashTableWithAssoc* tables[] = {&linked};
    KyrVq_CHECKUP checkup("explicit", 0);
    EXPECT_EQ(OwedMemberMetBy([&] {
                KyrVqExplicitCheckServices::CheckSurface_SelfIntersection(surface, checkup, 1,
                                                                          tables);
              }),
              "")
        << name;
    EXPECT_TRUE(checkup.GetListOfKyrVqReport().empty()) << name;
  }
}

// Surfaces of a kind no check knows by name, looked at over their own limits or over the face
// listed on them: the sheet along the nodal cubic (u^2 - 1, u (u^2 - 1)) crosses itself along
// the z axis where u = -1 and u = 1 meet, and nowhere once u stays above -1 (or the face does);
// a cone with its apex and seam, and a sphere with its two poles and seam, meet themselves
// only at points and iso lines that are the same sheet, which is no crossing.
TEST_F(KyrExplicitGeometryChecksTest, SurfacesOfNoKnownKind_SelfIntersection) {
  using std::cos;
  using std::sin;
  const double pi = std::numbers::pi;
  auto V = [](double x, double y, double z) { return KyrMathVector(x, y, z); };
  const FunctionSurface::Map zero = [](double, double) { return KyrMathVector(0, 0, 0); };
  const FunctionSurface::Map nodal = [=](double u, double v) {
    return V(u * u - 1, u * (u * u - 1), v);
  };
  const FunctionSurface::Map cone = [=](double u, double v) {
    return V(v * cos(u), v * sin(u), v);
  };
  const FunctionSurface::Map sphere = [=](double u, double v) {
    return V(cos(u) * cos(v), sin(u) * cos(v), sin(v));
  };
  struct Row {
    const char* name;
    FunctionSurface::Map p;
    KyrSurLimits limits;
    std::vector<KyrSurParam> face;  // the corners of a face listed on it; none: no face
    bool crossing;
  };
  const std::vector<Row> rows = {
      {"nodal sheet through its node", nodal, KyrSurLimits(-1.5, 0, 1.5, 1), {}, true},
      {"nodal sheet short of its node", nodal, KyrSurLimits(-0.5, 0, 1.5, 1), {}, false},
      {"face on the nodal sheet across its node", nodal, KyrSurLimits(-1.5, 0, 1.5, 1),
       {KyrSurParam(-1.4, 0.1), KyrSurParam(1.4, 0.1), KyrSurParam(1.4, 0.9),
        KyrSurParam(-1.4, 0.9)},
       true},
      {"face on the nodal sheet on one side", nodal, KyrSurLimits(-1.5, 0, 1.5, 1),
       {KyrSurParam(-0.5, 0.1), KyrSurParam(1.4, 0.1), KyrSurParam(1.4, 0.9),
        KyrSurParam(-0.5, 0.9)},
       false},
      {"cone with apex and seam", cone, KyrSurLimits(0, 0, 2 * pi, 1), {}, false},
      {"sphere with poles and seam", sphere, KyrSurLimits(0, -pi / 2, 2 * pi, pi / 2), {}, false}};
  for (const Row& row : rows) {
    auto* surface =
        new FunctionSurface(&factory_, row.p, zero, zero, zero, zero, zero, row.limits);
    KyrOrxHashTableWithAssoc linked;
    KyrVqFace* face = nullptr;
    if (!row.face.empty()) {
      face = FaceOnSurface(brep_, factory_, surface, row.face);
      linked.Insert(face->GetInterface(), nullptr);
    }
    KyrOrxHashTableWithAssoc* tables[] = {&linked};
    KyrVq_CHECKUP checkup("explicit", 0);
    EXPECT_EQ(OwedMemberMetBy([&] {
                KyrVqExplicitCheckServices::CheckSurface_SelfIntersection(surface, checkup, 1,
                                                                          tables);
              }),
              "")
        << row.name;
    const auto& reports = checkup.GetListOfKyrVqReport();
    ASSERT_EQ(reports.size(), row.crossing ? 1u : 0u) << row.name;
    if (!row.crossing) continue;
    EXPECT_EQ(std::string(reports[0]->GetName()), "Face.SelfIntersection") << row.name;
    ASSERT_EQ(reports[0]->GetNbObjects(), face ? 2 : 1) << row.name;
    EXPECT_EQ(reports[0]->GetObject(0), surface) << row.name;
    if (face) {
      EXPECT_EQ(reports[0]->GetObject(1), face) << row.name;
    }
  }
}

// The polynomial form of faces on the other elementary surfaces: one canonical patch of degree
// 2 (circles along u, lines or circles along v), so above degree 1, within degree 2, and never
// more than one patch.
TEST_F(KyrExplicitGeometryChecksTest, ElementarySurfaceFaces_OnePatchOfDegreeTwo) {
  KyrMathAxis frame;
  frame.Set(KyrMathPoint(1, 2, 3), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
            KyrMathVector(0, 0, 1));
  const std::vector<std::pair<const char*, KyrSurface*>> surfaces = {
      {"cone", factory_.CreateCone(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1), 2.0, 0.25)},
      {"sphere", factory_.CreateSphere(frame, 2.0)},
      {"torus", factory_.CreateTorus(frame, 3.0, 1.0)},
  };
  const std::vector<KyrSurParam> corners = {KyrSurParam(0, 0.1), KyrSurParam(1, 0.1),
                                            KyrSurParam(1, 0.5), KyrSurParam(0, 0.5)};
  using S = KyrVqExplicitCheckServices;
  for (const auto& [name, surface] : surfaces) {
    ASSERT_NE(surface, nullptr) << name;
    KyrVqFace* face = FaceOnSurface(brep_, factory_, surface, corners);
    ForgetOwedMembersMet();
    KyrVq_CHECKUP checkup("explicit", 0);
    S::CheckFace_HighPolynomialDegree(face, checkup, 2, true);
    S::CheckFace_HighPolynomialDegree(face, checkup, 1, false);  // canonical: not asked
    S::CheckFace_HighNbPatches(face, checkup, 1, 1);
    EXPECT_TRUE(checkup.GetListOfKyrVqReport().empty()) << name;
    S::CheckFace_HighPolynomialDegree(face, checkup, 1, true);
    EXPECT_TRUE(NoOwedMemberMet()) << name;
    const auto& reports = checkup.GetListOfKyrVqReport();
    ASSERT_EQ(reports.size(), 1u) << name;
    EXPECT_EQ(std::string(reports[0]->GetName()), "Face.HighPolynomialDegree") << name;
    EXPECT_EQ(std::stod(reports[0]->GetValue(0)), 2.0) << name;
  }
}

// The shape checks of a face on a cylinder: one smooth regular patch with right corners and
// isos that are lines and circles is never folded, sharp, wavy or a flat surface of too high a
// degree, even with the most demanding parameters; nor is a face on a cone (its generators
// meet its parallels at right angles too), which the checks now read as well.
TEST_F(KyrExplicitGeometryChecksTest, CylinderFace_ShapeChecksFindNothing) {
  KyrMathAxis frame;
  frame.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
            KyrMathVector(0, 0, 1));
  KyrSurface* cylinder = factory_.CreateCylinder(frame, 2.0);
  ASSERT_NE(cylinder, nullptr);
  KyrVqFace* face = FaceOnSurface(
      brep_, factory_, cylinder,
      {KyrSurParam(0, 0.1), KyrSurParam(3, 0.1), KyrSurParam(3, 0.5), KyrSurParam(0, 0.5)});
  using S = KyrVqExplicitCheckServices;
  struct Row {
    const char* name;
    std::function<void(KyrVqFace*, KyrVq_CHECKUP&)> check;
    const char* stop;  // where a face on a cone stopped before the cone's form was read
  };
  const std::vector<Row> rows = {
      {"folded",
       [](KyrVqFace* f, KyrVq_CHECKUP& c) {
         S::CheckFace_Folded(f, c, 179.0, 20, 5, true, false, true);
       },
       "KyrVqExplicitCheckServices::CheckFace_Folded (surfaces other than planes and cylinders)"},
      {"sharp corners",
       [](KyrVqFace* f, KyrVq_CHECKUP& c) {
         S::CheckFace_PatchSurfaceSharpnessAngle(f, c, 89.0, 91.0, 89.0, 91.0, -1.0, false);
       },
       "KyrVqExplicitCheckServices::CheckFace_PatchSurfaceSharpnessAngle (the patches of "
       "surfaces other than planes and cylinders)"},
      {"wavy", [](KyrVqFace* f, KyrVq_CHECKUP& c) { S::CheckFace_WavySurface(f, c, 0, true, 1e6); },
       "KyrVqExplicitCheckServices::CheckFace_WavySurface (the isos of surfaces other than "
       "planes and cylinders)"},
      {"flat with too high a degree",
       [](KyrVqFace* f, KyrVq_CHECKUP& c) {
         S::CheckFace_PlanarSurfaceWithOverSizedPolDeg(f, 10.0, c);
       },
       "KyrVqExplicitCheckServices::CheckFace_PlanarSurfaceWithOverSizedPolDeg (surfaces other "
       "than planes and cylinders)"},
  };
  KyrSurface* cone =
      factory_.CreateCone(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1), 2.0, 0.25);
  ASSERT_NE(cone, nullptr);
  KyrVqFace* onCone = FaceOnSurface(
      brep_, factory_, cone,
      {KyrSurParam(0, 0.1), KyrSurParam(1, 0.1), KyrSurParam(1, 0.5), KyrSurParam(0, 0.5)});
  for (const Row& row : rows) {
    ForgetOwedMembersMet();
    KyrVq_CHECKUP checkup("explicit", 0);
    row.check(face, checkup);
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    EXPECT_TRUE(checkup.GetListOfKyrVqReport().empty()) << row.name;
    KyrVq_CHECKUP onConeUp("explicit", 0);
    EXPECT_EQ(OwedMemberMetBy([&] { row.check(onCone, onConeUp); }), "")
        << row.name << " stopped at " << row.stop;
    EXPECT_TRUE(onConeUp.GetListOfKyrVqReport().empty()) << row.name;
  }
}

// A flat surface of two patches along u, P(u, v) = (u, v, 0) on [0, 1] x [0, 2], whose face
// covers the first patch only: the knots 0, 0.5 and 1 along u, and the second patch unused.
// The run reaches the geometry of the listed body: the surfaces of its faces are gathered with
// the cells. The unused patches are a check of the whole factory, made once on the first surface
// gathered however many the body holds (the cube's six planes here, beside a surface of two
// patches of which its face uses one).
TEST_F(KyrExplicitGeometryChecksTest, UnusedPatches_OneCheckOfTheFactoryOnTheGatheredSurfaces) {
  brep_.MakeClosedCube();
  using V = KyrMathVector;
  auto zero = [](double, double) { return V(0, 0, 0); };
  auto* flat = new FunctionSurface(
      &factory_, [](double u, double v) { return V(u, v, 5); },
      [](double, double) { return V(1, 0, 0); }, [](double, double) { return V(0, 1, 0); }, zero,
      zero, zero, KyrSurLimits(0, 0, 1, 2), 2);
  FaceOnSurface(brep_, factory_, flat,
                {KyrSurParam(0, 0), KyrSurParam(0.4, 0), KyrSurParam(0.4, 2), KyrSurParam(0, 2)});
  const std::vector<Seen> seen = RunOne(Body(), 64);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].name, "Surface.UnusedPatches");
}

// The points on edge curves of the listed body are gathered with its edges: the run of
// anomaly 51 finds the one whose second place lies half a unit off, and nothing on a sound cube.
TEST_F(KyrExplicitGeometryChecksTest, PointOnEdgeCurveGap_FoundByTheRunOnTheBody) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "sound");
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedCube();
    if (damaged) {
      KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
      KyrPointOnEdgeCurve* start = nullptr;
      KyrPointOnEdgeCurve* end = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&start, &end);
      const bool forward = brep.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
      KyrCurve* bumped =
          new KyrTestBumpedSegment(&factory, KyrMathPoint(forward ? 0 : 1, 0, 0),
                                   KyrMathPoint(forward ? 1 : 0, 0, 0), KyrMathVector(0, 0, 1), 0.0);
      ASSERT_TRUE(edge->GetCurve()->AddCurve(bumped));
      ASSERT_TRUE(start->AddPair(bumped, KyrCrvParam(0.5)));
    }
    const std::vector<Seen> seen = RunOne(brep.Body()->GetInterface(), 51);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(seen.size(), damaged ? 1u : 0u);
    if (damaged) {
      EXPECT_EQ(seen[0].name, "POEC.GapXYZ");
    }
  }
}

TEST_F(KyrExplicitGeometryChecksTest, PatchesOfASurface_KnotsAndUnusedPatches) {
  using V = KyrMathVector;
  auto zero = [](double, double) { return V(0, 0, 0); };
  auto* flat = new FunctionSurface(
      &factory_, [](double u, double v) { return V(u, v, 0); },
      [](double, double) { return V(1, 0, 0); }, [](double, double) { return V(0, 1, 0); }, zero,
      zero, zero, KyrSurLimits(0, 0, 1, 2), 2);
  KyrVqFace* face = FaceOnSurface(
      brep_, factory_, flat,
      {KyrSurParam(0, 0), KyrSurParam(0.4, 0), KyrSurParam(0.4, 2), KyrSurParam(0, 2)});
  using S = KyrVqExplicitCheckServices;
  struct Row {
    const char* name;
    double min, max;
    std::vector<std::vector<double>> reports;
  };
  for (const Row& row : std::vector<Row>{
           {"both gaps of u", 0.4, 0.6, {{1, 2, 0, 0.5, 0.4, 0.6}, {2, 3, 0.5, 1, 0.4, 0.6}}},
           {"the gap of v", 1.5, 2.5, {{1, 2, 0, 2, 1.5, 2.5}}},
           {"no gap so small", 0.1, 0.3, {}}}) {
    ForgetOwedMembersMet();
    KyrVq_CHECKUP checkup("explicit", 0);
    S::CheckFace_KnotsInSideRange(face, checkup, row.min, row.max);
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    const auto& reports = checkup.GetListOfKyrVqReport();
    ASSERT_EQ(reports.size(), row.reports.size()) << row.name;
    for (size_t k = 0; k < reports.size(); ++k) {
      EXPECT_EQ(std::string(reports[k]->GetName()), "Face.KnotsInSideRange") << row.name;
      ASSERT_EQ(reports[k]->GetNbValues(), 6) << row.name;
      for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(std::stod(reports[k]->GetValue(i)), row.reports[k][i], 1e-9) << row.name;
    }
  }
  KyrVq_CHECKUP checkup("explicit", 0);
  S::CheckFactory_SurfaceWithUnusedPatches(&factory_, checkup);
  ASSERT_EQ(checkup.GetListOfKyrVqReport().size(), 1u);
  const KyrVqReport* unused = checkup.GetListOfKyrVqReport()[0];
  EXPECT_EQ(std::string(unused->GetName()), "Surface.UnusedPatches");
  EXPECT_EQ(unused->GetObject(0), flat);
  ASSERT_EQ(unused->GetNbValues(), 2);
  EXPECT_EQ(std::stod(unused->GetValue(0)), 2.0);
  EXPECT_EQ(std::stod(unused->GetValue(1)), 1.0);
  // A surface of several patches: its continuity across them is read where the face crosses a
  // limit between two of them; this face ends at the limit, and the flat surface is smooth.
  KyrVq_CHECKUP across("explicit", 0);
  EXPECT_EQ(OwedMemberMetBy([&] { S::CheckFace_DiscontinuityGx(face, across, true, true, true); }),
            "");
  EXPECT_TRUE(across.GetListOfKyrVqReport().empty());
  // A surface bent along its patches' limit u = 0.5, P(u, v) = (u, v, |u - 0.5|), under a face
  // across it: the normal turns by 90 degrees at each of the 9 points along the limit, and the
  // surface holds together there (no gap).
  auto* bent = new FunctionSurface(
      &factory_, [](double u, double v) { return V(u, v, std::fabs(u - 0.5)); },
      [](double u, double) { return V(1, 0, u >= 0.5 ? 1 : -1); },
      [](double, double) { return V(0, 1, 0); }, zero, zero, zero, KyrSurLimits(0, 0, 1, 2), 2);
  KyrVqFace* onBent = FaceOnSurface(
      brep_, factory_, bent,
      {KyrSurParam(0, 0), KyrSurParam(1, 0), KyrSurParam(1, 2), KyrSurParam(0, 2)});
  KyrVq_CHECKUP kink("explicit", 0);
  S::CheckFace_DiscontinuityGx(onBent, kink, true, true, false);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(kink.GetListOfKyrVqReport().size(), 1u);
  const KyrVqReport* turn = kink.GetListOfKyrVqReport()[0];
  EXPECT_EQ(std::string(turn->GetName()), "Face.DiscontinuityG1");
  ASSERT_EQ(turn->GetNbValues(), 8 + 5 * 9);
  EXPECT_NEAR(std::stod(turn->GetValue(8)), 90.0, 1e-3);
  EXPECT_EQ(std::stod(turn->GetValue(9)), 1.0);   // between patch (1, 1)
  EXPECT_EQ(std::stod(turn->GetValue(11)), 2.0);  // and patch (2, 1)
}

// A square of z = 0 and, across its side y = 0, a face that leaves that side upwards on one
// half and downwards on the other, B(s, w) = (1 - s, -w, w (0.5 - s)): along the shared edge
// the two faces fold to both sides.
TEST_F(KyrExplicitGeometryChecksTest, SharedEdge_OfMixedConvexity) {
  using V = KyrMathVector;
  auto zero = [](double, double) { return V(0, 0, 0); };
  auto* plane = new FunctionSurface(
      &factory_, [](double u, double v) { return V(u, v, 0); },
      [](double, double) { return V(1, 0, 0); }, [](double, double) { return V(0, 1, 0); }, zero,
      zero, zero, KyrSurLimits(0, 0, 1, 1));
  auto* wing = new FunctionSurface(
      &factory_, [](double s, double w) { return V(1 - s, -w, w * (0.5 - s)); },
      [](double, double w) { return V(-1, 0, -w); },
      [](double s, double) { return V(0, -1, 0.5 - s); }, zero,
      [](double, double) { return V(0, 0, -1); }, zero, KyrSurLimits(0, 0, 1, 1));
  SurfaceEdges edges;
  KyrVqFace* square = FaceOnSurface(
      brep_, factory_, plane,
      {KyrSurParam(0, 0), KyrSurParam(1, 0), KyrSurParam(1, 1), KyrSurParam(0, 1)}, &edges);
  // The wing runs the shared edge from (1, 0, 0) to (0, 0, 0), against the square.
  KyrVqFace* other = FaceOnSurface(
      brep_, factory_, wing,
      {KyrSurParam(0, 0), KyrSurParam(1, 0), KyrSurParam(1, 1), KyrSurParam(0, 1)}, &edges);
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(square, 1);
  shell->AddCellImpl(other, 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrVqEdge* sharedEdge =
      edges.at({brep_.Vertex(KyrMathPoint(0, 0, 0)), brep_.Vertex(KyrMathPoint(1, 0, 0))});
  ForgetOwedMembersMet();
  const std::vector<Seen> seen = RunOne(Body(), 118);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].name, "Body.MixedConvexityEdges");
  EXPECT_EQ(seen[0].objects,
            std::vector<const KyrIOrxObject*>({Body(), sharedEdge->GetInterface()}));
  EXPECT_EQ(seen[0].values, std::vector<double>({1.0}));
  // The normals turn by up to atan(1/2) (about 27 degrees) across the edge, at its ends.
  const std::vector<Seen> turns = RunOne(Body(), 36, {{17, 1.0}});
  ASSERT_EQ(turns.size(), 1u);
  ASSERT_EQ(turns[0].values.size(), 5u);
  EXPECT_NEAR(turns[0].values[4], std::atan(0.5) * 180 / std::numbers::pi, 1e-4);
  EXPECT_TRUE(RunOne(Body(), 35).empty());  // no gap between the faces
  // Both faces run their loops around their matter on their surfaces.
  EXPECT_TRUE(RunOne(Body(), 122).empty());
  EXPECT_TRUE(RunOne(Body(), 88).empty());
  EXPECT_TRUE(RunOne(Body(), 80).empty());  // and the shell is consistently oriented
}

// The arc lengths of an edge's curves are measured once per curve for a run: the table keeps
// one record per curve, and a second check of the edge reads them back.
TEST_F(KyrExplicitGeometryChecksTest, ArcLengths_KeptPerCurveAcrossChecks) {
  brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqHashTab_CurveWithListOfIdxArcAndLength arcs(7);
  KyrVq_CHECKUP checkup("explicit", 0);
  using S = KyrVqExplicitCheckServices;
  S::CheckEdge_ArcLengthDegenerated(edge, checkup, nullptr, 2.0, -1.0, false, &arcs);
  // The line and the p-lines of its two faces.
  EXPECT_EQ(arcs.table.Size(), 3);
  S::CheckEdge_ArcLengthDegenerated(edge, checkup, nullptr, 2.0, -1.0, false, &arcs);
  EXPECT_EQ(arcs.table.Size(), 3);
  ASSERT_EQ(checkup.GetListOfKyrVqReport().size(), 2u);
  for (const KyrVqReport* report : checkup.GetListOfKyrVqReport()) {
    ASSERT_EQ(report->GetNbValues(), 2 + 2 * 3);
    for (int i = 2; i < report->GetNbValues(); i += 2) {
      EXPECT_EQ(std::stod(report->GetValue(i)), 1.0);
      EXPECT_NEAR(std::stod(report->GetValue(i + 1)), 1.0, 1e-6);
    }
  }
  // The reference curve only, without a table.
  KyrVq_CHECKUP alone("explicit", 0);
  S::CheckEdge_ArcLengthDegenerated(edge, alone, nullptr, 2.0, -1.0, true, nullptr);
  ASSERT_EQ(alone.GetListOfKyrVqReport().size(), 1u);
  EXPECT_EQ(alone.GetListOfKyrVqReport()[0]->GetNbValues(), 4);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A wire whose second edge starts half a unit after the first one ends: a gap at the joint,
// against 100 resolutions by default or the gap asked for.
TEST_F(KyrExplicitGeometryChecksTest, WireWithAGap_PositionBreakAtItsJoint) {
  KyrVqWire* wire = Wire({brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)),
                          brep_.Edge(KyrMathPoint(1.5, 0, 0), KyrMathPoint(2, 0, 0))});
  const double R = factory_.GetTolerance().GetResolution();
  struct Row {
    const char* name;
    std::vector<std::pair<int, double>> doubles;
    std::vector<double> values;  // empty: no report
  };
  for (const Row& row : std::vector<Row>{{"default gap", {}, {100 * R, 0.5}},
                                         {"larger gap asked", {{18, 0.6}}, {}},
                                         {"smaller gap asked", {{18, 0.4}}, {0.4, 0.5}}}) {
    ForgetOwedMembersMet();
    const std::vector<Seen> seen = RunOne(Body(), 25, row.doubles, {{19, 1}});
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    if (row.values.empty()) {
      EXPECT_TRUE(seen.empty()) << row.name;
      continue;
    }
    ASSERT_EQ(seen.size(), 1u) << row.name;
    EXPECT_EQ(seen[0].name, "EdgeDomain.DiscontinuityG0") << row.name;
    EXPECT_EQ(seen[0].objects.front(), wire->GetInterface()) << row.name;
    ASSERT_EQ(seen[0].values.size(), row.values.size()) << row.name;
    for (size_t i = 0; i < row.values.size(); ++i)
      EXPECT_NEAR(seen[0].values[i], row.values[i], 1e-6 * row.values[i]) << row.name;
  }
}

}  // namespace
