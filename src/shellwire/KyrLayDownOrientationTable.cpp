#include "KyrLayDownOrientationTable.h"

#include "KyrSubdInternalError.h"

KyrLayDownOrientationTable::KyrLayDownOrientationTable(int nbWires, int nbEdges)
    : nbWires_(nbWires) {
  entries_.reserve(nbEdges > 0 ? static_cast<std::size_t>(nbEdges) * 3 / 2 : 0);
}

void KyrLayDownOrientationTable::Set(KyrVqEdge* edge, int wireIndex, short orientation) {
  if (!edge) KyrSubdBlockThrowInternalError();
  entries_[Key{edge, wireIndex}] = orientation;
}

bool KyrLayDownOrientationTable::Get(KyrVqEdge* edge, int wireIndex, short& orientation) const {
  auto found = entries_.find(Key{edge, wireIndex});
  if (found == entries_.end()) return false;
  orientation = found->second;
  return true;
}
