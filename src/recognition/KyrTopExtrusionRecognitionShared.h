#pragma once

// Small readings shared by the extrusion recognition operators (KyrTopExtrudeRecogImp,
// KyrTopLocalExtrudeRecogImp, KyrTopExtrusionConvergerImp, KyrTopExtrusionRetrieverImp): the
// value of a debug switch, the persistent tag of an object and the rule of their debug traces.

#include <cstring>
#include <string>

#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrVqSwitch.h"

namespace KyrTopExtrusionRecognitionShared {

/// The rule line of the debug traces.
inline const std::string kRule(91, '=');

/// Whether the debug switch `name` reads `value`.
inline bool SwitchIs(const char* name, const char* value) {
  const char* text = KyrVqSwitch::DebugText(name);
  return text && std::strcmp(text, value) == 0;
}

/// The persistent tag of `object`, 0 for a null object or one without implementation.
inline int TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

}  // namespace KyrTopExtrusionRecognitionShared
