// The walk of a bounding vertex around its model vertex to the nearest intersection vertex
// placed at a vertex.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdBVAroundTest : public OwedMembersCheck {};

// Two edges meeting at one model vertex: the end of the first and the start of the second are
// adjacent vertices; outside a shell no edge lies across either.
TEST_F(KyrSubdBVAroundTest, NearestPlacedVertex_AtTheVertexThenItsAdjacentOne) {
  struct Row {
    const char* name;
    int atThis;        // intersection vertices placed at the walk's vertex
    int atAdjacent;    // ... at its adjacent vertex
    bool twoModels;    // the two at the walk's vertex stand for different model vertices
    unsigned code;
    int found;         // 0 none, 1 the first placed at this vertex, 2 the one at the adjacent
    int edgesPassed;
  };
  const Row rows[] = {
      {"at the vertex", 1, 1, false, 0, 1, 0},
      {"two of one model vertex", 2, 0, false, 0, 1, 0},
      {"at the adjacent vertex", 0, 1, false, 0, 2, 0},
      {"none, free edges", 0, 0, false, 0, 0, 1},
      {"two model vertices at one place", 2, 0, true, kAbort, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    EdgeWithEnds first, second;
    first.end.SetAdjacentVertex(&second.start);
    second.start.SetAdjacentVertex(&first.end);
    KyrSubdIntersectionVertex here[2], there;
    for (int i = 0; i < row.atThis; ++i) {
      first.Place(here[i], 1);
      here[i].SetClass(brep.Vertex(KyrMathPoint(row.twoModels ? i : 0, 0, 0)));
    }
    if (row.atAdjacent) {
      second.Place(there, -1);
      there.SetClass(brep.Vertex(KyrMathPoint(5, 0, 0)));
    }
    KyrSubdArrayEdgeP passed;
    KyrSubdIntersectionVertex* found = nullptr;
    const unsigned code =
        SubdCodeOf([&] { found = first.end.RetrieveIntersectionVertexAround(&passed); });
    EXPECT_EQ(code, row.code);
    KyrSubdIntersectionVertex* expected =
        row.found == 1 ? &here[0] : row.found == 2 ? &there : nullptr;
    EXPECT_EQ(found, expected);
    EXPECT_EQ(passed.GetCount(), row.edgesPassed);
    if (row.edgesPassed > 0) {
      EXPECT_EQ(passed[0], &second.edge);
    }
    for (int i = 0; i < row.atThis; ++i) {
      here[i].RemoveFromContainer();
      here[i].SetClass(nullptr);
    }
    if (row.atAdjacent) {
      there.RemoveFromContainer();
      there.SetClass(nullptr);
    }
    first.end.SetAdjacentVertex(nullptr);
    second.start.SetAdjacentVertex(nullptr);
  }
}

}  // namespace
