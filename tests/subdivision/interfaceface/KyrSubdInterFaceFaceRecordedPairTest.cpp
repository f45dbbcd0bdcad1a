// The side from which the one confused face of two faces with a recorded surface pair is
// relimited: the closed-surface rule takes a cone first, unless the other surface closes in
// both directions; otherwise the face with fewer edges is face 2's partner.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCone.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrTestModel.h"
#include "KyrTorus.h"

using KyrTestModel::SubdCodeOf;

namespace {

enum Kind { kPlane, kCone, kSphere, kTorus };

// One case of the rule, with the edge counts given as plain numbers, so no face has to be built.
// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct PairRow {
  const char* name;
  Kind first, second;
  int edges1, edges2;
  bool older;  // below the closed-surface level
  bool fromFace2;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of PairRow;
// without it a failing row prints as raw bytes.
void PrintTo(const PairRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdInterFaceFaceRecordedPairTest : public ::testing::TestWithParam<PairRow> {
 protected:
  KyrSurface* Make(Kind kind) {
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathDirection z(0, 0, 1);
    switch (kind) {
      case kPlane:
        return factory_.CreatePlane(origin, z);
      case kCone:
        return factory_.CreateCone(origin, z, 1.0, 0.5);
      case kSphere:
        return factory_.CreateSphere(origin, 1.0);
      case kTorus:
        return factory_.CreateTorus(origin, z, 3.0, 1.0);
    }
    // Reached only by a value outside the enum; the null then stops the test at its ASSERT_NE.
    return nullptr;
  }
  // GoogleTest builds a new fixture for each row, so no surface is shared between rows.
  KyrGeoFactory factory_;
};

}  // namespace

TEST_P(KyrSubdInterFaceFaceRecordedPairTest, RelimitsRecordedPairFromFace2_AsTheRulesSay) {
  const PairRow& row = GetParam();
  KyrSurface* first = Make(row.first);
  KyrSurface* second = Make(row.second);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The two levels lie on either side of the threshold: one less is the last level without the
  // closed-surface rule.
  const int level = row.older ? KyrOrxVersionLevel_Compatible_ClosedSurfacePriority - 1
                              : KyrOrxVersionLevel_Compatible_ClosedSurfacePriority;
  EXPECT_EQ(KyrSubdInterFaceFace::RelimitsRecordedPairFromFace2(first, second, row.edges1,
                                                                row.edges2, level),
            row.fromFace2);
}

// Rows work in contrast. With 6 and 4 edges the count alone gives false, as for two planes, so
// true for a cone against a plane can only come from the cone rule, and the same input at the
// older level falls back to false. Equal counts give false: face 1 needs strictly fewer edges.
INSTANTIATE_TEST_SUITE_P(
    Pairs, KyrSubdInterFaceFaceRecordedPairTest,
    ::testing::Values(PairRow{"FewerEdgesOnFace1", kPlane, kPlane, 4, 6, false, true},
                      PairRow{"MoreEdgesOnFace1", kPlane, kPlane, 6, 4, false, false},
                      PairRow{"EqualEdges", kPlane, kPlane, 4, 4, false, false},
                      PairRow{"ConeOnFace1GoesFirst", kCone, kPlane, 6, 4, false, true},
                      PairRow{"ConeOnFace2StaysOrdinary", kPlane, kCone, 4, 6, false, false},
                      PairRow{"ConeAgainstASphereClosedOneWay", kCone, kSphere, 6, 4, false, true},
                      PairRow{"ConeAgainstATorusClosedBothWays", kCone, kTorus, 6, 4, false, false},
                      PairRow{"TorusAgainstAConeByEdges", kTorus, kCone, 4, 6, false, true},
                      PairRow{"TwoConesByEdges", kCone, kCone, 6, 4, false, false},
                      PairRow{"OlderLevelByEdges", kCone, kPlane, 6, 4, true, false}),
    [](const ::testing::TestParamInfo<PairRow>& info) { return std::string(info.param.name); });

// Counts 1 and 2 would satisfy the edge comparison, so the error code shows that null surfaces
// raise instead of falling through to it.
TEST(KyrSubdInterFaceFaceRecordedPair, RelimitsRecordedPairFromFace2_NeedsBothSurfaces) {
  EXPECT_EQ(SubdCodeOf([] {
              KyrSubdInterFaceFace::RelimitsRecordedPairFromFace2(nullptr, nullptr, 1, 2, 0);
            }),
            0x2000du);
}
