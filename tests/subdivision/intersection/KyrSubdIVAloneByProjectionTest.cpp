// The closing of a vertex left alone on a free edge by projecting it along the edge onto the
// adjacent edge, at the corner of the open cube where the edge-curve search finds a piece. The
// report of the vertex and the vertex W made for it on the twin edge yields no edge there, so the
// two are coupled wire to wire, on a confusion along the bounding edge from the corner to the
// projection's limit. That limit stands a tenth of the resolution up the bounding edge, so W lies
// that far from the confusion's far end: the touch-down validation of the lay-down and sewing
// kinds (and of the projection with a threshold) refuses W under a threshold below that, and the
// projection kinds record it as the confusion's distance.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdIVSplitOnEdgesCornerFixture.h"

namespace {

// How far up the bounding edge the projection's limit of the vertex's model vertex stands.
constexpr double kLimitAt = 1e-7;

struct Row {
  const char* name;
  KyrSubdOperation operation;
  double threshold;
  int answer;       // of CloseAloneMissingByProjection
  double distance;  // recorded on the confusion W stands on (when kept)
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const Row kRows[] = {
    {"SewingRefusedWithoutThreshold", KyrSubdOperationSewing, 0.0, -1, 0.0},
    {"SewingKeptWithinTheThreshold", KyrSubdOperationSewing, 1e-3, 1, 0.0},
    {"LayDownRefusedWithoutThreshold", KyrSubdOperationPosage, 0.0, -1, 0.0},
    {"LayDownKeptWithinTheThreshold", KyrSubdOperationPosage, 1e-3, 1, 0.0},
    {"ProjectionWithoutThresholdNotValidatedButMeasured", KyrSubdOperationProjection, 0.0, 1,
     kLimitAt},
    {"ProjectionRefusedBelowItsThreshold", KyrSubdOperationProjection, 1e-8, -1, 0.0},
    {"ProjectionKeptWithinItsThresholdAndMeasured", KyrSubdOperationProjection, 1e-3, 1,
     kLimitAt},
    {"SmartProjectionNeverValidatedButMeasured", KyrSubdOperationSmartProjection, 0.0, 1,
     kLimitAt},
    {"BooleanNeitherValidatedNorMeasured", KyrSubdOperationIntersection, 0.0, 1, 0.0},
};

class KyrSubdIVAloneByProjectionTest : public KyrSubdIVSplitOnEdgesCornerTest,
                                       public ::testing::WithParamInterface<Row> {
 protected:
  // The limits of the projection belong to their model vertices as occurrences, so that a merge
  // of the vertex's model vertex carries them along.
  void ProjectNearTheCorner() {
    Project(kLimitAt);
    for (const int side : {1, -1}) {
      KyrSubdIntersectionVertex* limit = confused_->GetExtremityLimit(side);
      KyrVqVertex* model = limit->GetClass()->CastToVertex();
      limit->SetClass(nullptr);
      model->LinkOccurence(limit);
    }
  }
  // The confusion made along the bounding edge goes first, before the vertices it is limited by.
  void TearDown() override {
    if (made_.size() >= 2 && made_[0]->CastToConfusedEdge()) {
      KyrSubdIntersectionVertex* other = made_[1]->CastToIntersectionVertex();
      KyrSubdConfusedEdge* confusion = made_[0]->CastToConfusedEdge();
      other->UnlinkProjectionData(confusion);
      KyrVqEdge* model = confusion->GetClass()->CastToEdge();
      model->RemoveOccurence(confusion, 0);
      confusion->IsolateAndDelete();
      made_.erase(made_.begin());
    }
    KyrSubdIVSplitOnEdgesCornerTest::TearDown();
  }
  int Close(KyrSubdOperation operation, double threshold, KyrSubdIntersectionVertex*& other) {
    int answer = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = operation;
      parameters->_TouchDownThreshold = threshold;
      parameters->_CurrentShell = shell_;
      parameters->_ContainerBody = body_;
      answer = KyrSubdIntersectionVertex::CloseAloneMissingByProjection(vertex_, shell_, other);
      parameters->_ContainerBody = nullptr;
      parameters->_CurrentShell = nullptr;
    });
    return answer;
  }
  // The occurrences of the vertex's model vertex that the run made (the vertex standing for W on
  // the bounding edge among them), for the teardown.
  void KeepTheOthersOfTheModelVertex(KyrSubdIntersectionVertex* other) {
    KyrSubdArrayOccurenceP sharing;
    vertex_->GetVqVertex()->GetOccurences(sharing);
    for (int i = 0; i < sharing.GetCount(); ++i)
      if (sharing[i] != vertex_ && sharing[i] != other &&
          sharing[i] != static_cast<KyrSubdOccurence*>(confused_->GetExtremityLimit(1)) &&
          sharing[i] != static_cast<KyrSubdOccurence*>(confused_->GetExtremityLimit(-1)))
        made_.push_back(sharing[i]);
  }
};

}  // namespace

TEST_P(KyrSubdIVAloneByProjectionTest, NearTheCorner_TheKindDecidesValidationAndDistance) {
  const Row& row = GetParam();
  ProjectNearTheCorner();
  vertex_->SetPotentialMissing(KyrSubdBooleanFalse);
  KyrSubdIntersectionVertex* other = nullptr;
  ASSERT_EQ(Close(row.operation, row.threshold, other), row.answer);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(vertex_->GetPotentialMissing(), KyrSubdBooleanFalse);
  if (row.answer == -1) {
    // The refused W went with the confusion it stood on: the vertex is in no report ring, and
    // the model vertex holds no W any more.
    EXPECT_TRUE(vertex_->GetReport() == nullptr || vertex_->GetReport() == vertex_);
    KyrSubdArrayOccurenceP sharing;
    vertex_->GetVqVertex()->GetOccurences(sharing);
    for (int i = 0; i < sharing.GetCount(); ++i) {
      EXPECT_NE(sharing[i], static_cast<KyrSubdOccurence*>(other));
    }
    KeepTheOthersOfTheModelVertex(nullptr);
    return;
  }
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, vertex_);
  EXPECT_EQ(other->GetCarrier(), e2_);
  EXPECT_LT(PointOf(other).DistanceTo(kCorner), 1e-9);
  EXPECT_EQ(vertex_->GetReport(), other);
  EXPECT_EQ(other->GetReport(), vertex_);
  EXPECT_EQ(other->GetVqVertex(), vertex_->GetVqVertex());
  // The report stands on the confusion made along the bounding edge from the corner.
  KyrSubdArrayProjectionDataP* sources = other->GetProjectionSources();
  ASSERT_TRUE(sources && sources->GetCount() == 1);
  KyrSubdOccurence* projected = (*sources)[0]->GetConfusedEdge();
  KyrSubdConfusedEdge* confusion = projected ? projected->CastToConfusedEdge() : nullptr;
  ASSERT_NE(confusion, nullptr);
  EXPECT_NE(confusion, confused_);
  EXPECT_NEAR(confusion->GetDistance(), row.distance, 1e-12);
  vertex_->ClearReportRing();
  other->ClearReportRing();
  made_ = {confusion, other};
  KeepTheOthersOfTheModelVertex(other);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KyrSubdIVAloneByProjectionTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });
