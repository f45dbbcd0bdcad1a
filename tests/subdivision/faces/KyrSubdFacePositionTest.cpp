// Surface points placed against an engine face loop by loop: the inside, a hole, the outer and
// inner boundaries, and the vertices lying inside the face.

#include <gtest/gtest.h>

#include <utility>

#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTolerance.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

struct PointRow {
  const char* name;
  double u, v;
  KyrSubdPosition position;
  // Which loop the single boundary edge met belongs to: 0 outer, 1 the hole, -1 none met.
  int loopMet;
};
void PrintTo(const PointRow& row, std::ostream* os) { *os << row.name; }

// The engine-wide factory set for the test; no owed member met, no null report left.
class KyrSubdFaceFixture : public ::testing::Test {
 protected:
  explicit KyrSubdFaceFixture(const KyrTolerance& tolerance = KyrTolerance())
      : factory_(tolerance) {}
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    KyrSubdSettingsHooks::Reset();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

class KyrSubdFacePositionTest : public KyrSubdFaceFixture,
                                public ::testing::WithParamInterface<PointRow> {};

}  // namespace

// The square [0, 3]^2 with the hole [1, 2]^2.
INSTANTIATE_TEST_SUITE_P(
    FaceWithHole, KyrSubdFacePositionTest,
    ::testing::Values(PointRow{"InTheFace", 0.5, 0.5, KyrSubdPositionIn, -1},
                      PointRow{"InTheHole", 1.5, 1.5, KyrSubdPositionOut, -1},
                      PointRow{"BeyondTheFace", 4, 1.5, KyrSubdPositionOut, -1},
                      PointRow{"OnTheOuterBoundary", 1.5, 0, KyrSubdPositionBoundary, 0},
                      PointRow{"OnTheHoleBoundary", 1, 1.5, KyrSubdPositionBoundary, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrSubdFacePositionTest, MathematicalCalculatePosition_ReadsEachLoopForTheFace) {
  const PointRow& row = GetParam();
  KyrVqFace* face = brep_.MakeFaceWithHole();
  std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 2u);
  KyrSubdFace* engineFace = face->GetSubdFace();
  KyrSubdArrayBoundingEdgeP edges;
  KyrSubdArrayCrvParam params;
  KyrSubdBoolean outFlag = KyrSubdBooleanUnset;
  EXPECT_EQ(engineFace->MathematicalCalculatePosition(
                KyrSurParam(row.u, row.v), KyrSubdBooleanFalse, 0.5 * factory_.GetResolution(),
                &edges, &params, &outFlag, nullptr),
            row.position);
  if (row.loopMet < 0) {
    EXPECT_EQ(edges.GetCount(), 0);
  } else {
    ASSERT_EQ(edges.GetCount(), 1);
    EXPECT_EQ(params.GetCount(), 1);
    EXPECT_EQ(edges[0]->ReturnEdgeDomain(), loops[row.loopMet]);
  }
  // The same answer without output arrays.
  EXPECT_EQ(engineFace->MathematicalCalculatePosition(KyrSurParam(row.u, row.v),
                                                      KyrSubdBooleanFalse,
                                                      0.5 * factory_.GetResolution(), nullptr,
                                                      nullptr, nullptr, nullptr),
            row.position);
}

TEST_F(KyrSubdFaceFixture, MathematicalCalculatePosition_ReportsANearVertexInFaceOnce) {
  KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();
  KyrSubdFace* face = fixture.face->GetSubdFace();
  KyrSubdArrayOccurenceP made;
  face->ActivateVerticesInFace(&made);
  ASSERT_EQ(made.GetCount(), 1);
  const double tolerance = 1e-3;
  const KyrSurParam near(0.5 + 0.5 * tolerance, 0.5);

  KyrSubdArrayVertexP vertices;
  for (int ask = 0; ask < 2; ++ask)
    EXPECT_EQ(face->MathematicalCalculatePosition(near, KyrSubdBooleanFalse, tolerance, nullptr,
                                                  nullptr, nullptr, &vertices),
              KyrSubdPositionBoundary)
        << ask;
  ASSERT_EQ(vertices.GetCount(), 1) << "reported once although asked twice";
  EXPECT_EQ(static_cast<KyrSubdOccurence*>(vertices[0]), made[0]);

  // Without a vertex array the vertex is not looked at; at the tolerance or beyond it the
  // point is only inside.
  EXPECT_EQ(face->MathematicalCalculatePosition(near, KyrSubdBooleanFalse, tolerance, nullptr,
                                                nullptr, nullptr, nullptr),
            KyrSubdPositionIn);
  KyrSubdArrayVertexP none;
  for (double du : {tolerance, 0.25})
    EXPECT_EQ(face->MathematicalCalculatePosition(KyrSurParam(0.5 + du, 0.5), KyrSubdBooleanFalse,
                                                  tolerance, nullptr, nullptr, nullptr, &none),
              KyrSubdPositionIn)
        << du;
  EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(KyrSubdFaceFixture, MathematicalCalculatePosition_OfAFaceWithoutLoopsIsAnError) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdFace* engineFace = face->GetSubdFace();
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) engineFace->UnlinkLoop(loop);
  EXPECT_EQ(CodeOf([&] {
              engineFace->MathematicalCalculatePosition(KyrSurParam(0.5, 0.5),
                                                        KyrSubdBooleanFalse, 1e-6, nullptr,
                                                        nullptr, nullptr, nullptr);
            }),
            0x2000du);
  KyrSurParam point(7, 7);
  EXPECT_EQ(engineFace->ReturnPointInside(point), KyrSubdBooleanFalse)
      << "no domain gives no try";
}

