#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"

class KyrCellManifoldGroup;
class KyrCellManifoldGroupOperator;
class KyrFace;
class KyrGeoFactory;
class KyrGMLiveExtrusionPrimitive;
class KyrLiveBody;
class KyrOrxExtrPrimFaceListAssociation;
class KyrSoftwareConfiguration;
class KyrTolerance;

/// A chain of extrusion primitives that are coaxial and touch end to end, made into one feature
/// (a counterbored hole, a stepped pocket) by the hole and pad-pocket recognizers. The chain
/// holds the primitives from the top of the feature down, and for each the end that faces the
/// top. The six face lists of each primitive (support, support decoration, clog, clog
/// decoration, exit, exit decoration) are kept by the face-list association, read and repaired
/// through it. A short-lived working object of one recognition run; the two kinds are the
/// general hole primitive and the general pad-pocket primitive.
class KyrGeneralExtrusionPrimitive {
 public:
  KYR_DECLARE_POOL();

  /// An end of one primitive: the support end, or the exit end (the one that holds the exit and
  /// clog faces).
  enum ExtremityType : int { kSupportExtremity = 0, kExitExtremity = 1 };

  virtual ~KyrGeneralExtrusionPrimitive();

  /// Whether the chain is a feature of the kind, repairing the face lists when `repair` allows.
  virtual bool ValidateAndFix(bool repair) = 0;
  /// Makes the feature's cell-manifold group through `groupOperator`.
  virtual void CreateCMGroup(KyrCellManifoldGroupOperator& groupOperator) = 0;
  /// Whether `candidate` touches one end of the chain: its touching end and the chain end it
  /// touches (0 top, 1 bottom).
  virtual bool IsPrimitiveConnected(KyrGMLiveExtrusionPrimitive* candidate,
                                    ExtremityType& candidateEnd, ExtremityType& chainEnd);
  /// Whether `end1` of `first` touches `end2` of `second`.
  virtual bool ArePrimitivesConnected(KyrGMLiveExtrusionPrimitive* first, ExtremityType end1,
                                      KyrGMLiveExtrusionPrimitive* second, ExtremityType end2,
                                      const KyrTolerance& tolerance);
  /// Whether `faces` are all wall-like or all floor-like for `primitive`.
  virtual bool IsFacePartOfGeneralHole(const KyrListPtrKyrFace& faces,
                                       KyrGMLiveExtrusionPrimitive* primitive);
  /// Whether the two face lists share edges whose bearing faces belong to the feature.
  virtual bool DoFaceListsShareEdgesMakingAGeneralHole(const KyrListPtrKyrFace& first,
                                                       const KyrListPtrKyrFace& second,
                                                       KyrGMLiveExtrusionPrimitive* primitive);
  /// Whether `tested` may be the transition between two extrusions whose reference faces are
  /// `reference`.
  virtual bool AreValidTransitionFaces(const KyrListPtrKyrFace& tested,
                                       const KyrListPtrKyrFace& reference);

  /// Offers `candidate` to the chain; whether it was accepted.
  bool CheckAndAdd(KyrGMLiveExtrusionPrimitive* candidate);
  /// Grows the chain of `primitive` from `candidates`, setting the entries it takes to null.
  static void PopulateGeneralPrimitive(KyrGeneralExtrusionPrimitive* primitive,
                                       KyrListPtrKyrGMLiveExtrusionPrimitive& candidates);
  bool ArePrimitivesConcentric(KyrGMLiveExtrusionPrimitive* first,
                               KyrGMLiveExtrusionPrimitive* second);
  /// The faces of `end` of `primitive`.
  void GetFacesBasedOnExtremityType(KyrGMLiveExtrusionPrimitive* primitive, ExtremityType end,
                                    KyrListPtrKyrFace& faces);
  /// Exchanges the support and exit sides of `primitive` and inverts its top extremities.
  void FlipPrimitiveOrientation(KyrGMLiveExtrusionPrimitive* primitive);
  /// Turns the exit decoration of `primitive` into its clog when it meets the extrusion along a
  /// concave edge.
  void MoveExitDecoToClogIfConcave(KyrGMLiveExtrusionPrimitive* primitive);
  /// Reverses the chain, each primitive getting its opposite top extremity.
  void ReverseTheOrderOfPrimitives();
  /// False without `repair`; otherwise reverses the chain and validates it once more without
  /// repair.
  bool ReverseTheOrderOfPrimitivesAndValidate(bool repair);
  /// The extremity at the top of the whole feature: the first entry.
  ExtremityType GetExtremityTypeAtTopOfGeneralHole() const;
  /// The extremity at its bottom: the opposite of the last entry.
  ExtremityType GetExtremityTypeAtBottomOfGeneralHole() const;

  /// The chain, top first, and the top extremities parallel to it.
  const KyrListPtrKyrGMLiveExtrusionPrimitive& GetPrimitives() const { return primitives_; }
  const KyrRawCollint& GetTopExtremities() const { return topExtremities_; }

 protected:
  KyrGeneralExtrusionPrimitive(KyrSoftwareConfiguration* configuration, KyrLiveBody* liveBody,
                               KyrOrxExtrPrimFaceListAssociation& association);

