#pragma once

class KyrBody;
class KyrGeoFactory;
class KyrMathDirection;
class KyrMathLine;
class KyrMathPoint;
class KyrSoftwareConfiguration;

/// Two geometric measurements whose implementation lives in the library
/// "KyrTopologicalOperators": the extrema of a body along a direction and the depth of a hole
/// along a line. The implementation object, made by that library's initialisation function
/// "KyrFeatureRecognitionBridgeImp_INIT" (looked up once per process, at the first use), sets
/// itself as the single bridge. Without it the entries report a null pointer and answer neutral
/// values.
class KyrFeatureRecognitionBridge {
 public:
  virtual ~KyrFeatureRecognitionBridge();

  /// The depth along `axis` of the hole of `body` at `point`, its end in `end`; 0.0 without
  /// implementation.
  static double HoleDepth(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          KyrBody* body, const KyrMathLine& axis, const KyrMathPoint& point,
                          KyrMathPoint& end);
  /// The smallest and largest positions of `body` along `direction` measured from `origin`;
  /// the outputs are left untouched without implementation.
  static void BodyExtrema(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          KyrBody* body, const KyrMathDirection& direction,
                          const KyrMathPoint& origin, double& minimum, double& maximum);

 protected:
  /// Loads the implementation when that was not tried yet, then sets the single bridge to null,
  /// keeping the one it replaces; the implementation's constructor then sets it to itself. While
  /// it is the bridge, its destruction gives back the bridge it replaced.
  KyrFeatureRecognitionBridge();

  virtual double DoHoleDepth(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             KyrBody* body, const KyrMathLine& axis, const KyrMathPoint& point,
                             KyrMathPoint& end) = 0;
  virtual void DoBodyExtrema(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             KyrBody* body, const KyrMathDirection& direction,
                             const KyrMathPoint& origin, double& minimum, double& maximum) = 0;

  /// The single implementation object, null until the other library made it.
  static KyrFeatureRecognitionBridge* _Bridge;

 private:
  /// Loads the implementation once per process: a failed loading is not retried.
  static void Init();
  /// Whether the loading was attempted (a plain process-wide flag, without lock).
  static bool sLoadingAttempted;
  /// The bridge this object replaced when it was made, given back when it goes.
  KyrFeatureRecognitionBridge* replaced_ = nullptr;
};
