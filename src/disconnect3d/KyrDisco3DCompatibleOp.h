#pragma once

#include "KyrDisco3DEngineCaller.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdOperation.h"

class HashTableAssocList;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdMultiVolume;

/// The engine caller of the compatible fusion (operation 11) and of the relimitation by volume
/// (operation 14) of two multi-volume operands: every cell of the partition in matter of an
/// operand becomes a result volume of that operand (twin volumes for a cell of both); the
/// relimitation keeps the cells of the first operand, sorted into those outside and inside the
/// second.
class KyrDisco3DCompatibleOp : public KyrDisco3DEngineCaller {
 public:
  KyrDisco3DCompatibleOp(const KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                         KyrSubdMultiVolume* first, KyrSubdMultiVolume* second);
  ~KyrDisco3DCompatibleOp() override;

  void SetOptions() override;
  bool PrepareOperands() override;
  void SplitBoundarySkins(KyrSubdArrayDisco3DSkinP& boundary, KyrSubdArrayDisco3DSkinP& kept,
                          KyrSubdArrayDisco3DSkinP& dropped) override;
  /// The relimitation's sorting of the boundary pairs it dropped (nothing for another
  /// operation or without array): every dropped skin takes the edge of its first bounding edge
  /// as scar edge, and the operand-1 skin of each pair goes to the unlinked, two-link,
  /// same-orientation or opposite-orientation skins.
  void ClassifyDroppedBoundarySkins(KyrSubdArrayDisco3DSkinP* dropped);
  bool AcceptSkin(KyrDisco3DSkin* skin) override;
  KyrDisco3DEngine* CreateEngine(KyrVqBody* body,
                                 const KyrSoftwareConfiguration* configuration) override;
  KyrListPtrDisco3DCellCompo* BuildCellCompos(KyrDisco3DEngine* engine) override;
  void CreateCurrentResultVol(KyrDisco3DCellCompo* compo, KyrVqBody* body,
                              bool createFullShells) override;
  void RemoveCurrentResults() override;
  /// Associates every input volume recorded on the composition's cell with the result volumes
  /// of its side (`first` and `second` of a fusion; `first` alone, of `membership`, for a
  /// relimitation), or makes an empty input volume the twin of the result of the other side.
  /// No record, or no association made, is the internal error.
  void AssociateInputVolumes(KyrDisco3DCellCompo* compo, KyrSubdVolume* first, KyrSubdVolume* second,
                             int membership);
  /// The name of an operation code ("KyrSubdOperationUnset" ... "KyrSubdOperationRelimitByVolume"
  /// for -1 to 14, "???" otherwise).
  static const char* OperationName(int operation);

  /// Empties both outputs first when `emptyFirst` is set, then appends the result volumes of
  /// side 1 to `first` and of side 2 to `second`. The operator keeps its own arrays.
  void GetResultVolumes(KyrSubdArrayVolumeP& first, KyrSubdArrayVolumeP& second, bool emptyFirst);
  /// The same, under the name the compatible step of the subdivision engine uses.
  void GetCurves(KyrSubdArrayVolumeP& first, KyrSubdArrayVolumeP& second, int emptyFirst) {
    GetResultVolumes(first, second, emptyFirst != 0);
  }

  KyrSubdOperation _Operation = KyrSubdOperationCompatible;
  KyrSubdMultiVolume* _Operand1 = nullptr;
  KyrSubdMultiVolume* _Operand2 = nullptr;
  KyrSubdArrayVolumeP _ResultVols1;
  KyrSubdArrayVolumeP _ResultVols2;
  KyrSubdArrayIntersectionSkinP* _SameOriSkins = nullptr;
  KyrSubdArrayIntersectionSkinP* _OppositeOriSkins = nullptr;
  KyrSubdArrayIntersectionSkinP* _TwoLinkSkins = nullptr;
  KyrSubdArrayIntersectionSkinP* _UnlinkedSkins = nullptr;
  HashTableAssocList* _VolumeAssociations = nullptr;
  bool _AppartenanceViaVolumicLinks = true;
};

/// A new compatible operator for `first` and `second` (the factory and both operands are
/// required: null report); the connector numbers start again from 0.
KyrDisco3DCompatibleOp* KyrCreateDisco3DCompatibleOp(const KyrSoftwareConfiguration* configuration,
                                                     KyrGeoFactory* factory,
                                                     KyrSubdMultiVolume* first,
                                                     KyrSubdMultiVolume* second);
