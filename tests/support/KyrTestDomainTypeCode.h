#pragma once

// The type codes of the domain classes, by dimension and high dimension, for the test classes
// that answer their type from the dimensions they were made with.

#include "KyrOrxTopologyImpl.h"

/// The type code of the domain class of `dimension` under `highDimension` (a vertex in a face, a
/// loop, a vertex in a volume, a wire, a shell, a lump); `otherwise` for any other pair.
inline unsigned KyrTestDomainTypeCode(short dimension, short highDimension, unsigned otherwise) {
  using Impl = KyrOrxTopologyImpl;
  switch (highDimension * 8 + dimension) {
    case 16:
      return Impl::kVertexInFaceCode;
    case 17:
      return Impl::kLoopCode;
    case 24:
      return Impl::kVertexInVolumeCode;
    case 25:
      return Impl::kWireCode;
    case 26:
      return Impl::kShellCode;
    case 27:
      return Impl::kLumpCode;
    default:
      return otherwise;
  }
}
