#pragma once

// A step of the closing of scars after a shell/shell intersection
// (KyrVqVertex::CloseScarFromIntersect).

#include <vector>

class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayMissingToTrackDataP;
class KyrSubdMissingTrack;

/// Removes from `vertices`, keeping the order of the others, every intersection vertex that
/// lies on an edge curve whose model edge has three or more edge-curve occurrences (a
/// non-manifold edge). A vertex without container, with a dead one or with one that is no edge
/// curve stays. A null occurrence of such a model edge raises 0x2000d.
void KyrSubdRemoveIVsOnNonManifoldEdges(KyrSubdArrayIntersectionVertexP& vertices);

class KyrSubdBoundingVertex;
class KyrSubdIntersectionVertex;
class KyrVqShell;
class KyrVqVertex;

/// The crossing search of the second pass at the intersection vertex `vertex` (null raises
/// 0x2000d) of the model vertex `model`, on the side of shell `shell` (`other` the other shell):
/// where a scar edge around the vertex passes, inside the gap to its adjacent edge on `shell`,
/// near an edge of a loop of the face that holds the partner of the vertex's intersection edge,
/// a pair of twin intersection vertices is made, one on each edge. The one on the scar edge is
/// appended to `created` unless it stands where `vertex` stands. `opposite`, when unset, becomes
/// the far extremity of the vertex's intersection edge.
void KyrSubdSearchScarCrossings(KyrSubdIntersectionVertex* vertex, KyrVqVertex* model,
                                KyrVqShell* shell, KyrVqShell* other,
                                KyrSubdArrayIntersectionVertexP& created,
                                KyrSubdBoundingVertex*& opposite);

/// The pruning of the crossing search: from the last vertex of `created` down to index `from`,
/// a vertex made where `vertex` stands leaves the array and is destroyed: on the same container
/// when both lie on vertices; otherwise near it (IsNearVertex) while its class brings `model` no
/// new cutting face outside `shell`.
void KyrSubdPruneScarCrossings(KyrSubdIntersectionVertex* vertex, KyrVqVertex* model,
                               KyrVqShell* shell, KyrSubdArrayIntersectionVertexP& created,
                               int from);

/// Destroys a vertex made by the crossing search, with its twin and the vertices their report
/// links name.
void KyrSubdDestroyCrossingVertex(KyrSubdIntersectionVertex* vertex);

/// The end of a side: from the last vertex of `created` to the first, a vertex whose class, or
/// whose twin's class, is `end` stays (its class's intersection vertices are appended to
/// `vertices` when given); every other one is destroyed and its slot cleared.
void KyrSubdEndScarSide(KyrSubdArrayIntersectionVertexP& created, KyrVqVertex* end,
                        KyrSubdArrayIntersectionVertexP* vertices);

/// The missing-to-track records of one intersection vertex in the order they are compared: the
/// records of the first list, then those of the second, each list sorted by increasing distance.
/// Each record keeps the list it came from, so that the filters may delete any of them and the
/// comparison still tells a record of the second list from one of the first. The list owns the
/// records: those left are deleted with it.
class KyrSubdScarRecords {
 public:
  /// Takes the records of `first` and `second` (both emptied), sorting each list by distance.
  KyrSubdScarRecords(KyrSubdArrayMissingToTrackDataP& first,
                     KyrSubdArrayMissingToTrackDataP& second);
  ~KyrSubdScarRecords();
  KyrSubdScarRecords(const KyrSubdScarRecords&) = delete;
  KyrSubdScarRecords& operator=(const KyrSubdScarRecords&) = delete;

  /// The number of records left.
  int Count() const { return static_cast<int>(records_.size()); }
  /// The record at `index` (0 to Count() - 1).
  KyrSubdMissingTrack* At(int index) const { return records_[index].record; }
  /// Whether the record at `index` came from the second list.
  bool FromSecond(int index) const { return records_[index].fromSecond; }
  /// The number of records the first list held when they were taken.
  int FirstCount() const { return firstCount_; }
  /// Deletes the record at `index` and removes it; the following ones move down.
  void DeleteAt(int index);
  /// From the last record to the first, deletes each record whose cell and other cell stand for
  /// one model vertex. A record whose cell or other cell has no class raises 0x2000d.
  void DropOneClassRecords();

 private:
  struct Entry {
    KyrSubdMissingTrack* record;
    bool fromSecond;
  };
  std::vector<Entry> records_;
  int firstCount_ = 0;
};

/// Test support of the closing of scars.
namespace KyrVqCloseScarHooks {
/// The number of calls of KyrVqVertex::CloseScarFromIntersect since the last ResetCalls.
int Calls();
/// Sets the number of calls back to 0.
void ResetCalls();
}  // namespace KyrVqCloseScarHooks
