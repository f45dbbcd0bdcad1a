#pragma once

#include <unordered_map>

#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrDraftManifold;
class KyrCurve;
class KyrEdge;
class KyrVertex;
class KyrGeoFactory;
class KyrGMSpecInfra;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The toolbox of the draft stages: pulling directions (snapping to cardinal directions and
/// planes, representatives of a list of directions, grouping of pieces and planar faces by
/// direction), the draft data that the pieces of a list of faces carry, and the geometric
/// queries of drafted faces (planar faces of a body, feature angle of a face).
///
/// Conventions: angles in radians; the angle between two directions lies in [0, pi] and tests
/// against a tolerance are strict. Normalising a vector keeps one of length exactly 1 and gives
/// (1, 0, 0) for a zero vector. Failures are 0x80004005.
class KyrGMLiveDraftUtilities {
 public:
  KYR_DECLARE_POOL();

  /// A toolbox on `configuration`, which it holds a reference on (released when it dies).
  explicit KyrGMLiveDraftUtilities(KyrSoftwareConfiguration* configuration);
  KyrGMLiveDraftUtilities(const KyrGMLiveDraftUtilities&) = delete;
  KyrGMLiveDraftUtilities& operator=(const KyrGMLiveDraftUtilities&) = delete;
  virtual ~KyrGMLiveDraftUtilities();

  // Pulling directions.
  /// Replaces `direction` by the first of +X, -X, +Y, -Y, +Z, -Z at an angle below `tolerance`.
  static bool SnapDirectionToCardinalDirection(KyrMathDirection& direction, double tolerance);
  /// Replaces `direction` by its normalised component orthogonal to the first axis (X, Y, Z)
  /// that it is perpendicular to within `tolerance`.
  static bool SnapDirectionToCardinalPlane(KyrMathDirection& direction, double tolerance);
  /// A direction whose azimuth (atan2(y, x)) is below -pi + `tolerance` is rebuilt with the
  /// azimuth pi and the same elevation.
  static void SnapPullingDirectionAtSeam(KyrMathDirection& direction, double tolerance);
  /// The representatives of clusters of `directions` within `tolerance` (at most 99), taken in
  /// increasing order of the dot product with the mean direction.
  static void SortPullingDirections(const KyrListValKyrMathDirection& directions, double tolerance,
                                    KyrListValKyrMathDirection& sorted);
  /// Groups the draft pieces of `seeds` by pulling direction: each group opens on a piece with
  /// a direction (its reference) and takes the later pieces within `tolerance`; pieces without
  /// direction met after a group opened are dropped. Groups already in `groups` are deleted
  /// (their entries nulled).
  static void GroupDraftPiecesByPullingDirection(const KyrListPtrKyrDRepSeed& seeds,
                                                 double tolerance,
                                                 KyrListPtrListPOfKyrGMLiveDraftPiece& groups,
                                                 KyrListValKyrMathDirection& references);
  /// The same scheme over the faces of `faces` keyed by their normal oriented by their shell
  /// in `body`; a face without shell deletes the groups, makes a null report and stops.
  static void GroupPlanarFacesByShellNormal(KyrBody* body, const KyrListPtrKyrFace& faces,
                                            double tolerance, KyrListPtrListPOfKyrFace& groups,
                                            KyrListValKyrMathVector& normals);
  /// Empties `directions`, then appends the pulling direction of the piece of each face that
  /// has one (duplicates kept).
  static void GetPullingDirectionsFromFaces(const KyrListPtrKyrFace& faces,
                                            const KyrListPtrKyrDRepSeed& seeds,
                                            KyrListValKyrMathDirection& directions);
  /// `angle` becomes 0; the first face whose piece is logical with an angle and a direction
  /// gives them: true.
  static bool GetLogicalDraftData(const KyrListPtrKyrFace& faces,
                                  const KyrListPtrKyrDRepSeed& seeds, double& angle,
                                  KyrMathDirection& direction);
  /// The angle pi/2 - |angle(N, R)| between the shell normals of `face` and `reference`, and
  /// the direction -R. 0, or the failure when a face has no shell in `body`.
  static long GetDraftDataFromPlanarFaces(KyrBody* body, KyrFace* face, KyrFace* reference,
                                          double& angle, KyrMathDirection& direction);
  /// Gives `angle` to every draft piece of `seeds`.
  static void SetDraftAngle(const KyrListPtrKyrDRepSeed& seeds, double angle);
  /// Gives `direction` to every draft piece of `seeds`.
  static void SetPullingDirection(const KyrListPtrKyrDRepSeed& seeds,
                                  const KyrMathDirection& direction);

  // Geometry of drafted faces.
  /// Empties the outputs, then lists the planar faces of `body` (each face with the 1-based
  /// index of its plane's origin and normal in the two lists). 0 or the failure.
  long GetPlanarFaces(KyrBody* body, std::unordered_map<KyrFace*, int>& faces,
                      KyrListValKyrMathPoint& origins, KyrListValKyrMathVector& normals);
  /// Gives `angle` the sign of the feature: negated when the pulling direction makes with the
  /// face's inward shell normal an angle above pi/2 while the angle is positive (or below while
  /// negative). 0, or the failure without shell.
  long GeometricAngleToFeatureAngle(KyrBody* body, KyrFace* face, const KyrMathDirection& direction,
                                    double& angle);
  /// `skin` starts as `faces` and grows across smooth edges by the faces that are no fillets;
  /// the fillets met go to `fillets` (both emptied first).
  void GetSmoothSkinBoundedByFillets(const KyrListPtrKyrFace& faces, KyrBody* body,
                                     KyrListPtrKyrFace& skin, KyrListPtrKyrFace& fillets);
  /// The draft data of a conical face: its axis direction and the draft of its wall. True when
  /// the analyser (made with `analyserFlag`) finds `face` conical: the direction is its axis
  /// turned against the face's shell normal, the angle pi/2 minus the analyser's cone angle
  /// (read from the base plane), the wall's angle to the axis.
  /// Otherwise (1, 0, 0) and 0.
  bool GetConicalDraftData(KyrBody* body, KyrFace* face, unsigned char analyserFlag,
                           KyrMathDirection& direction, double& angle);

  /// Splits the faces of `seeds` into smooth skins and gives, per skin, a new list of the draft
  /// pieces that own its faces (null for a skin without piece); the caller deletes the lists.
  static void GetSmoothSkins(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                             const KyrListPtrKyrDRepSeed& seeds, KyrBody* body,
                             KyrListPtrListPOfKyrGMLiveDraftPiece& groups);
  /// Follows the reference surfaces of offset surfaces from `surface`, at most four times, to
  /// the first that is not an offset: 0 with it in `reference`, 1 when none was reached.
  static long GetReferenceSurface(KyrSurface* surface, KyrSurface*& reference);
  /// Gives the mean draft data of the pieces that have an angle and a direction to the others
  /// (reversed along a target's shell normal with `orientWithShell`). 0, or the failure when
  /// there is no source or no target, or when the sources disagree within `tolerance`.
  static long PropagateDraftData(KyrBody* body, const KyrListPtrKyrGMLiveDraftPiece& pieces,
                                 double tolerance, bool orientWithShell);
  /// Whether `face` has a shell in `body`; its normal oriented by that shell in `normal`.
  static bool GetShellNormal(KyrBody* body, KyrFace* face, KyrMathVector& normal);

  /// The angle between two directions, in [0, pi].
  static double AngleBetween(const KyrMathVector& a, const KyrMathVector& b);
  /// `v` normalised; (1, 0, 0) for a zero vector; a vector of length exactly 1 unchanged.
  static KyrMathDirection Normalised(const KyrMathVector& v);

  // Draft manifolds of a list, and the add/remove tests of drafts.
  /// Empties `drafts`: the draft manifolds among `manifolds`, each once.
  static void GetDraftManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                KyrListPtrOf<KyrDraftManifold>& drafts);
  /// Empties the output: every cell manifold of the draft manifolds among `manifolds`, once.
  static void GetDraftCellManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                    KyrListPtrKyrCellManifold& cellManifolds);
  /// The fillet faces (by a fresh fillet test of each) joining two face lists that share no
  /// edge, into `out` (emptied first); true when there is one.
  static bool AreConnectedByDecorations(KyrBody* body, KyrSoftwareConfiguration* configuration,
                                        const KyrListPtrKyrFace& first,
                                        const KyrListPtrKyrFace& second, KyrListPtrKyrFace& out);
  /// Whether the draft of `drafted` on `neutral` (direction, angle) is an add/remove draft along
  /// their closed common boundary (through fillets when they do not touch); the faces it must
  /// leave untouched are appended to `unaffected`, the bridging faces to `bridging`.
  static bool IsAddRemoveDraft(KyrBody* body, KyrSoftwareConfiguration* configuration,
                               KyrGeoFactory* factory, const KyrListPtrKyrFace& neutral,
                               const KyrListPtrKyrFace& drafted, const KyrMathDirection& direction,
                               double angle, KyrListPtrKyrFace& bridging,
                               KyrListPtrKyrFace& unaffected);
  /// The same test along an ordered closed chain of edges.
  static bool IsAddRemoveDraft(KyrSoftwareConfiguration* configuration, KyrBody* body,
                               const KyrListPtrKyrEdge& chain, const KyrListPtrKyrFace& drafted,
                               const KyrMathDirection& direction, double angle,
                               KyrListPtrKyrFace& bridging, KyrListPtrKyrFace& unaffected);
  /// The faces-only form: smooth neighbours of the drafted faces, and the remove-draft data of
  /// a neighbour parallel at a sharp edge.
  static bool IsAddRemoveDraft(KyrBody* body, KyrSoftwareConfiguration* configuration,
                               const KyrListPtrKyrFace& drafted, KyrListPtrKyrFace& smooth,
                               KyrMathDirection& direction, double& angle,
                               KyrListPtrKyrFace& faces);
  /// True at the first vertex (of `vertices`, else the common vertices of the faces) where the
  /// faces' normals are parallel or opposite within `tolerance` (the sharp-angle tolerance).
  static bool HaveSmoothVertexConnection(KyrFace* first, KyrFace* second,
                                         const KyrListPtrKyrVertex& vertices,
                                         const double* tolerance);
  /// For each edge shared by a face of each list: the smooth vertex connection of the two faces
  /// at the ends of that edge.
  static bool HaveCommonEdgeAndSmoothVertexConnection(const KyrListPtrKyrFace& first,
                                                      const KyrListPtrKyrFace& second,
                                                      const double* tolerance);

  // Remove-draft data of draft manifolds and the target values of draft edits.
  /// The pulling direction and angle read from the geometry of `face` (a cone, a swept
  /// surface, a surface whose iso curves give the plane of the draft). False when the version
  /// gate is closed, without body, face, factory or configuration, or for any other surface.
  bool ComputeRemoveDraftData(KyrBody* body, KyrFace* face, KyrMathDirection& direction,
                              double& angle);
  /// Stores the remove-draft data on the draft manifold; false with the gate closed.
  bool SetRemoveDraftData(KyrDraftManifold* draft, const KyrMathDirection& direction,
                          double angle);
  /// Computes the data from `face` and stores them on `draft`.
  bool ComputeAndSetRemoveDraftData(KyrBody* body, KyrFace* face, KyrDraftManifold* draft);
  /// Whether the draft manifold carries remove-draft data.
  static bool IsRemoveDraftDataSet(KyrDraftManifold* draft);
  /// The draft's current angle and direction overridden by the first changed parameter of key
  /// 33 (angle) and of key 34 (direction) declared by it; true when `parameters` is not empty.
  static bool GetTargetDraftValues(KyrDraftManifold* draft, KyrMathDirection& direction,
                                   double& angle, const KyrListPtrKyrManifoldParameter& parameters);
  /// The same with the parameters of operator `operatorNumber` in `infra`.
  static bool GetTargetDraftValues(KyrDraftManifold* draft, KyrMathDirection& direction,
                                   double& angle, int operatorNumber, KyrGMSpecInfra* infra);
  /// Whether `infra` holds an angle or direction parameter of the draft for the operator.
  static bool IsDraftEdition(KyrDraftManifold* draft, int operatorNumber, KyrGMSpecInfra* infra);
  /// Whether one of the drafts edited by `parameters` must be removed before the edit.
  static bool RemoveDraftRequiredForAddRemoveEditConfig(
      KyrGeoFactory* factory, const KyrListPtrKyrManifoldParameter& parameters);
  /// Whether the draft, now or with the target values, cannot be laid over its remove-draft
  /// geometry.
  static bool RemoveDraftRequiredForAddRemoveEditConfig(KyrGeoFactory* factory,
                                                        KyrDraftManifold* draft,
                                                        const KyrMathDirection& direction,
                                                        double angle);
  /// Whether two draft manifolds have one type, angle, direction and neutral element.
  bool HasSameSpec(KyrDraftManifold* first, KyrDraftManifold* second);

  // Neutral faces of drafted faces.
  /// Empties `out`: the neutral faces of `face` from its neutral curve `curve` (on the curve's
  /// support surface, across the curve's edges, else by laying the curve down), checked against
  /// the face, without its smooth skin. 0 or 0x80004005.
  long GetNeutralFaces(KyrBody* body, KyrFace* face, KyrCurve* curve,
                       const KyrMathDirection* direction, const double* maxDraftAngle,
                       const double* maxNeutralAngle, double tolerance,
                       const KyrListPtrListPOfKyrFace& found, KyrListPtrKyrFace& out);
  /// The faces of `body` on which the neutral curve lies, by projection.
  long GetNeutralFacesFromLayDown(KyrBody* body, KyrFace* face, KyrCurve* curve,
                                  const KyrMathDirection* direction, const double* maxDraftAngle,
                                  const double* maxNeutralAngle,
                                  const KyrListPtrListPOfKyrFace& found, KyrListPtrKyrFace& out);
  /// The planar faces of `body` in the plane of `curves` (within `tolerance`).
  long GetNeutralFacesFromNeutralCurvePlane(KyrBody* body, const KyrListPtrKyrCurve& curves,
                                            double tolerance, KyrListPtrKyrFace& out,
                                            const std::unordered_map<KyrFace*, int>* table,
                                            const KyrListValKyrMathVector* normals);
  /// Drops the candidates on the face's own geometry, with an invalid vertex connection, or
  /// too steep for the direction (more than 75.5 degrees).
  void CheckNeutralFaces(KyrBody* body, KyrFace* face, const KyrMathDirection* direction,
                         const double* maxDraftAngle, const double* maxNeutralAngle,
                         KyrListPtrKyrFace& candidates);
  /// Empties `out`: the first face of `body` on an offset surface whose reference surface
  /// carries one of `neutral`. 0 or 0x80004005.
  long GetOffsetNeutralFaces(KyrBody* body, const KyrListPtrKyrFace& neutral,
                             KyrListPtrKyrFace& out);
  /// The neutral candidates of a draft manifold on the live body of `body`.
  long GetNeutralCandidates(KyrDraftManifold* draft, KyrBody* body,
                            KyrListPtrKyrCellManifold& out) const;
  /// Appends `cells` to the neutral cells of the draft piece of every seed.
  static void AppendNeutralCells(const KyrListPtrKyrDRepSeed& seeds,
                                 const KyrListPtrKyrCell& cells);
  /// Gives both compatible pieces the union of their neutral cells (sharing one when
  /// `requireCommon`); `flag` is set to false.
  static bool MergeNeutralCellsIfCompatible(KyrGMLiveDraftPiece* first, KyrGMLiveDraftPiece* second,
                                            bool requireCommon, double tolerance, bool& flag);
  /// tan(x) A - B / cos(x), normalised, with x the angle in degrees.
  static KyrMathDirection ComputeNtrlDrftRuleDirection(const KyrMathDirection& a,
                                                       double angleDegrees,
                                                       const KyrMathDirection& b);
  /// True at the first common vertex of the faces (not on a common edge) where their normals
  /// are parallel (without `angle`), or differ from perpendicular by more than the sharp-angle
  /// tolerance plus `*angle`.
  static bool HaveInvalidVertexConnection(KyrFace* first, KyrFace* second, const double* angle);

  // Normals, cone data, separations, reference surfaces and list conversions.
  /// The normal of `face` at the start (0), end (1) or middle (2) of `edge`, reversed when the
  /// face has orientation 1 in its shell and `orientWithShell` is set; the zero vector for a
  /// null argument.
  static KyrMathVector EvalNormal(KyrEdge* edge, KyrFace* face, KyrBody* body, short position,
                                  bool orientWithShell);
  /// The mean normal of `face` at three points of `edge`, and the largest deviation.
  long GetAverageEdgeNormal(KyrBody* body, KyrFace* face, KyrEdge* edge,
                            KyrMathDirection& normal, double& deviation);
  /// The mean normal of `face` at the ends of its border edges, and the largest deviation.
  long GetAverageVertexNormal(KyrBody* body, KyrFace* face, KyrMathDirection& normal,
                              double& deviation);
  /// The normals at the centres of nU by nV cells of the face's parameter box.
  long SampleFaceNormals(KyrBody* body, KyrFace* face, double nU, double nV,
                         KyrListValKyrMathVector& normals);
  /// The angle between the normals of the two faces at their common vertex.
  static bool GetAngleAtCommonVertex(KyrFace* first, KyrFace* second, KyrVertex* vertex,
                                     double& angle);
  /// The draft data of a surface whose canonical form is a cylinder (`direction` its axis,
  /// `angle` 0) or a cone (`direction` against its axis, `angle` a right angle less its half
  /// angle, radians); false, outputs untouched, for a null surface or another form.
  bool GetConeInfo(KyrSurface* surface, KyrMathDirection& direction, double& angle);
  /// The signed separation of two cell sets along `direction` (positive: a gap with the second
  /// ahead).
  static double GetDirectedSeparation(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrMathDirection& direction,
                                      const KyrListPtrKyrCell& first,
                                      const KyrListPtrKyrCell& second);
  /// The first draft surface reached from `surface` through at most four offsets: 0 with it,
  /// 1 when none.
  static long GetReferenceDraftSurface(KyrSurface* surface, KyrSurface*& draft);
  /// The first face of `body` on `surface`: 0, or 0x80004005.
  long GetReferenceFace(KyrBody* body, KyrSurface* surface, KyrFace*& face);
  /// The faces reached from `face` among the faces on draft surfaces.
  long PropagateDraftFaceAmongDraftFaces(KyrBody* body, KyrFace* face, KyrListPtrKyrFace& out);
  /// The draft pieces among the seeds.
  static void GetDraftPieces(const KyrListPtrKyrDRepSeed& seeds,
                             KyrListPtrKyrGMLiveDraftPiece& pieces);
  /// The pieces as seeds.
  static void GetSeeds(const KyrListPtrKyrGMLiveDraftPiece& pieces, KyrListPtrKyrDRepSeed& seeds);
  /// The representation faces of every entry.
  static void GetFaces(const KyrListPtrKyrDRepSeed& seeds, KyrListPtrKyrFace& faces);
  static void GetFaces(const KyrListPtrKyrGMLiveDraftPiece& pieces, KyrListPtrKyrFace& faces);
  /// Each face of each draft piece, with its piece (a face seen twice is reported and entered
  /// again).
  static void GetMappingFromFacesToDraftPieces(
      const KyrListPtrKyrDRepSeed& seeds, std::unordered_map<KyrFace*, KyrGMLiveDraftPiece*>& map);

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
