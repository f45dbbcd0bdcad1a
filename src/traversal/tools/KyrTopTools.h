#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCrvParam;
class KyrCurve;
class KyrMathPoint;
class KyrMathVector;
class KyrSurLimits;
class KyrLoop;
class KyrMathBox;
class KyrEdgeCurve;
class KyrPCurve;
class KyrRawColldouble;
class KyrSoftwareConfiguration;
class KyrSurface;
struct KyrTopSharpness;
class KyrCell;
class KyrDomain;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrRawCollKyrLONG32;
class KyrRawCollint;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopology;

/// Static services answering neighbourhood questions about the cells of a body: the shell that
/// holds a cell, the faces an edge bounds, the faces a cell borders grouped by shell, the domains
/// a cell bounds, the border edges of a set of faces, whether a shell is closed, and kind tests.
/// The class is never instantiated.
///
/// Every query takes public objects; the model implementation behind them is reached through
/// KyrOrxTopologyImpl. A null argument or an unreachable implementation is a null report and
/// the query's neutral answer (null, 0, false, 0x80004005, an unchanged list) unless said
/// otherwise. Internal errors are KyrTopObjInternalError raised through the model's error exit:
/// 0x20006 for a cell held by two shells, 0x20007 for a volume given to GetShell or a cell
/// outside the body's active context. Lists are 1-based.
class KyrTopTools {
 public:
  KyrTopTools() = delete;

  // KyrTopTools_Neighbourhood.cpp
  /// The shell of `body` that holds `cell` (a vertex, an edge or a face), null when none.
  /// `orientation` (may be null) receives the face's orientation in the shell, 2 for a lower
  /// cell or when there is no answer. Throws 0x20007 for a volume and 0x20006 when the cell
  /// lies in two different shells of the body; a body or cell of another library answers null
  /// in both cases, its shells asked through their walks.
  static KyrShell* GetShell(KyrBody* body, KyrCell* cell, short* orientation = nullptr);
  /// Number of faces of `body` (of `shell` when given) that `edge` bounds; the first `size`
  /// of them are written into `faces`, the other entries up to `size` are cleared. 0 when the
  /// edge is not active in the body.
  static int GetBnddFacesOnShell(KyrEdge* edge, KyrShell* shell, KyrBody* body, KyrFace** faces,
                                 int size);
  /// The faces that `cell` borders in `body`, grouped by the domain that holds them (groups in
  /// increasing domain tag, faces in increasing face tag), into `cells`, with each group's size
  /// into `counts`; `mode` 0 to 4 chooses how faces without a single owner are handled and
  /// whether the two faces of an edge are ordered. Answers 0, or 0x80004005 on a null argument
  /// or an inconsistency (outputs left as far as filled). An edge of another library answers
  /// with its own GetBorderedFaces. A cell not active in the body goes through the model's
  /// ownership test (a cell of another body: "TopObIntCellNotInBody_ERR_4600"), then throws
  /// 0x20007.
  static long GetBorderedFaces(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& cells,
                               KyrRawCollKyrLONG32& counts, short mode);
  /// Number of domains of `body` in which `cell` is used; at most `size` of them are written
  /// into `domains` with the cell's orientation in each (1, -1, or 2) into `orientations` (may
  /// be null). 0 when the cell is not active in the body.
  static int GetBoundedDomains(KyrCell* cell, KyrBody* body, KyrDomain** domains,
                               short* orientations, int size);

