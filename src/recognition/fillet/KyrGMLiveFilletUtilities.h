#pragma once

#include "KyrBoneFillet.h"
#include "KyrGMLiveBoneUtilities.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrCrvParam;
class KyrEdge;
class KyrEdgeCurve;
class KyrIntersectionHVertex;
class KyrSurParam;
class KyrSurfaceRecognizer;
class KyrVertex;
class KyrDRepSeed;
class KyrGeoFactory;
class KyrDeclarativeManifold;
class KyrLiveBody;
class KyrRecognizerContext;
class KyrDeclarativeManifoldAgent;
class KyrDistanceHVertex;
class KyrHEdge;
class KyrHGeometry;
class KyrCell;
class KyrHVertex;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrRatioHVertex;
class KyrBoneFillet;
class KyrBoneManifold;
class KyrContextualManifold;
class KyrFace;
class KyrJointFillet;
class KyrGMSpecInfra;
class KyrShell;
class KyrSurface;
class KyrSoftwareConfiguration;

/// Utilities of the live fillets: the radius rules of bones and pieces (constancy, rounding,
/// matching, ratios, target values), the convexity of a bone, and the bone fillets among
/// declarative manifolds. An instance lives on a software configuration (held by the base).
class KyrGMLiveFilletUtilities : public KyrGMLiveBoneUtilities {
 public:
  explicit KyrGMLiveFilletUtilities(KyrSoftwareConfiguration* configuration)
      : KyrGMLiveBoneUtilities(configuration) {}
  ~KyrGMLiveFilletUtilities() override = default;

  /// Whether two radii count as one constant radius: both above, and their difference below,
  /// the factory's length-test tolerance plus `extra`; `mean` then receives their mean.
  static bool CanBeConsideredAsConstant(KyrSoftwareConfiguration* configuration,
                                        KyrGeoFactory* factory, const double& extra,
                                        const double& radius1, const double& radius2, double& mean);
  /// The same with the recognizer's merge tolerance in place of `extra`.
  static bool CanBeConsideredAsConstant(KyrSoftwareConfiguration* configuration,
                                        KyrGeoFactory* factory, KyrRecognizerContext* context,
                                        const double& radius1, const double& radius2, double& mean);
  /// `radius` rounded to the nearest multiple of the merge tolerance (the resolution at newer
  /// levels), unchanged when not above that step plus the length-test tolerance.
  static void RoundRadius(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                          const double& radius, double& rounded);
  /// Whether two radii differ by less than the resolution (the linear tolerance at newer
  /// levels) plus the length-test tolerance.
  static bool RadiiMatch(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                         KyrRecognizerContext* context, const double& radius1,
                         const double& radius2);
  /// Whether the radii of two fillet ribbon pieces match, by their cached extremes, their
  /// constant radius or (with `useSamples`) the range of their samples; false when either seed
  /// is no fillet ribbon piece.
  static bool RadiiMatch(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                         KyrRecognizerContext* context, KyrDRepSeed* seed1, KyrDRepSeed* seed2,
                         bool useSamples);
  /// `value` / `total`, snapped to 0 and 1 within the resolution; E_FAIL (the ratio still
  /// written) when it falls outside [0, 1].
  static long ComputeRatio(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                           const double& value, const double& total, double& ratio);
  /// The same ratio, after a null report when it falls outside [0, 1].
  static double ComputeRatio(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                             const double& value, const double& total);
  /// The bone's extreme radii and kinds; whether it has several local radii.
  static bool GetRadius(const KyrBoneFillet& bone, double& minimum, double& maximum,
                        KyrFilletRadiusType& radiusType, KyrFilletSectionType& sectionType,
                        double& shapeParameter);
  /// Whether every local radius of the bone carries the angle of the first one.
  static bool IsFilletBoneLinear(KyrBoneFillet& bone);
  /// Whether two bones have tolerantly equal extreme radii and shape parameters and equal kinds.
  static bool HasSameSpec(const KyrBoneFillet* bone1, const KyrBoneFillet* bone2);
  /// The target radius and section types recorded for the bone under `key` (keys 24 and 25);
  /// outputs without parameter left. Always E_FAIL: callers read the outputs.
  static long GetTargetRibbonSpec(KyrBoneFillet* bone, int key, KyrGMSpecInfra* infra,
                                  KyrFilletRadiusType& radiusType,
                                  KyrFilletSectionType& sectionType);
  /// The same as GetTargetRibbonSpec.
  static long GetTargetSectionAndRadiusType(KyrBoneFillet* bone, int key, KyrGMSpecInfra* infra,
                                            KyrFilletRadiusType& radiusType,
                                            KyrFilletSectionType& sectionType);
  /// Whether the operation `key` records a target radius (key 0) for the bone.
  static bool RadiusHasBeenEdited(KyrBoneFillet* bone, int key, KyrGMSpecInfra* infra);
  /// Adds to a bone with at most one local radius a local radius (no angle) at each H-vertex
  /// that CompleteHVertex finds at its ends, other than the locations it has, with the radius
  /// measured there; 0 (nothing done for two local radii or more), or 0x80004005 for a null
  /// bone or a failed completion (nothing added).
  long CompleteLocalSpecs(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                          const KyrListPtrKyrCellManifold& manifolds,
                          const KyrListPtrKyrCellManifold supports[2]);

  // KyrGMLiveFilletUtilities_HGeometries.cpp: the H-geometries of the images of fillets.
  /// The H-edge of `liveBody` with these supports, limits and orientation: one the live body
  /// holds already, else a new one set with them (removed again, and null, when setting fails).
  static KyrHEdge* CreateHEdge(KyrLiveBody* liveBody, KyrListPtrKyrCellManifold supports[2],
                               KyrListPtrKyrCellManifold& limits, short orientation);
  /// A new distance H-vertex of `liveBody` on `hedge` set with the value, user orientation and
  /// reference (may be null); null (the vertex removed again) when setting fails.
  static KyrDistanceHVertex* CreateDistanceHVertex(KyrLiveBody* liveBody, KyrHEdge* hedge,
                                                   double value, short userOrientation,
                                                   KyrHVertex* reference);
  /// The same for a ratio H-vertex.
  static KyrRatioHVertex* CreateRatioHVertex(KyrLiveBody* liveBody, KyrHEdge* hedge, double value,
                                             short userOrientation, KyrHVertex* reference);

