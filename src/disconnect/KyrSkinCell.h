#pragma once

#include "KyrWorkCell.h"

class BasicList;
class KyrDiscoDomain;
class KyrSplitSkinCell;

/// A boundary piece of the disconnect engine (rank 2), named by the client's identifier.
class KyrSkinCell : public KyrWorkCell {
 public:
  /// A skin cell of `engine` ("KyrSkinCell constructor, no engine" without one) for the client
  /// identifier `clientId`, with the next skin index and containment level 0.
  KyrSkinCell(KyrDisconnectEngine* engine, void* clientId);
  ~KyrSkinCell() override;

  int GetRank() const override { return 2; }
  int GetIndex() const override { return index_; }
  KyrSkinCell* GetSkinCell() override { return this; }
  /// The engine's dump of the client identifier, or "S<index> " without one; then unless
  /// `brief` "links: " and the brief dump of every linked cell.
  void Dump(int brief) override;
  KyrWorkCell* GetWorkCell() { return this; }

  int GetContainmentLevel() const { return containmentLevel_; }
  void SetContainmentLevel(int level) { containmentLevel_ = level; }
  KyrSplitSkinCell* GetSplitSkinCell() const { return splitSkinCell_; }
  void SetSplitSkinCell(KyrSplitSkinCell* cell) { splitSkinCell_ = cell; }

  /// Collects into `collected` the skin cells connected to `seed` (joined by connector cells that
  /// bound exactly two skin cells), taking them out of `source`. `iterative` selects the
  /// breadth-first walk with an interpolation search on the skin index (`source` in increasing
  /// index order; `seedPosition` is the seed's position in it, or -1); otherwise the depth-first
  /// recursion, run on an explicit stack so that long chains cannot overflow the call stack.
  static void CollectConnectedSkinCells(KyrSkinCell* seed, BasicList& collected, BasicList& source,
                                        bool iterative, int seedPosition = -1);

  /// The disconnect cell among the candidates that contains this cell's set.
  KyrDisconnectCell* FindDiscoCellContainer(KyrDiscoDomain* domain, BasicList& set, int mode);
  /// The candidate disconnect cells of this cell's set.
  void GetCandidateDiscoCells(BasicList& set, BasicList& candidates);

 private:
  int index_ = 0;
  int containmentLevel_ = 0;
  KyrSplitSkinCell* splitSkinCell_ = nullptr;
};
