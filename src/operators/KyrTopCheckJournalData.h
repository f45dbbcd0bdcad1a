#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrUnicodeString;

/// The record of a topological operator's declared inputs and outputs, with the working state
/// of the journal check of its run. The operator's extension owns it; the journal checks read
/// and fill its fields directly.
struct KyrTopCheckJournalData {
  /// An empty record (the initial values below).
  KyrTopCheckJournalData() = default;
  /// Deletes the journals the record owns: the working journal (when owned), the journal of
  /// set-aside items and the journal copy.
  ~KyrTopCheckJournalData();
  KyrTopCheckJournalData(const KyrTopCheckJournalData&) = delete;
  KyrTopCheckJournalData& operator=(const KyrTopCheckJournalData&) = delete;

  /// Clears the working journal, deleting it only when the record owns it: a journal that is
  /// the journal copy or the copy's internal journal is borrowed by a scan and is left alone.
  void DropWorkingJournal();

  /// Appends to `inputs` every declared input (KyrTopCheckJournalData_Inputs.cpp): the copy-mode,
  /// no-copy-mode and other input objects, then the copy-mode and no-copy-mode bodies, each once
  /// (an entry already in `inputs` is not added again) and without null entries.
  void GetAllInputs(KyrListPtrKyrIOrxObject& inputs) const;

  /// Input bodies of kind 33 (the operator works on a copy).
  KyrListPtrKyrBody copyModeInputBodies;
  /// Input bodies of kind 32 (the operator consumes them).
  KyrListPtrKyrBody noCopyModeInputBodies;
  /// The declared output (not owned).
  KyrBody* outputBody = nullptr;
  /// Declared outputs of an operator with several results.
  KyrListPtrKyrBody multipleOutputBodies;
  /// Bodies declared as outputs in error.
  KyrListPtrKyrBody outputErrors;
  /// The journal under check (not owned).
  KyrOrxJournalList* journalUnderCheck = nullptr;
  /// Compacted duplicate of the journal under check (owned: released by the record).
  KyrOrxJournalList* journalCopy = nullptr;
  /// Duplicate used by the name-dimension rule (owned), or, during a report-scope scan, the
  /// journal copy or its internal journal (borrowed). Released through DropWorkingJournal.
  KyrOrxJournalList* workingJournal = nullptr;
  /// Journal of the items set aside by a report-scope scan (managed by the scan).
  KyrOrxJournalList* ignoredOrdersJournal = nullptr;
  /// Reporting cells of the copy-mode inputs, with the copy-mode input objects.
  KyrListPtrKyrIOrxObject copyModeInputScope;
  /// Reporting cells of the no-copy-mode inputs, with the no-copy-mode input objects.
  KyrListPtrKyrIOrxObject noCopyModeInputScope;
  /// Imprint edges of the copy-mode input bodies that bound two or more cells.
  KyrListPtrKyrIOrxObject internalCopyModeInputScope;
  /// Imprint edges of the no-copy-mode input bodies that bound two or more cells.
  KyrListPtrKyrIOrxObject internalNoCopyModeInputScope;
  /// Inputs of kind 33 that are not bodies.
  KyrListPtrKyrIOrxObject copyModeInputObjects;
  /// Inputs of kind 32 that are not bodies.
  KyrListPtrKyrIOrxObject noCopyModeInputObjects;
  /// Inputs of kind 34, bodies and other objects.
  KyrListPtrKyrIOrxObject otherInputObjects;
  /// Reporting cells of the output body.
  KyrListPtrKyrIOrxObject outputScope;
  /// Cells that the journal says the output holds.
  KyrListPtrKyrIOrxObject reportOutputScope;
  /// Imprint edges of the output body that bound two or more cells.
  KyrListPtrKyrIOrxObject internalOutputScope;
  /// The report output scope of the internal pass.
  KyrListPtrKyrIOrxObject internalReportOutputScope;
  /// 0 undefined, 1 journal of cells, 2 of domains, 3 of cell manifolds, 4 of groups.
  int journalKind = 0;
  /// Written by the output validation of record and replay.
  int validationStatus = 0;
  /// Journal items set aside by a report-scope scan.
  int ignoredOrderCount = 0;
  /// The level of the basic journal check (-9999 is stored as 10).
  int checkLevel = 0;
  /// The output given to the basic journal check.
  KyrOrxOutput* callerOutput = nullptr;
  /// Name of the feature whose journal is checked (not owned).
  const KyrUnicodeString* featureName = nullptr;
  /// Set when a report was asked for.
  unsigned char reportFlag = 0;
  /// Where the verdict and banners go.
  KyrOrxOutput* verdictOutput = nullptr;
  /// Where step details go.
  KyrOrxOutput* detailOutput = nullptr;
  /// Full banners, step titles and per-step results.
  unsigned char detailedReportFlag = 1;
  /// On error, dump of the check parameters and lists of cells.
  unsigned char secondReportFlag = 1;
  /// Rule options of the journal check (name dimension, valid cell types, existing border
  /// cells, full check).
  unsigned char rule0Option = 0;
  unsigned char rule1Option = 0;
  unsigned char rule2Option = 0;
  unsigned char rule3Option = 0;
};
