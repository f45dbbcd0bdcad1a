/*
 * Defines the destructor and the fixed class name of factory-owned objects.
 */
#include "KyrOwnedByPersistentCellFactory.h"

KyrOwnedByPersistentCellFactory::~KyrOwnedByPersistentCellFactory() = default;

const char* KyrOwnedByPersistentCellFactory::GetClassNameW() const {
  return "KyrOwnedByPersistentCellFactory";
}
