#pragma once

#include <iosfwd>
#include <string>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxFormol;
class KyrOrxObject;
class KyrOrxOutput;
class KyrOrxProgressBar;
class KyrPGMDRepBehavior;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopOperator;
class KyrtfoAlgoElt;
class KyrtfoChainMaster;
class KyrtfoLiveContext;
class KyrtfoModifyFaceContext;
class KyrtfoPersistentContext;
class KyrtfoProgressBarManager;
class KyrtfoRedoDraftContext;
class KyrtfoRemoveDraftContext;
class KyrtfoRemoveFaceContext;
class KyrtfoSingleModifyFaceContext;
class KyrtfoSweepableElementContext;
class KyrtfoTransformFaceContext;
class KyrtfoVariationalTransformCellContext;

/// The run context of a face-editing operator, alive for one operation. It holds the geometry
/// factory and its tolerances, the software configuration, the extended operator that runs,
/// the modeler mode, the chain masters (admins) of the algorithm elements with the
/// context-wide counter of unique tags, the temporary and protected bodies, a lock set that
/// keeps geometry alive, and the progress-bar manager that carries progress and interruption.
///
/// At its end the context removes its temporary bodies that are not protected from the
/// factory, deletes every algorithm element and admin, and lets the factory go.
///
/// Misuse (no factory, an admin index out of range, a null master or element) is a null
/// report (KyrOrxnull) and the fallback each member gives. `IsInterrupted` with its throw flag
/// throws the platform's interruption error (KyrOrxInterruptError, source "KyrtfoContext",
/// line 617) when the operation is to stop.
///
/// Settings, read at construction (the modeler mode) or at the first CreateAllRepsOutPut, and
/// only when the platform's debugging is available: "KyrOrxMode" (integer),
/// "KyrTFO_AllRepsOpName", "KyrTFO_AllRepsOutputPath" ("console" or a file path stem),
/// "KyrTFO_AllRepsChronoOutputPath" (a file path stem).
class KyrtfoContext {
 public:
  KYR_DECLARE_POOL();
  /// The kind of operation run in the context.
  enum CTXOPER : int { kCtxOperUnknown = 0 };

  /// A context on the factory of `body` (its container; none when it has none).
  explicit KyrtfoContext(KyrBody* body);
  /// A context on `factory` (may be null).
  explicit KyrtfoContext(KyrGeoFactory* factory);
  /// A context on `factory` for the extended operator `extOperator` and the configuration
  /// `configuration` (neither owned); `flag` is accepted and not used here.
  KyrtfoContext(KyrGeoFactory* factory, KyrExtTopOperator* extOperator,
                KyrSoftwareConfiguration* configuration, unsigned char flag);
  /// Removes the temporary bodies, deletes the elements and admins, then the manager and the
  /// dump outputs it owns.
  virtual ~KyrtfoContext();
  KyrtfoContext(const KyrtfoContext&) = delete;
  KyrtfoContext& operator=(const KyrtfoContext&) = delete;

  /// The context as a persistent context, and as each context of the face-editing operators;
  /// null here.
  virtual KyrtfoPersistentContext* CastToPeristentContext() { return nullptr; }
  virtual KyrtfoLiveContext* CastToLiveContext() { return nullptr; }
  virtual KyrtfoModifyFaceContext* CastToModifyFaceContext() { return nullptr; }
  virtual KyrtfoRedoDraftContext* CastToRedoDraftContext() { return nullptr; }
  virtual KyrtfoRemoveDraftContext* CastToRemoveDraftContext() { return nullptr; }
  virtual KyrtfoRemoveFaceContext* CastToRemoveFaceContext() { return nullptr; }
  virtual KyrtfoSingleModifyFaceContext* CastToSingleModifyFaceContext() { return nullptr; }
  virtual KyrtfoTransformFaceContext* CastToTransformFaceContext() { return nullptr; }
  virtual KyrtfoVariationalTransformCellContext* CastToVariationalTransformCellContext() {
    return nullptr;
  }
  virtual KyrtfoSweepableElementContext* CastTotfoSweepableElementContext() { return nullptr; }
  /// Copies the extended operator's software configuration and journal into `data` and
  /// answers 1; 0 (and `data` unchanged) without an extended operator.
  virtual int GetTopData(KyrTopData& data);
  /// Takes the software configuration of the extended operator's topological data, when there
  /// is an extended operator.
  virtual void ComputeSoftwareConfiguration();
  /// Dumps the context on `out`; nothing here.
  virtual void Dump(KyrOrxOutput& out);

