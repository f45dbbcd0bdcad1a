// The edge-domain members seen on loops: the compact block with the curves on surface and the
// sides, the reading direction of a loop reversed in its face, the links with the curves on
// surface, and the full loop of one edge used on both sides.
//
// The loops lie on the plane z = 0 around the rectangle of corners (0,0), (2,0), (2,3), (0,3):
// edge i runs from corner i to corner i+1 on a line whose edge curve holds the p-line of the edge
// on the plane; each use gets that p-line as the support of its edge curve.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxArrayPtrs.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrString.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {
using KyrTestModel::Make;

class KyrVqEdgeDomainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    plane_ =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    const double corners[4][2] = {{0, 0}, {2, 0}, {2, 3}, {0, 3}};
    for (const auto& c : corners) {
      uv_.emplace_back(c[0], c[1]);
      vertices_.push_back(Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
    }
    for (int i = 0; i < 4; ++i) NewEdge(i, (i + 1) % 4);
  }

  void NewEdge(int from, int to) {
    KyrLine* line = factory_.CreateLine(KyrMathPoint(uv_[from].GetU(), uv_[from].GetV(), 0),
                                        KyrMathPoint(uv_[to].GetU(), uv_[to].GetV(), 0));
    KyrPLine* pline = factory_.CreatePLine(plane_, uv_[from], uv_[to]);
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    ASSERT_TRUE(curve->AddCurve(pline));
    auto pointAt = [&](double t) {
      return factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(t), pline, KyrCrvParam(t), curve);
    };
    KyrVqEdge* edge = Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    edge->SetCurve(curve, 1);
    edge->SetStartVertex(vertices_[from], 1);
    edge->SetEndVertex(vertices_[to], 1);
    edge->SetVerticesPointsOnEdgeCurve(pointAt(0), pointAt(1));
    edges_.push_back(edge);
    plines_.push_back(pline);
  }

  KyrVqLoop* NewLoop(short location = KyrLocationOuter) {
    KyrVqLoop* loop = Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    loop->SetLocation(location);
    return loop;
  }
  void Add(KyrVqLoop* loop, int i, short orientation = 1) {
    KyrSubdEdgeCurve* use = loop->AddEdgeImpl(edges_[i], orientation);
    ASSERT_NE(use, nullptr);
    use->SetSupportCurve(plines_[i]);
  }
  KyrVqLoop* RectangleLoop() {
    KyrVqLoop* loop = NewLoop();
    for (int i = 0; i < 4; ++i) Add(loop, i);
    return loop;
  }

  /// The uses read by index: the edge's position in `edges_`, the orientation, and whether the
  /// curve on surface is the edge's p-line.
  std::vector<std::string> Uses(KyrVqLoop* loop) {
    std::vector<std::string> uses;
    const int n = loop->GetNbCellUses();
    for (int i = 1; i <= n; ++i) {
      short orientation = 9;
      KyrGeometry* geometry = nullptr;
      KyrVqEdge* edge = loop->GetCellImplGeom(i, &orientation, &geometry);
      int k = 0;
      while (k < 4 && edges_[k] != edge) ++k;
      const bool onPLine = k < 4 && geometry == plines_[k];
      uses.push_back(std::to_string(k) + "/" + std::to_string(orientation) +
                     (onPLine ? "/p" : ""));
    }
    return uses;
  }

  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
  std::vector<KyrSurParam> uv_;
  std::vector<KyrVqVertex*> vertices_;
  std::vector<KyrVqEdge*> edges_;
  std::vector<KyrPLine*> plines_;
};