  /// Whether `bone` has fewer than two local radii.
  static bool IsFilletBoneConstant(KyrBoneFillet& bone);
  /// The convexity of a fillet face from its surface kind (cylinder, sphere and cone -1 on
  /// their natural normal, a torus -1 with a right-handed axis system and +1 with a mirrored
  /// one, a fillet or circular-section surface its own answer), its orientation on the surface and
  /// in its shell (the given one when it holds the face, else the body's); 0 for a face without
  /// surface, of another kind, or in no shell.
  static short GetFilletFaceConvexity(KyrFace* face, KyrBody* body, KyrShell* shell);
  /// The first non-zero face convexity of the bone's faces, else the convexity computed from
  /// its supports.
  static short GetFilletBoneConvexity(KyrBoneFillet& bone, KyrBody& body, KyrShell* shell,
                                      bool flag);
  /// The first non-zero face convexity of `faces`, else the convexity computed from `supports`
  /// and `radius`: 1 and -1 the two opposite convexities, 0 undetermined.
  static short GetFilletBoneConvexity(const KyrListPtrKyrFace& faces, KyrListPtrKyrFace supports[2],
                                      double radius, KyrBody* body, unsigned char flag);
  /// The iso-parameter along which the cross-sections of the fillet `face` are circular (1 or
  /// 2): that of its surface; 0 for a face without surface or when none is found.
  static int GetCircularIsopar(KyrFace* face, KyrSoftwareConfiguration* configuration);
  /// The same for a surface, from its canonical form: 1 for a torus or a tube, 2 for a cylinder
  /// or a cone, 0 otherwise. From the bone-support-siding level on, with a configuration, a
  /// fillet surface whose canonical form is a sphere answers from its p-line contacts with its
  /// supports: a contact at constant u gives 2, one at constant v gives 1 (a contact at
  /// constant v followed by one at constant u leaves 0).
  static int GetCircularIsopar(KyrSurface* surface, KyrSoftwareConfiguration* configuration);
  /// The same for a fillet face, from its surface type and else from the border edges of the
  /// face that are among `supportEdges`, in the order of its borders, each read at its middle by
  /// the point form below until one gives a direction: 1 for an edge along the first parameter,
  /// 2 along the second, none for an edge along neither.
  static int GetCircularIsopar(KyrFace* face, const KyrListPtrKyrEdge& supportEdges,
                               KyrSoftwareConfiguration* configuration);
  /// The same for a set of fillet faces: the first answer 1 or 2 of a face with, as support
  /// edges, the borders of `supports`; 0 when no face gives one.
  static int GetCircularIsopar(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& supports,
                               KyrSoftwareConfiguration* configuration);
  /// The circular iso-parameter of `face` at the point at `parameter` of `edgeCurve` (through
  /// its curve on the face's surface: a line along one parameter gives the other, else its
  /// parameter-space derivative or its tangent against the surface's derivatives, within the
  /// face's angle tolerance); 0 with `isopar` found or left 0, 0x80004005 without the curve.
  static long GetCircularIsopar(KyrFace* face, const KyrCrvParam& parameter,
                                KyrEdgeCurve* edgeCurve, int& isopar,
                                KyrSoftwareConfiguration* configuration);
  /// The first answer of the face-and-edges form over the non-null `faces` (a 3 replaced by a
  /// later 1 or 2); 0 when none.
  static int GetCircularIsopar(const KyrListPtrKyrFace& faces, const KyrListPtrKyrEdge& edges,
                               KyrSoftwareConfiguration* configuration);
  /// The faces-and-supports form with both support lists joined.
  static int GetCircularIsopar(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace supports[2],
                               KyrSoftwareConfiguration* configuration);
  /// The ends of the section of `face` through the point at `parameter` of `edgeCurve` (whose
  /// curve on the face's surface runs along one parameter within the face's angle tolerance):
  /// the face's limits across, at the point's value of that parameter; 0, or 0x80004005.
  static long GetCircularIsopar(KyrFace* face, const KyrCrvParam& parameter,
                                KyrEdgeCurve* edgeCurve, KyrSurParam ends[2],
                                KyrSoftwareConfiguration* configuration);
  /// The same for `face` from its edges shared with `supports1`, then with `supports2` (the face
  /// and edges form): 0 with `isopar` 1 or 2, else 0x80004005 with `isopar` 0.
  static long GetCircularIsopar(KyrFace* face, const KyrListPtrKyrFace& supports1,
                                const KyrListPtrKyrFace& supports2, int& isopar,
                                KyrSoftwareConfiguration* configuration);
  /// The convexity and radius of a section from three of its points with their normals, the
  /// middle point between the other two: the normal lines of the first and last points are
  /// met by the middle one's (closest points). Answers 1 when the normals point towards where
  /// they meet (the closest point on the first line lies along its normal), -1 when away from
  /// it, and 2 (outputs untouched) when undecided: a null normal, parallel lines, collinear
  /// points (no plane through them; collinear means a cross product below the relative test
  /// tolerance of the default tolerance times the two chords), or an odd number of positive
  /// closest-point parameters. `minimum` and `maximum` are the smallest and largest distance
  /// from a point to the closest points on its line, projected on the plane of the points; for
  /// a chordal section (radius type 1) below the level of constant chordal fillet detection of
  /// `configuration` (when given), both are the chord from the first point to the last.
  static short ComputeConvexityAndRadiusWith3Normals(
      const KyrMathPoint points[3], const KyrMathVector normals[3], int radiusType, double& minimum,
      double& maximum, KyrSoftwareConfiguration* configuration = nullptr);
  /// `manifolds` receives the cell manifolds that may lose their image in the operation of
  /// `agent`: those its manager's agent input-data carrier allows (nothing without carrier; a
  /// null report without manager).
  static void GetAllowedDanglingCMList(KyrDeclarativeManifoldAgent* agent,
                                       KyrListPtrKyrCellManifold& manifolds);
  /// The radius the running operation gives `bone`: 0 for a null bone; its GetRadius (the
  /// invalid-internal-data error for a variable bone), or, with a key and an infrastructure that
  /// records parameters for the bone under it, the first of them.
  static double GetTargetRadius(KyrBoneFillet* bone, int key, KyrGMSpecInfra* infra);
  /// Appends the GetAsBoneFillet of each non-null manifold of the bone fillet's type code.
  static void GetBoneFillets(const KyrListPtrKyrDeclarativeManifold& manifolds,
                             KyrListPtrKyrBoneFillet& bones);
  // KyrGMLiveFilletUtilities_BoneEnds.cpp: the ends of bones, their order, lengths and shape.
  /// Finds the cells that end the fillet `faces` (circular iso-parameter per face in `isopars`)
  /// between the supports: at each end its edges or, where the end collapses, a vertex; 0, or
  /// 0x80004005 (outputs cleared) on failure. `noPropagation` skips the propagation of contact
  /// edges.
  long GetEndCells(KyrBody* body, const KyrListPtrKyrFace& faces, const KyrRawCollint& isopars,
                   const KyrListPtrKyrFace& supports1, const KyrListPtrKyrFace& supports2,
                   KyrListPtrKyrEdge& endEdges1, KyrListPtrKyrEdge& endEdges2,
                   KyrVertex*& endVertex1, KyrVertex*& endVertex2, bool noPropagation);
  /// The same with the circular iso-parameters computed from the faces.
  long GetEndCells(KyrBody* body, const KyrListPtrKyrFace& faces,
                   const KyrListPtrKyrFace& supports1, const KyrListPtrKyrFace& supports2,
                   KyrListPtrKyrEdge& endEdges1, KyrListPtrKyrEdge& endEdges2,
                   KyrVertex*& endVertex1, KyrVertex*& endVertex2, bool noPropagation);
  /// Whether two ends are the same: a non-empty edge list of A as long as B's with every edge of
  /// A in B, or else both vertices non-null and equal.
  static bool AreSameEndCells(const KyrListPtrKyrEdge& edgesA, KyrVertex* vertexA,
                              const KyrListPtrKyrEdge& edgesB, KyrVertex* vertexB);
  /// Whether two ends are the same or touch: AreSameEndCells, or one end's vertex is one of the
  /// two extremities of the other end's chain of edges.
  static bool AreSimilarEndCells(const KyrListPtrKyrEdge& edgesA, KyrVertex* vertexA,
                                 const KyrListPtrKyrEdge& edgesB, KyrVertex* vertexB);
  /// The fillet face of `faces` that touches the end (`endEdges` or `endVertex`); the other end
  /// settles the choice between the two faces of a two-face bone when `useOther` is set; 0, or
  /// 0x80004005 (null `face`) when not exactly one face remains.
  long GetEndFace(KyrBody* body, const KyrListPtrKyrFace& faces, const KyrListPtrKyrEdge& endEdges,
                  KyrVertex* endVertex, const KyrListPtrKyrEdge& otherEdges, KyrVertex* otherVertex,
                  KyrFace*& face, bool useOther);
  // KyrGMLiveFilletUtilities_EndFaces.cpp: the faces that carry the ends of a bone.
  /// The end faces of both ends: for a closed bone cut at one seam (both ends the same edges,
  /// from the closed-bone level on) the two bone faces along the seam, else GetEndFace of each
  /// end with the other end and `useOther`; 0, or 0x80004005 when either face is missing.
  long GetEndFaces(KyrBody* body, const KyrListPtrKyrFace& faces,
                   const KyrListPtrKyrEdge& endEdges1, KyrVertex* endVertex1,
                   const KyrListPtrKyrEdge& endEdges2, KyrVertex* endVertex2, KyrFace*& face1,
                   KyrFace*& face2, bool useOther);
  /// The end (1 or 2, `end` 0 when none) at which the intersection H-vertex `hvertex` (a local
  /// radius location) lies: the first end that touches a context of it holding a cell manifold
  /// outside both supports, else the first end whose walk over `walkFaces` (at most ten rounds
  /// of neighbours, less `excluded` and the supports) meets the faces of those contexts; 0, or
  /// 0x80004005 for unusable input or no end found.
  long GetReferenceEnd(KyrBody* body, const KyrListPtrKyrFace& faces,
                       const KyrListPtrKyrFace& supports1, const KyrListPtrKyrFace& supports2,
                       const KyrListPtrKyrEdge& endEdges1, const KyrListPtrKyrEdge& endEdges2,
                       KyrVertex* endVertex1, KyrVertex* endVertex2,
                       const KyrListPtrKyrFace& excluded, const KyrListPtrKyrFace& walkFaces,
                       KyrHVertex* hvertex, int& end);
  /// Orders the bone `faces` from the start end to the far end and gives, per ordered face, the
  /// edges (new lists, the caller's) and vertex where the chain enters it and where it leaves
  /// it; `count` receives the support side (1 or 2) whose faces make the chain; 0x80004005 or
  /// an empty `ordered` when the faces cannot be ordered.
  long OrderBoneCells(KyrBody* body, const KyrListPtrKyrFace& faces,
                      const KyrListPtrKyrFace& supports0, const KyrListPtrKyrFace& supports1,
                      const KyrListPtrKyrEdge& startEdges, KyrVertex* startVertex,
                      const KyrListPtrKyrEdge& farEdges, KyrVertex* farVertex,
                      KyrListPtrKyrFace& ordered, KyrListPtrListPOfKyrEdge& startEdgesPerFace,
                      KyrListPtrListPOfKyrEdge& finishEdgesPerFace,
                      KyrListPtrKyrVertex& startVertices, KyrListPtrKyrVertex& finishVertices,
                      int& count);
  /// The length along the fillet of each ordered face (from OrderBoneCells), with its surface
  /// and its surface parameters at its start and finish (new objects, the caller's; the lists
  /// are emptied first, the surfaces appended to); 0, or 0x80004005 with the lists filled up to
  /// the failing face. `isopars` gives per face the iso-parameter of GetExtremeIsoParameter that
  /// the face runs along (1 for V, 2 for U: 3 minus the circular iso-parameter of its sections);
  /// the other parameter is kept at the middle of the face's limits.
  long ComputeFilletLengthsAndParams(
      const KyrListPtrKyrFace& ordered, const KyrListPtrListPOfKyrEdge& startEdgesPerFace,
      const KyrListPtrListPOfKyrEdge& finishEdgesPerFace, const KyrListPtrKyrVertex& startVertices,
      const KyrListPtrKyrVertex& finishVertices, const KyrRawCollint& isopars,
      KyrRawColldouble& lengths, KyrListPtrKyrSurface& surfaces,
      KyrListPtrOf<KyrSurParam>& startParameters, KyrListPtrOf<KyrSurParam>& finishParameters);
  /// The same giving the lengths only.
  long ComputeFilletLengths(const KyrListPtrKyrFace& ordered,
                            const KyrListPtrListPOfKyrEdge& startEdgesPerFace,
                            const KyrListPtrListPOfKyrEdge& finishEdgesPerFace,
                            const KyrListPtrKyrVertex& startVertices,
                            const KyrListPtrKyrVertex& finishVertices, const KyrRawCollint& isopars,
                            KyrRawColldouble& lengths);
  /// Whether the bone closes on itself, with its closing kind (`closure`) and the edges of
  /// both ends.
  static bool IsBoneClosed_Advanced(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                    KyrGeoFactory* factory, const KyrListPtrKyrFace& faces,
                                    const KyrListPtrKyrFace& supports1,
                                    const KyrListPtrKyrFace& supports2, int& closure,
                                    KyrListPtrKyrEdge& endEdges1, KyrListPtrKyrEdge& endEdges2);
  // KyrGMLiveFilletUtilities_BoneShape.cpp: whether a bone closes on itself or is a patchwork.
  /// Whether the contact edges of `faces` with one of the supports (the empty ones passed over)
  /// close on themselves; below the closed-bone level, false for a body that is not a volume.
  static bool IsBoneClosed(KyrSoftwareConfiguration* configuration, KyrBody* body,
                           const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& supports1,
                           const KyrListPtrKyrFace& supports2);
  /// Whether some face of `faces` and the next three non-null faces after it all share an edge.
  static bool IsBonePatchwork(const KyrListPtrKyrFace& faces);
  /// Whether the summed length of `edges` is clearly below the small-length threshold of the
  /// factory's tolerance object (the default one without a factory).
  static bool IsMicroSetOfEdges(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                                const KyrListPtrKyrEdge& edges);
  /// IsMicroSetOfEdges of `edges` less, from the level that stops sharply connected joint
  /// contexts, the edges of `leftOut1` and `leftOut2`.
  static bool IsMicroCrossing(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                              const KyrListPtrKyrEdge& edges, const KyrListPtrKyrEdge& leftOut1,
                              const KyrListPtrKyrEdge& leftOut2);

