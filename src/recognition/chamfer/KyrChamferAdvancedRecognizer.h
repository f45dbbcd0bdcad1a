#pragma once

#include <algorithm>
#include <vector>

#include "KyrChamferRecognizer.h"
#include "KyrIsoParameter.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrChamferTool;
class KyrEdge;
class KyrFace;
class KyrGMLiveChamferRibbonPiece;
class KyrRawColldouble;
class KyrRawCollint;
class KyrGMTessformUtilities;
class KyrShell;
class KyrSurLimits;
class KyrSurface;
class KyrSurfaceRecognizer;
class KyrTolerance;

/// The advanced chamfer recognizer (agent 24): the entry of every chamfer recognition. It runs
/// a driven recognition when it is given a chamfer tool and two sets of supports, otherwise the
/// logical recognition of the plain recognizer, the collection of the healed chamfer faces and
/// the chamfer piece recognition of the faces that are left, face by face: a face whose border
/// splits into sides (runs of edges whose adjacent faces lie on one surface) is tried as a
/// chamfer between two opposite sides by the platform's surface recognizer.
class KyrChamferAdvancedRecognizer : public KyrChamferRecognizer {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrChamferAdvancedRecognizer();
  ~KyrChamferAdvancedRecognizer() override;

  /// A new default advanced recognizer; a plain chamfer recognizer when the debug switch
  /// "Deactivate_ChamferAgentClone" is 1.
  KyrDeclarativeManifoldAgent* Clone() override;
  /// The driving supports and tool: this class has none (both lists emptied, tool null).
  virtual void GetChamferSpecs(KyrListPtrKyrFace& referenceSupports,
                               KyrListPtrKyrFace& otherSupports, const KyrChamferTool*& tool);

  /// The faces on a healed surface smoothly connected to a face on a procedural fillet surface
  /// (filled by RecognizeChamferPieces).
  const KyrListPtrKyrFace& GetHealedChamferFaces() const { return healedChamferFaces_; }

  // Value tables and tests (angles in radians in a tool, in degrees on a piece).
  /// The tool type of the tool-type index 1 to 4 (3, 4, 7, 31); 0x80004005, output untouched,
  /// for another index.
  static long GetDynChamferType(short index, short& toolType);
  /// The kind and values of a tool type (3 -> 0, 4 -> 2, 7 -> 6, 31 -> 8, the angle turned into
  /// degrees); 0x80004005 with kind 0 and the values unchanged for another tool type.
  static long GetAdaptedChamferValues(short toolType, double first, double second, short& kind,
                                      double& adaptedFirst, double& adaptedSecond);
  /// The signature type of a piece of `kind`: 1, 2, 3, 4 for the kinds 0, 2, 6, 8; else 0.
  static int GetSignatureType(short kind);
  /// 0 when the first value (and the second for kinds 0 and 8) lies in [R, R + width], R the
  /// resolution, and for kinds 2 and 6 the angle lies in [sharp angle, limit[, the limit 45
  /// degrees minus the sharp angle below the level
  /// KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement and plus it from that level on
  /// (asked under "ValidChamferValues"); 0x80004005 otherwise and for every other kind.
  long ValidChamferValues(short kind, double first, double second, double width, double unused1,
                          double unused2, double unused3, const KyrTolerance& tolerance);

