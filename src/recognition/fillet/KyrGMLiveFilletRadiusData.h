#pragma once

#include <utility>

#include "KyrIsoParameter.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"

class KyrRawColldouble;
class KyrRawCollint;

/// One radius sample of a fillet ribbon: the radius at an anchor of the radius law, with the
/// anchor's parameter, value, index and point, and the key that orders the ends of the sample
/// list. A constant radius is one sample (0, radius, 0, 0, origin, 1.0).
struct KyrGMLiveFilletRadiusSample {
  double parameter = 0.0;
  double radius = 0.0;
  double anchorValue = 0.0;
  int anchorIndex = 0;
  KyrMathPoint point;
  double orderKey = 1.0;
};

using KyrListPtrKyrGMLiveFilletRadiusSample = KyrListPtrOf<KyrGMLiveFilletRadiusSample>;

/// The radius samples of a fillet ribbon (one for a constant radius, several for a variable
/// one), owned here, with the circular iso-parameter of the fillet faces, whether the fillet
/// face is three-sided and two extreme radii recorded from outside.
class KyrGMLiveFilletRadiusData {
 public:
  KyrGMLiveFilletRadiusData() = default;
  explicit KyrGMLiveFilletRadiusData(KyrIsoParameter iso) : iso_(iso) {}
  /// A copy of every sample of `other`.
  KyrGMLiveFilletRadiusData(const KyrGMLiveFilletRadiusData& other);
  /// Frees the own samples and copies those of `other` (nothing for itself).
  KyrGMLiveFilletRadiusData& operator=(const KyrGMLiveFilletRadiusData& other);
  virtual ~KyrGMLiveFilletRadiusData();

  /// Frees every sample and clears the three-sided and cached-extremes flags.
  void Reset();
  /// Appends one sample per position of the six lists; E_FAIL with nothing added when their
  /// lengths differ.
  long SetVariableRadii(const KyrRawColldouble& parameters, const KyrRawColldouble& radii,
                        const KyrRawColldouble& anchorValues, const KyrRawCollint& anchorIndices,
                        const KyrListValKyrMathPoint& points, const KyrRawColldouble& orderKeys);
  /// Appends the sample of a constant `radius`.
  void SetConstantRadius(double radius);
  /// With exactly one sample, appends a copy of it (false when it is null); true otherwise.
  bool MakeVariable();
  /// The iso-parameter; E_FAIL when there is no sample.
  long GetKind(KyrIsoParameter& iso) const;
  KyrIsoParameter GetIsoParameter() const { return iso_; }
  /// Replaces the iso-parameter.
  void SetKind(KyrIsoParameter iso) { iso_ = iso; }
  bool IsEmpty() const { return samples_.Size() == 0; }
  bool IsConstant() const { return samples_.Size() == 1; }
  bool IsVariable() const { return samples_.Size() > 1; }
  void SetThreeSided(bool threeSided) { threeSided_ = threeSided; }
  bool IsThreeSided() const { return threeSided_; }
  void SetCachedExtremeRadii(const std::pair<double, double>& radii);
  /// Writes the cached pair; answers whether one was recorded.
  bool GetCachedExtremeRadii(std::pair<double, double>& radii) const;
  /// The samples (still owned here); E_FAIL when there is none.
  long GetSamples(KyrListPtrKyrGMLiveFilletRadiusSample& samples) const;
  /// The largest and smallest radius; E_FAIL when empty or a sample is null.
  long GetMinMaxRadius(double& largest, double& smallest) const;

  /// The fields of the start and end samples: E_FAIL with fewer than two samples.
  long GetEndParameters(double& start, double& end) const;
  long GetEndRadii(double& start, double& end) const;
  long GetEndAnchorValues(double& start, double& end) const;
  long GetEndPoints(KyrMathPoint& start, KyrMathPoint& end) const;

 private:
  long GetEndSamples(const KyrGMLiveFilletRadiusSample*& start,
                     const KyrGMLiveFilletRadiusSample*& end) const;
  void CopySamplesOf(const KyrGMLiveFilletRadiusData& other);

  KyrIsoParameter iso_ = KyrIsoParameterNone;
  bool threeSided_ = false;
  KyrListPtrKyrGMLiveFilletRadiusSample samples_;
  bool cachedExtremes_ = false;
  double cachedLow_ = 0.0;
  double cachedHigh_ = 0.0;
};
