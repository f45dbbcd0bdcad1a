// The merge of the model vertices after two limit vertices were homogenised: each limit bounds a
// confused edge whose projection result is an intersection edge; the bounding vertices of those
// edges that correspond to the limits (the projected vertices) have twins across, standing on
// vertices of different model vertices on edges of different model edges. The projected
// vertices' model vertices are merged, except under the lay-down with a session gap above a
// hundred resolutions for projected vertices farther apart than that.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"

namespace {

class KyrSubdIVMergeAfterHomogenizationTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    Clear();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Everything made for one case goes.
  void Clear() {
    for (KyrSubdConfusedEdge* confused : confused_) {
      confused->SetProjectionResult(nullptr);
      std::vector<KyrSubdOccurence*> dead = {confused, confused->GetExtremityLimit(1),
                                             confused->GetExtremityLimit(-1)};
      for (KyrSubdOccurence* occurrence : dead) occurrence->Isolate();
      for (KyrSubdOccurence* occurrence : dead)
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
    for (KyrSubdIntersectionEdge* result : results_) {
      result->GetStart()->GetTwinData()->SetInter(nullptr);
      if (KyrVqVertex* model = result->GetStart()->GetVqVertex())
        model->RemoveOccurence(result->GetStart(), 0);
      result->GetStart()->SetClass(nullptr);
      result->GetEnd()->SetClass(nullptr);
      result->IsolateAndDelete();
    }
    ReleaseVertices();
    for (KyrSubdEdgeCurve* carrier : carriers_) {
      carrier->GetStart()->SetClass(nullptr);
      carrier->SetClass(nullptr);
      carrier->IsolateAndDelete();
    }
    confused_.clear();
    results_.clear();
    carriers_.clear();
  }
  // Runs `f` in a subdivision session of operation `kind` whose gap is `gap`.
  template <typename F>
  void InSessionOf(KyrSubdOperation kind, double gap, F f) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = kind;
      parameters->_MinimalGap = gap;
      f();
    });
  }
  // A limit vertex at `t` on the line, bounding a confused edge whose projection result is an
  // intersection edge starting at `projectedAt`; the twin of that start stands on the start of
  // an edge of its own, on a model vertex and a model edge of their own. Answers the limit and,
  // in `projected`, the projected vertex.
  KyrSubdIntersectionVertex* Limit(double t, double projectedAt,
                                   KyrSubdBoundingVertex*& projected) {
    auto* carrier = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    carrier->SetClass(ModelEdge());
    carrier->GetStart()->SetClass(ModelVertex());
    carriers_.push_back(carrier);
    KyrSubdIntersectionVertex* twin = Vertex(carrier, 1, 0.0);
    auto* result = new KyrSubdIntersectionEdge(pline_, Point(projectedAt), Point(projectedAt + 0.1));
    results_.push_back(result);
    projected = result->GetStart();
    ModelVertex()->LinkOccurence(projected);
    result->GetEnd()->SetClass(ModelVertex());
    projected->CreateTwinData();
    projected->GetTwinData()->SetInter(twin);
    auto* confused = new KyrSubdConfusedEdge(pline_, Point(t), Point(t + 0.1), KyrSubdBooleanTrue);
    confused->SetOriVsClass(KyrSubdBooleanTrue);
    confused->SetProjectionResult(result);
    confused_.push_back(confused);
    return confused->GetExtremityLimit(1);
  }

  std::vector<KyrSubdEdgeCurve*> carriers_;
  std::vector<KyrSubdIntersectionEdge*> results_;
  std::vector<KyrSubdConfusedEdge*> confused_;
};

}  // namespace

TEST_F(KyrSubdIVMergeAfterHomogenizationTest, LayDownWithALargeGap_FarProjectionsKeepTheirOwn) {
  const double r = factory_.GetResolution();
  struct Row {
    const char* name;
    KyrSubdOperation kind;
    double gap;    // the session's gap, in resolutions
    double apart;  // between the projected vertices, in resolutions
    bool merged;
  };
  const Row rows[] = {
      {"lay-down, large gap, far apart", KyrSubdOperationPosage, 200, 400, false},
      {"lay-down, large gap, near", KyrSubdOperationPosage, 200, 50, true},
      {"lay-down, small gap, far apart", KyrSubdOperationPosage, 50, 400, true},
      {"sewing, large gap, far apart", KyrSubdOperationSewing, 200, 400, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdBoundingVertex* pa = nullptr;
    KyrSubdBoundingVertex* pb = nullptr;
    // The line runs 10 long over its parameters 0 to 1.
    KyrSubdIntersectionVertex* a = Limit(0.3, 0.5, pa);
    KyrSubdIntersectionVertex* b = Limit(0.3, 0.5 + row.apart * r / 10.0, pb);
    ASSERT_NE(pa->GetVqVertex(), pb->GetVqVertex());
    InSessionOf(row.kind, row.gap * r,
                [&] { KyrSubdIntersectionVertex::MergeCellsAfterHomogenization(a, b); });
    EXPECT_EQ(pa->GetVqVertex() == pb->GetVqVertex(), row.merged);
    Clear();
  }
}
