#pragma once

class KyrVqCell;
class KyrVqEdgeDomain;
class KyrVqShell;
class KyrVqVertex;

/// The engine's gap record: how far apart the pieces of geometry that should meet at a cell
/// are. It holds the gap (-1.0 until computed), the measured cell, and the shell or the edge
/// domain the measure is restricted to (one constructor takes a shell, the other an edge
/// domain). The edge, shell and vertex records derive from it and compute the gap; here every
/// query refuses with the engine internal error 0x20002.
class KyrSubdGapData {
 public:
  /// A record of `cell` restricted to `shell` (may be null), without edge domain.
  KyrSubdGapData(KyrVqCell* cell, KyrVqShell* shell);
  /// A record of `cell` restricted to `domain`, without shell.
  KyrSubdGapData(KyrVqCell* cell, KyrVqEdgeDomain* domain);
  KyrSubdGapData(const KyrSubdGapData&) = delete;
  KyrSubdGapData& operator=(const KyrSubdGapData&) = delete;
  /// Clears the three links and puts the gap back to -1.0.
  virtual ~KyrSubdGapData();

  /// Computes, keeps and answers the gap: refused here.
  virtual double ComputeGap(int mode);
  /// Whether the gap is within the tolerance of the cell: refused here.
  virtual int IsGapWithinTolerance();
  /// Whether the gap stored on the cell's geometry is up to date: refused here.
  virtual int IsStoredGapUpToDate();
  /// The measured vertex: refused here.
  virtual KyrVqVertex* GetVertex();

  /// The gap, -1.0 until computed.
  double GetGap() const { return gap_; }
  /// The measured cell.
  KyrVqCell* GetCell() const { return cell_; }
  /// The shell the measure is restricted to, null when none.
  KyrVqShell* GetShell() const { return shell_; }
  /// The edge domain the measure is restricted to, null when none.
  KyrVqEdgeDomain* GetEdgeDomain() const { return edgeDomain_; }

 protected:
  double gap_ = -1.0;
  KyrVqCell* cell_ = nullptr;
  KyrVqShell* shell_ = nullptr;
  KyrVqEdgeDomain* edgeDomain_ = nullptr;
};