 protected:
  /// The entry: driven run, or logical recognition, healed chamfer faces and piece
  /// recognition; the new pieces go to `container` on success and are deleted on failure.
  long RecognizeChamferPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                              KyrDRepSeedsContainer& container) override;
  /// The piece recognition of the current level over the candidate `faces` (reordered in
  /// place); the pieces made are appended to `seeds`.
  long AdvancedRecognizeChamferPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                                      const KyrListPtrKyrFace& recognised,
                                      KyrListPtrKyrDRepSeed& seeds);

  /// The support search of a five- or six-sided face: the shortest border edge, its longer
  /// neighbour (length and index) and the edge beyond the shorter neighbour. 0 when the faces
  /// across the shortest edge and its shorter neighbour meet sharply and convexly.
  long GetChamferSupports(KyrBody& body, KyrFace* face, const KyrListPtrKyrEdge& edges,
                          const KyrRawCollint& unused, const KyrListPtrKyrFace& adjacent, int count,
                          double& width, double& longerLength, int& firstIndex, int& secondIndex);
  /// 0 when both surfaces are cylinders that a chamfer can join.
  long AreCylindersSupportsValid(KyrSurface* first, KyrSurface* second,
                                 const KyrTolerance& tolerance);
  /// 0 when a planar chamfer between the two supports stays possible, 0x80004005 when it is
  /// ruled out.
  long PossiblePlanarChamfer(KyrSurface* surface, KyrSurface* first, KyrSurface* second,
                             const KyrListPtrKyrPCurve& facePCurves,
                             const KyrListPtrKyrPCurve& adjacentPCurves,
                             const KyrTolerance& tolerance);

 private:
  // KyrChamferAdvancedRecognizer_OldestLevel.cpp
  /// The piece recognition of the oldest level: each four-sided candidate (candidates are read
  /// only), in both directions of its border and both pairings of opposite sides, is tried
  /// with the tool types 1 to 3 of that level and cross-checked when the agent has a
  /// recognizer context; a piece is appended to `seeds` for each pairing that succeeds. 0, or
  /// 0x80004005 without manager, factory or live body, for a null border edge or an edge
  /// without p-curve on the candidate, or when a surface recognizer cannot be made.
  long AdvancedRecognizeChamferPieces_Deprected1(KyrBody& body, KyrListPtrKyrFace& faces,
                                                 const KyrListPtrKyrFace& recognised,
                                                 KyrListPtrKyrDRepSeed& seeds);
  // KyrChamferAdvancedRecognizer_OlderLevels.cpp
  /// The piece recognition of the levels from
  /// KyrOrxVersionLevel_ChamferRecognizer_Matrix_Invertibility up to, not including,
  /// KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer (asked under
  /// "AdvancedRecognizeChamferPieces_Deprected2"); below them it is the oldest level's. Planar
  /// candidates go last; sides split where the adjacent surface changes; each side pair is
  /// tried with the tool types 3, 4 and 7, each cross-checked by a second type when the agent
  /// has a recognizer context, against the width of the longer end side, and the first valid
  /// solution ends the pair. Three-, five- and six-sided faces and the ranking of the pairs by
  /// their length-to-width ratio come with KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement.
  /// 0, or 0x80004005 as the current level, and also for a four-sided face whose per-edge
  /// lists find other than four sides below that level.
  long AdvancedRecognizeChamferPieces_Deprected2(KyrBody& body, KyrListPtrKyrFace& faces,
                                                 const KyrListPtrKyrFace& recognised,
                                                 KyrListPtrKyrDRepSeed& seeds);
  /// The piece recognition of the levels from
  /// KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer up to, not including,
  /// KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation; below them it is the second
  /// older level's. As the current level without healed faces and without the hand-over
  /// recognitions after the candidates, except that a side pair tries every tool type until two
  /// value sets are accepted: a piece needs two (the first is the piece's, the second its other
  /// solution), or one on a procedural face or of the approximate kind 8. 0, or 0x80004005 as
  /// the current level.
  long AdvancedRecognizeChamferPieces_Deprected3(KyrBody& body, KyrListPtrKyrFace& faces,
                                                 const KyrListPtrKyrFace& recognised,
                                                 KyrListPtrKyrDRepSeed& seeds);
  /// The driven run of the entry: each candidate recognised as a chamfer of `tool` between
  /// the given supports; the pieces are appended to `pieces`. 0, or 0x80004005.
  long DrivenRun(KyrBody& body, const KyrListPtrKyrFace& faces,
                 const KyrListPtrKyrFace& referenceSupports, const KyrListPtrKyrFace& otherSupports,
                 const KyrChamferTool& tool, int level, KyrListPtrKyrDRepSeed& pieces);
  /// The hand-over recognitions of the faces that the piece recognition left.
  long DrivenRecognition(KyrBody& body, KyrListPtrKyrFace& faces, KyrListPtrKyrFace& candidates,
                         const KyrListPtrKyrFace& recognised, KyrListPtrKyrDRepSeed& seeds);
  long RecognizeOldLogicalChamfer(KyrBody& body, KyrListPtrKyrFace& faces,
                                  KyrListPtrKyrFace& candidates,
                                  const KyrListPtrKyrFace& recognised,
                                  KyrListPtrKyrDRepSeed& seeds);
  void RecognizeChamferWithDisjointTracks(KyrBody& body, KyrListPtrKyrFace& faces,
                                          KyrListPtrKyrFace& candidates,
                                          const KyrListPtrKyrFace& recognised,
                                          KyrListPtrKyrDRepSeed& seeds);
  /// One face as a chamfer between the given supports with one tool type; the piece is
  /// appended to `seeds`.
  long RecognizeChamferFace(
      KyrBody& body, KyrFace* face, const KyrListPtrKyrPCurve& facePCurves,
      const KyrListPtrKyrCrvLimits& faceLimits, const KyrListPtrKyrPCurve& trackPCurves,
      const KyrListPtrKyrCrvLimits& trackLimits, const KyrListPtrKyrEdgeCurve& edgeCurves,
      const KyrListPtrKyrCrvLimits& edgeLimits, double lengthTolerance, double angleTolerance,
      short toolType, const KyrListPtrKyrEdge& edges, const KyrListPtrKyrFace& firstSupports,
      const KyrListPtrKyrFace& secondSupports, double chord, KyrListPtrKyrDRepSeed& seeds);
  /// The piece that the run `recognizer` found on `face`, checked and appended to `seeds`.
  long RecognizedPiece(KyrBody& body, KyrSurfaceRecognizer& recognizer, KyrFace* face,
                       const KyrListPtrKyrPCurve& facePCurves,
                       const KyrListPtrKyrCrvLimits& faceLimits,
                       const KyrListPtrKyrPCurve& trackPCurves,
                       const KyrListPtrKyrCrvLimits& trackLimits,
                       const KyrListPtrKyrEdgeCurve& edgeCurves,
                       const KyrListPtrKyrCrvLimits& edgeLimits, const KyrListPtrKyrEdge& edges,
                       const KyrListPtrKyrFace& firstSupports,
                       const KyrListPtrKyrFace& secondSupports, double chord, int level,
                       KyrListPtrKyrDRepSeed& seeds);
  /// Whether the piece's solid angles suit the recognizer context.
  bool IsSolidAngleCorrect(KyrBody& body, KyrGMLiveChamferRibbonPiece* piece);
  /// The two supports of a face from its iso-parametric border edges.
  long GetChamferSupports(KyrBody& body, KyrFace* face, const KyrListPtrKyrEdge& edges,
                          const KyrListPtrKyrFace& adjacent, const KyrRawCollint& isoCodes,
                          KyrListPtrKyrFace& first, KyrListPtrKyrFace& second);
  long GetSupports(const KyrListPtrKyrEdge& edges, const KyrListPtrKyrEdge& isoEdges,
                   const KyrListPtrKyrFace& adjacent, const KyrRawColldouble& parameters,
                   KyrListPtrKyrFace& first, KyrListPtrKyrFace& second);
  long GetSurParamList(const KyrListPtrKyrEdge& edges, KyrFace* face, int mode, KyrRawColldouble& u,
                       KyrRawColldouble& v);
  /// Whether two consecutive border edges continue each other as one side.
  bool IsSubOptimalImport1(KyrEdge* first, KyrIsoParameter firstIso, KyrEdge* second,
                           KyrIsoParameter secondIso) const;
  /// The positions in [start, end) of the border whose edges an adjacent fillet keeps out.
  long GetPossibleFilletKeepEdges(KyrFace* face, int start, int end, KyrBody& body,
                                  const KyrListPtrKyrEdge& edges, KyrListPtrKyrFace adjacent,
                                  KyrRawCollint& positions);

  KyrListPtrKyrFace healedChamferFaces_;

 public:
  /// The per-edge lists of a candidate face, indexed from 1 in its border order; the entries
  /// of the adjacent side are null where the adjacent face is missing or lies in another shell.
  struct CandidateEdgeLists {
    KyrListPtrKyrEdge edges;
    KyrListPtrKyrPCurve pcurves;
    KyrListPtrKyrCrvLimits limits;
    std::vector<KyrIsoParameter> iso;
    KyrListPtrKyrPCurve adjacentPCurves;
    KyrListPtrKyrCrvLimits adjacentLimits;
    KyrListPtrKyrFace adjacentFaces;
    KyrListPtrKyrSurface adjacentSurfaces;
    KyrListPtrKyrEdgeCurve edgeCurves;
    KyrListPtrKyrCrvLimits edgeLimits;
    /// Reverses every list.
    void Reverse() {
      edges.Reverse();
      pcurves.Reverse();
      limits.Reverse();
      std::reverse(iso.begin(), iso.end());
      adjacentPCurves.Reverse();
      adjacentLimits.Reverse();
      adjacentFaces.Reverse();
      adjacentSurfaces.Reverse();
      edgeCurves.Reverse();
      edgeLimits.Reverse();
    }
  };

 private:
  /// What the side pairs of a candidate need of it.
  struct CandidateFace {
    KyrFace* face = nullptr;
    KyrSurface* surface = nullptr;
    const KyrSurLimits* limits = nullptr;
    KyrShell* shell = nullptr;
    bool cylindrical = false;
    bool multiSided = false;
    bool planeCandidate = false;
    bool procedural = false;  // on a procedural fillet surface
    int healedStatus = 0;
    int bigNeighbours = 0;
    std::vector<int> starts;
    int sectionCode = 0;  // the section code of a procedural fillet surface, 0 otherwise
  };
  /// The smoothness of the track edges met in one call, each computed once.
  struct SmoothnessCache {
    KyrListPtrKyrEdge edges;
    std::vector<int> smooth;
    bool IsSmooth(KyrGMTessformUtilities& utilities, KyrEdge* edge, KyrFace* face,
                  KyrFace* adjacent, KyrShell* shell);
  };
  /// The three levels of the piece recognition that share one road through the candidates.
  enum class PieceLevel { kCurrent, kFirstOlder, kSecondOlder };
  /// The piece recognition of `which` level after its gate, `level` the level it asked at its
  /// entry: the candidates are classified, split into sides and their side pairs recognised.
  long RecognizeCandidates(KyrBody& body, KyrListPtrKyrFace& faces,
                           const KyrListPtrKyrFace& recognised, KyrListPtrKyrDRepSeed& seeds,
                           PieceLevel which, int level);
  /// The passes over the side pairs of one candidate: a piece for each pair that the surface
  /// recognizer takes for a chamfer with valid values, appended to `seeds`. 0, or 0x80004005
  /// when a surface recognizer cannot be made or gives a tool of an unknown type.
  long RecognizeSidePairs(KyrBody& body, const CandidateFace& candidate, CandidateEdgeLists& lists,
                          bool filletFlag, PieceLevel which, int level,
                          const KyrTolerance& tolerance, const KyrListPtrKyrFace& recognised,
                          KyrListPtrKyrFace& recognisedHere, SmoothnessCache& smoothness,
                          KyrListPtrKyrDRepSeed& seeds);
  struct SidePair;
  struct PassState;
  // KyrChamferAdvancedRecognizer_OlderLevels.cpp
  /// The tool types of the second older level on one side pair of `width` (the longer end side)
  /// and length-to-width `ratio`: the first valid solution that its cross-check confirms
  /// makes the piece, unless a better ratio of the pass beats it with
  /// KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement. 0, or 0x80004005 when a surface
  /// recognizer cannot be made or a tool type has no kind.
  long RecognizePairAtSecondOlderLevel(
      const CandidateFace& candidate, const CandidateEdgeLists& lists, const SidePair& pair,
      const KyrListPtrKyrFace& trackFaces, double width, double ratio, int p, int level,
      const KyrTolerance& tolerance, const KyrListPtrKyrFace& recognised,
      KyrListPtrKyrFace& recognisedHere, PassState& state, KyrListPtrKyrDRepSeed& seeds);
  /// Appends `piece`, made by side pair `p`, to `seeds` and its face, unless a plane candidate,
  /// to the recognised-here faces; with `replace`, the piece of pair 1 of the same pass gives way
  /// to that of pair 2.
  static void AppendPiece(KyrGMLiveChamferRibbonPiece* piece, const CandidateFace& candidate, int p,
                          bool replace, KyrListPtrKyrFace& recognisedHere, PassState& state,
                          KyrListPtrKyrDRepSeed& seeds);
};
