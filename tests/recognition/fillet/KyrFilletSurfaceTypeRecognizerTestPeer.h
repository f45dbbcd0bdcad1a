#pragma once

#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrListTypes.h"

class KyrCurve;
class KyrFilletSurface;
class KyrMathPlane;
class KyrMathPoint;
class KyrPCurve;
class KyrRawColldouble;
class KyrSurface;
class KyrGMLiveFilletRadiusData;
class KyrLaw;
class KyrOffsetSurface;

/// Reaches the private steps of the fillet surface-type recognizer from the tests.
class KyrFilletSurfaceTypeRecognizerTestPeer {
 public:
  /// The support faces of `face` (the offset form when `offset` is given).
  static long Supports(KyrFilletSurfaceTypeRecognizer& recognizer, KyrFace* face,
                       KyrFilletSurface* fillet, KyrOffsetSurface* offset, bool triTangent,
                       KyrListPtrKyrFace supports[2]) {
    return offset ? recognizer.ComputeOffsetSupportFaces(face, fillet, offset, triTangent, supports)
                  : recognizer.ComputeSupportFaces(face, fillet, triTangent, supports);
  }
  /// The logical tri-tangent recognition of `face`, without offset correction.
  static long TriTangency(KyrFilletSurfaceTypeRecognizer& recognizer, KyrFace* face, int direction,
                          KyrListPtrKyrFace supports[2], bool& triTangent, bool& constant,
                          bool& variable, double& angle, KyrGMLiveFilletRadiusData& radii) {
    return recognizer.RecognizeLogicalTriTangency(face, 0.0, direction, supports, triTangent,
                                                  constant, variable, 0.0, angle, radii);
  }
  /// The spine parameter where `spine` crosses `plane` nearest to `reference`.
  static long SpineCrossing(KyrFilletSurfaceTypeRecognizer& recognizer, KyrCurve* spine,
                            const KyrMathPlane& plane, const KyrMathPoint& reference,
                            double& parameter) {
    return recognizer.GetSpineCurveLimitParam(spine, plane, reference, parameter);
  }
  /// The two side lines of `face` for the parameter `index`.
  static long SideLines(KyrFilletSurfaceTypeRecognizer& recognizer, KyrFace* face, int index,
                        KyrPCurve*& line1, KyrPCurve*& line2) {
    return recognizer.ComputeSideLines(face, index, line1, line2);
  }
  /// The largest opening angle of `face` at `positions` across the parameter `index`.
  static long MaxOpeningAngle(KyrFilletSurfaceTypeRecognizer& recognizer, KyrFace* face,
                              KyrSurface* surface, int index, const KyrRawColldouble& positions,
                              double& angle) {
    return recognizer.GetMaxOpeningAngle(face, surface, index, positions, angle);
  }
  /// The radii at the two ends of `face`, with the offset correction `correction`.
  static long EndRadii(KyrFilletSurfaceTypeRecognizer& recognizer, KyrFace* face,
                       KyrFilletSurface* fillet, int direction, KyrCurve* spine,
                       const KyrLaw* radiusLaw, const KyrLaw* parameterLaw, double radii[2],
                       double correction = 0.0) {
    return recognizer.ComputeEndRadii(face, fillet, correction, direction, spine, radiusLaw,
                                      parameterLaw, radii);
  }
  /// The variable-radius analysis of `face`.
  static long Variable(KyrFilletSurfaceTypeRecognizer& recognizer, KyrFace* face,
                       KyrFilletSurface* fillet, KyrOffsetSurface* offset, double correction,
                       int direction, KyrGMLiveFilletRadiusData& radii, KyrCurve*& spine,
                       double& angle) {
    KyrListPtrKyrFace supports[2];
    return recognizer.AnalyzeVariableRadius(face, fillet, offset, supports, correction, direction,
                                            radii, spine, angle);
  }
};
