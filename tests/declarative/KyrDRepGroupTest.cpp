// The thread group of a box's cell manifolds: the lists it hands out, and the specification
// parts that wait for the thread specification.

#include <gtest/gtest.h>

#include "KyrDRepGroup.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrOrxnull.h"

namespace {

class KyrDRepGroupTest : public KyrBoxLabelFixture {
 protected:
  KyrListPtrKyrCellManifold Cms(std::initializer_list<size_t> indices) const {
    KyrListPtrKyrCellManifold list;
    for (size_t i : indices) {
      KyrListPtrKyrCellManifold cms;
      Datum(i)->GetCellManifolds(cms);
      list.Append(cms[1]);
    }
    return list;
  }
};

TEST_F(KyrDRepGroupTest, Lists_WithAndWithoutSides) {
  KyrDRepGroupThread plain(Cms({0, 1}), Cms({2, 3, 4}), nullptr, nullptr);
  EXPECT_EQ(plain.GetAsDRepGroupThread(), &plain);
  EXPECT_STREQ(plain.GetTypeStreamRef(), "KyrDRepGroupThread");
  KyrListPtrKyrCellManifold cms = Cms({5});
  plain.GetCellManifoldGroup(cms);
  EXPECT_EQ(cms.Size(), 2);
  EXPECT_EQ(cms[1], Cms({0})[1]);
  KyrListPtrKyrCellManifold contextual;
  KyrListValShort sides;
  sides.Append(7);
  plain.GetContextualGroup(contextual, sides);
  ASSERT_EQ(contextual.Size(), 3);
  ASSERT_EQ(sides.Size(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(sides[i], 0);
  KyrListValShort given;
  given.Append(1);
  given.Append(-1);
  KyrDRepGroupThread sided(Cms({0}), Cms({2, 3}), &given, nullptr);
  sided.GetContextualGroup(contextual, sides);
  ASSERT_EQ(sides.Size(), 2);
  EXPECT_EQ(sides[2], -1);
  KyrDRepGroupThread alone(Cms({0}), nullptr);
  alone.GetContextualGroup(contextual, sides);
  EXPECT_EQ(contextual.Size(), 0);
  EXPECT_EQ(sides.Size(), 0);
  // A null specification keeps the current one (none).
  alone.SetGroupSpecParams(nullptr);
  EXPECT_EQ(alone.GetGroupSpecParams(), nullptr);
}

TEST_F(KyrDRepGroupTest, CreationWithAnEmptyList_IsANullReport) {
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrIPGMCreateDRepGroupThreadImpl(Cms({0}), KyrListPtrKyrCellManifold()), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
}

}  // namespace
