#pragma once

// Shared pieces of the tests of the intersection edges and vertices.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace KyrSubdIntersectionTest {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBrokenLink = 0x2000c;

using KyrTestModel::SubdCodeOf;

/// The member named by the "not yet built" error that `f` raises ("" when none).
inline std::string OwedMemberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrError& e) {
    return e.GetParameters().empty() ? std::string("?") : e.GetParameters().front();
  }
  return "";
}

/// A fixture that checks, at the end of each test, that no not-yet-built marker was met, unless
/// the test says it reaches owed members.
class OwedMembersCheck : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    if (!reachesOwedMembers_) {
      EXPECT_TRUE(NoOwedMemberMet());
    }
  }
  bool reachesOwedMembers_ = false;
};

/// The session parameters' arrays of a TRUE session that the tests fill: its edge array, its
/// list of intersection vertices and its garbage collector, each set only when asked.
struct SessionArrays {
  bool edges = true;
  bool vertices = true;
  bool collector = false;
};

/// Runs `work` inside a TRUE session whose parameters hold the arrays asked for; the arrays are
/// taken off the parameters again before the session closes.
inline void InSession(const SessionArrays& arrays, KyrSubdArrayEdgeP& edges,
                      KyrSubdArrayIntersectionVertexP& vertices, KyrSubdGarbageCollector& garbage,
                      const std::function<void(KyrSubdParameters*)>& work) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    if (arrays.edges) parameters->_Edges = &edges, parameters->_EdgesBorrowed = KyrSubdBooleanTrue;
    if (arrays.vertices) parameters->_IntersectionVertices = &vertices;
    if (arrays.collector) parameters->_GarbageCollector = &garbage;
    try {
      work(parameters);
    } catch (...) {
      parameters->_Edges = nullptr;
      parameters->_IntersectionVertices = nullptr;
      parameters->_GarbageCollector = nullptr;
      throw;
    }
    parameters->_Edges = nullptr;
    parameters->_IntersectionVertices = nullptr;
    parameters->_GarbageCollector = nullptr;
  });
}

/// Gives `edge` two new bounding vertices, occurrences of the vertices of `model` resting on its
/// points on edge curve, in the sense of `orientation` against `model`; `edge` then runs on the
/// first curve of the model's edge curve and is an occurrence of `model`.
template <class Edge>
Edge* OnModel(Edge* edge, KyrVqEdge* model, KyrSubdBoolean orientation) {
  KyrVqVertex *start = nullptr, *end = nullptr;
  model->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
  model->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  if (orientation == KyrSubdBooleanFalse) {
    std::swap(start, end);
    std::swap(startPoint, endPoint);
  }
  for (int side = 0; side < 2; ++side) {
    auto* bounding = new KyrSubdBoundingVertex();
    (side == 0 ? start : end)->LinkOccurence(bounding);
    bounding->SetSupportPoint(side == 0 ? startPoint : endPoint);
    if (side == 0)
      edge->LinkStart(bounding);
    else
      edge->LinkEnd(bounding);
  }
  edge->SetOriVsClass(orientation);
  edge->SetSupportCurve(model->GetCurve()->GetCurve(1));
  model->LinkOccurence(edge);
  return edge;
}

/// An edge curve with its two bounding vertices linked, the start lying on the edge with
/// orientation TRUE and the end with FALSE; both are unlinked again at the end of the scope.
struct EdgeWithEnds {
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex start, end;
  EdgeWithEnds() {
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
    start.SetOriVsEdge(KyrSubdBooleanTrue);
    end.SetOriVsEdge(KyrSubdBooleanFalse);
  }
  ~EdgeWithEnds() {
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
  }
  EdgeWithEnds(const EdgeWithEnds&) = delete;
  EdgeWithEnds& operator=(const EdgeWithEnds&) = delete;
  /// Places `vertex` at the start (side -1), at the end (1) or inside the edge (3).
  void Place(KyrSubdIntersectionVertex& vertex, int side) {
    vertex.SetCuttingKind(side == -1 ? 1 : side == 1 ? 2 : 7);
    vertex.LinkOnEdgeByKind(&edge);
  }
};

}  // namespace KyrSubdIntersectionTest
