#pragma once

#include "KyrListTypes.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxPool.h"
#include "live/KyrPGMCellSupportOfConstraintService.h"

class KyrLiveBody;
class KyrOrxAttrId;
class KyrOrxObject;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
struct KyrOrxAttributeDef;

/// Whether a constraint may rest on a cell, remembered on the cell (never streamed).
class KyrGMCellSupportOfConstraintAttribute : public KyrOrxAttribute {
 public:
  KYR_DECLARE_POOL();

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();

  /// The flag false.
  KyrGMCellSupportOfConstraintAttribute();
  /// Attaches the attribute to `cell`, whose attribute chain holds it from then on.
  KyrGMCellSupportOfConstraintAttribute(KyrOrxObject* cell, bool constraintAllowed);
  ~KyrGMCellSupportOfConstraintAttribute() override;

  bool IsConstraintAllowed() const { return allowed_ != 0; }
  /// The attribute of `cell`, or null.
  static KyrGMCellSupportOfConstraintAttribute* FindOn(const KyrOrxObject* cell);
  /// A framed title, then "Constraint allowed" or "Constraint forbidden".
  void Dump(KyrOrxOutput& out) const;

 private:
  unsigned char allowed_ = 0;
};

/// Tells, one cell at a time, whether a constraint may rest on an edge or a vertex of a live
/// body: not when a face around it is produced by a fillet or a chamfer, nor by a draft that is
/// foreign to the other faces around it. The answer is computed once and kept on the cell.
class KyrGMCellSupportOfConstraintService : public KyrPGMCellSupportOfConstraintService {
 public:
  explicit KyrGMCellSupportOfConstraintService(KyrSoftwareConfiguration* configuration);
  ~KyrGMCellSupportOfConstraintService() override;

  bool IsEdgeSupportOfConstraint(KyrBody* body, KyrEdge* edge) override;
  bool IsVertexSupportOfConstraint(KyrBody* body, KyrVertex* vertex) override;

 private:
  KyrGMCellSupportOfConstraintAttribute* ComputeAttribute(KyrBody* body, KyrEdge* edge);
  KyrGMCellSupportOfConstraintAttribute* ComputeAttribute(KyrBody* body, KyrVertex* vertex);
  bool ComputeConstraintAllowedFromAdjacentFaceList(KyrLiveBody* liveBody,
                                                    const KyrListPtrKyrFace& faces);

  KyrSoftwareConfiguration* configuration_;
};

/// A new service holding `configuration`, owned by the caller; null when it cannot be made.
KyrPGMCellSupportOfConstraintService* KyrCreateCellSupportOfConstraintService(
    KyrSoftwareConfiguration* configuration);