  // KyrGMLiveFilletUtilities_Parameters.cpp: parameters along fillets.
  /// The extreme value along the iso-curves of kind `isopar` (V for 1, U for 2) of the region of
  /// `face` the end `endEdges` occupies (`second` the other extreme, when given); 0, or
  /// 0x80004005.
  static long GetExtremeIsoParameter(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                     const KyrListPtrKyrEdge& endEdges,
                                     const KyrListPtrKyrEdge& otherEdges, int isopar, double& value,
                                     double* second);
  /// The same at an end collapsed to `vertex`.
  static long GetExtremeIsoParameter(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                     KyrVertex* vertex, int isopar, double& value);
  /// The values at the face's start end and far end, each from its edges when it has any, else
  /// from its vertex; outputs unchanged and 0x80004005 when either fails.
  static long GetExtremeIsoParameter(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                     int isopar, const KyrListPtrKyrEdge& endEdges1,
                                     const KyrListPtrKyrEdge& endEdges2, KyrVertex* endVertex1,
                                     KyrVertex* endVertex2, double& value1, double& value2);
  // KyrGMLiveFilletUtilities_ExtremeIso.cpp: the former forms of the extreme iso-parameters.
  /// The first value of the edges form of GetExtremeIsoParameter; 0 (after a null report) when
  /// it cannot be found.
  static double GetExtremeIsoParameterOld(KyrFace* face, const KyrListPtrKyrEdge& endEdges,
                                          const KyrListPtrKyrEdge& otherEdges, int isopar);
  /// The value of the vertex form; 0 (after a null report) when it cannot be found.
  static double GetExtremeIsoParameterOld(KyrFace* face, KyrVertex* vertex, int isopar);
  /// The centre of the cross section of `face` through `parameter` for `radius`: the midpoint
  /// of the closest points of the normal lines at both section ends; `centre` untouched (a null
  /// report) when the face has no surface or limits or `isopar` is not 1 or 2.
  static void ComputeCenterPointAtParam(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                        int& isopar, const KyrSurParam& parameter, double radius,
                                        KyrMathPoint& centre);
  /// Whether the surfaces on both sides of each of `edges` meet with curvature continuity
  /// within `tolerance`; true for an empty list. `flag` is not used.
  static bool CheckG2ConnectionToSupports(KyrSoftwareConfiguration* configuration,
                                          KyrGeoFactory* factory, const KyrListPtrKyrEdge& edges,
                                          double& tolerance, bool flag);
  /// Clears and fills the seven parallel lists with the radius samples of the variable fillet
  /// `face`: the anchors of the radius law (parameters, radii, section lengths, zeros, indices,
  /// zeros, centre points, the points new and the caller's) that a new recognizer finds over the
  /// face's extent between its ends, when `recognizer` reports a variable fillet along `isopar`
  /// (computed between the supports when not 1 or 2); 0, or 0x80004005 (a constant law, fewer
  /// than two anchors, no fillet, no ends).
  long ExtractVariableRadiusFilletData(
      KyrSurfaceRecognizer* recognizer, KyrRecognizerContext* context, KyrBody* body, KyrFace* face,
      double lengthTolerance, double angleTolerance, const KyrListPtrKyrFace& supports1,
      const KyrListPtrKyrFace& supports2, int isopar, KyrRawColldouble& parameters,
      KyrRawColldouble& radii, KyrRawColldouble& doubles2, KyrRawColldouble& doubles3,
      KyrRawCollint& ints1, KyrRawCollint& ints2, KyrListPtrOf<KyrMathPoint>& points);

