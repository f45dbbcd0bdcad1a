// The projection data that a bounding vertex lets go: the intersection vertices placed at it
// that limit no confusion.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"

namespace {

// Which of the vertices placed at the bounding vertex hold a confusion limit (in the corner
// given, -1 none), and which of them remain, by index.
struct CleanRow {
  const char* name;
  std::vector<int> corners;
  std::vector<int> kept;
};
void PrintTo(const CleanRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingVertexCleanProjectionTest : public ::testing::TestWithParam<CleanRow> {};

}  // namespace

// The vertices without confusion limit leave the contents and are freed, the indices closing up
// behind each; those holding a limit in any corner stay, in their order.
TEST_P(KyrSubdBoundingVertexCleanProjectionTest, CleanProjectionData_KeepsTheConfusionLimits) {
  ForgetOwedMembersMet();
  const CleanRow& row = GetParam();
  KyrSubdBoundingVertex at;
  std::vector<KyrSubdIntersectionVertex*> placed;
  std::vector<KyrSubdConfusionLimitVertex*> limits;
  for (int corner : row.corners) {
    auto* vertex = new KyrSubdIntersectionVertex;
    at.LinkIsoDimContent(vertex, 0);
    if (corner >= 0) {
      auto* limit = new KyrSubdConfusionLimitVertex;
      limit->SetLimit(vertex);
      vertex->ReplaceConfusionLimit(corner, limit);
      limits.push_back(limit);
    }
    placed.push_back(vertex);
  }
  at.CleanProjectionData();
  ASSERT_EQ(at.GetIsoDimContentsCount(), static_cast<int>(row.kept.size()));
  for (size_t i = 0; i < row.kept.size(); ++i) {
    EXPECT_EQ((*at.GetIsoDimContents())[static_cast<int>(i)], placed[row.kept[i]]) << i;
  }
  for (int index : row.kept) {
    KyrSubdIntersectionVertex* vertex = placed[index];
    vertex->UnlinkConfusionLimit(row.corners[index]);
    vertex->Isolate();
    delete vertex;
  }
  for (KyrSubdConfusionLimitVertex* limit : limits) delete limit;
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdBoundingVertexCleanProjectionTest,
    ::testing::Values(CleanRow{"EveryVertexLimitsAConfusion", {0, 3, 1}, {0, 1, 2}},
                      CleanRow{"NoneLimits", {-1, -1}, {}},
                      CleanRow{"TwoFreeInARowBetweenLimits", {2, -1, -1, 0}, {0, 3}},
                      CleanRow{"FreeFirstAndLast", {-1, 1, -1}, {1}}),
    [](const ::testing::TestParamInfo<CleanRow>& info) { return std::string(info.param.name); });
