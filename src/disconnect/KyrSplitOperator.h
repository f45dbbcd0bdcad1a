#pragma once

class BasicList;
class KyrDiscoDomain;
class KyrDisconnectCell;
class KyrDisconnectEngineData;
class KyrSplitContext;

/// Decides whether a disconnect cell into which a cut (a list of its full skin cells) has just
/// been integrated falls apart into two cells, and when it does builds the second cell with the
/// domains and skin cells on its side, reporting it through the creation callback of the level
/// the engine data asks for. The work runs on a graph of split elements (KyrSplitElements.h).
///
/// Errors: every failure throws "TopOpIntBadGeometry": null pointers through DiscoAssert,
/// inconsistencies through BadError with the texts "... In KyrSplitOperator::<stage>" (and the
/// CPU-loop guards "Break of ... CPU Loop in KyrSplitOperator::..."). The caller then deletes the
/// operator, which deletes a result it still owns.
class KyrSplitOperator {
 public:
  /// An operator on `cell` for the cut `skinCells` (not owned, not null) at `level`.
  KyrSplitOperator(KyrDisconnectCell* cell, KyrDisconnectEngineData* data, BasicList* skinCells,
                   short level);
  virtual ~KyrSplitOperator();
  KyrSplitOperator(const KyrSplitOperator&) = delete;
  KyrSplitOperator& operator=(const KyrSplitOperator&) = delete;

  /// The whole split; afterwards `_DiscoCellResult` is the new cell or null.
  void Run();

  KyrDisconnectCell* GetResult() const { return _DiscoCellResult; }
  /// Tells the operator that the caller took the result.
  void ReleaseResult() { ownsResult_ = 0; }
  KyrDisconnectEngineData* GetEngineData() const { return data_; }
  KyrDisconnectCell* GetDiscoCellToSplit() const { return _DiscoCellToSplit; }
  KyrSplitContext* GetSplitContext() const { return _SplitContext; }
  short GetSoftwareLevel() const { return level_; }
  bool IsHole() const { return hole_ != 0; }

  /// Records the outer domain of cell `index` (its split domain takes the index); a second,
  /// different domain for one index is "Too Many Calls with different DiscoDomains To
  /// KyrSplitOperator::SetOuterDomain".
  void SetOuterDomain(int index, KyrDiscoDomain* domain);
  /// Likewise for the external inner domain ("... To KyrSplitOperator::SetExternalInnerDomain").
  void SetExternalInnerDomain(int index, KyrDiscoDomain* domain);

 private:
  void BuildSplitSkinCells();
  int BuildSplitSkins();
  void CreateFirstFullSplitSkin();
  void PropagateDanglingSplitSkins();
  void DuplicateFullSplitSkins();
  void BuildNotFullSplitSkins();
  void BuildSplitConnectors();
  void ReduceSplitConnectors();
  void ReduceSplitConnectorsNewAlgo();
  void BuildFinalDisconnectCells();
  void FindCloneDiscoDomains();
  void BuildOuterAndExternalInnerDiscoDomains();
  void ClassifyInnerDomains();
  void ClassifyAllDiscoDomains();
  void BuildFinalBoundaryLinks();

  KyrDisconnectEngineData* data_ = nullptr;
  BasicList* _SkinCellList = nullptr;
  KyrDisconnectCell* _DiscoCellToSplit = nullptr;
  KyrDisconnectCell* _DiscoCellResult = nullptr;
  short ownsResult_ = 1;
  KyrDiscoDomain* outer_[2] = {nullptr, nullptr};
  KyrDiscoDomain* externalInner_[2] = {nullptr, nullptr};
  short hole_ = 0;
  KyrSplitContext* _SplitContext = nullptr;
  short level_ = 0;
};
