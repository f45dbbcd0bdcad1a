// The position of a surface point against a loop on a plane: inside, outside its box, on one
// edge or at a corner, with the boundary edges met and the point's parameters on them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSurParam.h"
#include "KyrSubdSession.h"
#include "KyrSubdParameters.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrTestOwedMembers.h"

#include <vector>

namespace {

// One point and the answer expected for it. A mode of True asks for every boundary edge the point
// lies on, False for the first one only, and hits is the count expected in both output arrays. The
// corner (1, 0) ends the first edge and starts the second, so it gives 2 hits with True and 1 with
// False.
struct PointRow {
  const char* name;
  double u, v;
  KyrSubdBoolean mode;
  KyrSubdPosition position;
  int hits;
};
// GoogleTest finds this overload through the argument's namespace and prints the row's name in its
// messages; without it a failure would show the raw bytes of the struct.
void PrintTo(const PointRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopPositionTest : public ::testing::TestWithParam<PointRow> {
 protected:
  // The null report is counted across tests, so it is cleared first; otherwise a count left by an
  // earlier test would fail the check for 0 at the end.
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  // Declared before brep_, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the factory outlives the brep.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

// The rows cover the three answers In, Out and Boundary. A point that is In or Out must leave both
// arrays empty, whatever the mode.
INSTANTIATE_TEST_SUITE_P(
    Points, KyrVqLoopPositionTest,
    ::testing::Values(
        PointRow{"Inside", 0.5, 0.5, KyrSubdBooleanFalse, KyrSubdPositionIn, 0},
        PointRow{"OutsideTheBox", 2, 2, KyrSubdBooleanFalse, KyrSubdPositionOut, 0},
        PointRow{"InTheBoxOutsideTheLoop", 0.5, 1.5, KyrSubdBooleanTrue, KyrSubdPositionOut, 0},
        PointRow{"OnTheFirstEdge", 0.25, 0, KyrSubdBooleanTrue, KyrSubdPositionBoundary, 1},
        PointRow{"OnTheThirdEdge", 0.5, 1, KyrSubdBooleanFalse, KyrSubdPositionBoundary, 1},
        PointRow{"CornerEveryHit", 1, 0, KyrSubdBooleanTrue, KyrSubdPositionBoundary, 2},
        PointRow{"CornerFirstHit", 1, 0, KyrSubdBooleanFalse, KyrSubdPositionBoundary, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqLoopPositionTest, MathematicalCalculatePosition_PlacesThePointAndNamesItsEdges) {
  const PointRow& row = GetParam();
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  KyrSubdArrayBoundingEdgeP edges;
  KyrSubdArrayCrvParam params;
  // Starts as Unset so that the False checked after the call can only have been written by the
  // call itself, including for points that are not on the boundary.
  KyrSubdBoolean inGap = KyrSubdBooleanUnset;
  const double tolerance = factory_.GetResolution();
  EXPECT_EQ(loop->MathematicalCalculatePosition(KyrSurParam(row.u, row.v), row.mode, tolerance,
                                                &edges, &params, nullptr, nullptr, &inGap),
            row.position);
  EXPECT_EQ(inGap, KyrSubdBooleanFalse);
  // Fatal on purpose: edges[0] and params[0] are read further down and must not be touched when
  // the count is wrong.
  ASSERT_EQ(edges.GetCount(), row.hits);
  EXPECT_EQ(params.GetCount(), row.hits);
  for (int i = 0; i < edges.GetCount(); ++i) EXPECT_EQ(edges[i]->ReturnEdgeDomain(), loop);
  // Selects OnTheFirstEdge and CornerFirstHit; OnTheThirdEdge has one hit too, but v is 1 there.
  // For the corner the expected parameter is 1, the end of the first edge. The second edge also
  // holds that point, so this fixes which of the two is reported when only one hit is asked for.
  if (row.position == KyrSubdPositionBoundary && row.hits == 1 && row.v == 0) {
    // The first edge runs from (0, 0) to (1, 0) on a p-line of parameters 0 to 1.
    EXPECT_EQ(edges[0], loop->GetFirstEdge());
    EXPECT_NEAR(params[0].GetParam(), row.u, 1e-9);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqLoopPositionTest, MathematicalCalculatePosition_FillsTheCachesOnceForTheCaller) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  KyrSubdArrayBoundingEdgeP edges;
  KyrSubdArrayCrvParam params;
  // Both caches start null, which makes the first call allocate them. They belong to the caller
  // from then on, hence the delete[] of each at the end of the test.
  KyrPCurve** pcurves = nullptr;
  KyrCrvParam* parameters = nullptr;
  const double tolerance = factory_.GetResolution();
  EXPECT_EQ(
      loop->MathematicalCalculatePosition(KyrSurParam(0.5, 0.5), KyrSubdBooleanFalse, tolerance,
                                          &edges, &params, &pcurves, &parameters, nullptr),
      KyrSubdPositionIn);
  ASSERT_NE(pcurves, nullptr);
  ASSERT_NE(parameters, nullptr);
  KyrPCurve** kept = pcurves;
  // Same question with the caches already filled: the answer must not change and the array must
  // stay at the same address. A second allocation would leak the first one, as the caller holds a
  // single pointer.
  EXPECT_EQ(
      loop->MathematicalCalculatePosition(KyrSurParam(0.5, 0.5), KyrSubdBooleanFalse, tolerance,
                                          &edges, &params, &pcurves, &parameters, nullptr),
      KyrSubdPositionIn);
  EXPECT_EQ(pcurves, kept) << "a filled cache is used as it is";
  delete[] pcurves;
  delete[] parameters;
}

TEST_F(KyrVqLoopPositionTest, MathematicalCalculatePosition_OfAnyLoopAgainstAFullLoopIsOut) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  // A loop created as full has no edges to compare with, so the answer for a loop placed against
  // it cannot come from sampling its boundary.
  KyrVqLoop* full = brep_.Body()->CreateLoopInContainer(KyrLocationFull);
  EXPECT_EQ(full->MathematicalCalculatePosition(loop), KyrSubdPositionOut);
  // A null loop raises an error even here, so the argument is checked before the full loop gives
  // its fixed answer of Out.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { full->MathematicalCalculatePosition(nullptr); }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { loop->MathematicalCalculatePosition(full); }), 0x2000eu)
      << "the other loop has no first edge";
}

namespace {

// An emptied loop must answer Unknown rather than In or Out. The point (0, 0) was a corner of the
// square, so it would be on the boundary if a removed edge were still considered.
TEST_F(KyrVqLoopPositionTest, MathematicalCalculatePosition_OfALoopLeftWithoutEdgesIsUnknown) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  // The edges taken out of the loop are this test's to release.
  std::vector<KyrSubdBoundingEdge*> removed;
  // Releases the removed edges on every way out of the test, including the early return of the
  // ASSERT below. It is declared after the vector it refers to, so it runs while that vector still
  // exists, and before the fixture's brep and factory are destroyed.
  struct Release {
    std::vector<KyrSubdBoundingEdge*>& edges;
    ~Release() {
      for (KyrSubdBoundingEdge* edge : edges) edge->IsolateAndDelete();
    }
  } release{removed};
  // Relies on RemoveEdge giving the loop another first edge, or none after the last one; the loop
  // ends when GetFirstEdge returns null.
  while (KyrSubdBoundingEdge* edge = loop->GetFirstEdge()) {
    loop->RemoveEdge(edge);
    removed.push_back(edge);
  }
  ASSERT_EQ(loop->GetNbEdges(), 0);
  KyrSubdArrayBoundingEdgeP edges;
  KyrSubdArrayCrvParam params;
  EXPECT_EQ(loop->MathematicalCalculatePosition(KyrSurParam(0, 0), KyrSubdBooleanTrue,
                                                factory_.GetResolution(), &edges, &params, nullptr,
                                                nullptr, nullptr),
            KyrSubdPositionUnknown);
  EXPECT_EQ(edges.GetCount(), 0);
  EXPECT_EQ(params.GetCount(), 0);
}

}  // namespace

// Another loop placed against the unit square from ten samples along its edges: the first
// sample In or Out decides; an edge lying on one edge of the square stays Boundary on it.
struct LoopRow {
  const char* name;
  std::vector<std::pair<double, double>> corners;
  KyrSubdPosition position;
};
void PrintTo(const LoopRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopPositionOfLoopTest : public ::testing::TestWithParam<LoopRow> {
 protected:
  // Each call makes a face with the same origin and axes, so the corners of two loops are in the
  // same u and v and can be compared directly.
  KyrVqLoop* SquareLoop(const std::vector<std::pair<double, double>>& corners) {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {corners});
    return KyrTestBrep::Loops(face)[0];
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// AcrossTheFirstEdge shows the effect of the sampling order. Its first edge runs along v = -0.5,
// wholly below the square, so the first sample is Out and settles the answer, although the loop
// reaches up to v = 0.5 inside the square. TheSameSquare has no sample that is In or Out, so it
// stays Boundary.
INSTANTIATE_TEST_SUITE_P(
    Loops, KyrVqLoopPositionOfLoopTest,
    ::testing::Values(
        LoopRow{"Inside", {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}},
                KyrSubdPositionIn},
        LoopRow{"Outside", {{2, 2}, {3, 2}, {3, 3}, {2, 3}}, KyrSubdPositionOut},
        LoopRow{"AcrossTheFirstEdge", {{0.25, -0.5}, {0.75, -0.5}, {0.75, 0.5}, {0.25, 0.5}},
                KyrSubdPositionOut},
        LoopRow{"TheSameSquare", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, KyrSubdPositionBoundary}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqLoopPositionOfLoopTest, MathematicalCalculatePosition_OfAnotherLoopFromItsEdges) {
  ForgetOwedMembersMet();
  const LoopRow& row = GetParam();
  KyrVqLoop* square = SquareLoop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrVqLoop* other = SquareLoop(row.corners);
  EXPECT_EQ(square->MathematicalCalculatePosition(other), row.position);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqLoopPositionOfLoopTest, MathematicalCalculatePosition_OfAnEdgeOnOneEdgeKeepsThatEdge) {
  ForgetOwedMembersMet();
  KyrVqLoop* square = SquareLoop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrVqLoop* same = SquareLoop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrVqLoop* inside = SquareLoop({{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}});
  KyrSubdBoolean inGap = KyrSubdBooleanUnset;
  // Shared by the two successful calls below, as are the caches, so the second call starts from
  // what the first one left.
  KyrSubdBoundingEdge* single = nullptr;
  KyrPCurve** pcurves = nullptr;
  KyrCrvParam* parameters = nullptr;
  // The first edge of the same square lies on the square's first edge, out of any gap.
  EXPECT_EQ(square->MathematicalCalculatePosition(same->GetFirstEdge(), &inGap, &pcurves,
                                                  &parameters, &single),
            KyrSubdPositionBoundary);
  EXPECT_EQ(single, square->GetFirstEdge());
  EXPECT_EQ(inGap, KyrSubdBooleanFalse);
  // An edge inside answers at its first sample and names no edge.
  EXPECT_EQ(square->MathematicalCalculatePosition(inside->GetFirstEdge(), &inGap, &pcurves,
                                                  &parameters, &single),
            KyrSubdPositionIn);
  // The first call left the square's first edge here, so null shows that a call clears the result
  // when it has no single edge to name.
  EXPECT_EQ(single, nullptr);
  EXPECT_EQ(inGap, KyrSubdBooleanFalse);
  delete[] pcurves;
  delete[] parameters;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              square->MathematicalCalculatePosition(nullptr, &inGap, nullptr, nullptr, &single);
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// A bounding vertex whose position against the 2D disconnector and multi-confused state are
// given.
class PlacedVertex : public KyrSubdBoundingVertex {
 public:
  // Replaces the computed position with the given one, so that a test of the loop's fold depends
  // on no real geometry.
  KyrSubdPosition RetrievePositionVs2DDisconnector() override { return position; }
  KyrSubdBoolean IsMultiConfused() override { return multi; }
  KyrSubdPosition position = KyrSubdPositionUnset;
  KyrSubdBoolean multi = KyrSubdBooleanFalse;
};

// An edge that finds a point out of any scar, or not, as told.
class ScarEdge : public KyrSubdEdgeCurve {
 public:
  // The outcome goes out twice, as the return value and through found, and the two always agree.
  // The point is written only when the answer is True, so a failed search leaves the caller's
  // point as it was.
  KyrSubdBoolean EvaluateXYZPointOutOfScar(KyrMathPoint& point, KyrSubdBoolean& found) override {
    ++asked;
    found = answer;
    if (answer == KyrSubdBooleanTrue) point = at;
    return answer;
  }
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  KyrMathPoint at;
  int asked = 0;
};

// Short names to keep the table below readable. N is Unset and U is Unknown: they are different
// answers, and the fold treats them differently.
constexpr KyrSubdPosition I = KyrSubdPositionIn, O = KyrSubdPositionOut,
                          B = KyrSubdPositionBoundary, U = KyrSubdPositionUnknown,
                          N = KyrSubdPositionUnset;

// The four positions are given in the order in which the fixture hands vertices_ to the edges.
// Where a raise flag is true, the answer beside it is not compared and merely fills its place.
struct DisconnectorRow {
  const char* name;
  KyrSubdPosition vertices[4];  // start and end of the first edge, then of the second
  bool multi[4];
  KyrSubdPosition older, newer;  // the answers below and from the fixed level on
  bool olderRaises, newerRaises;
};
void PrintTo(const DisconnectorRow& row, std::ostream* os) { *os << row.name; }

// A hand-made loop of two edges.
class KyrVqLoopHandMadeTest : public ::testing::TestWithParam<DisconnectorRow> {
 protected:
  // Closes two edges into a ring in which each is both the next and the previous of the other,
  // through 1 - i. Edge 0 gets vertices 0 and 1, edge 1 gets vertices 2 and 3. No vertex is
  // shared, so a row can set all four positions independently.
  void SetUp() override {
    loop_ = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    for (int i = 0; i < 2; ++i) {
      edges_[i].LinkStart(&vertices_[2 * i]);
      edges_[i].LinkEnd(&vertices_[2 * i + 1]);
      edges_[i].SetNextInEdgeDomain(&edges_[1 - i]);
      edges_[i].SetPreviousInEdgeDomain(&edges_[1 - i]);
      edges_[i].SetEdgeDomain(loop_);
    }
    loop_->SetFirstEdge(&edges_[0]);
  }
  // The edges are members of the fixture and are destroyed before factory_, through which the loop
  // was made. The links are cut in both directions first, so that neither side keeps a pointer to
  // the other once it is gone.
  void TearDown() override {
    loop_->SetFirstEdge(nullptr);
    for (ScarEdge& edge : edges_) edge.SetEdgeDomain(nullptr);
  }
  KyrGeoFactory factory_;
  KyrVqLoop* loop_ = nullptr;
  ScarEdge edges_[2];
  PlacedVertex vertices_[4];
};

}  // namespace

// In or Out wins over Boundary, Unknown and Unset, while In together with Out raises. In
// MultiConfusedDecideLast the older fold takes all vertices alike, so Out meets In and raises; the
// newer one settles on Out from the first edge and the multi-confused In no longer counts. In
// OnlyMultiConfusedDecide the other vertices give just Unknown and Boundary, so the multi-confused
// In decides. BoundaryThenUnknown ends as Unknown in the older fold and as Unset in the newer.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqLoopHandMadeTest,
    ::testing::Values(
        DisconnectorRow{"AllUnset", {N, N, N, N}, {}, N, N, false, false},
        DisconnectorRow{"UnknownThenIn", {U, I, N, U}, {}, I, I, false, false},
        DisconnectorRow{"InStandsAgainstBoundaryAndUnknown", {I, B, U, B}, {}, I, I, false, false},
        DisconnectorRow{"BoundaryTakesOut", {B, O, N, N}, {}, O, O, false, false},
        DisconnectorRow{"BoundaryThenUnknown", {B, U, N, N}, {}, U, N, false, false},
        DisconnectorRow{"InMeetsOut", {I, N, O, N}, {}, N, N, true, true},
        DisconnectorRow{"MultiConfusedDecideLast", {O, N, I, N}, {false, false, true, true}, N, O,
                        true, false},
        DisconnectorRow{"OnlyMultiConfusedDecide", {U, B, I, N}, {false, false, true, false}, I, I,
                        false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqLoopHandMadeTest, RetrievePositionVs2DDisconnector_FoldsItsVerticesByLevel) {
  ForgetOwedMembersMet();
  const DisconnectorRow& row = GetParam();
  for (int i = 0; i < 4; ++i) {
    vertices_[i].position = row.vertices[i];
    vertices_[i].multi = row.multi[i] ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }
  // Outside a session the level is 0: the older fold in walk order.
  if (row.olderRaises)
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { loop_->RetrievePositionVs2DDisconnector(); }),
              0x2000du);
  else
    EXPECT_EQ(loop_->RetrievePositionVs2DDisconnector(), row.older);
  // The newest level: the vertices that are not multi-confused first.
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  // The same loop is asked again with unchanged vertices, so a different answer can come only from
  // the level that the configuration sets.
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    if (row.newerRaises)
      EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { loop_->RetrievePositionVs2DDisconnector(); }),
                0x2000du);
    else
      EXPECT_EQ(loop_->RetrievePositionVs2DDisconnector(), row.newer);
  });
  // Released only after Run has returned, because the session's parameters were given this
  // configuration for the length of the run.
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqLoopHandMadeTest, EvaluateXYZPointOutOfScar_TheFirstEdgeThatFindsOne) {
  KyrMathPoint point;
  KyrSubdBoolean found = KyrSubdBooleanUnset;
  loop_->EvaluateXYZPointOutOfScar(point, found);
  EXPECT_EQ(found, KyrSubdBooleanFalse);
  // With no edge finding a point the walk goes round the whole ring, and it must stop on coming
  // back to the first edge.
  EXPECT_EQ(edges_[0].asked + edges_[1].asked, 2) << "each edge asked once";
  edges_[1].answer = KyrSubdBooleanTrue;
  edges_[1].at = KyrMathPoint(1, 2, 3);
  edges_[0].asked = edges_[1].asked = 0;
  // The first edge still answers False, so the walk has to go on to the second, whose point must
  // reach the caller unchanged.
  loop_->EvaluateXYZPointOutOfScar(point, found);
  EXPECT_EQ(found, KyrSubdBooleanTrue);
  EXPECT_EQ(point.GetX(), 1);
  EXPECT_EQ(point.GetZ(), 3);
  // The second edge would still find a point, but the walk reaches this one first: a value outside
  // the two booleans raises instead of being taken as either.
  edges_[0].answer = static_cast<KyrSubdBoolean>(5);  // neither TRUE nor FALSE
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { loop_->EvaluateXYZPointOutOfScar(point, found); }),
            0x20006u);
}

// Edges without p-curve give the loop no surface: any point is In, and the missing surface goes
// to the null report.
TEST_F(KyrVqLoopHandMadeTest, MathematicalCalculatePosition_OfALoopWithoutSurfaceIsIn) {
  // This fixture's SetUp does not clear the count, and the test needs an exact number of reports
  // at its end.
  KyrOrxnullHooks::Reset();
  KyrSubdArrayBoundingEdgeP edges;
  KyrSubdArrayCrvParam params;
  KyrSubdBoolean inGap = KyrSubdBooleanUnset;
  // The far point at 1e6 shows that the answer does not depend on where the point is.
  for (double u : {0.0, 1e6}) {
    EXPECT_EQ(loop_->MathematicalCalculatePosition(KyrSurParam(u, u), KyrSubdBooleanTrue, 0.001,
                                                   &edges, &params, nullptr, nullptr, &inGap),
              KyrSubdPositionIn);
  }
  EXPECT_EQ(inGap, KyrSubdBooleanFalse);
  EXPECT_EQ(edges.GetCount(), 0);
  // One report for each of the two calls, so the missing surface is reported every time and not
  // just once per loop.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  // These reports were expected; clearing them keeps them out of the count of a later test.
  KyrOrxnullHooks::Reset();
}
