// The members of persistent bodies that wait for the journal machinery stop at their own
// names, so that a caller learns which member is owed.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "KyrPersistentTestFixture.h"

namespace {

// Runs a call on a persistent body built from a closed cube and checks which owed member it stops
// at. Each case pairs the call with the expected text, and the single test body serves whatever
// cases are listed at the end.
struct OwedCase {
  // Also becomes the test's name suffix, so it must be unique and hold only characters googletest
  // accepts there, such as letters and digits.
  const char* name;
  // Compared whole, including the bracketed note.
  const char* member;
  std::function<void(KyrPersistentBody*, const KyrAutoBaseThreadContext&)> call;
};
// Found by googletest through argument-dependent lookup, so a failure shows the case name instead
// of raw bytes.
void PrintTo(const OwedCase& c, std::ostream* os) { *os << c.name; }

class KyrPersistentOwedMembers : public KyrPersistentTest,
                                 public ::testing::WithParamInterface<OwedCase> {};

TEST_P(KyrPersistentOwedMembers, StopsAtItsOwnName) {
  brep_.MakeClosedCube();
  KyrPersistentBody* pb =
      factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, true, true);
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(OwedMemberMetBy([&] { GetParam().call(pb, context_); }), GetParam().member);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrPersistentOwedMembers,
    ::testing::Values(OwedCase{"FatVertexFreeBody",
                               "KyrPersistentUtilities::CleanFatVertices (points of the edge "
                               "ends)",
                               [](KyrPersistentBody* pb, const KyrAutoBaseThreadContext& ctx) {
                                 // Building the shell is inside the measured call too, so a stop
                                 // there would be reported under its own name and fail the
                                 // comparison.
                                 KyrListPtrKyrPersistentShell shells;
                                 shells.Append(pb->CreatePersistentShell(ctx, false));
                                 pb->CreateFatVertexFreeBody(ctx, shells, false);
                               }}),
    [](const ::testing::TestParamInfo<OwedCase>& info) { return info.param.name; });

}  // namespace
