// The radius of fillet faces measured from their geometry: the round of radius 2 between the
// side y = 10 and the top z = 10 of a box edge, sampled across its sections.

#include <gtest/gtest.h>

#include "KyrGMLiveFilletUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRoundedBoxEdge.h"

namespace {

using kyr_test::RoundedBoxEdge;

TEST(KyrFilletEvaluateRadius, ARoundOfRadiusTwoAcrossItsSections) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrTestBrep brep(factory);
  const RoundedBoxEdge edge(factory, brep);
  KyrFace* face = edge.roundFace;
  ASSERT_NE(face, nullptr);
  KyrGMLiveFilletUtilities utilities(&configuration);
  const KyrListPtrKyrEdge noTracks[2];
  struct Row {
    const char* name;
    int isopar;
    long status;
  };
  // Across the first parameter the sections are straight lines along the spine: no radius.
  for (const Row& row : {Row{"acrossTheSecondParameter", 1, 0},
                         Row{"alongTheSpine", 2, static_cast<long>(0x80004005L)}}) {
    SCOPED_TRACE(row.name);
    int isopar = row.isopar;
    double minimum = -7.0, maximum = -7.0;
    EXPECT_EQ(utilities.EvaluateRadius(face, noTracks, 0, isopar, minimum, maximum), row.status);
    EXPECT_EQ(isopar, row.isopar);
    if (row.status == 0) {
      EXPECT_NEAR(minimum, 2.0, 1e-6);
      EXPECT_NEAR(maximum, 2.0, 1e-6);
    } else {
      EXPECT_EQ(minimum, -7.0) << "nothing written";
    }
  }
  int unknown = 0;
  double minimum = -7.0, maximum = -7.0;
  EXPECT_EQ(utilities.EvaluateRadius(nullptr, noTracks, 0, unknown, minimum, maximum),
            static_cast<long>(0x80004005L));
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
