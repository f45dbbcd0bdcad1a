// The projection of a wire's edges onto the faces of a shell: the box filter of the wire, the
// operator environment that keeps a face from being projected, the entry point that projects
// nothing, the order in which the faces are tried and the candidate faces.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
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
#include "KyrVqShellFaceDistance.h"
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

  // The first bounding edge of a wire of `wires_` through `points`.
  KyrSubdBoundingEdge* FirstEdgeThrough(const std::vector<KyrMathPoint>& points) {
    KyrSubdArrayVqEdgeP edges;
    return Wire(points, edges)->GetFirstEdge();
  }
  // The cube face of `record` by the plane it lies in ("z1" for z = 1, ...), from its box.
  static std::string PlaneOf(const KyrVqShellFaceDistance& record) {
    const KyrMathBox* box = record.GetFaceBox();
    if (!box) return "none";
    const double centre[3] = {(box->GetLow().GetX() + box->GetHigh().GetX()) / 2,
                              (box->GetLow().GetY() + box->GetHigh().GetY()) / 2,
                              (box->GetLow().GetZ() + box->GetHigh().GetZ()) / 2};
    const char* axes[3] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis)
      if (std::fabs(centre[axis] - 0.5) > 0.25)
        return std::string(axes[axis]) + (centre[axis] > 0.5 ? "1" : "0");
    return "?";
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
  KyrSubdBoundingEdge* edge = FirstEdgeThrough({{0.25, 0.5, 0}, {0.75, 0.5, 0}});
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

// The faces of the smart projection are tried by the distance between their box and the edge's
// box: an edge along x at y = 2, z = 1 is as near (1) to the faces y = 1 and z = 1, which are
// then told apart by their farthest corners (y = 1 first); the faces x = 0 and x = 1 follow,
// then z = 0 and y = 0.
TEST_F(KyrVqShellProjectWireTest, SortFacesByDistanceToEdge_NearestBoxFirstTiesByTheFarCorners) {
  KyrSubdBoundingEdge* edge = FirstEdgeThrough({{0.25, 2, 1}, {0.75, 2, 1}});
  ASSERT_NE(edge, nullptr);
  KyrSubdArrayBoundingFaceP faces;
  cube_->GetCopyOfFaces(faces);
  ASSERT_EQ(faces.GetCount(), 6);
  std::vector<KyrVqShellFaceDistance> records;
  InSession([&](KyrSubdParameters*) { KyrVqShell::SortFacesByDistanceToEdge(edge, &faces, records); });
  struct Row {
    const char* plane;
    double min;
    double max;
  };
  const Row rows[] = {{"y1", 1.0, std::sqrt(2.5625)},    {"z1", 1.0, std::sqrt(4.5625)},
                      {"x0", std::sqrt(1.0625), std::sqrt(5.5625)},
                      {"x1", std::sqrt(1.0625), std::sqrt(5.5625)},
                      {"z0", std::sqrt(2.0), std::sqrt(5.5625)}, {"y0", 2.0, std::sqrt(5.5625)}};
  ASSERT_EQ(records.size(), 6u);
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(rows[i].plane);
    EXPECT_EQ(PlaneOf(records[i]), rows[i].plane);
    // The boxes on the supports are widened by a small margin.
    EXPECT_NEAR(records[i].GetMinDistance(), rows[i].min, 5e-4);
    EXPECT_NEAR(records[i].GetMaxDistance(), rows[i].max, 5e-4);
  }
  // Equal smallest distances: the record with the farther corner comes after, both ways round.
  EXPECT_EQ(records[1].Compare(records[0]), 1);
  EXPECT_EQ(records[0].Compare(records[1]), -1);
  EXPECT_EQ(records[0].Compare(records[2]), -1);
  EXPECT_EQ(records[2].Compare(records[0]), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The candidate faces of a projection: without given faces every face of the shell (those in the
// box of interest when a maximal distance is given; the count is always that of the shell); with
// given faces, at the covered-faces level only those of this shell, below it all of them. One
// support surface is held per run of equal surfaces.
TEST_F(KyrVqShellProjectWireTest, PrepareFaceListForProjection_CandidatesAndTheirSurfaces) {
  KyrTestBrep other(factory_);
  KyrVqShell* far = other.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6)).shells[0];
  KyrSubdArrayBoundingFaceP own;
  cube_->GetCopyOfFaces(own);
  KyrSubdArrayBoundingFaceP theirs;
  far->GetCopyOfFaces(theirs);
  ASSERT_EQ(own.GetCount(), 6);
  ASSERT_EQ(theirs.GetCount(), 6);
  KyrSubdArrayBoundingFaceP given;
  given.Add(own[1]);
  given.Add(own[1]);
  given.Add(theirs[0]);
  given.Add(own[3]);
  const KyrMathBox top(KyrMathPoint(-0.1, -0.1, 0.9), KyrMathPoint(1.1, 1.1, 1.1));
  struct Row {
    const char* what;
    bool withGiven;
    int level;  // the covered-faces level's own value, -1 for the newest
    double maxDistance;
    int count;
    std::vector<KyrSubdBoundingFace*> prepared;  // empty: checked apart
    int surfaces;
  };
  const Row rows[] = {
      {"the shell's faces", false, -1, -1.0, 6, {}, 6},
      {"given faces of this shell only", true, -1, -1.0, 3, {own[1], own[1], own[3]}, 2},
      {"every given face below the level", true,
       KyrOrxVersionLevel_Projection_CoveredFacesMultiShell - 1, -1.0, 4,
       {own[1], own[1], theirs[0], own[3]}, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrSubdArrayBoundingFaceP* prepared = nullptr;
    KyrListPtrKyrGeometry surfaces;
    int count = -1;
    InSession([&](KyrSubdParameters* parameters) {
      if (row.level >= 0)
        parameters->_SoftwareConfiguration->SetOrxLevel(
            "Orx_Versionning_Projection_CoveredFacesMultiShell", row.level);
      count = cube_->PrepareFaceListForProjection(row.withGiven ? &given : nullptr, prepared,
                                                  surfaces, nullptr, row.maxDistance);
    });
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(count, row.count);
    if (row.prepared.empty()) {
      EXPECT_EQ(prepared->GetCount(), 6);
    } else {
      ASSERT_EQ(prepared->GetCount(), static_cast<int>(row.prepared.size()));
      for (int i = 0; i < prepared->GetCount(); ++i) EXPECT_EQ((*prepared)[i], row.prepared[i]) << i;
    }
    EXPECT_EQ(surfaces.Size(), row.surfaces);
    for (int i = surfaces.Size(); i >= 1; --i) surfaces[i]->Release();
    delete prepared;
  }
  // With a maximal distance, the faces in the box of interest around the top face: the bottom
  // face is left out, the count stays that of the shell.
  KyrSubdArrayBoundingFaceP* prepared = nullptr;
  KyrListPtrKyrGeometry surfaces;
  int count = -1;
  InSession([&](KyrSubdParameters*) {
    count = cube_->PrepareFaceListForProjection(nullptr, prepared, surfaces, &top, 0.5);
  });
  ASSERT_NE(prepared, nullptr);
  EXPECT_EQ(count, 6);
  EXPECT_GE(prepared->Find(own[1]), 0);
  EXPECT_LT(prepared->Find(own[0]), 0);
  EXPECT_LT(prepared->GetCount(), 6);
  for (int i = surfaces.Size(); i >= 1; --i) surfaces[i]->Release();
  delete prepared;
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
