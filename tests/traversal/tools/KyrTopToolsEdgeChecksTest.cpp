// Degenerate edges and edge lengths on the unit cube: strict tolerance comparisons, the bodies
// showing each edge found, and the exact and rough lengths of a straight edge.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "traversal/KyrTestArcEdge.h"
#include "KyrTestBrep.h"
#include "traversal/KyrTestCoplanarSquares.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::Itf;

class KyrTopToolsEdgeChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    solid_ = brep_.MakeClosedCube();
  }
  // The closed cube's shell.
  KyrShell* CubeShell() const { return static_cast<KyrShell*>(Itf(solid_.shells[0])); }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

// Every cube edge has chord and length 1: found only under a tolerance strictly above 1.
TEST_F(KyrTopToolsEdgeChecksTest, FindDegenerateEdges_StrictAgainstTheTolerance) {
  const struct {
    double tolerance;
    int found;
  } rows[] = {{0.0, 0}, {0.5, 0}, {1.0, 0}, {1.5, 12}};
  for (const auto& row : rows) {
    KyrTopData data(configuration_);
    KyrListPtrKyrEdge edges;
    const bool any = KyrTopTools::FindDegenerateEdges(nullptr, &data, brep_.BodyItf(),
                                                      row.tolerance, edges, nullptr);
    EXPECT_EQ(edges.Size(), row.found) << row.tolerance;
    EXPECT_EQ(any, row.found > 0) << row.tolerance;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrTopToolsEdgeChecksTest, FindDegenerateEdges_KeepsWhatTheListHeldAndNullTopology) {
  KyrTopData data(configuration_);
  KyrListPtrKyrEdge edges;
  edges.Append(static_cast<KyrEdge*>(
      Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)))));
  EXPECT_TRUE(KyrTopTools::FindDegenerateEdges(nullptr, &data, brep_.BodyItf(), 0.0, edges,
                                               nullptr));
  EXPECT_EQ(edges.Size(), 1);
  EXPECT_FALSE(KyrTopTools::FindDegenerateEdges(nullptr, &data, nullptr, 1.0, edges, nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A circle closed on one vertex has no chord but a length of 2 pi: not degenerate under 1.
TEST_F(KyrTopToolsEdgeChecksTest, FindDegenerateEdges_ClosedEdgeLongerThanTheTolerance) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  MakeArcWire(brep, factory, 1.0, 2.0 * M_PI);
  KyrTopData data(configuration_);
  KyrListPtrKyrEdge edges;
  EXPECT_FALSE(KyrTopTools::FindDegenerateEdges(nullptr, &data, brep.BodyItf(), 1.0, edges,
                                                nullptr));
  EXPECT_TRUE(KyrTopTools::FindDegenerateEdges(nullptr, &data, brep.BodyItf(), 7.0, edges,
                                               nullptr));
  EXPECT_EQ(edges.Size(), 1);
}

TEST_F(KyrTopToolsEdgeChecksTest, CalcLength_ExactAndRoughOnStraightAndCircularEdges) {
  auto* edge = static_cast<KyrEdge*>(Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))));
  for (unsigned char exact : {1, 0}) {
    double length = -1;
    KyrTopTools::CalcLength(configuration_, edge, exact, length);
    EXPECT_NEAR(length, 1.0, 1e-12) << int(exact);
  }
  // A half circle of radius 2: exact half its perimeter, rough twice the chord from an end to
  // the middle point.
  auto* arc = static_cast<KyrEdge*>(Itf(MakeArcWire(brep_, factory_, 2.0)));
  const struct {
    unsigned char exact;
    double expected;
  } rows[] = {{1, 2.0 * M_PI}, {0, 2.0 * std::sqrt(8.0)}};
  for (const auto& row : rows) {
    double length = -1;
    KyrTopTools::CalcLength(configuration_, arc, row.exact, length);
    EXPECT_NEAR(length, row.expected, 1e-9) << int(row.exact);
  }
  double untouched = 7;
  KyrTopTools::CalcLength(configuration_, nullptr, 1, untouched);
  EXPECT_EQ(untouched, 7);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// The not-smooth check of a shell's inner edges: all 12 sharp edges of the cube, with a body
