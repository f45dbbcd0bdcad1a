// The data cache of live editing on the unit cube: adjacency answered from tables made once
// and made stale by changes of the body list, per-body lists kept, the bodies of pattern
// editing and their indexed roles, and the errors of null keys.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrtfoDataCache.h"
#include "KyrtfoTestInternalData.h"
#include "KyrtfoTestPatternGroup.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {

using kyr_test::ThrowsInternalData;
using kyr_test_pattern_group::MakePatternGroup;

// Checks a cache that answers topology questions about a list of bodies and records the bodies
// made during pattern editing. The adjacency tests run on a real unit cube from the fixture and
// compare answers before and after the body list changes. The pattern tests mostly need keys only,
// which Group makes from a number: Group(3) is address 0x300. Such pointers are distinct and not
// null for numbers from 1 up, but no object lies behind them, so they may go only to calls that do
// not read through them. The collision test therefore builds a real pattern group.
KyrCellManifoldGroup* Group(int i) { return reinterpret_cast<KyrCellManifoldGroup*>(0x100 * i); }

class KyrtfoDataCacheTest : public ::testing::Test {
 protected:
  // The body list holds just the cube at the start; tests that need more bodies make them and pass
  // them to UpdateBodyList.
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    bodies_.Append(brep_.BodyItf());
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  // The index counts from 0, as in the solid's face array, while the cache's lists and face roles
  // count from 1.
  KyrFace* Face(int i) const { return static_cast<KyrFace*>(cube_.faces[i]->GetInterface()); }
  KyrEdge* Edge(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }
  KyrVertex* Vertex(const KyrMathPoint& p) {
    return static_cast<KyrVertex*>(brep_.Vertex(p)->GetInterface());
  }
  // Declared before brep_, which is constructed from it; members are built in declaration order
  // and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrListPtrKyrBody bodies_;
};

TEST_F(KyrtfoDataCacheTest, AdjacencyOfTheCube) {
  KyrtfoDataCache cache(bodies_);
  KyrBody* body = brep_.BodyItf();
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
  KyrEdge* ox = Edge(o, x);
  EXPECT_EQ(cache.GetBody(Face(3)), body);
  EXPECT_EQ(cache.GetBody(ox), body);
  EXPECT_EQ(cache.GetBody(Vertex(o)), body);

  KyrListPtrKyrFace faces;
  cache.GetFaceList(ox, faces);
  ASSERT_EQ(faces.Size(), 2) << "z = 0 and y = 0 meet along the x axis";
  EXPECT_NE(faces.Locate(Face(0)), 0);
  EXPECT_NE(faces.Locate(Face(2)), 0);
  KyrListPtrKyrFace outer;
  cache.GetFaceListWithoutInternalLoop(ox, outer);
  EXPECT_EQ(outer.Size(), 2) << "the cube's loops are all outer loops";

  KyrListPtrKyrEdge atOrigin;
  cache.GetEdgeList(Vertex(o), atOrigin);
  // Three edges and three faces meet at each corner of a cube.
  EXPECT_EQ(atOrigin.Size(), 3);
  KyrListPtrKyrFace aroundOrigin;
  cache.GetFaceList(Vertex(o), aroundOrigin);
  EXPECT_EQ(aroundOrigin.Size(), 3);

  KyrListPtrKyrVertex ends;
  ends.Append(Vertex(o));
  ends.Append(Vertex(x));
  KyrListPtrKyrEdge all, inner;
  // The second list receives only edges with both ends among the given vertices, the first one
  // every edge touching any of them.
  cache.GetEdgeList(ends, all, inner);
  EXPECT_EQ(inner.Size(), 1) << "the edge with both ends in the list";
  EXPECT_EQ(inner[1], ox);
  EXPECT_NE(all.Locate(ox), 0) << "and in the first list too";
  // The list still holds the result of the previous call, and the size must nevertheless be 3 + 3
  // - 1 = 5.
  cache.GetEdgeList(ends, all);
  EXPECT_EQ(all.Size(), 5) << "three edges at each end, the common one once";

  KyrListPtrKyrFace kept;
  // Put in twice on purpose, to see that duplicates already in the output are removed too.
  kept.Append(Face(1));
  kept.Append(Face(1));
  // The corner at the origin touches x = 0, y = 0 and z = 0, the other one x = 1, y = 0 and z = 0.
  // That makes four different faces, and Face(1) is the fifth.
  cache.GetFaceList(ends, kept);
  EXPECT_EQ(kept.Size(), 5) << "what the output held is kept, and the whole de-duplicated";
  KyrListPtrKyrEdge edges;
  edges.Append(ox);
  edges.Append(Edge(o, y));
  // The two edges lie on y = 0 and z = 0, and on x = 0 and z = 0, so three faces remain. Without
  // emptying, the five from before would still be there.
  cache.GetFaceList(edges, kept);
  EXPECT_EQ(kept.Size(), 3) << "over an edge list the output is emptied first";

  KyrMathPoint point;
  cache.GetMathPoint(*Vertex(x), point);
  EXPECT_DOUBLE_EQ(point.GetX(), 1.0);
  EXPECT_DOUBLE_EQ(point.GetY(), 0.0);
}

