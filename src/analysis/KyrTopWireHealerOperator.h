#pragma once

#include "KyrTopOperator.h"

class KyrBody;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The wire healer: heals the one wire of a body with the engine's wire healer, which builds the
/// healed wire in a new body; the operator completes that body and makes it its result
/// (GetResult). Its one option, the detection of dead ends, is handed to the engine. Made by
/// KyrCreateWireHealerOperator; the work is KyrTopWireHealerOperatorOrx's.
class KyrTopWireHealerOperator : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopWireHealerOperator_MetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The detection of dead ends of the wire (0 off, 1 on; another value is an internal error).
  virtual void SetDetectDeadEnd(int on) = 0;

 protected:
  /// The operator on `factory` with `data`, freeze mode On and `extension` (taken over; the run
  /// driver runs the operator through it).
  KyrTopWireHealerOperator(KyrGeoFactory* factory, const KyrTopData* data,
                           KyrExtTopOperator* extension);
};

/// A new wire healer of the one wire of `body` on `factory` with `data`. Without factory or
/// body: the engine internal error (0x2000d).
KyrTopWireHealerOperator* KyrCreateWireHealerOperator(KyrGeoFactory* factory, KyrTopData* data,
                                                      KyrBody* body);
