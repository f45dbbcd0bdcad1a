// Engine edges deleted without being isolated first, at once or through a session's collector:
// each gives back the bounding vertices it made at its ends, and itself, to their pools.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrOrxPool.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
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

// An edge deleted while it and another edge name each other as confused edges: the other edge
// forgets it (it would name a deleted edge, and the clean-up of its model edge at the end of a
// run read it). A partner that names a third edge keeps its own link.
TEST(KyrSubdEdgeDeletion, WithoutIsolation_TheConfusedPartnerForgetsTheEdge) {
  struct Row {
    const char* name;
    std::function<KyrSubdEdge*()> make;
    bool collectable;  // an edge curve without model edge is isolated only outside a session
  } rows[] = {
      {"edge curve", [] { return new KyrSubdEdgeCurve(nullptr, nullptr, nullptr); }, false},
      {"intersection edge", [] { return new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr); },
       true},
      {"confusion limit edge",
       [] { return new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr); }, true},
  };
  for (const bool collected : {false, true}) {
    for (const bool mutual : {true, false}) {
      for (const Row& row : rows) {
        if (collected && !row.collectable) continue;
        SCOPED_TRACE(std::string(row.name) + (collected ? ", collected" : ", at once") +
                     (mutual ? ", mutual link" : ", the partner names a third edge"));
        KyrSubdEdge* deleted = row.make();
        auto* partner = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
        auto* third = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
        deleted->SetConfusedEdge(partner);
        partner->SetConfusedEdge(mutual ? static_cast<KyrSubdEdge*>(deleted) : third);
        KyrSubdOccurence* occurrence = deleted;
        if (collected) {
          KyrSubdGarbageCollector collector;
          KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
            parameters->_GarbageCollector = &collector;
            KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
            collector.Flush();
            parameters->_GarbageCollector = nullptr;
          });
        } else {
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
        }
        EXPECT_EQ(partner->GetConfusedEdge(), mutual ? nullptr : third);
        partner->SetConfusedEdge(nullptr);
        for (KyrSubdOccurence* left :
             {static_cast<KyrSubdOccurence*>(partner), static_cast<KyrSubdOccurence*>(third)})
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(left);
      }
    }
  }
}
