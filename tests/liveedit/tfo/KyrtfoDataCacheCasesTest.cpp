// The data cache at the borders of its vertex passes: bodies without edges, whose vertices are
// found through the vertex-to-body pass, and a vertex that ends no edge in bodies that have
// edges, which no pass gives a body.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVertexInVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrtfoDataCache.h"
#include "KyrtfoTestPatternGroup.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {

using kyr_test_pattern_group::MakePatternGroup;

// A new vertex of `body` held alone by a vertex-in-volume domain of the body.
KyrVertex* AddLoneVertex(KyrBody* body) {
  KyrVertex* vertex = body->CreateVertex();
  KyrVertexInVolume* domain = body->CreateVertexInVolume();
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!vertex || !vq) return nullptr;
  vq->AddCell(vertex, 1);
  body->AddDomain(domain, 3);
  return vertex;
}

class KyrtfoDataCacheCases : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
};

// Without edges the vertex/edge pass finds nothing and keeps its flags: the vertex-to-body pass
// still runs and gives the bodies of the vertices, query after query.
TEST_F(KyrtfoDataCacheCases, BodiesWithoutEdges_VerticesFoundThroughTheVertexPass) {
  KyrBody* first = factory_.CreateBody(1, "first");
  KyrBody* second = factory_.CreateBody(1, "second");
  KyrVertex* a = AddLoneVertex(first);
  KyrVertex* b = AddLoneVertex(second);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  KyrListPtrKyrBody bodies;
  bodies.Append(first);
  bodies.Append(second);
  KyrtfoDataCache cache(bodies);
  KyrListPtrKyrEdge edges;
  cache.GetEdgeList(a, edges);
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_EQ(cache.GetBody(a), first);
  EXPECT_EQ(cache.GetBody(b), second);
  EXPECT_EQ(cache.GetBody(a), first) << "asked again";
}

// A vertex of a covered body that ends no edge, while the bodies have edges: the vertex/edge
// pass gives the vertex-to-body table and the vertex is not in it.
TEST_F(KyrtfoDataCacheCases, VertexEndingNoEdge_NoBody) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  KyrBody* body = brep.BodyItf();
  KyrVertex* lone = AddLoneVertex(body);
  ASSERT_NE(lone, nullptr);
  KyrListPtrKyrBody bodies;
  bodies.Append(body);
  KyrtfoDataCache cache(bodies);
  KyrListPtrKyrVertex vertices;
  cache.GetVertexList(*body, vertices);
  ASSERT_NE(vertices.Locate(lone), 0) << "a vertex of the body";
  EXPECT_EQ(cache.GetBody(lone), nullptr);
  KyrListPtrKyrEdge cubeEdges;
  cache.GetEdgeList(*body, cubeEdges);
  ASSERT_GT(cubeEdges.Size(), 0);
  KyrVertex *start = nullptr, *end = nullptr;
  cubeEdges[1]->GetVertices(&start, &end);
  EXPECT_EQ(cache.GetBody(start), body) << "the ends of edges are found";
}

// The explicit type of a pattern's network group keeps its first value.
TEST_F(KyrtfoDataCacheCases, ExplicitType_TheFirstValueStays) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrCellManifoldGroup* pattern = nullptr;
  ASSERT_NO_FATAL_FAILURE(MakePatternGroup(live, cube, pattern));
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration;
  {
    KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration), live, pattern);
    KyrListPtrKyrBody bodies;
    bodies.Append(brep.BodyItf());
    KyrtfoDataCache cache(bodies);
    EXPECT_EQ(cache.GetExplicitType(&navigator), 0) << "no type yet";
    cache.SetExplicitType(&navigator, 4);
    cache.SetExplicitType(&navigator, 9);
    EXPECT_EQ(cache.GetExplicitType(&navigator), 4);
  }
  configuration->Release();
}

}  // namespace
