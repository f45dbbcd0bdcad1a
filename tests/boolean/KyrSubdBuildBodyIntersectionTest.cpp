// The intersection body of the pieces of a simplified compatible: its refusal of three empty
// arrays.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdIntersectBodies.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"

namespace {

// With no multi-volume in any array there is nothing to intersect: the engine's internal error,
// and the session's body and the factory are left as they were.
TEST(KyrSubdBuildBodyIntersectionTest, ThreeEmptyArrays_RefusedAndNothingMade) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const int objects = factory.Size();
  KyrSubdArrayOccurenceP first, second, third;
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep.Body();
    code = KyrTestModel::SubdCodeOf([&] { KyrSubdBuildBodyIntersection(first, second, third); });
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(brep.Body()->GetNbDomains(), 0);
  EXPECT_EQ(factory.Size(), objects);
  EXPECT_TRUE(NoOwedMemberMet());
  ::SetFactory(nullptr);
}

}  // namespace
