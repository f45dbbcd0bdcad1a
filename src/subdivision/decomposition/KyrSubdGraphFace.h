#pragma once

#include "KyrSubdArrayContourMaxP.h"
#include "KyrSubdTypes.h"

class KyrSubdContour;
class KyrSubdFace;

/// One region of a decomposed face: its outer contour (a contour min) and the contour maxes
/// inside it (the holes). The graph face owns its contours, which DeleteContours resets and
/// deletes; its destructor destroys the array only.
///
/// Errors: the engine internal error (0x2000d for a null entry or a missing contour or path).
class KyrSubdGraphFace {
 public:
  KyrSubdGraphFace();
  KyrSubdGraphFace(const KyrSubdGraphFace&) = delete;
  KyrSubdGraphFace& operator=(const KyrSubdGraphFace&) = delete;
  virtual ~KyrSubdGraphFace();

  /// TRUE when no inner contour contains another (fewer than two: TRUE without a test).
  KyrSubdBoolean AreInnerContoursDisjoint() const;
  /// 1 when `other` lies inside this graph face, -1 otherwise (itself included).
  int Contains(KyrSubdGraphFace* other) const;
  /// Gives `face` the loops of the contours' paths: the outer one of location 1, the inner ones
  /// of location -1.
  void ExportToFace(KyrSubdFace* face);
  /// Resets and deletes the outer and inner contours.
  void DeleteContours();

  KyrSubdContour* _OuterContour = nullptr;
  KyrSubdArrayContourMaxP _InnerContours;
};