  // KyrGMLiveFilletUtilities_HGeometries.cpp
  /// A new intersection H-vertex of `liveBody` set with copies of the `count` lists less their
  /// unconnected cell manifolds; null for no list, or (the vertex removed) when setting fails.
  static KyrIntersectionHVertex* CreateIntersectionHVertex(KyrLiveBody* liveBody, int count,
                                                           KyrListPtrKyrCellManifold* lists);
  /// Empties `manifolds`, then gives the cell manifolds connected to `bone` other than its own,
  /// its supports and its joints; 0, or the failing live-body query's code.
  long GetFilletBoneAdjacentCellManifolds(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                          KyrListPtrKyrCellManifold& manifolds);

  // KyrGMLiveFilletUtilities_Tracks.cpp: the tracks of bones, vertex positions, orientation.
  /// Whether the two tracks of `bone` (GetBoneTracks) meet: see the form with tracks.
  bool IsBonePointed(KyrBoneManifold* bone, KyrVertex*& vertex1, KyrVertex*& vertex2);
  /// Whether a vertex of track 0 is also a vertex of track 1: the first such vertex, in the
  /// order of track 0's vertices, into `vertex1`, the next into `vertex2` (null when none).
  bool IsBonePointed(const KyrListPtrKyrEdge tracks[2], KyrVertex*& vertex1, KyrVertex*& vertex2);
  /// The summed length of the edges of both tracks of `bone`, halved when both tracks have
  /// edges and always from the process's Lozh_04 level on; 0 for a null bone.
  double ComputeLength(KyrBoneManifold* bone);
  /// Of two bones that cross (the faces of each among the supports of the other), which was
  /// made last: 1 or 2 by the votes of the vertices where they cross (those of `restriction`
  /// only, when given); 0 when they do not cross or the votes do not decide.
  static int ComputeLastBoneDoneInStep(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                       const KyrListPtrKyrFace& faces1,
                                       const KyrListPtrKyrFace supports1[2],
                                       const KyrListPtrKyrFace& faces2,
                                       const KyrListPtrKyrFace supports2[2],
                                       const KyrListPtrKyrFace* restriction);
  /// The one edge at `vertex` that borders both face sets (and, from the new bone-versus-joint
  /// level on, belongs to `edgesC`); null when there is not exactly one.
  static void RetrieveTBEInformations(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                      KyrVertex* vertex, const KyrListPtrKyrFace& facesA,
                                      const KyrListPtrKyrFace& facesB,
                                      const KyrListPtrKyrEdge& edgesC, KyrEdge*& edge);
  /// The same, with the first face of each set that the edge bounds (null when none); the faces
  /// are written only when an edge was found.
  static void RetrieveTBEInformations(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                      KyrVertex* vertex, const KyrListPtrKyrFace& facesA,
                                      const KyrListPtrKyrFace& facesB,
                                      const KyrListPtrKyrEdge& edgesC, KyrEdge*& edge,
                                      KyrFace*& faceA, KyrFace*& faceB);
  /// The surface parameter of `vertex` (an end of `edge`) on `face`, from the edge's curve on
  /// the face; 0, or 0x80004005 when the curve is missing or the vertex is no end of the edge.
  static long GetVertexPositionOnFace(KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                                      KyrEdge* edge, KyrFace* face, KyrSurParam& parameter);
  /// Where the normals of the fillet `face` meet: 1 when the normal lines at its four corners
  /// meet the one at its middle on their positive side, -1 on their negative side, 2 when they
  /// do not agree, are parallel, or the face has no surface or limits.
  short EvaluateOrientation(KyrFace* face);

