#pragma once

#include "KyrListTypes.h"
#include "KyrOrxOperatorRunTransaction.h"

class KyrGeoFactory;
class KyrOrxDiagnosis;
class KyrTopOpInError;

/// The operator-run transaction of the topology layer: while it is open, the operators of its
/// factory (of every factory when it has none) take their warning mode from it (701 warnings
/// on, 702 off, 703 advanced warnings only), and when it stores warnings they append their
/// warning diagnoses to it instead of keeping them, so that the warnings of a whole sequence of
/// runs are read at once. It starts in mode 701, without advanced kind, not storing.
class KyrVqOrxOperatorRunTransaction : public KyrOrxOperatorRunTransaction {
 public:
  /// Opens a transaction on `factory` (may be null; not counted).
  explicit KyrVqOrxOperatorRunTransaction(KyrGeoFactory* factory);
  /// Releases the stored warnings and closes the transaction.
  ~KyrVqOrxOperatorRunTransaction() override;

  /// A new transaction on `factory`, owned by the caller (deleting it closes it); null when the
  /// allocation fails.
  static KyrVqOrxOperatorRunTransaction* Create(KyrGeoFactory* factory);
  /// The same, with `interrupt` installed on the transaction.
  static KyrVqOrxOperatorRunTransaction* Create(KyrGeoFactory* factory,
                                                unsigned char (*interrupt)(int, int));
  /// The interrupt function installed on the transaction, null when none.
  unsigned char (*GetInterruptFunction() const)(int, int) { return interrupt_; }

  /// The factory of the transaction (null: every factory).
  virtual KyrGeoFactory* GetFactory() const;
  /// The warning mode: 701, 702 or 703.
  virtual int GetWarningMode() const;
  /// The bits of `kind` among the advanced warning kinds added (kind 1: the over-model-size
  /// check); 0 when none of them is.
  virtual int GetWarningAdvancedMode(int kind) const;
  /// Sets the warning mode; a mode other than 701, 702 and 703 goes to the null report and
  /// changes nothing.
  virtual void SetWarningMode(int mode);
  /// Adds the advanced warning kinds of the bits of `kind`.
  virtual void AddWarningAdvancedMode(int kind);
  /// Sets whether the operators store their warnings in the transaction.
  virtual void SetStoreWarningInTransaction(bool store);
  /// Whether the operators store their warnings in the transaction.
  virtual bool IsStoreWarningInTransactionAllowed() const;
  /// The stored warnings gathered into one error (KyrTopGatherWarningDiagnoses), owned by the
  /// caller; null when none. The stored list is emptied.
  virtual KyrTopOpInError* GetWarnings();
  /// Stores `diagnosis` with a new reference; a null goes to the null report.
  virtual void AppendWarning(KyrOrxDiagnosis* diagnosis);
  /// Releases and forgets the stored warnings.
  virtual void RemoveAllWarnings();
  /// Appends the stored warnings to `diagnoses`, without new references.
  void ReadWarningDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses) const;

 private:
  KyrGeoFactory* factory_;
  int warningMode_ = 701;
  int advancedKinds_ = 0;
  bool storeWarnings_ = false;
  unsigned char (*interrupt_)(int, int) = nullptr;
  KyrListPtrKyrOrxDiagnosis warnings_;
};
