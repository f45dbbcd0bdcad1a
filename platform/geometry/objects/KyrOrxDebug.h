#pragma once

#include <cstdint>
#include <string>
#include <vector>

class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxContainer;
class KyrOrxObject;
class KyrOrxOperator;
class KyrOrxStream;

/// The platform's debug services that the model calls. They only record what they are told:
/// this platform runs no checker of its own behind them, and tests read the records.
class KyrOrxDebug {
 public:
  /// Switches the check of temporary upward-link changes on (1) or off (0) and answers the
  /// previous setting (on at first). Callers switch it off around a change and put the answer
  /// back at the end.
  static int CheckUpwardLinksTemporaryChange(int on);
  /// Whether the check is on.
  static bool IsCheckingUpwardLinksTemporaryChange();

  /// Adds the cleaner rule `rule` to the checks selected for the next specific check.
  static void OrxCleanerCheckSelectRuleAdd(int rule);
  /// Runs the cleaner's specific check with the selected rules on `object` for the operator
  /// `operatorName` (either may be null); the selection is emptied.
  static void OrxCleanerSpecificCheck(KyrIOrxObject* object, const char* operatorName);
  /// Number of specific checks run, and the number of rules the last one had (test hooks).
  static int GetSpecificCheckCount();
  static int GetLastSpecificCheckRuleCount();
  /// Whether creation events of objects made implicitly (by a body for its cells and domains)
  /// are sent to their container's Callback. Off unless a test switches it on.
  static bool EventsOnImplicit();
  static void SetEventsOnImplicit(bool on);
  /// Loads the model file `path` (a model stream whose roots are read with their links) into
  /// a new factory, the caller's. The stream's errors (a missing or unreadable file, a bad
  /// record) go on to the caller, and the factory made for them is deleted.
  static KyrGeoFactory* Load(const char* path);
  /// Saves the bodies of `factory` (the roots, in creation order, with everything they link)
  /// into the model file `path`, at the saved-part stream level. `mode` and `level` are the
  /// callers' save options (1 and 999 for a whole factory); every value writes the same file.
  /// Answers false, with nothing written, when the factory is null, holds no body or the file
  /// cannot be written.
  static bool Save(KyrGeoFactory* factory, const char* path, int mode, int level);
  // Incremental saves (KyrOrxDebug_Incremental.cpp). A container's incremental stream is
  // started through its global data (KyrOrxIncrementalStreamGlobalData::Start).
  /// Answers of the incremental save and check: done, no started incremental stream (or no
  /// save to check), nothing to save, a stream that could not be written or read back, and
  /// objects changed without the change being recorded.
  enum IncrementalStatus {
    kIncrementalDone = 0,
    kIncrementalNotStarted = 1,
    kIncrementalNothingToSave = 2,
    kIncrementalStreamFailed = 3,
    kIncrementalUnrecordedChange = 4
  };
  /// The level that names the saved-part stream level (KyrOrxStreamVersionOfKyrPartSaved).
  static constexpr int kIncrementalSavedPartLevel = 999;
  /// Saves `container` incrementally into `stream` at `level`: the closure of the stream's
  /// incremental federators (KyrOrxIncrementalStreamLocalData attached to its implementation),
  /// or of the container's bodies when it has none, is written as an incremental save holding
  /// the container's global data. The save is read back into a scratch factory; each object it
  /// holds is then marked as belonging to a save (its dynamic object tracks differences, its
  /// modified mark cleared), the bytes are kept by the global data and its number of saves
  /// grows by one. A failed save changes nothing of the container and its data.
  static int OrxIncrementalSaveContainer(KyrOrxContainer* container, KyrOrxStream* stream,
                                         int level);
  /// Checks the incremental stream of `factory` after a run of the operator `operatorName`
  /// (may be null): the last save is read back into a scratch factory; every object of it that
  /// the factory still holds and that is not marked modified must write the record it wrote at
  /// the save (an unrecorded change otherwise, the classes named by
  /// GetIncrementalCheckDifferences); then the federators of the global data that the factory
  /// still holds are written as an incremental save of the run and read back beside the last
  /// save. Nothing of the factory changes.
  static int CheckIncrementalStream(KyrGeoFactory* factory, const char* operatorName);
  /// The classes of the objects the last check found changed without a record, in tag order.
  static const std::vector<std::string>& GetIncrementalCheckDifferences();
  /// Number of checks run (test hook).
  static int GetIncrementalCheckCount();

  // Up-down statistics of operator runs (KyrOrxDebug_UpDownStats.cpp). The statistics entry is
  // called at the start of a run and again at its end with the handle the start answered: it
  // counts what the run made and deleted in the run's factory.
  /// What the entry measured of one run: the class of the run's operator, the objects the
  /// factory held at the start and at the end (-1 while the run has not ended), the objects made
  /// during the run (tags given) and those deleted (made during the run or held before).
  struct UpDownStatsRecord {
    std::string operatorClass;
    int objectsAtStart = 0;
    int objectsAtEnd = -1;
    int made = 0;
    int deleted = 0;
  };
  /// The start of a run of `op` (may be null) on `factory`: records the factory's object count
  /// and tag count and answers the record's handle (positive, never given twice in a process),
  /// which the end of the run hands back; 0, with nothing recorded, when the factory is null.
  static long UpDownStatsStart(const KyrOrxOperator* op, KyrGeoFactory* factory);
  /// The end of the run whose start answered `handle`: completes its record from `factory` and
  /// writes one line on the platform's trace output ("UpDownStats <class> : <start> -> <end>
  /// objects, <made> made, <deleted> deleted"). Nothing for a handle of no open record (0, an
  /// ended record, or one forgotten by Reset) or a null factory; a factory other than the start's
  /// is measured all the same.
  static void UpDownStatsEnd(long handle, KyrGeoFactory* factory);
  /// The records, oldest first (test hook; emptied by Reset).
  static const std::vector<UpDownStatsRecord>& GetUpDownStatsRecords();

  // Display. This platform has no viewer: an object's display flag is a bit of its state word,
  // set while it is shown, and the annotations are recorded by KyrOrxDebugUI.
  /// The state-word bit of an object that is shown.
  static constexpr uint32_t kShown = 0x40000000u;
  /// Shows `object` (sets its display flag); nothing for null.
  static void Show(KyrOrxObject* object);
  /// Hides `object` (clears its display flag); nothing for null.
  static void NoShow(KyrOrxObject* object);
  /// Whether `object` is shown; false for null.
  static bool IsShown(const KyrOrxObject* object);
  /// Whether the debug display can annotate `object` (KyrOrxDebugUI::AddText): true for every
  /// object, false for null.
  static bool KyrOrxDebugUI(const KyrOrxObject* object);

  /// Forgets every record, switches the upward-link check back on and the implicit creation
  /// events off (test hook).
  static void Reset();

 private:
  static void ForgetUpDownStats();
};
