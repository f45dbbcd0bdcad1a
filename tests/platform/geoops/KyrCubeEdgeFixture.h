#pragma once

// The edges of the closed unit cube as the geometric operators see them: each edge's curve (a
// 3D line and the p-lines of its two faces), its end points on the curve, its two faces with
// their planes and p-lines, the face that runs the edge against its curve first.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

/// One edge of the cube with its geometry.
struct KyrCubeEdge {
  KyrVqEdge* edge = nullptr;
  KyrMathPoint from, to;  // the edge's start and end positions
  KyrEdgeCurve* curve = nullptr;
  short orientation = 0;  // the edge's orientation against its curve
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  KyrPLine* plines[2] = {};  // [0]: on the face that runs the edge against its curve
  KyrPlane* planes[2] = {};
};

/// A factory holding the closed unit cube, and its twelve edges.
class KyrCubeEdgeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
    const double corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                  {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int i = 0; i < 8; ++i) {
      for (int j = i + 1; j < 8; ++j) {
        const KyrMathPoint p(corners[i][0], corners[i][1], corners[i][2]);
        const KyrMathPoint q(corners[j][0], corners[j][1], corners[j][2]);
        if (p.DistanceTo(q) != 1.0) continue;
        KyrCubeEdge e;
        e.edge = brep_.Edge(p, q);
        const bool forwards = brep_.RunsFrom(p, q);
        e.from = forwards ? p : q;
        e.to = forwards ? q : p;
        e.curve = e.edge->GetCurve(&e.orientation);
        e.edge->GetVerticesPointsOnEdgeCurve(&e.start, &e.end);
        std::vector<KyrVqFace*> faces;
        for (KyrVqFace* face : cube.faces)
          if (KyrTestBrep::PLineOf(e.edge, face)) faces.push_back(face);
        ASSERT_EQ(faces.size(), 2u);
        short side = 0;
        ASSERT_EQ(e.edge->FastIsBoundaryOfTopObject(faces[0], &side), 1);
        if (side != -1) std::swap(faces[0], faces[1]);
        for (int k = 0; k < 2; ++k) {
          e.plines[k] = KyrTestBrep::PLineOf(e.edge, faces[k]);
          e.planes[k] = KyrTestBrep::PlaneOf(faces[k]);
        }
        edges_.push_back(e);
      }
    }
    ASSERT_EQ(edges_.size(), 12u);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrCubeEdge> edges_;
};
