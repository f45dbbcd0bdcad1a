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

  // Checks.cpp, EdgeChecks.cpp, DomainChecks.cpp, FaceChecks.cpp, ShellChecks.cpp (their
  // measures in KyrVqExplicitCheckGeometry.h): each check records the anomalies it finds on `object` in `checkup` (a
  // KyrVqReport whose values are written with "%le"); a check raises a platform error on an
  // internal failure. `context` is the table of the context bodies' objects (may be empty).
  using Object = KyrOrxObject*;
  using CheckUp = KyrVq_CHECKUP&;
  using Tables = KyrOrxHashTableWithAssoc* const*;
  /// The vertex's points lie further apart than `tolerance`.
  static void CheckVertex_GapXYZ(Object object, CheckUp checkup, KyrOrxHashTable* context, double tolerance);
  /// The curves of the edge stray farther than `tolerance` from its edge curve along it.
  static void CheckEdge_GapXYZ(Object object, CheckUp checkup, KyrOrxHashTable* context, double tolerance);
  /// The edge is shorter than `minLength` (or, with `maxLength` above it, longer than
  /// `maxLength`); records the limits and the length, as a warning.
  static void CheckEdge_LengthDegenerated(Object object, CheckUp checkup, KyrOrxHashTable* context,
                                          double minLength, double maxLength);
  /// The arcs of the edge's curves (all, or the reference curve only) shorter than the minimum or
  /// longer than a maximum set above it; the lengths are kept per curve in `arcs`.
  static void CheckEdge_ArcLengthDegenerated(Object object, CheckUp checkup, KyrOrxHashTable* context,
                                             double minLength, double maxLength, bool refOnly,
                                             KyrVqHashTab_CurveWithListOfIdxArcAndLength* arcs);
  /// The edge's curves have more arcs than `limit`.
  static void CheckEdge_HighNbArcs(Object object, CheckUp checkup, int limit);
  /// The edge's curves have a higher degree than `limit`.
  static void CheckEdge_HighPolynomialDegree(Object object, CheckUp checkup, int limit);
  /// Two consecutive knots of the edge's curves whose gap lies in [min, max].
  static void CheckEdge_KnotsInSideRange(Object object, CheckUp checkup, double min, double max);
  /// Two consecutive knots of the face's surface (its patch limits) whose gap lies in [min, max].
  static void CheckFace_KnotsInSideRange(Object object, CheckUp checkup, double min, double max);
  /// Position, tangent or curvature breaks inside the edge's curves (those asked).
  static void CheckEdge_DiscontinuityGx(Object object, CheckUp checkup, bool g0, bool g1, bool g2);
  /// The same with the thresholds (the form of the old-behaviour switch).
  static void CheckEdge_DiscontinuityGx(Object object, CheckUp checkup, int mask, double g0Gap,
                                        double g1Max, double g1Min, double g2Max, double g2Min,
                                        double g2Infinite);
  /// The joints of the domain's consecutive edges that break position (mask bit 0), tangent (bit 1)
  /// or curvature (bit 2) continuity.
  static void CheckEdgeDomain_DiscontinuityGx(Object object, CheckUp checkup, int mask, double g0Gap,
                                              double g1Max, double g1Min, double g2Max,
                                              double g2Min, double g2Infinite);
  /// The edges of the shell across which its faces break position, normal or curvature continuity
  /// (mask bits 0 to 2).
  static void CheckShell_DiscontinuityGx(Object object, CheckUp checkup, int mask, double g0Gap,
                                         int g0Samples, double g1Max, double g1Min, int g1Samples,
                                         int g1Mode, double g2Max, double g2Min, double g2Infinite,
                                         int g2Samples);
  /// Position, tangent or curvature breaks of the surface inside the face (those asked).
  static void CheckFace_DiscontinuityGx(Object object, CheckUp checkup, bool g0, bool g1, bool g2);
  /// The same with the thresholds (the form of the old-behaviour switch).
  static void CheckFace_DiscontinuityGx(Object object, CheckUp checkup, int mask, double g0Gap,
                                        int g0Samples, double g1Max, double g1Min, int g1Samples,
                                        int g1Flag, double g2Max, double g2Min, double g2Infinite,
                                        int g2Samples);
  /// A straight edge (within `tolerance` of its chord) carried by a curve of degree above 1.
  static void CheckEdge_LinearEdgeCurveWithOverSizedPolDeg(Object object, CheckUp checkup, double tolerance);
  /// The edge bends with a curvature radius below `radius`.
  static void CheckEdge_NulCurvatureRadius(Object object, CheckUp checkup, double radius);
  /// Faces of the body that go through one another inside their boundaries.
  static void CheckBody_InnerIntersectionBetweenFaces(Object object, CheckUp checkup, double tolerance);
  /// The ends of the edge lie within `tolerance` of one another.
  static void CheckEdge_ConfusedExtremities(Object object, double tolerance, CheckUp checkup);
  /// Consecutive edges of the domain that meet at an angle below `angle` (degrees).
  static void CheckEdgeDomain_SharpAngleOnAdjacentEdges(Object object, double angle, CheckUp checkup);
  /// A flat surface (within `tolerance`) of degree above 1.
  static void CheckFace_PlanarSurfaceWithOverSizedPolDeg(Object object, double tolerance, CheckUp checkup);
  /// A planar edge curve with more inflection points than `nbInflections`.
  static void CheckEdge_WavyPlanarCurve(Object object, CheckUp checkup, int nbArcs, int nbInflections,
                                        double radius);
  /// The edge is carried by analytical (1), procedural (2) or both kinds (3) of curves.
  static void CheckEdge_WithAnalyticalOrProceduralCurve(Object object, CheckUp checkup);
  /// Two edges of the domain that are not consecutive meet.
  static void CheckEdgeDomain_AutoIntersection(Object object, CheckUp checkup);
  /// A loop that turns the wrong way around the matter of its face.
  static void CheckEdgeDomain_MatterSideInvalid(Object object, CheckUp checkup);
  /// An edge of the domain that runs against it.
  static void CheckEdgeDomain_InconsistentEdgeOrientation(Object object, CheckUp checkup);
  /// A side of the face's limits along which the surface is drawn into a point or a line.
  static void CheckFace_IsoDegenerescence(Object object, CheckUp checkup);
  /// The surface's normal turns over inside the face's limits.
  static void CheckFace_Twisted(Object object, CheckUp checkup);
  /// The face lies on an analytical (1) or a procedural (2) surface.
  static void CheckFace_WithAnalyticalOrProceduralSurface(Object object, CheckUp checkup);
  /// The face closes on itself across an edge that bounds it twice at two places.
  static void CheckFace_Closed(Object object, CheckUp checkup);
  /// The face's loops put its matter on the side of its surface opposite to its orientation.
  static void CheckFace_InconsistentOrientationOnSurface(Object object, CheckUp checkup);
  /// An inner shell of the volume that does not lie within its outer shell.
  static void CheckVolume_InnerShellOutsideOuterShell(Object object, CheckUp checkup);
  /// The volume has more than one shell; records a warning on the volume.
  static void CheckVolume_WithInnerShell(Object object, CheckUp checkup);
  /// Two faces of the shell that run a shared edge the same way.
  static void CheckShell_AdjacentFacesInconsistentOrientation(Object object, CheckUp checkup);
  /// Edges of the body whose faces fold to both sides along them.
  static void CheckBody_MixedConvexityEdges(Object object, CheckUp checkup);
  /// The places of the point on edge curve lie farther apart than 100 resolutions.
  static void CheckPOEC_GapXYZ(Object object, CheckUp checkup);
  /// The domain is shorter than `min` (or longer than a `max` set above it).
  static void CheckEdgeDomain_LengthDegenerated(Object object, CheckUp checkup, double min, double max);
  /// The face's area lies below `min` (or above a `max` set above it).
  static void CheckFace_AreaDegenerated(Object object, CheckUp checkup, double min, double max);
  /// A curved face whose curvature radius is above `radius` everywhere.
  static void CheckFace_BigCurvatureRadius(Object object, CheckUp checkup, double radius, double normal);
  /// Points of the face's patches where the normal is shorter than `normal`.
  static void CheckFace_PatchSurfaceUndefinedNormal(Object object, CheckUp checkup, double normal,
                                                    double boundary);
  /// Inner loops outside the outer loop (mode 0), loops that cross (1), or both (2).
  static void CheckFace_PositionOfLoops(Object object, CheckUp checkup, short mode);
  /// Points of the face (or of its limits) where the surface bends with a radius below `radius`.
  static void CheckFace_NulCurvatureRadius(Object object, CheckUp checkup, double radius, bool onlyArea);
  /// The surface has more patches than `n`, or more than `nDir` in one direction.
  static void CheckFace_HighNbPatches(Object object, CheckUp checkup, int n, int nDir);
  /// The surface has a higher degree than `degree` (canonical surfaces only with `canonical`).
  static void CheckFace_HighPolynomialDegree(Object object, CheckUp checkup, int degree, bool canonical);
  /// The surface has more control points than `n`, or more than `nDir` in one direction.
  static void CheckFace_SurfaceWithHighNumberOfCtrlPoints(Object object, int n, int nDir, CheckUp checkup);
  /// Patches of the surface of degenerated area or length.
  static void CheckFace_PatchAreaDegenerated(Object object, CheckUp checkup, double min, double max,
                                             int measure, bool narrow);
  /// Patches of the surface of degenerated length.
  static void CheckFace_PatchLengthDegenerated(Object object, CheckUp checkup, double min, double denom,
                                               bool ratio);
  /// Narrow patches of the surface.
  static void CheckFace_DegeneratedBoundaryPatchLength(Object object, CheckUp checkup, double min,
                                                       double max, double onlyBoundary);
  /// Patches of the surface with too sharp corners.
  static void CheckFace_PatchSurfaceSharpnessAngle(Object object, CheckUp checkup, double minCorner,
                                                   double maxCorner, double minPseudo,
                                                   double maxPseudo, double minBoundary, bool onlyArea);
  /// The surface folds over inside the face.
  static void CheckFace_Folded(Object object, CheckUp checkup, double angle, int n, int nAdjacent,
                               bool neighbours, bool onlyBoundaries, bool onLimits);
  /// The surface's isos have more inflection points than `n`.
  static void CheckFace_WavySurface(Object object, CheckUp checkup, int n, bool onArc, double radius);
  /// The lump's volume lies below `min` (or above a `max` set above it).
  static void CheckLump_VolumeDegenerated(Object object, CheckUp checkup, double min, double max,
                                          bool lengthBB, bool areaBB, bool volumeBB, double dimBB,
                                          bool perVolume);
  /// Free edges of the shell that lie on one another within `tolerance`.
  static void CheckShell_ConfusedFreeEdges(Object object, CheckUp checkup, double tolerance, int n,
                                           bool g1, double angle, bool narrow, bool partlyNarrow);
  /// Edges of the body used by more than two faces.
  static void CheckBody_NonManifoldEdges(Object object, CheckUp checkup, KyrOrxHashTableWithAssoc* linked);
  /// Vertices of the body that bound more than `n` edges.
  static void CheckBody_VertexOverBounded(Object object, CheckUp checkup, int n,
                                          KyrOrxHashTableWithAssoc* linked);
  /// The body has several domains of a kind asked for.
  static void CheckBody_MultiDomains(Object object, CheckUp checkup, bool wire, bool skin, bool solid);
  /// Faces of the body lying on one another (partly only with `partial`).
  static void CheckBody_EmbeddedFaces(Object object, CheckUp checkup, double tolerance, int n, bool partial);
  /// Wire bodies of the list lying on one another (partly only with `partial`).
  static void CheckSetOfBody_EmbeddedWireBodies(const KyrListPtrKyrBody& bodies, CheckUp checkup,
                                                double tolerance, int n, bool partial);
  /// Skin bodies of the list lying on one another (partly only with `partial`).
  static void CheckSetOfBody_EmbeddedSkinBodies(const KyrListPtrKyrBody& bodies, CheckUp checkup,
                                                double tolerance, bool partial, bool inner, int n);
  /// Solid bodies of the list lying on one another (partly only with `partial`).
  static void CheckSetOfBody_EmbeddedSolidBodies(const KyrListPtrKyrBody& bodies, CheckUp checkup,
                                                 double tolerance, bool partial, bool inner, int n);
  /// The surface carries several faces of the listed objects.
  static void CheckSurface_MultiFaces(Object object, CheckUp checkup, int nbListed, Tables tables);
  /// The surface meets itself.
  static void CheckSurface_SelfIntersection(Object object, CheckUp checkup, int nbListed, Tables tables);
  /// Patches of the surfaces of the factory's faces that no face reaches.
  static void CheckFactory_SurfaceWithUnusedPatches(KyrGeoFactory* factory, CheckUp checkup);

  /// The names of the check-up's internal events.
  static KyrListValKyrUnicodeString _ListOfInternalAnomalies;
  /// The anomaly numbers that are both specific and internal, and the specific ones.
  static KyrRawCollint _ListOfSpecificAndInternalAnomaly;
  static KyrRawCollint _ListOfSpecificAnomaly;
};
