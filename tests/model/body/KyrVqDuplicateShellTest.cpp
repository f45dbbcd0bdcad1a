// The shell's duplicate: a missing target body or duplicate manager is a null report and null.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "model/KyrTestDuplicateArguments.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqduplicateManager.h"

namespace {

TEST(KyrVqDuplicateShellTest, MissingTargetOrManager_IsANullReportAndNull) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  KyrVqduplicateManager manager(brep.Body(), nullptr, 1, shell, 1, 0);
  KyrTestExpectMissingTargetOrManagerRefused(shell, brep.Body(), &manager);
}

}  // namespace
