// A loop's answer to a limits request: it reads the state of its cached box and changes nothing,
// for the kind that asks about that box as for any other.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxLimitsRequest.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

TEST(KyrVqLoopLimitsRequest, DoLimitsRequest_ChangesNothingForAnyKind) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face).front();
  auto streamable = [loop] {
    KyrSurLimits limits;
    KyrSurface* surface = nullptr;
    int mode = 0;
    KyrMathBox box;
    return loop->HasStreamableBox(limits, surface, mode, box);
  };
  const bool before = streamable();
  const int uses = loop->GetNbCellUses();
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  for (int kind : {2, 0, 1, 3}) {
    SCOPED_TRACE(kind);
    KyrOrxLimitsRequest request(kind);
    loop->DoLimitsRequest(request, nullptr);
    EXPECT_EQ(streamable(), before);
    EXPECT_EQ(loop->GetNbCellUses(), uses);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
