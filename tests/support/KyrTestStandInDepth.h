#pragma once

#include "KyrFeatureRecognitionBridge.h"
#include "KyrGeoFactory.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"

// The depth measure of the feature library, which this library does not hold: a stand-in that
// answers 1.0 (the height of a unit cube's candidates along their axis) while it lives.
class KyrTestStandInDepth : public KyrFeatureRecognitionBridge {
 public:
  KyrTestStandInDepth() { _Bridge = this; }

 protected:
  double DoHoleDepth(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*, const KyrMathLine& axis,
                     const KyrMathPoint& point, KyrMathPoint& end) override {
    end = point + axis.GetDirection().GetVector();
    return 1.0;
  }
  void DoBodyExtrema(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*, const KyrMathDirection&,
                     const KyrMathPoint&, double&, double&) override {}
};
