// The status of a counted run of an extrusion-manifold creator: how the numbers of primitives
// and of recognised ones make the answer, and what an error of the run becomes.

#include <gtest/gtest.h>

#include <stdexcept>

#include "KyrExtrusionManifoldCreatorBase.h"
#include "KyrExtrusionManifoldCreatorStep.h"
#include "KyrNotYetBuilt.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpIntError.h"

namespace {
constexpr long kRefused = KyrExtrusionManifoldCreatorBase::kRefused;
constexpr long kFailure = KyrExtrusionManifoldCreatorBase::kFailure;

TEST(KyrExtrusionCreatorRunTest, CountsMakeTheStatus) {
  struct Case {
    int primitives;
    int recognised;
    long status;
  };
  const Case cases[] = {
      {0, 0, 0},         // nothing to recognise is a success
      {3, 3, 0},         // every primitive recognised
      {3, 1, kRefused},  // some recognised
      {3, 0, kFailure},  // none of at least one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.primitives << " primitives, " << c.recognised);
    const long status = KyrRunCountedExtrusionCreation([&](int& primitives, int& recognised) {
      primitives = c.primitives;
      recognised = c.recognised;
    });
    EXPECT_EQ(status, c.status);
  }
}

// A platform error is a failure even after some primitives were recognised and counted; a
// not-yet-built error and an error of another class go through.
TEST(KyrExtrusionCreatorRunTest, ErrorsOfTheRun) {
  ForgetOwedMembersMet();
  EXPECT_EQ(KyrRunCountedExtrusionCreation([](int& primitives, int& recognised) {
              primitives = 2;
              recognised = 2;
              KYR_THROW(KyrTopOpIntError(15, "TopOpIntBadTopology", "KyrTopologicalOperators"));
            }),
            kFailure);
  EXPECT_TRUE(NoOwedMemberMet());

  EXPECT_EQ(OwedMemberMetBy([] {
              KyrRunCountedExtrusionCreation(
                  [](int&, int&) { KYR_NOT_YET_BUILT("KyrTestCreator::Identify"); });
            }),
            "KyrTestCreator::Identify");

  EXPECT_THROW(KyrRunCountedExtrusionCreation([](int&, int&) { throw std::runtime_error("x"); }),
               std::runtime_error);
}
}  // namespace
