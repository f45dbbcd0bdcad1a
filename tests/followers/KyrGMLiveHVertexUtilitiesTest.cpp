// The specific parameters of fillet H-vertices compared: ratios of the same kind, the reversed
// reading that only H-vertices of different kinds get, and a null H-vertex.

#include <string>

#include "KyrError.h"
#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrGMLiveHVertexUtilities.h"
#include "KyrDistanceHVertex.h"
#include "KyrIntersectionHVertex.h"
#include "KyrRatioHVertex.h"
#include "KyrTestOwedMembers.h"

namespace {

struct RatioRow {
  const char* label;
  double a, b;
  bool reversed;
  bool same;
};

void PrintTo(const RatioRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveHVertexRatios : public KyrGMLiveFollowerTest,
                               public ::testing::WithParamInterface<RatioRow> {};

TEST_P(KyrGMLiveHVertexRatios, SameSpecificParameter) {
  const RatioRow& row = GetParam();
  KyrRatioHVertex* a = live_->CreateRatioHVertex();
  KyrRatioHVertex* b = live_->CreateRatioHVertex();
  ASSERT_EQ(a->SetRatio(row.a), 0);
  ASSERT_EQ(b->SetRatio(row.b), 0);
  EXPECT_EQ(KyrGMLiveHVertexUtilities::HaveSameSpecificParam(a, b, &geoFactory_, row.reversed),
            row.same);
  EXPECT_EQ(KyrGMLiveHVertexUtilities::HaveSameSpecificParam(a, b, nullptr, row.reversed),
            row.same);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, KyrGMLiveHVertexRatios,
    ::testing::Values(RatioRow{"Equal", 0.3, 0.3, false, true},
                      RatioRow{"EqualWithinTheResolution", 0.3, 0.3 + 1e-9, false, true},
                      RatioRow{"Different", 0.3, 0.5, false, false},
                      RatioRow{"MirroredWithoutTheFlag", 0.3, 0.7, false, false},
                      RatioRow{"MirroredWithTheFlag_SameKindIsNotReversed", 0.3, 0.7, true, false},
                      RatioRow{"EqualWithTheFlag", 0.4, 0.4, true, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(KyrGMLiveFollowerTest, HVertices_DifferentKindsAndNulls) {
  KyrRatioHVertex* ratio = live_->CreateRatioHVertex();
  ASSERT_EQ(ratio->SetRatio(1.0), 0);
  KyrHVertex* distance = live_->CreateDistanceHVertex();
  ASSERT_NE(distance, nullptr);
  // Of different kinds, p and q are 0: 1 - 0 is not 0, even with the flag.
  EXPECT_FALSE(KyrGMLiveHVertexUtilities::HaveSameSpecificParam(ratio, distance, nullptr, false));
  EXPECT_FALSE(KyrGMLiveHVertexUtilities::HaveSameSpecificParam(ratio, distance, nullptr, true));
  EXPECT_THROW(KyrGMLiveHVertexUtilities::HaveSameSpecificParam(nullptr, ratio, nullptr, true),
               KyrError);
}

// Two intersection H-vertices, which carry no parameter and no side, are alike; against a ratio
// H-vertex, one is of another kind.
TEST_F(KyrGMLiveFollowerTest, IntersectionHVertices_AlikeWithEachOtherOnly) {
  ForgetOwedMembersMet();
  KyrHVertex* first = live_->CreateIntersectionHVertex();
  KyrHVertex* second = live_->CreateIntersectionHVertex();
  KyrRatioHVertex* ratio = live_->CreateRatioHVertex();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(ratio->SetRatio(1.0), 0);
  for (bool reversed : {false, true}) {
    EXPECT_TRUE(KyrGMLiveHVertexUtilities::HaveSameSpecificParam(first, second, nullptr, reversed));
    EXPECT_FALSE(KyrGMLiveHVertexUtilities::HaveSameSpecificParam(first, ratio, nullptr, reversed));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
