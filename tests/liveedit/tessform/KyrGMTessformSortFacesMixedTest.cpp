// Chains of faces around a face with both a smooth and a sharp neighbour: the sides of a prism
// whose bottom is two coplanar faces.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPrism.h"

namespace {

// The prism over (0, 0), (1, 0), (2, 0), (2, 1), (0, 1): side 0 (z = 0, x in [0, 1]) and side 1
// (z = 0, x in [1, 2]) are coplanar; side 2 is x = 2, side 3 z = 1, side 4 x = 0; the caps
// y = 0 (5) and y = 1 (6).
struct MixedRow {
  const char* name;
  std::vector<int> given;
  std::vector<int> chained;
  int closed;
};
void PrintTo(const MixedRow& row, std::ostream* out) { *out << row.name; }

class KyrGMTessformSortFacesMixedTest : public ::testing::TestWithParam<MixedRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { configuration_->Release(); }

  KyrTestPrism prism_{{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
};

TEST_P(KyrGMTessformSortFacesMixedTest, SmoothNeighbourFirstElseTheLastSharpOne) {
  const MixedRow& row = GetParam();
  KyrListPtrKyrFace faces;
  for (int i : row.given) faces.Append(prism_.Face(static_cast<size_t>(i)));
  int closed = -1;
  EXPECT_EQ(KyrGMTessformUtilities::SortFaces(faces, closed, configuration_), 0);
  std::vector<int> numbers;
  for (KyrFace* face : faces)
    for (int i = 0; i < prism_.Count(); ++i)
      if (prism_.Face(static_cast<size_t>(i)) == face) numbers.push_back(i);
  EXPECT_EQ(numbers, row.chained);
  EXPECT_EQ(closed, row.closed);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMTessformSortFacesMixedTest,
    ::testing::Values(
        // From side 1 the coplanar side 0 is taken whether the sharp side 2 comes before it
        // in the list (a first-neighbour rule would take side 2) or after it (a last-neighbour
        // rule would); side 0 has no neighbour left, and the backward growth from side 1 takes
        // side 2.
        MixedRow{"SmoothAfterSharp", {1, 2, 0}, {2, 1, 0}, 0},
        MixedRow{"SmoothBeforeSharp", {1, 0, 2}, {2, 1, 0}, 0},
        // From side 1 only sharp neighbours: the last of them in list order (the cap y = 0),
        // then side 2, then the other cap, which touches side 1: a closed chain.
        MixedRow{"LastSharpNeighbour", {1, 6, 2, 5}, {1, 5, 2, 6}, 1}),
    [](const ::testing::TestParamInfo<MixedRow>& info) { return info.param.name; });

}  // namespace
