// The reverse-topology transaction: it holds one reference on its body until cleaned, keeps it
// while in use, and each copy holds and releases a reference of its own.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrReverseTopology.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"

namespace {

TEST(KyrReverseTopologyTest, HoldsTheBodyUntilCleanedAndCopiesHoldTheirOwn) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrBody* body = brep.BodyItf();
  // The public body forwards its references to the model body.
  auto count = [&]() { return brep.Body()->GetRefCount(); };
  const unsigned long before = count();
  KyrOrxnullHooks::Reset();
  std::unique_ptr<KyrReverseTopology> held(KyrReverseTopology::Create(body));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(held->GetBody(), body);
  EXPECT_EQ(count(), before + 1);
  EXPECT_EQ(KyrOrxTransaction::TrueSearch(KyrReverseTopology::kKind), held.get());
  {
    KyrReverseTopology copy(*held);
    EXPECT_EQ(count(), before + 2);
    copy.Clean();
    EXPECT_EQ(copy.GetBody(), nullptr);
    EXPECT_EQ(count(), before + 1);
  }
  held->SetInUse(true);
  held->Clean();
  EXPECT_EQ(held->GetBody(), body);  // in use: kept
  held->SetInUse(false);
  held->Clean();
  EXPECT_EQ(held->GetBody(), nullptr);
  EXPECT_EQ(count(), before);
  held.reset();
  EXPECT_EQ(count(), before);
}

TEST(KyrReverseTopologyTest, NoBody_IsReportedAndHoldsNothing) {
  KyrOrxnullHooks::Reset();
  std::unique_ptr<KyrReverseTopology> held(KyrReverseTopology::Create(nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(held->GetBody(), nullptr);
  held->Clean();
}

// A body marked as being removed from its factory is no sound body for the transaction: the
// null report says so, and the transaction holds it all the same until cleaned.
TEST(KyrReverseTopologyTest, BodyBeingRemoved_IsReportedAndHeldAllTheSame) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrBody* body = brep.BodyItf();
  const unsigned long before = brep.Body()->GetRefCount();
  brep.Body()->SetStateBits(KyrOrxObject::kBeingRemoved);
  KyrOrxnullHooks::Reset();
  std::unique_ptr<KyrReverseTopology> held(KyrReverseTopology::Create(body));
  brep.Body()->ClearStateBits(KyrOrxObject::kBeingRemoved);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(held->GetBody(), body);
  EXPECT_EQ(brep.Body()->GetRefCount(), before + 1);
  held->Clean();
  EXPECT_EQ(held->GetBody(), nullptr);
  EXPECT_EQ(brep.Body()->GetRefCount(), before);
  KyrOrxnullHooks::Reset();
}

}  // namespace
