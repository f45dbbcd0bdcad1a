#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTopToolsCreateDomains.h"

class KyrBody;
class KyrCell;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopCheckJournal;
class KyrTopData;

/// The implementation of the create-domains tool. It chooses the algorithm that groups the
/// cells and supplies its inputs:
/// - the exact run groups them with the partition builder (CreateDomainsFromOrientablePartition:
///   the minimal number of connected, consistently orientable groups) when the tool is
///   dedicated, when its configuration's level of "Orx_Versionning_KyrCreateTopCreateDomains"
///   is at least KyrOrxVersionLevel_KyrCreateTopCreateDomains, or when the trace switch
///   "KyrVqBuildBody" is on; otherwise with the older builder (KyrTopCreateDomainsFromCells);
/// - the generic run (AuthorizeAnyOrientation, or the debug switch
///   "KyrTopToolsCreateDomains_ForceGenericRun" not 0) groups them with the extension
///   (KyrExtTopToolsCreateDomains), which also recomputes orientations.
///
/// A tool made without body, on a factory, makes at its run a new body of the kind of its first
/// cell. Before the exact run the body is made ready: its inverse-link cache ensured when asked
/// (RequireInverseCache), else forced inactive when asked (ForceInactivate) or when the
/// environment variable "KyrVqForceInactivate" is set (read once, at the first exact run).
///
/// Errors: 0x20010 (more orientations than cells) through the model's internal-error exit;
/// 0x20007 with this tool's source position when the partition finds no consistent orientation
/// (the domains already went to the caller's list); errors of the builders pass on after the
/// tool emptied its local lists. Pooled ("KyrVqTopToolsCreateDomains", TEMP family).
class KyrVqTopToolsCreateDomains : public KyrTopToolsCreateDomains {
 public:
  KYR_DECLARE_POOL();

  /// The operator identifier, "TopCreateDomains".
  static constexpr const char* kOperatorId = "TopCreateDomains";
  /// The same identifier as a string.
  static const KyrString _OperatorId;
  /// The source position of the orientation error of the exact run.
  static constexpr const char* kSourceName = "Topology/KyrVqTopToolsCreateDomains";

  /// A tool on `factory` with `data` (its configuration and journal), without inputs yet.
  KyrVqTopToolsCreateDomains(KyrGeoFactory* factory, const KyrTopData& data);
  /// A tool on `factory` without configuration and without journal.
  explicit KyrVqTopToolsCreateDomains(KyrGeoFactory* factory);
  /// Frees the lists.
  ~KyrVqTopToolsCreateDomains() override;

  /// Sets the inputs: the body that receives the domains (null: made at the run), copies of the
  /// cells and orientations, the caller's domain list (may be null), the add-domain and
  /// dedicated flags and the reference cell of the dedicated creation.
  void SetInputs(KyrBody* body, const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
                 KyrListPtrKyrDomain* callerDomains, unsigned char addDomain,
                 unsigned char dedicated, KyrCell* referenceCell);

  /// The class's meta-class (the public class's).
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// The body that receives the domains (null before a tool made on a factory has run).
  KyrBody* GetResult() override { return body_; }
  using KyrTopOperator::GetResult;
  /// Declares the body (when there is one) and each cell as inputs of kind 33, then the base's
  /// declaration.
  void RequireDefinitionOfInputAndOutputObjects() override;

  /// The run: makes the body when missing (see the class comment), sets the declare-inputs flag
  /// of the extension and runs the exact run for exact inputs, the generic run for polyhedral
  /// ones; any other inputs-definition type gives 1. The status is kept as the run status.
  int RunOperator() override;
  /// The exact run (see the class comment); answers 0 or raises.
  int RunExactOperator();
  /// The generic run through the extension; answers the extension's status (0 after a null
  /// report when there is no extension of the tool's class).
  int RunPolyOperator();

  /// Sets the inverse-cache request (see KyrTopToolsCreateDomains).
  void RequireInverseCache() override { inverseCacheRequest_ = 1; }
  /// Sets the force-inactivate request.
  void ForceInactivate() override { forceInactivateRequest_ = 1; }
  /// Sets the lump option.
  void MakeClosedShellAsIsolatedLump() override { _MakeClosedShellAsIsolatedLump = 1; }
  /// Sets (not 0) or clears the generic run.
  void AuthorizeAnyOrientation(unsigned char authorize) override {
    _AuthorizeAnyOrientation = authorize ? 1 : 0;
  }
  /// See KyrTopToolsCreateDomains::GetDomains.
  long GetDomains(KyrListPtrKyrDomain& domains) override;
  /// See KyrTopToolsCreateDomains::GetOrientations.
  long GetOrientations(KyrRawCollint& orientations, unsigned char* changed = nullptr) override;

