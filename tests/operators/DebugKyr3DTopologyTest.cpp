// The debugging utilities of the library.

#include <gtest/gtest.h>

#include "DebugKyr3DTopology.h"
#include "KyrSubdDebug.h"
#include "KyrTestOwedMembers.h"

namespace {

TEST(DebugKyr3DTopology, InitializeKyrSubdDebug_MakesTheEnginesDebugObjectOnce) {
  ForgetOwedMembersMet();
  KyrSubdDebugHooks::Reset();
  ASSERT_EQ(GetSubdDebug(0), nullptr);
  DebugKyr3DTopology::InitializeKyrSubdDebug();
  KyrSubdDebug* made = GetSubdDebug(0);
  EXPECT_NE(made, nullptr);
  DebugKyr3DTopology::InitializeKyrSubdDebug();
  EXPECT_EQ(GetSubdDebug(0), made) << "an existing object is kept";
  KyrSubdDebugHooks::Reset();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(DebugKyr3DTopology, ComputeGapsInBody_StopsAtTheMissingGapOperator) {
  double gap1 = -1, gap2 = -1;
  EXPECT_EQ(RunStopOf([&] {
              DebugKyr3DTopology::ComputeGapsInBody(nullptr, nullptr, nullptr, 1, 0, 0, 0.1, gap1,
                                                    gap2);
            }),
            "DebugKyr3DTopology::ComputeGapsInBody");
  EXPECT_EQ(gap1, -1);
  EXPECT_EQ(gap2, -1);
}

}  // namespace
