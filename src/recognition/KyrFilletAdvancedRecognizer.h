#pragma once

#include "KyrAgentIdentity.h"
#include "KyrFilletRecognizer.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrDRepSeedsContainer;
class KyrGMLiveFilletRibbonPiece;
class KyrGMLiveRibbonSorter;
class KyrLiveBody;
class KyrRawCollint;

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
  /// Builds the H-vertices of the variable pieces of `pieces` (older levels).
  long CreateHVertices(KyrBody& body, const KyrListPtrKyrDRepSeed& pieces);
  /// Whether the geometry confirms `piece` as a tri-tangent fillet (it is then flagged so).
  bool GeometricTriTangencyRecognition(KyrListPtrKyrDRepSeed& all, KyrBody& body,
                                       KyrGMLiveFilletRibbonPiece* piece, double biTangentMax);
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
