#include "KyrLockSurface.h"

#include "KyrOrxnull.h"
#include "KyrSurface.h"

void KyrLockSurface(KyrSurface* surface, const void*) {
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  surface->Lock();
}

void KyrUnlockSurface(KyrSurface* surface, const void*) {
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  surface->Unlock();
}
