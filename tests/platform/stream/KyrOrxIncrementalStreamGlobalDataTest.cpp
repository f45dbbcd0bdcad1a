// The global data of a container's incremental saves: started once per container and gone with
// it, federators listed once by tag, and the reset after a checked save.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxIncrementalStreamGlobalData.h"

namespace {

using Global = KyrOrxIncrementalStreamGlobalData;

TEST(KyrOrxIncrementalStreamGlobalData, StartedOncePerContainer_GoneWithIt) {
  auto* factory = new KyrGeoFactory();
  EXPECT_EQ(Global::Of(factory), nullptr);
  Global* global = Global::Start(factory);
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(Global::Start(factory), global);
  EXPECT_EQ(Global::Of(factory), global);
  KyrGeoFactory other;
  EXPECT_EQ(Global::Of(&other), nullptr);
  EXPECT_EQ(Global::Start(nullptr), nullptr);
  const KyrOrxContainer* gone = factory;
  delete factory;
  // A container made later at the same place starts without the data of the one that died.
  EXPECT_EQ(Global::Of(gone), nullptr);
}

TEST(KyrOrxIncrementalStreamGlobalData, ResetAfterSave_KeepsTheSavesAndTheLastSave) {
  Global global;
  EXPECT_TRUE(global.IsSingleOperatorTestMode());
  EXPECT_FALSE(global.IsSavedIncrementally());
  global.SetCheckMode(true);
  global.AppendFederator(7, nullptr);
  global.AppendFederator(9, nullptr);
  global.AppendFederator(7, nullptr);
  EXPECT_EQ(global.GetFederatorTags(), (std::vector<int>{7, 9}));
  EXPECT_EQ(global.GetFederators().size(), 2u);
  global.AppendTopoNoFrozen(nullptr);
  global.SetLastSave({1, 2, 3});
  global.SetNumberOfIncrementalSave(1);
  global.ResetAfterSave();
  EXPECT_TRUE(global.GetFederatorTags().empty());
  EXPECT_TRUE(global.GetFederators().empty());
  EXPECT_TRUE(global.GetTopoNoFrozen().empty());
  EXPECT_FALSE(global.IsInCheckMode());
  EXPECT_TRUE(global.IsSavedIncrementally());
  EXPECT_EQ(global.GetLastSave(), (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
