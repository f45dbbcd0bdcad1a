#pragma once

#include <cstdint>
#include <vector>

#include "KyrListTypes.h"
#include "KyrRawColl.h"

class IntListForOneTopology;
class KyrGeoFactory;
class KyrHashTableWithIntAssoc;
class KyrMathStream;
class KyrOrxOutput;
class KyrShell;
class KyrSubdArrayArrayArrayVqEdgePPP;
class KyrSubdArrayVqShellP;
class EdgeOrientationTable;
class TableWithAbsolutePositions;

/// How every result shell of the split of a shell by wires sees each splitting wire, kept so
/// that result shells can be told apart the same way in a rerun: one code vector per result
/// shell (codes 0 the shell does not see the wire, 1 same orientation, -1 opposite, 2 both;
/// then a flag 1 when the shell reaches the free boundary of the input shell), the entries
/// sorted by their vectors, a rank among the shells whose vectors tie (-1 for a unique vector),
/// and a map from each result shell to its entry number (from 1).
///
/// Inconsistent inputs and queries are the engine internal error 0x2000d.
class SplitShellByWires_OrientationTable {
 public:
  /// An empty table: an empty list of entries, no tie index, no positions map.
  SplitShellByWires_OrientationTable();
  /// Frees the positions map, every entry, the entry list and the tie indexes.
  ~SplitShellByWires_OrientationTable();
  SplitShellByWires_OrientationTable(const SplitShellByWires_OrientationTable&) = delete;
  SplitShellByWires_OrientationTable& operator=(const SplitShellByWires_OrientationTable&) =
      delete;

  /// A new table for the result shells `shells` with, per shell, its per-wire edge arrays
  /// `boundingEdges` (the last one the free boundary), the orientations of the edges along the
  /// wires and the absolute positions of the wire edges.
  static SplitShellByWires_OrientationTable* Create(KyrSubdArrayVqShellP* shells,
                                                    KyrSubdArrayArrayArrayVqEdgePPP* boundingEdges,
                                                    EdgeOrientationTable* orientations,
                                                    TableWithAbsolutePositions* positions);

  /// Appends `entry` (the table takes it over); entries are then sorted and indexed by
  /// SortAndIndex.
  void AppendEntry(IntListForOneTopology* entry);
  /// Sorts the entries by their vectors, gives the tie indexes (ranking tied shells by the
  /// absolute positions `positions` of the wire edges: a shell whose loops hold edges of smaller
  /// positions comes later) and makes the positions map.
  void SortAndIndex(KyrHashTableWithIntAssoc* positions);

  /// Appends to `shells`, in entry order, every result shell whose code for wire `wire` (from 0)
  /// is `code`.
  void GetShellsWithOrientation(int32_t wire, int32_t code, KyrListPtrKyrShell& shells) const;
  /// Appends the codes of `shell` to `codes`; `flag` gets whether its flag is 1, `index` its tie
  /// index. A shell the table does not hold is the engine internal error.
  void GetEntry(KyrShell* shell, KyrRawCollint& codes, bool& flag, int32_t& index) const;
  /// Whether some tie index is not -1.
  bool HasTieIndexes() const;
  /// The text dump, shell by shell in the map's order.
  void Dump(KyrOrxOutput& out) const;
  /// Writes the map, the tie indexes and the entries (all labels empty).
  void Write(KyrMathStream& stream) const;
  /// Reads what Write wrote into this empty table, the shells found in `factory` by their tags.
  void Read(KyrMathStream& stream, KyrGeoFactory* factory);
  /// Whether two entry lists hold pairwise equal vectors (two missing lists are equal).
  static bool IsEqual(const KyrListPtrIntListForOneTopology* first,
                      const KyrListPtrIntListForOneTopology* second);

  const KyrListPtrIntListForOneTopology* GetEntries() const { return entries_; }
  const KyrRawCollint& GetTieIndexes() const { return tieIndexes_; }

 private:
  /// The ranks (from 1), in the order of `run`, of the shells of the tied entries `run`.
  static void RankTiedShells(const std::vector<IntListForOneTopology*>& run,
                             KyrHashTableWithIntAssoc* positions, std::vector<int>& ranks);

  KyrListPtrIntListForOneTopology* entries_ = nullptr;
  KyrRawCollint tieIndexes_;
  KyrHashTableWithIntAssoc* positions_ = nullptr;
};
