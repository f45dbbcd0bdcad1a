// The transfer of a freeze mode and of topological data to an operator: only a topological
// operator receives them, its extension taking the data.

#include <gtest/gtest.h>

#include "operators/KyrTestOperator.h"
#include "KyrBodyFreezeMode.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrVqTools.h"

namespace {

// A topological operator that gives no body as result: it is not topological for the tools.
class KyrNoBodyOperator : public KyrTestOperator {
 public:
  using KyrTestOperator::KyrTestOperator;
  bool GivesBodyAsResult() override { return false; }
};

class KyrVqToolsTransfer : public ::testing::Test {
 protected:
  void TearDown() override {
    op_->Release();
    other_->Release();
    first_->Release();
    second_->Release();
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* first_ = new KyrSoftwareConfiguration();
  KyrSoftwareConfiguration* second_ = new KyrSoftwareConfiguration(kKyrOrxFirstVersionLevel);
  KyrTestOperator* op_ = new KyrTestOperator(&factory_, KyrTopData(first_));
  KyrNoBodyOperator* other_ = new KyrNoBodyOperator(&factory_, KyrTopData(first_));
};

TEST_F(KyrVqToolsTransfer, FreezeMode_GivenToTopologicalOperatorsOnly) {
  for (const KyrBodyFreezeMode mode :
       {KyrBodyFreezeMode_Off, KyrBodyFreezeMode_NoCompletion, KyrBodyFreezeMode_On}) {
    KyrVqTools::TransferFreezeMode(op_, mode);
    EXPECT_EQ(op_->GetFreezeMode(), mode);
  }
  KyrVqTools::TransferFreezeMode(other_, KyrBodyFreezeMode_Off);
  EXPECT_EQ(other_->GetFreezeMode(), KyrBodyFreezeMode_On);
  KyrVqTools::TransferFreezeMode(nullptr, KyrBodyFreezeMode_Off);
}

TEST_F(KyrVqToolsTransfer, TopData_GivenToTheExtensionOfTopologicalOperatorsOnly) {
  const KyrTopData data(second_);
  KyrVqTools::TransferTopData(op_, &data);
  EXPECT_EQ(op_->Ext()->GetTopData().GetSoftwareConfiguration(), second_);
  KyrVqTools::TransferTopData(op_, nullptr);
  EXPECT_EQ(op_->Ext()->GetTopData().GetSoftwareConfiguration(), second_);
  KyrVqTools::TransferTopData(other_, &data);
  EXPECT_EQ(other_->Ext()->GetTopData().GetSoftwareConfiguration(), first_);
  KyrVqTools::TransferTopData(nullptr, &data);
}

}  // namespace
