#pragma once

#include "KyrIPGMTopOperator.h"

class KyrCell;

/// The interface of a smart body duplicator: a copy of bodies that shares what the operation does
/// not touch (identifier "IID_KyrIPGMSmartBodyDuplicator").
class KyrIPGMSmartBodyDuplicator : public KyrIPGMTopOperator {
 public:
  /// Adds an input body.
  virtual void AddInitialBody(KyrBody* body) = 0;
  /// Fills `bodies` with the input bodies.
  virtual void GetInitialBodies(KyrListPtrKyrBody& bodies) = 0;
  /// The duplicated (result) body.
  virtual KyrBody* GetDuplicatedBody() = 0;
  /// The duplicate of an input cell.
  virtual KyrCell* GetDuplicatedCell(KyrCell* cell) = 0;
  /// The duplicate of an input cell, as the older levels answer it.
  virtual KyrCell* GetDuplicatedCellOldVersion(KyrCell* cell) = 0;
  /// Empties the log filter.
  virtual void ResetLogFilter() = 0;
  /// Adds a value to the log filter.
  virtual int AddLogFilter(unsigned value) = 0;
  /// Asks (1) or stops asking (0) the full duplication.
  virtual void SetFullDuplication(short full) = 0;
  /// Whether full duplication is asked.
  virtual short GetFullDuplication() = 0;
  /// Sets the duplication mode of lying-on links.
  virtual void SetDuplicateLyingOn(int mode) = 0;
  /// The duplication mode of lying-on links.
  virtual int GetDuplicateLyingOn() = 0;
  /// Asks the optimisation of a body left untouched.
  virtual void SetOptimizedInCaseOfNoTouch() = 0;
};
