#include "KyrMProcManager.h"

#include "KyrOrxnull.h"

namespace {
int lockCount = 0;
}  // namespace

void KyrMProcManager::MProcLock(void*) { ++lockCount; }

void KyrMProcManager::MProcUnlock(void*) {
  if (lockCount == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  --lockCount;
}

int KyrMProcManager::GetMProcLockCount() { return lockCount; }

KyrMProcManager* KyrMProcManager::GetMProcManager() { return nullptr; }
