#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrOrxStreamAttribute.h"

class KyrCloneManager;
class KyrDeclarativeManifold;
class KyrHGeometry;
class KyrManifoldLocalRadius;
class KyrOrxObject;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTransfoManager;

/// A local specification: a streamed attribute of a declarative manifold (a fillet ribbon) that
/// states something at one location of it, the location being an H-geometry of the live body.
/// Each specification of a manifold has an identifier unique among the specifications of that
/// manifold. This is the abstract base; KyrManifoldLocalRadius is the one kind.
///
/// The location is the attribute's single link (not counted: the live body owns its
/// H-geometry). The owner is the object of the declarative manifold the specification is
/// attached to; a manifold accepts attributes when it gives an implementation object.
///
/// Registered as "KyrManifoldLocalSpec" in the domain "Orx_DRep" over the stream attribute; its
/// creation answers null (the class is abstract).
///
/// Errors: SetOwner of a specification that has an owner already raises the internal error
/// "TopOpIntNotImplemented" of the catalogue "KyrTopologicalOperators".
class KyrManifoldLocalSpec : public KyrOrxStreamAttribute {
 public:
  KYR_DECLARE_POOL();

  /// A specification at `location` (may be null) with the identifier `id`; an id of 0 given with
  /// a location goes to the null report (but in the scale-test mode) and is kept.
  KyrManifoldLocalSpec(KyrHGeometry* location, unsigned int id);
  ~KyrManifoldLocalSpec() override;

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// Null: the class is abstract.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  /// The identifier.
  unsigned int GetSpecId() const { return id_; }
  /// The linked H-geometry, or null.
  KyrHGeometry* GetLocation() const { return location_; }
  /// The object of the declarative manifold the specification is attached to, or null.
  KyrOrxObject* GetOwner() const { return owner_; }
  /// Attaches the specification to `manifold` when it accepts attributes (null: nothing); the
  /// internal error "TopOpIntNotImplemented" when the specification has an owner already.
  void SetOwner(KyrDeclarativeManifold* manifold);

  /// Empties `specs`, then appends the local specifications attached to `manifold`, in the
  /// order of its attributes.
  static void GetOwnedBy(KyrDeclarativeManifold* manifold, KyrListPtrKyrManifoldLocalSpec& specs);
  /// Whether `manifold` can own specifications (it gives an implementation object).
  static bool HasOwnedSpecs(KyrDeclarativeManifold* manifold);
  /// `wanted` when it is not 0 and no specification of `manifold` has it; else one more than the
  /// largest identifier of its specifications (1 when it has none).
  static unsigned int GetNewId(KyrDeclarativeManifold* manifold, unsigned int wanted);
  /// The first specification of `manifold` with the identifier `id`, or null.
  static KyrManifoldLocalSpec* RetreiveFromId(KyrDeclarativeManifold* manifold, unsigned int id);

  /// Writes the base part: short version 0 (empty label) and unsigned long "Id".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record of the kind (pure).
  void UnStream(KyrOrxStream& stream) override = 0;
  /// Reads the base part into `target` (the version and "Id"); a version other than 0 is the
  /// invalid-internal-data error.
  virtual void UnStream(KyrOrxStream& stream, KyrManifoldLocalSpec* target);
  /// True with the debug switch "FilletRecog_PermissiveHGeometryMapping" set; otherwise whether
  /// `other` exists and has the same identifier. `tolerance` is the kinds' own.
  virtual bool HasSimilarData(KyrManifoldLocalSpec* other, double tolerance);
  /// The class name of the identifier, "#", the identifier and " ", then the location's class
  /// name and persistent tag and " " (or "Null Location ").
  void Dump(KyrOrxOutput& out) const override;
  /// The specification as a local radius; null here.
  virtual KyrManifoldLocalRadius* GetAsManifoldLocalRadius() { return nullptr; }
  /// A moved copy on the transformed location (not attached), or null.
  virtual KyrManifoldLocalSpec* CloneAndMove3D(KyrTransfoManager& manager) = 0;
  /// A copy attached to `manifold`, with the same identifier when `keepId` is set.
  virtual KyrManifoldLocalSpec* Clone(KyrDeclarativeManifold* manifold, bool keepId) = 0;
  /// A copy on the image of the location in `manager` (not attached), or null.
  virtual KyrManifoldLocalSpec* Clone(KyrCloneManager& manager) = 0;

 protected:
  /// A specification without location nor identifier (the readers').
  KyrManifoldLocalSpec();
  /// Sets the identifier (the readers').
  void SetSpecId(unsigned int id) { id_ = id; }

 private:
  KyrHGeometry* location_ = nullptr;
  KyrOrxObject* owner_ = nullptr;
  unsigned int id_ = 0;
};
