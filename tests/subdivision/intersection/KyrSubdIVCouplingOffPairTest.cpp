// The coupling of an edge curve with a surface between two vertices when one of them cuts
// neither edge of the pair: no point on the pair, no coupling, and no stop.

#include <gtest/gtest.h>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFactoryForTheCall.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"

using KyrTestModel::SubdCodeOf;

namespace {

// Three bounding edges of one model edge along the line: the pair (e, f) and a third edge g
// whose start vertex has no adjacent vertex.
class KyrSubdIVCouplingOffPairTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    model_ = ModelEdge();
    model_->SetGeometry(curve_, 1);
    for (KyrSubdEdgeCurve** edge : {&e_, &f_, &g_}) {
      *edge = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
      (*edge)->SetClass(model_);
    }
  }
  void TearDown() override {
    ReleaseVertices();
    for (KyrSubdEdgeCurve* edge : {e_, f_, g_}) {
      edge->SetClass(nullptr);
      edge->IsolateAndDelete();
    }
  }

  KyrVqEdge* model_ = nullptr;
  KyrSubdEdgeCurve* e_ = nullptr;
  KyrSubdEdgeCurve* f_ = nullptr;
  KyrSubdEdgeCurve* g_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdIVCouplingOffPairTest, AVertexOnNeitherEdgeOfThePairIsNoCoupling) {
  KyrSubdFactoryForTheCall call(&factory_);
  // On the start vertex of g: neither its edge nor an adjacent vertex's edge is e or f.
  KyrSubdIntersectionVertex* off = Vertex(g_, 1, 0.0);
  KyrSubdIntersectionVertex* inside = Vertex(e_, 7, 0.6);
  struct Row {
    const char* name;
    KyrSubdIntersectionVertex* a;
    KyrSubdIntersectionVertex* b;
  };
  for (const Row& row :
       {Row{"first off the pair", off, inside}, Row{"second off the pair", inside, off}}) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgeCurveComputation* record = nullptr;
    int answer = 0;
    EXPECT_EQ(SubdCodeOf([&] {
                answer = KyrSubdIntersectionVertex::CoupleEdgeCurveWithSurface(
                    row.a, row.b, plane_, KyrSurParam(0, 0), KyrSurParam(6, 0), e_, f_, 1, 0,
                    record);
              }),
              0u);
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(record, nullptr);
  }
  // The same vertex on the start of e is on the pair and couples with the inside one.
  KyrSubdIntersectionVertex* onPair = Vertex(e_, 1, 0.0);
  KyrSubdEdgeCurveComputation* record = nullptr;
  EXPECT_EQ(KyrSubdIntersectionVertex::CoupleEdgeCurveWithSurface(
                onPair, inside, plane_, KyrSurParam(0, 0), KyrSurParam(6, 0), e_, f_, 1, 0, record),
            1);
  EXPECT_NE(record, nullptr);
  delete record;
  EXPECT_TRUE(NoOwedMemberMet());
}
