// The exported boolean utilities' own bodies.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "NewTopoProtectedUtilities.h"

namespace {

// A body is volumic when all its domains are of dimension 3: a closed cube is; a body without
// domain is not, nor one that holds a wire beside its lump.
TEST(NewTopoProtectedUtilitiesTest, IsVolumic_OnlyWhenEveryDomainIsAVolume) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep empty(factory);
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrTestBrep mixed(factory);
  mixed.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  mixed.MakeWire();
  struct Row {
    const char* name;
    KyrBody* body;
    unsigned char volumic;
  };
  for (const Row& row : {Row{"no domain", empty.BodyItf(), 0}, Row{"closed cube", cube.BodyItf(), 1},
                         Row{"lump and wire", mixed.BodyItf(), 0}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(NewTopoProtectedUtilities::IsVolumic(row.body), row.volumic);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
