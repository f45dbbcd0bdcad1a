// Normal continuity of two planar faces hinged on the edge (0,0,0)-(1,0,0), at its vertex
// (0,0,0): face A on z = 0 (normal +z), face B turned about the x axis by a small angle.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestCoplanarSquares.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopSharpness.h"
#include "KyrSurParam.h"
#include "KyrPlane.h"
#include "KyrListTypes.h"
#include "KyrDomain.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrShell.h"
#include "KyrVqEdgeSharpnessAttr.h"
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
// The cube edge (0,0,0)-(1,0,0) with its two faces, side 1 first, in a fixture of its own.
struct CubeEdge {
  explicit CubeEdge(KyrGeoFactory& factory) : brep(factory) {
    cube = brep.MakeClosedCube();
    vqEdge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    int n = 0;
    for (KyrVqFace* face : cube.faces)
      if (KyrTestBrep::PLineOf(vqEdge, face) && n < 2) faces[n++] = FaceItf(face);
    if (vqEdge->GetSideOnFace(faces[0]) != 1) std::swap(faces[0], faces[1]);
    edge = static_cast<KyrEdge*>(vqEdge->GetInterface());
    shell = static_cast<KyrShell*>(cube.shells[0]->GetInterface());
  }
  KyrTestBrep brep;
  KyrTestBrep::Solid cube;
  KyrVqEdge* vqEdge = nullptr;
  KyrEdge* edge = nullptr;
  KyrFace* faces[2] = {nullptr, nullptr};
  KyrShell* shell = nullptr;
};

// From the cache level on, the answer is kept on the edge with its faces, surfaces and
// orientations. A cached record is told apart from a computed one by writing into it: the same
// question, the faces swapped (flipped only for a relative orientation -1) and the faces asked
// in their shell read it; below the cache level no attribute is put.
TEST(TopologicalBasicContinuityTest, GetGlobalSharpness_CacheAnswersAgain) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  {
    CubeEdge below(factory);
    auto* old = new KyrSoftwareConfiguration(KyrOrxVersionLevel_Fillet_SharpnessCache - 1);
    KyrTopSharpness sharpness;
    TopologicalBasic::GetGlobalSharpness(old, below.edge, below.faces[0], below.faces[1],
                                         sharpness);
    EXPECT_EQ(sharpness.sharpness, KyrTopSharpness::kSharp);
    EXPECT_EQ(KyrVqEdgeSharpnessAttr::GetOn(below.edge), nullptr);
    old->Release();
  }
  CubeEdge c(factory);
  auto* configuration = new KyrSoftwareConfiguration(KyrOrxVersionLevel_Fillet_SharpnessCache);
  KyrTopSharpness first;
  short relative = 0;
  TopologicalBasic::GetGlobalSharpness(configuration, c.edge, c.faces[0], c.faces[1], first,
                                       &relative);
  EXPECT_EQ(first.sharpness, KyrTopSharpness::kSharp);
  EXPECT_EQ(first.convexity, KyrTopSharpness::kConvex);
  KyrVqEdgeSharpnessAttr* cache = KyrVqEdgeSharpnessAttr::GetOn(c.edge);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->faceA, c.faces[0]);
  EXPECT_EQ(cache->faceB, c.faces[1]);
  EXPECT_EQ(cache->shell, nullptr);
  EXPECT_EQ(cache->relative, relative);
  EXPECT_EQ(cache->shellOrientationA, 1);
  EXPECT_EQ(cache->shellOrientationB, relative);
  EXPECT_NE(cache->surfaceA, nullptr);
  // Mark the record: a computed answer would be (sharp, convex) again.
  cache->sharpness.convexity = KyrTopSharpness::kConcave;
  struct Row {
    int first;
    short cachedRelative;
    bool inShell;
    short convexity;
  };
  for (const Row row : {Row{0, 1, false, KyrTopSharpness::kConcave},
                        Row{1, 1, false, KyrTopSharpness::kConcave},
                        Row{1, -1, false, KyrTopSharpness::kConvex},
                        Row{0, 1, true, KyrTopSharpness::kConcave}}) {
    cache->relative = row.cachedRelative;
    cache->shellOrientationB = row.cachedRelative;
    KyrTopSharpness again;
    TopologicalBasic::GetGlobalSharpness(configuration, c.edge, c.faces[row.first],
                                         c.faces[1 - row.first], again, nullptr,
                                         row.inShell ? c.shell : nullptr);
    EXPECT_EQ(again.convexity, row.convexity) << row.first << " " << row.cachedRelative;
    EXPECT_EQ(KyrVqEdgeSharpnessAttr::GetOn(c.edge), cache);
  }
  configuration->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face the edge does not bound makes the model's computation raise (the edge has no side on
