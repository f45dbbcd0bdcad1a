// The pattern parameters the infrastructure owns: replaced ones are deleted (the leak checker
// sees them otherwise), the same one is kept, a null one empties the field without deleting.

#include <gtest/gtest.h>

#include "KyrPersistentCellInfra.h"
#include "KyrPersistentTestFixture.h"
#include "KyrVariationalPatternParameters.h"

namespace {

class KyrPersistentCellInfraPatternParameters : public KyrPersistentTest {};

TEST_F(KyrPersistentCellInfraPatternParameters, ReplacedDeletedSameKeptNullEmpties) {
  auto* infra = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
  auto* first = new KyrVariationalPatternParameters(nullptr);
  auto* second = new KyrVariationalPatternParameters(nullptr);
  infra->SetVariationalPatternParameters(first);
  infra->SetVariationalPatternParameters(second);  // deletes the first
  EXPECT_EQ(infra->GetVariationalPatternParameters(), second);
  infra->SetVariationalPatternParameters(second);
  EXPECT_EQ(infra->GetVariationalPatternParameters(), second);
  infra->SetVariationalPatternParameters(nullptr);
  EXPECT_EQ(infra->GetVariationalPatternParameters(), nullptr);
  delete second;  // given back by the null
  infra->SetVariationalPatternParameters(new KyrVariationalPatternParameters(nullptr));
  delete infra;  // deletes the one it holds
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
