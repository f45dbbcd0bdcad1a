#pragma once

#include <cstdint>

#include "KyrSubdEngineRegistry.h"
#include "KyrSubdTypes.h"

class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdEdgeCurve;
class KyrSubdIntersectionSkin;
class KyrSubdSkinGroup;
class KyrSubdVolume;
class KyrTopOpInError;
class KyrVqEdge;
class KyrVqShell;
class KyrVqVolume;

/// The body builder's record of one intersection skin: the operand it comes from (side 1 first,
/// -1 second, 2 unset), its input shell and that shell's location in its volume (1 outer, any
/// other value inner; 10 until set), its input volume (null for a free shell), and the skin
/// group it joined (set once). Made only through the registry, one per skin; owns nothing.
///
/// The skin's selection is its action (Keep 8 / Remove 9 once the skins are selected).
/// Impossible states raise the engine's internal error (0x2000d).
class KyrSubdInterSkin : public KyrSubdTrimGarbage {
 public:
  explicit KyrSubdInterSkin(KyrSubdIntersectionSkin* skin) : skin_(skin) {}
  ~KyrSubdInterSkin() override;

  // KyrSubdInterSkin.cpp
  /// Records the origin: side from `first`, the shell, the model volume of `volume` when given;
  /// answers the shell's location, which it also stores.
  short SetOrigin(bool first, KyrVqShell* shell, KyrSubdVolume* volume);
  /// Makes this record's skin group and fills it (operation 0 inter, 1 union, 2 diff, 3 delta).
  KyrSubdSkinGroup* CreateSkinGroup(int operation);
  /// Adds the shell to the group's input shells and links the group to the volumes around.
  void LinkShellsAndVolumesToGroup();
  /// Links `group` to the volume containing the skin and to its boundary support's volume.
  void LinkPositionVolumesToGroup(KyrSubdSkinGroup* group);
  /// Links `volume` (and its confused volumes of a fast run) to `group`.
  void LinkVolumeToGroup(KyrVqVolume* volume, KyrSubdSkinGroup* group);
  /// Appends the skins of the component shells of the shells of `volume`'s engine volume.
  void CollectSkinsAroundVolume(KyrVqVolume* volume, KyrSubdArrayIntersectionSkinP& skins);
  /// The record's trace.
  void Dump(KyrOrxOutput& output);

  // KyrSubdInterSkin_Propagate.cpp
  void PropagateGroupOverScars(int operation);
  KyrSubdInterSkin* FindNeighbourBeyondScar_V2(int operation, KyrSubdEdgeCurve* scar);
  KyrSubdInterSkin* FindNeighbourBeyondScar_V1(int operation, KyrSubdEdgeCurve* scar);
  /// 0 no, 1 yes, 2 yes across different operands (delta), for `candidate` meeting `self` at
  /// `scar` by `curve`.
  static int32_t IsNeighbourCompatible(KyrSubdEdgeCurve* scar, KyrSubdEdgeCurve* curve,
                                       KyrSubdInterSkin* self, KyrSubdInterSkin* candidate,
                                       int operation, KyrSoftwareConfiguration* configuration);
  void PropagateGroupToUniqueNeighbours(int operation);
  KyrSubdInterSkin* FindUniqueNeighbour(KyrSubdEdgeCurve* scar);
  void CloseGroupOverScars(int operation);
  int32_t CountGroupSkinsAtEdge(KyrSubdEdgeCurve* scar);
  KyrSubdInterSkin* ChooseNeighbourToClose(int operation, KyrSubdEdgeCurve* scar);
  KyrTopOpInError* CreateInaccurateContactError(KyrVqEdge* edge);
  /// Whether `record` may join this record's group at a scar edge: kept, another record, without
  /// group, and with a volume exactly when this one has one.
  bool IsCandidate(KyrSubdInterSkin* record) const;
  /// Makes `record` (without group) join this record's group.
  void JoinGroup(KyrSubdInterSkin* record);

  int32_t GetSide() const { return side_; }
  KyrVqShell* GetShell() const { return shell_; }
  short GetLocation() const { return location_; }
  KyrVqVolume* GetVolume() const { return volume_; }
  KyrSubdSkinGroup* GetGroup() const { return group_; }
  /// Sets the group once (a second time: internal error).
  void SetGroup(KyrSubdSkinGroup* group);
  KyrSubdIntersectionSkin* GetSkin() const { return skin_; }

 private:
  int32_t side_ = 2;
  KyrVqShell* shell_ = nullptr;
  short location_ = 10;
  KyrVqVolume* volume_ = nullptr;
  KyrSubdSkinGroup* group_ = nullptr;
  KyrSubdIntersectionSkin* skin_ = nullptr;
};