TEST_F(KyrVqEdgeDomainLoopTest, CompactDefinition_OfALoopKeepsTheCurvesAndTheSides) {
  KyrVqLoop* loop = RectangleLoop();
  const auto before = Uses(loop);
  ASSERT_EQ(before.size(), 4u);
  const long slots = KyrOrxArrayPtrsHooks::LiveSlots();
  loop->CompactDefinition();
  ASSERT_EQ(loop->IsCompactFirstEdge(), 1);
  // 2N + 1 slots: the count, the edges, the curves on surface.
  EXPECT_EQ(KyrOrxArrayPtrsHooks::LiveSlots(), slots + 9);
  void** block = loop->GetCompactBlock();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(block[5 + i], plines_[i]);
  EXPECT_EQ(Uses(loop), before);
  EXPECT_EQ(loop->IsCompactFirstEdge(), 1);
  loop->ExpandDefinition();
  EXPECT_EQ(KyrOrxArrayPtrsHooks::LiveSlots(), slots);
  EXPECT_EQ(Uses(loop), before);
  EXPECT_EQ(loop->GetNbEdges(), 4);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqEdgeDomainLoopTest, CompactThenExpand_KeepsOneAttachmentOfEachCurve) {
  KyrVqLoop* loop = RectangleLoop();
  std::vector<unsigned long> references;
  for (KyrPLine* pline : plines_) references.push_back(pline->GetRefCount());
  loop->CompactDefinition();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(plines_[i]->GetRefCount(), references[i] - 1) << i;
  loop->ExpandDefinition();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(plines_[i]->GetRefCount(), references[i]) << i;
}

TEST_F(KyrVqEdgeDomainLoopTest, ReversedInFace_ReadsTheUsesBackwards) {
  KyrVqLoop* loop = RectangleLoop();
  const auto forwards = Uses(loop);
  loop->SetReversedInFace(true);
  auto backwards = Uses(loop);
  ASSERT_EQ(backwards.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(backwards[i].substr(0, 1), forwards[3 - i].substr(0, 1)) << i;
  loop->CompactDefinition();
  EXPECT_EQ(Uses(loop), backwards);
  EXPECT_EQ(loop->IsCompactFirstEdge(), 1);
}

TEST_F(KyrVqEdgeDomainLoopTest, GetLinksOrx_ListsEachEdgeWithItsCurveOnSurface) {
  KyrVqLoop* loop = RectangleLoop();
  for (int pass = 0; pass < 2; ++pass) {
    KyrListPtrKyrIOrxObject links;
    KyrListValKyrString names;
    loop->GetLinksOrx(links, 0, nullptr, &names);
    ASSERT_EQ(names.Size(), links.Size());
    std::string text;
    for (int i = 1; i <= names.Size(); ++i) text += std::string(names[i].CastToCharPtr()) + ";";
    // The p-lines present no interface of their own: only the edges are listed.
    const int withCurves = plines_[0]->GetInterface() ? 8 : 4;
    EXPECT_EQ(links.Size(), withCurves) << text;
    EXPECT_EQ(links[1], edges_[0]->GetInterface());
    loop->CompactDefinition();
  }
}

// A loop whose second use does not start where the first ends is turned round by its
// completion, then its junctions are linked.
TEST_F(KyrVqEdgeDomainLoopTest, VqDone_TurnsTheChainSoThatItsUsesMeet) {
  KyrVqLoop* loop = NewLoop();
  for (int i : {0, 3, 2, 1}) Add(loop, i);
  loop->VqDone();
  std::vector<KyrVqEdge*> order;
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e && order.size() < 8;) {
    order.push_back(e->GetVqEdge());
    e = loop->GetNextEdgeInDomain(e);
    if (e == first) break;
  }
  EXPECT_EQ(order, edges_);
  for (KyrSubdBoundingEdge* e = first;;) {
    KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(e);
    EXPECT_EQ(e->GetEnd()->GetAdjacentVertex(), next->GetStart());
    if (next == first) break;
    e = next;
  }
}

TEST_F(KyrVqEdgeDomainLoopTest, FullLoopOfOneEdge_CountsOneUseWithoutOrientation) {
  KyrVqLoop* loop = NewLoop(KyrLocationFull);
  Add(loop, 0, 1);
  Add(loop, 0, -1);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass ? "compact" : "chained");
    EXPECT_EQ(loop->GetNbCellUses(), 1);
    for (int index : {1, 2, -1}) {
      short orientation = 9;
      EXPECT_EQ(loop->GetCellImpl(index, &orientation), edges_[0]) << index;
      EXPECT_EQ(orientation, 0);
    }
    EXPECT_EQ(loop->IsClosed(), 0);
    KyrListPtrKyrIOrxObject links;
    loop->GetLinksOrx(links, 0);
    EXPECT_EQ(links.Size(), plines_[0]->GetInterface() ? 2 : 1);
    EXPECT_EQ(links[1], edges_[0]->GetInterface());
    loop->CompactDefinition();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
