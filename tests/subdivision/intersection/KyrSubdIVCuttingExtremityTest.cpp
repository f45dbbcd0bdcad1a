// Whether a vertex standing on a vertex is the cutting extremity of a vertex located at an end
// of its edge: outside healing the answer, in healing a merge of the model vertices instead.

#include <gtest/gtest.h>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrSubdIVCuttingExtremityTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A vertex at `t` linked on the edge by its location `kind`, held by a model vertex of its own.
  KyrSubdIntersectionVertex* Held(int kind, double t) {
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(Point(t), pline_, kind);
    v->LinkOnEdgeByKind(edge_);
    ModelVertex()->LinkOccurence(v);
    Keep(v);
    return v;
  }
};

}  // namespace

TEST_F(KyrSubdIVCuttingExtremityTest, InHealing_MergesTheModelVerticesAndAnswersFalse) {
  struct Row {
    const char* name;
    KyrSubdOperation kind;
    int location;  // of the vertex on the edge: 1 at its start, 2 at its end, 7 inside
    KyrSubdBoolean answer;
    bool merged;
  };
  const Row rows[] = {{"union, at the start", KyrSubdOperationUnion, 1, KyrSubdBooleanTrue, false},
                      {"union, at the end", KyrSubdOperationUnion, 2, KyrSubdBooleanFalse, false},
                      {"union, inside", KyrSubdOperationUnion, 7, KyrSubdBooleanFalse, false},
                      {"healing, at the start", KyrSubdOperationHealing, 1, KyrSubdBooleanFalse,
                       true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // v stands on the edge's start vertex; w lies in the edge, located by the row.
    KyrSubdIntersectionVertex* v = Held(1, 0.0);
    ASSERT_EQ(v->GetContainer(), edge_->GetStart());
    KyrSubdIntersectionVertex* w = Held(7, 0.0);
    if (row.location != 7) w->SetCuttingKind(row.location);
    ASSERT_EQ(w->GetContainer(), edge_);
    ASSERT_NE(v->GetVqVertex(), w->GetVqVertex());
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InSession([&] {
      KyrSubdSession::GetParameters()->_OperationType = row.kind;
      answer = v->IsOnCuttingExtremityOf(w);
    });
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(v->GetVqVertex() == w->GetVqVertex(), row.merged);
    w->SetCuttingKind(7);  // back inside, where it is held, for its release
  }
}
