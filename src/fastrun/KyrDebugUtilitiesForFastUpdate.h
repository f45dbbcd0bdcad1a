#pragma once

#include "KyrListTypes.h"
#include "KyrUnicodeString.h"

class KyrBody;
class KyrOrxJournal;
class KyrRawCollint;
class KyrTopOperator;

/// Static services that watch fast run and smartification: their trace switches, a way to
/// forbid fast run on an operator, and the mapping of fast-run results onto the results of a
/// complete run.
///
/// Switches: "FastRun_Topo_Traces" and "Smartification_Traces" are read once per process, on
/// their first query, under a thread-safe one-time initialisation; later changes of the
/// environment have no effect. Each holds fields separated by ",".
class KyrDebugUtilitiesForFastUpdate {
 public:
  KyrDebugUtilitiesForFastUpdate() = delete;

  /// A copy of the value of "FastRun_Topo_Traces" (empty when it is not set).
  static KyrUnicodeString Get_FastRun_Traces();
  /// A copy of the value of "Smartification_Traces" (empty when it is not set).
  static KyrUnicodeString Get_Smartification_Traces();
  /// Whether one of the fields of the fast-run trace text begins with "TRUE" ("TRUE=1" does,
  /// "XTRUE" does not); computed on the first call and kept.
  static bool Is_Orx_Topo_FastRun_Traces();

  /// Sets the fast-run context of `op`, when it has one, to the status impossible with the
  /// reason "_GetContextAndSetStatusToImpossible", and releases the reference the query gave.
  /// Does nothing for a null operator or an operator without context.
  static void GetContextAndSetStatusToImpossible(KyrTopOperator* op);

  /// Maps the fast-run body `fastRunBody` onto the reference body `referenceBody` and, when the
  /// three journal arguments are given, the fast-run journal onto the reference one (the lists
  /// form on one-element lists). `bodyMapped` and `*journalMapped` start false and become true
  /// when the pair maps.
  static void ResultMappingForFastRun(const KyrBody* referenceBody, const KyrBody* fastRunBody,
                                      bool& bodyMapped,
                                      const KyrOrxJournal* referenceJournal = nullptr,
                                      const KyrOrxJournal* fastRunJournal = nullptr,
                                      bool* journalMapped = nullptr);
  /// Maps each fast-run body onto the reference body of the same position, and each fast-run
  /// journal onto its reference journal when both journal lists and `journalResults` are given.
  /// The results are reset to one 0 per pair; a 1 marks a pair that maps. Lists of different
  /// lengths go to the null report and leave the results untouched; empty lists do nothing.
  static void ResultMappingForFastRun(const KyrListPtrKyrBody& referenceBodies,
                                      const KyrListPtrKyrBody& fastRunBodies,
                                      KyrRawCollint& bodyResults,
                                      const KyrListPtrKyrOrxJournal* referenceJournals = nullptr,
                                      const KyrListPtrKyrOrxJournal* fastRunJournals = nullptr,
                                      KyrRawCollint* journalResults = nullptr);
};
