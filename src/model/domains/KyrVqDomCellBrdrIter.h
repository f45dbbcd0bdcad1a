#pragma once

#include "KyrBoundaryIterator.h"

class KyrVqCell;
class KyrVqDomain;
class KyrVqDomainBrdrIter;

/// The boundary iterator of a cell with domains (a volume): walks the cell's located domains in
/// order and, in each, the cells of the domain's own border iterator. The new-domain flag is 1 on
/// the first cell of each domain. A domain whose iterator cannot be made (a modeler error while
/// making it) is skipped.
class KyrVqDomCellBrdrIter : public KyrBoundaryIterator {
 public:
  KyrVqDomCellBrdrIter() = default;
  KyrVqDomCellBrdrIter(const KyrVqDomCellBrdrIter& other);
  KyrVqDomCellBrdrIter& operator=(const KyrVqDomCellBrdrIter&) = delete;
  ~KyrVqDomCellBrdrIter() override;

  KyrBoundaryIterator* Clone() const override;
  KyrCell* GetCell() const override;
  /// Takes a cell of dimension 2 or more that has a container (null reports otherwise); throws
  /// 0x20002 for a lower dimension. Resets.
  void SetCell(KyrTopology* cell) override;
  /// Sets the iterator on the Vq cell `cell`, as SetCell.
  void SetVqCell(KyrVqCell* cell);
  void Reset() override;
  /// The next cell; at the end null, side 2, no domain and flag 0. Without cell a null report.
  KyrCell* Next(short* side, KyrDomain** domain, int* newDomain) override;
  /// Next, the p-curve requests passed to the domain's own iterator. Only a face is walked so:
  /// the iterator of another cell throws 0x20009.
  KyrCell* NextWithPCurve(short* side, KyrDomain** domain, int* newDomain, KyrPCurve** pcurve,
                          short* pcurveOrientation, double* start, double* end) override;

 private:
  /// The geometry asked of a step; none for Next.
  struct GeometryAsked {
    KyrPCurve** pcurve;
    short* orientation;
    double* start;
    double* end;
  };
  /// Next and NextWithPCurve: the next cell of the open domain, else of the next domain that
  /// gives an iterator, its geometry asked of the domain's iterator when `geometry` is given.
  KyrCell* Step(short* side, KyrDomain** domain, int* newDomain, const GeometryAsked* geometry);

  KyrVqCell* cell_ = nullptr;
  int nextDomain_ = 0;
  KyrVqDomain* domain_ = nullptr;
  KyrVqDomainBrdrIter* domainIterator_ = nullptr;
};
