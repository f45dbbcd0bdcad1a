/*
 * Finds the class cell of an occurrence's container, giving null when that container is missing or
 * not live.
 */
#include "KyrOrxnull.h"
#include "KyrSubdOccurence.h"

KyrVqCell* KyrSubdOccurence::GetVqContainerOfLyingOn() {
  KyrSubdOccurence* container = HasContainer();
  if (container == nullptr || !IsLive(container)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqCell* cell = container->GetClass();
  // No return here: a cell whose container lacks a topology leader is still handed back.
  if (cell == nullptr || container->GetVqTopologyLeader() == nullptr) KyrOrxnull(__FILE__, __LINE__);
  return cell;
}