  // KyrGMLiveFilletUtilities_Borders.cpp: longitudinal and transversal borders of bones.
  /// Appends to `borders[0]` the longitudinal borders of the faces of `bone` (along the fillet)
  /// and to `borders[1]` the transversal ones, as the surface recognizer of each fillet face
  /// classifies them (from the zoning-robustness level on, the other borders by the angle of
  /// their tangent with the section at both ends), each once; faces that are no fillet are
  /// passed over.
  void GetLongitAndTransvBorders(KyrBoneManifold* bone, KyrListPtrKyrEdge borders[2]);

  // KyrGMLiveFilletUtilities_Project.cpp: an H-vertex carried through a live operation.
  /// The H-vertex of the live body of `second` that stands for `hvertex` of `first`, the cell
  /// manifolds carried by the infrastructure's images of kind `imageKind` (-2: every image):
  /// a ratio or distance H-vertex is made anew, with `origin` as its reference, on the H-edge
  /// (found or made) of the carried supports and limits of its own H-edge, its side turned over
  /// (1 and -1) when `reverseSide` is set; an intersection H-vertex is made on the carried
  /// contexts, a context that carries to nothing taking the cell manifolds of the faces around
  /// `edges` (when given), else around the ends of their chain that `filter` (when given)
  /// keeps, less the other contexts and the cell manifolds that have a parent. The answer takes
  /// the given H-vertex's point when it has none. Null when `second` has no live body, when a
  /// carrying fails, and (after a null report) for an H-vertex of no known kind, a missing
  /// H-edge or a failed carrying of an H-edge's supports or limits. A missing body of `second`
  /// or a null end vertex where the edges' substitutes are sought raises the invalid-internal-
  /// data error.
  static KyrHVertex* Project(KyrPersistentCellInfra* infrastructure, KyrPersistentBody* first,
                             KyrPersistentBody* second, KyrHVertex* hvertex,
                             const KyrListPtrKyrEdge* edges, int imageKind, KyrHVertex* origin,
                             KyrPersistentBody* filter, bool reverseSide);

