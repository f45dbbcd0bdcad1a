#pragma once

class KyrMathPoint;
class KyrSubdEdgesGroup;

/// A run of edges groups of a wire projection: groups that follow one another along the
/// tested edges in one direction, possibly turning back once. The run keeps its direction (that
/// of its first group), the range of tested-edge indices it covers (start and end), whether the
/// tested edges are closed, and whether it covers the whole closed wire (covered 1, -1 while it
/// does not). It reads its groups (not owned) and caches its projected points per index (owned).
///
/// Errors: null arguments, undetermined directions or orientations (2) where a sign is needed,
/// an open run wider than its wire, a group of state 1 on an open run, an index outside the
/// groups and missing points where a comparison needs them are the engine internal error
/// 0x2000d.
class KyrSubdEdgesGroupRun {
 public:
  /// An empty run.
  KyrSubdEdgesGroupRun();
  /// Frees the cached points, the cache and the group array.
  virtual ~KyrSubdEdgesGroupRun();
  KyrSubdEdgesGroupRun(const KyrSubdEdgesGroupRun&) = delete;
  KyrSubdEdgesGroupRun& operator=(const KyrSubdEdgesGroupRun&) = delete;

  /// Appends `group` when it continues the run: 1 appended, -1 not (it turns back where the
  /// run cannot). `extension` is set to 1 when the run grew past its former range, else -1.
  int AppendGroup(KyrSubdEdgesGroup* group, int* extension);
  /// Fills this new, empty run from `group`, which reverses `previous`: the last groups of
  /// `previous` back to the index where `group` meets it move to this run, followed by `group`.
  void StartFromReversal(KyrSubdEdgesGroup* group, KyrSubdEdgesGroupRun* previous, int* extension);
  /// The group at `index` (0 to the number of groups - 1).
  KyrSubdEdgesGroup* GetGroup(int index) const;
  /// The largest of the groups' largest projection distances (0 for no group).
  double GetMaxDistance() const;
  /// The run's projected point at tested-edge index `k` (at the fraction `*ratio` of edge `k`
  /// when given): 1 found, -1 not. Asked without a ratio, the point is cached.
  int GetPointAt(int k, KyrMathPoint& point, const double* ratio = nullptr);
  /// 1 when this run wins against `other`, -1 when the other wins, 0 undecided.
  int CompareWith(KyrSubdEdgesGroupRun* other);
  /// Whether `group`, turning back at the run's end, runs back over the run: -1 (and
  /// `*extension` -1) when it does, 1 (`*extension` 1) otherwise.
  int CheckEdgeEdgeReversal(KyrSubdEdgesGroup* group, int* extension);
  /// 1 when the first edge of `group` projects onto the model edge of the run's last projected
  /// edge, -1 onto another edge, 0 onto a vertex.
  int ContinuesOnSameEdge(KyrSubdEdgesGroup* group);

  /// The number of groups.
  int GetNbGroups() const { return count_; }
  /// 1 once the run covers the whole closed wire, -1 while not, 0 before the first group.
  int GetCovered() const { return covered_; }
  /// The direction of the first group (0 before it).
  int GetDirection() const { return direction_; }
  /// 1 when the tested edges are closed.
  int GetClosed() const { return closed_; }
  /// The first index covered (-1 before the first group).
  int GetStart() const { return start_; }
  /// The last index covered.
  int GetEnd() const { return end_; }

 private:
  void Append(KyrSubdEdgesGroup* group);
  int SignOf(KyrSubdEdgesGroup* group) const;

  int count_ = 0;
  int capacity_ = 0;
  KyrSubdEdgesGroup** groups_ = nullptr;
  int closed_ = 0;
  int covered_ = 0;
  int direction_ = 0;
  int start_ = -1;
  int end_ = 0;
  KyrMathPoint** points_ = nullptr;
  int cacheSize_ = 0;
};
