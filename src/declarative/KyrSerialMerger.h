#pragma once

#include <vector>

#include "KyrOrxPool.h"
#include "KyrTopRibObject.h"

class KyrBody;
class KyrEdge;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrVertex;

/// Records pairs of edges (with one integer each) and pairs of vertices to merge in one target
/// body, then merges them there: all vertex pairs first, then all edge pairs. Holds one
/// reference on every recorded cell until it is destroyed. A trace object without a class name
/// of its own; on the heap it comes from the pool "KyrSerialMerger".
class KyrSerialMerger : public KyrTopRibTraceObject {
 public:
  /// A merger into `target` in `factory`, with `configuration` and `journal` for the merges
  /// (none owned).
  KyrSerialMerger(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* target,
                  KyrOrxJournalList* journal);
  KyrSerialMerger(const KyrSerialMerger&) = delete;
  KyrSerialMerger& operator=(const KyrSerialMerger&) = delete;
  /// Releases every recorded cell.
  ~KyrSerialMerger() override;

  /// Records the pair (`first`, `second`) with `option` (1 when the second runs the other way),
  /// handed to the edge merge unchanged. A null edge is reported and the pair is not recorded.
  void AddEdgePair(KyrEdge* first, KyrEdge* second, int option);
  /// Records the pair (`first`, `second`). A null vertex is reported and the pair is not
  /// recorded.
  void AddVertexPair(KyrVertex* first, KyrVertex* second);
  /// Merges the recorded pairs in the target body. The pairs stay recorded (with their
  /// references) until the merger is destroyed.
  void Run();

  struct EdgePair {
    KyrEdge* first;
    KyrEdge* second;
    int option;
  };
  struct VertexPair {
    KyrVertex* first;
    KyrVertex* second;
  };
  const std::vector<EdgePair>& GetEdgePairs() const { return edges_; }
  const std::vector<VertexPair>& GetVertexPairs() const { return vertices_; }

 private:
  KYR_DECLARE_POOL();

  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  KyrBody* target_;
  KyrOrxJournalList* journal_;
  std::vector<EdgePair> edges_;
  std::vector<VertexPair> vertices_;
};
