#pragma once

#include "KyrAgentIdentity.h"
#include "KyrFilletRecognizer.h"
#include "KyrIsoParameter.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrCurve;
class KyrDRepSeedsContainer;
class KyrGMLiveFilletRibbonPiece;
class KyrGMLiveRibbonSorter;
class KyrGeoFactory;
class KyrLiveBody;
class KyrMathPoint;
class KyrRawCollint;
class KyrRawColldouble;
class KyrSurLimits;
class KyrSurParam;
class KyrSurface;

/// The advanced fillet recognizer (agent 16): the fillet recognizer with a second recognition
/// pass. After the plain recognition, every face left unrecognised is offered on its own to the
/// per-face fillet recognition; the new pieces pass a cone filter, are grouped by radius, fused
/// when they share tracks, classified by their opening angle against the bitangent, fillet and
/// tri-tangent limits of the recognition contexts (wide pieces kept only when the geometry
/// confirms a tri-tangent fillet) and added to the seeds container. Everything else is the
/// recognizer's.
///
/// Version levels are read under the name "KyrFilletAdvancedRecognizer_Recognize". Debug
/// switches (when debugging is available): "KyrFilletRecognizerOFF" skips the plain
/// recognition, "FilletRecog_DisableConeLogicalFilter" skips the surface test of the cone filter.
class KyrFilletAdvancedRecognizer : public KyrFilletRecognizer {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrFilletAdvancedRecognizer();
  ~KyrFilletAdvancedRecognizer() override;