  // Operation kind and tolerances.
  CTXOPER GetCtxOperator() const { return ctxOperator_; }
  void SetCtxOperator(CTXOPER kind) { ctxOperator_ = kind; }
  double GetEpsgForLengthTest() const { return epsgForLengthTest_; }
  double GetEpsgForRelativeTest() const { return epsgForRelativeTest_; }
  double GetResolution() const { return resolution_; }
  double GetTopSharpAngle() const { return sharpAngle_; }
  double GetTopWeaklySharpAngle() const { return weaklySharpAngle_; }
  double GetInfinite() const { return infinite_; }

  // Geometry and bodies.
  /// The factory; with `delegate` nonzero and a modeler mode of 0 or less, its delegate
  /// factory. Null report and null without factory.
  KyrGeoFactory* GetFactory(short delegate = 0) const;
  /// Locks `geometry` for the life of the context (null is ignored).
  void AddRef(KyrOrxObject* geometry);
  /// 1 when `geometry` is not null and still held by a container (not removed), else 0.
  short IsAlive(const KyrOrxObject* geometry) const;
  /// Removes a live `geometry` from the factory (its delegate when the modeler mode is below 1),
  /// with the removal mode 1 when `mode` is nonzero. Without factory: null report.
  void Remove(KyrOrxObject* geometry, short mode);
  /// Appends `body` to the bodies that the context removes at its end (null ignored).
  void AppendTemporaryBody(KyrBody* body);
  /// Appends `body` to the bodies that must survive the context (null ignored).
  void AppendProtectedBody(KyrBody* body);
  const KyrListPtrKyrBody& GetTemporaryBodies() const { return temporaryBodies_; }
  const KyrListPtrKyrBody& GetProtectedBodies() const { return protectedBodies_; }

  // Admins and algorithm elements.
  int GetNbAdmin() const { return nbAdmin_; }
  /// The admin at zero-based `index`; null report and null outside 0 to count-1.
  KyrtfoChainMaster* GetAdmin(int index) const;
  /// Always null in this system.
  KyrtfoChainMaster* GetAnomalyAdmin() const { return nullptr; }
  /// The element numbered `num` of the chain of `master` (null master: null report, null).
  KyrtfoAlgoElt* GetAlgoElt(KyrtfoChainMaster* master, int num) const;
  /// The element numbered `num` of the chain of `element` (ImplementGetSameChainElt).
  KyrtfoAlgoElt* GetSameChainElt(KyrtfoAlgoElt* element, int num) const {
    return ImplementGetSameChainElt(element, num);
  }
  /// Sets the keep-objects mode of every admin to 1.
  void KeepAllObjectsMode();
  /// Dumps every chain on the standard output; answers 1.
  int DumpAll();
  /// Dumps every chain on `out` (the standard output when null).
  void ImplementDumpAll(KyrOrxOutput* out);
  /// For each admin, null report when its youngest element belongs to another context.
  void CheckValid(short level);
  int GetLastUTag() const { return lastUTag_; }
  void SetLastUTag(int tag) { lastUTag_ = tag; }

  // Progress and interruption (KyrtfoProgressBarManager).
  /// Makes the manager when there is none, for the extended operator's operator.
  void CreateProgressBarManager();
  KyrtfoProgressBarManager* GetProgressBarManager() const { return manager_; }
  /// Gives `bar` to the manager, named after the operator's identifier; only with a manager.
  void SetProgressBar(KyrOrxProgressBar* bar);
  /// A child bar of the manager's bar over [`start`, `end`], given to `op`'s extension as its
  /// parent bar over 0 to 100 when `op` is given; null without manager or bar.
  KyrOrxProgressBar* CreateAChildProgressBar(double start, double end, KyrTopOperator* op);
  /// The manager's report (1 to go on, 0 when interrupted); 1 without manager.
  unsigned char SetProgress(double a, double b, unsigned char flag, int stepId,
                            const char* fileName);
  /// The manager's progress, 0.0 without manager.
  double GetProgress() const;
  /// 1 when the operation is to stop: the manager's flag is set, or its pure interruption
  /// check answers so. With `throwIt` nonzero, throws the interruption error instead of
  /// answering 1. Without manager: 0, never throws.
  unsigned char IsInterrupted(unsigned char throwIt, int stepId, const char* fileName);
  /// The manager's interruption-requested flag (0 without manager); see the manager for
  /// `throwIt`.
  unsigned char GetInterruptionRequested(unsigned char throwIt) const;
  /// Makes the manager when there is none, then sets its flag.
  void SetInterruptionRequested(unsigned char requested);

