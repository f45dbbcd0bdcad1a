#pragma once

// The type codes of the domain classes, by dimension and high dimension, for the test classes
// that answer their type from the dimensions they were made with.

#include "KyrOrxTopologyImpl.h"

/// The type code of the domain class of `dimension` under `highDimension` (a vertex in a face, a
/// loop, a vertex in a volume, a wire, a shell, a lump); `otherwise` for any other pair.
inline unsigned KyrTestDomainTypeCode(short dimension, short highDimension, unsigned otherwise) {
  using Impl = KyrOrxTopologyImpl;
  // By high dimension (2 or 3), then dimension (0 to 3 under a volume, 0 or 1 under a face).
  static const unsigned kUnderFace[] = {Impl::kVertexInFaceCode, Impl::kLoopCode};
  static const unsigned kUnderVolume[] = {Impl::kVertexInVolumeCode, Impl::kWireCode,
                                          Impl::kShellCode, Impl::kLumpCode};
  if (highDimension == 2 && dimension >= 0 && dimension < 2) return kUnderFace[dimension];
  if (highDimension == 3 && dimension >= 0 && dimension < 4) return kUnderVolume[dimension];
  return otherwise;
}
