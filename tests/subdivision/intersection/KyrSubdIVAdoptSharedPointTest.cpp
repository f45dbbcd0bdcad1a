// A vertex that snaps onto a confused point lets its old point leave the factory only when
// nothing else holds it: a point still held by another vertex stays, alive and attachable.

#include <gtest/gtest.h>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrSubdIVAdoptSharedPointTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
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

TEST_F(KyrSubdIVAdoptSharedPointTest, WithSnap_TheOldPointLeavesTheFactoryOnlyWhenUnheld) {
  struct Row {
    const char* name;
    bool shared;  // a second vertex stands on the old point
  };
  const Row rows[] = {{"held by nobody else", false}, {"held by another vertex", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* v = Linked(0.5);
    KyrPoint* own = v->GetSupportPoint();
    const int tag = own->GetTag();
    KyrSubdIntersectionVertex* sharer = nullptr;
    if (row.shared) {
      sharer = KyrSubdIntersectionVertex::Create(static_cast<KyrPointOnEdgeCurve*>(own), pline_, 7);
      Keep(sharer);
    }
    KyrPointOnEdgeCurve* offered = Point(0.5);
    int answer = 0;
    InSession([&] { answer = v->AdoptConfusedPoint(1, offered); });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(v->GetSupportPoint(), offered);
    if (!row.shared) {
      EXPECT_EQ(factory_.FindObjectFromTag(tag), nullptr) << "the unheld point left the factory";
      continue;
    }
    EXPECT_EQ(factory_.FindObjectFromTag(tag), own);
    EXPECT_FALSE(own->IsBeingRemoved());
    EXPECT_EQ(sharer->GetSupportPoint(), own);
    // Still in its factory, the point takes the reference of a model edge that attaches it.
    KyrVqEdge* model = ModelEdge();
    const unsigned long before = own->GetRefCount();
    EXPECT_EQ(model->AttachSupport(own), before + 1);
    EXPECT_EQ(model->DetachSupport(own), before);
  }
}