TEST_F(KyrtfoDataCacheTest, RemoveBody_MakesTheTablesStaleAndKeepsTheLists) {
  KyrtfoDataCache cache(bodies_);
  KyrBody* body = brep_.BodyItf();
  KyrListPtrKyrVertex vertices;
  // The per-body lists are asked for before the removal, so there is a kept list to compare with
  // and there are cells to ask about later.
  cache.GetVertexList(*body, vertices);
  EXPECT_EQ(vertices.Size(), 8);
  KyrListPtrKyrEdge edges;
  cache.GetEdgeList(*body, edges);
  EXPECT_EQ(edges.Size(), 12);
  KyrEdge* edge = edges[1];
  // This query fills the edge table while the body is covered; the null after RemoveBody then
  // shows that the old table is no longer used.
  EXPECT_EQ(cache.GetBody(edge), body);
  // Only the cache lets go of the body. The body and its cells still exist, so their pointers can
  // be used as keys below.
  cache.RemoveBody(body);
  EXPECT_EQ(cache.GetBodyList().Size(), 0);
  EXPECT_EQ(cache.GetBody(edge), nullptr);
  EXPECT_EQ(cache.GetBody(Face(0)), nullptr);
  EXPECT_EQ(cache.GetBody(vertices[1]), nullptr);
  KyrListPtrKyrFace faces;
  cache.GetFaceList(edge, faces);
  EXPECT_EQ(faces.Size(), 0);
  KyrListPtrKyrVertex again;
  cache.GetVertexList(*body, again);
  EXPECT_EQ(again, vertices) << "the per-body list stays";

  // bodies_ was not changed by RemoveBody, so it can be used to cover the cube again.
  cache.UpdateBodyList(bodies_);
  EXPECT_EQ(cache.GetBody(Face(0)), body) << "covered again, recomputed";
  KyrListPtrKyrBody twice;
  twice.Append(body);
  twice.Append(body);
  // The body is already covered and is given twice, yet the list keeps a single entry.
  cache.UpdateBodyList(twice);
  EXPECT_EQ(cache.GetBodyList().Size(), 1) << "nothing new: nothing changes";
}

TEST_F(KyrtfoDataCacheTest, UpdateBodyList_AppendsOnceAndCoversTheNewBody) {
  KyrTestBrep other(factory_);
  // A second box from x = 3 to x = 4, clear of the unit cube, so the two share no cells.
  KyrTestBrep::Solid box = other.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  KyrtfoDataCache cache(bodies_);
  KyrFace* far = static_cast<KyrFace*>(box.faces[0]->GetInterface());
  // A face of a body that is not covered gives null, not an error. The query also fills the face
  // table, which the update below has to make stale.
  EXPECT_EQ(cache.GetBody(far), nullptr);
  KyrListPtrKyrBody more;
  more.Append(brep_.BodyItf());
  more.Append(other.BodyItf());
  // The cube is in both lists: 1 + 2 entries come down to 2 once duplicates are removed.
  cache.UpdateBodyList(more);
  ASSERT_EQ(cache.GetBodyList().Size(), 2) << "the whole list appended, duplicates removed";
  EXPECT_EQ(cache.GetBody(far), other.BodyItf());
  EXPECT_EQ(cache.GetBody(Face(0)), brep_.BodyItf());
}

