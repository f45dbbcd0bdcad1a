#pragma once

#include "KyrDisco3DEngineCaller.h"
#include "KyrListTypes.h"
#include "KyrSubdArrayVolumeP.h"

class KyrSubdMultiVolume;

/// The engine caller of the fluid-region extraction: every collected skin is declared, and each
/// disconnect cell lying in no operand volume (and, on request, each cell of operand 1) becomes
/// one result volume, the skins lying inside it as full shells. The faces of the skins that
/// bound no result volume are the removed geometry.
///
/// The operator owns its array of removed skins, not the skins; the result volumes belong to
/// the result body.
class KyrDiscoFluidRegionOp : public KyrDisco3DEngineCaller {
 public:
  KyrDiscoFluidRegionOp(const KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                        KyrSubdMultiVolume* first, KyrSubdMultiVolume* second);
  ~KyrDiscoFluidRegionOp() override;

  /// Every empty volume and every untouched shell takes part; no level is read.
  void SetOptions() override;
  /// Collects both operands.
  bool PrepareOperands() override;
  KyrDisco3DEngine* CreateEngine(KyrVqBody* body,
                                 const KyrSoftwareConfiguration* configuration) override;
  /// The compositions of the cells in no operand volume (and of the cells of operand 1 when
  /// they are kept); every collected skin starts as removed.
  KyrListPtrDisco3DCellCompo* BuildCellCompos(KyrDisco3DEngine* engine) override;
  /// The volume of `compo` in `body`, always with full shells; its bounding skins are no longer
  /// removed.
  void CreateCurrentResultVol(KyrDisco3DCellCompo* compo, KyrVqBody* body,
                              bool createFullShells) override;
  /// Removes the model volumes of the result volumes made so far from the factory.
  void RemoveCurrentResults() override;
  /// A new KyrListPtrKyrIOrxObject (the caller owns it): the faces of the removed skins, both
  /// sides.
  void* GetRemovedGeometry() override;
  /// Takes the skins of the outer and cavity lists of `compo` out of the removed skins (the
  /// inside skins stay).
  virtual void ForgetCompositionSkins(KyrDisco3DCellCompo* compo);

  KyrSubdMultiVolume* _Operand1 = nullptr;
  KyrSubdMultiVolume* _Operand2 = nullptr;
  KyrSubdArrayVolumeP _ResultVols;
  KyrSubdArrayDisco3DSkinP* _RemovedSkins = nullptr;
  bool _KeepFirstOperandCells = false;
};

/// A new fluid-region operator for `first` and `second` (the factory and both operands are
/// required: null report); the connector numbers start again from 0.
KyrDiscoFluidRegionOp* KyrCreateDiscoFluidRegionOp(const KyrSoftwareConfiguration* configuration,
                                                   KyrGeoFactory* factory, KyrSubdMultiVolume* first,
                                                   KyrSubdMultiVolume* second);
