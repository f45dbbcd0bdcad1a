// The shell's duplicate: a missing target body or duplicate manager is a null report and null.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqduplicateManager.h"

namespace {

// Calls duplicate on a new shell twice, once without a target body and once without a manager, the
// other argument being valid each time. Either absence must give a null result and a single null
// report.
TEST(KyrVqDuplicateShellTest, MissingTargetOrManager_IsANullReportAndNull) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  KyrVqduplicateManager manager(brep.Body(), nullptr, 1, shell, 1, 0);
  struct Row {
    const char* name;
    KyrVqBody* target;
    KyrVqduplicateManager* manager;
  };
  const Row rows[] = {{"no target", nullptr, &manager}, {"no manager", brep.Body(), nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Reset for each row, so that the expected count is one and not a running total.
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(shell->duplicate(row.target, nullptr, row.manager), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
}

}  // namespace
