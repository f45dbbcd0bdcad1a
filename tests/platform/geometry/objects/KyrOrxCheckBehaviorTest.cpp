// The check behaviours in force: nesting, the filter they present, and behaviours that die out
// of order.

#include <gtest/gtest.h>

#include <memory>

#include "KyrOrxCheckBehavior.h"

namespace {

// The newest behaviour is the filter in force, with its kind and flag word; each death puts
// the one before back.
TEST(KyrOrxCheckBehaviorTest, Nesting_NewestIsTheFilterInForce) {
  EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentFilter(), nullptr);
  EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentKind(), 0);
  {
    KyrOrxCheckBehavior outer(3, 0x8000u);
    EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentFilter(), &outer);
    {
      KyrOrxCheckBehavior inner(1);
      EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentFilter(), &inner);
      EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentKind(), 1);
      EXPECT_EQ(inner.GetFlags(), 0u);
    }
    ASSERT_EQ(KyrOrxCheckBehavior::GetCurrentFilter(), &outer);
    EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentFilter()->GetFlags(), 0x8000u);
    EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentKind(), 3);
  }
  EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentFilter(), nullptr);
  EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentKind(), 0);
}

// A behaviour that dies before a newer one never comes back: the newer one, dying, puts back
// the behaviour that was in force before the dead one.
TEST(KyrOrxCheckBehaviorTest, OutOfOrderDeath_NeverPutsADeadBehaviourBack) {
  KyrOrxCheckBehavior base(2, 0x4000u);
  auto middle = std::make_unique<KyrOrxCheckBehavior>(3, 0x8000u);
  auto newest = std::make_unique<KyrOrxCheckBehavior>(1);
  middle.reset();
  EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentFilter(), newest.get());
  newest.reset();
  EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentFilter(), &base);
  EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentKind(), 2);
}

}  // namespace
