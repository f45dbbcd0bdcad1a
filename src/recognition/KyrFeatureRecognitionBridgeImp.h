#pragma once

#include "KyrFeatureRecognitionBridge.h"

class KyrMathVector;

/// The measurements behind `KyrFeatureRecognitionBridge`, registered as the initialisation
/// function "KyrFeatureRecognitionBridgeImp_INIT" of "KyrTopologicalOperators": the extent of a
/// body along a direction, read on its vertices and along the edges that bound its faces.
class KyrFeatureRecognitionBridgeImp : public KyrFeatureRecognitionBridge {
 public:
  /// Sets itself as the single bridge.
  KyrFeatureRecognitionBridgeImp();

  /// Makes the single implementation when there is none yet.
  static void Initialise();

  /// The smallest and largest values of (P - origin) . direction over the points P of `body`'s
  /// vertices and edges; false, the outputs untouched, when the body has no point to measure.
  static bool Extent(KyrBody* body, const KyrMathVector& direction, const KyrMathPoint& origin,
                     double& minimum, double& maximum);

 protected:
  /// The extent of `body` along `axis` (largest minus smallest position on the line), with in
  /// `end` the point of the line where it starts; 0.0 with `end` untouched when nothing is
  /// measured.
  double DoHoleDepth(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                     KyrBody* body, const KyrMathLine& axis, const KyrMathPoint& point,
                     KyrMathPoint& end) override;
  /// The extent of `body` along `direction` from `origin`; the outputs untouched when nothing is
  /// measured.
  void DoBodyExtrema(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                     KyrBody* body, const KyrMathDirection& direction, const KyrMathPoint& origin,
                     double& minimum, double& maximum) override;
};
