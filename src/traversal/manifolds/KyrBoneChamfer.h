#pragma once

#include "KyrBoneManifold.h"
#include "KyrGUID.h"

class KyrMetaClass;

/// The kinds of chamfer ("d" a distance, "a" an angle, in the order left value, right value).
enum KyrLiveTypeChamfer : int {
  KyrLiveTypeChamferd1d2 = 0,
  KyrLiveTypeChamfera1a2 = 1,
  KyrLiveTypeChamferd1a1 = 2,
  KyrLiveTypeChamferd1a2 = 3,
  KyrLiveTypeChamfera1d2 = 4,
  KyrLiveTypeChamferd2a2 = 5,
  KyrLiveTypeChamferda1 = 6,
  KyrLiveTypeChamferda2 = 7,
  KyrLiveTypeChamferApproxd1d2 = 8,
};

/// The interface identifier of KyrBoneChamfer, declared and exported by this library:
/// {3E74F7E5-0F8F-4757-B74E-B5245CA10F09}.
extern const KyrIID IID_KyrBoneChamfer;

/// The manifold interface KyrBoneChamfer: one chamfer bone, its faces between the supports of
/// its two sides, with the kind of the chamfer and its two values. The bone operations, then its
/// own. The library makes it known to the object model under its identifier when it is loaded.
class KyrBoneChamfer : public KyrBoneManifold {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrContextualManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();

  /// Sets the representation to `cells`, the contexts to `left` (side 0) then `right` (side 1),
  /// the kind and the values, then colours the cells. Throws the model error 0x20009 for an
  /// empty `cells`.
  virtual void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& left,
                    KyrListPtrKyrCellManifold& right, KyrLiveTypeChamfer type, double leftValue,
                    double rightValue) = 0;
  virtual void GetValues(double& left, double& right) = 0;
  /// `left` becomes the contexts of side 0, `right` those of side 1.
  virtual void GetContexts(KyrListPtrKyrCellManifold& left, KyrListPtrKyrCellManifold& right) = 0;
  using KyrBoneManifold::GetContexts;
  virtual KyrLiveTypeChamfer GetChamferType() = 0;
  /// The distance of the chamfer by its kind, -1 when the kind has none.
  virtual double GetChamferDistance() = 0;
};
