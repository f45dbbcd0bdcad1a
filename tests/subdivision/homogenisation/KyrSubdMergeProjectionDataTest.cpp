// The merge of the projection records of one intersection edge into another: a moved confused
// edge's orientation against its projection is the product of its own and the merge's, unset
// when either is unset; below the cuttings-homogenisation level a record on the same container
// as a record held is always a duplicate and goes.

#include <gtest/gtest.h>

#include <algorithm>

#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdProjectionData.h"
#include "subdivision/homogenisation/KyrSubdConfusionHomogenizeFixture.h"

namespace {

class KyrSubdMergeProjectionDataTest : public KyrSubdConfusionHomogenizeTest {};

TEST_F(KyrSubdMergeProjectionDataTest, MovedRecord_OrientationIsTheProductUnlessUnset) {
  const KyrSubdBoolean kTrue = KyrSubdBooleanTrue, kFalse = KyrSubdBooleanFalse,
                       kUnset = KyrSubdBooleanUnset;
  struct Row {
    KyrSubdBoolean own, merge, after;
  };
  for (const Row& row :
       {Row{kTrue, kTrue, kTrue}, Row{kTrue, kFalse, kFalse}, Row{kFalse, kFalse, kTrue},
        Row{kFalse, kTrue, kFalse}, Row{kUnset, kTrue, kUnset}, Row{kUnset, kFalse, kUnset},
        Row{kTrue, kUnset, kUnset}, Row{kFalse, kUnset, kUnset}}) {
    SCOPED_TRACE(testing::Message() << row.own << " by " << row.merge);
    KyrSubdIntersectionEdge* kept = Partner(Zone(0.0, 1.0, KyrSubdBooleanTrue));
    KyrSubdIntersectionEdge* merged = Partner(Zone(0.0, 1.0, KyrSubdBooleanTrue));
    KyrSubdConfusedEdge* moving = Zone(0.2, 0.6, KyrSubdBooleanTrue);
    merged->LinkProjectionData(new KyrSubdProjectionData(nullptr, moving));
    moving->SetThisVsProjection(row.own);
    InSession([&] { kept->_MergeProjectionData(merged, row.merge, nullptr); });
    ASSERT_EQ(moving->GetProjectionResult(), kept);
    EXPECT_EQ(moving->GetThisVsProjection(), row.after);
    kept->UnlinkProjectionData(moving);
  }
}

// A record on the held record's carrier elsewhere moves from the level on; below it the same
// container is enough to make it a duplicate, and its confused edge goes.
TEST_F(KyrSubdMergeProjectionDataTest, BelowTheHomogenizeCuttingsLevel_SameContainerIsADuplicate) {
  for (bool below : {false, true}) {
    SCOPED_TRACE(below ? "below the level" : "at the level");
    if (below) {
      configuration_->SetOrxLevel("Orx_Versionning_Posage_HomogenizeCuttings",
                                  KyrOrxVersionLevel_Posage_HomogenizeCuttings - 1);
    }
    KyrSubdIntersectionEdge* kept = Partner(Zone(0.0, 1.0, KyrSubdBooleanTrue));
    KyrSubdIntersectionEdge* merged = Partner(Zone(0.0, 1.0, KyrSubdBooleanTrue));
    KyrSubdConfusedEdge* held = Zone(0.2, 0.6, KyrSubdBooleanTrue);
    auto* carrier = static_cast<KyrSubdEdgeCurve*>(held->GetContainer());
    KyrSubdConfusedEdge* moving =
        Zone(0.3, 0.7, KyrSubdBooleanTrue, nullptr, nullptr, KyrSubdBooleanTrue, carrier);
    if (below) {
      // The duplicate's limits are held back by their vertices, as its destruction asks.
      for (KyrSubdBoundingVertex* limit : {moving->GetStart(), moving->GetEnd()}) {
        KyrSubdIntersectionVertex* vertex = limit->CastToCLV()->GetLimit();
        KyrVqVertex* model = vertex->GetVqVertex();
        vertex->SetClass(nullptr);
        model->LinkOccurence(vertex);
        const bool start = limit == moving->GetStart();
        limit->SetOriVsEdge(start ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
        vertex->SetConfusionLimit(start ? 0 : 2, limit->CastToCLV());
      }
    }
    kept->LinkProjectionData(new KyrSubdProjectionData(nullptr, held));
    merged->LinkProjectionData(new KyrSubdProjectionData(nullptr, moving));
    InSession([&] { kept->_MergeProjectionData(merged, KyrSubdBooleanTrue, nullptr); });
    EXPECT_EQ(merged->GetProjectionSources(), nullptr);
    KyrSubdArrayProjectionDataP* sources = kept->GetProjectionSources();
    ASSERT_NE(sources, nullptr);
    ASSERT_EQ(sources->GetCount(), below ? 1 : 2);
    EXPECT_EQ((*sources)[0]->GetConfusedEdge(), held);
    if (below) {
      zones_.erase(std::find(zones_.begin(), zones_.end(), moving));
    } else {
      kept->UnlinkProjectionData(moving);
    }
    kept->UnlinkProjectionData(held);
  }
}

}  // namespace
