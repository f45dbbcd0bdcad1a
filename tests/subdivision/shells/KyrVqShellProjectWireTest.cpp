// The projection of a wire's edges onto the faces of a shell: the box filter of the wire, the
// operator environment that keeps a face from being projected, and the entry point that
// projects nothing.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayReal.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrTopOpEnvironment.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

class KyrVqShellProjectWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = shell_.MakeClosedCube().shells[0];
  }
  void TearDown() override { SetFactory(nullptr); }
  // Runs `work` in a session of the smart projection.
  void InSession(const std::function<void(KyrSubdParameters*)>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = KyrSubdOperationSmartProjection;
      work(parameters);
    });
  }
  // A wire of `wires_` through `points` (multiples of 1/4), and its model edges in `edges`.
  KyrVqWire* Wire(const std::vector<KyrMathPoint>& points, KyrSubdArrayVqEdgeP& edges) {
    KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      KyrVqEdge* edge = wires_.Edge(points[i], points[i + 1]);
      wire->AddCellImpl(edge, 1);
      edges.Add(edge);
    }
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrVqShell* cube_ = nullptr;
};

// A wire five units above the cube, with a maximal distance of one: its inflated box misses the
// shell's, nothing is projected and no error is answered; the stopped edges stay empty.
TEST_F(KyrVqShellProjectWireTest, ProjectWireInternal_WireOutOfReachProjectsNothing) {
  KyrSubdArrayVqEdgeP edges;
  KyrVqWire* wire = Wire({{0, 0.5, 6}, {1, 0.5, 6}, {1, 2, 6}}, edges);
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdArrayBoundingEdgeP stopped;
  KyrSubdArrayReal distances;
  KyrError* error = reinterpret_cast<KyrError*>(1);
  double gap = 0.0;
  InSession([&](KyrSubdParameters*) {
    error = cube_->ProjectWireInternal(wire, nullptr, 1.0, nullptr, &occurrences, gap, &edges,
                                       &stopped, &distances, nullptr, nullptr);
  });
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(occurrences.GetCount(), 0);
  EXPECT_EQ(stopped.GetCount(), 0);
  EXPECT_EQ(distances.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With an operator environment, an edge lying in the cube's bottom face is tried on no face:
// nothing is made and no error is answered.
TEST_F(KyrVqShellProjectWireTest, ProjectEdgeToFaces_WithAnEnvironmentNoFaceIsProjected) {
  KyrSubdArrayVqEdgeP edges;
  KyrVqWire* wire = Wire({{0.25, 0.5, 0}, {0.75, 0.5, 0}}, edges);
  KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
  ASSERT_NE(edge, nullptr);
  KyrSubdArrayBoundingFaceP faces;
  cube_->GetCopyOfFaces(faces);
  KyrTopOpEnvironment environment(10);
  KyrSubdArrayOccurenceP occurrences;
  KyrError* error = reinterpret_cast<KyrError*>(1);
  double gap = 0.0;
  double stop = 0.0;
  InSession([&](KyrSubdParameters*) {
    error = cube_->ProjectEdgeToFaces(0, edge, &faces, &environment, nullptr, -1.0, &occurrences,
                                      gap, nullptr, stop, -1.0, nullptr, nullptr, nullptr, nullptr);
  });
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(occurrences.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The wire's projection reads the operator environment from the session: with one attached, an
// edge lying in the cube's bottom face (on which it would project) is tried on no face, nothing
// is made and no error is answered.
TEST_F(KyrVqShellProjectWireTest, ProjectWireInternal_EnvironmentOfTheSessionStopsEveryFace) {
  KyrSubdArrayVqEdgeP edges;
  KyrVqWire* wire = Wire({{0.25, 0.5, 0}, {0.75, 0.5, 0}}, edges);
  KyrTopOpEnvironment environment(10);
  KyrSubdArrayOccurenceP occurrences;
  KyrError* error = reinterpret_cast<KyrError*>(1);
  double gap = -1.0;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_Environment = &environment;
    error = cube_->ProjectWireInternal(wire, nullptr, -1.0, nullptr, &occurrences, gap, &edges,
                                       nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(parameters->_Environment, &environment);
  });
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(occurrences.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The entry point that projects nothing gives each edge a distance: a distance array shorter
// than the edge array grows to its length, the new entries 0; an empty or missing edge array
// leaves it alone. The answer is always null.
TEST_F(KyrVqShellProjectWireTest, ProjectEdgeListToOrderedFaces_DistancesGrowToTheEdges) {
  KyrSubdArrayVqEdgeP model;
  KyrVqWire* wire = Wire({{0, 0.5, 6}, {1, 0.5, 6}, {1, 2, 6}, {2, 2, 6}}, model);
  KyrSubdArrayBoundingEdgeP edges;
  for (KyrSubdBoundingEdge* edge = wire->GetFirstEdge(); edge && edges.GetCount() < 3;
       edge = wire->GetNextEdgeInDomain(edge))
    edges.Add(edge);
  ASSERT_EQ(edges.GetCount(), 3);
  KyrSubdArrayReal distances;
  distances.Add(2.5);
  KyrSubdArrayBoundingFaceP faces;
  KyrSubdArrayOccurenceP occurrences;
  double gap = 0.0;
  EXPECT_EQ(cube_->ProjectEdgeListToOrderedFaces(&edges, nullptr, &distances, 1.0, &faces,
                                                 &occurrences, gap, nullptr),
            nullptr);
  ASSERT_EQ(distances.GetCount(), 3);
  EXPECT_EQ(distances[0], 2.5);
  EXPECT_EQ(distances[1], 0.0);
  EXPECT_EQ(distances[2], 0.0);
  KyrSubdArrayBoundingEdgeP none;
  KyrSubdArrayReal untouched;
  EXPECT_EQ(cube_->ProjectEdgeListToOrderedFaces(&none, nullptr, &untouched, 1.0, &faces,
                                                 &occurrences, gap, nullptr),
            nullptr);
  EXPECT_EQ(cube_->ProjectEdgeListToOrderedFaces(nullptr, nullptr, &untouched, 1.0, &faces,
                                                 &occurrences, gap, nullptr),
            nullptr);
  EXPECT_EQ(untouched.GetCount(), 0);
  EXPECT_EQ(occurrences.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
