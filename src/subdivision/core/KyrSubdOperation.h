#pragma once

#include <cstdint>

/// The operation that the running subdivision session performs (32 bits), held by the session
/// parameters (KyrSubdParameters::_OperationType). Engine steps choose some of their branches by
/// it; codes 4 to 8 are the projection and lay-down kinds, the others boolean-like runs.
enum KyrSubdOperation : int32_t {
  KyrSubdOperationUnset = -1,                 ///< no operation recorded (the default)
  KyrSubdOperationIntersection = 0,           ///< boolean intersection of volumes
  KyrSubdOperationUnion = 1,                  ///< boolean union of volumes
  KyrSubdOperationDifference = 2,             ///< boolean difference of volumes
  KyrSubdOperationDelta = 3,                  ///< symmetric difference of volumes
  KyrSubdOperationPosage = 4,                 ///< lay-down of wires on a shell
  KyrSubdOperationProjection = 5,             ///< projection of wires
  KyrSubdOperationSmartProjection = 6,        ///< projection answering errors instead of throwing
  KyrSubdOperationSewing = 7,                 ///< sewing of skins and touch-down of a skin
  KyrSubdOperationHealing = 8,                ///< interior healing of shells
  KyrSubdOperationCheckAutoIntersection = 9,  ///< self-intersection check
  KyrSubdOperationIntersectWireShell = 10,    ///< intersection of wires with a shell
  KyrSubdOperationCompatible = 11,            ///< compatible fusion, shell disconnection, clash
  KyrSubdOperationManifolder = 12,            ///< manifold making
  KyrSubdOperationVolumeExpansion = 13,       ///< volume expansion
  KyrSubdOperationRelimitByVolume = 14        ///< relimitation by a volume
};

/// The name of the operation of code `operation` as the engine's messages and dumps write it
/// ("KyrSubdOperationUnion", ...), "???" for a code that names no operation.
inline const char* KyrSubdOperationText(int32_t operation) {
  static const char* const kNames[] = {"KyrSubdOperationUnset",
                                       "KyrSubdOperationIntersection",
                                       "KyrSubdOperationUnion",
                                       "KyrSubdOperationDifference",
                                       "KyrSubdOperationDelta",
                                       "KyrSubdOperationPosage",
                                       "KyrSubdOperationProjection",
                                       "KyrSubdOperationSmartProjection",
                                       "KyrSubdOperationSewing",
                                       "KyrSubdOperationHealing",
                                       "KyrSubdOperationCheckAutoIntersection",
                                       "KyrSubdOperationIntersectWireShell",
                                       "KyrSubdOperationCompatible",
                                       "KyrSubdOperationManifolder",
                                       "KyrSubdOperationVolumeExpansion",
                                       "KyrSubdOperationRelimitByVolume"};
  if (operation < KyrSubdOperationUnset || operation > KyrSubdOperationRelimitByVolume) return "???";
  return kNames[operation + 1];
}
