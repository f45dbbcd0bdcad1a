// A model vertex whose occurrences still include the end vertices of an edge already handed to
// the collector (a degenerate edge destroyed a moment before): the query of the cutting or twin
// edges around the vertex passes that edge over instead of refusing its cleared ends.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestHeldCells.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

TEST(KyrVqVertexCollectedEdge, CuttingOrTwinQuery_PassesOverACollectedEdge) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestModel::HeldCells held;
  KyrVqVertex* corner = held(brep.Vertex(KyrMathPoint(0, 0, 0)));
  const int before = corner->GetSubdVerticesCount();
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    auto* edge = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    corner->LinkOccurence(start);
    corner->LinkOccurence(end);
    KyrSubdOccurence* collected = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    ASSERT_EQ(edge->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
    ASSERT_EQ(start->GetEdge(), edge) << "the ends still name the collected edge";

    KyrSubdArrayVqEdgeP incident;
    corner->RetrieveIncidentCuttingOrTwinEdges(&incident);
    EXPECT_EQ(incident.GetCount(), 0);

    for (KyrSubdBoundingVertex* vertex : {start, end}) {
      corner->RemoveOccurence(vertex, 0);
      vertex->Isolate();
      KyrSubdOccurence* gone = vertex;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
    }
    collector.Flush();
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_EQ(corner->GetSubdVerticesCount(), before);
  EXPECT_TRUE(NoOwedMemberMet());
}
