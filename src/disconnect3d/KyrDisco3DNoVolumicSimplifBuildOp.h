#pragma once

#include "KyrDisco3DEngineCaller.h"
#include "KyrListTypes.h"
#include "KyrSubdOperation.h"

class KyrSubdArrayVolumeP;
class KyrSubdMultiVolume;

/// The engine caller of the boolean body builder: it makes one result volume per disconnect
/// cell that belongs to the result of an intersection, union, difference (operand 1 minus
/// operand 2) or delta of two multi-volume operands.
///
/// Two ways, chosen by the caller before Run: with the skins selected (the default), only the
/// skins that the boolean classification keeps are declared and a cell is kept by how the skins
/// bounding it are linked to the operand volumes; with all skins integrated every skin is
/// declared and a cell is kept by its membership of the operand volumes. The shared-face mode
/// integrates all skins and lets the shared-face treatment judge the compositions of a union or
/// a difference.
///
/// The operator owns its array of result volumes, not the volumes (they belong to the result
/// body).
class KyrDisco3DNoVolumicSimplifBuildOp : public KyrDisco3DEngineCaller {
 public:
  KyrDisco3DNoVolumicSimplifBuildOp(const KyrSoftwareConfiguration* configuration,
                                    KyrGeoFactory* factory, KyrSubdMultiVolume* first,
                                    KyrSubdMultiVolume* second, KyrSubdOperation operation);
  ~KyrDisco3DNoVolumicSimplifBuildOp() override;

  /// The shared-face mode integrates all skins; the preliminary integration of volumes runs
  /// exactly when all skins are integrated.
  void SetOptions() override;
  /// Collects both operands.
  bool PrepareOperands() override;
  /// Skins selected: a skin the classification keeps (8); unset (4) is the internal error.
  /// All skins integrated: every skin.
  bool AcceptSkin(KyrDisco3DSkin* skin) override;
  /// Skins selected: each boundary skin by its own action (keep or remove). All skins
  /// integrated: of a boundary pair the one the classification keeps against the one it
  /// removes, else the operand-1 skin; a skin without twin (it has a flat partner) is dropped.
  void SplitBoundarySkins(KyrSubdArrayDisco3DSkinP& boundary, KyrSubdArrayDisco3DSkinP& kept,
                          KyrSubdArrayDisco3DSkinP& dropped) override;
  KyrDisco3DEngine* CreateEngine(KyrVqBody* body,
                                 const KyrSoftwareConfiguration* configuration) override;
  /// The compositions of the cells that belong to the result of the operation.
  KyrListPtrDisco3DCellCompo* BuildCellCompos(KyrDisco3DEngine* engine) override;
  /// Skins selected: whether the cell of `compo` belongs to the result, from the links of its
  /// bounding skins to the operand volumes and their shared-face side values.
  bool KeepComposition(KyrDisco3DCellCompo* compo);
  /// One result volume (no lump) of `compo` in `body`.
  void CreateCurrentResultVol(KyrDisco3DCellCompo* compo, KyrVqBody* body,
                              bool createFullShells) override;
  /// Nothing: the volumes made stay in the result body.
  void RemoveCurrentResults() override {}

  /// A new list of the public interfaces of the model volumes of the result volumes, in order
  /// (the caller owns it); null when no result volume was made.
  KyrListPtrKyrCell* GetResultCells();

  KyrSubdMultiVolume* _Operand1 = nullptr;
  KyrSubdMultiVolume* _Operand2 = nullptr;
  KyrSubdOperation _Operation = KyrSubdOperationIntersection;
  KyrSubdArrayVolumeP* _ResultVols = nullptr;
  bool _IntegrateAllSkins = false;
  bool _SharedFaceData = false;
};

/// A new no-volumic simplification build operator of `operation` between `first` and `second`
/// (the factory and both operands are required: null report); the connector numbers start
/// again from 0.
KyrDisco3DNoVolumicSimplifBuildOp* KyrCreateDisco3DNoVolumicSimplifBuildOp(
    const KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory, KyrSubdMultiVolume* first,
    KyrSubdMultiVolume* second, KyrSubdOperation operation);
