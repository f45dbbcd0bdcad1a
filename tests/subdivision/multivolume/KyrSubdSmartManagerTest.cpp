// The smart manager's life: what it makes in the working factory, reads from the configuration,
// and removes or deletes when it goes.

#include <gtest/gtest.h>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSmartManager.h"
#include "KyrTestModel.h"
#include "KyrVqVertex.h"

namespace {

struct Owned : KyrSubdSmartData {
  explicit Owned(int* deleted) : deleted_(deleted) {}
  ~Owned() override { ++*deleted_; }
  int* deleted_;
};

}  // namespace

TEST(KyrSubdSmartManager, Life_MakesTheWorkingObjectAndRemovesWhatItListed) {
  KyrGeoFactory factory;
  auto* configuration = new KyrSoftwareConfiguration(1234);
  const int before = factory.Size();
  int deleted = 0;
  {
    KyrSubdSmartManager manager(&factory, configuration);
    EXPECT_EQ(manager.GetFactory(), &factory);
    EXPECT_EQ(manager.GetConfiguration(), configuration);
    EXPECT_EQ(manager.GetConfigurationLevel(), configuration->GetOrxLevel(""));
    ASSERT_NE(manager.GetWorkingObject(), nullptr);
    ASSERT_NE(manager.GetWorkingObject()->GetImpl(), nullptr);
    EXPECT_EQ(manager.GetWorkingObject()->GetImpl()->GetContainer(), &factory);
    EXPECT_EQ(&manager.GetTolerance(), &factory.GetTolerance());
    EXPECT_EQ(manager.GetCells().Size(), 0);
    EXPECT_EQ(manager.GetFirstTable().Size(), 0);
    EXPECT_EQ(&manager.GetFirstTable() == &manager.GetSecondTable(), false);
    manager.GetFirstTable().Insert(&factory);
    KyrOrxObject* vertex = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx);
    ASSERT_NE(vertex, nullptr);
    auto* cell = dynamic_cast<KyrCell*>(vertex->GetInterface());
    ASSERT_NE(cell, nullptr);
    manager.GetCells().Append(cell);
    EXPECT_EQ(factory.Size(), before + 2);
    manager.SetOwnedData(new Owned(&deleted));
    manager.SetOwnedData(new Owned(&deleted));  // the former one goes at once
    EXPECT_EQ(deleted, 1);
  }
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(factory.Size(), before);
  configuration->Release();
}

TEST(KyrSubdSmartManager, WithoutFactory_UsesTheDefaultTolerance) {
  KyrSubdSmartManager manager(nullptr, nullptr);
  EXPECT_EQ(manager.GetWorkingObject(), nullptr);
  EXPECT_EQ(manager.GetConfigurationLevel(), 0);
  EXPECT_EQ(&manager.GetTolerance(), &KyrGetDefaultTolerance());
}
