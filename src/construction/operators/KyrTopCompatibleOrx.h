#pragma once

#include "KyrListTypes.h"
#include "KyrTopCompatible.h"

class KyrBody;
class KyrCellManifoldsManager;
class KyrDomain;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrTopBooleanOperator;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopCheckJournal;
class KyrTopData;
struct KyrTopCheckJournalData;

/// The compatible fusion: folds the input bodies pairwise into one body with the boolean
/// toolbox's compatible operation, puts aside (in suppress mode) the bodies whose fusion fails
/// and fuses them again in groups of their own, rebuilds the domains of every new result, then
/// either hands the single fused body to the manifolder (non-manifold results not authorised)
/// or keeps one result per group, corrects every result journal, and finally keeps every
/// result shell and wire in the orientation of its input domain.
///
/// Errors: KyrTopOpInError "TopObInBoolFullResult_ERR_4524" ("KyrTopologicalOperators") when
/// the first two inputs are the same body, or when the suppress mode is on without the
/// non-manifold authorisation; the errors of the fusion, after every result is released. An
/// empty input list, suppress mode switched off while bodies were put aside, or an inconsistent
/// group table: a null report and the run answers 0, no result.
///
/// Trace texts (platform output): "Failure a <i> sur <n>" for each failing pair;
/// "CheckInputBoolean ..." and "CheckOutput ..." of the debug checks (switches
/// "Use_Boolean_CheckInput", "Use_Boolean_CheckJournal").
class KyrTopCompatibleOrx : public KyrTopCompatible {
 public:
  /// The fusion of a copy of `bodies` (null entries kept) on `factory` with `data`. The
  /// environment switches "Use_Force_SuppressMode" and "Use_Force_VolumeJournalling" (read
  /// once per process; set with any value) switch the suppress mode and the volume journalling
  /// on.
  KyrTopCompatibleOrx(KyrGeoFactory* factory, const KyrTopData* data,
                      const KyrListPtrKyrBody& bodies);
  /// Deletes the input and put-aside lists and clears the options; results not taken are
  /// removed by the multi-result base.
  ~KyrTopCompatibleOrx() override;

  /// Whether "Use_Force_SuppressMode" is set in the environment (read once).
  static bool IsSuppressModeForced();
  /// Whether "Use_Force_VolumeJournalling" is set in the environment (read once).
  static bool IsVolumeJournallingForced();

  /// Authorises (non-zero) the non-manifold results: each fused group is a result as it is.
  void SetNonManifoldAuthorized(int on) { _NonManifoldAuthorized = on; }
  /// The non-manifold authorisation.
  int GetNonManifoldAuthorized() const { return _NonManifoldAuthorized; }
  /// 1: the caller wants complete journals.
  void SetCompleteJournalMode(int mode) { _CompleteJournalMode = mode; }
  /// The complete-journal mode.
  int GetCompleteJournalMode() const { return _CompleteJournalMode; }

  // Options.
  void SetSuppressMode(int mode) override;
  int GetSuppressMode() override;
  void SetImprintFollowUpMode(bool on) override { _ImprintFollowUpMode = on; }
  bool GetImprintFollowUpMode() override { return _ImprintFollowUpMode; }
  void SetVolumeJournalMode(bool on) override { _VolumeJournalMode = on; }
  bool GetVolumeJournalMode() override { return _VolumeJournalMode; }
  void SetMultiResultStreamed(bool on) override { _MultiResultStreamed = on; }
  /// Whether the replay's output record uses the multi-result format.
  bool GetMultiResultStreamed() const { return _MultiResultStreamed; }

  // What the run did.
  /// The input list (the caller's order, null entries kept).
  const KyrListPtrKyrBody& GetInputBodies() const { return *_InputBodies; }
  /// The bodies put aside in suppress mode (null before the first one).
  const KyrListPtrKyrBody* GetSuppressedBodies() const { return _SuppressedBodies; }
  /// The pairwise compatible operations attempted.
  int GetNumCompatibleCalls() const { return _NumCompatibleCalls; }
  /// The pairwise compatible operations that failed.
  int GetNumCompatibleFailures() const { return _NumCompatibleFailures; }
  /// Whether the operator has run.
  bool IsRunDone() const { return _RunDone != 0; }

