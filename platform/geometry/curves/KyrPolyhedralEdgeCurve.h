#pragma once

#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrMathPoint.h"

class KyrGeoFactory;

/// The curve of a polyhedral edge (type 0x9100003, of the polyhedral family 0x9000002, not of
/// the curve family): a polyline of points, with the exact curve it approximates when one is
/// known (its underlying curve). It is an edge curve in C++ so that an edge of the model holds
/// it; it has no member.
///
/// Parametrisation: the parameter runs from 0 at the first point to n - 1 at the last, segment i
/// between i and i + 1, affine on each segment (a parameter beyond the ends extends the end
/// segment). The first derivative is the segment's vector; the limits are [0, n - 1]; the box of
/// a stretch holds its ends and the points inside it.
///
/// Record (type 434): Long "NbPoints", then "X", "Y", "Z" per point; the underlying curve, when
/// there is one, is its one linked object.
class KyrPolyhedralEdgeCurve : public KyrEdgeCurve {
 public:
  /// The type code of polyhedral edge curves.
  static constexpr unsigned kTypeCode = 0x9100003;

  /// The polyline through `points` in `factory`, approximating `underlying` (null: none); null
  /// when there is no factory, fewer than two points or two consecutive points at the same place.
  static KyrPolyhedralEdgeCurve* Create(KyrGeoFactory* factory,
                                        const std::vector<KyrMathPoint>& points,
                                        KyrCurve* underlying = nullptr);

  /// Meta object of this class ("KyrPolyhedralEdgeCurve"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The points of the polyline.
  const std::vector<KyrMathPoint>& GetPoints() const { return points_; }
  /// The number of points.
  int GetNbPoints() const { return static_cast<int>(points_.size()); }
  /// The exact curve the polyline approximates, or null.
  KyrCurve* GetUnderlyingCurve() const { return underlying_; }

  KyrMathPoint EvalPoint(const KyrCrvParam& param) const override;
  KyrMathVector EvalFirstDerivative(const KyrCrvParam& param) const override;
  /// The null vector.
  KyrMathVector EvalSecondDerivative(const KyrCrvParam& param) const override;
  /// The null vector.
  KyrMathVector EvalThirdDerivative(const KyrCrvParam& param) const override;
  void GetLimits(KyrCrvLimits& limits) const override;
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;

  /// 0x9100003.
  unsigned int GetVolatileType() const override;
  /// An empty polyline in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  int GetStaticMemoryBytes() const override { return sizeof(KyrPolyhedralEdgeCurve); }

  // KyrPolyhedralEdgeCurve_Stream.cpp: the record (see the class comment).
  /// 434 (KyrGeometryStream.h).
  int GetType() const override;
  /// Ranked with the edge curves (above the curve it approximates).
  int GetStreamPreferedRank() const override;
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this blank polyline. Throws KyrOrxStreamError kCountOutOfRange for a
  /// count out of range or beyond the bytes left, a coordinate that is not finite or two
  /// consecutive points at the same place (what Create refuses), and kBadReference for more than
  /// one linked object or one that is not a curve.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  /// The blank polyline in `container` (the stream's reader fills it).
  explicit KyrPolyhedralEdgeCurve(KyrOrxContainer* container);

 private:
  // The segment that evaluates `param` (0-based).
  int SegmentOf(const KyrCrvParam& param) const;

  std::vector<KyrMathPoint> points_;
  KyrCurve* underlying_ = nullptr;
};
