// The vertices that a merge of the coupling eliminates.

#include <gtest/gtest.h>

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdCoupling.h"
#include "KyrSubdCouplingTables.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdIntersectionVertex* gHub = nullptr;
// Accepts the pairs of the hub only, without coupling data.
int HubCriterion(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b, KyrSubdEdge*,
                 KyrSubdEdge*, KyrSubdEdgeCurveComputation*& record) {
  record = nullptr;
  return a == gHub || b == gHub ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

class KyrSubdCouplingEliminatedTest : public ::testing::Test, public KyrSubdLineFixture {};

}  // namespace

// Three vertices of one model vertex on one bounding edge, each at an end of an edge of its own:
// the hub is linked to both others, which are not linked together. The merge eliminates both
// into the hub. The first gives its end over (the hub has a free side): free now, it counts as a
// point solution and is handed back. The second keeps its end (the hub has no side left): no
// point solution and in no report ring, it is destroyed, and its end no longer names it.
TEST_F(KyrSubdCouplingEliminatedTest, MergedAwayVertices_OnlyTheFreedOneIsHandedBack) {
  ForgetOwedMembersMet();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrVqEdge* model = ModelEdge();
  KyrSubdEdgeCurve* e1 = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  KyrSubdEdgeCurve* e2 = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  e1->SetClass(model);
  e2->SetClass(model);
  KyrVqVertex* shared = ModelVertex();
  KyrSubdIntersectionVertex* hub = Vertex(e2, 7, 0.4, shared);
  KyrSubdIntersectionVertex* x = Vertex(e2, 7, 0.4, shared);
  KyrSubdIntersectionVertex* y = Vertex(e2, 7, 0.4, shared);
  gHub = hub;
  KyrSubdEdgeCurve* ends = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  KyrSubdEdgeCurve* more = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  hub->LinkBoundingVertex(ends->GetStart());
  x->LinkBoundingVertex(ends->GetEnd());
  y->LinkBoundingVertex(more->GetStart());
  for (KyrSubdIntersectionVertex* v : {hub, x, y}) {
    ASSERT_EQ(v->IsPointSolution(), KyrSubdBooleanFalse);
  }

  KyrSubdArrayIntersectionVertexP array;
  for (KyrSubdIntersectionVertex* v : {hub, x, y}) array.Add(v);
  int* degrees = nullptr;
  int** links = nullptr;
  KyrSubdEdgeCurveComputation*** data = nullptr;
  KyrSubdCreateCouplingTables(array.GetCount(), degrees, links, data);
  KyrSubdArrayIntersectionVertexP out;
  int result = -100;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->_CouplingCriterion = &HubCriterion;
    parameters->SetConfiguration(configuration);
    result = KyrSubdCoupling::CoupleVertices(e1, e2, &array, degrees, data, links, &out);
    Forget(y);  // the collector took it
  });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(out.GetCount(), 2);
  EXPECT_EQ(out[0], hub);
  EXPECT_EQ(out[1], x);
  EXPECT_EQ(x->IsPointSolution(), KyrSubdBooleanTrue);
  EXPECT_EQ(ends->GetEnd()->GetTwinData()->GetInter(), hub) << "the end taken over";
  EXPECT_EQ(more->GetStart()->GetTwinData()->GetInter(), nullptr) << "the destroyed one let go";
  EXPECT_EQ(hub->GetReport(), nullptr);
  EXPECT_EQ(degrees, nullptr);
  EXPECT_EQ(links, nullptr);
  EXPECT_EQ(data, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());

  hub->UnlinkBoundingVertex(ends->GetStart());
  hub->UnlinkBoundingVertex(ends->GetEnd());
  for (KyrSubdEdgeCurve* edge : {ends, more}) edge->IsolateAndDelete();
  ReleaseVertices();
  for (KyrSubdEdgeCurve* edge : {e1, e2}) {
    edge->SetClass(nullptr);
    edge->IsolateAndDelete();
  }
  configuration->Release();
  gHub = nullptr;
}
