// Engine edges deleted without being isolated first, at once or through a session's collector:
// each gives back the bounding vertices it made at its ends, and itself, to their pools.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrOrxPool.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

TEST(KyrSubdEdgeDeletion, WithoutIsolation_TheEndVerticesGoBackToTheirPool) {
  struct Row {
    const char* pool;
    std::function<KyrSubdOccurence*()> make;
  } rows[] = {
      {"KyrSubdIntersectionEdge",
       [] { return new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr); }},
      {"KyrSubdConfusionLimitEdge",
       [] { return new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr); }},
  };
  for (const bool collected : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.pool) + (collected ? ", collected in a session" : ", at once"));
      const long edges = KyrOrxPoolStats::Live(row.pool);
      const long vertices = KyrOrxPoolStats::Live("KyrSubdBoundingVertex");
      KyrSubdOccurence* edge = row.make();
      ASSERT_GT(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), vertices) << "ends were made";
      if (collected) {
        KyrSubdGarbageCollector collector;
        KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
          parameters->_GarbageCollector = &collector;
          EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(edge),
                    KyrSubdBooleanFalse);
          collector.Flush();
          parameters->_GarbageCollector = nullptr;
        });
      } else {
        EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(edge), KyrSubdBooleanTrue);
        EXPECT_EQ(edge, nullptr);
      }
      EXPECT_EQ(KyrOrxPoolStats::Live(row.pool), edges);
      EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), vertices);
    }
  }
}
