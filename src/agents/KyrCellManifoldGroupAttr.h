#pragma once

#include "KyrListTypes.h"
#include "KyrOrxStreamAttribute.h"

class KyrCellManifoldGroup;
class KyrCellManifoldGroupLayer;
class KyrLiveBody;

/// The run-time back pointer from a cell (or a child group) to the cell-manifold groups that
/// hold it: one entry per group and live body whose manager added it, in the order they were
/// added. The same object may carry entries of groups of several layers and of several live
/// bodies; two entries never have the same group and live body. Not streamed.
class KyrCellManifoldGroupAttr : public KyrOrxStreamAttribute {
 public:
  KyrCellManifoldGroupAttr();
  ~KyrCellManifoldGroupAttr() override;

  /// Secures the identifier once: "KyrCellManifoldGroupAttr" in the domain
  /// "KyrCellManifoldGroupAttrId", over the platform's base attribute.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// A new, empty attribute.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }
  bool IsStreamable() const override { return false; }

  /// Appends the entry unless an equal one exists: true when it was appended.
  bool AddEntry(KyrCellManifoldGroup* group, KyrLiveBody* liveBody);
  /// Removes the first equal entry from the front.
  void RemoveEntry(KyrCellManifoldGroup* group, KyrLiveBody* liveBody);
  /// Removes, from the last entry to the first, every entry of `liveBody`; with a layer only
  /// those whose group lies in it (an entry of that live body without group is then the
  /// invalid-internal-data error).
  void RemoveEntriesOfLiveBody(KyrLiveBody* liveBody, const KyrCellManifoldGroupLayer* layer);
  /// Whether some entry holds a group.
  bool HasEntries() const;
  /// Empties `groups`, then appends from the last entry to the first the group of every entry
  /// of `liveBody` whose group lies in `layer`.
  void GetGroupsOfLayer(KyrLiveBody* liveBody, const KyrCellManifoldGroupLayer* layer,
                        KyrListPtrKyrCellManifoldGroup& groups) const;
  /// The number of entries.
  int GetNumberOfEntries() const { return entries_.Size(); }

 private:
  struct Entry {
    KyrCellManifoldGroup* group;
    KyrLiveBody* liveBody;
  };
  KyrListPtrOf<Entry> entries_;
};
