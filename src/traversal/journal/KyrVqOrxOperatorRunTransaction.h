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
/// runs are read at once. It starts in mode 702 (warnings not stored), with an empty advanced
/// mask, storing allowed; the advanced mask means something only in mode 703.
class KyrVqOrxOperatorRunTransaction : public KyrOrxOperatorRunTransaction {
 public:
  /// Opens a transaction on `factory` (may be null; the platform's factory keeps no count of
  /// references, so none is taken).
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
  /// The warning mode: 701 warnings on, 702 off, 703 advanced.
  virtual int GetWarningMode() const;
  /// In mode 703, the bits of `kind` among the advanced warning kinds added (kind 1: the
  /// over-model-size check); 0 in the other modes.
  virtual int GetWarningAdvancedMode(int kind) const;
  /// Sets the warning mode; setting 703 starts the advanced mask again from empty.
  virtual void SetWarningMode(int mode);
  /// In mode 703, adds the advanced warning kinds of the bits of `kind`; ignored otherwise.
  virtual void AddWarningAdvancedMode(int kind);
  /// Sets whether the operators store their warnings in the transaction.
  virtual void SetStoreWarningInTransaction(bool store);
  /// Whether the operators store their warnings in the transaction.
  virtual bool IsStoreWarningInTransactionAllowed() const;
  /// The stored warnings gathered into one error (KyrTopGatherWarningDiagnoses), owned by the
  /// caller, the stored list being emptied; null when none is stored or in mode 702.
  virtual KyrTopOpInError* GetWarnings();
  /// Stores a non-null `diagnosis` with a new reference. In mode 702, or when storing is not
  /// allowed, the call goes to the null report first (a caller should not append then), and
  /// the diagnosis is still stored.
  virtual void AppendWarning(KyrOrxDiagnosis* diagnosis);
  /// Releases and forgets the stored warnings.
  virtual void RemoveAllWarnings();
  /// Appends the stored warnings to `diagnoses`, without new references.
  void ReadWarningDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses) const;

 private:
  KyrGeoFactory* factory_;
  int warningMode_ = 702;
  int advancedKinds_ = 0;
  bool storeWarnings_ = true;
  unsigned char (*interrupt_)(int, int) = nullptr;
  KyrListPtrKyrOrxDiagnosis warnings_;
};
