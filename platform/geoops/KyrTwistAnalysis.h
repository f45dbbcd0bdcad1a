#pragma once

#include <vector>

#include "KyrGeoOperator.h"
#include "KyrSurLimits.h"

class KyrSurface;

/// The twist analysis of a surface within limits: whether the surface has twist points there,
/// and their (u, v). This platform holds planes only, which have no twist point; a surface of
/// another kind is refused at creation (ThrowUnsupportedOperands).
class KyrTwistAnalysis : public KyrGeoOperator {
 public:
  KyrTwistAnalysis(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                   KyrSurface* surface, const KyrSurLimits& limits);
  ~KyrTwistAnalysis() override;

  /// Asks for every twist point (1) or the first only (0).
  void SetSearchAllTwist(int all) { all_ = all; }
  int RunOperator() override;
  /// 1 when the last run found a twist point, 0 otherwise.
  int IsTwisted() const;
  /// The twist points as (u, v) pairs, in order; answers their number.
  int GetTwistUVs(std::vector<double>& uvs) const;

 private:
  KyrSurface* surface_;
  KyrSurLimits limits_;
  int all_ = 0;
  std::vector<double> uvs_;
};

/// Makes the twist analysis of `surface` within `limits`; refuses a surface that is not a
/// plane. The caller releases it with Remove.
KyrTwistAnalysis* KyrCreateTwistAnalysis(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         KyrSurface* surface, const KyrSurLimits& limits);