  // KyrGMLiveFilletUtilities_SolveHVertex.cpp: where an H-vertex lies on a body.
  /// The edge of `body` where `hvertex` lies (`cell`) and the fraction along it from its start
  /// vertex (`parameter`): for an intersection H-vertex, the edge of `edges` bounded by a cell
  /// common to its contexts (through fillets), at 0 or 1 by the cell's side on it, a border
  /// vertex of `edges` preferred; for a ratio or distance H-vertex, the place at its value along
  /// the edge chains of its H-edge from the place of its origin H-vertex (solved first on the
  /// same edges). The H-vertex's point becomes the point found. False, with a null cell and a
  /// parameter of 0, when nothing is found.
  bool SolveHVertexOnEdges(KyrHVertex* hvertex, KyrBody* body, const KyrListPtrKyrEdge& edges,
                           KyrCell*& cell, double& parameter);

  // KyrGMLiveFilletUtilities_CompleteHVertex.cpp: the H-vertices at the ends of a bone.
  /// Empties both outputs, then gives, parallel, the H-vertex of each end of the bone of
  /// `manifolds` between `supports` where exactly one is found (an intersection H-vertex of the
  /// support and neighbouring cell manifolds there, a known H-vertex of `given` or of the live
  /// body in its place when equivalent) and the radius measured at the end (0 when none); the
  /// H-vertices made for an end without exactly one are removed again. Empty outputs for a bone
  /// whose one end H-vertex is new when it lies between one support cell manifold per side in
  /// one group of sharp neighbours. 0, or 0x80004005 when the live body has no body.
  long CompleteHVertex(KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& manifolds,
                       const KyrListPtrKyrCellManifold supports[2],
                       const KyrListPtrKyrHVertex& given, int radiusType,
                       KyrListPtrKyrHVertex& hvertices, KyrRawColldouble& radii);

  // KyrGMLiveFilletUtilities_Radius.cpp: radii measured from surface normals.
  /// Where the normal lines (points[k], normals[k]) (unit normals) meet within `halfRange` on
  /// each and within `tolerance`: 1 when it lies along the normals, -1 against them, 0 when they
  /// do not meet; `radius` the mean distance to it (the chord |P0 P1| for radius type 1), and
  /// `centre` (when given) that meeting point, or the corner where the tangent lines of the
  /// section meet when they do.
  static short ComputeConvexityAndRadius(const KyrMathPoint points[2],
                                         const KyrMathVector normals[2], double tolerance,
                                         double halfRange, int radiusType, double& radius,
                                         KyrMathPoint* centre);
  /// The radius of the fillet `face` at `vertex`, from the section through it along the first
  /// other edge of the face at the vertex whose section ends give a convexity; 0, or 0x80004005.
  static long ComputeRadius(KyrVertex* vertex, KyrEdge* edge, KyrFace* face, int radiusType,
                            double& radius, KyrMathPoint* centre);

  // KyrGMLiveFilletUtilities_HParameters.cpp: the parameters of a local radius.
  /// Appends the parameters of a local radius of `bone` at `hvertex`: an H-value of `radius`
  /// with the further reals `first` and `second` (may be null) under key 22 (description
  /// `operator1`), then for a ratio H-vertex its ratio under key 26, for a distance H-vertex its
  /// distance under key 27 (description `operator2`); each active, `flag` its second flag, one
  /// reference held by the list.
  static void GenerateHParameters(KyrBoneFillet* bone, KyrHVertex* hvertex, int operator1,
                                  int operator2, double radius, const double* first,
                                  const double* second, bool flag,
                                  KyrListPtrKyrManifoldParameter& parameters);

