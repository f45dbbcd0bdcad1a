#pragma once

#include "KyrManifold.h"

class KyrBoneChamfer;
class KyrBoneFillet;
class KyrBoneManifold;
class KyrButtonManifold;
class KyrConeManifold;
class KyrContextualManifold;
class KyrCylinderManifold;
class KyrDatumManifold;
class KyrDraftManifold;
class KyrGeometricManifold;
class KyrJointChamfer;
class KyrJointFillet;
class KyrJointManifold;
class KyrMetaClass;
class KyrPlaneManifold;
class KyrSphereManifold;
class KyrSubdivisionManifold;
class KyrTorusManifold;

/// The live-body interface of a declarative manifold: a feature (datum, plane, fillet,
/// chamfer, draft...) represented by cell manifolds. After the manifold operations come the
/// casts, in this order, each answering the manifold's own interface for the kinds it describes
/// and null for the others, then the representation query.
class KyrDeclarativeManifold : public KyrManifold {
 public:
  /// The interface's meta object (a root interface of the platform).
  static const KyrMetaClass* MetaObject();

  virtual KyrDatumManifold* GetAsDatumManifold() = 0;
  virtual KyrGeometricManifold* GetAsGeometricManifold() = 0;
  virtual KyrSubdivisionManifold* GetAsSubdivisionManifold() = 0;
  virtual KyrPlaneManifold* GetAsPlaneManifold() = 0;
  virtual KyrCylinderManifold* GetAsCylinderManifold() = 0;
  virtual KyrSphereManifold* GetAsSphereManifold() = 0;
  virtual KyrConeManifold* GetAsConeManifold() = 0;
  virtual KyrTorusManifold* GetAsTorusManifold() = 0;
  virtual KyrContextualManifold* GetAsContextualManifold() = 0;
  virtual KyrBoneManifold* GetAsBoneManifold() = 0;
  virtual KyrBoneFillet* GetAsBoneFillet() = 0;
  virtual KyrJointFillet* GetAsJointFillet() = 0;
  virtual KyrBoneChamfer* GetAsBoneChamfer() = 0;
  virtual KyrDraftManifold* GetAsDraftManifold() = 0;
  virtual KyrButtonManifold* GetAsButtonManifold() = 0;
  virtual KyrJointChamfer* GetAsJointChamfer() = 0;
  virtual KyrJointManifold* GetAsJointManifold() = 0;
  /// Appends the cell manifolds of the representation, in order, to `manifolds`.
  virtual void GetCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
};
