// What the ends of a cutting that leads nowhere say when the cutting's model edge goes: which
// intersection vertices at its model vertices go with it (a vertex that only this model edge's
// cuts hold) and which stay (one that bounds a zone of confusion, or that a cut of another model
// edge ends on), and which model edges of the operands around its ends are to be reported again
// (those of the edge holding an end, or of the two edges meeting at the vertex it lies on; the
// ends of a confusion are its limits' vertices).

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrSubdImpasseEndsTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* edge : cuts_) {
      if (KyrVqEdge* model = edge->GetVqEdge()) model->RemoveOccurence(edge, 0);
      edge->IsolateAndDelete();
    }
    TearDownEdge();
    for (KyrSubdEdgeCurve* carrier : carriers_) {
      if (KyrVqEdge* model = carrier->GetVqEdge()) model->RemoveOccurence(carrier, 0);
      carrier->IsolateAndDelete();
    }
  }

  // A cut on `model` whose start is a bounding vertex of its own.
  KyrSubdIntersectionEdge* Cut(KyrVqEdge* model) {
    auto* edge = new KyrSubdIntersectionEdge();
    model->LinkOccurence(edge);
    edge->LinkStart(new KyrSubdBoundingVertex(1));
    edge->LinkEnd(new KyrSubdBoundingVertex(1));
    cuts_.push_back(edge);
    return edge;
  }
  // An edge curve along the line on a model edge of its own.
  KyrSubdEdgeCurve* Carrier() {
    auto* carrier = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    ModelEdge()->LinkOccurence(carrier);
    carriers_.push_back(carrier);
    return carrier;
  }

  std::vector<KyrSubdIntersectionEdge*> cuts_;
  std::vector<KyrSubdEdgeCurve*> carriers_;
};

}  // namespace

// An intersection vertex goes with the model edge unless something else still needs it: a limit
// of a confusion at one of its corners, or a bounding link to the end of a cut of another model
// edge (that end answers for the model vertex itself). Links to the ends of the model edge's own
// cuts, or to vertices of operand edges, keep nothing.
TEST_F(KyrSubdImpasseEndsTest, AppendIfOnEdgeOfClass_AVertexOnlyTheModelEdgeHoldsGoesWithIt) {
  enum Link { kNone, kOwnCut, kOtherCut, kOperandEdge };
  struct Row {
    const char* name;
    bool withModelEdge;
    bool withLimit;
    Link link;
    bool collected;
  };
  const Row rows[] = {
      {"no model edge", false, false, kNone, false},
      {"free", true, false, kNone, true},
      {"a corner limit", true, true, kNone, false},
      {"the end of a cut of the model edge", true, false, kOwnCut, true},
      {"the end of a cut of another model edge", true, false, kOtherCut, false},
      {"a vertex of an operand edge", true, false, kOperandEdge, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqEdge* model = ModelEdge();
    KyrSubdIntersectionVertex* vertex = Linked(0.4);
    KyrSubdConfusionLimitVertex limit;
    if (row.withLimit) vertex->ReplaceConfusionLimit(0, &limit);
    KyrSubdBoundingVertex* end = nullptr;
    if (row.link == kOwnCut) end = Cut(model)->GetStart();
    if (row.link == kOtherCut) end = Cut(ModelEdge())->GetStart();
    if (row.link == kOperandEdge) end = Carrier()->GetStart();
    if (end) vertex->SetBoundingLink(1, end);
    KyrSubdArrayBoundingVertexP bounding;
    KyrSubdArrayIntersectionVertexP collected;
    const KyrSubdBoolean answer =
        vertex->AppendIfOnEdgeOfClass(row.withModelEdge ? model : nullptr, &bounding, &collected);
    EXPECT_EQ(answer, row.collected ? KyrSubdBooleanFalse : static_cast<KyrSubdBoolean>(0));
    EXPECT_EQ(collected.GetCount(), row.collected ? 1 : 0);
    EXPECT_EQ(bounding.GetCount(), 0);
    vertex->SetBoundingLink(1, nullptr);
    if (row.withLimit) vertex->ReplaceConfusionLimit(0, nullptr);
  }
  KyrSubdArrayBoundingVertexP bounding;
  EXPECT_THROW(Linked(0.5)->AppendIfOnEdgeOfClass(ModelEdge(), &bounding, nullptr),
               KyrSubdInternalError);
}

// A cut whose partner is a confused edge hands the list to the intersection vertices of the
// confusion's limits: each adds the model edge it lies inside once, marked to be reported again.
// A partner of another kind adds nothing.
TEST_F(KyrSubdImpasseEndsTest, ApplyToEndVertices_TheConfusionsLimitsGiveTheirContainers) {
  KyrSubdEdgeCurve* carrier = Carrier();
  KyrVqEdge* held = carrier->GetVqEdge();
  auto* zone = new KyrSubdConfusedEdge();
  carrier->LinkIsoDimContent(zone, 0);
  auto* start = new KyrSubdConfusionLimitVertex();
  auto* end = new KyrSubdConfusionLimitVertex();
  zone->LinkStart(start);
  zone->LinkEnd(end);
  start->SetLimit(Vertex(carrier, 7, 0.2));
  end->SetLimit(Vertex(carrier, 7, 0.6));
  KyrSubdIntersectionEdge* cut = Cut(ModelEdge());
  cut->SetConfusedEdge(zone);
  zone->SetConfusedEdge(cut);
  held->SetReportDone(1);

  KyrSubdArrayVqEdgeP edges;
  cut->ApplyToEndVertices(&edges);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(edges.GetCount(), 1);
  EXPECT_EQ(edges[0], held);
  EXPECT_EQ(held->GetReportDone(), -1);

  // An edge curve as partner holds no limits.
  KyrSubdEdgeCurve* other = Carrier();
  zone->SetConfusedEdge(nullptr);
  cut->SetConfusedEdge(other);
  KyrSubdArrayVqEdgeP none;
  cut->ApplyToEndVertices(&none);
  EXPECT_EQ(none.GetCount(), 0);
  cut->SetConfusedEdge(nullptr);
  start->SetLimit(nullptr);
  end->SetLimit(nullptr);
  carrier->UnlinkIsoDimContent(zone, 0);
  zone->IsolateAndDelete();
}

// A vertex of a cut lying on a vertex of an operand hands the list to that vertex, which adds the
// model edges of the two loop edges meeting there, each once and marked to be reported again.
TEST_F(KyrSubdImpasseEndsTest, CollectContainerEdges_OnAVertex_TheTwoEdgesMeetingThere) {
  KyrSubdEdgeCurve* before = Carrier();
  KyrSubdEdgeCurve* after = Carrier();
  before->GetStart()->SetAdjacentVertex(after->GetEnd());
  KyrSubdIntersectionVertex* vertex = Vertex(before, 1, 0.0);
  KyrSubdArrayVqEdgeP edges;
  vertex->CollectContainerEdges(&edges);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(edges.GetCount(), 2);
  EXPECT_EQ(edges[0], before->GetVqEdge());
  EXPECT_EQ(edges[1], after->GetVqEdge());
  for (KyrSubdEdgeCurve* edge : {before, after}) EXPECT_EQ(edge->GetVqEdge()->GetReportDone(), -1);
  // Asked again, the list keeps one entry per model edge.
  vertex->CollectContainerEdges(&edges);
  EXPECT_EQ(edges.GetCount(), 2);
  before->GetStart()->SetAdjacentVertex(nullptr);
}
