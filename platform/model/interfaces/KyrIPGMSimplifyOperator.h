#pragma once

#include <cstdint>

#include "KyrIPGMTopOperator.h"

class KyrCellHashTable;
class KyrDomain;

/// The interface of the simplification of a body's cells (identifier
/// "IID_KyrIPGMSimplifyOperator").
class KyrIPGMSimplifyOperator : public KyrIPGMTopOperator {
 public:
  /// Sets the body (and the domain) to simplify.
  virtual void SetBody(KyrBody* body, KyrDomain* domain) = 0;
  /// Sets the cells to merge.
  virtual void SimplifyCells(KyrCellHashTable* cells) = 0;
  /// Sets the cells to remove.
  virtual void SimplifyByCells(KyrCellHashTable* cells) = 0;
  /// Sets the reference cells.
  virtual void SetReferenceCells(KyrCellHashTable* cells) = 0;
  /// Sets the journal of the edge reports.
  virtual void SetEdgeReporting(KyrOrxJournalList* journal) = 0;
  /// Sets the special mode.
  virtual void SetSpecialMode(int mode) = 0;
  /// Asks the local geometric simplification.
  virtual void SetLocalGeometricSimplificationMode() = 0;
  /// Sets the mask of dimensions to simplify.
  virtual void SetDimensionToSimplify(uint32_t mask) = 0;
  /// Asks the handling of remote edges on the same geometry.
  virtual void HandleRemoteEdgesWithSameGeometry(unsigned char on) = 0;
  /// Asks the tolerant simplification at `value`.
  virtual void EnableTolerantSimplification(double value) = 0;
};
