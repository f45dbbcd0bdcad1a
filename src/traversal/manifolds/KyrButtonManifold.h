#pragma once

#include "KyrContextualManifold.h"
#include "KyrGUID.h"

class KyrDeclarativeManifoldCarrierBase;
class KyrMathPlane;
class KyrMathPoint;
class KyrMetaClass;

/// The interface identifier of KyrButtonManifold, declared and exported by this library:
/// {D03C4630-2309-4090-B71D-8B5A80F26B9A}.
extern const KyrIID IID_KyrButtonManifold;

/// The manifold interface KyrButtonManifold: a spherical cap (the representation) standing on a
/// planar support (the contexts, side 0), bounded by a circular edge. The contextual operations,
/// then its own. The library makes it known to the object model under its identifier when it is
/// loaded.
class KyrButtonManifold : public KyrContextualManifold {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrContextualManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();

  virtual void GetSphereCenter(KyrMathPoint& center) = 0;
  virtual double GetSphereRadius() = 0;
  /// 0: a circular button.
  virtual int GetButtonType() = 0;
  /// 1: inner side, 2: outer side, any other value: unknown.
  virtual int GetButtonSide() = 0;
  virtual void GetEdgeCenter(KyrMathPoint& center) = 0;
  virtual double GetEdgeRadius() = 0;
  virtual void GetEdgePlane(KyrMathPlane& plane) = 0;
  /// Sets the representation, the contexts (all of side 0) and the button's geometry, then
  /// colours the cells.
  virtual void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& contexts,
                    const KyrMathPoint& sphereCenter, double sphereRadius, int buttonType,
                    int buttonSide, const KyrMathPoint& edgeCenter, double edgeRadius,
                    const KyrMathPlane& edgePlane) = 0;
  /// 0 when the faces lie on the stored sphere and the contexts on a plane crossed by the
  /// sphere centre's normal, 0x80004005 otherwise.
  virtual long CheckButton(KyrLiveBody* liveBody, KyrDeclarativeManifoldCarrierBase* agent) = 0;
};
