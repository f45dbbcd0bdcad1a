#pragma once

#include "KyrIOrxTopOperator.h"
#include "KyrOperatorItfImpl.h"
#include "KyrSmartBodyDuplicator.h"

/// The interface object of KyrIOrxSmartBodyDuplicator over a smart body duplicator: the operations
/// of the first family's topological operator interface, each forwarding to the duplicator
/// (GetJournal answers the duplicator's journal), and its own operations as members of this class
/// (the duplicator presents the interface class KyrIOrxSmartBodyDuplicator of its own).
class KyrIOrxSmartBodyDuplicatorImpl final
    : public KyrIOrxTopOperatorItfImpl<KyrIOrxTopOperator, KyrSmartBodyDuplicator> {
  KYR_ITF_IMPL_MEMBERS(KyrIOrxSmartBodyDuplicatorImpl, KyrIOrxSmartBodyDuplicator,
                       KyrSmartBodyDuplicator)

 public:
  /// Adds an input body.
  void AddInitialBody(KyrBody* body);
  /// Fills `bodies` with the input bodies.
  void GetInitialBodies(KyrListPtrKyrBody& bodies);
  /// The duplicated (result) body.
  KyrBody* GetDuplicatedBody();
  /// The duplicate of an input cell.
  KyrCell* GetDuplicatedCell(KyrCell* cell);
  /// The duplicate of an input cell, as the older levels answer it.
  KyrCell* GetDuplicatedCellOldVersion(KyrCell* cell);
  /// Empties the log filter.
  void ResetLogFilter();
  /// Adds a value to the log filter.
  int AddLogFilter(unsigned value);
  /// Asks (1) or stops asking (0) the full duplication.
  void SetFullDuplication(short full);
  /// Whether full duplication is asked.
  short GetFullDuplication();
  /// Sets the duplication mode of lying-on links.
  void SetDuplicateLyingOn(int mode);
  /// The duplication mode of lying-on links.
  int GetDuplicateLyingOn();
};