  /// A new default advanced recognizer (no state copied).
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrFilletAdvancedRecognizer; }

 protected:
  /// The plain recognition, then the second pass over the faces it left (see the class). 0, or
  /// 0x80004005 without manager, factory, live body or configuration.
  long RecognizeFilletPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                             KyrDRepSeedsContainer& container) override;
  /// The recognizer's joint typing, unchanged.
  void RecognizeJointAndDefineType(KyrLiveBody* liveBody, KyrGMLiveRibbonSorter& sorter, int joint,
                                   KyrListPtrKyrCellManifold& manifolds,
                                   KyrListPtrKyrCellManifold& contexts,
                                   KyrRawCollint& sides) override;

  // The steps of the second pass.
  /// Deletes (and nulls in `newPieces`) the cone-flagged pieces at `coneIndices` (1-based) that
  /// neither lie on a fillet surface nor continue, across a smooth track edge, a fillet piece of
  /// `newPieces` or `recognised` that shares that track. 0, or 0x80004005 without configuration
  /// or factory, or at a track edge not bounded by exactly two faces (the pieces not examined
  /// yet are then kept).
  long FilterConeFillets(KyrBody& body, KyrListPtrKyrDRepSeed& recognised,
                         KyrRawCollint& coneIndices, KyrListPtrKyrDRepSeed& newPieces);
  /// Whether every neighbour of `piece` across its smooth borders, its supports aside, is a
  /// non-tri-tangent fillet piece of `all` of the opposite convexity (false when there is none,
  /// or across a sharp border).
  bool IsVariableTritangentSurroundedByBitangents(KyrListPtrKyrDRepSeed& all, KyrBody& body,
                                                  KyrGMLiveFilletRibbonPiece* piece);
  /// Debug dump: colours the faces of the accepted, rejected and other pieces of `pieces`.
  void SaveFilletFaces(KyrBody& body, KyrListPtrKyrDRepSeed& pieces,
                       KyrListPtrKyrDRepSeed& rejected);

  // KyrFilletAdvancedRecognizer_HVertices.cpp
  /// Builds, for each one-face variable piece of `pieces` (older levels), an H-edge along it, a
  /// ratio H-vertex at each inner radius sample and an H-vertex at each end, and rebuilds the
  /// H-geometry cache with them and their radii. 0 (also when nothing is to do, or when the
  /// ratios of a piece cannot be computed: the later pieces then get no entry), or 0x80004005 on
  /// failure (a null report; the entries made before stay).
  long CreateHVertices(KyrBody& body, const KyrListPtrKyrDRepSeed& pieces);
  /// The ratios, along the line of `surface` at `m` across from `s0` to `s1` in the direction
  /// `kind`, of the samples at `parameters`; a sample closer than `resolution` to the last one
  /// kept is listed (its position) in `removed` instead. 0, or 0x80004005 without factory or line,
  /// or for a ratio outside [0, 1].
  long ComputeSurfaceRatios(KyrSurface& surface, KyrIsoParameter kind, double s0, double s1,
                            double m, const KyrRawColldouble& parameters, double resolution,
                            KyrRawColldouble& ratios, KyrRawCollint& removed);
  /// The iso-parametric curve of `surface` in `direction` through the middle of `limits` (a
  /// p-line across them, made on `factory`); null without factory or surface, for empty limits
  /// or without direction.
  static KyrCurve* CreateIsoparametricCurve(KyrGeoFactory* factory, KyrSurface* surface,
                                            const KyrSurLimits& limits, KyrIsoParameter direction);

  // KyrFilletAdvancedRecognizer_TriTangency.cpp
  /// Whether the geometry confirms `piece` (in the tri-tangent window of its opening angle, with
  /// two distinct support sides) as a tri-tangent fillet, `all` holding every piece of the run:
  /// with an opening angle from `biTangentMax` on, when its support sides are parallel walls;
  /// otherwise when its trace along the fillet lies in one plane (and, on older versions, keeps
  /// a constant distance from a wall). A confirmed piece is flagged tri-tangent. False for any
  /// missing input or failed service (platform errors are flushed), the piece then unchanged.
  bool GeometricTriTangencyRecognition(KyrListPtrKyrDRepSeed& all, KyrBody& body,
                                       KyrGMLiveFilletRibbonPiece* piece, double biTangentMax);
  /// Whether every face of one support side has a partner on the other with which the wall-faces
  /// analyzer finds a wall (both sides in turn when both hold several faces; otherwise the side
  /// with more faces): `parallel` 1 or 0. 0, or 0x80004005 for an empty side (`parallel` then
  /// untouched) or a null face met (the trace names it; `parallel` is still set).
  long CheckTriTangentSupportsParallelism(KyrBody& body, const KyrListPtrKyrFace& side0,
                                          const KyrListPtrKyrFace& side1, unsigned char& parallel);
  /// The one surface of `faces` and the union of their parameter boxes on it. 0, or 0x80004005
  /// without face, for faces on several surfaces, or without surface or limits.
  long GetSurfaceAndLimitsFromTriTangent(const KyrListPtrKyrFace& faces, KyrSurface*& surface,
                                         KyrSurLimits& limits);
  /// The surface parameter in the middle of the section `curve` (a p-curve of the surface of
  /// `faces` across `limits`): the section's own middle when one of the faces holds it (within
  /// the length-test epsilon), else the projection on the surface of the middle of the section's
  /// ends on the two track-edge lists `tracks`, along the direction to the section's middle. 0,
  /// or 0x80004005 without factory, face or curve, or when no end or no projection is found.
  long FindMiddleSurParamOnTriTangent(KyrGeoFactory* factory, const KyrListPtrKyrFace& faces,
                                      const KyrSurLimits& limits, KyrCurve* curve,
                                      const KyrListPtrKyrEdge tracks[2], KyrSurParam& middle);
  /// The points of `curve` at 0, 1/4, 1/2, 3/4 and 1 of its range (a p-line's range is [0, 1]).
  /// 0, or 0x80004005 for a null curve.
  long GetPointsOnTrace(KyrCurve* curve, KyrMathPoint points[5]);
  /// Whether `curve` lies in one plane (a straight curve does), judged on its five points within
  /// the length-test epsilon: `inPlane` 1 or 0. 0, or 0x80004005 without factory or curve.
  long CheckTraceInAPlan(KyrCurve* curve, unsigned char& inPlane);
  /// Whether the points at 0, 1/2 and 1 of `curve` lie at one distance from a wall around the
  /// supports (`side0`, `side1`) of the faces `faces` (a face across a sharp frontier, or the far
  /// support side of a fillet piece of `all` across a smooth one): `ok` 1 or 0. 0, the error
  /// of the trace points, or 0x80004005 without factory or curve (`ok` untouched).
  long CheckTriTangentWallHeight(KyrListPtrKyrDRepSeed& all, KyrBody& body,
                                 const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& side0,
                                 const KyrListPtrKyrFace& side1, KyrCurve* curve,
                                 unsigned char& ok);

  /// Fuses the pieces of `group` that lie against each other; the absorbed ones become null
  /// entries of `group` and are appended to `merged`.
  void GroupPiecesSharingCommonTracks(KyrLiveBody& liveBody, KyrListPtrKyrDRepSeed& group,
                                      KyrListPtrKyrDRepSeed& merged);
  /// Fuses `b` into `a` when each lies against one support side of the other: both then hold
  /// the faces of both, the far supports (and the uncovered near ones) as sides, the joined
  /// tracks and edges. `shared` tells whether they had an edge of their tracks and edges in
  /// common. False, nothing fused, without manager, factory, configuration or output body, or
  /// without contact from both sides.
  bool MergePiecesUsingCommonTracks(KyrGMLiveFilletRibbonPiece& a, KyrGMLiveFilletRibbonPiece& b,
                                    bool& shared);
  /// Fuses the pieces of `pieces` pairwise, pass after pass; the list keeps its entries.
  void MergePieces(KyrListPtrKyrDRepSeed& pieces);

 private:
  /// Takes `piece` out of the H-geometry cache when it is there.
  void CleanCachedHVerticesOf(KyrDRepSeed* piece);
};