  // KyrGMLiveFilletUtilities_Joints.cpp: the bones of joints and the joints of bones.
  /// Appends the joint fillets among `manifolds`, in order.
  static void GetJointFillets(const KyrListPtrKyrDeclarativeManifold& manifolds,
                              KyrListPtrKyrJointFillet& joints);
  /// Empties `bones`, then gives, each once, the bone fillets owning the bone contexts of
  /// `joint`.
  static void GetBones(KyrJointFillet* joint, KyrListPtrKyrBoneFillet& bones);
  /// The same; the live body is not read.
  static void GetBones(KyrLiveBody* liveBody, KyrJointFillet* joint,
                       KyrListPtrKyrBoneFillet& bones);
  /// `joints[e]` becomes, each once, the joint fillets owning the joint cell manifolds at end e
  /// of `bone` (KyrBoneFillet::GetJoint with the configuration).
  void GetJoints(KyrLiveBody* liveBody, KyrBoneFillet* bone, KyrListPtrKyrJointFillet joints[2]);
  /// Empties `joints`, then gives, each once, the joints at both ends of every bone; a null
  /// bone is the invalid-internal-data error.
  void GetJoints(KyrLiveBody* liveBody, const KyrListPtrKyrBoneFillet& bones,
                 KyrListPtrKyrJointFillet& joints);
  /// The bones next to `bone` at its two ends: the other bones of each of its joints (the joint
  /// into `joints[i]` when given); with other than two joints, also the bones reached through
  /// its supports. Nothing without live body or bone; more than two joints are a null report.
  static void GetNeighborBones(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                               KyrListPtrKyrBoneFillet neighbours[2], KyrJointFillet** joints);
  /// 1 when a bone of `joint` has another convexity than its first one (known), else 0;
  /// 0x80004005 without the live body's body.
  long ConnectedBonesHaveSameConvexity(KyrLiveBody* liveBody, KyrJointFillet* joint) const;
  /// 0 when a bone of `joint` is tritangent, 1 otherwise.
  long JointHasTritangentFilletConnected(KyrLiveBody* liveBody, KyrJointFillet* joint) const;
  /// Adds to `bones` the candidate bones that a joint of `jointType` orders with `bone`, by the
  /// ranks of the bones at `joint` (the side value of a bone's first cell manifold among the
  /// joint's bone contexts). Type 2: all candidates when `bone` ranks before the first one.
  /// Type 3 or more: the candidates ranked after `bone` or equal from another context, or, when
  /// `exchange` is set and no bone has two local radii, by the radii (each read from `store`
  /// under `key` when both are given) against those ranked before it; nothing is added while
  /// `further1` and `further2` are both empty. 0, or 0x80004005 for another joint type; a null
  /// first stored parameter raises the invalid-internal-data error.
  static long AddBoneFilletIfTypeGreaterOrEqual(KyrBoneFillet* bone, KyrJointFillet* joint,
                                                int jointType, KyrGMSpecInfra* store, int key,
                                                const KyrListPtrKyrBoneFillet& candidates,
                                                KyrListPtrKyrBoneFillet& bones,
                                                const KyrListPtrKyrBoneFillet& further1,
                                                const KyrListPtrKyrBoneFillet& further2,
                                                bool exchange);
  /// Whether a connected group of the bone contexts of `joint` holds several (not tritangent)
  /// bones and another number of cell manifolds; false when an argument is missing.
  bool IsSpecialJoint(KyrJointFillet* joint, KyrLiveBody* liveBody,
                      KyrSoftwareConfiguration* configuration);

  // KyrGMLiveFilletUtilities_ElementsToRemove.cpp: the faces a remove-feature operation takes
  // from a ribbon declarative manifold `manifold` given the `selection` and the caller's faces.
  /// Of a joint fillet: the faces to remove into `removed` and the second list into `other`:
  /// 0, or 0x80004005.
  static long GetElementsToRemoveInJointFillet(
      KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory, KyrLiveBody* liveBody,
      KyrDeclarativeManifold* manifold, const KyrListPtrKyrDeclarativeManifold& selection,
      const KyrListPtrKyrFace& faces, KyrListPtrKyrFace& removed, KyrListPtrKyrFace& other);
  /// Of any ribbon manifold (a bone fillet, a bone chamfer, else a joint): the same.
  static long GetElementsToRemoveInRibbonDM(KyrSoftwareConfiguration* configuration,
                                            KyrGeoFactory* factory, KyrLiveBody* liveBody,
                                            KyrDeclarativeManifold* manifold,
                                            const KyrListPtrKyrDeclarativeManifold& selection,
                                            const KyrListPtrKyrFace& faces,
                                            KyrListPtrKyrFace& removed, KyrListPtrKyrFace& other);
  /// 0 when the selected face of the joint `manifold` must go (its bones do not share one
  /// convexity and a tritangent bone is connected), 1 otherwise and for any other manifold.
  long ShouldRemoveSelectedJointFace(KyrLiveBody* liveBody, KyrDeclarativeManifold* manifold) const;

  // KyrGMLiveFilletUtilities_JointRibbons.cpp: the ribbons of connected bones through a joint.
  /// For each bone owning a bone context of side 2 or more of `joint`: the joint faces between
  /// the continuations of its two tracks along the joint's edges (smooth junctions, within
  /// `angleTolerance` or the factory's angle tolerance) appended to `ribbons`, and the other
  /// faces along each continuation to `sides[0]` and `sides[1]` (new lists, the caller's; a
  /// bone with an empty one gives nothing); 0, or 0x80004005 without joint or when a bone has a
  /// support without faces or a track that does not continue through the joint.
  static long ComputeJointRibbonsFromConnectedBones(KyrSoftwareConfiguration* configuration,
                                                    KyrGeoFactory* factory, KyrBody* body,
                                                    KyrJointFillet* joint,
                                                    KyrListPtrListPOfKyrFace& ribbons,
                                                    KyrListPtrListPOfKyrFace sides[2],
                                                    const double* angleTolerance, bool debug);

