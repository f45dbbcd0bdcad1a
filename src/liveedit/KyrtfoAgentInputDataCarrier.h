#pragma once

#include "KyrOrxPool.h"

class KyrPersistentExtTopOperator;

/// The inputs of a live operator as its declarative agents read them, kept by the persistent-cell
/// infrastructure, one carrier per persistent operator. This holds the part the infrastructure
/// keeps: the operator the carrier belongs to and whether the carrier is up to date.
class KyrtfoAgentInputDataCarrier {
 public:
  /// A carrier of no operator, not up to date.
  KyrtfoAgentInputDataCarrier() = default;
  /// A carrier of `op` (not owned), not up to date.
  explicit KyrtfoAgentInputDataCarrier(KyrPersistentExtTopOperator* op) : operator_(op) {}
  virtual ~KyrtfoAgentInputDataCarrier();
  KyrtfoAgentInputDataCarrier(const KyrtfoAgentInputDataCarrier&) = default;
  KyrtfoAgentInputDataCarrier& operator=(const KyrtfoAgentInputDataCarrier&) = default;

  KyrPersistentExtTopOperator* GetPersistentOperator() const { return operator_; }
  /// Whether `op` is the operator of the carrier.
  bool RightOperator(const KyrPersistentExtTopOperator* op) const { return op == operator_; }
  /// 1 when the carrier has no operator, else 0.
  unsigned char EmptyOperator() const { return operator_ ? 0 : 1; }
  bool IsUpdated() const { return upToDate_ != 0; }
  void SetUpdated(bool updated) { upToDate_ = updated ? 1 : 0; }
  /// Clears the up-to-date mark.
  void ResetAgentInputDataCarrier() { upToDate_ = 0; }

  KYR_DECLARE_POOL();

 private:
  KyrPersistentExtTopOperator* operator_ = nullptr;
  unsigned char upToDate_ = 0;
};
