#pragma once

#include "KyrOrxObject.h"

// The creation modes of modeler objects (KyrOrxObject::GetMode / SetMode) that the topology
// layer sets, and the explicit test of an object.
enum KyrOrxMode : short {
  KyrOrxModeDefault = 0,   ///< made in an ordinary factory
  KyrOrxModeImplicit = 7,  ///< an implicit object: made and removed by the modeler on its own
  KyrOrxModeCreation = 8,  ///< made while its factory's creation mode is set
};

/// 1 when `object` is explicit, 0 when it is implicit. Implementer's choice: an object is
/// implicit exactly while its mode is KyrOrxModeImplicit, so that setting mode 8 and then, for an
/// object that was implicit, mode 7 again leaves its explicit state as it was.
inline int KyrOrxIsExplicit(const KyrOrxObject& object) {
  return object.GetMode() == KyrOrxModeImplicit ? 0 : 1;
}
