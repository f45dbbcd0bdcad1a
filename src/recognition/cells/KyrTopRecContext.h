#pragma once

#include "KyrOrxPool.h"

class KyrSoftwareConfiguration;
class KyrTopRecContainer;

/// The switches of one extrusion recognition run, set from the software level and a few debug
/// switches: draft type (0 to 4) and draft-plane value (1 to 3), partial holes (0 to 2),
/// bifurcation holes and local extrusion (0 or 1), the non-manifold and local-recognition modes
/// and the decoration search modes for fillets and chamfers (0 to 2, -1 until set).
///
/// Debug switches, read at construction when debugging is available (other texts leave the
/// level-driven value): "KyrRecog_DraftType" "0" to "4", "KyrRecog_DrfPln" "1" to "3",
/// "KyrRecog_PartialHoles" "0" to "2", "KyrRecog_BifuHoles" and "KyrRecog_LocalExtr" "0" or "1",
/// "KyrRecog_Dbg" "1". A draft type set by the switch is not changed by SetDraftType.
///
/// Errors: "TopOpIntInvalidInput" (51) for a value out of range.
class KyrTopRecContext {
 public:
  /// The switches of `configuration` (a null configuration is a null report; level 0 then).
  explicit KyrTopRecContext(KyrSoftwareConfiguration* configuration);
  virtual ~KyrTopRecContext() = default;
  KYR_DECLARE_POOL();

  /// Links the container (a null container is a null report) and copies its dump level.
  void SetContainer(KyrTopRecContainer* container);
  KyrTopRecContainer* GetContainer() const { return container_; }
  /// The draft type, 0 to 4; ignored while "KyrRecog_DraftType" is set.
  void SetDraftType(int type);
  int GetDraftType() const { return draftType_; }
  void SetNMFMode(int mode) { nmfMode_ = mode; }
  int GetNMFMode() const { return nmfMode_; }
  /// Only 1 is accepted.
  void SetLocalRecogMode(int mode);
  int GetLocalRecogMode() const { return localRecog_; }
  /// 0 to 2.
  void SetSearchModeForFillet(int mode);
  void SetSearchModeForChamfer(int mode);
  int GetFilletSearchMode() const { return filletMode_; }
  int GetChamferSearchMode() const { return chamferMode_; }
  bool IsDraftTypeAtLeast1() const { return draftType_ >= 1; }
  bool IsDraftTypeAtLeast2() const { return draftType_ >= 2; }
  bool IsDraftTypeAtLeast3() const { return draftType_ >= 3; }
  /// The draft-plane value when the draft type is 4, else 0.
  int GetDraftPlaneMode() const { return draftType_ == 4 ? draftPlane_ : 0; }
  bool IsLocalExtrusion() const { return localExtrusion_ == 1; }
  int GetPartialHoles() const { return partialHoles_; }
  bool HasBifurcationHoles() const { return bifurcationHoles_ == 1; }
  bool IsDebug() const { return debug_; }
  int GetDumpLevel() const { return dumpLevel_; }
  short GetLevel() const { return level_; }

 private:
  KyrTopRecContainer* container_ = nullptr;
  short level_ = 0;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  int nmfMode_ = 0;
  int draftType_ = 0;
  int draftPlane_ = 2;
  int partialHoles_ = 0;
  int bifurcationHoles_ = 0;
  int localExtrusion_ = 0;
  int localRecog_ = 0;
  int filletMode_ = -1;
  int chamferMode_ = -1;
  bool debug_ = false;
  int dumpLevel_ = 0;
  bool draftTypeBySwitch_ = false;
};
