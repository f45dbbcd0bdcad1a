#pragma once

#include "KyrMathBox.h"
#include "KyrOrxOperator.h"

class KyrCurve;
class KyrGeoFactory;
class KyrPlane;

/// The section of an axis-aligned box by a plane, as a closed polygon of p-lines in the
/// plane's parameters, made in the factory. Run computes it; GetNbResults and GetResult read
/// the lines in polygon order (counter-clockwise around their centre in (u, v)). Lines taken by
/// GetResult belong to the caller; the others are removed from the factory when the operator is
/// cleaned (next Run or destruction). A failure of the computation removes every line made and
/// raises the error again.
class KyrIntersectBoxWithPlane : public KyrOrxOperator {
 public:
  /// The section of `box` (copied) by `plane` on `factory`; `unused` is not kept.
  KyrIntersectBoxWithPlane(KyrGeoFactory* factory, void* unused, KyrPlane* plane,
                           const KyrMathBox* box);
  ~KyrIntersectBoxWithPlane() override;

  /// Cleans the previous lines and computes the section; answers 0. Without factory, plane or
  /// box: a null report and no line.
  int Run();
  /// The number of lines.
  int GetNbResults() const { return count_; }
  /// Line `i` (from 0), marked taken; outside 0..count-1 a null report and null.
  KyrCurve* GetResult(int i);

 private:
  static constexpr int kMaxLines = 24;
  void Clean();

  KyrPlane* plane_;
  KyrMathBox* box_ = nullptr;
  KyrCurve** lines_ = nullptr;
  int* taken_ = nullptr;
  int count_ = 0;
};