  // KyrTopTools_BodyQueries.cpp
  /// The edges met an odd number of times by the boundaries of `faces` (duplicates of the input
  /// ignored), in the order first met, into `edges`; `borderFaces` receives, at the same
  /// position, the face that met each edge first. Both outputs are emptied first.
  static void GetBorderEdges(const KyrListPtrKyrCell& faces, KyrListPtrKyrCell& edges,
                             KyrListPtrKyrCell& borderFaces);
  /// The faces of `edges` bordered in `body` appended to `faces` (duplicates removed); with
  /// `bodies`, one new body per face holding a shell of that face. Nothing without body or
  /// factory.
  static void FindBorderedFaces(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                const KyrListPtrKyrCell& edges, KyrListPtrKyrCell& faces,
                                KyrListPtrKyrBody* bodies = nullptr);
  /// Whether every edge of the faces of `shell` is used an even number of times. A null shell
  /// is a null report and answers true. `body` is not used.
  static bool IsShellAVolume(KyrBody* body, KyrShell* shell);
  /// Appends to `edges` every edge met along the boundary of `face` (a seam twice). A null
  /// face is a null report.
  static void GetAllEdges(KyrFace* face, KyrListPtrKyrCell& edges);
  /// Appends to `edges` the edges of the boundary of `face` that start or end at `vertex`. A
  /// null face is a null report.
  static void GetBnddEdgesOnFace(KyrCell* vertex, KyrFace* face, KyrListPtrKyrCell& edges);
  /// `cells` becomes the faces of `faces`, in order.
  static void GetCells(const KyrListPtrKyrFace& faces, KyrListPtrKyrCell& cells);
  /// `faces` becomes the faces among `cells`, in order.
  static void GetFaces(const KyrListPtrKyrCell& cells, KyrListPtrKyrFace& faces);
  /// True when `domain` holds cells (faces for a lump, else cells of its own dimension) and
  /// every one of them has infinite geometry; false for null, a non-domain or an empty domain.
  static bool GetInfinite(KyrTopology* domain);
  /// The model's sharing query of `topology` (a body of this model) with `other`, `shared`
  /// (may be null) receiving the shared topologies; false after a null report when `topology`
  /// cannot be reached.
  static int IsSharingTopology(KyrTopology* topology, KyrTopology* other,
                               KyrListPtrKyrTopology* shared = nullptr);
  /// Whether `topology` is an exact topology of this library.
  static bool IsAOrxExactTopology(KyrTopology* topology);
  /// Whether `topology` is a polyhedral topology.
  static bool IsAOrxPolyhedralTopology(KyrTopology* topology);
  /// A new empty body of the same kind as `topology` (null allowed) made in `factory`, or in
  /// the factory that holds the topology when `factory` is null, by the factory's body creation
  /// with `mode` and the name "Unknown". A polyhedral topology asks for a polyhedral body, which
  /// this platform cannot make. Nothing made (no factory, polyhedral, creation failed) is a null
  /// report and null.
  static KyrBody* CreateBodyWithTheSameTypeOf(KyrTopology* topology, KyrGeoFactory* factory,
                                              int mode);

  // KyrTopTools_Creation.cpp: small bodies and edges, points on edges and shells, boxes.
  /// A body holding one wire (located 3) with `edge` (orientation 1): `body` when given, else a
  /// new body of `factory` (mode 1). With `copy`, a new edge on a clone in `factory` of the
  /// edge curve's first curve that is not a p-curve (else its first curve), between the
  /// vertices' parameters in increasing order. Null for a null edge, or without body and
  /// factory; the body with an empty wire when no wire can be made.
  static KyrBody* CreateBodyMonoWireMonoEdge(KyrEdge* edge, KyrGeoFactory* factory,
                                             KyrBody* body, unsigned char copy);
  /// A new free edge of `body` (a new body of `factory` when null) on a simple edge curve over
  /// `curve`, from its low limit (side 1) to its high limit (side -1), each end a new vertex on
  /// a new macro point. Null after a null report when something cannot be made.
  static KyrEdge* CreateEdgeFromCurve(KyrGeoFactory* factory, KyrCurve* curve,
                                      KyrBody* body = nullptr);
  /// The points of the edge curve at the edge's two vertices (null report for a null edge or
  /// edge curve, nothing written).
  static void EvalExtremities(KyrEdge* edge, KyrMathPoint& start, KyrMathPoint& end);
  /// The point of the edge curve halfway between the parameters of the edge's vertices.
  static void EvalMiddle(KyrEdge* edge, KyrMathPoint& point);
  /// A point of `face` (the middle of its parameter box) and the face's normal there, turned
  /// when the face is reversed in `shell`. A face missing or not in the shell raises
  /// KyrTopOpInError "TopOpInInvalidShellOperand"; a null shell is a null report.
  static void EvalNormalOnShell(KyrShell* shell, KyrMathPoint& point, KyrMathVector& normal,
                                KyrFace* face);
  /// The parameter box of `loop` on its surface into `box` (emptied first), cut to the
  /// surface's limits, and its 3D box into `box3D` when given. A box computed here is not kept
  /// on the loop unless `keep`. False for a null loop, one of another library, or without box
  /// or surface.
  static bool Get2DBoundingBox(KyrLoop* loop, KyrSurLimits& box, KyrMathBox* box3D,
                               unsigned char keep);
  /// The union of the exact parameter boxes of the p-curves of the edges of `face`'s outer
  /// loop (and of the loops before it), united into `box`, which is not emptied first.
  static void Get2DExactBoundingBox(KyrFace* face, KyrSurLimits& box);
  /// Locks (`lock` non-zero) or unlocks the surfaces and curves of `geometries` (a curve's lock
  /// is its equation lock); a topology stands for the edge curves of its edges and the surfaces
  /// of its faces. Other objects are passed over.
  static void LockOrUnlockUnderLyingGeometry(int lock, const KyrListPtrKyrOrxObject& geometries);

