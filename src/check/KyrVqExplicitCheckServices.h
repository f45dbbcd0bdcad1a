#pragma once

#include "KyrExplicitCheckTypes.h"
#include "KyrListTypes.h"
#include "KyrListValOf.h"
#include "KyrRawColl.h"
#include "KyrUnicodeString.h"

class KyrGeoFactory;
class KyrOrxHashTable;
class KyrOrxHashTableWithAssoc;
class KyrOrxObject;
class KyrVqHashTab_CurveWithListOfIdxArcAndLength;
class KyrVq_CHECKUP;

/// The explicit-check services: the name tables of the anomalies, their parameter labels and
/// their value types, the lists of specific anomalies, and the checks that the explicit phase of
/// the linked-objects check calls (KyrVqExplicitCheckServices_Checks.cpp).
class KyrVqExplicitCheckServices {
 public:
  // Names.cpp
  /// Fills, on its first call only, the list of the anomalies that are both specific and reported
  /// by the check-up, the list of the specific anomalies and the names of the check-up's internal
  /// events; later calls do nothing.
  static void InitStaticParameters();
  /// Appends the 67 specific anomaly numbers, in their order, to `list` (building the lists
  /// first when needed).
  static void GetListOfSpecificAnomalies(KyrRawCollint& list);
  /// Whether `number` is one of the specific anomalies that the check-up also reports (7, 67 to
  /// 79, 81 to 88, 90 to 117); false while the lists are not built.
  static bool IsSpecificAndInternalAnomaly(const KyrOrxExplicitCheckAnomaly& number);
  /// The name text of the anomaly `number` (taken as unsigned): "InternalAnomalies",
  /// "AllSpecificAnomalies", the class's name text, or "UnknownAnomaly". Never null.
  static const char* KyrOrxExplicitCheckAnomaly_FromLabelToString(KyrOrxExplicitCheckAnomaly number);
  /// The anomaly number whose name text is `text`; 0 for a name of the check-up's internal
  /// events; 9999 for any other text.
  static KyrOrxExplicitCheckAnomaly KyrOrxExplicitCheckAnomaly_FromStringToLabel(
      const KyrUnicodeString& text);
  /// The name under which an anomaly that the check-up also reports is given to the caller when
  /// it is selected: its name text.
  static const char* KyrExplicitLabelParameter_InternalAndSpecificAnomaly_FromLabelToString(
      KyrOrxExplicitCheckAnomaly number);
  /// The name text of the parameter label `label` (1 to 75), "Unknown_Label" for 27, 32, 58,
  /// 59 and any other value. Never null.
  static const char* KyrExplicitLabelParameter_FromLabelToString(KyrExplicitLabelParameter label);
  /// The name of the value type `type` (0 "Unknown" to 104), null outside the table.
  static const char* GetTypeOfValueInStr(KyrVqExplicitCheckValueType type);
  /// Whether the environment switch "KyrExplicitCheck_DiscontinuityGxOldBehavior" is set (read
  /// once): the edge and face discontinuity checks then take their parameters.
  static bool Is_KyrExplicitCheck_DiscontinuityGxOldBehavior();

