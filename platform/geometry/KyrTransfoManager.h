#pragma once

#include "KyrCloneManager.h"
#include "KyrMathTransformation.h"

class KyrMathNonLinearTransformation;

/// The transformation manager: a clone manager that applies a transformation of space to the
/// objects it handles, either into copies in the target factory (copy mode: each object's
/// KyrOrxObject::CloneAndMove3D) or in place (move mode: each object's KyrOrxObject::Move3D,
/// after which the object is its own image).
///
/// Transformations: only the similitudes are handled: rigid motions, mirrors and uniform scalings
/// and their products (KyrMathTransformation::IsKeepingAngles). Any other transformation (a
/// non-uniform scaling, a shear, a singular matrix) is refused at construction with
/// KyrGeometricObjectsInputError number 1 (kTransformationRefused). There are no non-linear
/// transformations.
///
/// Manager types: kMoveType (11) moves in place; every other type copies (the callers give
/// kCopyType, 10).
///
/// Move mode: an object moved in place changes for all its users; the objects that depend on a
/// moved object (the points and p-curves on a moved curve or surface) must be moved through the
/// same manager, which moves each object once. Objects are moved through the manager (Add and
/// Run, or ComputeImage): a direct call of an object's Move3D is not recorded, and a later image
/// request on it would move it again.
///
/// Internal mode: 0 by default. Mode 1 tells the copy operations that the caller rebuilds the
/// boxes of what the manager makes (the manager works inside an operation): they then skip the
/// transfer of their cached boxes. The manager itself does nothing else with it.
class KyrTransfoManager : public KyrCloneManager {
 public:
  /// The manager type of copies.
  static constexpr int kCopyType = 10;
  /// The manager type of moves in place.
  static constexpr int kMoveType = 11;
  /// Relative tolerance under which the ratio of a transformation is 1 (see GetRatio).
  static constexpr double kRigidRatioTolerance = 1.0e-10;

  /// A manager applying `transformation`, copying into `target` (may be null in move mode) or
  /// moving in place according to `managerType`, with the software configuration
  /// `configuration` (may be null). Throws KyrGeometricObjectsInputError (kTransformationRefused)
  /// for a transformation that is not a similitude (see the class comment).
  KyrTransfoManager(const KyrMathTransformation& transformation, KyrGeoFactory* target,
                    int managerType, KyrSoftwareConfiguration* configuration);
  ~KyrTransfoManager() override;

  /// Whether the manager moves objects in place (type kMoveType).
  bool IsMoving() const { return moving_; }
  /// The manager type given at construction.
  int GetManagerType() const { return GetCloneType(); }

  /// Whether the transformation is exactly the identity.
  bool IsIdentity() const { return transformation_.IsIdentity(); }
  /// Whether the transformation is a similitude (always, see the class comment); gives its ratio
  /// (the factor applied to lengths, positive) in `ratio` when it is not null.
  bool IsSimilitude(double* ratio = nullptr) const;
  /// The ratio applied to lengths: the root of the mean squared length of the matrix's columns; a
  /// ratio within kRigidRatioTolerance of 1 is 1 (a rotation made of rounded sines and cosines is
  /// rigid).
  double GetRatio() const { return ratio_; }
  /// The linear transformation (never null).
  const KyrMathTransformation* GetMathTransformation() const { return &transformation_; }
  /// The non-linear transformation: null, the manager has none.
  const KyrMathNonLinearTransformation* GetMathNonLinearTransformation() const { return nullptr; }
  /// 1 when the transformation keeps the orientation of space (positive determinant), -1 when
  /// it reverses it (a mirror).
  int GetOrientationChange() const { return orientationChange_; }

  /// The internal mode (see the class comment).
  int GetInternalMode() const { return internalMode_; }
  /// Sets the internal mode.
  void SetInternalMode(int mode) { internalMode_ = mode; }

 protected:
  /// Copy mode: the object's CloneAndMove3D; move mode: the object's Move3D, the object being
  /// its own image.
  KyrOrxObject* MakeImage(KyrOrxObject* object) override;
  /// The image of `point` by the transformation.
  KyrMathPoint ImageOfPosition(const KyrMathPoint& point) const override {
    return transformation_ * point;
  }
  /// GetRatio().
  double GetLengthRatio() const override { return ratio_; }

 private:
  KyrMathTransformation transformation_;
  double ratio_ = 1.0;
  int orientationChange_ = 1;
  int internalMode_ = 0;
  bool moving_ = false;
};

/// Questions on what a manager keeps fixed. `query` 1: whether unbounded objects stay unbounded
/// through `manager` (1 for every manager of this platform: plain copies and similitudes keep
/// them unbounded). Any other query answers 0.
int KyrTransfoManagerFixed(const KyrCloneManager& manager, int query);
