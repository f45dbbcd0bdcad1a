#pragma once

// The re-synchronisation of a vertex's point on an edge whose uses rest on p-curves that no
// longer agree: a factory made current for the test, and the pieces of the scenes.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

class KyrVqVertexSimplifyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  /// The ends of the uses of `edge` that stand for `vertex`, in the order of the uses.
  static std::vector<KyrSubdBoundingVertex*> UsesOf(KyrVqEdge* edge, KyrVqVertex* vertex) {
    std::vector<KyrSubdBoundingVertex*> uses;
    for (int i = 0; i < edge->GetSubdEdgesCount(); ++i) {
      KyrSubdEdge* use = edge->GetSubdEdges()[i];
      for (KyrSubdBoundingVertex* end : {use->GetStart(), use->GetEnd()})
        if (end && end->GetClass() == vertex) uses.push_back(end);
    }
    return uses;
  }
  /// Replaces the p-curve of the edge of `use` by a p-line of the same surface that starts
  /// where the edge starts and runs a hundred times as fast, added to the edge curve of `edge`
  /// along the first hundredth of the edge; gives it back in `fast`.
  void AddFastPLine(KyrVqEdge* edge, KyrSubdBoundingVertex* use, KyrPLine*& fast) {
    KyrEdgeCurve* curve = edge->GetCurve();
    KyrPointOnEdgeCurve* atStart = edge->GetStartPointOnEdgeCurve();
    KyrPointOnEdgeCurve* atEnd = edge->GetEndPointOnEdgeCurve();
    KyrPCurve* pj = use->GetEdge()->RetrievePCurve();
    KyrCrvParam from, to;
    ASSERT_TRUE(atStart->GetParam(pj, from));
    ASSERT_TRUE(atEnd->GetParam(pj, to));
    const KyrSurParam a = pj->EvalParam(from);
    const KyrSurParam b = pj->EvalParam(to);
    const KyrSurParam c(a.GetU() + (b.GetU() - a.GetU()) / 100,
                        a.GetV() + (b.GetV() - a.GetV()) / 100);
    fast = factory_.CreatePLine(pj->GetSurface(), a, c);
    ASSERT_NE(fast, nullptr);
    const double t0 = atStart->GetParam().GetParam();
    const double t1 = atEnd->GetParam().GetParam();
    KyrMapX map;
    ASSERT_TRUE(KyrMapX::FromPairs(t0, 0.0, t0 + (t1 - t0) / 100, 1.0, map));
    ASSERT_TRUE(curve->AddCurve(
        fast, map, KyrCrvLimits(KyrCrvParam(t0), KyrCrvParam(t0 + (t1 - t0) / 100))));
    use->GetEdge()->SetSupportCurve(fast);
  }
  /// Makes `given` the start point of `edge` on its edge curve and, in place of the old one,
  /// one of the points of the start vertex `vertex`.
  static void GiveStartPoint(KyrVqEdge* edge, KyrVqVertex* vertex, KyrPointOnEdgeCurve* given) {
    KyrPointOnEdgeCurve* old = edge->GetStartPointOnEdgeCurve();
    edge->SetStartPointOnEdgeCurve(given, 1, 1);
    auto* macro = static_cast<KyrMacroPoint*>(vertex->GetPoint());
    macro->AddPoint(given);
    macro->RemovePoint(old);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};
