// Observers of a container's removals: told of each removed object their filter matches, only
// for their own container, and no longer once they end.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxEventRemoveComponent.h"

namespace {

// Keeps the removed interfaces in the order they were told, so a test can check both how many came
// and which ones; the pointers are only compared, since the objects may be gone by then.
class Recorder : public KyrOrxEventRemoveComponent {
 public:
  using KyrOrxEventRemoveComponent::KyrOrxEventRemoveComponent;
  void RemovalNotification(KyrIOrxObject* removed) override { told.push_back(removed); }
  std::vector<KyrIOrxObject*> told;
};

TEST(KyrOrxEventRemoveComponentTest, ToldOfMatchingRemovalsOfItsContainerWhileItLives) {
  KyrGeoFactory factory;
  KyrGeoFactory other;
  KyrLine* first = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrLine* second = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrLine* third = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1));
  KyrLine* elsewhere = other.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0));
  ASSERT_TRUE(first && second && third && elsewhere);
  const unsigned int lineType = first->GetVolatileType();
  // Taken before the removal, because the line may not outlive it and the address is still needed
  // for the comparison.
  KyrIOrxObject* firstItf = first->GetInterface();
  {
    Recorder lines(&factory, lineType);
    Recorder cells(&factory, 0x8010004);
    Recorder none(nullptr, lineType);
    EXPECT_TRUE(factory.Remove(first));
    // Same type as the filter but in another factory, so only the container check can keep it out
    // of `lines`.
    EXPECT_TRUE(other.Remove(elsewhere));
    EXPECT_EQ(lines.told, std::vector<KyrIOrxObject*>{firstItf});
    EXPECT_TRUE(cells.told.empty());
    EXPECT_TRUE(none.told.empty());
    {
      // Starts after the first removal and so hears one, while `lines` has heard two.
      Recorder later(&factory, lineType);
      EXPECT_TRUE(factory.Remove(second));
      EXPECT_EQ(later.told.size(), 1u);
    }
    EXPECT_EQ(lines.told.size(), 2u);
  }
  // By now `lines` has ended, so the next removal must not reach it.
  Recorder after(&factory, 0x8010004);
  EXPECT_TRUE(factory.Remove(third));
  EXPECT_TRUE(after.told.empty());
}

}  // namespace
