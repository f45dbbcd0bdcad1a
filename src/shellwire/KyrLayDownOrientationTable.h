#pragma once

#include "EdgeOrientationTable.h"

class KyrVqEdge;

/// The orientation table of a lay-down, as the lay-down fills it and the split of a shell by
/// wires goes on filling it: for a result edge and the index (from 0) of the wire it was laid
/// down from, whether the edge runs as the wire (+1), against it (-1), both ways (2) or neither
/// can be told (0). It is the edge orientation table of the split under the name the lay-down
/// gives it: the split registers its prolongations, the edges its disconnection makes and the
/// images of its cut in the same records. Reference counted: its maker holds the first reference.
class KyrLayDownOrientationTable : public EdgeOrientationTable {
 public:
  /// A table for `nbWires` wires and about `nbEdges` edges.
  KyrLayDownOrientationTable(int nbWires, int nbEdges) : EdgeOrientationTable(nbWires, nbEdges) {}

  /// Records `orientation` for `edge` under the wire `wireIndex` by the setting rule of the
  /// records (a different second value makes 2); 0 (the sense cannot be told) only makes the
  /// edge's record. A null edge raises the engine's internal error 0x2000d.
  void Set(KyrVqEdge* edge, int wireIndex, short orientation);
  /// Whether `edge` has a code other than 0 under `wireIndex`; `orientation` then holds it.
  bool Get(KyrVqEdge* edge, int wireIndex, short& orientation) const;
  /// The number of codes other than 0 over every record and wire.
  int GetNbEntries() const;
};
