#pragma once

#include "KyrGeometry.h"
#include "KyrListTypes.h"
#include "KyrVqClassMacros.h"

class KyrCellManifoldGroup;
class KyrDRepLabel;
class KyrDeclarativeManifold;
class KyrLiveBody;
class KyrMathBox;
class KyrOrxContainer;
class KyrOrxOutput;
class KyrOrxStreamAttribute;
class KyrTopData;

/// The abstract implementation base of declarative manifolds and cell-manifold groups: the
/// manifold operations their interfaces share, with the answers of a kind that has nothing of
/// its own (no parameters, no casts, publishable, no auxiliary object).
///
/// Errors: CreateUXDRepImpl on a kind without an implementation of parameter edits raises the
/// invalid-internal-data error, whose trace line names the source "KyrManifoldOrx", line 163.
class KyrManifoldOrx : public KyrGeometry {
  KYR_VQ_DECLARE_META();

 public:
  ~KyrManifoldOrx() override;

  /// Appends the manifold's cell manifolds to `manifolds`.
  virtual void GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  /// 0x80004005: a manifold without parameters; `parameters` is untouched.
  virtual long GetManifoldParameters(KyrTopData* topData,
                                     KyrListPtrKyrManifoldParameter& parameters);
  /// Null: the declarative kinds answer their interface.
  virtual KyrDeclarativeManifold* GetAsDeclarativeManifold();
  /// Null: the cell-manifold group answers its interface.
  virtual KyrCellManifoldGroup* GetAsCellManifoldGroup();
  /// True for every kind.
  virtual bool IsPublishable();
  /// True when the object carries the DRep-name attribute.
  virtual bool HasDRepName();
  /// Null without live body, else the live body's label for this manifold.
  virtual KyrDRepLabel* CreateDRepLabel(KyrLiveBody* liveBody);
  /// A new label on this manifold's interface when it is named and publishable, else null.
  virtual KyrDRepLabel* CreateDRepLabelIfNamed();
  /// Null for every kind.
  virtual void* GetAuxiliaryObject();
  /// 0x80004005: a manifold without parameter objects; `parameters` is untouched.
  virtual long GetManifoldParams(KyrListPtrKyrManifoldBaseParameter& parameters);
  /// The object that edits the kind's parameters; here the invalid-internal-data error (traced
  /// as "KyrManifoldOrx(163): ...").
  virtual void* CreateUXDRepImpl();

  /// The DRep-name attribute of the object, or null.
  KyrOrxStreamAttribute* GetDRepName() const;
  /// The live body's entry: a new label on this manifold's interface when it is publishable,
  /// else null.
  KyrDRepLabel* CreateDRepLabel();

  /// The interface's check: 0.
  long Check() { return 0; }
  /// The box of the manifold's cells into `box`.
  virtual void GetBoundingBox(KyrMathBox& box) = 0;

  /// Writes nothing.
  void Dump(KyrOrxOutput& out) const override;
  /// The platform clear.
  void Clear() override;

 protected:
  explicit KyrManifoldOrx(KyrOrxContainer* container);
};
