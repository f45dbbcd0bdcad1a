#pragma once

#include "KyrTopComputeGap.h"

class KyrSubdArrayReal;
class KyrSubdArrayShellGapDataP;
class KyrSubdArrayVqCellP;
class KyrSubdShellGapData;
class KyrVqBody;

/// The gap computation's implementation (see KyrTopComputeGap). It owns its gap records, its
/// cells and their gaps, and deletes them with itself.
class KyrTopComputeGapOrx : public KyrTopComputeGap {
 public:
  /// An operator measuring `body`: the factory becomes the engine's current factory. A missing
  /// factory or body raises 0x2000d.
  KyrTopComputeGapOrx(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* body);
  ~KyrTopComputeGapOrx() override;
  KyrTopComputeGapOrx(const KyrTopComputeGapOrx&) = delete;
  KyrTopComputeGapOrx& operator=(const KyrTopComputeGapOrx&) = delete;

  int Run() override;
  double GetGap(KyrCell* cell) override;
  double GetMaxGap() override { return _MaxGap; }
  double GetMaxEdgeGap() override { return _MaxEdgeGap; }
  double GetMaxVertexGap() override { return _MaxVertexGap; }
  void AnalyseGaps() override;
  void GetVerticesWithGap(KyrDomain* domain, double tolerance,
                          KyrListPtrKyrVertex& vertices) override;
  void GetEdgesWithGap(KyrDomain* domain, double tolerance, KyrListPtrKyrEdge& edges) override;
  void DisplayEdgeGaps(double tolerance) override;
  void DisplayVertexGaps(double tolerance) override;
  void SetGapMode(int mode) override { _GapMode = mode; }
  void SetComputationMode(int mode) override { _ComputationMode = mode == 1 ? 1 : -1; }
  void SetCells(const KyrListPtrKyrCell& cells) override;

  /// The number of gap records of the last body-mode run (0 before one).
  int GetNbGapRecords() const;
  int GetGapMode() const { return _GapMode; }
  /// -1 body mode, 1 cell mode.
  int GetComputationMode() const { return _ComputationMode; }

 private:
  void DeleteGapRecords();
  void RunBodyMode();
  void RunCellMode();
  /// The records to read for `domain`: all of them without a domain, else that of the shell or
  /// wire (0x2000d for another domain, and for a record of the other kind).
  void SelectRecords(KyrDomain* domain, KyrSubdArrayShellGapDataP& selected) const;

  KyrVqBody* _Body = nullptr;
  KyrSubdArrayShellGapDataP* _GapRecords = nullptr;
  KyrSubdArrayVqCellP* _Cells = nullptr;
  KyrSubdArrayReal* _CellGaps = nullptr;
  double _MaxGap = 0.0;
  double _MaxEdgeGap = 0.0;
  double _MaxVertexGap = 0.0;
  int _GapMode = 0;
  int _ComputationMode = -1;
};