  // KyrTopTools_OrientablePartition.cpp
  /// Splits `cells` into connected groups that can each be oriented consistently (an entry of
  /// `orientations` 1 or -1 is kept, any other leaves the cell free), one iterator per group in
  /// `groups` (owned by the caller); `status` is incremented by the orientation conflicts met.
  /// The work and its errors are KyrVqConnectedCells::MinimalPartitionForOrientableSolutions.
  static void MinimalPartitionForOrientableSolutions(const KyrListPtrKyrCell& cells,
                                                     KyrRawCollint& orientations, KyrBody* body,
                                                     KyrListPtrKyrConnectedCellsIterator& groups,
                                                     int& status);
  // KyrTopTools_Angles.cpp: how the two faces of an edge meet. The edge geometry comes as
  // parallel pairs, one entry per face: p-curves, sides (1, -1, 2 unknown), orientations of the
  // faces on their surfaces, surfaces. `order` swaps the roles of the two faces.
  /// The oriented angle (in [-pi, pi]) between the face normals at `param` of the edge curve:
  /// atan2((V x U).t, U.V) with (U, V) the normals (swapped by `order`) and t the unit tangent;
  /// +-pi/2 when U.V is near 0, arccos(U.V) without tangent. `tolerance` is not used.
  static void ComputeAngleOnEdge(double tolerance, unsigned char order, KyrEdgeCurve* edgeCurve,
                                 short edgeOrientation, const KyrCrvParam& param,
                                 KyrPCurve* const pcurves[2], const short sides[2],
                                 const short faceOrientations[2], KyrSurface* const surfaces[2],
                                 double& angle);
  /// `angle` (its value on entry included) accumulates ComputeAngleOnEdge at `points` samples
  /// spread from `start` to `end` (one when both p-curves lie on planes, at least two
  /// otherwise) and is divided by the number of samples.
  static void ComputeAverageAngleOnEdge(double tolerance, unsigned char order,
                                        KyrEdgeCurve* edgeCurve, short edgeOrientation,
                                        const KyrCrvParam& start, const KyrCrvParam& end,
                                        KyrPCurve* const pcurves[2], const short sides[2],
                                        const short faceOrientations[2],
                                        KyrSurface* const surfaces[2], double& angle,
                                        short points);
  /// On the samples of ComputeAverageAngleOnEdge: appends to `angles` the angle of smallest
  /// magnitude, of largest magnitude and the mean angle, and to `params` their parameters
  /// (the last one the mean parameter).
  static void ComputeAdvancedAnglesOnEdge(double tolerance, unsigned char order,
                                          KyrEdgeCurve* edgeCurve, short edgeOrientation,
                                          const KyrCrvParam& start, const KyrCrvParam& end,
                                          KyrPCurve* const pcurves[2], const short sides[2],
                                          const short faceOrientations[2],
                                          KyrSurface* const surfaces[2],
                                          KyrRawColldouble& angles, KyrRawColldouble& params,
                                          short points);
  /// The average angle of `edge` between `face1` and `face2` over 5 samples; 0 after a null
  /// report on a null argument.
  static double AverageAngleComputation(KyrEdge* edge, KyrFace* face1, KyrFace* face2,
                                        unsigned char order);
  /// The model's sharpness at one point of the edge curve, within `tolerance` (radians).
  static void ComputeLocalSharpness(const KyrCrvParam& param, short edgeOrientation,
                                    KyrEdgeCurve* edgeCurve, KyrPCurve* const pcurves[2],
                                    unsigned char order, const short sides[2],
                                    const short faceOrientations[2],
                                    KyrSurface* const surfaces[2], KyrTopSharpness& sharpness,
                                    double& angle, double tolerance);
  /// The sharpness of the whole arc [start, end] by the model's sharpness evaluator; with
  /// `angle`, the local sharpness at the middle first. Raises 0x20007 when the evaluator finds
  /// no valid answer.
  static void ComputeGlobalSharpness(const KyrCrvParam& start, const KyrCrvParam& end,
                                     short edgeOrientation, KyrEdgeCurve* edgeCurve,
                                     KyrPCurve* const pcurves[2], unsigned char order,
                                     const short sides[2], const short faceOrientations[2],
                                     KyrSurface* const surfaces[2], KyrTopSharpness& sharpness,
                                     double* angle, double tolerance);
  /// True when `edge` is sharp at one end and smooth at the other, or smooth at both ends and
  /// not smooth as a whole.
  static bool CheckSmoothSharpEdge(KyrEdge* edge, KyrFace* face1, KyrFace* face2);
  /// A vertex between two edges or an edge between two faces that is smooth within half a
  /// degree; false for any other combination or a null cell.
  static bool IsCellSmooth(KyrTopData* data, KyrCell* cell, KyrCell* cell1, KyrCell* cell2);
  /// The normal curvature of the surface of `face` across `edge` at `param`; `ok` tells
  /// whether it could be computed.
  static double EvalTransversalCurvature(KyrSoftwareConfiguration* configuration,
                                         const KyrCrvParam& param, KyrEdge* edge, KyrFace* face,
                                         bool& ok);
  static double EvalTransversalCurvature(const KyrCrvParam& param, KyrEdge* edge, KyrFace* face,
                                         bool& ok);
  /// The jump of transversal curvature across a smooth edge of `body`; the inverse of the
  /// reference length otherwise.
  static double GetCurvatureStep(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                 KyrEdge* edge, double unused);

