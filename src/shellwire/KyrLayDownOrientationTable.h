#pragma once

#include <cstddef>
#include <unordered_map>

#include "KyrBaseUnknown.h"

class KyrVqEdge;

/// The orientation table of a lay-down: for a result edge and the index (from 0) of the wire
/// it was laid down from, whether the edge runs as the wire (+1), against it (-1) or neither can
/// be told (0). Reference counted: its maker holds the first reference.
class KyrLayDownOrientationTable : public KyrBaseUnknown {
 public:
  /// A table for `nbWires` wires and about `nbEdges` edges.
  KyrLayDownOrientationTable(int nbWires, int nbEdges);

  /// Records `orientation` for `edge` under the wire `wireIndex` (a later value replaces an
  /// earlier one). A null edge raises the engine's internal error 0x2000d.
  void Set(KyrVqEdge* edge, int wireIndex, short orientation);
  /// Whether a value is recorded for `edge` under `wireIndex`; `orientation` then holds it.
  bool Get(KyrVqEdge* edge, int wireIndex, short& orientation) const;
  /// The number of recorded values.
  int GetNbEntries() const { return static_cast<int>(entries_.size()); }
  /// The number of wires the table was made for.
  int GetNbWires() const { return nbWires_; }

 private:
  struct Key {
    KyrVqEdge* edge;
    int wire;
    bool operator==(const Key& other) const { return edge == other.edge && wire == other.wire; }
  };
  struct Hash {
    std::size_t operator()(const Key& key) const {
      return std::hash<const void*>()(key.edge) * 31u + static_cast<std::size_t>(key.wire);
    }
  };
  int nbWires_;
  std::unordered_map<Key, short, Hash> entries_;
};
