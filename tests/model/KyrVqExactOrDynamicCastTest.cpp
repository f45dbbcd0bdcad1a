// The exact-class cast answers what the dynamic cast answers, whether the object's class is the
// target itself, a class derived from it, another class or none at all.

#include <gtest/gtest.h>

#include "KyrVqExactOrDynamicCast.h"

namespace {

struct Base {
  virtual ~Base() = default;
  int base = 0;
};
struct Other : Base {};
struct Target : Base {
  int target = 1;
};
struct BelowTarget : Target {};
// A second base before the target's moves its subobject away from the object's start.
struct Padding {
  virtual ~Padding() = default;
  double pad = 0.0;
};
struct ShiftedTarget : Padding, Target {};

template <class Object>
void ExpectSameAsDynamicCast() {
  Object object;
  Target* expected = &object;
  Base* base = expected;
  EXPECT_EQ(KyrVqExactOrDynamicCast<Target>(base), expected);
  EXPECT_EQ(dynamic_cast<Target*>(base), expected);
}

TEST(KyrVqExactOrDynamicCastTest, Cast_AnswersAsTheDynamicCastForEveryKindOfObject) {
  ExpectSameAsDynamicCast<Target>();
  ExpectSameAsDynamicCast<BelowTarget>();
  ExpectSameAsDynamicCast<ShiftedTarget>();
  Other other;
  Base* base = &other;
  EXPECT_EQ(KyrVqExactOrDynamicCast<Target>(base), nullptr);
  EXPECT_EQ(KyrVqExactOrDynamicCast<Target>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