// it): the error is swallowed, the sharpness stays undetermined and no cache is put on the edge.
TEST(TopologicalBasicContinuityTest, GetGlobalSharpness_FailedComputationLeavesNoCache) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  CubeEdge c(factory);
  KyrFace* top = FaceItf(c.cube.faces[1]);  // z = 1: the edge (0,0,0)-(1,0,0) is not on it
  auto* configuration = new KyrSoftwareConfiguration(KyrOrxVersionLevel_Fillet_SharpnessCache);
  KyrTopSharpness sharpness;
  EXPECT_NO_THROW(
      TopologicalBasic::GetGlobalSharpness(configuration, c.edge, c.faces[0], top, sharpness));
  EXPECT_EQ(sharpness.sharpness, KyrTopSharpness::kUndetermined);
  EXPECT_EQ(KyrVqEdgeSharpnessAttr::GetOn(c.edge), nullptr);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A cached answer stands only for its own faces, or for a face replaced by one on the same
// surface, at every cache level: a record of two other faces, or of one face in its place and
// another face on another surface, is a miss, and the answer is computed (sharp, convex) and
// cached anew; a record whose other face lies on the asked face's surface with its orientation
// answers (the record is marked concave, which no computation gives here).
struct CacheMissRow {
  const char* name;
  int level;
  bool firstFaceKept;       // else both cached faces are a stranger
  bool secondOnItsSurface;  // the stranger in second place lies on the asked face's surface
  bool hit;
};
void PrintTo(const CacheMissRow& row, std::ostream* os) { *os << row.name; }

class TopologicalBasicSharpnessCacheMissTest : public ::testing::TestWithParam<CacheMissRow> {};

