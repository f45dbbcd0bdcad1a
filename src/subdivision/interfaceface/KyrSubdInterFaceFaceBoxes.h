#pragma once

#include "KyrMathBox.h"

class KyrSubdFace;
class KyrSurLimits;

/// The two boxes of a face on its support that the face/face intersection reads: the limits of
/// its parameter box and its 3D box, both owned by the face's box.
struct KyrSubdInterFaceFaceBoxes {
  KyrSurLimits* limits = nullptr;
  const KyrMathBox* box = nullptr;

  /// The boxes of `face` (CalculateBoxOnSupport); a face without box, parameter box or 3D box
  /// raises 0x2000d.
  static KyrSubdInterFaceFaceBoxes Of(KyrSubdFace* face);
};
