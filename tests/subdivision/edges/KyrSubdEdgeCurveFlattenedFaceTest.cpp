// The edge curve's mark of a flattened container face: the value goes to the carrier
// intersection edge its twin data hold, which changes its container face's flattened count; an
// edge curve without twin data, or with twin data and no carrier, changes nothing (the base
// edge refuses the call).

#include <gtest/gtest.h>

#include <ostream>

#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTestOwedMembers.h"

namespace {

struct Row {
  const char* name;
  bool twinData;   // the edge curve has twin data
  bool carrier;    // the twin data hold the intersection edge on the face as carrier
  int raiseTimes;  // calls with TRUE
  int lowerTimes;  // then calls with FALSE
  int flattened;   // the face's flattened count at the end
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrSubdEdgeCurveFlattenedFaceTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    edge_.SetContainerDimension(1);
    edge_.SetContainer(&face_);
  }
  void TearDown() override {
    if (KyrSubdTwinEdgeData* data = curve_.GetTwinData()) {
      data->SetInter(nullptr);
      delete data;
      curve_.SetTwinData(nullptr);
    }
    edge_.SetContainer(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSubdFaceSurface face_;
  KyrSubdIntersectionEdge edge_;
  KyrSubdEdgeCurve curve_;
};

TEST_P(KyrSubdEdgeCurveFlattenedFaceTest, Mark_ReachesTheCarriersFaceOrNothing) {
  const Row& row = GetParam();
  if (row.twinData) {
    curve_.SetTwinData(new KyrSubdTwinEdgeData(&curve_, 1));
    if (row.carrier) curve_.GetTwinData()->SetInter(&edge_);
  }
  ASSERT_EQ(face_.GetFlattened(), 0);
  for (int i = 0; i < row.raiseTimes; ++i) curve_.SetFlattenedContainerFace(KyrSubdBooleanTrue);
  for (int i = 0; i < row.lowerTimes; ++i) curve_.SetFlattenedContainerFace(KyrSubdBooleanFalse);
  EXPECT_EQ(face_.GetFlattened(), row.flattened);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdEdgeCurveFlattenedFaceTest,
    ::testing::Values(Row{"CarrierOnAFace_RaisedOnce", true, true, 1, 0, 1},
                      Row{"CarrierOnAFace_RaisedTwiceLoweredOnce", true, true, 2, 1, 1},
                      Row{"CarrierOnAFace_RaisedAndLowered", true, true, 1, 1, 0},
                      Row{"TwinDataWithoutCarrier", true, false, 2, 0, 0},
                      Row{"NoTwinData", false, false, 1, 0, 0}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
