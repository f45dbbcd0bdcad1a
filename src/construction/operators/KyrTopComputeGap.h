#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The gap computation: measures how far the cells of a body fail to meet, with the model's gap
/// of an edge (the largest gap between the curves that represent it) and of a vertex. In body
/// mode (the default) the run measures every shell and then every wire of the body and keeps one
/// gap record per shell or wire; in cell mode it measures only the cells given by SetCells. The
/// queries answer the largest gaps, the gap of one cell and the edges or vertices above a
/// tolerance; the display members colour those cells for debugging.
///
/// Made by KyrCreateComputeGap on a factory, topological data and the body, with freeze mode 1
/// and the default extension. Every inconsistency (missing body, missing arrays, a cell not given
/// to SetCells, a null record or cell, a domain of the wrong kind) raises the engine's internal
/// error 0x2000d.
class KyrTopComputeGap : public KyrTopOperator {
 public:
  ~KyrTopComputeGap() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Measures the body (body mode) or the given cells (cell mode); answers 0.
  virtual int Run() = 0;
  /// Cell mode: the gap measured for `cell`.
  virtual double GetGap(KyrCell* cell) = 0;
  /// Body mode: the largest gap, edge gap and vertex gap over all records (0 before a run).
  virtual double GetMaxGap() = 0;
  virtual double GetMaxEdgeGap() = 0;
  virtual double GetMaxVertexGap() = 0;
  /// Writes, per record, the counts of edges and of vertices by class of gap against the
  /// resolution and the largest gaps, to the engine's output.
  virtual void AnalyseGaps() = 0;
  /// Appends to `vertices` (then rid of duplicates) every vertex of the records whose gap is
  /// strictly above `tolerance`; with `domain` (a shell or a wire) only its record is read.
  virtual void GetVerticesWithGap(KyrDomain* domain, double tolerance,
                                  KyrListPtrKyrVertex& vertices) = 0;
  /// The same for edges.
  virtual void GetEdgesWithGap(KyrDomain* domain, double tolerance, KyrListPtrKyrEdge& edges) = 0;
  /// Debug display of the edges (vertices) whose gap is above `tolerance`, coloured by class
  /// of gap against the squared resolution.
  virtual void DisplayEdgeGaps(double tolerance) = 0;
  virtual void DisplayVertexGaps(double tolerance) = 0;
  /// The mode given to every gap record computation (0 by default; 1 refines the largest edge
  /// gap in a second pass).
  virtual void SetGapMode(int mode) = 0;
  /// 1 selects the cell mode; any other value the body mode.
  virtual void SetComputationMode(int mode) = 0;
  /// The cells measured in cell mode (a null entry raises 0x2000d).
  virtual void SetCells(const KyrListPtrKyrCell& cells) = 0;

 protected:
  /// An operator on `factory` with `data`, freeze mode 1 and the default extension.
  KyrTopComputeGap(KyrGeoFactory* factory, const KyrTopData& data);
};

/// A gap computation of `body` on `factory` with `data`: a KyrTopComputeGapOrx. A missing
/// factory or body raises the engine's internal error 0x2000d. The caller owns the operator
/// (Release).
KyrTopComputeGap* KyrCreateComputeGap(KyrGeoFactory* factory, const KyrTopData& data,
                                      KyrBody* body);
