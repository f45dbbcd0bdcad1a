#pragma once

#include "KyrTopOperator.h"

class KyrBody;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The face healer: heals the boundary of the one shell of a body with the engine's boundary
/// healer of shells and gathers the healed shells into one result body (GetResult). It has no
/// options. Made by KyrCreateFaceHealerOperator; the work is KyrTopFaceHealerOperatorOrx's.
class KyrTopFaceHealerOperator : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopFaceHealerOperator_MetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

 protected:
  /// The operator on `factory` with `data`, freeze mode On and `extension` (taken over; the run
  /// driver runs the operator through it).
  KyrTopFaceHealerOperator(KyrGeoFactory* factory, const KyrTopData* data,
                           KyrExtTopOperator* extension);
};

/// A new face healer of the one shell of `body` on `factory` with `data`. Without factory or
/// body: the engine internal error (0x2000d).
KyrTopFaceHealerOperator* KyrCreateFaceHealerOperator(KyrGeoFactory* factory, KyrTopData* data,
                                                      KyrBody* body);
