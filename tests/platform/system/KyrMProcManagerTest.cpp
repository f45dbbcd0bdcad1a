// The multi-process manager: no worker processes here, and a lock that nests.

#include <gtest/gtest.h>

#include "KyrMProcManager.h"
#include "KyrOrxnull.h"

TEST(KyrMProcManagerTest, NoManagerIsAvailable_AndTheLockNests) {
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrMProcManager::GetMProcManager(), nullptr);
  // The count belongs to the process, so it is compared with its starting value.
  const int before = KyrMProcManager::GetMProcLockCount();
  KyrMProcManager::MProcLock(nullptr);
  KyrMProcManager::MProcLock();
  EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), before + 2);
  KyrMProcManager::MProcUnlock();
  KyrMProcManager::MProcUnlock(nullptr);
  EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), before);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // An unlock too many leaves the count at 0 and is recorded once in the hooks. With locks already
  // held it would release one of them instead.
  if (before == 0) {
    KyrMProcManager::MProcUnlock();
    EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
  KyrOrxnullHooks::Reset();
}
