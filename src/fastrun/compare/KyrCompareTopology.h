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

  // The operator's record (KyrCompareTopology_Record.cpp).
  /// Comparisons are recorded for replay.
  bool IsRecordable() const override { return true; }
  /// Declares as inputs not copied the two compared objects, then the topologies collected from
  /// their cells, each once in that order; then the common declaration.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common input section, then one header block: "iVersion" 1 and the comparison context
  /// (its version 4, both caches as pairs of tags, its settings and its point filter). A
  /// context without implementation is a null report; a missing factory or cache raises the
  /// engine's internal error 0x2000d.
  void WriteInput(KyrOrxStream& stream) override;
  /// The common output, then one header block: a short 1 and the outcome plus 1 (an outcome
  /// outside 0 to 5 is not written).
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// Reads the common output (its reference is the answer), then the recorded outcome into a
  /// new reference holder of the extension (a code outside 1 to 6 leaves Outcome_Unset); a
  /// first short other than 1 raises 0x2000d.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// Compares the outcome of the run with the recorded one alone: writes "   Outcome
  /// comparison : OK" (or "KO") with both outcomes to `out` and to the status output; answers
  /// their equality.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// "OUTCOME: " and the text of the outcome.
  void DumpOutput(KyrOrxOutput& out) override;
};

/// The replay loader of the comparison operator ("KyrCompareTopology"): the two compared objects
/// are the first two inputs not copied; the comparison context is made on the record's factory
/// and read from the record. Null (after a null report) for another record version, a context
/// that cannot be made, or an operator that cannot be made.
KyrOrxOperator* KyrLoadKyrCompareTopology(KyrOrxStream& stream);

/// A comparison operator of `first` and `second` with `context` on `factory` with `data`; null
/// when any of them is missing (a null report for each missing one).
KyrCompareTopology* KyrCreateCompareTopology(KyrGeoFactory* factory, const KyrTopData* data,
                                             KyrIOrxObject* first, KyrIOrxObject* second,
                                             KyrCompareTopoContext* context);
