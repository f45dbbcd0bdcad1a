// Normal continuity of two planar faces hinged on the edge (0,0,0)-(1,0,0), at its vertex
// (0,0,0): face A on z = 0 (normal +z), face B turned about the x axis by a small angle.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "TopologicalBasic.h"

namespace {
constexpr double kDegree = 3.14159265358979323846 / 180.0;

KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

struct Hinge {
  KyrVqFace* a = nullptr;
  KyrVqFace* b = nullptr;
  KyrVertex* vertex = nullptr;
};

// Face B spans u = (0, -cos t, sin t) and v = (1, 0, 0): its plane's normal (0, sin t, cos t)
// makes the angle t with face A's; it runs the shared edge backwards. `orientation` is face
// B's orientation on its plane.
Hinge MakeHinge(KyrTestBrep& brep, double degrees, short orientation) {
  const double t = degrees * kDegree;
  Hinge hinge;
  hinge.a = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  hinge.b = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(0, -std::cos(t), std::sin(t)),
                          KyrMathVector(1, 0, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                          orientation);
  hinge.vertex = static_cast<KyrVertex*>(brep.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
  return hinge;
}

// Parallel within half a degree is continuous, the sense telling whether the face normals
// agree; beyond it, discontinuous with sense 0.
TEST(TopologicalBasicContinuityTest, CheckNormalContinuity_HalfDegree) {
  struct Row {
    double degrees;
    short orientation;
    short code;
    int sense;
  };
  for (const Row row : {Row{0.0, 1, 2, 1}, Row{0.0, -1, 2, -1}, Row{0.4, 1, 2, 1},
                        Row{0.4, -1, 2, -1}, Row{0.6, 1, 1, 0}, Row{0.6, -1, 1, 0}}) {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const Hinge hinge = MakeHinge(brep, row.degrees, row.orientation);
    int sense = 7;
    EXPECT_EQ(TopologicalBasic::CheckNormalContinuity(nullptr, FaceItf(hinge.a),
                                                      FaceItf(hinge.b), hinge.vertex, sense),
              row.code)
        << row.degrees << " " << row.orientation;
    EXPECT_EQ(sense, row.sense) << row.degrees << " " << row.orientation;
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << row.degrees;
    EXPECT_TRUE(NoOwedMemberMet()) << row.degrees;
  }
}

// A missing face or vertex is a null report, code 0 and the sense untouched.
TEST(TopologicalBasicContinuityTest, CheckNormalContinuity_NullArguments) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const Hinge hinge = MakeHinge(brep, 0.0, 1);
  int sense = 7;
  EXPECT_EQ(TopologicalBasic::CheckNormalContinuity(nullptr, FaceItf(hinge.a), nullptr,
                                                    hinge.vertex, sense),
            0);
  EXPECT_EQ(TopologicalBasic::CheckNormalContinuity(nullptr, FaceItf(hinge.a), FaceItf(hinge.b),
                                                    nullptr, sense),
            0);
  EXPECT_EQ(sense, 7);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// Below the cache level the global sharpness is computed: a cube edge is sharp and convex in
// either order of its faces (the model puts them in canonical order; their relative
// orientation 1 calls for no flip), and the relative orientation comes back. Without configuration or edge, a null report.
TEST(TopologicalBasicContinuityTest, GetGlobalSharpness_BelowCacheLevel) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrFace* faces[2] = {nullptr, nullptr};
  int n = 0;
  for (KyrVqFace* face : cube.faces)
    if (KyrTestBrep::PLineOf(edge, face) && n < 2) faces[n++] = FaceItf(face);
  ASSERT_EQ(n, 2);
  if (edge->GetSideOnFace(faces[0]) != 1) std::swap(faces[0], faces[1]);
  auto* configuration =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_Fillet_SharpnessCache - 1);
  KyrEdge* itf = static_cast<KyrEdge*>(edge->GetInterface());
  struct Row {
    int first;
    short convexity;
  };
  for (const Row row : {Row{0, KyrTopSharpness::kConvex}, Row{1, KyrTopSharpness::kConvex}}) {
    KyrTopSharpness sharpness;
    short relative = 0;
    TopologicalBasic::GetGlobalSharpness(configuration, itf, faces[row.first],
                                         faces[1 - row.first], sharpness, &relative);
    EXPECT_EQ(sharpness.sharpness, KyrTopSharpness::kSharp) << row.first;
    EXPECT_EQ(sharpness.convexity, row.convexity) << row.first;
    EXPECT_EQ(relative, 1) << row.first;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  KyrTopSharpness untouched;
  TopologicalBasic::GetGlobalSharpness(nullptr, itf, faces[0], faces[1], untouched);
  TopologicalBasic::GetGlobalSharpness(configuration, nullptr, faces[0], faces[1], untouched);
  EXPECT_EQ(untouched.sharpness, KyrTopSharpness::kUndetermined);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Edges across a vertex: met end to start they continue each other (angle 0); both starting
// there they are oriented -1 and collinear opposite still continue; a bend of 90 degrees is
// discontinuous; a vertex on neither edge leaves the orientation 0.
TEST(TopologicalBasicContinuityTest, CheckTangencyContinuity_Edges) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  auto edge = [&](double x0, double y0, double x1, double y1) {
    return static_cast<KyrEdge*>(
        brep.Edge(KyrMathPoint(x0, y0, 0), KyrMathPoint(x1, y1, 0))->GetInterface());
  };
  KyrEdge* into = edge(0, 0, 1, 0);     // ends at (1, 0, 0)
  KyrEdge* onwards = edge(1, 0, 2, 0);  // starts there
  KyrEdge* back = edge(1, 0, 1, 1);     // starts there, turned 90 degrees
  KyrEdge* away = edge(3, 0, 4, 0);
  auto* vertex = static_cast<KyrVertex*>(brep.Vertex(KyrMathPoint(1, 0, 0))->GetInterface());
  auto* start = static_cast<KyrVertex*>(brep.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
  KyrEdge* both = edge(0, 0, -1, 0);  // starts at (0, 0, 0) as `into` does
  struct Row {
    KyrEdge* e1;
    KyrEdge* e2;
    KyrVertex* v;
    short code;
    short orientation;
    double angle;
  };
  constexpr double kHalfPi = 1.57079632679489661923;
  for (const Row& row : {Row{into, onwards, vertex, 2, 1, 0.0}, Row{into, both, start, 2, -1, 0.0},
                         Row{onwards, back, vertex, 1, -1, kHalfPi},
                         Row{into, away, vertex, 0, 0, -1.0}}) {
    double angle = -1.0;
    short orientation = 7;
    EXPECT_EQ(TopologicalBasic::CheckTangencyContinuity(row.e1, row.e2, row.v, angle,
                                                        orientation),
              row.code)
        << row.code << row.orientation;
    EXPECT_EQ(orientation, row.orientation) << row.code;
    EXPECT_NEAR(angle, row.angle, 1e-12) << row.code << row.orientation;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Members waiting for the bounded faces and the sharpness
// cache name themselves.
TEST(TopologicalBasicContinuityTest, OwedMembers_NamedMarkers) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const Hinge hinge = MakeHinge(brep, 0.0, 1);
  KyrEdge* edge = static_cast<KyrEdge*>(
      brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  KyrNotYetBuiltHooks::Reset();
  EXPECT_ANY_THROW(TopologicalBasic::CheckTangencyContinuity(nullptr, FaceItf(hinge.a), edge,
                                                             nullptr, hinge.vertex));
  KyrTopSharpness sharpness;
  auto* cached = new KyrSoftwareConfiguration(KyrOrxVersionLevel_Fillet_SharpnessCache);
  EXPECT_ANY_THROW(TopologicalBasic::GetGlobalSharpness(cached, edge, FaceItf(hinge.a),
                                                        FaceItf(hinge.b), sharpness));
  cached->Release();
  EXPECT_STREQ(KyrNotYetBuiltHooks::MembersMet(),
               "TopologicalBasic::CheckTangencyContinuity, TopologicalBasic::GetGlobalSharpness");
  KyrNotYetBuiltHooks::Reset();
  ForgetOwedMembersMet();
}
}  // namespace
