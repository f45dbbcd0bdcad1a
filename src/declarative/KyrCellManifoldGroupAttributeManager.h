#pragma once

#include <unordered_map>
#include <vector>

#include "KyrListTypes.h"

class KyrCellManifoldGroup;
class KyrCellManifoldGroupLayer;
class KyrIOrxObject;
class KyrLiveBody;

/// The back pointers of a live body's cell-manifold groups: for every cell of a group's cell
/// manifolds and every son group, the groups that hold it, in the order they were recorded. The
/// live body records a group when it adds it and forgets it when it removes it; its queries for
/// the group of a layer that holds a cell manifold, and for the parent of a group, are answered
/// here. A group lies in a layer when its own layer test says so.
///
/// Errors: forgetting a group on an object that holds no record raises the invalid-internal-data
/// error.
class KyrCellManifoldGroupAttributeManager {
 public:
  KyrCellManifoldGroupAttributeManager();
  virtual ~KyrCellManifoldGroupAttributeManager();
  KyrCellManifoldGroupAttributeManager(const KyrCellManifoldGroupAttributeManager&) = delete;
  KyrCellManifoldGroupAttributeManager& operator=(const KyrCellManifoldGroupAttributeManager&) =
      delete;

  /// Stores the live body the manager works for.
  void SetLiveBody(KyrLiveBody* liveBody) { liveBody_ = liveBody; }
  /// The live body given to SetLiveBody, null before.
  KyrLiveBody* GetLiveBody() const { return liveBody_; }

  /// Records `group` on `object` (a cell or a son group); a group recorded already is not
  /// recorded again.
  void AddGroupBackPointer(KyrIOrxObject* object, KyrCellManifoldGroup* group);
  /// Forgets `group` on `object` (its first record); the invalid-internal-data error when the
  /// object holds no record at all.
  void RemoveGroupBackPointer(KyrIOrxObject* object, KyrCellManifoldGroup* group);
  /// The one group of `layer` recorded on `object`; null without live body, layer or record,
  /// and when two different groups of the layer hold the object.
  KyrCellManifoldGroup* GetGroupOfLayer(KyrIOrxObject* object,
                                        const KyrCellManifoldGroupLayer* layer) const;
  /// `groups` becomes the groups of `layer` recorded on `object`, the last recorded first; the
  /// list is left as given without live body, layer or record.
  void GetGroupsOfLayer(KyrIOrxObject* object, const KyrCellManifoldGroupLayer* layer,
                        KyrListPtrKyrCellManifoldGroup& groups) const;
  /// "KyrCellManifoldGroupAttributeManager".
  virtual const char* GetClassNameW() const;

  /// Whether `group` lies in `layer` (the group's own layer test); false for a null argument or
  /// a group without implementation.
  static bool LiesInLayer(KyrCellManifoldGroup* group, const KyrCellManifoldGroupLayer* layer);

 private:
  KyrLiveBody* liveBody_ = nullptr;
  std::unordered_map<const KyrIOrxObject*, std::vector<KyrCellManifoldGroup*>> records_;
};
