// The serial merger on a wire of two edges (0,0,0)-(1,0,0) and (2,0,0)-(3,0,0): the vertex
// pairs merge in the order recorded, and a pair whose vertex an earlier merge absorbed is
// skipped.

#include <gtest/gtest.h>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrLine.h"
#include "KyrVqVertex.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrMacroPoint.h"
#include "KyrEdgeCurve.h"
#include "KyrCrvParam.h"
#include "KyrNotYetBuilt.h"
#include "KyrEdge.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSerialMerger.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

class KyrSerialMergerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    first_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    second_ = brep_.Edge(KyrMathPoint(2, 0, 0), KyrMathPoint(3, 0, 0));
    wire->AddCellImpl(first_, 1);
    wire->AddCellImpl(second_, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    KyrVertex* unused = nullptr;
    first_->GetVertices(&unused, &kept_);
    absorbed_ = StartOfSecond();
  }
  void TearDown() override { configuration_->Release(); }
  KyrVertex* StartOfSecond() {
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    second_->GetVertices(&start, &end);
    return start;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrVqEdge* first_ = nullptr;
  KyrVqEdge* second_ = nullptr;
  KyrVertex* kept_ = nullptr;
  KyrVertex* absorbed_ = nullptr;
};

// The same pair recorded twice: the first merge absorbs the vertex, the second finds it gone
// from its factory and leaves it.
TEST_F(KyrSerialMergerTest, PairOfAnAbsorbedVertex_IsSkipped) {
  {
    KyrSerialMerger merger(&factory_, configuration_, brep_.BodyItf(), nullptr);
    merger.AddVertexPair(kept_, absorbed_);
    merger.AddVertexPair(kept_, absorbed_);
    EXPECT_NO_THROW(merger.Run());
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(StartOfSecond(), kept_);
}

// A merger without pairs changes nothing.
TEST_F(KyrSerialMergerTest, NoPairs_ChangesNothing) {
  KyrSerialMerger merger(&factory_, configuration_, brep_.BodyItf(), nullptr);
  merger.Run();
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(StartOfSecond(), absorbed_);
}

// The merger holds one reference on each cell of each pair while it lives and gives back just
// those when destroyed.
TEST_F(KyrSerialMergerTest, Destruction_ReleasesTheReferencesOfThePairs) {
  auto* firstEdge = dynamic_cast<KyrEdge*>(first_->GetInterface());
  auto* secondEdge = dynamic_cast<KyrEdge*>(second_->GetInterface());
  ASSERT_NE(firstEdge, nullptr);
  ASSERT_NE(secondEdge, nullptr);
  KyrVqCell* const cells[4] = {KyrOrxTopologyImpl::GetImplementVqCell(kept_),
                               KyrOrxTopologyImpl::GetImplementVqCell(absorbed_), first_, second_};
  const unsigned long added[4] = {2, 2, 1, 1};
  unsigned long before[4];
  for (int i = 0; i < 4; ++i) before[i] = cells[i]->GetRefCount();
  {
    KyrSerialMerger merger(&factory_, configuration_, brep_.BodyItf(), nullptr);
    merger.AddVertexPair(kept_, absorbed_);
    merger.AddVertexPair(kept_, absorbed_);
    merger.AddEdgePair(firstEdge, secondEdge, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cells[i]->GetRefCount(), before[i] + added[i]) << i;
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cells[i]->GetRefCount(), before[i]) << i;
}

// A pair with a null cell is reported once and left out: the lists keep only whole pairs, and
// the other cell of the pair takes no reference.
TEST_F(KyrSerialMergerTest, PairWithANullCell_IsReportedAndLeftOut) {
  auto* edge = dynamic_cast<KyrEdge*>(first_->GetInterface());
  ASSERT_NE(edge, nullptr);
  KyrVqCell* vertex = KyrOrxTopologyImpl::GetImplementVqCell(kept_);
  const unsigned long edgeRefs = first_->GetRefCount();
  const unsigned long vertexRefs = vertex->GetRefCount();
  KyrOrxnullHooks::Reset();
  {
    KyrSerialMerger merger(&factory_, configuration_, brep_.BodyItf(), nullptr);
    merger.AddEdgePair(edge, nullptr, 0);
    merger.AddEdgePair(nullptr, edge, 1);
    merger.AddVertexPair(kept_, nullptr);
    merger.AddVertexPair(nullptr, kept_);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
    EXPECT_TRUE(merger.GetEdgePairs().empty());
    EXPECT_TRUE(merger.GetVertexPairs().empty());
    EXPECT_EQ(first_->GetRefCount(), edgeRefs);
    EXPECT_EQ(vertex->GetRefCount(), vertexRefs);
    EXPECT_NO_THROW(merger.Run());
  }
  EXPECT_EQ(first_->GetRefCount(), edgeRefs);
  EXPECT_EQ(vertex->GetRefCount(), vertexRefs);
  EXPECT_EQ(StartOfSecond(), absorbed_);
  KyrOrxnullHooks::Reset();
}

// Every vertex pair is merged before the first edge pair, whatever the order of their adding.
// Two edges on one edge curve of the line y = 5 from one start vertex: the first ends at
// parameter 1, the second at a vertex of its own a few resolutions further. The pair of end
// vertices keeps the second edge's vertex, and the edge merge then keeps it too. Merged after
// the edges, the pair would find that vertex absorbed and be skipped, and the first edge would
// end at its own vertex.
TEST_F(KyrSerialMergerTest, VertexPairsMergedBeforeTheFirstEdgePair) {
  const double resolution = factory_.GetTolerance().GetResolution();
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 5, 0), KyrMathPoint(1, 5, 0));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
  auto edgeTo = [&](double end) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
    edge->SetCurve(curve, 1);
    KyrVqVertex* start = brep_.Vertex(KyrMathPoint(0, 5, 0));
    KyrVqVertex* stop = brep_.Vertex(KyrMathPoint(end, 5, 0));
    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(stop, 1);
    KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(end), curve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(stop->GetPoint())->AddPoint(p1);
    return edge;
  };
  KyrVqEdge* kept = edgeTo(1);
  KyrVqEdge* absorbed = edgeTo(1 + 3 * resolution);
  KyrVertex* unused = nullptr;
  KyrVertex* keptEnd = nullptr;
  KyrVertex* absorbedEnd = nullptr;
  kept->GetVertices(&unused, &keptEnd);
  absorbed->GetVertices(&unused, &absorbedEnd);
  ASSERT_NE(keptEnd, absorbedEnd) << "the second edge ends at a vertex of its own";
  {
    KyrSerialMerger merger(&factory_, configuration_, brep_.BodyItf(), nullptr);
    merger.AddEdgePair(dynamic_cast<KyrEdge*>(kept->GetInterface()),
                       dynamic_cast<KyrEdge*>(absorbed->GetInterface()), 0);
    merger.AddVertexPair(absorbedEnd, keptEnd);
    EXPECT_NO_THROW(merger.Run());
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrVertex* end = nullptr;
  kept->GetVertices(&unused, &end);
  EXPECT_EQ(end, absorbedEnd);
}

}  // namespace
