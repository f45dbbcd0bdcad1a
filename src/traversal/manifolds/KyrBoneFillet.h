#pragma once

#include "KyrBoneManifold.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGUID.h"
#include "KyrListPtrOf.h"

class KyrHVertex;
class KyrLiveBody;
class KyrManifoldLocalRadius;
class KyrManifoldLocalSpec;
class KyrMetaClass;
class KyrSoftwareConfiguration;

/// The kind of a fillet bone (a 32-bit value): between two supports, or touching three.
enum KyrFilletType : int { KyrFilletTypeBitangent = 1, KyrFilletTypeTritangent = 2 };

/// The interface identifier of KyrBoneFillet, declared and exported by this library:
/// {885AF477-1028-4DAB-B3ED-4548FAC0965D}.
extern const KyrIID IID_KyrBoneFillet;

/// The manifold interface KyrBoneFillet: one fillet bone, a ribbon of fillet faces between the
/// supports of its two sides, with its value (a radius, or a chord length), the kind of the
/// value, the cross-section and its shape parameter; a variable fillet carries local radii
/// instead of one value. The bone operations, then its own. The library makes it known to the
/// object model under its identifier when it is loaded.
///
/// The radius kind reads 0 for a radius and 1 for a chord length; the section kind 0 circular,
/// 1 conical, 2 curvature-continuous.
class KyrBoneFillet : public KyrBoneManifold {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrContextualManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();

  /// Sets the representation to `cells`, the contexts to `contexts[0]` (side 0) then
  /// `contexts[1]` (side 1), the radius when it is not negative, then colours the cells. Throws
  /// the model error 0x20009 for an empty `cells`.
  virtual void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold contexts[2],
                    double radius) = 0;
  /// Makes the bone the owner of `spec` (null is ignored).
  virtual void AddLocalSpec(KyrManifoldLocalSpec* spec) = 0;
  /// A new local radius owned by the bone at `location`, or null.
  virtual KyrManifoldLocalRadius* CreateLocalRadius(KyrHVertex* location, double radius,
                                                    double* angle, unsigned int id) = 0;
  virtual void SetRadius(double radius) = 0;
  virtual void SetRadiusType(KyrFilletRadiusType type) = 0;
  virtual void SetSectionType(KyrFilletSectionType type) = 0;
  virtual void SetShapeParameter(double parameter) = 0;
  /// Replaces the contexts: `contexts[0]` with side 0, then `contexts[1]` with side 1.
  virtual void SetContexts(KyrListPtrKyrCellManifold contexts[2]) = 0;
  /// The value; raises the invalid-internal-data error for a bone that owns local
  /// specifications (ask GetLocalRadii first).
  virtual double GetRadius() = 0;
  /// `joints` becomes the joint fillets of `liveBody` whose bone contexts share a cell manifold
  /// with this bone.
  virtual void GetJointFillets(KyrLiveBody* liveBody, KyrListPtrKyrJointFillet& joints) = 0;
  /// `jointCells[0]` and `jointCells[1]` become the cell manifolds of the joints at the two ends
  /// (in the order found; both empty with more than two).
  virtual void GetJoint(KyrLiveBody* liveBody, KyrListPtrKyrCellManifold jointCells[2],
                        KyrSoftwareConfiguration* configuration) = 0;
  virtual KyrFilletType GetFilletType() = 0;
  virtual KyrFilletRadiusType GetRadiusType() = 0;
  virtual KyrFilletSectionType GetSectionType() = 0;
  virtual double GetShapeParameter() = 0;
  /// `radii` becomes the owned local specifications that are local radii, in order.
  virtual void GetLocalRadii(KyrListPtrOf<KyrManifoldLocalRadius>& radii) = 0;
};
