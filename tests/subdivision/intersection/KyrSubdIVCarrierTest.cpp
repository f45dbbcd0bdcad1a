// The carrier of a vertex standing on a vertex is the edge of that bounding vertex; a container
// of the vertex's own dimension that is no bounding vertex carries nothing.

#include <gtest/gtest.h>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVCarrierTest : public OwedMembersCheck {};

}  // namespace

TEST_F(KyrSubdIVCarrierTest, OnAVertex_OnlyABoundingVertexGivesACarrier) {
  EdgeWithEnds ends;
  KyrSubdIntersectionVertex other;  // a vertex, but no bounding vertex
  struct Row {
    const char* name;
    KyrSubdVertex* container;
    KyrSubdEdge* carrier;
  };
  const Row rows[] = {{"the edge's start", &ends.start, &ends.edge},
                      {"another intersection vertex", &other, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex v;
    v.SetContainerAndDimension(row.container, 0);
    ASSERT_EQ(v.GetIsoDimContainer(), KyrSubdBooleanTrue);
    EXPECT_EQ(v.GetCarrier(), row.carrier);
    v.ResetContainer();
  }
}
