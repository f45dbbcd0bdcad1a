#pragma once

#include <cstdint>

#include "KyrListTypes.h"

class KyrIOrxObject;

/// The removable mark of a modeler object: bit 0x100000 of its state word.
inline constexpr uint32_t kKyrVqRemovableMark = 0x100000;

/// Clears the removable mark of the object behind each non-null face of `faces`. A face whose
/// interface gives no object is a null report. Never throws; an empty list changes nothing.
void KyrVqForceNotRemovable(const KyrListPtrKyrFace& faces);

/// Clears the removable mark of the object behind `object`. A null object or one without
/// implementation is a null report and nothing changes; an object being removed (state bit
/// 0x80000) is a null report and its mark is cleared all the same. Never throws.
void KyrVqForceNotRemovable(KyrIOrxObject* object);
