#pragma once

#include <set>
#include <utility>
#include <vector>

class KyrOrxObject;

class KyrOrxStreamImpl;

/// The local data of an incremental save, as the readers of the model-level blocks ask them:
/// which objects, named by their stream tags, are no longer alive at the time of the save
/// (chronologically dead), and which objects that the stream does not hold need not be read.
/// Every tag is alive and must be read until said otherwise.
///
/// The stream implementation has no slot of its own for these data: they are kept beside it.
/// Attach gives a stream implementation its local data (not owned) and Detach takes them back;
/// whoever attaches detaches before the data or the stream implementation die. The table of
/// attachments is process-wide and guarded for concurrent streams.
class KyrOrxIncrementalStreamLocalData {
 public:
  /// Whether the object of stream tag `tag` is alive at the time of the save.
  bool IsChronologicallyAlive(int tag) const { return dead_.count(tag) == 0; }
  /// Marks the object of stream tag `tag` as no longer alive.
  void SetChronologicallyDead(int tag) { dead_.insert(tag); }
  /// Whether the object of stream tag `tag`, which the stream does not hold, must still be read.
  bool MustUnstreamObject(int tag) const { return unneeded_.count(tag) == 0; }
  /// Marks the object of stream tag `tag` as one that need not be read.
  void SetNoNeedToUnstream(int tag) { unneeded_.insert(tag); }

  /// The incremental federators given to the stream: the objects whose closure an incremental
  /// save of a container writes (empty: the container's bodies).
  const std::vector<KyrOrxObject*>& GetIncrementalFederators() const { return federators_; }
  void SetIncrementalFederators(std::vector<KyrOrxObject*> objects) {
    federators_ = std::move(objects);
  }

  /// The local data attached to `impl`; null when none (or for a null `impl`).
  static KyrOrxIncrementalStreamLocalData* Of(const KyrOrxStreamImpl* impl);
  /// Attaches `data` to `impl` in place of any earlier data; a null `data` detaches.
  static void Attach(const KyrOrxStreamImpl* impl, KyrOrxIncrementalStreamLocalData* data);
  /// Detaches the local data of `impl`, if any.
  static void Detach(const KyrOrxStreamImpl* impl) { Attach(impl, nullptr); }

 private:
  std::set<int> dead_;
  std::set<int> unneeded_;
  std::vector<KyrOrxObject*> federators_;
};
