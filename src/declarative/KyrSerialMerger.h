#pragma once

#include <vector>

class KyrBody;
class KyrEdge;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrVertex;

/// Records pairs of edges (with one integer each) and pairs of vertices to merge in one target
/// body, then merges them there: all vertex pairs first, then all edge pairs. Holds one
/// reference on every recorded cell until it is destroyed.
class KyrSerialMerger {
 public:
  /// A merger into `target` in `factory`, with `configuration` and `journal` for the merges
  /// (none owned).
  KyrSerialMerger(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* target,
                  KyrOrxJournalList* journal);
  KyrSerialMerger(const KyrSerialMerger&) = delete;
  KyrSerialMerger& operator=(const KyrSerialMerger&) = delete;
  /// Releases every recorded cell.
  ~KyrSerialMerger();

  /// Records the pair (`first`, `second`) with `value` (1 when the second runs the other way).
  void AddEdgesToMerge(KyrEdge* first, KyrEdge* second, int value);
  /// Records the pair (`first`, `second`).
  void AddVerticesToMerge(KyrVertex* first, KyrVertex* second);
  /// Merges the recorded pairs in the target body.
  void Merge();

  struct EdgePair {
    KyrEdge* first;
    KyrEdge* second;
    int value;
  };
  struct VertexPair {
    KyrVertex* first;
    KyrVertex* second;
  };
  const std::vector<EdgePair>& GetEdgePairs() const { return edges_; }
  const std::vector<VertexPair>& GetVertexPairs() const { return vertices_; }

 private:
  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  KyrBody* target_;
  KyrOrxJournalList* journal_;
  std::vector<EdgePair> edges_;
  std::vector<VertexPair> vertices_;
};
