#pragma once

#include "KyrMathVector.h"
#include "KyrOrxPool.h"

class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSurfaceRecognizer;
class KyrTopRecFac;

/// The draft recognition of a face object: whether the face is a drafted surface (the surface
/// recognizer's type 12), with its signed draft angle (radians) and unit pulling direction,
/// computed once. The trace flag is the debug switch "KyrRecog_Dbg_Draft" equal to "1".
class KyrTopRecDrf {
 public:
  /// The draft recognition of `face` (required: a null face is a null report).
  explicit KyrTopRecDrf(KyrTopRecFac* face);
  virtual ~KyrTopRecDrf();
  KYR_DECLARE_POOL();

  /// Whether the face is a draft.
  bool IsDraft();
  /// The draft angle and pulling direction of a draft face.
  void GetDraftData(double& angle, KyrMathVector& direction);

 private:
  void Recognize();
  void CreateSurfaceRecognizer();

  unsigned faceTag_ = 0;
  KyrTopRecFac* face_ = nullptr;
  short level_ = 0;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  short verdict_ = -1;
  double angle_ = 1000.0;
  KyrMathVector* direction_ = nullptr;
  KyrSurfaceRecognizer* recognizer_ = nullptr;
  int surfaceType_ = 0;
  bool trace_ = false;
};
