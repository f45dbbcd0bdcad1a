#pragma once

#include <cstdint>

#include "KyrCrvParam.h"
#include "KyrSurParam.h"

class KyrCurve;
class KyrGeoFactory;
class KyrMathBox;
class KyrMathPoint;
class KyrSubdFace;
class KyrSurface;
class KyrTopData;

/// The intersection of one curve with one engine face, reduced to the points that lie in the
/// face or on its boundary: the platform's curve/surface intersection runs on the face's
/// support within the face's parameter box (and the optional 3D box), and each point found is
/// positioned against the face. For each kept point: its curve parameter, its surface
/// parameter, whether it lies on the boundary (1) or inside (-1), and the operator's type code
/// (5 a tangent point). Optionally, whether a kept point lies near a target point.
///
/// A line that misses the face's 3D box gives no solution, without any operator.
///
/// Use: constructor; optionally SetTargetPoint, SetSquaredTolerance, SetBox; Run; Next until
/// FALSE (or GetSurParamNearPoint). Errors: the engine's internal error (0x2000d) for a missing
/// factory, face, class, curve, operator or configuration, and for GetSurParamNearPoint before
/// Run.
class KyrSubdIntCurveReducer {
 public:
  /// Stores the arguments; a null factory raises 0x2000d. `data` may be null.
  KyrSubdIntCurveReducer(KyrGeoFactory* factory, KyrTopData* data, KyrCurve* curve,
                         KyrSubdFace* face);
  /// The intersection of `curve` with a bare surface: the points found within the surface's own
  /// limits are all kept, as inside (no face positions them). A null factory raises 0x2000d.
  KyrSubdIntCurveReducer(KyrGeoFactory* factory, KyrTopData* data, KyrSurface* surface,
                         KyrCurve* curve);
  /// Frees the four arrays.
  virtual ~KyrSubdIntCurveReducer();
  KyrSubdIntCurveReducer(const KyrSubdIntCurveReducer&) = delete;
  KyrSubdIntCurveReducer& operator=(const KyrSubdIntCurveReducer&) = delete;

  /// A point near which a kept solution is looked for (not owned; may be null).
  void SetTargetPoint(const KyrMathPoint* point) { target_ = point; }
  /// The squared distance of the target test; negative: the factory resolution squared.
  void SetSquaredTolerance(double squared) { squaredTolerance_ = squared; }
  /// The 3D box of the face, given to the operator as search box (not owned; may be null).
  void SetBox(const KyrMathBox* box) { box_ = box; }

  /// Computes the kept solutions.
  void Run();
  /// Starts the iteration again.
  void Reset() { current_ = -1; }
  /// Steps to the next kept solution; false after the last.
  bool Next();
  /// The type code of the current solution.
  int32_t GetCurrentSolutionType() const;
  /// Whether the current solution lies on the face's boundary.
  bool IsCurrentSolutionOnBoundary() const;
  /// The surface parameter of the current solution.
  void GetCurrentSurParam(KyrSurParam& param) const;
  /// The curve parameter of the current solution.
  const KyrCrvParam& GetCurrentCrvParam() const;
  /// TRUE when a kept solution lies near the target point, its surface parameter then copied to
  /// `param` (when given). Before Run: 0x2000d.
  bool GetSurParamNearPoint(KyrSurParam* param) const;
  /// The number of kept solutions (-1 before Run).
  int32_t GetCount() const { return count_; }
  /// The number of curve solutions of the last Run (the curve lying on the face's support);
  /// -1 before Run.
  int32_t GetCurveSolutionCount() const { return curveCount_; }
  /// 2 before Run, 0 without a kept solution near the target, 1 with one.
  int32_t GetNearState() const { return nearState_; }

 private:
  void FreeArrays();
  void CheckCurrent() const;

  KyrGeoFactory* factory_;
  KyrTopData* data_;
  KyrCurve* curve_;
  KyrSubdFace* face_;
  KyrSurface* surface_ = nullptr;
  const KyrMathPoint* target_ = nullptr;
  const KyrMathBox* box_ = nullptr;
  int32_t current_ = -1;
  double squaredTolerance_ = -1.0;
  KyrCrvParam* curveParams_ = nullptr;
  KyrSurParam* surfaceParams_ = nullptr;
  int32_t* onBoundary_ = nullptr;
  int32_t* solutionTypes_ = nullptr;
  int32_t count_ = -1;
  int32_t curveCount_ = -1;
  int32_t nearState_ = 2;
  KyrSurParam nearParam_;
};
