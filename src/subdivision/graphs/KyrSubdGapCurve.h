#pragma once

#include "KyrSubdGapData.h"

class KyrCurve;
class KyrGeoFactory;
class KyrPointOnEdgeCurve;

/// The gap data of a virtual edge: the curve that joins the two ends of the gap and the two
/// points on edge curve at its start and its end. The virtual edge owns it (made by the first
/// confusion grown along the gap, kept until the edge is deleted) and deletes it through the
/// base's virtual destructor. It measures no gap: the base's queries refuse (0x20002).
///
/// References: each setter takes a reference on the new object and releases the one it
/// replaces; the destructor releases the three it holds.
class KyrSubdGapCurve : public KyrSubdGapData {
 public:
  /// An empty record: no curve and no point, on no cell.
  KyrSubdGapCurve();
  /// Releases the curve and the two points.
  ~KyrSubdGapCurve() override;

  /// The gap's curve, null while not set.
  KyrCurve* GetCurve() const { return curve_; }
  /// The point on edge curve at the start of the gap's curve, null while not set.
  KyrPointOnEdgeCurve* GetStartPoint() const { return start_; }
  /// The point on edge curve at its end, null while not set.
  KyrPointOnEdgeCurve* GetEndPoint() const { return end_; }

  /// Sets the curve (not null, else 0x2000d).
  void SetCurve(KyrCurve* curve);
  /// Sets the start point (not null, else 0x2000d).
  void SetStartPoint(KyrPointOnEdgeCurve* point);
  /// Sets the end point (not null, else 0x2000d).
  void SetEndPoint(KyrPointOnEdgeCurve* point);

 private:
  KyrCurve* curve_ = nullptr;
  KyrPointOnEdgeCurve* start_ = nullptr;
  KyrPointOnEdgeCurve* end_ = nullptr;
};

/// The curve of a gap between `a` (a point of `curveA`) and `b` (a point of `curveB`), made in
/// `factory`: a p-line on the surface of the two curves when both are p-curves of one surface,
/// else a line in space, running from a to b for `orientation` 1 and from b to a for -1, over a
/// simple edge curve of its own that carries the record's start and end points (the line's
/// parameters 0 and 1). A missing argument, or an orientation other than 1 and -1, raises
/// 0x2000d; a point that gives no parameter on its curve too. Null, nothing made, when the two
/// ends stand too close for the factory to make a line between them. The caller owns the
/// record.
KyrSubdGapCurve* KyrSubdCreateGapCurve(KyrGeoFactory* factory, int orientation,
                                       KyrPointOnEdgeCurve* a, KyrCurve* curveA,
                                       KyrPointOnEdgeCurve* b, KyrCurve* curveB);