  // KyrTopTools_EdgeChecks.cpp
  /// What ComputeMaxGapOnBody checks on the inner edges of a shell: 0 the maximum gap between
  /// the edge's geometries, 1 the edges that are not smooth, 2 the edges that change between
  /// smooth and sharp along their length. Other values report nothing.
  enum GapCheckMode { MaxGap = 0, NotSmooth = 1, SmoothToSharp = 2 };
  /// Appends to `edges` (and a one-edge body each to `bodies` when given) the inner edges of
  /// `shell` that fail the check of `mode`; mode 1 keeps only edges of `filter` when it is not
  /// empty. True when `edges` is not empty at the end.
  static bool ComputeMaxGapOnBody(KyrBody* body, KyrShell* shell, KyrListPtrKyrEdge& edges,
                                  KyrListPtrKyrBody* bodies, GapCheckMode mode,
                                  const KyrListPtrKyrEdge& filter,
                                  KyrSoftwareConfiguration* configuration);
  /// The same with an empty filter.
  static bool ComputeMaxGapOnBody(KyrBody* body, KyrShell* shell, KyrListPtrKyrEdge& edges,
                                  KyrListPtrKyrBody* bodies, GapCheckMode mode,
                                  KyrSoftwareConfiguration* configuration);
  /// Appends to `edges` the edges of `topology` whose chord and length are both strictly below
  /// `tolerance` (so a zero tolerance finds none) and, when `bodies` and `factory` are given, a
  /// body of `factory` showing each (a wire located 3 holding the edge). Only the configuration
  /// of `data` is used. True when `edges` is not empty at the end; a null topology is a null
  /// report and false.
  static bool FindDegenerateEdges(KyrGeoFactory* factory, KyrTopData* data, KyrTopology* topology,
                                  double tolerance, KyrListPtrKyrEdge& edges,
                                  KyrListPtrKyrBody* bodies);
  /// The length of `edge` into `length`: exact along its curve, or rough, the distances from
  /// each end to the point at the middle parameter. A null edge is a null report and leaves
  /// `length` as it was.
  static void CalcLength(KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                         unsigned char exact, double& length);
};
