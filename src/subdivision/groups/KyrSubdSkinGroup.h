#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrOrxHashTable.h"
#include "KyrSubdEngineRegistry.h"

class KyrBody;
class KyrCellHashTable;
class KyrGeoFactory;
class KyrOrxAttrId;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrTopCellTrackerByOrxAttrId;
class KyrVqBody;
class KyrVqShell;
class KyrVqVolume;

/// The inter-skins whose skins end up in one shell of a volume boolean's result.
///
/// Operation codes: 0 intersection, 1 union, 2 difference, 3 delta. State: 1 outer shell, -1
/// inner shell (0 and 2 only after a tribe's flips). The first inter-skin is the one that made
/// the group; the list grows while the fillings walk it. The group owns its two cell tables and
/// its two containment sets (made on demand), never the listed objects; the registry owns the
/// group. Impossible inputs raise the engine's internal error (0x2000d); nothing made (shell,
/// volume, face links) is undone after an error.
class KyrSubdSkinGroup : public KyrSubdTrimGarbage {
 public:
  KyrSubdSkinGroup() = default;
  ~KyrSubdSkinGroup() override;

  // KyrSubdSkinGroup.cpp: filling, state, links
  void Fill_V1(int operation);
  void Fill_V2(int operation);
  void ComputeState(int operation);
  void LinkToVolume(KyrVqVolume* volume);
  /// The input volume the group reproduces uncut (no scar, one inter-skin), else null.
  KyrVqVolume* GetEquivalentVolume() const;
  /// Makes the group's tribe (the registry's CreateSkinTribe) and fills it.
  KyrSubdSkinTribe* CreateTribe();
  void Dump(KyrOrxOutput& output);

  // KyrSubdSkinGroup_Cells.cpp: result shell and volume, containment
  void LinkFacesToShell(int operation, KyrVqShell* shell);
  KyrVqShell* GetOrCreateShell(int operation, KyrGeoFactory* factory, KyrVqBody* body,
                               short location);
  KyrVqVolume* GetOrCreateVolume(int operation, KyrGeoFactory* factory, KyrVqBody* body);
  KyrVqVolume* BuildVolumeWithInnerShells(int operation, KyrGeoFactory* factory, KyrVqBody* body);
  void InitContainmentTables(int size);
  /// Whether this group lies inside `other`'s volume; answers repeat from the caches.
  bool IsInside(int operation, KyrGeoFactory* factory, KyrVqBody* body, KyrSubdSkinGroup* other);

  // KyrSubdSkinGroup_Simplif.cpp: simplification of the group's shell along its scars
  /// Creates and fills the simplification edges and the free scar edges from the scars of the
  /// group's skins (nothing without inter-skin; internal error when a table exists already).
  void BuildSimplificationTables();
  /// The merged-curves simplification of the shell along the free scar edges.
  void SimplifyMergedCurves();
  /// The simplification operator on the shell, restricted to the simplification edges (made
  /// and destroyed without running when there are none). `id` may be null.
  void RunSimplifyOperator(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                           KyrOrxJournalList* journal, KyrBody* body, int key,
                           const KyrOrxAttrId* id);
  /// The combined simplification of the shell: the edges of its faces that are in `faces`
  /// and may change, their merged curves (unless `skipMergedCurves`), then the operator when
  /// `runOperator` is set. `tracker` may be null.
  void SimplifyShell(KyrCellHashTable* faces, KyrGeoFactory* factory,
                     KyrSoftwareConfiguration* configuration, KyrOrxJournalList* journal,
                     KyrBody* body, unsigned char runOperator, short skipMergedCurves,
                     KyrTopCellTrackerByOrxAttrId* tracker);

  KyrSubdSkinTribe* GetTribe() const { return tribe_; }
  void SetTribe(KyrSubdSkinTribe* tribe) { tribe_ = tribe; }
  KyrListPtrKyrSubdInterSkin& GetInterSkins() { return interSkins_; }
  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  KyrVqShell* GetShell() const { return shell_; }
  KyrVqVolume* GetVolume() const { return volume_; }
  KyrCellHashTable*& GetSimplificationEdges() { return simplificationEdges_; }
  KyrCellHashTable*& GetFreeScarEdges() { return freeScarEdges_; }
  KyrListPtrKyrSubdSkinGroup& GetContainers() { return containers_; }
  KyrSubdSkinGroup* GetDirectContainer() const { return directContainer_; }
  void SetDirectContainer(KyrSubdSkinGroup* group) { directContainer_ = group; }
  KyrListPtrKyrSubdSkinGroup& GetInnerGroups() { return innerGroups_; }
  KyrListPtrOf<KyrVqShell>& GetInputShells() { return inputShells_; }
  KyrOrxHashTable& GetLinkedVolumes() { return linkedVolumes_; }
  uint32_t GetScarEdgeCount() const { return scarEdgeCount_; }
  void AddScarEdgeCount(uint32_t count) { scarEdgeCount_ += count; }
  KyrOrxHashTable* GetKnownContainers() const { return knownContainers_; }
  KyrOrxHashTable* GetKnownNonContainers() const { return knownNonContainers_; }

 private:
  // Forgets the volume made for a containment test: its shell (the group's) is taken out of it
  // first, so that removing the volume cannot take the shell along.
  void DropTestVolume(KyrGeoFactory* factory);

  KyrSubdSkinTribe* tribe_ = nullptr;
  KyrListPtrKyrSubdInterSkin interSkins_;
  int32_t state_ = 0;
  KyrVqShell* shell_ = nullptr;
  KyrVqVolume* volume_ = nullptr;
  KyrCellHashTable* simplificationEdges_ = nullptr;
  KyrCellHashTable* freeScarEdges_ = nullptr;
  KyrListPtrKyrSubdSkinGroup containers_;
  KyrSubdSkinGroup* directContainer_ = nullptr;
  KyrListPtrKyrSubdSkinGroup innerGroups_;
  KyrListPtrOf<KyrVqShell> inputShells_;
  KyrOrxHashTable linkedVolumes_{0};
  uint32_t scarEdgeCount_ = 0;
  KyrOrxHashTable* knownContainers_ = nullptr;
  KyrOrxHashTable* knownNonContainers_ = nullptr;
};
