#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class KyrOrxContainer;
class KyrOrxObject;

/// The global data of the incremental saves of a container: how many saves came before, the
/// objects of the save being written that were not frozen (the writers of the body, shells,
/// faces, edge domains, edges and vertices append themselves), the federators (the objects whose
/// closure a save writes, by tag), the test mode of the saves and the bytes of the last save,
/// which the check after a run reads back.
///
/// A container gets its global data when its incremental stream is started (Start); the data
/// live until the container dies (Forget, called by the container's destructor). The table of
/// the containers' data is process-wide and guarded for concurrent containers.
class KyrOrxIncrementalStreamGlobalData {
 public:
  /// The test modes of the incremental saves. In the single-operator mode each run saves its
  /// inputs and checks its results; in the multi-operators mode a container is saved once, before
  /// its first run, and checked after each; in the feature-test mode runs save and check nothing.
  enum TestMode { kSingleOperatorTest = 1, kMultiOperatorsTest = 2, kFeatureTest = 3 };

  /// Number of incremental saves before this one.
  int GetNumberOfIncrementalSave() const { return saves_; }
  void SetNumberOfIncrementalSave(int count) { saves_ = count; }
  /// Whether the container was saved incrementally at least once.
  bool IsSavedIncrementally() const { return saves_ > 0; }
  /// Appends `object` to the objects of this save that were not frozen.
  void AppendTopoNoFrozen(KyrOrxObject* object) { noFrozen_.push_back(object); }
  const std::vector<KyrOrxObject*>& GetTopoNoFrozen() const { return noFrozen_; }
  /// Appends `object` to the objects of an earlier save that this save must write again because
  /// an object linked to them changed (a vertex's lying-on links reach its edges). An object
  /// already listed is not listed twice; null is ignored.
  void AppendModifiedLinkedObjects(KyrOrxObject* object);
  const std::vector<KyrOrxObject*>& GetModifiedLinkedObjects() const { return modifiedLinked_; }

  /// The test mode (single-operator at first).
  TestMode GetTestMode() const { return mode_; }
  void SetTestMode(TestMode mode) { mode_ = mode; }
  bool IsSingleOperatorTestMode() const { return mode_ == kSingleOperatorTest; }
  bool IsMultiOperatorsTestMode() const { return mode_ == kMultiOperatorsTest; }
  bool IsFeatureTestMode() const { return mode_ == kFeatureTest; }

  /// The check mode: on from the save before a run until the data are reset after the check.
  bool IsInCheckMode() const { return checkMode_; }
  void SetCheckMode(bool on) { checkMode_ = on; }

  /// Appends a federator: the object `object` of tag `tag` (the tag finds it again after the
  /// run, when it may have been removed). A tag already listed is not listed twice.
  void AppendFederator(int tag, KyrOrxObject* object);
  const std::vector<int>& GetFederatorTags() const { return federatorTags_; }
  const std::vector<KyrOrxObject*>& GetFederators() const { return federators_; }

  /// The bytes of the last incremental save (empty before the first).
  const std::vector<uint8_t>& GetLastSave() const { return lastSave_; }
  void SetLastSave(std::vector<uint8_t> bytes) { lastSave_ = std::move(bytes); }

  /// Ends the check of a save: the federators, the objects not frozen, the modified linked
  /// objects and the check mode go; the number of saves and the last save stay.
  void ResetAfterSave();

  /// Resets the change record of `object` (nothing for null): its modified mark and its dynamic
  /// object's difference tracking are cleared, so that the object is as the last save holds it.
  static void ResetDiff(KyrOrxObject* object);

  /// The global data of `container`, null when its incremental stream was not started.
  static KyrOrxIncrementalStreamGlobalData* Of(const KyrOrxContainer* container);
  /// Starts the incremental stream of `container`: its global data, made when missing (null for
  /// a null container).
  static KyrOrxIncrementalStreamGlobalData* Start(const KyrOrxContainer* container);
  /// Deletes the global data of `container`, if any.
  static void Forget(const KyrOrxContainer* container);

 private:
  int saves_ = 0;
  TestMode mode_ = kSingleOperatorTest;
  bool checkMode_ = false;
  std::vector<KyrOrxObject*> noFrozen_;
  std::vector<KyrOrxObject*> modifiedLinked_;
  std::vector<int> federatorTags_;
  std::vector<KyrOrxObject*> federators_;
  std::vector<uint8_t> lastSave_;
};