TEST_F(KyrSubdFaceFixture, ReturnPointInside_TakesTheFirstTryThatLandsInside) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSurParam point(7, 7);
  ASSERT_EQ(face->GetSubdFace()->ReturnPointInside(point), KyrSubdBooleanTrue);
  // From a quarter of the first edge (0, 0) (1, 0) straight across to the opposite edge.
  EXPECT_NEAR(point.GetU(), 0.25, 1e-9);
  EXPECT_NEAR(point.GetV(), 0.5, 1e-9);
}

namespace {

struct InsideRow {
  const char* name;
  int loop;       // 0 outer, 1 the hole
  double ratio;   // along the loop's first edge
  double u, v;    // the point expected
};
void PrintTo(const InsideRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdFacePointInsideTest : public KyrSubdFaceFixture,
                                   public ::testing::WithParamInterface<InsideRow> {};

}  // namespace

// The square [0, 3]^2 with the hole [1, 2]^2: the outer loop starts along (0, 0) (3, 0), the
// hole along (1, 1) (1, 2). The line leaves the edge into the material and stops at the first
// boundary it meets; the point is halfway along.
INSTANTIATE_TEST_SUITE_P(
    FaceWithHole, KyrSubdFacePointInsideTest,
    ::testing::Values(InsideRow{"FromTheOuterEdgeToTheHole", 0, 0.5, 1.5, 0.5},
                      InsideRow{"FromTheOuterEdgeBesideTheHole", 0, 0.1, 0.3, 1.5},
                      InsideRow{"FromTheHoleToTheOuterEdge", 1, 0.5, 0.5, 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrSubdFacePointInsideTest, ComputePointInside_StopsHalfwayToTheNearestBoundary) {
  const InsideRow& row = GetParam();
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFace* engineFace = face->GetSubdFace();
  KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(face)[row.loop]->GetFirstEdge();
  KyrSurParam point;
  ASSERT_EQ(engineFace->ComputePointInside(edge, row.ratio, point), 1);
  EXPECT_NEAR(point.GetU(), row.u, 1e-9);
  EXPECT_NEAR(point.GetV(), row.v, 1e-9);
}

TEST_F(KyrSubdFaceFixture, PositionPointByInclusion_ProjectsThePointAndPlacesItsFoot) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFace* engineFace = face->GetSubdFace();
  const double near = 0.5 * factory_.GetResolution();
  struct Row {
    const char* name;
    KyrMathPoint point;
    KyrSubdBoolean included;
  };
  const Row rows[] = {{"JustAboveTheFace", KyrMathPoint(0.5, 0.5, near), KyrSubdBooleanTrue},
                      {"OnTheHoleBoundary", KyrMathPoint(1, 1.5, 0), KyrSubdBooleanTrue},
                      {"AboveTheHole", KyrMathPoint(1.5, 1.5, near), KyrSubdBooleanFalse},
                      {"FarAboveTheFace", KyrMathPoint(0.5, 0.5, 1), KyrSubdBooleanFalse}};
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrSubdSession session(KyrSubdBooleanFalse, 0);
    KyrSubdSession::GetParameters()->SetConfiguration(configuration);
    for (const Row& row : rows)
      EXPECT_EQ(engineFace->PositionPointByInclusion(row.point, KyrSubdBooleanTrue), row.included)
          << row.name;
    // Mode FALSE takes the lay-down tolerance; the platform inclusion never goes below the
    // resolution, so the default factory answers as in mode TRUE.
    EXPECT_EQ(engineFace->PositionPointByInclusion(rows[0].point, KyrSubdBooleanFalse),
              KyrSubdBooleanTrue);
    EXPECT_TRUE(NoOwedMemberMet()) << "the lay-down tolerance is built";
    session.SubdCleaner(nullptr);
  }
  configuration->Release();
  ForgetOwedMembersMet();
  EXPECT_EQ(CodeOf([&] {
              engineFace->PositionPointByInclusion(rows[0].point, KyrSubdBooleanTrue);
            }),
            0x2000du)
      << "outside a session there is no configuration";
}

// The edges of another face on the same plane placed against the unit square from samples
// along them: the first sample In or Out decides; an edge on the square's edge is Boundary and
// names it.
struct LoopRow {
  const char* name;
  std::vector<std::pair<double, double>> corners;
  KyrSubdPosition position;
  bool supported;  // the other loop's first edge lies on one edge of the square
};
void PrintTo(const LoopRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdFaceLoopPositionTest : public KyrSubdFaceFixture,
                                    public ::testing::WithParamInterface<LoopRow> {
 protected:
  KyrVqFace* Square(const std::vector<std::pair<double, double>>& corners) {
    return brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {corners});
  }
};

INSTANTIATE_TEST_SUITE_P(
    Loops, KyrSubdFaceLoopPositionTest,
    ::testing::Values(
        LoopRow{"Inside", {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}},
                KyrSubdPositionIn, false},
        LoopRow{"Outside", {{2, 2}, {3, 2}, {3, 3}, {2, 3}}, KyrSubdPositionOut, false},
        LoopRow{"HalfOfTheFirstEdge", {{0.25, 0}, {0.75, 0}, {0.75, -1}, {0.25, -1}},
                KyrSubdPositionOut, true},
        LoopRow{"TheSameSquare", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, KyrSubdPositionBoundary,
                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrSubdFaceLoopPositionTest, PositionLoopByEdgeMiddles_AndTheSupportingEdge) {
  const LoopRow& row = GetParam();
  KyrVqFace* square = Square({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrVqFace* other = Square(row.corners);
  KyrSubdFace* face = square->GetSubdFace();
  KyrVqLoop* loop = KyrTestBrep::Loops(other)[0];
  EXPECT_EQ(face->PositionLoopByEdgeMiddles(loop), row.position);
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  KyrSubdBoolean onBoundary = KyrSubdBooleanUnset;
  KyrSubdBoundingEdge* boundary = nullptr;
  const KyrSubdPosition firstPosition =
      face->PositionEdgeByMiddleOnSurface(first, onBoundary, boundary);
  if (row.supported) {
    EXPECT_EQ(firstPosition, KyrSubdPositionBoundary);
    EXPECT_EQ(onBoundary, KyrSubdBooleanFalse) << "out of any gap";
    KyrSubdBoundingEdge* squareFirst = KyrTestBrep::Loops(square)[0]->GetFirstEdge();
    EXPECT_EQ(boundary, squareFirst);
    EXPECT_EQ(face->RetrieveSupportingBoundingEdge(first), squareFirst);
  } else {
    EXPECT_EQ(firstPosition, row.position);
    EXPECT_EQ(boundary, nullptr);
    EXPECT_EQ(onBoundary, KyrSubdBooleanFalse);
  }
}

namespace {

// A factory whose internal tolerance, the engine's lay-down tolerance, is ten times its
// resolution.
class KyrSubdFaceLayDownTest : public KyrSubdFaceFixture {
 protected:
  KyrSubdFaceLayDownTest() : KyrSubdFaceFixture(Loose()) {}
  static KyrTolerance Loose() {
    KyrTolerance tolerance;
    tolerance.SetInternalTolerance(10 * tolerance.GetResolution());
    return tolerance;
  }
};

}  // namespace

TEST_F(KyrSubdFaceLayDownTest, PositionPointByInclusion_LooseModeTakesTheLayDownTolerance) {
  KyrSubdFace* face = brep_.MakeFaceWithHole()->GetSubdFace();
  const double resolution = factory_.GetResolution();
  struct Row {
    const char* name;
    double height;
    KyrSubdBoolean strict;
    KyrSubdBoolean loose;
  };
  const Row rows[] = {
      {"WithinTheResolution", 0.5 * resolution, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
      {"BetweenTheTwo", 5 * resolution, KyrSubdBooleanFalse, KyrSubdBooleanTrue},
      {"BeyondTheLayDown", 20 * resolution, KyrSubdBooleanFalse, KyrSubdBooleanFalse}};
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrSubdSession session(KyrSubdBooleanFalse, 0);
    KyrSubdSession::GetParameters()->SetConfiguration(configuration);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      const KyrMathPoint point(0.5, 0.5, row.height);
      EXPECT_EQ(face->PositionPointByInclusion(point, KyrSubdBooleanTrue), row.strict);
      EXPECT_EQ(face->PositionPointByInclusion(point, KyrSubdBooleanFalse), row.loose);
    }
    session.SubdCleaner(nullptr);
  }
  configuration->Release();
}

// When no try lands inside, the answer is that of the last try: 0 when its line met no boundary
// (a loop wound against the material sends every line out of the face), -1 when it found a
// point that is not inside (from a hole wound as an outer loop, the line crosses the hole).
TEST_F(KyrSubdFaceFixture, ReturnPointInside_WithoutSuccessAnswersTheLastTry) {
  struct Row {
    const char* name;
    std::vector<std::vector<std::pair<double, double>>> loops;
    KyrSubdBoolean answer;
  };
  const Row rows[] = {
      {"a square wound against its material", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
       static_cast<KyrSubdBoolean>(0)},
      {"that square round a hole wound as an outer loop",
       {{{0, 0}, {0, 3}, {3, 3}, {3, 0}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), row.loops);
    KyrSurParam point(7, 7);
    EXPECT_EQ(face->GetSubdFace()->ReturnPointInside(point), row.answer);
  }
}

// A square whose bottom side is two edges, (0, 0) (0.5, 0) and (0.5, 0) (1, 0), and another
// face's edge (0.2, 0) (0.9, 0) along both: its middle lies on the boundary, its start on the
// first edge, its middle on the second, so it is on the boundary of the face without any one
// bounding edge supporting it.
TEST_F(KyrSubdFaceFixture, PositionEdgeByMiddleOnSurface_AlongTwoBoundaryEdgesNamesNone) {
  KyrVqFace* square = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0),
                                     {{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* other = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0),
                                    {{{0.2, 0}, {0.9, 0}, {0.9, -1}, {0.2, -1}}});
  KyrSubdFace* face = square->GetSubdFace();
  KyrSubdBoundingEdge* along = KyrTestBrep::Loops(other)[0]->GetFirstEdge();
  KyrSubdBoolean onBoundary = KyrSubdBooleanUnset;
  KyrSubdBoundingEdge* boundary = along;
  EXPECT_EQ(face->PositionEdgeByMiddleOnSurface(along, onBoundary, boundary),
            KyrSubdPositionBoundary);
  EXPECT_EQ(boundary, nullptr);
  EXPECT_EQ(face->RetrieveSupportingBoundingEdge(along), nullptr);
}