  // KyrTopCompatibleOrx_Record.cpp
  bool IsRecordable() const override { return true; }
  /// The input bodies as copied inputs (kind 33), in order; then the common definition.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The multi-result input record, then a header block with "iVersion" 7 and the options.
  void WriteInput(KyrOrxStream& stream) override;
  /// The multi-result output record, then a header block with "iVersion" 5; the operator then
  /// reads its output in the streamed form.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The statistics of the run on the status output, then the multi-result validation; a record
  /// of the older output form maps each reference body read from it to the result of its rank,
  /// each verdict a line of `out` and of the status output.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// The common dump, the options, then the text of a test scenario that replays the fusion.
  void Dump(KyrOrxOutput& out) override;
  /// The reference dump of the output block at the position of `stream` (nothing below stream
  /// version 1): in the older form the reference bodies (read when the operator holds none),
  /// then "Number of recorded result bodies : " and one "- ResultBody[i] : " line each; the
  /// streamed form reads the multi-result section and dumps the multi-result output first.
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int version);
  using KyrTopMultiResultStreamed::DumpOutput;

  // Results.
  /// The current result with its journal copied into `journal`; with the cursor on no result,
  /// the first result (when there is one), the cursor then left past the last result.
  KyrBody* GetResult(KyrOrxJournalList*& journal) override;
  /// The current result; the first call after the run fills the journal of the operator's
  /// topological data with the result's journal, later calls fill none.
  KyrBody* GetResult() override;

  // KyrTopCompatibleOrx_Run.cpp
  /// The run (see the class comment): 1 when done, 0 on a failure without error.
  int RunOperator() override;

  // KyrTopCompatibleOrx_Checks.cpp
  /// Checks every input body with the body checker and traces the invalid ones; never fails.
  void CheckInputs();
  /// Checks `journal` of `result` made by `op` from `inputs` on `factory` (rule 3 when
  /// `complete`'s low byte is set); traces an error when "Use_Boolean_CheckJournal" is on and
  /// throws it again. A missing journal or input list: nothing.
  static void CheckOutputJournal(KyrTopCompatibleOrx* op, KyrGeoFactory* factory,
                                 KyrOrxJournalList* journal, KyrBody* result,
                                 const KyrListPtrKyrBody* inputs, int complete);
  /// Whether "Use_Boolean_CheckJournal" is set (read once per process).
  static bool IsCheckJournalOn();
  /// Whether "Use_Boolean_CheckInput" is set (read once per process).
  static bool IsCheckInputOn();

  // KyrTopCompatibleOrx_Fusion.cpp
  /// Folds the bodies of `group` into one body with `booleanOp`'s compatible operation (see
  /// the run); null for an empty group, a missing operator or list (null report).
  KyrBody* CompatibleWithError(KyrTopBooleanOperator* booleanOp, KyrListPtrKyrBody* group);
  /// Replaces the body in `slot` by a new body holding its cells regrouped into fresh domains;
  /// a failure leaves the slot as it was.
  void RebuildDomains(KyrBody*& slot);

  // KyrTopCompatibleOrx_Orientation.cpp
  /// Inverts the result shells and wires whose cells run against their input domains.
  void StabilizeOrientations();
  /// 1 when `c` and `x` run the same way, -1 opposite, 2 undecided, 0 for a missing argument.
  static int CompareCellsOri(KyrCell* c, KyrCell* x, KyrBody* body,
                             KyrSoftwareConfiguration* configuration);
  /// The shell rule: whether the shell `domain` of `body` is to be inverted.
  static bool IsShellToInvert(KyrDomain* domain, KyrBody* body);
  /// The wire rule: whether the wire `domain` of `body` is to be inverted.
  static bool IsWireToInvert(KyrDomain* domain, KyrBody* body);

 protected:
  /// The multi-result section, then (streamed form) the header block whose "iVersion" must be 5;
  /// a record of the older form reads the common reference alone.
  bool ReadOutputSection(KyrOrxStream& stream, KyrGeoFactory* factory,
                         KyrTopCheckJournalData* checkData) override;
  /// The base's manager, allowed to subdivide cell manifolds: the fusion may split the faces of
  /// its inputs.
  KyrCellManifoldsManager* CreateCellManifoldsManager(const KyrListPtrKyrBody& copyBodies,
                                                      const KyrListPtrKyrBody& noCopyBodies,
                                                      KyrBody* result,
                                                      KyrOrxJournalList* journal) override;

 private:
  /// Marks taken every result that is an input body, so that it never leaves the factory with
  /// the operator's results.
  void ProtectInputResults();
  /// The level of "Orx_Versionning_Compatible_Lucarne" (0 without configuration).
  int Level() const;

  KyrListPtrKyrBody* _InputBodies = nullptr;
  int _NonManifoldAuthorized = 0;
  int _CompleteJournalMode = 0;
  bool _VolumeJournalMode = false;
  bool _ImprintFollowUpMode = false;
  int _SuppressMode = 0;
  KyrListPtrKyrBody* _SuppressedBodies = nullptr;
  int _NumCompatibleCalls = 0;
  int _NumCompatibleFailures = 0;
  int _RunDone = 0;
  int _ResultQueryCount = 0;
  bool _MultiResultStreamed = false;
};