TEST_F(KyrtfoDataCacheTest, PatternBodies_FirstValuesAndIndexedRoles) {
  KyrtfoDataCache cache(bodies_);
  KyrBody* body = brep_.BodyItf();
  KyrTestBrep other(factory_);
  KyrBody* second = other.BodyItf();
  // -1 stands for no recorded count, which keeps it apart from a count of 0.
  EXPECT_EQ(cache.GetRefNbFaces(Group(1)), -1);
  EXPECT_TRUE(ThrowsInternalData([&] { cache.SetRefFaceBody(1, Group(1), body); }))
      << "no count ever recorded";
  cache.SetRefNbFaces(Group(1), 2);
  cache.SetRefNbFaces(Group(1), 7);
  EXPECT_EQ(cache.GetRefNbFaces(Group(1)), 2) << "the first count stays";
  // The count of 2 allows the indices 1 and 2. An allowed index that was never set reads as null,
  // while 3 raises the error.
  cache.SetRefFaceBody(2, Group(1), body);
  EXPECT_EQ(cache.GetRefFaceBody(1, Group(1)), nullptr);
  EXPECT_EQ(cache.GetRefFaceBody(2, Group(1)), body);
  EXPECT_TRUE(ThrowsInternalData([&] { cache.GetRefFaceBody(3, Group(1)); }));
  EXPECT_TRUE(ThrowsInternalData([&] { cache.SetRefFaceBody(1, Group(2), body); }))
      << "a group without count gets an empty list";
  // Repeated because the first failed call leaves an empty list behind; the error must come again
  // when the list is found.
  EXPECT_TRUE(ThrowsInternalData([&] { cache.SetRefFaceBody(1, Group(2), body); }));
  // Reading differs from writing here: a group without a list gives null and no error.
  EXPECT_EQ(cache.GetRefFaceBody(1, Group(3)), nullptr) << "no list";

  // Group(5) has no count of its own; the range comes from the reference group, Group(1), and the
  // body is stored under the instance group.
  cache.SetInstanceFaceBody(1, Group(1), Group(5), second);
  EXPECT_EQ(cache.GetInstanceFaceBody(1, Group(5)), second);
  EXPECT_EQ(cache.GetInstanceFaceBody(1, Group(1)), nullptr);

  // Null is accepted as a value and reads back as null.
  cache.SetExtrapolatedRefBody(Group(1), nullptr);
  EXPECT_EQ(cache.GetExtrapolatedRefBody(Group(1)), nullptr);
  cache.SetWithoutFilletReferenceBody(Group(4), body);
  EXPECT_EQ(cache.GetWithoutFilletReferenceBody(Group(4)), body);

  // Another made-up address that serves only as a key.
  auto* manager = reinterpret_cast<KyrCellManifoldsManager*>(0x40);
  EXPECT_TRUE(ThrowsInternalData([&] { cache.SetModifiedBodyFaceBody(1, manager, body); }))
      << "no modified-body table";
  // Has to come before SetModifiedBodyFaceBody, because it makes the table with one place per face
  // of the body. For the cube the indices are 1 to 6, so 7 raises the error.
  cache.SetModifiedBody(manager, body);
  EXPECT_EQ(cache.GetModifiedBody(manager), body);
  cache.SetModifiedBodyFaceBody(6, manager, second);
  EXPECT_EQ(cache.GetModifiedBodyFaceBody(6), second) << "one entry per face of the cube";
  EXPECT_EQ(cache.GetModifiedBodyFaceBody(1), nullptr);
  EXPECT_TRUE(ThrowsInternalData([&] { cache.GetModifiedBodyFaceBody(7); }));
  cache.CleanModifiedBody();
  EXPECT_EQ(cache.GetModifiedBody(manager), nullptr);
  // After the cleaning there is no table, and index 1 gives null without an error.
  EXPECT_EQ(cache.GetModifiedBodyFaceBody(1), nullptr);
}

