#pragma once

#include <vector>

#include "KyrCrvParam.h"
#include "KyrListTypes.h"
#include "KyrPointOnCurve.h"

class KyrCurve;
class KyrEdgeCurve;

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A point on an edge curve (type 0x4310004, a point on curve whose curve is the edge curve):
/// the point that carries a vertex at an end of an edge, placed on one or several curves of the
/// edge curve, each with its parameter (its pairs, kept in the order given; at most kMaxPairs).
///
/// Its parameter on the edge curve (GetParam()) is read from its first pair through the edge
/// curve's maps, and its position is the first pair's curve at the first pair's parameter. Its
/// parameter on any curve of the edge curve is answered by GetParam(curve): the pair's own
/// parameter for a curve it was placed on, the edge curve's conversion for the others. The point
/// holds a reference on its edge curve and on the curve of each pair.
///
/// Blank state: no edge curve and no pair.
class KyrPointOnEdgeCurve : public KyrPointOnCurve {
 public:
  /// The largest number of pairs of a point.
  static constexpr int kMaxPairs = 16;

  /// The point on `edgeCurve` placed on the `count` pairs (`curves`[i], `params`[i]) in
  /// `container` (null and 0 for a blank point). The constructor trusts its arguments; the
  /// factory's CreatePointOnEdgeCurve members check them and are the way to make one in a model.
  KyrPointOnEdgeCurve(KyrOrxContainer* container, KyrEdgeCurve* edgeCurve = nullptr, int count = 0,
                      KyrCurve* const* curves = nullptr, const KyrCrvParam* params = nullptr);
  ~KyrPointOnEdgeCurve() override;

  /// Meta object of this class ("KyrPointOnEdgeCurve"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The edge curve of the point; null for a blank point.
  KyrEdgeCurve* GetEdgeCurve() const;
  /// Number of pairs.
  int GetNumberOfPairs() const { return static_cast<int>(pairs_.size()); }
  /// Gives the pair at `position` (1..GetNumberOfPairs()) and answers true; false and a null
  /// report outside, the outputs unchanged.
  bool GetPair(int position, KyrCurve*& curve, KyrCrvParam& param) const;

  /// The parameter on the edge curve.
  using KyrPointOnCurve::GetParam;
  /// Gives in `param` the parameter of the point on `curve` and answers true: the pair's
  /// parameter when the point was placed on `curve`, otherwise the edge curve's conversion when
  /// `curve` is the edge curve or one of its curves. Answers false, `param` unchanged, for any
  /// other curve (a blank point answers false after a null report).
  bool GetParam(const KyrCurve* curve, KyrCrvParam& param) const;
  /// Whether the point can answer a parameter on `curve` (see GetParam).
  bool IsOnCurve(const KyrCurve* curve) const;
  /// Places the point on `curve` at `param` too: appends the pair (taking a reference on
  /// `curve`) and answers true when the point has no pair on `curve` yet, holds fewer than
  /// kMaxPairs pairs and `curve` is its edge curve or one of its curves; false, nothing changed,
  /// otherwise. The caller vouches that `param` is the point's place on `curve` (not checked).
  bool AddPair(KyrCurve* curve, const KyrCrvParam& param);

  /// The first pair's curve at the first pair's parameter; the origin after a null report for a
  /// blank point.
  KyrMathPoint GetMathPoint() const override;

  /// 0x4310004.
  unsigned int GetVolatileType() const override;
  /// A blank point on edge curve in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrPointOnEdgeCurve); }

  // KyrPointOnEdgeCurve_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 404.
  int GetType() const override;
  /// The rank of the record, 6: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: its edge curve, then the curve of each pair, as linked objects; Long
  /// "NbPairs"; Double "Param" (on the edge curve); one Double "PairParam" per pair.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange when "NbPairs" is outside 1..kMaxPairs,
  /// disagrees with the linked objects or with the bytes left, or for a parameter that is not
  /// finite; kBadReference when the first link is not an edge curve, or a curve of a pair is not a
  /// curve of it or comes twice (the edge curve is read first: it ranks lower).
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrPointOnEdgeCurve_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The point on the image of the edge curve, placed on the images of the curves of its pairs at
  /// the images of their parameters (ComputeW); null after a null report without target factory,
  /// for a blank point, when an image is missing, or when the image of a pair's curve is not a
  /// curve of the image of the edge curve (images given that do not hang together).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Replaces the edge curve and the curves of the pairs by their images and the parameters by
  /// their images (a null report and no change when an image is missing or does not hang
  /// together, as for Clone). Raises the freeze
  /// error "PointOnEdgeCurveMove3D" on a frozen point when it changes.
  void Move3D(KyrTransfoManager& manager) override;
  /// Lets go of the curves of the pairs and of the edge curve.
  void Clear() override;

 private:
  struct Pair {
    KyrCurve* curve;
    KyrCrvParam param;
  };
  void ReleasePairs();
  std::vector<Pair> pairs_;
};
