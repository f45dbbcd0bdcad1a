#include <gtest/gtest.h>

#include "KyrCastCache.h"

namespace {

// A base met through a pointer, an interface reached by a cross cast at a non-zero offset, and
// classes that do and do not carry the interface.
struct Base {
  virtual ~Base() = default;
  long base = 0;
};
struct Interface {
  virtual ~Interface() = default;
  long itf = 0;
};
struct WithInterface : Base, Interface {};
struct WithInterfaceFirst : Interface, Base {};
struct Plain : Base {};

TEST(KyrCastCacheTest, ObjectsOfSeveralClassesInTurn_CastAsDynamicCastDoes) {
  WithInterface a1, a2;
  WithInterfaceFirst b1;
  Plain c1, c2;
  Base* objects[] = {&a1, &a2, &c1, &a2, &b1, &b1, &c2, &a1, nullptr, &c1};
  KyrCastCache<Interface, Base> cache;
  for (Base* object : objects) {
    EXPECT_EQ(cache.Cast(object), dynamic_cast<Interface*>(object));
  }
  // After a reset the class kept is cast again, with the same answer.
  cache.Reset();
  EXPECT_EQ(cache.Cast(&a2), static_cast<Interface*>(&a2));
  EXPECT_EQ(cache.Cast(&c2), nullptr);
}

}  // namespace
