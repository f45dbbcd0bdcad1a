// A vertex asked whether a point is confused with its own: without the snap it only answers,
// with the snap a confused point becomes its support.

#include <gtest/gtest.h>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrSubdIVAdoptPointTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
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

TEST_F(KyrSubdIVAdoptPointTest, WithoutSnap_AnswersAndChangesNothing) {
  struct Row {
    const char* name;
    double at;  // where the offered point stands on the line
    int answer;
  };
  const Row rows[] = {{"the same place", 0.5, 1}, {"apart", 0.7, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* v = Linked(0.5);
    KyrPoint* own = v->GetSupportPoint();
    KyrPointOnEdgeCurve* offered = Point(row.at);
    int answer = 0;
    InSession([&] { answer = v->AdoptConfusedPoint(0, offered); });
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(v->GetSupportPoint(), own) << "the support stays";
  }
}