  // Record members (KyrVqTopToolsCreateDomains_Record.cpp). The record has no common section:
  // one factory block holds a long -1 marking the new form, a header block (short "Version" 2,
  // booleans "AddDomain", "MakeClosedShellAsIsolatedLump", "_AuthorizeAnyOrientation",
  // "withCfg" and, when TRUE, the configuration's level as the long "Cfg"), the long
  // "NbGeometry" (1 + number of cells), the body and the cells as one list "InputGeometry", the
  // long "NbOrientations" and, when not 0, the orientations as one short array "Orientations".
  /// Recordable: true.
  bool IsRecordable() const override { return true; }
  /// Writes the tool's options and inputs: the body's tag, the cells with their orientation
  /// signs ('+', '-', '?'), type names and tags, and the three options as "TRUE" or "FALSE",
  /// each line ended by an end of line.
  void Dump(KyrOrxOutput& out) const;
  /// Writes the input record above into `stream` (which must be writing).
  void WriteInput(KyrOrxStream& stream) override;
  /// Writes the number of domains built and " Domains { ", one line per domain with its type
  /// name and tag, then "}", each line ended by an end of line.
  void DumpOutput(KyrOrxOutput& out) const;
  /// Writes the output record: in one factory block, the long "nbDomain" and, when not 0, the
  /// domains as one list "OutputDomain".
  void WriteOutput(KyrOrxStream& stream);
  /// The output record of the replay is the tool's own (WriteOutput), without common section.
  void WriteTopOutput(KyrOrxStream& stream) override { WriteOutput(stream); }
  // Reference and validation of a replay (KyrVqTopToolsCreateDomains_Reference.cpp).
  /// Reads the tool's own output record (WriteOutput) back as the reference of the replay: a
  /// KyrTopCheckJournal without output body whose neutral objects are the recorded domains, in
  /// order, read into a factory of its own that the reference owns. The caller owns the
  /// reference. Answers null (after a null report) without stream implementation. A damaged
  /// record (a count that does not fit, an entry that is not a domain) raises KyrOrxStreamError
  /// and leaves nothing behind.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// Validates the replayed run against `reference` (read by ReadTopOutput): a run that ended
  /// in an error is validated as every operator's (KyrTopOperator::ValidateTopOutput); else
  /// each recorded domain must be the same (KyrCompareTopoContext) as a distinct domain the run
  /// built, and the numbers must agree. Verdicts go to `out`, the status line to
  /// KyrOrxOutput::GetOut(); a failure registers as the step "ValidateOutput_BodiesMapping"
  /// with the replay holding the tool (its answer counts; without replay it counts 1). Answers
  /// true when nothing counted; false (after a null report) for a null reference.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;

  /// The run status: -1 before the first run, then the answer of the last RunOperator.
  int GetRunStatus() const { return runStatus_; }
  /// The add-domain flag, the dedicated flag and the lump option.
  unsigned char GetAddDomain() const { return _AddDomain; }
  unsigned char IsDedicated() const { return dedicated_; }
  unsigned char GetMakeClosedShellAsIsolatedLump() const { return _MakeClosedShellAsIsolatedLump; }

 private:
  /// Ensures the inverse-link cache of the body, or forces it inactive, as asked.
  void PrepareBody();
  /// The partition algorithm of the exact run.
  void RunPartition();
  /// The older algorithm of the exact run.
  void RunLegacy();

  KyrBody* body_ = nullptr;
  KyrListPtrKyrCell cells_;
  KyrRawCollint orientations_;
  KyrListPtrKyrDomain domains_;
  KyrListPtrKyrDomain* callerDomains_ = nullptr;
  KyrCell* referenceCell_ = nullptr;
  unsigned char _AuthorizeAnyOrientation = 0;
  KyrRawCollint computedOrientations_;
  unsigned char orientationsChanged_ = 0;
  int orientationError_ = 0;
  unsigned char _AddDomain = 1;
  unsigned char dedicated_ = 0;
  unsigned char inverseCacheRequest_ = 0;
  unsigned char forceInactivateRequest_ = 0;
  unsigned char _MakeClosedShellAsIsolatedLump = 0;
  int runStatus_ = -1;
};
