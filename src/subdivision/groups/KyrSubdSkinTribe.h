#pragma once

#include "KyrListTypes.h"
#include "KyrSubdEngineRegistry.h"

class KyrGeoFactory;
class KyrOrxOutput;
class KyrVqBody;
class KyrVqShell;
class KyrVqVolume;

/// The skin groups that bound one region of a volume boolean's result: it sorts them into outer
/// groups (state 1) and inner groups (state -1), gives each inner group the outer group whose
/// volume receives it, and makes one lump per outer group; or, when its groups reproduce one
/// input volume uncut, hands that volume over.
///
/// Every set is walked in insertion order, so the result does not depend on object addresses.
/// The lists never own the groups (the registry does).
class KyrSubdSkinTribe : public KyrSubdTrimGarbage {
 public:
  KyrSubdSkinTribe() = default;
  ~KyrSubdSkinTribe() override;

  void Fill_V1();
  void Fill_V2();
  KyrVqVolume* FindEquivalentVolume();
  void PositionGroups(int operation, KyrGeoFactory* factory, KyrVqBody* body);
  void PositionGroupsForDelta(int operation, KyrGeoFactory* factory, KyrVqBody* body);
  void BuildNesting(int operation, KyrGeoFactory* factory, KyrVqBody* body);
  bool IsShellOfFirstOperand(KyrVqShell* shell);
  void BuildLumps(int operation, KyrGeoFactory* factory, KyrVqBody* body);
  void Dump(KyrOrxOutput& output);

  KyrListPtrKyrSubdSkinGroup& GetGroups() { return groups_; }
  KyrListPtrKyrSubdSkinGroup& GetOuterGroups() { return outerGroups_; }
  KyrListPtrKyrSubdSkinGroup& GetInnerGroups() { return innerGroups_; }
  KyrVqVolume* GetEquivalentVolume() const { return equivalentVolume_; }

  /// A flipped state: 1 and -1 swap, 2 stays, anything else becomes 0.
  static int32_t FlipState(int32_t state) {
    return state == 1 ? -1 : state == -1 ? 1 : state == 2 ? 2 : 0;
  }

 private:
  KyrListPtrKyrSubdSkinGroup groups_;
  KyrListPtrKyrSubdSkinGroup outerGroups_;
  KyrListPtrKyrSubdSkinGroup innerGroups_;
  KyrVqVolume* equivalentVolume_ = nullptr;
};
