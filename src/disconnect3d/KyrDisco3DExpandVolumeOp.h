#pragma once

#include "KyrDisco3DEngineCaller.h"
#include "KyrListTypes.h"
#include "KyrSubdArrayVolumeP.h"

class KyrSubdArrayIntersectionSkinP;
class KyrSubdMultiVolume;

/// The engine caller of the expansion of volumes to skins. Operand 1 (the trimming container)
/// holds the volumes to expand, operand 2 (the skin container) the skins up to which they grow.
/// The skins of operand 1 and the skins of operand 2 lying outside the trimming volumes are
/// declared to the engine; after the disconnection every cavity of the exterior cell becomes
/// one result volume. On the way the skins are sorted into removed geometry (operand-1 skins
/// bounding no result volume, unused outside skins, refused intersection skins) and kept
/// geometry (operand-2 skins bounding a result volume).
///
/// The operator owns its three skin arrays and the array of intersection skins to remove, not
/// the skins; the result volumes belong to the result body.
class KyrDisco3DExpandVolumeOp : public KyrDisco3DEngineCaller {
 public:
  KyrDisco3DExpandVolumeOp(const KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                           KyrSubdMultiVolume* trimming, KyrSubdMultiVolume* skins);
  ~KyrDisco3DExpandVolumeOp() override;

  /// The compatible operator's adjustments without its refusals (a forced
  /// "Disco3D_DoNotPreliminaryAddVolumicDiscoCells" turns the preliminary integration off), then
  /// every volume and shell kept but the free shells, which the input check decides.
  void SetOptions() override;
  /// Some operand-2 skin was declared (internal error otherwise).
  bool CheckBeforeDisconnection() override;
  /// Collects both containers; the trimming container must hold a volume (message and internal
  /// error otherwise). Free shells are kept only when no trimming volume has active contents.
  bool PrepareOperands() override;
  /// False for an intersection skin the caller asked to remove.
  bool AcceptIntersectionSkin(KyrSubdIntersectionSkin* skin) override;
  /// Every flat partner is dropped; of each boundary pair the operand-1 skin is kept.
  void SplitBoundarySkins(KyrSubdArrayDisco3DSkinP& boundary, KyrSubdArrayDisco3DSkinP& kept,
                          KyrSubdArrayDisco3DSkinP& dropped) override;
  /// Operand-1 skins are marked out and pending removal (declared unless they are full skins);
  /// operand-2 skins are declared only outside the trimming volumes and without free boundary.
  bool AcceptSkin(KyrDisco3DSkin* skin) override;
  /// Dissolves the skin's group; an operand-1 skin is pending removal, an operand-2 skin is an
  /// unused outside skin.
  void NotifyBoundarySkin(KyrDisco3DSkin* skin, bool kept) override;
  /// An engine that proposes no container cells of its own.
  KyrDisco3DEngine* CreateEngine(KyrVqBody* body,
                                 const KyrSoftwareConfiguration* configuration) override;
  /// One composition per cavity of the exterior cell.
  KyrListPtrDisco3DCellCompo* BuildCellCompos(KyrDisco3DEngine* engine) override;
  /// The expanded volume of `compo` in `body`; its skins leave the pending arrays.
  void CreateCurrentResultVol(KyrDisco3DCellCompo* compo, KyrVqBody* body,
                              bool createFullShells) override;
  /// Removes the model volumes of the result volumes made so far from the factory.
  void RemoveCurrentResults() override;
  /// A new KyrListPtrKyrIOrxObject (the caller owns it): the faces of the pending operand-1
  /// skins (both sides), of the unused outside skins and of the refused intersection skins
  /// (the side agreeing with their model faces).
  void* GetRemovedGeometry() override;
  /// A new list (the caller owns it): the faces of the kept operand-2 skins, both sides.
  KyrListPtrKyrIOrxObject* GetKeptGeometry();

  /// Takes the array `skins` points to (required: null report) and sets the caller's pointer to null; an empty
  /// array is released at once. A previous array is released.
  void SetIntersectionSkinsToRemove(KyrSubdArrayIntersectionSkinP*& skins);
  /// Empties `volumes` first when `reset` is set, then appends the result volumes in order.
  void GetResultVolumes(KyrSubdArrayVolumeP& volumes, bool reset);

  /// Writes to the error stream why the trimming container is not supported (nothing when it
  /// holds volumes only).
  void ExamineTrimmingContainer();

  KyrSubdMultiVolume* _TrimmingContainer = nullptr;
  KyrSubdMultiVolume* _SkinContainer = nullptr;
  KyrSubdArrayVolumeP _ResultVols;
  KyrSubdArrayDisco3DSkinP* _RemovedSkins = nullptr;
  KyrSubdArrayDisco3DSkinP* _KeptSkins = nullptr;
  KyrSubdArrayDisco3DSkinP* _OutSkins = nullptr;
  KyrSubdArrayIntersectionSkinP* _ISToRemove = nullptr;
  int32_t _NbOutSkins = 0;

 private:
  // An operand-1 skin that bounds no result volume yet: marked out, and pending removal.
  void MarkRemoved(KyrDisco3DSkin* skin);
};

/// A new expand-volume operator for `trimming` and `skins` (the factory and both containers
/// are required: null report). The trimming container is examined at once; the operator is
/// returned whatever it holds.
KyrDisco3DExpandVolumeOp* KyrCreateDisco3DExpandVolumeOp(const KyrSoftwareConfiguration* configuration,
                                                         KyrGeoFactory* factory,
                                                         KyrSubdMultiVolume* trimming,
                                                         KyrSubdMultiVolume* skins);
