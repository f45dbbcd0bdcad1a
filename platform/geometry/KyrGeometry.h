#pragma once

#include "KyrListTypes.h"
#include "KyrOrxObject.h"

class KyrMetaClass;
class KyrOrxContainer;
class KyrTolerance;

/// The base of the geometric objects (points, curves, surfaces), on the modeler-object base.
///
/// Life: a geometric object is made by its factory (KyrGeoFactory's creation members), which
/// holds its first reference; callers that keep it add their own references. A geometric object
/// that uses another (a point on a curve, a p-curve on its surface, the curves of an edge curve)
/// holds a reference on it, let go by Clear() and by the destructor.
///
/// Interface: each geometric object binds, at construction, a plain tie presenting the modeler
/// interface KyrIOrxObject, so that it can stand in the lists of public objects (links, pending
/// points); callers of the geometry itself use the class pointers (KyrPoint*, KyrCurve*...).
///
/// Type: each concrete class answers its code of KyrGeometricTypes in GetVolatileType, and the
/// type test IsATypeOf is the hierarchical test on that code (a p-line is a p-curve and a curve).
///
/// Changes: the few members that change a geometric object (the points of a macro point, the
/// curves of an edge curve) first ask the freeze guard and raise the freeze error
/// (KyrVq_FREEZE::Error) on a frozen object.
///
/// Copies and moves: each concrete class copies itself (Clone, CloneAndMove3D) and moves itself
/// in place (Move3D) through the clone and transformation managers (KyrCloneManager,
/// KyrTransfoManager), taking the images of the objects it uses from the manager, so that a
/// geometry shared by several objects is copied or moved once (the *_Clone.cpp files).
///
/// Blank objects: NewSameType makes an object of the same class in its documented blank state
/// (for the stream reader to fill). A blank object that lacks a support it needs (a point on
/// curve without curve...) answers its queries with a null report (KyrOrxnull) and the neutral
/// value the member documents.
class KyrGeometry : public KyrOrxObject {
 public:
  ~KyrGeometry() override;

  /// Meta object of this class ("KyrGeometry", library "KyrGeometricObjects").
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// 1 when the object's own code (GetVolatileType) is of the type named by `code`
  /// (KyrGeometricTypes::IsTypeCodeOf), else 0.
  int IsATypeOf(unsigned int code) const final;

  /// Whether the geometry may be changed now: false while the freeze guard refuses it (a frozen
  /// object outside a temporary change).
  bool IsModifiable() const;

  /// The tolerances that apply to the object: its factory's, or the default tolerances
  /// (KyrTolerance::Default) for an object outside any factory.
  const KyrTolerance& GetTolerance() const;

  // KyrGeometry_Stream.cpp: every geometric object can be written at every level. Each concrete
  // class writes and reads its own record (types, ranks and layouts: KyrGeometryStream.h).
  /// Sets `flag` to 1 and answers true, whatever the level.
  bool _IsStreamable(int level, unsigned char& flag) const override;

 protected:
  /// Makes a geometric object in `container` (null for one outside any container) and binds its
  /// tie.
  explicit KyrGeometry(KyrOrxContainer* container);

  /// Raises the freeze error naming `method` when the object may not be changed (see
  /// IsModifiable); returns otherwise.
  void CheckModifiable(const char* method) const;

  /// Makes `slot` hold `value`: takes a reference on `value` (may be null) and lets go of the
  /// former one.
  template <class T>
  static void Hold(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->AddRef();
    T* former = slot;
    slot = value;
    if (former) former->Release();
  }
};
