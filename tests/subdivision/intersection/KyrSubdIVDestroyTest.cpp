// The destruction of an intersection vertex: its partner across the intersection goes with it,
// and so does a bounding vertex that it linked and that has no edge; one on an edge stays.

#include <gtest/gtest.h>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"

namespace {

// Brackets each test with the owed-member check: the record is cleared before the edge is built
// and read after it is torn down, so building and teardown count too.
class KyrSubdIVDestroyTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
};

}  // namespace

TEST_F(KyrSubdIVDestroyTest, ThePartnerAndALooseBoundingVertexGoWithIt) {
  auto* v = new KyrSubdIntersectionVertex();
  auto* partner = new KyrSubdIntersectionVertex();
  v->SetInterLink(partner);
  partner->SetInterLink(v);
  KyrSubdBoundingVertex* onEdge = edge_->GetStart();
  auto* loose = new KyrSubdBoundingVertex();
  v->LinkBoundingVertex(onEdge);
  v->LinkBoundingVertex(loose);
  // These two checks show that both sides are really linked; without them the null checks after
  // the destruction could pass on links never made.
  ASSERT_EQ(v->GetBoundingLink(1), onEdge);
  ASSERT_EQ(v->GetBoundingLink(-1), loose);
  KyrSubdGarbageCollector garbage;
  InSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_GarbageCollector = &garbage;
    // Destroy leaves v itself readable: its links are checked below, and the test disposes of it.
    v->Destroy(nullptr);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(partner)) << "the partner is destroyed too";
    EXPECT_FALSE(KyrSubdOccurence::IsLive(loose)) << "a bounding vertex without edge goes";
    EXPECT_TRUE(KyrSubdOccurence::IsLive(onEdge)) << "one on an edge stays";
    EXPECT_EQ(v->GetInterLink(), nullptr);
    EXPECT_EQ(v->GetBoundingLink(1), nullptr);
    EXPECT_EQ(v->GetBoundingLink(-1), nullptr);
    // onEdge outlives v, so a twin link left here would dangle.
    EXPECT_NE(onEdge->GetTwinInter(), v) << "the bounding vertex forgets it";
    KyrSubdOccurence* dead = v;
    // Handed over only after the last read of v, while the collector is still set.
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    // The collector is a local of the test, so the parameters must not keep its address.
    parameters->_GarbageCollector = nullptr;
  });
}