// showing each; the filter keeps only the edges it lists; the open shell's four border edges
// are not checked, its 8 inner edges are; the edges found are appended to those given.
TEST_F(KyrTopToolsEdgeChecksTest, ComputeMaxGapOnBody_NotSmoothInnerEdgesAndTheFilter) {
  KyrTestBrep& cube = brep_;
  KyrShell* shell = CubeShell();
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrBody bodies;
  EXPECT_TRUE(KyrTopTools::ComputeMaxGapOnBody(cube.BodyItf(), shell, edges, &bodies,
                                               KyrTopTools::NotSmooth, configuration_));
  EXPECT_EQ(edges.Size(), 12);
  EXPECT_EQ(bodies.Size(), 12);
  auto* one = static_cast<KyrEdge*>(Itf(cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))));
  KyrListPtrKyrEdge filter;
  filter.Append(one);
  KyrListPtrKyrEdge filtered;
  filtered.Append(one);
  EXPECT_TRUE(KyrTopTools::ComputeMaxGapOnBody(cube.BodyItf(), shell, filtered, nullptr,
                                               KyrTopTools::NotSmooth, filter, configuration_));
  EXPECT_EQ(filtered.Size(), 2) << "appended to the edge given";
  EXPECT_EQ(filtered[2], one);
  KyrGeoFactory factory;
  KyrTestBrep open(factory);
  auto* openShell = static_cast<KyrShell*>(Itf(open.MakeOpenShell()));
  KyrListPtrKyrEdge inner;
  EXPECT_TRUE(KyrTopTools::ComputeMaxGapOnBody(open.BodyItf(), openShell, inner, nullptr,
                                               KyrTopTools::NotSmooth, configuration_));
  EXPECT_EQ(inner.Size(), 8);
  // An unknown mode reports nothing.
  KyrListPtrKyrEdge none;
  EXPECT_FALSE(KyrTopTools::ComputeMaxGapOnBody(cube.BodyItf(), shell, none, nullptr,
                                                static_cast<KyrTopTools::GapCheckMode>(7),
                                                configuration_));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The body showing each edge found holds a copy of it (its own edge on its own curve, from the
// same start to the same end), in every mode that reports: the checked body's edges never join
// the wire of another body.
TEST_F(KyrTopToolsEdgeChecksTest, ComputeMaxGapOnBody_ShownBodiesHoldCopiesOfTheEdges) {
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrBody bodies;
  ASSERT_TRUE(KyrTopTools::ComputeMaxGapOnBody(brep_.BodyItf(), CubeShell(), edges, &bodies,
                                               KyrTopTools::NotSmooth, configuration_));
  ASSERT_EQ(edges.Size(), 12);
  ASSERT_EQ(bodies.Size(), 12);
  for (int i = 1; i <= bodies.Size(); ++i) {
    SCOPED_TRACE(i);
    KyrListPtrKyrCell shown;
    KyrOrxTopologyImpl::GetImplementVqBody(bodies[i])->GetAllCells(shown, 1);
    ASSERT_EQ(shown.Size(), 1);
    auto* copy = static_cast<KyrEdge*>(shown[1]);
    EXPECT_NE(copy, edges[i]);
    EXPECT_NE(KyrOrxTopologyImpl::GetImplementVqEdge(copy)->GetCurve(),
              KyrOrxTopologyImpl::GetImplementVqEdge(edges[i])->GetCurve());
    KyrMathPoint from, to, start, end;
    KyrTopTools::EvalExtremities(copy, from, to);
    KyrTopTools::EvalExtremities(edges[i], start, end);
    EXPECT_EQ(from.DistanceTo(start), 0.0);
    EXPECT_EQ(to.DistanceTo(end), 0.0);
  }
  KyrListPtrKyrCell cubeEdges;
  brep_.Body()->GetAllCells(cubeEdges, 1);
  EXPECT_EQ(cubeEdges.Size(), 12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Two coplanar squares meet smoothly: nothing to report. A null body or shell is a null report.
TEST_F(KyrTopToolsEdgeChecksTest, ComputeMaxGapOnBody_SmoothEdgeAndNullArguments) {
  KyrGeoFactory factory;
  KyrTestBrep flat(factory);
  KyrVqShell* shell = KyrTestMakeCoplanarSquares(flat);
  ASSERT_NE(shell, nullptr);
  KyrListPtrKyrEdge edges;
  for (const auto mode : {KyrTopTools::NotSmooth, KyrTopTools::SmoothToSharp}) {
    EXPECT_FALSE(KyrTopTools::ComputeMaxGapOnBody(flat.BodyItf(),
                                                  static_cast<KyrShell*>(Itf(shell)), edges,
                                                  nullptr, mode, configuration_));
    EXPECT_EQ(edges.Size(), 0);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_FALSE(KyrTopTools::ComputeMaxGapOnBody(nullptr, static_cast<KyrShell*>(Itf(shell)),
                                                edges, nullptr, KyrTopTools::NotSmooth,
                                                configuration_));
  EXPECT_FALSE(KyrTopTools::ComputeMaxGapOnBody(flat.BodyItf(), nullptr, edges, nullptr,
                                                KyrTopTools::NotSmooth, configuration_));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// The gap measure: the watertight cube reports none of its edges; two squares whose shared
// edge lies on the second square's plane only within a step report that edge once the step
// passes the factory's internal tolerance (1e-4), and not below it.
TEST_F(KyrTopToolsEdgeChecksTest, ComputeMaxGapOnBody_GapAboveTheInternalTolerance) {
  KyrListPtrKyrEdge edges;
  EXPECT_FALSE(KyrTopTools::ComputeMaxGapOnBody(brep_.BodyItf(), CubeShell(), edges, nullptr,
                                                KyrTopTools::MaxGap, configuration_));
  EXPECT_EQ(edges.Size(), 0);
  const struct {
    double step;
    int reported;
  } rows[] = {{0.0, 0}, {5e-5, 0}, {5e-4, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.step);
    KyrGeoFactory factory;
    KyrTestBrep flat(factory);
    KyrVqShell* shell = flat.Body()->CreateShellInContainer(3);
    const std::vector<std::vector<std::pair<double, double>>> square = {
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    shell->AddCellImpl(flat.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), square),
                       1);
    // The second square's corners lie at z = 0, its plane at z = step.
    KyrPlane* stepped = factory.CreatePlane(KyrMathPoint(1, 0, row.step), KyrMathVector(1, 0, 0),
                                            KyrMathVector(0, 1, 0));
    shell->AddCellImpl(flat.MakeFaceOnPlane(stepped, KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0),
                                            KyrMathVector(0, 1, 0), square),
                       1);
    flat.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    KyrListPtrKyrEdge found;
    KyrListPtrKyrBody bodies;
    EXPECT_EQ(KyrTopTools::ComputeMaxGapOnBody(flat.BodyItf(), static_cast<KyrShell*>(Itf(shell)),
                                               found, &bodies, KyrTopTools::MaxGap,
                                               configuration_),
              row.reported > 0);
    ASSERT_EQ(found.Size(), row.reported);
    EXPECT_EQ(bodies.Size(), row.reported);
    if (row.reported) {
      EXPECT_EQ(found[1], Itf(flat.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))));
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Every cube edge is sharp at both ends: none changes between smooth and sharp.
TEST_F(KyrTopToolsEdgeChecksTest, ComputeMaxGapOnBody_SmoothToSharpNothingOnACube) {
  ForgetOwedMembersMet();
  KyrListPtrKyrEdge edges;
  EXPECT_FALSE(KyrTopTools::ComputeMaxGapOnBody(brep_.BodyItf(), CubeShell(), edges, nullptr,
                                                KyrTopTools::SmoothToSharp, configuration_));
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
