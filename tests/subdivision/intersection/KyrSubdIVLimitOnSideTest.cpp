// The confusion limit that stands on one side of an intersection vertex when both corners of that
// side hold one, under the projection that answers errors: the limit of the longer confused edge;
// and the split of intersection edges on a face, asked of a vertex that is no point solution.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrSubdIVLimitOnSideTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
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

TEST_F(KyrSubdIVLimitOnSideTest, BothCornersOfASide_TheLongerEdgeUnderTheSmartProjection) {
  struct Row {
    const char* name;
    int side;
    double lengthA, lengthB;  // of the edges at the side's corner A (0 or 3) and B (1 or 2)
    bool answersA;
  };
  const Row rows[] = {{"end side, A longer", -1, 0.6, 0.3, true},
                      {"end side, B longer", -1, 0.3, 0.6, false},
                      {"end side, a tie", -1, 0.4, 0.4, true},
                      {"start side, A longer", 1, 0.6, 0.3, true},
                      {"start side, B longer", 1, 0.3, 0.6, false},
                      {"start side, a tie", 1, 0.4, 0.4, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int cornerA = row.side == 1 ? 0 : 3;
    const int cornerB = row.side == 1 ? 1 : 2;
    auto* edgeA = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(row.lengthA));
    auto* edgeB = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(row.lengthB));
    KyrSubdConfusionLimitVertex limitA, limitB;
    limitA.SetEdge(edgeA);
    limitB.SetEdge(edgeB);
    for (KyrSubdConfusionLimitVertex* limit : {&limitA, &limitB})
      limit->SetOriVsEdge(row.side == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    KyrSubdIntersectionVertex v;
    v.SetConfusionLimit(cornerA, &limitA);
    v.SetConfusionLimit(cornerB, &limitB);
    KyrSubdConfusionLimitVertex* answer = nullptr;
    InSession([&] {
      KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationSmartProjection;
      answer = v.GetConfusionLimitOnSide(row.side);
    });
    EXPECT_EQ(answer, row.answersA ? &limitA : &limitB);
    for (int corner = 0; corner < 4; ++corner) v.UnlinkConfusionLimit(corner);
    limitA.SetEdge(nullptr);
    limitB.SetEdge(nullptr);
    edgeA->IsolateAndDelete();
    edgeB->IsolateAndDelete();
  }
}

// A vertex that bounds a confusion is no point solution: it splits nothing, and nothing else of
// it (its model vertex, its container) is asked.
TEST_F(KyrSubdIVLimitOnSideTest, SplittingOnFace_FalseForAVertexThatIsNoPointSolution) {
  KyrSubdIntersectionVertex v;
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  v.SetConfusionLimit(0, &limit);
  ASSERT_NE(v.IsPointSolution(), KyrSubdBooleanTrue);
  ASSERT_EQ(v.GetVqVertex(), nullptr);
  EXPECT_EQ(v.IsSplittingIntersectionEdgesOnFace(nullptr), KyrSubdBooleanFalse);
  v.UnlinkConfusionLimit(0);
}

// A vertex holds a single confusion limit on an occurrence only when one corner alone holds a
// live limit and that limit's confused edge lies on the occurrence; two limits, even both on it,
// are no single limit.
TEST_F(KyrSubdIVLimitOnSideTest, SingleConfusionLimitOn_FalseForTwoLimitsEvenOnTheOccurrence) {
  auto* elsewhere = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  struct Row {
    const char* name;
    int limits;           // confusions that v bounds (1 or 2)
    bool onTheEdge;       // they lie on the edge asked about
    KyrSubdBoolean answer;
  };
  const Row rows[] = {{"one limit on it", 1, true, KyrSubdBooleanTrue},
                      {"one limit elsewhere", 1, false, KyrSubdBooleanFalse},
                      {"two limits on it", 2, true, KyrSubdBooleanFalse}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* v = Linked(0.5);
    std::vector<KyrSubdConfusedEdge*> confusions;
    for (int k = 0; k < row.limits; ++k) {
      auto* confused = new KyrSubdConfusedEdge();
      (row.onTheEdge ? static_cast<KyrSubdEdge*>(edge_) : elsewhere)->LinkIsoDimContent(confused, 0);
      if (k == 0)
        confused->CreateLimitVertices(pline_, v, Linked(0.8), KyrSubdBooleanTrue);
      else
        confused->CreateLimitVertices(pline_, Linked(0.2), v, KyrSubdBooleanTrue);
      confusions.push_back(confused);
    }
    ASSERT_EQ(v->CountConfusionLimits(), row.limits);
    EXPECT_EQ(v->HasSingleConfusionLimitOn(edge_), row.answer);
    for (KyrSubdConfusedEdge* confused : confusions) {
      confused->GetContainer()->UnlinkIsoDimContent(confused, 0);
      confused->IsolateAndDelete();
    }
  }
  elsewhere->IsolateAndDelete();
}
