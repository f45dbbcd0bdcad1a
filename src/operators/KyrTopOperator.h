#pragma once

#include "KyrOrxOperator.h"
#include "KyrTopData.h"

class KyrOrxVirtualMetaClass;
class KyrSoftwareConfiguration;

/// The base of the topological operators: an operator that carries topological data (its
/// software configuration and journal), which it hands to what it completes.
class KyrTopOperator : public KyrOrxOperator {
 public:
  /// A topological operator with `identifier` (null: none) and the topological data `data`.
  KyrTopOperator(const char* identifier, const KyrTopData& data);
  ~KyrTopOperator() override;

  /// Fills `data` with the operator's topological data.
  void GetTopData(KyrTopData& data) const;
  /// The operator itself.
  KyrTopOperator* IsTopological() override;
  /// The class's meta-class, made on first use over the platform's root "KyrOrxVirtual".
  static const KyrOrxVirtualMetaClass* StaticMetaClass();

 private:
  KyrTopData topData_;
};
