#pragma once

// Shared pieces of the tests of the intersection edges and vertices.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrError.h"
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
