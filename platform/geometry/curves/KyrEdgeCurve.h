#pragma once

#include <vector>

#include "KyrCurve.h"
#include "KyrListTypes.h"
#include "KyrMapX.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrPointOnEdgeCurve;
class KyrTransfoManager;

/// An edge curve (type 0x3400003): the curve of an edge, merging several curves that run along
/// the same place (a 3D curve and the p-curves of the edge on the surfaces of its faces) with the
/// parameter maps between them. The edge curve has one parametrisation shared by its members:
/// each member comes with the map from the edge curve's parameter to its own (KyrMapX); the sign
/// of the map's scale is the member's orientation in the edge curve (1 same sense, -1 opposite).
///
/// The first member is the reference curve: the edge curve's point, derivative, limits and box
/// are the reference curve's, read through its map. A member may itself be an edge curve (a
/// merged curve); the curves of an edge curve at any depth are walked with
/// KyrEdgeCurveIterator, and the map to a nested curve is the composition of the maps on the way.
/// The edge curve holds a reference on each member.
///
/// Blank state: no member (its evaluations then answer with a null report).
class KyrEdgeCurve : public KyrCurve {
 public:
  /// An edge curve without member in `container`. The factory's CreateEdgeCurve is the way to
  /// make one in a model.
  explicit KyrEdgeCurve(KyrOrxContainer* container);
  ~KyrEdgeCurve() override;

  /// Meta object of this class ("KyrEdgeCurve"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// Adds `curve` as a member, `map` sending the edge curve's parameter to the curve's, and takes
  /// a reference on it; the first member becomes the reference curve. Answers false and changes
  /// nothing when:
  /// - `curve` is null (also a null report);
  /// - `curve` is this edge curve, already a member, or an edge curve that holds this one or has
  ///   no member;
  /// - `map` cannot be inverted;
  /// - the curve does not run along the reference curve: at the edge curve's parameters 0 and 1,
  ///   its point through `map` is farther than the resolution of the tolerances from the
  ///   reference curve's point. A caller that knows the stretch the edge curve is made for gives
  ///   it to the overload below: 0 and 1 say nothing of a curve parametrised by length.
  /// Raises the freeze error "EdgeCurveAddCurve" on a frozen edge curve.
  bool AddCurve(KyrCurve* curve, const KyrMapX& map = KyrMapX());
  /// The same, with the member checked where it is used: at the ends and at the middle of
  /// `limits` (parameters of the edge curve, the stretch that a merged or simplified curve is
  /// made for) instead of 0 and 1. A member may leave the reference curve outside that stretch.
  bool AddCurve(KyrCurve* curve, const KyrMapX& map, const KyrCrvLimits& limits);

  /// The same as AddCurve(curve, map) with the member allowed to stray up to `tolerance` (a
  /// length; the resolution when smaller) from the reference curve at the edge curve's
  /// parameters 0 and 1; the largest distance found above the resolution raises the edge curve's
  /// gap (GetGap). For the twins of a simple edge curve made with a tolerance.
  bool AddCurveWithinTolerance(KyrCurve* curve, const KyrMapX& map, double tolerance);

  /// Number of direct members.
  int GetNumberOfCurves() const { return static_cast<int>(members_.size()); }
  /// The direct member at `position` (1..GetNumberOfCurves()); null and a null report outside.
  KyrCurve* GetCurve(int position) const;
  /// The map of the direct member at `position`; the identity and a null report outside.
  KyrMapX GetMap(int position) const;
  /// The reference curve (the first member); null when there is none.
  KyrCurve* GetReferenceCurve() const;

  /// Gives in `map` the map from the edge curve's parameter to the parameter of `curve`, a curve
  /// of the edge curve at any depth (the first met in the iterator's order), and answers true.
  /// The edge curve itself answers the identity. Answers false and leaves `map` unchanged when
  /// `curve` is not one of its curves.
  bool FindCurve(const KyrCurve* curve, KyrMapX& map) const;
  /// Whether `curve` is the edge curve or one of its curves at any depth.
  bool HasCurve(const KyrCurve* curve) const;
  /// The orientation of `curve` in the edge curve: 1 when it runs in the same sense, -1 in the
  /// opposite sense, 0 when it is not one of its curves.
  short GetOrientation(const KyrCurve* curve) const;
  /// Gives in `toParam` the parameter on `to` of the point at `fromParam` on `from` (both curves
  /// of the edge curve, or the edge curve itself) and answers true; false, `toParam` unchanged,
  /// when either is not one of its curves.
  bool ConvertParam(const KyrCurve* from, const KyrCrvParam& fromParam, const KyrCurve* to,
                    KyrCrvParam& toParam) const;