TEST_P(TopologicalBasicSharpnessCacheMissTest, OtherFaces_MissUnlessOnTheSameSurface) {
  const CacheMissRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  CubeEdge c(factory);
  auto* configuration = new KyrSoftwareConfiguration(row.level);
  KyrTopSharpness sharpness;
  TopologicalBasic::GetGlobalSharpness(configuration, c.edge, c.faces[0], c.faces[1], sharpness);
  KyrVqEdgeSharpnessAttr* cache = KyrVqEdgeSharpnessAttr::GetOn(c.edge);
  ASSERT_NE(cache, nullptr);
  KyrFace* stranger = nullptr;
  for (KyrVqFace* face : c.cube.faces)
    if (FaceItf(face) != c.faces[0] && FaceItf(face) != c.faces[1]) stranger = FaceItf(face);
  ASSERT_NE(stranger, nullptr);
  const KyrSurface* askedSurface = cache->surfaceB;
  const short askedOrientation = cache->surfaceOrientationB;
  if (!row.firstFaceKept) cache->faceA = stranger;
  cache->faceB = stranger;
  if (!row.secondOnItsSurface) {
    short orientation = 2;
    cache->surfaceB = KyrOrxTopologyImpl::GetImplementVqFace(stranger)->GetSurface(&orientation);
    cache->surfaceOrientationB = orientation;
    ASSERT_NE(cache->surfaceB, askedSurface);
  } else {
    EXPECT_EQ(cache->surfaceB, askedSurface);
    EXPECT_EQ(cache->surfaceOrientationB, askedOrientation);
  }
  cache->sharpness.convexity = KyrTopSharpness::kConcave;

  KyrTopSharpness again;
  TopologicalBasic::GetGlobalSharpness(configuration, c.edge, c.faces[0], c.faces[1], again);
  EXPECT_EQ(again.sharpness, KyrTopSharpness::kSharp);
  EXPECT_EQ(again.convexity, row.hit ? KyrTopSharpness::kConcave : KyrTopSharpness::kConvex);
  EXPECT_EQ(KyrVqEdgeSharpnessAttr::GetOn(c.edge), cache);
  EXPECT_EQ(cache->faceA, c.faces[0]);
  EXPECT_EQ(cache->faceB, row.hit ? stranger : c.faces[1]);
  configuration->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TopologicalBasicSharpnessCacheMissTest,
    ::testing::Values(
        CacheMissRow{"TwoOtherFaces_CacheLevel", KyrOrxVersionLevel_Fillet_SharpnessCache, false,
                     false, false},
        CacheMissRow{"TwoOtherFaces_StrictLevel", KyrOrxVersionLevel_Fillet_SharpnessCacheStrict,
                     false, false, false},
        CacheMissRow{"OtherFaceOnAnotherSurface_CacheLevel",
                     KyrOrxVersionLevel_Fillet_SharpnessCache, true, false, false},
        CacheMissRow{"OtherFaceOnAnotherSurface_StrictLevel",
                     KyrOrxVersionLevel_Fillet_SharpnessCacheStrict, true, false, false},
        CacheMissRow{"OtherFaceOnTheSameSurface_CacheLevel",
                     KyrOrxVersionLevel_Fillet_SharpnessCache, true, true, true},
        CacheMissRow{"OtherFaceOnTheSameSurface_StrictLevel",
                     KyrOrxVersionLevel_Fillet_SharpnessCacheStrict, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A sharpness declared on the edge after an answer was cached is what the next question
// answers, at every cache level; the declaration itself is not
// cached (either order of the faces reads it), and once it is deleted the question is computed
// again.
TEST(TopologicalBasicContinuityTest, GetGlobalSharpness_DeclarationAfterACachedAnswerAnswers) {
  ForgetOwedMembersMet();
  for (const int level :
       {KyrOrxVersionLevel_Fillet_SharpnessCache, KyrOrxVersionLevel_Fillet_SharpnessCacheStrict}) {
    SCOPED_TRACE(level);
    KyrOrxnullHooks::Reset();
    KyrGeoFactory factory;
    CubeEdge c(factory);
    auto* configuration = new KyrSoftwareConfiguration(level);
    KyrTopSharpness computed;
    TopologicalBasic::GetGlobalSharpness(configuration, c.edge, c.faces[0], c.faces[1],
                                         computed);
    EXPECT_EQ(computed.sharpness, KyrTopSharpness::kSharp);
    EXPECT_EQ(computed.convexity, KyrTopSharpness::kConvex);
    ASSERT_NE(KyrVqEdgeSharpnessAttr::GetOn(c.edge), nullptr);

    c.vqEdge->SetSharpness(c.faces[0], c.faces[1], KyrTopSharpness::kSmooth,
                           KyrTopSharpness::kConcave, nullptr, 0.1);
    for (int first = 0; first < 2; ++first) {
      KyrTopSharpness declared;
      TopologicalBasic::GetGlobalSharpness(configuration, c.edge, c.faces[first],
                                           c.faces[1 - first], declared);
      EXPECT_EQ(declared.sharpness, KyrTopSharpness::kSmooth) << first;
      EXPECT_EQ(declared.convexity, KyrTopSharpness::kConcave) << first;
    }

    c.vqEdge->DeleteAllSharpnessData();
    KyrTopSharpness again;
    TopologicalBasic::GetGlobalSharpness(configuration, c.edge, c.faces[0], c.faces[1], again);
    EXPECT_EQ(again.sharpness, KyrTopSharpness::kSharp);
    EXPECT_EQ(again.convexity, KyrTopSharpness::kConvex);
    configuration->Release();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face bounded by the edge continues across it; a cube's top face does not continue into
// the side faces of a vertical edge; in a flat 2 x 2 grid, the corner face continues into the
// faces of an edge that only touches it at the vertex.
TEST(TopologicalBasicContinuityTest, CheckTangencyContinuity_FaceAcrossEdge) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  CubeEdge c(factory);
  KyrVertex* origin =
      static_cast<KyrVertex*>(c.brep.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
  EXPECT_EQ(TopologicalBasic::CheckTangencyContinuity(nullptr, c.faces[0], c.edge,
                                                      c.brep.BodyItf(), origin),
            2);
  KyrFace* top = nullptr;
  for (KyrVqFace* face : c.cube.faces)
    if (KyrTestBrep::PlaneOf(face)->EvalPoint(KyrSurParam(0, 0)).GetZ() == 1.0 &&
        !KyrTestBrep::PLineOf(c.vqEdge, face))
      top = FaceItf(face);
  ASSERT_NE(top, nullptr);
  KyrEdge* vertical = static_cast<KyrEdge*>(
      c.brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1))->GetInterface());
  KyrVertex* corner =
      static_cast<KyrVertex*>(c.brep.Vertex(KyrMathPoint(0, 0, 1))->GetInterface());
  EXPECT_EQ(TopologicalBasic::CheckTangencyContinuity(nullptr, top, vertical, c.brep.BodyItf(),
                                                      corner),
            1);

  KyrTestBrep grid(factory);
  const std::vector<KyrVqFace*> squares = KyrTestMakeGridOfSquares(grid);
  ASSERT_EQ(squares.size(), 4u);
  KyrEdge* right = static_cast<KyrEdge*>(
      grid.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(2, 1, 0))->GetInterface());
  KyrVertex* centre =
      static_cast<KyrVertex*>(grid.Vertex(KyrMathPoint(1, 1, 0))->GetInterface());
  KyrListPtrKyrFace bounded;
  TopologicalBasic::GetBnddFaces(right, grid.BodyItf(), bounded);
  EXPECT_EQ(bounded.Size(), 2);
  EXPECT_EQ(bounded.Locate(FaceItf(squares[0])), 0);
  EXPECT_EQ(TopologicalBasic::CheckTangencyContinuity(nullptr, FaceItf(squares[0]), right,
                                                      grid.BodyItf(), centre),
            2);
  // The list form takes every face once.
  KyrEdge* up = static_cast<KyrEdge*>(
      grid.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 2, 0))->GetInterface());
  KyrListPtrKyrEdge edges;
  edges.Append(right);
  edges.Append(up);
  edges.Append(right);
  KyrListPtrKyrFace all;
  all.Append(FaceItf(squares[0]));
  TopologicalBasic::GetBnddFaces(edges, grid.BodyItf(), all);
  EXPECT_EQ(all.Size(), 3);
  EXPECT_EQ(all.Locate(FaceItf(squares[0])), 0);
  // An edge of another body bounds nothing in this one.
  KyrListPtrKyrFace none;
  TopologicalBasic::GetBnddFaces(right, c.brep.BodyItf(), none);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
