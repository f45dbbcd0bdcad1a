// The twin record of a bounding vertex whose twin sits on the edge before or after its own in the
// loop, as a flattened loop leaves it: both records go when they only join those two vertices;
// a twin on an edge further round, or a record that holds a neighbour too, stays.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrSubdEdge.h"

namespace {

using KyrTestModel::ChainOf;

KyrSubdBoundingVertex* EndInLoop(KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingVertex *start = nullptr, *end = nullptr;
  edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), start, end);
  return end;
}
KyrSubdBoundingVertex* StartInLoop(KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingVertex *start = nullptr, *end = nullptr;
  edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), start, end);
  return start;
}

TEST(KyrSubdBoundingVertexLocalTwin, CleanTwinWithinDomain_OnlyBetweenNeighbouringEdges) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  ForgetOwedMembersMet();
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  const std::vector<KyrSubdBoundingEdge*> chain = ChainOf(KyrTestBrep::Loops(cube.faces[0])[0]);
  ASSERT_EQ(chain.size(), 4u);
  KyrSubdBoundingVertex* vertex = EndInLoop(chain[0]);
  // The same corner on the next edge of the loop, and on an edge of another face.
  KyrSubdBoundingVertex* onNext = StartInLoop(chain[1]);
  ASSERT_EQ(onNext->GetClass(), vertex->GetClass());
  KyrSubdBoundingVertex* elsewhere = nullptr;
  auto* corner = dynamic_cast<KyrVqVertex*>(vertex->GetClass());
  ASSERT_NE(corner, nullptr);
  for (int i = 0; i < corner->GetSubdVerticesCount() && !elsewhere; ++i) {
    KyrSubdBoundingVertex* other = corner->GetSubdVertices()[i]->CastToBoundingVertex();
    KyrSubdEdge* edge = other ? other->GetEdge() : nullptr;
    if (edge && edge != chain[0] && edge != chain[1] && edge->RetrieveFace() != chain[0]->RetrieveFace())
      elsewhere = other;
  }
  ASSERT_NE(elsewhere, nullptr);
  KyrSubdBoundingVertex* neighbour = EndInLoop(chain[2]);

  struct Row {
    const char* name;
    KyrSubdBoundingVertex* twin;
    bool withNeighbour;  // the record also holds a right neighbour
    bool cleaned;
  };
  const Row rows[] = {
      {"NextEdge", onNext, false, true},
      {"AnotherFace", elsewhere, false, false},
      {"NextEdgeWithANeighbour", onNext, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdBoundingVertex* twin = row.twin;
    vertex->CreateTwinData();
    twin->CreateTwinData();
    vertex->LinkTwin(twin);
    ASSERT_EQ(twin->GetTwinData()->GetTwin(), vertex);
    if (row.withNeighbour) {
      neighbour->CreateTwinData();
      vertex->GetTwinData()->SetRight(neighbour);
    }
    vertex->CleanTwinWithinDomain();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(vertex->GetTwinData() == nullptr, row.cleaned);
    EXPECT_EQ(twin->GetTwinData() == nullptr, row.cleaned);
    if (row.withNeighbour) vertex->GetTwinData()->SetRight(nullptr);
    vertex->CleanTwin(KyrSubdBooleanTrue);
    twin->CleanTwin(KyrSubdBooleanTrue);
    neighbour->CleanTwin(KyrSubdBooleanTrue);
  }
  KyrSubdSettingsHooks::Reset();
}

}  // namespace
