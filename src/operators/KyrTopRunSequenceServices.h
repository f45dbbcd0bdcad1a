#pragma once

class KyrExtTopOperator;
class KyrGeoFactory;

/// The services of other subsystems that the before-run and after-run sequences of a
/// topological operator (KyrExtTopOperator::BeforeRun and AfterRun) consult or call: the
/// anomaly check-up, the history footprint, the unsmart-geometry capture, the attribute
/// propagation, the incremental stream, the operator chain record, the nicknaming, the live
/// attributes, the journal of domains and the fast run.
///
/// The sequences fix the order of the steps and their gating; each query below answers what the
/// sequence needs to decide. The steps are this library's own, except the work of the platform's
/// services, which is called through RunForeignStep in its place: the nicknaming
/// ("KyrOrxNickNaming") and the notices to the fast-run context ("BeforeRun_ContextFR",
/// "AfterRun_ContextFR"); the up-down statistics call the platform debug object's statistics
/// entry directly (KyrOrxDebug::UpDownStatsStart and UpDownStatsEnd). The services in use are the installed ones,
/// else the defaults of this class: every query answers that its service is off or absent (the
/// platform services that would switch them on are not in this build), except the nicknaming,
/// which the debug integer "KyrOrxNickNaming" switches on; RunForeignStep runs the nicknaming
/// service (KyrOrxNickNaming) on the run's operator and does nothing for the other steps: these
/// steps give no result that the run relies on. A test installs a recording double to observe
/// the order and gating of the steps.
///
/// The installed services are process-wide and not guarded: runs that use them must not overlap.
class KyrTopRunSequenceServices {
 public:
  virtual ~KyrTopRunSequenceServices();

  /// The services in use: the installed ones, else the defaults. Never fails.
  static KyrTopRunSequenceServices& Get();
  /// Installs `services` (not owned; null: back to the defaults) and answers the services
  /// installed before (null when the defaults were in use).
  static KyrTopRunSequenceServices* Install(KyrTopRunSequenceServices* services);
  /// Whether the sequences take footprints: IsFootPrintMeasureOn of the services in use, asked
  /// once, at the first before-run or after-run of the process (or the first one after
  /// KyrTopRunSequenceServicesHooks::Reset), so that both sequences of every run agree.
  static bool AreFootPrintsTaken();

  /// Notice that the sequence of `extension` enters the step named `step` (the step's member
  /// name, "_BeforeRun_..." or "_AfterRun_..."), in the order the steps run. Nothing by default.
  virtual void OnStep(KyrExtTopOperator& extension, const char* step);
  /// Runs the work named `step` (a step member name, or the service's own name such as
  /// "AfterRun_ContextFR") that belongs to another subsystem, for `extension`. By default the
  /// nicknaming ("KyrOrxNickNaming") names the cells of the extension's operator's run; the
  /// other steps do nothing.
  virtual void RunForeignStep(KyrExtTopOperator& extension, const char* step);

  /// Whether the anomaly check-up is active (the set-of-anomalies manager defined and on).
  /// Default false.
  virtual bool IsCheckUpActivated();
  /// Whether footprints are taken: the global measure session carries its flag 0x4000. Asked
  /// once per process, through AreFootPrintsTaken. Default false.
  virtual bool IsFootPrintMeasureOn();
  /// The history-management mask of the modeler (bit 0: footprints). Default 0.
  virtual unsigned GetHistoryManagementMask();
  /// The unsmart-geometry mode: 0 off, 1 first-level runs, 2 every run. Default: the debug
  /// switch "KyrOrxUnsmartGeometry", read once.
  virtual int GetUnsmartGeometryMode();
  /// Whether the hidden-seam query is active on `factory`. Default false.
  virtual bool IsHiddenSeamQueryActive(KyrGeoFactory* factory);
  /// Whether the imprint attribute services are active on `factory`. Default false.
  virtual bool AreImprintAttributeServicesActive(KyrGeoFactory* factory);
  /// The force-no-cell-tracker setting of the attribute propagation engine (0, 1 or 2). Default 0.
  virtual int GetForceNoCellTracker();
  /// The platform's incremental-stream mode (0 off, 1, 2). Default 0.
  virtual int GetIncrementalStreamMode();
  /// Whether the operator chain record is authorised. Default: the platform's setting
  /// (KyrOrxChainRecordParams::_IsAuthorized, false at load).
  virtual bool IsChainRecordAuthorized();
  /// Whether the chain record selects or creates the current chain of `factory` for a run at
  /// depth `depth` (before the run). Default: KyrOrxChainRecordCondition.
  virtual bool SelectOrCreateChain(KyrGeoFactory* factory, int depth);
  /// Whether a run at depth `depth` on `factory` is to be recorded in the chain (after the
  /// run). Default: KyrOrxChainRecordCondition.
  virtual bool IsChainRecordDepth(KyrGeoFactory* factory, int depth);
  /// Whether the nicknaming service is active. Default: the debug integer "KyrOrxNickNaming" is
  /// not 0 (read once).
  virtual bool IsNickNamingActive();
  /// Whether the journal of domains is computed after first-level runs. Default: whether the
  /// variable "KyrTopOperator_JournalOfDomains_Activation" is set, read once.
  virtual bool IsJournalOfDomainsActivated();
  /// The live-attribute mode of the replay record. Default 0.
  virtual int GetLiveAttrInitMode();
  /// Whether `extension` has a fast-run context that has an extension (the context is told of
  /// the run's beginning and end through RunForeignStep). Default false: no context extension
  /// exists in this build.
  virtual bool HasFastRunContextExtension(KyrExtTopOperator& extension);
  /// Whether a run trace is opened for each run. Default: the integer "KyrOrx_NuxTrace_TopOperator"
  /// (the platform's value reader and atoi) is not 0, read once.
  virtual bool IsRunTraceActivated();
  /// The attribute labels that `factory` asks to propagate (1 hidden seam, 16 old imprint, 256
  /// imprint). Default 0: no factory asks for any.
  virtual unsigned GetHandledOrxAttributes(KyrGeoFactory* factory);
};

/// Test support of the run-sequence services.
namespace KyrTopRunSequenceServicesHooks {
/// Forgets every answer read once (the footprint answer of the services in use and the switches
/// read by the defaults), so that the next run asks again: a test that installs services of its
/// own, or changes a switch, calls it before its runs and after them.
void Reset();
}  // namespace KyrTopRunSequenceServicesHooks
