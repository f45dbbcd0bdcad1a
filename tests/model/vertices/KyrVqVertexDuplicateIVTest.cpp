// The copy of a vertex's intersection vertices that lie on the border of one face onto a new
// vertex: what is left alone, and what is refused.

#include <gtest/gtest.h>

#include "KyrMathPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrTestModel.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexDuplicateIVFixture.h"

namespace {

// The bounding occurrences of a vertex are not intersection vertices: nothing is copied.
TEST_F(KyrVqVertexDuplicateIV, DuplicateIVOnReference_CopiesNoBoundingOccurrence) {
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* fresh = brep_.Vertex(KyrMathPoint(9, 0, 0));
  KyrSubdBoundingVertex* on = OccurrenceOn(corner, cube_.faces[0]);
  ASSERT_NE(on, nullptr);
  const int occurrences = corner->GetSubdVerticesCount();
  InSession([&] { corner->DuplicateIVOnReference(on->GetEdge()->RetrieveFace(), fresh); });
  EXPECT_EQ(fresh->GetSubdVerticesCount(), 0);
  EXPECT_EQ(corner->GetSubdVerticesCount(), occurrences);
}

// The new vertex is required.
TEST_F(KyrVqVertexDuplicateIV, DuplicateIVOnReference_NeedsTheNewVertex) {
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  EXPECT_TRUE(
      EndsInTheEngineInternalError([&] { corner->DuplicateIVOnReference(nullptr, nullptr); }));
}

}  // namespace