  // Checks.cpp: each check records the anomalies it finds on `object` in `checkup` (a
  // KyrVqReport whose values are written with "%le"); a check raises a platform error on an
  // internal failure. `context` is the table of the context bodies' objects (may be empty).
  using Object = KyrOrxObject*;
  using CheckUp = KyrVq_CHECKUP&;
  using Tables = KyrOrxHashTableWithAssoc* const*;
  /// The vertex's points lie further apart than `tolerance`.
  static void CheckVertex_GapXYZ(Object object, CheckUp checkup, KyrOrxHashTable* context, double tolerance);
  static void CheckEdge_GapXYZ(Object object, CheckUp checkup, KyrOrxHashTable* context, double tolerance);
  /// The edge is shorter than `minLength` (or, with `maxLength` above it, longer than
  /// `maxLength`); records the limits and the length, as a warning.
  static void CheckEdge_LengthDegenerated(Object object, CheckUp checkup, KyrOrxHashTable* context,
                                          double minLength, double maxLength);
  static void CheckEdge_ArcLengthDegenerated(Object object, CheckUp checkup, KyrOrxHashTable* context,
                                             double minLength, double maxLength, bool refOnly,
                                             KyrVqHashTab_CurveWithListOfIdxArcAndLength* arcs);
  static void CheckEdge_HighNbArcs(Object object, CheckUp checkup, int limit);
  static void CheckEdge_HighPolynomialDegree(Object object, CheckUp checkup, int limit);
  static void CheckEdge_KnotsInSideRange(Object object, CheckUp checkup, double min, double max);
  static void CheckFace_KnotsInSideRange(Object object, CheckUp checkup, double min, double max);
  static void CheckEdge_DiscontinuityGx(Object object, CheckUp checkup, bool g0, bool g1, bool g2);
  static void CheckEdge_DiscontinuityGx(Object object, CheckUp checkup, int mask, double g0Gap,
                                        double g1Max, double g1Min, double g2Max, double g2Min,
                                        double g2Infinite);
  static void CheckEdgeDomain_DiscontinuityGx(Object object, CheckUp checkup, int mask, double g0Gap,
                                              double g1Max, double g1Min, double g2Max,
                                              double g2Min, double g2Infinite);
  static void CheckShell_DiscontinuityGx(Object object, CheckUp checkup, int mask, double g0Gap,
                                         int g0Samples, double g1Max, double g1Min, int g1Samples,
                                         int g1Mode, double g2Max, double g2Min, double g2Infinite,
                                         int g2Samples);
  static void CheckFace_DiscontinuityGx(Object object, CheckUp checkup, bool g0, bool g1, bool g2);
  static void CheckFace_DiscontinuityGx(Object object, CheckUp checkup, int mask, double g0Gap,
                                        int g0Samples, double g1Max, double g1Min, int g1Samples,
                                        int g1Flag, double g2Max, double g2Min, double g2Infinite,
                                        int g2Samples);
  static void CheckEdge_LinearEdgeCurveWithOverSizedPolDeg(Object object, CheckUp checkup, double tolerance);
  static void CheckEdge_NulCurvatureRadius(Object object, CheckUp checkup, double radius);
  static void CheckBody_InnerIntersectionBetweenFaces(Object object, CheckUp checkup, double tolerance);
  static void CheckEdge_ConfusedExtremities(Object object, double tolerance, CheckUp checkup);
  static void CheckEdgeDomain_SharpAngleOnAdjacentEdges(Object object, double angle, CheckUp checkup);
  static void CheckFace_PlanarSurfaceWithOverSizedPolDeg(Object object, double tolerance, CheckUp checkup);
  static void CheckEdge_WavyPlanarCurve(Object object, CheckUp checkup, int nbArcs, int nbInflections,
                                        double radius);
  static void CheckEdge_WithAnalyticalOrProceduralCurve(Object object, CheckUp checkup);
  static void CheckEdgeDomain_AutoIntersection(Object object, CheckUp checkup);
  static void CheckEdgeDomain_MatterSideInvalid(Object object, CheckUp checkup);
  static void CheckEdgeDomain_InconsistentEdgeOrientation(Object object, CheckUp checkup);
  static void CheckFace_IsoDegenerescence(Object object, CheckUp checkup);
  static void CheckFace_Twisted(Object object, CheckUp checkup);
  static void CheckFace_WithAnalyticalOrProceduralSurface(Object object, CheckUp checkup);
  static void CheckFace_Closed(Object object, CheckUp checkup);
  static void CheckFace_InconsistentOrientationOnSurface(Object object, CheckUp checkup);
  static void CheckVolume_InnerShellOutsideOuterShell(Object object, CheckUp checkup);
  /// The volume has more than one shell; records a warning on the volume.
  static void CheckVolume_WithInnerShell(Object object, CheckUp checkup);
  static void CheckShell_AdjacentFacesInconsistentOrientation(Object object, CheckUp checkup);
  static void CheckBody_MixedConvexityEdges(Object object, CheckUp checkup);
  static void CheckPOEC_GapXYZ(Object object, CheckUp checkup);
  static void CheckEdgeDomain_LengthDegenerated(Object object, CheckUp checkup, double min, double max);
  static void CheckFace_AreaDegenerated(Object object, CheckUp checkup, double min, double max);
  static void CheckFace_BigCurvatureRadius(Object object, CheckUp checkup, double radius, double normal);
  static void CheckFace_PatchSurfaceUndefinedNormal(Object object, CheckUp checkup, double normal,
                                                    double boundary);
  static void CheckFace_PositionOfLoops(Object object, CheckUp checkup, short mode);
  static void CheckFace_NulCurvatureRadius(Object object, CheckUp checkup, double radius, bool onlyArea);
  static void CheckFace_HighNbPatches(Object object, CheckUp checkup, int n, int nDir);
  static void CheckFace_HighPolynomialDegree(Object object, CheckUp checkup, int degree, bool canonical);
  static void CheckFace_SurfaceWithHighNumberOfCtrlPoints(Object object, int n, int nDir, CheckUp checkup);
  static void CheckFace_PatchAreaDegenerated(Object object, CheckUp checkup, double min, double max,
                                             int measure, bool narrow);
  static void CheckFace_PatchLengthDegenerated(Object object, CheckUp checkup, double min, double denom,
                                               bool ratio);
  static void CheckFace_DegeneratedBoundaryPatchLength(Object object, CheckUp checkup, double min,
                                                       double max, double onlyBoundary);
  static void CheckFace_PatchSurfaceSharpnessAngle(Object object, CheckUp checkup, double minCorner,
                                                   double maxCorner, double minPseudo,
                                                   double maxPseudo, double minBoundary, bool onlyArea);
  static void CheckFace_Folded(Object object, CheckUp checkup, double angle, int n, int nAdjacent,
                               bool neighbours, bool onlyBoundaries, bool onLimits);
  static void CheckFace_WavySurface(Object object, CheckUp checkup, int n, bool onArc, double radius);
  static void CheckLump_VolumeDegenerated(Object object, CheckUp checkup, double min, double max,
                                          bool lengthBB, bool areaBB, bool volumeBB, double dimBB,
                                          bool perVolume);
  static void CheckShell_ConfusedFreeEdges(Object object, CheckUp checkup, double tolerance, int n,
                                           bool g1, double angle, bool narrow, bool partlyNarrow);
  static void CheckBody_NonManifoldEdges(Object object, CheckUp checkup, KyrOrxHashTableWithAssoc* linked);
  static void CheckBody_VertexOverBounded(Object object, CheckUp checkup, int n,
                                          KyrOrxHashTableWithAssoc* linked);
  static void CheckBody_MultiDomains(Object object, CheckUp checkup, bool wire, bool skin, bool solid);
  static void CheckBody_EmbeddedFaces(Object object, CheckUp checkup, double tolerance, int n, bool partial);
  static void CheckSetOfBody_EmbeddedWireBodies(const KyrListPtrKyrBody& bodies, CheckUp checkup,
                                                double tolerance, int n, bool partial);
  static void CheckSetOfBody_EmbeddedSkinBodies(const KyrListPtrKyrBody& bodies, CheckUp checkup,
                                                double tolerance, bool partial, bool inner, int n);
  static void CheckSetOfBody_EmbeddedSolidBodies(const KyrListPtrKyrBody& bodies, CheckUp checkup,
                                                 double tolerance, bool partial, bool inner, int n);
  static void CheckSurface_MultiFaces(Object object, CheckUp checkup, int nbListed, Tables tables);
  static void CheckSurface_SelfIntersection(Object object, CheckUp checkup, int nbListed, Tables tables);
  static void CheckFactory_SurfaceWithUnusedPatches(KyrGeoFactory* factory, CheckUp checkup);

  /// The names of the check-up's internal events.
  static KyrListValKyrUnicodeString _ListOfInternalAnomalies;
  /// The anomaly numbers that are both specific and internal, and the specific ones.
  static KyrRawCollint _ListOfSpecificAndInternalAnomaly;
  static KyrRawCollint _ListOfSpecificAnomaly;
};
