#pragma once

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrMathTransformation1D.h"

class KyrCurve;

/// A linear map of curve parameters, t -> scale t + offset: how the parameter of one curve is
/// read on another curve that runs along it (the members of an edge curve). A map with a negative
/// scale reverses the sense of the parameter; a map of scale 0 (or not finite) is degenerate and
/// cannot be inverted. The default map is the identity.
class KyrMapX {
 public:
  /// The identity.
  KyrMapX() = default;
  /// The map t -> scale t + offset.
  KyrMapX(double scale, double offset) : scale_(scale), offset_(offset) {}

  /// The map sending `from1` to `to1` and `from2` to `to2`. Answers false and leaves `map`
  /// unchanged when `from1` equals `from2` or `to1` equals `to2` (no invertible map does it).
  static bool FromPairs(double from1, double to1, double from2, double to2, KyrMapX& map);

  /// The scale of the map.
  double GetScale() const { return scale_; }
  /// The offset of the map (the image of 0).
  double GetOffset() const { return offset_; }
  /// 1 when the map keeps the sense of the parameter (scale > 0), -1 when it reverses it
  /// (scale < 0), 0 when it is degenerate.
  short GetOrientation() const;
  /// Whether the map can be inverted: a finite, non-zero scale and a finite offset.
  bool IsInvertible() const;
  /// Whether the map is exactly the identity.
  bool IsIdentity() const { return scale_ == 1.0 && offset_ == 0.0; }

  /// The image of `t`.
  double Apply(double t) const { return scale_ * t + offset_; }
  /// The image of `param`.
  KyrCrvParam Apply(const KyrCrvParam& param) const { return KyrCrvParam(Apply(param.GetParam())); }
  /// The parameter whose image is `s`, (s - offset) / scale; a degenerate map gives `s`
  /// unchanged and a null report.
  double ApplyInverse(double s) const;
  /// The parameter whose image is `param` (see ApplyInverse(double)).
  KyrCrvParam ApplyInverse(const KyrCrvParam& param) const {
    return KyrCrvParam(ApplyInverse(param.GetParam()));
  }

  /// Gives the inverse map in `inverse` and answers true; answers false and leaves `inverse`
  /// unchanged when the map is degenerate.
  bool Inverse(KyrMapX& inverse) const;
  /// Composition: (this * inner) applied to t is this applied to (inner applied to t).
  KyrMapX operator*(const KyrMapX& inner) const {
    return KyrMapX(scale_ * inner.scale_, scale_ * inner.offset_ + offset_);
  }

  // KyrMapX_Limits.cpp
  /// The map of the coefficients of `transformation` (its scale and offset).
  explicit KyrMapX(const KyrMathTransformation1D& transformation);
  /// The map as a transformation of the mathematics library, of the same scale and offset.
  KyrMathTransformation1D GetTransformation1D() const;
  /// The image of `limits`: the limits between the images of its two ends, ordered, so that a
  /// reversing map sends the low end to the high end of the image. A degenerate map gives the
  /// limits of a single parameter (its offset); a map that is not finite gives limits whose ends
  /// are not numbers.
  KyrCrvLimits Apply(const KyrCrvLimits& limits) const;

  /// The curves the map reads between: the parameter of `first` is sent to the parameter of
  /// `paired`. Either may be null: a map made from its coefficients reads between no curves
  /// (the member maps of an edge curve are of this kind), and so do the maps that the other
  /// members make (inverse, product, transformation).
  void SetCurves(const KyrCurve* first, const KyrCurve* paired) {
    first_ = first;
    paired_ = paired;
  }
  /// The curve whose parameter the map reads (null when none is named).
  const KyrCurve* GetFirstCurve() const { return first_; }
  /// The curve whose parameter the map gives (null when none is named).
  const KyrCurve* GetPairedCurve() const { return paired_; }
  /// A new map, owned by the caller: `outer` applied after `inner`, reading the first curve of
  /// `inner` and giving the paired curve of `outer`.
  static KyrMapX* CreateComposition(const KyrMapX& outer, const KyrMapX& inner);

  /// Exact equality of scales, offsets and named curves.
  bool operator==(const KyrMapX& other) const = default;

 private:
  double scale_ = 1.0;
  double offset_ = 0.0;
  const KyrCurve* first_ = nullptr;
  const KyrCurve* paired_ = nullptr;
};
