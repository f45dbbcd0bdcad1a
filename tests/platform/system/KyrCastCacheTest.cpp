#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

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

// Classes that hold the base more than once: the two `Base` subobjects of one object cast to
// different places (or one casts and the other does not), so the answer kept for one place of a
// class must not serve the other.
struct Left : Base {
  long left = 0;
};
struct Right : Base {
  long right = 0;
};
struct LeftWithInterface : Left, Interface {};
struct BothSides : LeftWithInterface, Right {};
struct Sides : Left, Right, Interface {};
// A virtual base: the interface sits at an offset the complete class alone decides.
struct VirtualBase : virtual Base {
  long own = 0;
};
struct VirtualWithInterface : VirtualBase, Interface {};
struct Deeper : VirtualWithInterface {
  long deeper = 0;
};

struct Objects {
  WithInterface a;
  WithInterfaceFirst b;
  Plain c;
  BothSides both;
  Sides sides;
  VirtualWithInterface v;
  Deeper d;
  // Every `Base` subobject of the objects above, each named.
  std::vector<std::pair<std::string, Base*>> All() {
    return {{"a", &a},
            {"b", &b},
            {"c", &c},
            {"both.left", static_cast<Left*>(&both)},
            {"both.right", static_cast<Right*>(&both)},
            {"sides.left", static_cast<Left*>(&sides)},
            {"sides.right", static_cast<Right*>(&sides)},
            {"v", &v},
            {"d", &d}};
  }
};

// One walk over the subobjects: the order (indexes into Objects::All) and the cache size.
struct WalkCase {
  const char* name;
  std::vector<int> order;
  int classes;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class KyrCastCacheWalkTest : public ::testing::TestWithParam<WalkCase> {};

template <int kClasses>
void Walk(const std::vector<int>& order, Objects& objects) {
  const auto all = objects.All();
  KyrCastCache<Interface, Base, kClasses> cache;
  KyrCastCache<const Interface, const Base, kClasses> constCache;
  for (int index : order) {
    const auto& [name, object] = all[index];
    EXPECT_EQ(cache.Cast(object), dynamic_cast<Interface*>(object)) << name;
    const Base* constObject = object;
    EXPECT_EQ(constCache.Cast(constObject), dynamic_cast<const Interface*>(constObject)) << name;
  }
}

TEST_P(KyrCastCacheWalkTest, EverySubobjectInTurn_CastsAsDynamicCastDoes) {
  Objects objects;
  const WalkCase& c = GetParam();
  switch (c.classes) {
    case 1:
      Walk<1>(c.order, objects);
      break;
    case 2:
      Walk<2>(c.order, objects);
      break;
    default:
      Walk<8>(c.order, objects);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, KyrCastCacheWalkTest,
    ::testing::Values(
        // Both places of one object met one after the other: the second must not take the
        // first's offset (one casts to the interface, the other has none).
        WalkCase{"BothPlacesInTurn_OneKept", {3, 4, 3, 4, 4, 3}, 1},
        WalkCase{"BothPlacesInTurn_TwoKept", {3, 4, 3, 4, 4, 3}, 2},
        // Both places reach the same interface from different offsets.
        WalkCase{"TwoPlacesOneInterface_OneKept", {5, 6, 6, 5, 5, 6}, 1},
        WalkCase{"TwoPlacesOneInterface_EightKept", {5, 6, 6, 5, 5, 6}, 8},
        // Virtual bases: the offset differs between the class and its derived class.
        WalkCase{"VirtualBases_OneKept", {7, 8, 7, 8, 8, 7}, 1},
        WalkCase{"VirtualBases_TwoKept", {7, 8, 7, 8, 8, 7}, 2},
        // More classes than kept: the oldest goes and is cast again when it comes back.
        WalkCase{"MoreClassesThanKept", {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 2},
        WalkCase{"AllClassesKept", {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 8}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// The shared per-thread cache: every subobject, twice round (more classes than it keeps), as
// dynamic_cast answers, through a pointer and a pointer to const; a second thread keeps a cache
// of its own and answers the same.
void CachedWalk(Objects& objects, int& wrong) {
  const auto all = objects.All();
  for (int round = 0; round < 2; ++round) {
    for (const auto& [name, object] : all) {
      if (KyrCachedCast<Interface>(object) != dynamic_cast<Interface*>(object)) ++wrong;
      const Base* constObject = object;
      if (KyrCachedCast<const Interface>(constObject) !=
          dynamic_cast<const Interface*>(constObject))
        ++wrong;
      if (KyrCachedCast<Left>(object) != dynamic_cast<Left*>(object)) ++wrong;
    }
  }
  if (KyrCachedCast<Interface>(static_cast<Base*>(nullptr)) != nullptr) ++wrong;
}

TEST(KyrCastCacheTest, CachedCastOverEverySubobject_AsDynamicCastInEachThread) {
  Objects objects;
  int wrong = 0;
  CachedWalk(objects, wrong);
  EXPECT_EQ(wrong, 0);
  int wrongThere = 0;
  std::thread other([&] { CachedWalk(objects, wrongThere); });
  other.join();
  EXPECT_EQ(wrongThere, 0);
  int wrongAgain = 0;
  CachedWalk(objects, wrongAgain);
  EXPECT_EQ(wrongAgain, 0);
}

}  // namespace
