#pragma once

class KyrOrxObject;

/// A holder of temporary geometry made by an engine step: a curve and two points, one
/// reference on each. When it dies it takes its objects out of the engine-wide factory (when
/// one is set) and releases them.
class KyrSubdTemporaryGeometry {
 public:
  /// A holder of nothing.
  KyrSubdTemporaryGeometry() = default;
  KyrSubdTemporaryGeometry(const KyrSubdTemporaryGeometry&) = delete;
  KyrSubdTemporaryGeometry& operator=(const KyrSubdTemporaryGeometry&) = delete;
  /// Removes each object held from the engine-wide factory when one is set, then releases it.
  ~KyrSubdTemporaryGeometry();

  /// Holds `curve`: a different object releases the one held and takes a reference on the new
  /// one; the same object changes nothing. A null object raises the engine internal error
  /// 0x2000d.
  void SetCurve(KyrOrxObject* curve);
  /// The same for the first point.
  void SetFirstPoint(KyrOrxObject* point);
  /// The same for the second point.
  void SetSecondPoint(KyrOrxObject* point);

  /// The curve held, null when none.
  KyrOrxObject* GetCurve() const { return curve_; }
  /// The first point held, null when none.
  KyrOrxObject* GetFirstPoint() const { return firstPoint_; }
  /// The second point held, null when none.
  KyrOrxObject* GetSecondPoint() const { return secondPoint_; }

 private:
  static void Hold(KyrOrxObject*& slot, KyrOrxObject* object);

  KyrOrxObject* curve_ = nullptr;
  KyrOrxObject* firstPoint_ = nullptr;
  KyrOrxObject* secondPoint_ = nullptr;
};
