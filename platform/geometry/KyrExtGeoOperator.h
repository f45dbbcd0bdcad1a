#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KyrBaseUnknown.h"

class KyrError;
class KyrExtOrxReplay;
class KyrGMErrorInfo;
class KyrGeoFactory;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrOrxProgressBar;
class KyrechAttribute;

/// The platform's extension of an operator: the object that holds the state of a run and
/// receives the run driver's calls (KyrOrxOperator::Run). It keeps the back-pointer to its
/// operator, the factory and the input factory, the error information of a failed run and a
/// flag word (see the constants below). Reference counted; the operator holds one reference.
class KyrExtGeoOperator : public KyrBaseUnknown {
 public:
  /// Freeze behaviour of the result: no completion (freeze mode NoCompletion).
  static constexpr unsigned kFlagNoCompletion = 0x100;
  /// Freeze behaviour of the result: completion and freeze (freeze mode On).
  static constexpr unsigned kFlagFreeze = 0x200;
  /// Live-attribute mode taken from the replay record.
  static constexpr unsigned kFlagLiveAttribute = 0x400;
  /// The operator must declare its inputs when its check record is asked for.
  static constexpr unsigned kFlagDeclareInputs = 0x8000;
  /// Warning flags: warnings on, advanced warnings, advanced kind activated.
  static constexpr unsigned kFlagWarningOn = 0x80000;
  static constexpr unsigned kFlagWarningAdvanced = 0x100000;
  static constexpr unsigned kFlagWarningAdvancedKind = 0x200000;

  /// An extension of `op` (may be null; not counted: the operator owns the extension).
  explicit KyrExtGeoOperator(KyrOrxOperator* op = nullptr);
  /// Deletes the error information.
  ~KyrExtGeoOperator() override;

  /// The operator (null when none).
  KyrOrxOperator* GetOperator() const { return operator_; }
  /// Sets the operator (not counted).
  void SetOperator(KyrOrxOperator* op) { operator_ = op; }

  /// Before the operator's work, with the run arguments `r1` and `r2` (nesting depth); answers
  /// whether the run goes on (true here).
  virtual bool BeforeRun(int r1, int r2);
  /// The operator's own work; answers 0 for success, 1 for failure (1 here: nothing to run).
  virtual int RunOperator();
  /// The work on exact inputs; answers as RunOperator (1 here).
  virtual int RunExactOperator();
  /// The work on polyhedral inputs; answers as RunOperator (1 here).
  virtual int RunPolyOperator();
  /// After the operator's work, with the run status (nonzero: the work ended without error),
  /// `r1` and `r2`. Nothing here.
  virtual void AfterRun(int status, int r1, int r2);
  /// Whether the operator may be run again on the same extension (true here).
  virtual bool AllowMultiRun() { return true; }
  /// Whether the operator works on polyhedral inputs (false here).
  virtual bool IsPolyOperator() { return false; }
  /// The operator's identifier (null without operator).
  virtual const char* GetOperatorId() const;
  /// Dumps the extension into `out`: here the line "Extension of " and the operator's
  /// identifier ("(none)" without one), ended by "\n".
  virtual void Dump(KyrOrxOutput& out);

  /// Makes the error information of a failed run from `error` (null: nothing) with the
  /// ownership flag `flag`, unless the extension already holds one: a KyrGMErrorInfo here.
  virtual void CreateErrorInfo(const KyrError* error, int flag);
  /// Decorates the replay record `record` of a failed run for the phase `phase`; nothing here.
  virtual void Mayday_Decorate(int phase, KyrechAttribute* record);
  /// The error information of the failed run (null when none); owned by the extension.
  KyrGMErrorInfo* GetErrorInfo() const { return errorInfo_; }
  /// Replaces the error information by `info` (taken over; the previous one is deleted).
  void SetErrorInfo(KyrGMErrorInfo* info);

  /// Sets the factory (not counted).
  virtual void SetFactory(KyrGeoFactory* factory) { factory_ = factory; }
  /// The factory (null when none).
  KyrGeoFactory* GetFactory() const { return factory_; }
  /// The factory of the inputs (null when none).
  virtual KyrGeoFactory* GetInputFactory() { return inputFactory_; }
  /// Sets the input factory (not counted).
  void SetInputFactory(KyrGeoFactory* factory) { inputFactory_ = factory; }

  /// The warnings of the run as one error owned by the caller; null here.
  virtual KyrError* GetKyrOrxWarning();
  /// Takes the settings of a replay (may be null); nothing here.
  virtual void UpdateSettingsFromExtOrxReplay(KyrExtOrxReplay* replay);
  /// Appends to `names` the names of the checks that a replay runs apart from the run; none here.
  virtual void KyrOrxReplay_GetAsynchronous(std::vector<std::string>& names);

  /// The flag word.
  unsigned GetModeFlags() const { return flags_; }
  /// Replaces the flag word.
  void SetModeFlags(unsigned flags) { flags_ = flags; }
  /// Sets (`on`) or clears the bits `bits` of the flag word.
  void SetModeFlag(unsigned bits, bool on) { flags_ = on ? (flags_ | bits) : (flags_ & ~bits); }
  /// Whether any of the bits `bits` is set.
  bool HasModeFlag(unsigned bits) const { return (flags_ & bits) != 0; }

  /// The interruption check of long runs, called with the progress reached (`progress` out of
  /// `range`, a percentage by default): a user's interruption would be thrown from here. This
  /// platform has no interactive session to ask, so it never interrupts and answers false.
  static bool S_MustInterruptExecution(double progress = 0.0, double range = 100.0);

  /// The progress bar that the run reports to: the parent bar given by SetParentProgressBar
  /// (not owned), null when none.
  KyrOrxProgressBar* GetProgressBar() const { return progressBar_; }
  /// Gives the run the bar `bar` (not owned; null: none) of its parent, whose stretch [`start`,
  /// `end`] the run covers.
  void SetParentProgressBar(KyrOrxProgressBar* bar, double start, double end) {
    progressBar_ = bar;
    progressStart_ = start;
    progressEnd_ = end;
  }
  /// As SetParentProgressBar, with `bar` owned by the extension from then on (released with it):
  /// a child bar made for this run alone, which no one else keeps.
  void AdoptParentProgressBar(KyrOrxProgressBar* bar, double start, double end);
  /// The stretch of the parent bar that the run covers.
  double GetProgressStart() const { return progressStart_; }
  double GetProgressEnd() const { return progressEnd_; }

 private:
  KyrOrxOperator* operator_;
  KyrGeoFactory* factory_ = nullptr;
  KyrGeoFactory* inputFactory_ = nullptr;
  KyrGMErrorInfo* errorInfo_ = nullptr;
  unsigned flags_ = kFlagWarningOn;
  KyrOrxProgressBar* progressBar_ = nullptr;
  std::unique_ptr<KyrOrxProgressBar> ownedBar_;  // a bar given by AdoptParentProgressBar
  double progressStart_ = 0.0;
  double progressEnd_ = 100.0;
};