  // Reading the chain's primitives and their face lists.
  /// The six face lists of a primitive kept by the association.
  enum FaceList {
    kSupportFaces,
    kSupportDecoFaces,
    kClogFaces,
    kClogDecoFaces,
    kExitFaces,
    kExitDecoFaces
  };
  /// A copy of the list of `primitive` (a missing entry is reported and gives an empty list).
  KyrListPtrKyrFace FacesOf(KyrGMLiveExtrusionPrimitive* primitive, FaceList list) const;
  /// The extruded (side) faces of `primitive`.
  static KyrListPtrKyrFace ExtrudedFacesOf(KyrGMLiveExtrusionPrimitive* primitive);
  /// The cell manifolds of the live body on `faces`, duplicates removed.
  KyrListPtrKyrCellManifold CellManifoldsOf(const KyrListPtrKyrFace& faces) const;
  /// Whether a cell manifold of the candidate's extruded faces is in an extrusion-layer group.
  bool IsInExtrusionGroup(KyrGMLiveExtrusionPrimitive* candidate) const;
  /// The four tests of a connection, the chain's top and bottom extremities being given.
  bool ConnectionAtEnds(KyrGMLiveExtrusionPrimitive* candidate, ExtremityType top,
                        ExtremityType bottom, ExtremityType& candidateEnd, ExtremityType& chainEnd);
  /// The faces of `end1` of `first` and of `end2` of `second`, and the non-null faces they share
  /// (each once, in the order of the first ones).
  void FacesAtEnds(KyrGMLiveExtrusionPrimitive* first, ExtremityType end1,
                   KyrGMLiveExtrusionPrimitive* second, ExtremityType end2,
                   KyrListPtrKyrFace& faces1, KyrListPtrKyrFace& faces2, KyrListPtrKyrFace& common);
  /// IsFacePartOfGeneralHole, a non-concentric toric manifold with a parallel axis counting as
  /// a wall with `toricWalls`.
  bool FacesBelongToFeature(const KyrListPtrKyrFace& faces, KyrGMLiveExtrusionPrimitive* primitive,
                            bool toricWalls);
  /// Whether the first common edge of the two faces is concave in the shell that owns one of
  /// `owners` (false without common edge).
  bool IsConcaveBetween(KyrFace* first, KyrFace* second, const KyrListPtrKyrFace& owners);

  // From the chain to the group of the feature.
  /// One new prototype per primitive and the five lists of the feature (supports, support
  /// dress-ups, ends, end dress-ups, exits) by the general scheme of chains. With
  /// `bottomExitDecorations`, the exit decoration of a last primitive whose top extremity is the
  /// support goes there instead of the end dress-ups. The caller owns the prototypes. When a
  /// prototype cannot be allocated, those made here are deleted and the invalid-internal-data
  /// error is thrown.
  void BuildChainLists(KyrListPtrKyrPrototypeExtrusion& prototypes,
                       KyrListPtrKyrCellManifold& supports,
                       KyrListPtrKyrCellManifold& supportDressUps, KyrListPtrKyrCellManifold& ends,
                       KyrListPtrKyrCellManifold& endDressUps, KyrListPtrKyrCellManifold& exits,
                       KyrListPtrKyrCellManifold* bottomExitDecorations);
  /// The extrusion manifolds of every prototype, then their transition manifolds 1 and 2,
  /// duplicates removed.
  static KyrListPtrKyrCellManifold GroupManifoldsOf(
      const KyrListPtrKyrPrototypeExtrusion& prototypes);
  /// Whether the first of `leaves` already lies in a group of the extrusion layer.
  bool FirstInExtrusionGroup(const KyrListPtrKyrCellManifold& leaves) const;
  /// Asks `groupOperator` for a group of `leaves` without attribute and runs it for that group:
  /// its status (an error of the platform's error family met on the way gives 0x80004005) and
  /// the new group.
  long RunGroupOperator(KyrCellManifoldGroupOperator& groupOperator,
                        const KyrListPtrKyrCellManifold& leaves, KyrCellManifoldGroup*& group);

  /// Appends `primitive` at the bottom of the chain with its top extremity.
  void AppendToChain(KyrGMLiveExtrusionPrimitive* primitive, ExtremityType top);
  /// Puts `primitive` at the top of the chain with its top extremity.
  void InsertAtTopOfChain(KyrGMLiveExtrusionPrimitive* primitive, ExtremityType top);

  KyrLiveBody* liveBody_;
  KyrOrxExtrPrimFaceListAssociation& association_;
  KyrListPtrKyrGMLiveExtrusionPrimitive primitives_;
  KyrRawCollint topExtremities_;
  KyrSoftwareConfiguration* configuration_;
  KyrGeoFactory* factory_;
};

/// The opposite end of a primitive.
inline KyrGeneralExtrusionPrimitive::ExtremityType KyrOppositeExtremity(
    KyrGeneralExtrusionPrimitive::ExtremityType end) {
  return end == KyrGeneralExtrusionPrimitive::kSupportExtremity
             ? KyrGeneralExtrusionPrimitive::kExitExtremity
             : KyrGeneralExtrusionPrimitive::kSupportExtremity;
}
