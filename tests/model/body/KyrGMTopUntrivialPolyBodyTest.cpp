// The non-trivial connectivity bridge asked about a body of another library (a polyhedral body):
// no record, the list given back empty, and no detected cell.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGMTopUntrivialBridge.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPolyBody.h"
#include "KyrVqFace.h"

namespace {

TEST(KyrGMTopUntrivialPolyBody, BodyOfAnotherLibrary_FalseWithAnEmptyList) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  auto* poly = new KyrTestPolyBody(&factory);
  ASSERT_NE(poly->Body(), nullptr);
  KyrGMTopUntrivialBridge bridge;
  KyrListPtrOrxVoid records;
  int stale = 0;
  records.Append(&stale);
  EXPECT_FALSE(bridge.GetUntrivialConnectivities(poly->Body(), records, 0));
  EXPECT_EQ(records.Size(), 0);
  EXPECT_FALSE(bridge.GetUntrivialConnectivities(poly->Body(), records, 1));
  EXPECT_EQ(records.Size(), 0);
  // A cell of this library asked in that body was never detected there.
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  EXPECT_FALSE(bridge.HasBeenDetectedWithUntrivialConnectivity(
      poly->Body(), static_cast<KyrCell*>(brep.Faces()[0]->GetInterface())));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
