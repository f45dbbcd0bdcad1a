#pragma once

#include "KyrAdaptiveHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"

/// Partitions arbitrary objects (untyped pointers) into clusters from a stream of pairs: every
/// pair given ends in one cluster, and clusters that a pair links are merged, so that after the
/// last pair the caller can walk the members of each cluster.
///
/// Tables: the element table maps each known element to its cluster (capacity twice the
/// estimate given at construction); the cluster table holds the clusters (sized by the
/// estimate); each cluster is a set of its elements. The clusterizer owns its clusters: callers
/// read them and must not free them.
///
/// Invariants: an element is in at most one cluster, the one the element table maps it to;
/// every cluster has at least one element; null is never an element.
class KyrClusterizer {
 public:
  /// An empty clusterizer sized for about `estimatedElements` elements.
  explicit KyrClusterizer(int estimatedElements);
  /// Destroys every cluster and both tables.
  virtual ~KyrClusterizer();
  KyrClusterizer(const KyrClusterizer&) = delete;
  KyrClusterizer& operator=(const KyrClusterizer&) = delete;

  /// Puts `first` and `second` in one cluster: a new one when neither is known, the known one's
  /// when one is, and when both are in different clusters the two are merged into the cluster of
  /// the element that stands earlier in the element table. Ignored when either is null.
  void AddCouple(void* first, void* second);
  /// Makes sure that `element` is in a cluster, a cluster of its own when it is new. Ignored for
  /// null.
  void AddElement(void* element);
  /// Destroys every cluster and empties both tables.
  void RemoveAll();

  /// The cluster at 0-based `position` of the cluster table (0..GetNbClusters()-1); null outside.
  KyrAdaptiveHashTable* GetCluster(int position) const;
  /// The cluster of `element`; null when it is not known.
  KyrAdaptiveHashTable* GetCluster(void* element) const;
  /// The number of clusters.
  int GetNbClusters() const { return clusters_.Size(); }
  /// The number of known elements.
  int GetNbElements() const { return elements_.Size(); }

 private:
  /// Moves every member of `from` into `into`, remaps them, and destroys `from`.
  void Merge(KyrAdaptiveHashTable* from, KyrAdaptiveHashTable* into);

  KyrOrxHashTableWithAssoc elements_;
  KyrAdaptiveHashTable clusters_;
};
