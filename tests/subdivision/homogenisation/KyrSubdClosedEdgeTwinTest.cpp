// The pairing of the twin tables of an edge closed on one model vertex (the seam of a surface
// closed in both parameters, whose two uses lie in one face): one table runs the whole turn from
// the vertex through a middle limit back to the vertex, while the limits reported onto the twin
// bring the vertex once, at one end only. The twin's table is closed round the turn like the
// other, and the pairing goes on instead of stopping on unequal numbers of intervals.

#include <gtest/gtest.h>

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"

namespace {

KyrSubdBoolean SameParameter(KyrSubdIntersectionVertex* x, KyrSubdIntersectionVertex* y) {
  KyrCrvParam px, py;
  x->GetCurveParameter(px);
  y->GetCurveParameter(py);
  return px.GetParam() == py.GetParam() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Two twin edge curves on one line, each from the model vertex `w` back to it.
class KyrSubdClosedEdgeTwinTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdHomogenizationTable::SetConfusionTest(&SameParameter);
    SetUpEdge();
    w_ = edge_->GetStart()->GetVqVertex();
    edge_->GetEnd()->SetClass(w_);
    twin_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    twin_->GetStart()->SetClass(w_);
    twin_->GetEnd()->SetClass(w_);
  }
  void TearDown() override {
    delete mine_;
    delete theirs_;
    ReleaseVertices();
    twin_->GetStart()->SetClass(nullptr);
    twin_->GetEnd()->SetClass(nullptr);
    TearDownEdge();
    twin_->IsolateAndDelete();
  }

  KyrVqVertex* w_ = nullptr;
  KyrSubdEdgeCurve* twin_ = nullptr;
  KyrSubdHomogenizationTable* mine_ = nullptr;
  KyrSubdHomogenizationTable* theirs_ = nullptr;
};

// This side runs the turn [w, m] [m, w]; the twin holds only [m, w], its limit on w at the end
// (`atEnd`) or [w, m] with it at the start. Both sides end with as many intervals, and the
// twin's new interval runs from its limit on w round to its other limit.
TEST_F(KyrSubdClosedEdgeTwinTest, TwinReachingTheVertexAtOneEnd_IsClosedRoundTheTurn) {
  for (bool atEnd : {true, false}) {
    SCOPED_TRACE(atEnd ? "the twin's limit on the vertex at its end"
                       : "the twin's limit on the vertex at its start");
    KyrSubdIntersectionVertex* w = Vertex(edge_, 1, 0.0, w_);
    KyrSubdIntersectionVertex* m = Vertex(edge_, 7, 0.5);
    mine_ = new KyrSubdHomogenizationTable(edge_, 1);
    mine_->AddInterval(w, m, 0);
    mine_->AddInterval(m, w, 1);
    KyrSubdIntersectionVertex* wTwin = Vertex(twin_, atEnd ? 2 : 1, atEnd ? 1.0 : 0.0, w_);
    KyrSubdIntersectionVertex* mTwin = Vertex(twin_, 7, 0.5, m->GetVqVertex());
    theirs_ = new KyrSubdHomogenizationTable(twin_, 1);
    if (atEnd)
      theirs_->AddInterval(mTwin, wTwin, 0);
    else
      theirs_->AddInterval(wTwin, mTwin, 0);

    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    try {
      answer = mine_->HomogenizeWithTwin(theirs_, edge_, twin_, 1, nullptr, nullptr);
    } catch (KyrError& error) {
      error.Flush();
      ADD_FAILURE() << "the pairing stopped on the twin tables of a closed edge";
    }
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(mine_->GetIntervals().GetCount(), theirs_->GetIntervals().GetCount());
    delete mine_;
    delete theirs_;
    mine_ = theirs_ = nullptr;
  }
}

}  // namespace
