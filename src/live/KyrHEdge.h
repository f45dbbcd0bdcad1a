#pragma once

#include "KyrGUID.h"
#include "KyrListTypes.h"
#include "live/KyrHGeometry.h"

class KyrMetaClass;

/// The interface identifier of KyrHEdge, declared and exported by this library.
extern const KyrIID IID_KyrHEdge;

/// The live-body interface of an H-edge: the line along which a ribbon (a fillet) runs between its
/// two supports, given by its two lists of support cell manifolds, the cell manifolds that limit
/// it, and an orientation. The library makes it known to the object model under its identifier when
/// it is loaded.
class KyrHEdge : public KyrHGeometry {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrHGeometry.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier.
  static const KyrIID& ClassId() { return IID_KyrHEdge; }
  /// "KyrHEdge".
  static const char* ClassName() { return "KyrHEdge"; }

  /// Copies both support lists into `supports` (each replaced).
  virtual void GetSupports(KyrListPtrKyrCellManifold supports[2]) = 0;
  /// Copies the limits into `limits` (replaced).
  virtual void GetLimits(KyrListPtrKyrCellManifold& limits) = 0;
  /// Replaces the definition by copies of `supports` and `limits` without nulls or repeats: 0,
  /// or 0x80004005 when a platform error was caught (the H-edge may then be partly set).
  virtual long SetContexts(KyrListPtrKyrCellManifold supports[2],
                           KyrListPtrKyrCellManifold& limits) = 0;
  /// Copies the pseudo supports (the cell manifolds that limit the H-edge) into `pseudoSupports`
  /// (replaced).
  virtual void GetPseudoSupports(KyrListPtrKyrCellManifold& pseudoSupports) = 0;
  /// Replaces both support lists and the pseudo supports, as SetContexts with the pseudo
  /// supports as limits.
  virtual long Set(KyrListPtrKyrCellManifold supports[2],
                   KyrListPtrKyrCellManifold& pseudoSupports) = 0;
  /// Stores the orientation (1 or -1 from the creators): 0, or 0x80004005 on a platform error.
  virtual long SetOrientation(short orientation) = 0;
  /// The stored orientation, 0 after construction.
  virtual short GetOrientation() = 0;
};
