// A piece repositioned on a coupling merged curve (its end away from the curve's near end takes
// the far end's model vertex) and a piece flattened onto the curve (the curve takes over its
// zones of confusion).

#include <gtest/gtest.h>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdIERepositionCouplingTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* edge : edges_) {
      KyrSubdBoundingVertex* ends[2] = {edge->GetStart(), edge->GetEnd()};
      for (KyrSubdBoundingVertex* end : ends)
        if (KyrVqCell* model = end->GetClass()) model->RemoveOccurence(end, 0);
      delete edge;
      // No model vertex lists the ends any more: they go with their edge.
      for (KyrSubdBoundingVertex* end : ends) {
        KyrSubdOccurence* occurrence = end;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
    }
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // An intersection edge from `a` to `b` along the line, its ends on the model vertices given.
  KyrSubdIntersectionEdge* Edge(double a, double b, KyrVqVertex* start, KyrVqVertex* end) {
    auto* edge = new KyrSubdIntersectionEdge(pline_, Point(a), Point(b));
    start->LinkOccurence(edge->GetStart());
    end->LinkOccurence(edge->GetEnd());
    edges_.push_back(edge);
    return edge;
  }
  std::vector<KyrSubdIntersectionEdge*> edges_;
};

}  // namespace

// The merged curve runs from N to F. A piece from N to X ends at F once repositioned (X merged
// into F), whichever way it runs; a piece already at F is left alone; a piece with no end at N
// cannot say which end goes, and is refused.
TEST_F(KyrSubdIERepositionCouplingTest, RepositionOnCoupling_TheFarEndTakesTheFarModelVertex) {
  struct Row {
    const char* name;
    bool reversed;    // the piece runs from X to N
    bool alreadyFar;  // X is F already
    bool offNear;     // the piece does not touch N
    bool refused;
  };
  const Row rows[] = {{"from the near end", false, false, false, false},
                      {"towards the near end", true, false, false, false},
                      {"already at the far end", false, true, false, false},
                      {"off the near end", false, false, true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqVertex* n = ModelVertex();
    KyrVqVertex* f = ModelVertex();
    KyrSubdIntersectionEdge* merged = Edge(0.2, 0.8, n, f);
    KyrVqVertex* x = row.alreadyFar ? f : ModelVertex();
    KyrVqVertex* from = row.offNear ? ModelVertex() : n;
    KyrSubdIntersectionEdge* piece =
        row.reversed ? Edge(0.79, 0.2, x, from) : Edge(0.2, 0.79, from, x);
    KyrSubdBoundingVertex* moved = row.reversed ? piece->GetStart() : piece->GetEnd();
    KyrSubdBoundingVertex* kept = row.reversed ? piece->GetEnd() : piece->GetStart();
    unsigned code = 0;
    InSession([&] {
      code = SubdCodeOf([&] { piece->RepositionOnCoupling(merged, merged->GetEnd()); });
    });
    if (row.refused) {
      EXPECT_EQ(code, kAbort);
      EXPECT_EQ(moved->GetClass(), x);
      continue;
    }
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(moved->GetClass(), merged->GetEnd()->GetClass());
    EXPECT_EQ(kept->GetClass(), merged->GetStart()->GetClass());
    EXPECT_NE(kept->GetClass(), moved->GetClass());
  }
  KyrSubdIntersectionEdge* merged = Edge(0.2, 0.8, ModelVertex(), ModelVertex());
  EXPECT_EQ(SubdCodeOf([&] { merged->RepositionOnCoupling(nullptr, merged->GetEnd()); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { merged->RepositionOnCoupling(merged, nullptr); }), kAbort);
}

// The piece's zones of confusion go to the merged curve, at the corner they had; a piece
// without any leaves the curve as it was; no piece is refused.
TEST_F(KyrSubdIERepositionCouplingTest, FlattenOnCoupling_TheCurveTakesThePiecesConfusionLimits) {
  KyrSubdIntersectionEdge* merged = Edge(0.2, 0.8, ModelVertex(), ModelVertex());
  KyrSubdIntersectionEdge* plain = Edge(0.2, 0.5, ModelVertex(), ModelVertex());
  merged->FlattenOnCoupling(plain);
  EXPECT_EQ(merged->HasConfusionLimit(), KyrSubdBooleanFalse);
  KyrSubdIntersectionEdge* piece = Edge(0.2, 0.79, ModelVertex(), ModelVertex());
  KyrSubdConfusionLimitEdge limit;
  limit.SetOriVsClass(KyrSubdBooleanTrue);
  merged->SetOriVsClass(KyrSubdBooleanTrue);
  piece->LinkConfusionLimit(2, &limit);
  merged->FlattenOnCoupling(piece);
  EXPECT_EQ(piece->HasConfusionLimit(), KyrSubdBooleanFalse);
  EXPECT_EQ(merged->HasConfusionLimit(), KyrSubdBooleanTrue);
  EXPECT_EQ(merged->GetConfusionLimit(2), &limit);
  merged->DetachConfusionLimit(2);
  EXPECT_EQ(SubdCodeOf([&] { merged->FlattenOnCoupling(nullptr); }), kAbort);
}
