#pragma once

#include <cstdint>

#include "KyrListTypes.h"

class KyrDisco3DAssocSkinBoolori;
class KyrDisco3DEngine;
class KyrDisco3DSkin;
class KyrDisconnectCell;
class KyrSoftwareConfiguration;
class KyrSubdArrayDisco3DSkinP;
class KyrSubdArrayVolumeP;
class KyrSubdVolume;
class KyrVqBody;

/// The description of one disconnect cell that becomes (part of) a result volume: which
/// operands contain it, the oriented skins bounding it from outside, one list of oriented skins
/// per cavity, and the skins lying inside it. Compositions are compared and sorted so that
/// result volumes come out in a stable order, merged across dissolved skins, split into their
/// cavities, and turned into result volumes.
///
/// The composition owns its lists and the oriented references in them; not the skins.
class KyrDisco3DCellCompo {
 public:
  KyrDisco3DCellCompo() = default;
  virtual ~KyrDisco3DCellCompo();
  KyrDisco3DCellCompo(const KyrDisco3DCellCompo&) = delete;
  KyrDisco3DCellCompo& operator=(const KyrDisco3DCellCompo&) = delete;

  /// Stores `value` (0 to 3; 4 or more is the internal error).
  void SetAppartenance(int value);
  /// Index -1: an inside skin; 0: an outer reference; k >= 1: a reference of cavity k (the
  /// cavities before it are padded with empty slots). Clears both sorted flags. Below -1: the
  /// internal error.
  void AddSkin(int index, KyrDisco3DSkin* skin, int orientation);
  /// Whether a volume link of `skin` leads to the described cell, or a list references it.
  bool ContainsSkin(const KyrDisco3DSkin* skin) const;
  /// 0 without cavity list.
  int GetNbInnerLists() const;
  /// Cavity list `k` (above the count: internal error; below 1: the fatal list error).
  KyrListPtrDisco3DAssocSkinBoolori* GetInnerList(int k) const;

  void SortSkins();
  void SortAll();
  /// The order of compositions: fewer outer references, fewer cavities, then the outer lists and
  /// the cavity lists compared pairwise.
  static int Compare(KyrDisco3DCellCompo* a, KyrDisco3DCellCompo* b);
  /// Shorter lists first, then element by element (both lists non-empty, else internal error).
  static int CompareSkinLists(KyrListPtrDisco3DAssocSkinBoolori* l1,
                              KyrListPtrDisco3DAssocSkinBoolori* l2);

  /// Joins `other` into this composition across the skins of `shared` (non-empty).
  void Merge(KyrDisco3DCellCompo* other, KyrSubdArrayDisco3DSkinP& shared, KyrDisco3DEngine* engine);
  /// Merge across one skin.
  void MergeAcrossSkin(KyrDisco3DCellCompo* other, KyrDisco3DSkin* skin, KyrDisco3DEngine* engine);
  /// One new composition per cavity, its outer list the cavity's skins reversed; null without
  /// cavities. Inside skins go to `insideOut`, which `allowInside` must permit.
  KyrListPtrDisco3DCellCompo* SplitInnerLists(KyrSubdArrayDisco3DSkinP* insideOut, bool allowInside);
  /// Whether a's outer list and b's cavity list k have the same length and every skin of the
  /// first is referenced by the second.
  static bool IsOuterEqualToInnerList(const KyrDisco3DCellCompo* a, const KyrDisco3DCellCompo* b,
                                      int k);

  /// The result volume of the composition in the body's container.
  KyrSubdVolume* CreateVolume(const KyrSoftwareConfiguration* configuration, KyrVqBody* body,
                              bool lump, bool fullShells);
  /// The result volumes of a compatible fusion, one per operand side containing the cell.
  void CreateTwinVolumes(const KyrSoftwareConfiguration* configuration, KyrVqBody* body,
                         KyrSubdVolume*& first, KyrSubdVolume*& second, bool fullShells);
  /// The volume of an expansion of volumes to skins.
  void CreateExpandVolume(KyrVqBody* body, KyrSubdArrayVolumeP& volumes,
                          KyrSubdArrayDisco3DSkinP& pendingFirst, KyrSubdArrayDisco3DSkinP& moved,
                          KyrSubdArrayDisco3DSkinP& pendingSecond);

  int32_t _Appartenance = 0;
  KyrDisconnectCell* _DisconnectCell = nullptr;
  KyrListPtrDisco3DAssocSkinBoolori* _OuterSkins = nullptr;
  KyrListPtrListPtrDisco3DAssocSkinBoolori* _InnerSkins = nullptr;
  KyrSubdArrayDisco3DSkinP* _InsideSkins = nullptr;
  bool _SkinsSorted = false;
  bool _InnerListsSorted = false;

 private:
  // Appends `skins` to the inside array (made on first use).
  void AppendInside(KyrDisco3DSkin* skin);
  // Moves `other`'s cavity lists to the end of this composition's.
  void TakeInnerLists(KyrDisco3DCellCompo* other);
};

/// Deletes every reference of `list`, then the list.
void KyrDisco3DDeleteAssocList(KyrListPtrDisco3DAssocSkinBoolori*& list);
