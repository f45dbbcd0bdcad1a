#pragma once

#include "KyrCompareTopologyOutcome.h"
#include "KyrString.h"
#include "KyrTopOperator.h"

class KyrCompareTopoContext;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The comparison of two objects as a topological operator, so that a comparison can be run, and
/// recorded, like any other operator: running it runs its extension (KyrCompareTopologyExt),
/// which compares the two objects with the comparison context (Compare_Kernel); GetOutcome then
/// answers the verdict. Runs with freeze mode 1.
///
/// Errors: none of its own; the engine's internal error 0x2000d when the extension or its data
/// is missing (see KyrCompareTopologyExt).
class KyrCompareTopology : public KyrTopOperator {
 public:
  /// An operator on `factory` with `data` comparing `first` and `second` with `context` (a
  /// reference is taken on the context). KyrCreateCompareTopology checks the arguments.
  KyrCompareTopology(KyrGeoFactory* factory, const KyrTopData& data, KyrIOrxObject* first,
                     KyrIOrxObject* second, KyrCompareTopoContext* context);
  ~KyrCompareTopology() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// The operator identifier, "KyrCompareTopology".
  static const KyrString _OperatorId;
  const char* GetOperatorId() const override;

  /// The verdict of the last run (Outcome_Unset before any run).
  KyrCompareTopologyOutcome GetOutcome() const;
};

/// A comparison operator of `first` and `second` with `context` on `factory` with `data`; null
/// when any of them is missing (a null report for each missing one).
KyrCompareTopology* KyrCreateCompareTopology(KyrGeoFactory* factory, const KyrTopData* data,
                                             KyrIOrxObject* first, KyrIOrxObject* second,
                                             KyrCompareTopoContext* context);