  // Configuration and operator.
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  void SetSoftwareConfiguration(KyrSoftwareConfiguration* c) { configuration_ = c; }
  KyrExtTopOperator* GetExtOperator() const { return extOperator_; }
  /// Sets the extended operator only when none is set yet.
  void SetExtOperator(KyrExtTopOperator* extOperator);
  /// Whether there is a configuration whose level for "IR_654101_GroupCellByDomain" is at
  /// least `level`.
  unsigned char IsActive(short level) const;
  /// The extended operator's declarative-representation behaviour, null without operator.
  KyrPGMDRepBehavior* GetDRepBehavior() const;
  /// The declarative application of the behaviour; -1 without operator or behaviour.
  int GetDeclarativeApplication() const;
  short GetOrxMode() const { return orxMode_; }
  void SetOrxMode(short mode) { orxMode_ = mode; }
  /// The face-editing trace output of `level` for the context's trace operator; null when
  /// that trace is off.
  KyrOrxOutput* GetDbgOutput(int level) const;

  // Dumps of all representations.
  /// Fixes the dump settings from the three settings, each while its field is still empty;
  /// `operatorName` is appended to file paths when no operator-name filter is set.
  void CreateAllRepsOutPut(const char* operatorName);
  /// Dumps every chain on the dump outputs when no filter is set or `operatorName` equals it.
  void CreateAllReps(const char* operatorName);
  const char* GetAllRepsOpName() const { return opNameFilter_ ? opNameFilter_->c_str() : nullptr; }
  KyrOrxOutput* GetAllRepsOutPut() const { return dumpOutput_; }
  KyrOrxOutput* GetAllRepsChronoOutPut() const { return chronoOutput_; }

 protected:
  /// The element numbered `num` of the chain of `element` (null element: null report, null).
  virtual KyrtfoAlgoElt* ImplementGetSameChainElt(KyrtfoAlgoElt* element, int num) const;
  /// Derived contexts attach their admins: the context takes the `count` masters of `masters`
  /// (owned from now on) after those it has.
  void TakeAdmins(KyrtfoChainMaster* const* masters, int count);
  /// Deletes every element of every admin (global-delete flags set first), then the admins.
  void DeleteAlgoElements();
  /// The context works on `factory` from now on (the tolerances stay those of construction).
  void ReplaceFactory(KyrGeoFactory* factory) { factory_ = factory; }
  /// The factory, null without one (no null report).
  KyrGeoFactory* GetFactoryOrNull() const { return factory_; }

 private:
  void Initialize(KyrGeoFactory* factory);
  void RemoveTemporaryBodies();

  CTXOPER ctxOperator_ = kCtxOperUnknown;
  KyrGeoFactory* factory_ = nullptr;
  double epsgForLengthTest_ = 0.0;
  double epsgForRelativeTest_ = 0.0;
  double resolution_ = 0.0;
  double sharpAngle_ = 0.0;
  double weaklySharpAngle_ = 0.0;
  double infinite_ = 0.0;
  KyrtfoProgressBarManager* manager_ = nullptr;
  KyrExtTopOperator* extOperator_ = nullptr;
  int lastUTag_ = 0;
  KyrOrxFormol* lockSet_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrtfoChainMaster** admins_ = nullptr;
  int nbAdmin_ = 0;
  short orxMode_ = 0;
  int traceOperator_ = 79;
  std::string* opNameFilter_ = nullptr;
  KyrOrxOutput* dumpOutput_ = nullptr;
  KyrOrxOutput* chronoOutput_ = nullptr;
  std::ofstream* dumpFile_ = nullptr;    // the file under dumpOutput_, when it names one
  std::ofstream* chronoFile_ = nullptr;  // the file under chronoOutput_
  KyrListPtrKyrBody protectedBodies_;
  KyrListPtrKyrBody temporaryBodies_;
};
