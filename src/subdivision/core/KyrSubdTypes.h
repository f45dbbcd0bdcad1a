#pragma once

#include <cstdint>

/// The engine's three-valued boolean (32 bits). A value that must be TRUE or FALSE and holds
/// anything else is an engine internal error (code 0x20006, "InvalidBoolean").
enum KyrSubdBoolean : int32_t {
  KyrSubdBooleanTrue = 1,    ///< true
  KyrSubdBooleanFalse = -1,  ///< false
  KyrSubdBooleanUnset = 2    ///< not decided yet
};

/// The status of a treated occurrence (32 bits).
enum KyrSubdStatus : int32_t {
  KyrSubdStatusKept = 1,      ///< the occurrence stays (unchanged, or its pieces were delivered)
  KyrSubdStatusReplaced = 2,  ///< consumed: the caller isolates it, collects it, clears its pointer
  KyrSubdStatusError = 3,     ///< set just before an engine internal error is raised
  KyrSubdStatusUnset = 4      ///< initial value
};

/// The position of a piece against an occurrence (32 bits).
enum KyrSubdPosition : int32_t {
  KyrSubdPositionOut = -1,
  KyrSubdPositionIn = 1,
  KyrSubdPositionUnknown = 2,
  KyrSubdPositionBoundary = 3,
  KyrSubdPositionUnset = 4,
  KyrSubdPositionError = 5,
  KyrSubdPositionIncompatible = 6,
  KyrSubdPositionGeomBoundary = 7,
  KyrSubdPositionKeep = 8,
  KyrSubdPositionRemove = 9,
  KyrSubdPositionKeepBoundary = 10  ///< decision of the skins: keep as a boundary
};

/// The initial order of an intersection edge along its container (32 bits).
enum KyrSubdOrder : int32_t {
  KyrSubdOrderAfter = -1,
  KyrSubdOrderBefore = 1,
  KyrSubdOrderAfterBefore = 3,
  KyrSubdOrderUnset = 5
};

/// Where an intersection vertex lies on its support (32 bits): at the start or the end of the
/// support edge, on one of the four sides of a face's parameter box, inside the edge, outside
/// its relimitation, or not known yet.
enum KyrSubdLocationOnSupport : int32_t {
  KyrSubdLocationStart = 1,     ///< "-S"
  KyrSubdLocationEnd = 2,       ///< "-E"
  KyrSubdLocationUMin = 3,      ///< "UMin"
  KyrSubdLocationUMax = 4,      ///< "UMax"
  KyrSubdLocationVMin = 5,      ///< "VMin"
  KyrSubdLocationVMax = 6,      ///< "VMax"
  KyrSubdLocationInterior = 7,  ///< "Interior"
  KyrSubdLocationExterior = 8,  ///< "Exterior"
  KyrSubdLocationUnset = 9      ///< "UnsetLocationOnSupport"
};
