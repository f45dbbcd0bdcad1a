// The journal orders of the new edges of a border run: a new edge that is one of the run's old
// edges is not reported; an old edge overlapping a new one along the run's p-curve is its origin.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrJournalWithNoDuplicata.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrString.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExtFixture.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdContextForFastRunExtEdgeJournalOrdersTest : public KyrSubdContextForFastRunExtFixture {};

// The run of the first edge of the bottom face of A: the edge itself, given as a new edge, is
// its own origin along the p-curve, but as one of the run's old edges it is not reported.
TEST_F(KyrSubdContextForFastRunExtEdgeJournalOrdersTest, OldEdgeAmongTheNew_NotReported) {
  KyrVqLoop* loop = (*a_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
  const std::vector<KyrSubdBoundingEdge*> chain = KyrTestModel::ChainOf(loop);
  ASSERT_FALSE(chain.empty());
  KyrSubdBoundingEdge* bounding = chain[0];
  auto* edge = dynamic_cast<KyrVqEdge*>(bounding->GetClass());
  ASSERT_NE(edge, nullptr);
  KyrPCurve* pcurve = bounding->ReturnPCurve();
  ASSERT_NE(pcurve, nullptr);
  KyrSubdArrayBoundingEdgeP old;
  old.Add(bounding);
  KyrListPtrKyrCell origins;
  context_->RetrieveOriginEdges(edge, old, origins, pcurve, 0.25, factory_.GetResolution());
  ASSERT_EQ(origins.Size(), 1);
  EXPECT_EQ(origins[1], dynamic_cast<KyrCell*>(edge->GetInterface()));

  KyrJournalWithNoDuplicata* journal = context_->CreateEdgeJournal();
  ASSERT_NE(journal, nullptr);
  KyrSubdArrayVqEdgeP made;
  made.Add(edge);
  context_->AddEdgeJournalOrders(journal, old, made, pcurve, 0.25, factory_.GetResolution());
  EXPECT_EQ(journal->GetJournalList(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// New edges on the curve of the run's first old edge O, between parameters of its p-curve (O
// runs from a to b there): one that only touches O at its end is not made from it; one that
// overlaps it over more than a point is. Only the overlapping one is journalled.
TEST_F(KyrSubdContextForFastRunExtEdgeJournalOrdersTest, EdgeTouchingAtOneEnd_NotAnOrigin) {
  KyrVqLoop* loop = (*a_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
  const std::vector<KyrSubdBoundingEdge*> chain = KyrTestModel::ChainOf(loop);
  ASSERT_FALSE(chain.empty());
  KyrSubdBoundingEdge* bounding = chain[0];
  auto* old = dynamic_cast<KyrVqEdge*>(bounding->GetClass());
  ASSERT_NE(old, nullptr);
  KyrPCurve* pcurve = bounding->ReturnPCurve();
  ASSERT_NE(pcurve, nullptr);
  KyrPointOnEdgeCurve* s = nullptr;
  KyrPointOnEdgeCurve* e = nullptr;
  old->GetVerticesPointsOnEdgeCurve(&s, &e);
  KyrCrvParam ps, pe;
  ASSERT_TRUE(s->GetParam(pcurve, ps));
  ASSERT_TRUE(e->GetParam(pcurve, pe));
  const double a = std::min(ps.GetParam(), pe.GetParam());
  const double b = std::max(ps.GetParam(), pe.GetParam());
  KyrVqBody* body = aBrep_.Body();
  // A new edge of O's curve between the parameters `from` and `to` of the p-curve.
  auto piece = [&](double from, double to) {
    KyrVqVertex* ends[2];
    KyrPointOnEdgeCurve* points[2];
    const double params[2] = {from, to};
    for (int k = 0; k < 2; ++k) {
      points[k] = factory_.CreatePointOnEdgeCurve(pcurve, KyrCrvParam(params[k]), old->GetCurve());
      ends[k] = body->CreateVertexInContainer();
      KyrMacroPoint* macro = factory_.CreateMacroPoint();
      macro->AddPoint(points[k]);
      ends[k]->SetPoint(macro, 1);
    }
    KyrVqEdge* edge = body->CreateEdgeInContainer();
    edge->SetCurve(old->GetCurve(), 1);
    edge->SetStartVertex(ends[0], 1);
    edge->SetEndVertex(ends[1], 1);
    edge->SetVerticesPointsOnEdgeCurve(points[0], points[1]);
    return edge;
  };
  const double length = b - a;
  KyrVqEdge* touching = piece(b, b + length);
  KyrVqEdge* touchingBefore = piece(a - length, a);
  KyrVqEdge* overlapping = piece((a + b) / 2, b + length);
  KyrSubdArrayBoundingEdgeP olds;
  olds.Add(bounding);
  const double tolerance = factory_.GetResolution();
  struct Row {
    const char* what;
    KyrVqEdge* edge;
    int origins;
  };
  for (const Row& row : {Row{"touching at O's high end", touching, 0},
                         Row{"touching at O's low end", touchingBefore, 0},
                         Row{"overlapping", overlapping, 1}}) {
    KyrListPtrKyrCell origins;
    context_->RetrieveOriginEdges(row.edge, olds, origins, pcurve, tolerance, tolerance);
    EXPECT_EQ(origins.Size(), row.origins) << row.what;
  }
  KyrJournalWithNoDuplicata* journal = context_->CreateEdgeJournal();
  ASSERT_NE(journal, nullptr);
  KyrSubdArrayVqEdgeP made;
  for (KyrVqEdge* edge : {touching, overlapping, touchingBefore}) made.Add(edge);
  context_->AddEdgeJournalOrders(journal, olds, made, pcurve, tolerance, tolerance);
  ASSERT_NE(journal->GetJournalList(), nullptr);
  EXPECT_EQ(journal->GetJournalList()->GetNumberOfChildren(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
