#pragma once

#include "KyrOrxTransaction.h"

class KyrGeoFactory;

/// The platform's operator-run transaction: a transaction of kind 0x4000 (16384) opened around a
/// sequence of operator runs on a factory, which the operators find through
/// KyrOrxTransaction::TrueSearch. The topology layer derives from it the transaction that
/// carries the warning mode and collects the warnings of the runs.
class KyrOrxOperatorRunTransaction : public KyrOrxTransaction {
 public:
  /// The kind of the operator-run transactions.
  static constexpr int kKind = 0x4000;

  /// Opens an operator-run transaction on `factory` (may be null: the transaction then applies
  /// to the operators of every factory; not counted).
  explicit KyrOrxOperatorRunTransaction(KyrGeoFactory* factory);
  ~KyrOrxOperatorRunTransaction() override;
  /// Not copied: the transactions derived from it own what their runs stored.
  KyrOrxOperatorRunTransaction(const KyrOrxOperatorRunTransaction&) = delete;
  KyrOrxOperatorRunTransaction& operator=(const KyrOrxOperatorRunTransaction&) = delete;

  /// The factory given at construction (null when none).
  KyrGeoFactory* GetRunFactory() const { return runFactory_; }

 private:
  KyrGeoFactory* runFactory_;
};
