#pragma once

#include <cstddef>

#include "KyrSubdPoolTable.h"
#include "KyrSurParam.h"

class KyrSubdOccurence;

/// The record of a point solution on a face: the face occurrence, the surface parameter of the
/// point on it and an integer code (an orientation, -1 for the point-on-face record of an
/// intersection vertex). It points to its face without owning it. Pooled under its own name
/// (TEMP family, 10 a block).
class KyrSubdPointSolutionData {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// The record of `face` (may be null) at `parameter` with `code`.
  KyrSubdPointSolutionData(KyrSubdOccurence* face, const KyrSurParam& parameter, int code)
      : face_(face), parameter_(parameter), code_(code) {}
  virtual ~KyrSubdPointSolutionData();
  KyrSubdPointSolutionData(const KyrSubdPointSolutionData&) = delete;
  KyrSubdPointSolutionData& operator=(const KyrSubdPointSolutionData&) = delete;

  KyrSubdOccurence* GetFace() const { return face_; }
  const KyrSurParam& GetParameter() const { return parameter_; }
  int GetCode() const { return code_; }

 private:
  KyrSubdOccurence* face_;
  KyrSurParam parameter_;
  int code_;
};
