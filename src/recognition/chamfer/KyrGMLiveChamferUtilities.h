#pragma once

#include "KyrBoneChamfer.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrChamferTool;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrGMLiveChamferRibbonPiece;
class KyrGMSpecInfra;
class KyrLiveBody;
class KyrRawColldouble;
class KyrRecognizerContext;
class KyrSoftwareConfiguration;
class KyrSurface;
class KyrTolerance;

/// Utilities of the live chamfers: the value rules (tool types and values, chords, validity,
/// scaling, distances and target values of a bone chamfer), the recognition of chamfer pieces
/// and the geometric questions about a chamfer and its supports.
///
/// Three codings of a chamfer's kind meet here: the chamfer tool type (3 two lengths, 4 length
/// and angle, 7 chord length and angle, 31 two lengths of an approximate chamfer; angles in
/// radians), the recognition type of a chamfer piece (0, 2, 6, 8 for those four; angles in
/// degrees) and the live type of a bone chamfer (KyrLiveTypeChamfer).
///
/// An instance lives on a software configuration (a reference held) and answers the questions
/// about the cell manifolds around a bone chamfer.
class KyrGMLiveChamferUtilities {
 public:
  explicit KyrGMLiveChamferUtilities(KyrSoftwareConfiguration* configuration);
  KyrGMLiveChamferUtilities(const KyrGMLiveChamferUtilities&) = delete;
  KyrGMLiveChamferUtilities& operator=(const KyrGMLiveChamferUtilities&) = delete;
  virtual ~KyrGMLiveChamferUtilities();

  // Values.

  /// Converts in place a tool type and values to a recognition type and values (angles to
  /// degrees); E_FAIL with nothing changed for another tool type.
  static long GetAdaptedChamferValues(int& type, double& first, double& second);
  /// The same into separate outputs (type 0 and the values copied first), the angle in degrees
  /// also reduced below a full turn; E_FAIL for another tool type.
  static long GetAdaptedChamferValues(int toolType, double first, double second, short& type,
                                      double& adaptedFirst, double& adaptedSecond);
  /// The square of the chord of a chamfer of recognition type `type`; false for another type.
  static bool CalculateChord(short type, double first, double second, double& chord);
  /// S_OK when the recognised values lie within the resolution and `maxLength` (lengths) or
  /// between the sharp angle and 45 degrees (angles) of `tolerance`; E_FAIL otherwise.
  static long ValidChamferValues(short type, double first, double second, double maxLength,
                                 double unused1, double unused2, const KyrTolerance& tolerance);
  /// Multiplies by `ratio` the values that `type` makes distances: the left value for the kinds
  /// 0, 2, 3, 5, 6 and 7, the right value for the kinds 0, 4 and 8; the kind 1 and any other
  /// value change nothing.
  static void ScalingOnChamferValues(double& left, double& right, KyrLiveTypeChamfer type,
                                     double ratio);
  /// For convexity 1 the smallest absolute angle, for -1 a full turn less it; otherwise, and
  /// for no angle, `angle` is left.
  static void GetMinAngleValue(short convexity, const KyrRawColldouble& angles, double& angle);

  /// The left distance of `bone` after the changes that operator `operatorNumber` records in
  /// `infra`: S_OK, S_FALSE for a kind without left length, E_FAIL for a null bone. A null
  /// `infra` is an internal-data error.
  static long GetChamferLeftDistance(KyrBoneChamfer* bone, double& distance, int operatorNumber,
                                     KyrGMSpecInfra* infra);
  /// The right distance, as GetChamferLeftDistance (kinds 0, 4 and 8 have one).
  static long GetChamferRightDistance(KyrBoneChamfer* bone, double& distance, int operatorNumber,
                                      KyrGMSpecInfra* infra);
  /// The larger distance of the two that exist; S_FALSE when none exists or it lies below the
  /// resolution.
  static long GetChamferMaxDistance(KyrBoneChamfer* bone, double& distance, int operatorNumber,
                                    KyrGMSpecInfra* infra);
  /// The bone's values and kind with the changed parameters of `parameters` declared on it
  /// applied (keys 7 and 9 the left value, 8, 10 and 21 the right value, 11 the kind, 30 the
  /// flag); nothing written for a null bone.
  static void GetTargetChamferValues(KyrBoneChamfer* bone, double& left, double& right,
                                     KyrLiveTypeChamfer& type, bool& flag,
                                     const KyrListPtrKyrManifoldParameter& parameters);
  /// The same with the changed parameters of operator `operatorNumber` in `infra` (a null
  /// `infra` is an internal-data error).
  static void GetTargetChamferValues(KyrBoneChamfer* bone, double& left, double& right,
                                     KyrLiveTypeChamfer& type, bool& flag, int operatorNumber,
                                     KyrGMSpecInfra* infra);

  // Recognition of pieces.

