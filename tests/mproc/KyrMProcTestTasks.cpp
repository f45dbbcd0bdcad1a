/*
 * Registers the test task's loader under the library and function names it reports.
 */
#include "KyrMProcTestTasks.h"

#include "KyrOrxFunctionRegistry.h"

void KyrRegisterTestSumTask() {
  KyrOrxFunctionRegistry::Register("KyrMProcTests", "LoadKyrTestSumTask",
                                   reinterpret_cast<void*>(&KyrTestSumTask::Load));
}
