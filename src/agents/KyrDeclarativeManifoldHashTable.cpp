/*
 * Supplies the fixed type identifier that declarative manifold hash tables report.
 */
#include "KyrDeclarativeManifoldHashTable.h"

namespace {
constexpr unsigned kDeclarativeManifoldType = 0x1610004u;
}  // namespace

unsigned KyrDeclarativeManifoldHashTable::GetType() const { return kDeclarativeManifoldType; }