  /// One geometric piece per face of `faces` that the surface recognizer takes for a chamfer
  /// between the template's supports, appended to `seeds` (owned by the list), with the
  /// recognised values adapted to the type asked: kOk, or kFail when a face's preparation fails,
  /// the type has no recognition type or the values are not valid chamfer values.
  static long GetChamferPieces(KyrBody* body, KyrSoftwareConfiguration* configuration,
                               KyrGeoFactory* factory, KyrRecognizerContext* context,
                               int toolType, const KyrListPtrKyrFace& faces, double tolerance1,
                               double tolerance2, KyrGMLiveChamferRibbonPiece* templatePiece,
                               KyrListPtrKyrDRepSeed& seeds, bool reverse);
  /// The same under a driving chamfer tool, whose values the pieces take.
  static long GetDrivenChamferPieces(KyrBody* body, KyrSoftwareConfiguration* configuration,
                                     KyrGeoFactory* factory, const KyrChamferTool* tool,
                                     const KyrListPtrKyrFace& faces, double tolerance1,
                                     double tolerance2, KyrListPtrKyrDRepSeed& seeds,
                                     const KyrListPtrKyrFace& supports1,
                                     const KyrListPtrKyrFace& supports2,
                                     KyrRecognizerContext* context,
                                     KyrGMLiveChamferRibbonPiece* templatePiece, bool reverse);
  /// Logical (untwist) pieces on candidate faces lying between two pieces of equal values.
  static void AddUntwistPieces(KyrSoftwareConfiguration* configuration, KyrBody* body,
                               const KyrTolerance& tolerance, const KyrListPtrKyrFace& chamferFaces,
                               const KyrListPtrKyrFace& candidates, KyrListPtrKyrDRepSeed& seeds);
  /// The average chord of a chamfer from the p-curves and edges of its two sides; -1 when
  /// none can be measured.
  static double ComputeAvgChord(KyrBody* body, KyrSoftwareConfiguration* configuration,
                                const KyrListPtrKyrPCurve pcurves[2],
                                const KyrListPtrKyrCrvLimits limits[2],
                                const KyrListPtrKyrEdge edges[2]);

  // Geometry.

  /// The angles of `edge` between `faces[0]` and `faces[1]` over 5 samples, within half a
  /// degree: `angles1` the smallest, largest and mean angle, `angles2` their parameters.
  static void AdvancedAngleComputation(KyrEdge* edge, KyrFace* const faces[2], unsigned char flag,
                                       KyrRawColldouble& angles1, KyrRawColldouble& angles2);
  /// The convexity common to the sharp edges where the chamfer faces meet the supports of each
  /// side, 0 when an edge is not sharp, two convexities differ or a side has no support.
  static short GetChamferBoneConvexity(KyrSoftwareConfiguration* configuration,
                                       KyrBoneChamfer& chamfer, KyrBody& body);
  /// The same on the chamfer faces and the supports of side 1 and side 2 (one may be empty).
  static short GetChamferBoneConvexity(KyrSoftwareConfiguration* configuration,
                                       const KyrListPtrKyrFace& faces,
                                       const KyrListPtrKyrFace supports[2], KyrBody* body);
  /// The same over every support face meeting a chamfer face, with the solid angles of the two
  /// sides (set, with `known`, only when both sides gave angles).
  static short GetChamferBoneConvexityAndAngle(KyrSoftwareConfiguration* configuration,
                                               const KyrListPtrKyrFace& faces,
                                               const KyrListPtrKyrFace supports[2], KyrBody* body,
                                               bool& known, double& angle1, double& angle2);
  /// The support faces of `face` found by the two support surfaces, its neighbours, smooth
  /// neighbours and end edges.
  static void GetSupportFacesFromSuppSurf(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                          KyrFace* face, KyrSurface* const surfaces[2],
                                          KyrListPtrKyrFace supports[2],
                                          KyrListPtrKyrFace& neighbours,
                                          KyrListPtrKyrFace& smoothNeighbours,
                                          KyrListPtrKyrEdge& endEdges1,
                                          KyrListPtrKyrEdge& endEdges2);
  /// Appends to `skins` (the caller deletes them) the smooth skins of `faces`, each single-face
  /// skin of an untwist piece of `seeds` merged with the two skins it joins; nothing with fewer
  /// than three skins or no such piece.
  static void GetSmoothSkins(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                             KyrListPtrKyrFace& faces, KyrBody* body,
                             const KyrListPtrKyrDRepSeed& seeds,
                             KyrListPtrListPOfKyrFace& skins);

  /// Empties `manifolds`, then gives the cell manifolds connected to the bone's that are in
  /// neither support, each once; the live body's answer.
  long GetChamferBoneAdjacentCellManifolds(KyrLiveBody* liveBody, KyrBoneChamfer* bone,
                                           KyrListPtrKyrCellManifold& manifolds);
  /// Empties `manifolds`, then gives the adjacent cell manifolds meeting one of the bone's with
  /// a sharp frontier; S_OK.
  long GetChamferBoneRelimitingCellManifolds(KyrLiveBody* liveBody, KyrBoneChamfer* bone,
                                             KyrListPtrKyrCellManifold& manifolds);

 private:
  KyrSoftwareConfiguration* configuration_;
};