TEST_F(KyrtfoDataCacheTest, CleanInstanceBodyList_RemovesTheInstanceBodies) {
  KyrTestBrep reference(factory_);
  KyrTestBrep instance(factory_);
  // The tags are read now because both bodies are expected to be gone when they are looked up.
  const int referenceTag = reference.Body()->GetTag();
  const int instanceTag = instance.Body()->GetTag();
  {
    KyrtfoDataCache cache(bodies_);
    cache.SetExtrapolatedRefBody(Group(1), reference.BodyItf());
    cache.SetInstanceGroupBody(Group(2), instance.BodyItf());
    EXPECT_EQ(cache.GetInstanceGroupBody(Group(2)), instance.BodyItf());
    // Removes the recorded reference body as well as the instance body from the factory, but not
    // the cube, which is merely covered by the cache.
    cache.CleanInstanceBodyList(factory_);
  }
  EXPECT_EQ(factory_.FindObjectFromTag(referenceTag), nullptr);
  EXPECT_EQ(factory_.FindObjectFromTag(instanceTag), nullptr);
  EXPECT_NE(factory_.FindObjectFromTag(brep_.Body()->GetTag()), nullptr);
}

TEST_F(KyrtfoDataCacheTest, NullKeys_RaiseTheInternalDataError) {
  KyrtfoDataCache cache(bodies_);
  KyrListPtrKyrFace faces;
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrCellManifold manifolds;
  KyrListPtrKyrVertex withNull;
  // The list itself is valid; it is the null entry inside it that must raise the error.
  withNull.Append(nullptr);
  // Each call is wrapped in a function so that it runs inside ThrowsInternalData, and the name
  // tells which row failed.
  const struct {
    const char* name;
    std::function<void()> call;
  } rows[] = {
      {"GetBody(vertex)", [&] { cache.GetBody(static_cast<KyrVertex*>(nullptr)); }},
      {"GetBody(edge)", [&] { cache.GetBody(static_cast<KyrEdge*>(nullptr)); }},
      {"GetBody(face)", [&] { cache.GetBody(static_cast<KyrFace*>(nullptr)); }},
      {"GetBody(manifold)", [&] { cache.GetBody(static_cast<KyrCellManifold*>(nullptr)); }},
      {"GetFaceList(edge)", [&] { cache.GetFaceList(static_cast<KyrEdge*>(nullptr), faces); }},
      {"GetEdgeList(vertices)", [&] { cache.GetEdgeList(withNull, edges); }},
      {"GetFaceList(vertices)", [&] { cache.GetFaceList(withNull, faces); }},
      {"GetCellManifoldList", [&] { cache.GetCellManifoldList(nullptr, manifolds); }},
      {"SetRefNbFaces", [&] { cache.SetRefNbFaces(nullptr, 1); }},
      {"GetRefFaceBody", [&] { cache.GetRefFaceBody(1, nullptr); }},
      {"GetInstanceFaceBody", [&] { cache.GetInstanceFaceBody(1, nullptr); }},
      {"IsInCollisionPatternGroup", [&] { cache.IsInCollisionPatternGroup(nullptr); }},
  };
  for (const auto& row : rows) EXPECT_TRUE(ThrowsInternalData(row.call)) << row.name;
  // The explicit type is the exception among these calls: a null navigator reads as 0, and setting
  // a type for it is accepted without an error.
  EXPECT_EQ(cache.GetExplicitType(nullptr), 0);
  cache.SetExplicitType(nullptr, 3);
}

// The collision of a pattern's instances is asked of its navigator, once its group is known,
// and kept.
TEST_F(KyrtfoDataCacheTest, PatternCollision_AsksTheNavigator) {
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrCellManifoldGroup* pattern = nullptr;
  // A fatal assertion inside the helper would only leave the helper; this macro ends the test too,
  // before the pattern is used.
  ASSERT_NO_FATAL_FAILURE(MakePatternGroup(live, cube_, pattern));
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration;
  {
    // The navigator needs a real pattern group, as the cache asks it for the collision. The block
    // ends the navigator and the cache before the configuration is released.
    KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration), live, pattern);
    KyrtfoDataCache cache(bodies_);
    // Clears what the preparation above may have recorded, so the check below covers the two
    // collision queries only.
    ForgetOwedMembersMet();
    // A reference group directly under the pattern group: the instances are in collision.
    EXPECT_EQ(cache.IsInCollisionPatternGroup(&navigator), 1);
    EXPECT_EQ(cache.IsInCollisionPatternGroup(&navigator), 1) << "answered from the cache";
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Gives up the reference from the creation, after the last user in this test is gone.
  configuration->Release();
}

}  // namespace