  // KyrGMLiveFilletUtilities_Relimiting.cpp: the cell manifolds around bones and joints.
  /// Appends (the list is not emptied) the supports of `joint`: its neighbours, other than its
  /// bone contexts, met along smooth edges; 0, or the failing live-body query's code.
  long GetJointSupports(KyrLiveBody* liveBody, KyrJointFillet* joint,
                        KyrListPtrKyrCellManifold& manifolds);
  /// The same for the neighbours met along a sharp edge (they cut the joint off).
  long GetFilletJointRelimitingCellManifolds(KyrLiveBody* liveBody, KyrJointFillet* joint,
                                             KyrListPtrKyrCellManifold& manifolds);
  /// Appends, once each, the neighbours of `joint` that are not bone contexts, and for a bone
  /// context of a bone fillet the supports of that bone next to it; the last query's status.
  long GetJointParentSupports(KyrLiveBody* liveBody, KyrJointFillet* joint,
                              KyrListPtrKyrCellManifold& manifolds);
  /// Empties `manifolds`, then gives the adjacent cell manifolds of `bone` met along a sharp
  /// frontier (from the level that matches the recognizer's tolerance, of their faces with the
  /// angle tolerance of the bone's factory); 0x80004005 without factory.
  long GetFilletBoneRelimitingCellManifolds(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                            KyrListPtrKyrCellManifold& manifolds);
  /// Empties `manifolds`, then gives the cell manifolds that cut off the ribbon of `ribbon`
  /// between its `count` support lists: its neighbours met along a sharp frontier, the
  /// neighbourhoods of the `groups` its other neighbours meet (less the ribbon, supports, groups
  /// and bone fillets), and the parent supports of the joints among the owners of the rest; 0,
  /// or 0x80004005 when the live body's connection query fails.
  long GetRibbonRelimitingCellManifolds(KyrLiveBody* liveBody,
                                        const KyrListPtrKyrCellManifold& ribbon,
                                        const KyrListPtrKyrCellManifold* supports, int count,
                                        const KyrListPtrOf<KyrListPtrKyrCellManifold>& groups,
                                        KyrListPtrKyrCellManifold& manifolds);
  /// Whether `geometry` lies within the given supports and limiting lists (its own context
  /// test); false for a null geometry. `rep` is only recorded by the debug dump.
  bool IsInside(KyrLiveBody* liveBody, KyrHGeometry* geometry, KyrListPtrKyrCellManifold rep,
                KyrListPtrKyrCellManifold* supports, int supportCount,
                KyrListPtrKyrCellManifold* limiting, int limitingCount);
  // KyrGMLiveFilletUtilities_Inside.cpp: H-geometry inside a body or on a bone's limits.
  /// Whether `geometry` lies in `body`: an H-edge by its non-empty support lists (at least
  /// one), an intersection H-vertex by its non-empty contexts (at least one), a ratio or
  /// distance H-vertex by its H-edge and its reference; another kind counts as inside (after
  /// a null report), as does a null geometry.
  static bool IsInside(KyrHGeometry* geometry, KyrBody* body);
  /// Whether the bone's relimiting cell manifolds (with the parent supports of its joints) were
  /// found; `onLimits` tells whether an intersection H-vertex `geometry` has a context among
  /// them.
  bool IsInside(KyrLiveBody* liveBody, KyrHGeometry* geometry, KyrBoneFillet* bone, bool& onLimits);
  /// `situation` 1 when `hvertex` lies on the limits of `bone` (IsInside on the bone), else 0;
  /// always 0.
  long CheckBoundingStatus(KyrLiveBody* liveBody, KyrHVertex* hvertex, KyrBoneFillet* bone,
                           int& situation);
  /// For a joint fillet, appends its bone contexts and its smooth neighbours; for another
  /// contextual manifold, `manifolds` becomes its context manifolds.
  void GetExtendedContext(KyrLiveBody* liveBody, KyrContextualManifold* manifold,
                          KyrListPtrKyrCellManifold& manifolds);
  /// Empties `manifolds`, then gives, each once, the cell manifolds of the contexts of the
  /// locations of the local specifications of `manifold`; a null location is the
  /// invalid-internal-data error.
  static void GetAllHGeometryContexts(KyrContextualManifold* manifold,
                                      KyrListPtrKyrCellManifold& manifolds);
  /// Whether at least three of the `count` lists count: non-empty, or flagged by a non-zero
  /// entry of `flags` at their position (from 1).
  static bool HGeometryContextChecker(KyrListPtrKyrCellManifold* lists, int count,
                                      const KyrRawCollint& flags);

  // KyrGMLiveFilletUtilities_EvaluateRadius.cpp: the radius measured over fillet faces.
  /// The smallest and largest radius of the sections of the fillet `face` at ten stations along
  /// it (three points and normals across each section, radius type `radiusType`); `isopar` is
  /// the circular iso-parameter, computed from the face and the edges of `tracks` (and written
  /// back) when it is neither 1 nor 2. 0, or 0x80004005 when no iso-parameter, surface, limits
  /// or section radius is found.
  long EvaluateRadius(KyrFace* face, const KyrListPtrKyrEdge tracks[2], int radiusType, int& isopar,
                      double& minimum, double& maximum);
  /// The smallest and largest radius over the faces of `bone`; nothing is written when no face
  /// gives one. With the bone's factory, a spread within the merge tolerance makes the bone
  /// constant (`maximum` becomes `minimum`, `variable`, when given, 0); else `variable` is 1.
  void EvaluateRadius(KyrBoneFillet& bone, double& minimum, double& maximum, bool* variable);

 private:
  // KyrGMLiveFilletUtilities_Inside.cpp
  /// Whether the face cells of `manifolds` are at least one and all in `body`.
  static bool IsInside(const KyrListPtrKyrCellManifold& manifolds, KyrBody* body);

  // KyrGMLiveFilletUtilities_Project.cpp
  /// Whether the end `vertex` of `edges` is kept as a place of the intersection H-vertex
  /// `hvertex` carried from `input` to `output`: by the vertex common to the input edges that
  /// stand for the other edges at the vertex. Not built yet: raises the "operation not
  /// provided" error.
  static bool FilterVertexByInputHVertex(KyrVertex* vertex, const KyrListPtrKyrEdge& edges,
                                         KyrHVertex* hvertex, KyrPersistentBody* input,
                                         KyrPersistentBody* output,
                                         KyrPersistentCellInfra* infrastructure);

  // KyrGMLiveFilletUtilities_Relimiting.cpp
  /// Appends the neighbours of `joint`, other than its bone contexts, whose frontier with it has
  /// `continuity` (1 sharp, 2 smooth); 0, or the failing live-body query's code.
  long GetJointAdjacentCellManifolds(KyrLiveBody* liveBody, KyrJointFillet* joint, short continuity,
                                     KyrListPtrKyrCellManifold& manifolds);

  // KyrGMLiveFilletUtilities_Convexity.cpp
  /// The convexity of the bone from its faces, supports and mean radius.
  static short ComputeFilletBoneConvexity(KyrBoneFillet& bone, KyrBody& body, bool strict);
  /// The convexity of `faces` from the normals at the ends of the edges crossing them between
  /// the supports (else at the section ends through the middle of their contact edges), offset
  /// by `radius`: 1, -1, or 0 undecided; `strict` drops the loose tests.
  static short ComputeFilletBoneConvexity(const KyrListPtrKyrFace& faces,
                                          KyrListPtrKyrFace supports[2], double radius,
                                          KyrBody* body, unsigned char strict);
};
