#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrRawCollint;
class KyrUnicodeString;

/// Debug measures of an operator's bodies (static members only): G0 gaps, G1 angles, micro edges
/// and faces, cracks, border edges and the slopes of a moved point set. Each check writes a
/// summary on the standard trace output, may add a line to a report output, and gathers the
/// faulty cells into a red debug body named after the check. The bodies looked at are not
/// changed. A missing body or factory where one is needed is the invalid-internal-data error.
class KyrtfoUtilDebugCheck {
 public:
  KyrtfoUtilDebugCheck() = delete;

  /// The gaps and angles of the input and result bodies of an operator, on `report`.
  static void DetectMaxGapG0G1WithTrace(KyrExtTopOperator* extension, const KyrUnicodeString& name,
                                        KyrBody* input, KyrBody* result, KyrOrxOutput& report,
                                        double gapFactor, double maxAngle);
  /// The largest G0 gap and G1 angle of `body` (nothing for a null body).
  static void DetectMaxGapG0G1WithTrace(KyrBody* body, double& maxGap, double& maxAngleFound,
                                        double gapFactor, double maxAngle);
  /// Counts the edges shorter than the resolution times `factor` (distance between their
  /// extremities); `shortest` is -1 for a null body, else the shortest micro edge (the
  /// factory's length limit when none).
  static int DetectMicroEdge(KyrBody* body, double& shortest, KyrOrxOutput* report, double factor);
  /// Counts the faces of one loop of fewer than six edges thinner than the resolution times
  /// `factor`.
  static int DetectMicroFace(KyrBody* body, double& thinnest, KyrOrxOutput* report, double factor);
  /// The slopes of the move from `before` to `after` over every couple of points.
  static void DetectBigSlope(KyrBody* body, const KyrListValKyrMathPoint& before,
                             const KyrListValKyrMathPoint& after, KyrOrxOutput& report,
                             double threshold);
  /// The slope of the couple (i, j) (1-based): raises `maxSlope`, and collects both points and
  /// indices when the slope exceeds `threshold` or the couple is a thin area (points not
  /// neighbours, closer than 3.0, slope above 0.25, which writes a thin-area line).
  static void DetectBigSlopeForOneCouple(const KyrListValKyrMathPoint& before,
                                         const KyrListValKyrMathPoint& after, double& threshold,
                                         int i, int j, double& maxSlope,
                                         KyrListValKyrMathPoint& points, KyrRawCollint& indices);
  /// The number of free border edges that run side by side in pairs (two per crack).
  static int GetNumberOfCrackEdgesForDebug(KyrBody* body);

 private:
  friend class KyrtfoUtilDebugCheckTestAccess;  // the tests reach the private measures
  static double DetectMaxGapG0(KyrBody* body, bool trace, double gapFactor);
  static double DetectMaxAngleG1(KyrBody* body, bool trace, double maxAngle);
  static void CreateRedDebugBody(KyrGeoFactory* factory, const KyrListPtrKyrCell& cells,
                                 const char* name);
  static int GetNumberOfBorderEdgesForDebug(KyrBody* body, int expected);
};