  /// The reference curve's point at the mapped parameter.
  KyrMathPoint EvalPoint(const KyrCrvParam& param) const override;
  /// The reference curve's first derivative at the mapped parameter, times the map's scale.
  KyrMathVector EvalFirstDerivative(const KyrCrvParam& param) const override;
  /// The reference curve's second derivative at the mapped parameter, times the square of the
  /// map's scale; the null vector after a null report without member
  /// (KyrEdgeCurve_SecondDerivative.cpp).
  KyrMathVector EvalSecondDerivative(const KyrCrvParam& param) const override;
  /// The reference curve's third derivative at the mapped parameter, times the cube of the map's
  /// scale; the null vector after a null report without member (KyrEdgeCurve_SecondDerivative.cpp).
  KyrMathVector EvalThirdDerivative(const KyrCrvParam& param) const override;
  /// The reference curve's maximal limits, read back in the edge curve's parameter; [0, 0] after
  /// a null report without member.
  void GetLimits(KyrCrvLimits& limits) const override;
  /// The reference curve's box between the mapped limits; false after a null report without
  /// member.
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;

  /// 0x3400003.
  unsigned int GetVolatileType() const override;
  /// An edge curve without member in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// The gap stored with the edge curve (a length): the largest distance its builder found
  /// between its members; 0 until SetGap. Not streamed.
  virtual double GetGap() const { return gap_; }
  /// Stores `gap` as the edge curve's gap.
  void SetGap(double gap) { gap_ = gap; }
  /// Whether the stretch of the edge curve between `low` and `high` covers `curve` between
  /// `curveLow` and `curveHigh` (points on edge curves; any may be null): 1 when `curve` is the
  /// edge curve or one of its curves at any depth (their members run along each other by
  /// construction), -1 otherwise. A null curve answers -1.
  virtual int ContainsCurve(KyrCurve* curve, KyrPointOnEdgeCurve* low, KyrPointOnEdgeCurve* high,
                            KyrPointOnEdgeCurve* curveLow, KyrPointOnEdgeCurve* curveHigh) const {
    (void)low, (void)high, (void)curveLow, (void)curveHigh;
    return curve && HasCurve(curve) ? 1 : -1;
  }
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrEdgeCurve); }

  // KyrEdgeCurve_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 413.
  int GetType() const override;
  /// The rank of the record, 4: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: its members as linked objects, in order; Long "NbCurves"; per member Double
  /// "Scale", "Offset".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange when "NbCurves" is below 1, disagrees
  /// with the linked objects or with the bytes left, or for a map that is not finite or cannot be
  /// inverted; kBadReference for a link that is not a curve, a curve given twice, or a member that
  /// is or holds this edge curve. The members are not checked to run along the reference curve (a
  /// nested edge curve may not be read yet).
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrEdgeCurve_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The edge curve of the same class (NewSameType: an intersection curve copies as an
  /// intersection curve) in the target factory whose members are the images of the members, in
  /// order, each map composed with the member's parameter map (ComputeW): the copy keeps the
  /// parameter of the edge curve. Null after a null report without target factory, when a
  /// member has no image or when an image refuses to be a member (the copy stays in the
  /// factory).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Replaces each member by its image, its map composed with the member's parameter map (a
  /// member without image is kept after a null report): the edge curve keeps its parameter.
  /// Raises the freeze error "EdgeCurveMove3D" on a frozen edge curve when a member changes.
  void Move3D(KyrTransfoManager& manager) override;
  /// Lets go of every member.
  void Clear() override;

 private:
  struct Member {
    KyrCurve* curve;
    KyrMapX map;
  };
  void ReleaseMembers();
  // Adds a member after the checks of AddCurve; the distance to the reference curve is checked
  // at `checked` (none: not checked, for the images of members that were checked) against
  // `tolerance` (at least the resolution), a distance above the resolution raising the gap.
  bool AddMember(KyrCurve* curve, const KyrMapX& map, const std::vector<double>& checked,
                 double tolerance = 0.0);
  std::vector<Member> members_;
  double gap_ = 0.0;
};
