/*
 * Forwards to the container's own Close after a null test; the container object is not deleted.
 */
#include "KyrCloseOrxContainer.h"

#include "KyrOrxContainer.h"

void KyrCloseOrxContainer(KyrOrxContainer* container) {
  if (container) container->Close();
}
