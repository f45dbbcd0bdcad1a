#pragma once

#include <vector>

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrTopRecObj.h"

class KyrMathLine;
class KyrTopDecSki;
class KyrTopRecSkiExtrusionData;
class KyrTopRecWir;

/// A skin (kind 5): a connected set of face objects that a propagator grew and that may be the
/// lateral faces of one extrusion primitive. It computes its border wires, orders its faces
/// along a wire, answers cached questions on its wires and faces, is validated and classified,
/// may be split into smaller skins, and hands the data of a recognised primitive to the
/// operator. The container makes, finds and owns every skin.
///
/// Type codes: 0 grown by the operator, split off, or a decoration skin; 1 decomposed into local
/// extrusions; 2 split at concave steps or grown by the local-extrusion retry; 3 accepted with
/// no special treatment; 4 planar cap skin; 5 draft skin; 6 ring skin. Profile states: 0 none, 2
/// open strip, 4 single wire with parallel planar ends, 5 partial hole.
///
/// Per-wire caches and skin-level values are -1 (17.1717 for the axial extents) until computed.
///
/// Errors: "TopOpIntInvalidInput" (51) for a call on an abandoned skin, an index out of range, a
/// value set twice, a duplicated face, a bad type code, a skin that is not connected;
/// "TopOpIntBadTopology" (15) for an edge met twice in a border chain, no border chain,
/// inconsistent buckets or cached values. Rejections call NoteFailure and clear the extrusion
/// flag.
class KyrTopRecSki : public KyrTopRecObj {
 public:
  /// A skin of `faces` (not empty, no duplicates) with type code `type` (0, 2 to 6).
  KyrTopRecSki(KyrTopRecContainer* container, const KyrListPtrOf<KyrTopRecFac>& faces,
               unsigned type);
  ~KyrTopRecSki() override;
  KYR_DECLARE_POOL();

  /// False here; true for a decoration skin.
  virtual bool IsDecoration() const { return false; }

  // Identity.
  bool HasSameFaces(const KyrListPtrOf<KyrTopRecFac>& faces) const;
  bool ContainsFaces(const KyrListPtrOf<KyrTopRecFac>& faces) const;
  bool ContainsFace(KyrTopRecFac* face) const { return faces_.Locate(face) > 0; }
  unsigned GetTypeCode() const { return type_; }
  unsigned GetProfileState() const { return profileState_; }

  // Borders and order (KyrTopRecSki.cpp).
  void ComputeBorders();
  void OrderFaces();

  // Accessors.
  int GetNbFaces() const { return faces_.Size(); }
  KyrTopRecFac* GetRecFace(int i) const;
  int GetNbWires() const { return wires_.Size(); }
  KyrTopRecWir* GetWire(int i) const;
  void GetRecFaces(KyrListPtrOf<KyrTopRecFac>& faces) const;
  void GetFaces(KyrListPtrKyrFace& faces) const;
  int NextFaceIndex(int i) const;
  int PreviousFaceIndex(int i) const;
  bool HasDirection() const { return direction_ != nullptr; }
  void GetDirection(double direction[3]) const;
  void GetDirection(KyrMathVector& direction) const;
  void SetDirection(const double direction[3]);
  void SetDirection(const KyrMathVector& direction);
  double GetDraftAngle() const { return draftAngle_; }
  void SetDraftAngle(double angle) { draftAngle_ = angle; }
  void SetProfileKind(int kind);
  int GetProfileKind() const { return profileKind_; }
  void SetStraight(bool straight);
  void SetPropagatorSeeded();
  void SetAbandoned() { abandoned_ = true; }
  void SetRingWithCylinders() { ringWithCylinders_ = true; }
  bool IsAbandoned() const { return abandoned_; }
  bool IsExtrusion() const;
  bool IsPropagatorSeeded() const;
  bool HasProducedResult() const;
  bool IsRingWithCylinders() const { return ringWithCylinders_; }
  bool IsStepSkin() const { return type_ == 2; }
  bool IsCapSkin() const { return type_ == 4; }
  bool IsRingSkin() const { return type_ == 6; }
  bool IsFacesOrdered() const { return facesOrdered_; }
  bool IsSplitProduct() const { return splitProduct_; }
  KyrTopRecSki* GetParent() const { return parent_; }
  void SetParent(KyrTopRecSki* parent) { parent_ = parent; }
  const KyrListPtrOf<KyrTopRecEdg>& GetInnerEdges() const { return innerEdges_; }
  void GetOutsideFacesOfWire(int i, KyrListPtrOf<KyrTopRecFac>& faces);
  bool GetWireConstantAngle(int i, double& angle);
  /// The end face lists filled by the open-profile and hole recognitions.
  const KyrListPtrKyrFace& GetFirstEndFaces() const { return firstEnd_; }
  const KyrListPtrKyrFace& GetSecondEndFaces() const { return secondEnd_; }
  const KyrListPtrKyrFace& GetOppositeSecondEndFaces() const { return secondEndOpposite_; }
  const KyrListPtrKyrFace& GetHoleFaces() const { return holeFaces_; }
  void Dump();
  void PutDebugColor(int red, int green, int blue);

  // Neighbourhood and predicates (KyrTopRecSki_Predicates.cpp).
  void GetOutsideFacesOfWire(KyrTopRecWir* wire, KyrListPtrOf<KyrTopRecFac>& faces);
  void GetInsideFacesOfWire(KyrTopRecWir* wire, KyrListPtrOf<KyrTopRecFac>& faces);
  KyrTopRecFac* GetOutsideFace(KyrTopRecEdg* edge) const;
  KyrTopRecFac* GetInsideFace(KyrTopRecEdg* edge) const;
  void GetSameSupportFaces(KyrTopRecFac* face, KyrListPtrOf<KyrTopRecFac>& faces);
  KyrTopRecFac* NextOtherSupportFace(int i);
  KyrTopRecFac* PreviousOtherSupportFace(int i);
  void GetDecorationAndOutsideFaces(KyrTopRecWir* wire, KyrListPtrOf<KyrTopRecFac>& faces);
  void GetDecorationFaces(KyrTopRecWir* wire, KyrListPtrKyrFace& faces);
  void GetWireAxialExtent(KyrTopRecWir* wire, double& minimum, double& maximum);
  int CountEndWires();
  bool IsWireTouchingAllFaces(KyrTopRecWir* wire);
  bool IsWireTouchingOnlyCylinders(KyrTopRecWir* wire);
  bool IsWireCapped(KyrTopRecWir* wire);
  bool IsWireFullAndCapped(KyrTopRecWir* wire);
  bool IsWireInnerLoop(KyrTopRecWir* wire);
  bool IsWireNotEnd(KyrTopRecWir* wire);
  bool IsWireEnclosed(KyrTopRecWir* wire);
  bool IsDecorationEnclosed(KyrTopRecWir* wire);
  /// An end wire: not IsWireNotEnd, and not capped without touching every face.
  bool IsEndWire(KyrTopRecWir* wire);
  bool IsCylindricalSkin();
  bool IsPartialCylinder();
  bool IsConicalSkin();
  bool IsIsolatedCone();
  bool IsConeOnCylinder();
  bool IsAllPlanar();
  bool HasSeveralRegularEndWires();
  bool IsStraight();
  int GetTaperedKind();
  bool IsBifurcationCandidate();
  bool HasEnclosedEnd();

  // Validation and end classification (KyrTopRecSki_Validation.cpp).
  bool GetWireDecoration(KyrTopRecWir* wire, int& side);
  bool IsWireDecorationClosed(KyrTopRecWir* wire);
  void ClassifyEnds();
  bool IsConvexRim();
  bool IsConcaveRim();
  bool HasConvexEvidence();
  /// The side sums of `wire`; false when an outside face folds back over the skin.
  bool ComputeWireSideSums(KyrTopRecWir* wire, double& a, double& b);
  void Validate();
  void ValidateDraftSkin();
  bool ComputeDraftDirection();
  bool RecognizeOpenProfile(bool& ok);
  bool HasTwoEndProfiles();
  void RecognizeOpenStrip();
  void RecognizeParallelEnds();
  bool IsFlat();

  // Splitting, holes and local extrusions (KyrTopRecSki_Split.cpp).
  void CreateSkinsFromFaces(const KyrListPtrOf<KyrTopRecFac>& faces,
                            KyrListPtrOf<KyrTopRecSki>& skins, unsigned type);
  void SplitAtIntermediateWires();
  void SplitAtConcaveSteps();
  void ExtractSlots();
  void ExtractPartialHoles();
  void RecognizePartialHole();
  bool RecognizePartialHoleFaces();
  bool CheckBifurcationHole();
  bool CreateDraftSkin(int wire, double angle);
  void RecognizeLocalExtrusions();
  void AddLocalPair(const KyrListPtrOf<KyrTopRecFac>& seeds,
                    const KyrListPtrOf<KyrTopRecFac>& bounds);
  void PropagateLocalPairs(KyrTopRecWir* end1, KyrTopRecWir* end2);
  void PropagateLocalExtrusion(const KyrListPtrOf<KyrTopRecFac>& seeds,
                               const KyrListPtrOf<KyrTopRecFac>& bounds);
  int GetLocalPairsCapacity() const { return pairCapacity_; }
  int GetLocalPairsCount() const { return pairCount_; }

  // Extrusion data (KyrTopRecSki_Output.cpp).
  bool GetExtrusionData(KyrTopRecSkiExtrusionData& data);
  bool GetOpenProfileData(KyrTopRecSkiExtrusionData& data);
  bool GetPrismData(KyrTopRecSkiExtrusionData& data);
  /// The part of the extrusion data that the open profile and the prism share: the checks that
  /// the skin may give data, then the rim, the draft skin, the draft kind and the ring of
  /// cylinders. A seeded propagation gives the draft kind 4 only in the local recognition mode
  /// when `seededInLocalModeOnly`.
  void FillSharedExtrusionData(KyrTopRecSkiExtrusionData& data, bool seededInLocalModeOnly);
  bool GetEnds(KyrListPtrKyrFace& first, KyrListPtrKyrFace& second, unsigned kinds[2],
               KyrListPtrKyrFace& firstDecoration, KyrListPtrKyrFace& secondDecoration,
               KyrTopRecWir* ends[2]);
  bool GetBifurcationEnds(KyrListPtrKyrFace& first, KyrListPtrKyrFace& second, unsigned kinds[2],
                          KyrListPtrKyrFace& firstDecoration, KyrListPtrKyrFace& secondDecoration,
                          KyrTopRecWir* ends[2]);
  /// The ends in the older layout: end faces `a` and `b` of the rim's convexity, `c` of the other
  /// one, their decoration faces, and the end wires.
  bool GetEndsBeforeMigration(KyrListPtrKyrFace& a, KyrListPtrKyrFace& b, KyrListPtrKyrFace& c,
                              KyrListPtrKyrFace& da, KyrListPtrKyrFace& db, KyrListPtrKyrFace& dc,
                              unsigned& value, KyrTopRecWir* ends[2]);
  int GetInnerEdgeTaperSign(KyrTopRecEdg* edge);
  void SwapEnds(KyrListPtrKyrFace& first, KyrListPtrKyrFace& second,
                KyrListPtrKyrFace& firstDecoration, KyrListPtrKyrFace& secondDecoration,
                unsigned kinds[2], KyrTopRecWir* ends[2]);

 protected:
  /// The per-wire caches of border wire `wire` (RaiseInvalidInput when it is not one).
  struct WireCache {
    int touchesAll = -1;
    int onlyCylinders = -1;
    int decorationKind = -1;
    int decorationSide = -1;
    KyrTopDecSki* decoration = nullptr;
    int fullAndCapped = -1;
    int decorationClosed = -1;
    int innerLoop = -1;
    int notEnd = -1;
    int enclosed = -1;
    int decorationEnclosed = -1;
    int capped = -1;
    double axialMin = 17.1717;
    double axialMax = 17.1717;
    KyrMathPoint* barycentre = nullptr;
  };
  WireCache& CacheOf(KyrTopRecWir* wire);
  void CheckNotAbandoned() const;
  /// The direction, the axis line built first when missing.
  KyrMathLine& AxisLine();
  /// Groups `faces` into connected components (through shared edges).
  static void Components(const KyrListPtrOf<KyrTopRecFac>& faces,
                         std::vector<KyrListPtrOf<KyrTopRecFac>>& groups);
  /// The faces of the skin adjacent to `face` in the skin.
  int SkinNeighbourCount(KyrTopRecFac* face) const;
  /// The two end faces of an open chain of faces; false (and `third` set for a third end)
  /// when the faces do not form one.
  bool OpenChainEnds(KyrTopRecFac*& e1, KyrTopRecFac*& e2, bool& third) const;
  /// The containment test of IsWireEnclosed for a wire on the outer loop of its outside face.
  bool ContainedInOutsideFace(KyrTopRecWir* wire, KyrTopRecFac* face,
                              const KyrListPtrOf<KyrTopRecEdg>& edges);
  /// Gives a skin split off this one its direction, borders and face order.
  void PrepareSplitSkin(KyrTopRecSki* skin);
  /// The recognizer's angular tolerance when the container has a recognizer context, else the
  /// container's.
  double SlotAngularTol() const;
  /// Whether the two wires of a draft skin lean by one draft angle (pi/18).
  bool HasConsistentDraftAngles();
  /// The open profile of a partial hole (profile state 5).
  bool RecognizePartialHoleProfile(bool& ok);
  /// The one wire that can carry the open profile (not an inner loop, not capped unless it
  /// touches every face); null, with a failure noted, when there is none or more than one (more
  /// than one also ends the extrusion).
  KyrTopRecWir* FindOpenProfileWire();

  KyrListPtrOf<KyrTopRecFac> faces_;
  unsigned type_ = 0;
  unsigned profileState_ = 0;
  double* direction_ = nullptr;
  KyrMathLine* axis_ = nullptr;
  KyrTopRecSki* parent_ = nullptr;
  KyrTopRecSki* originating_ = nullptr;
  KyrTopRecWir* referenceWire_ = nullptr;
  KyrListPtrOf<KyrTopRecFac>* enclosing_ = nullptr;
  unsigned depth_ = 0;
  bool externalAllowed_ = false;
  double draftAngle_ = 0.0;
  unsigned filletMode_ = 0;
  unsigned chamferMode_ = 0;
  KyrListPtrOf<KyrTopRecSki> children_;
  KyrListPtrOf<KyrTopRecWir> wires_;
  std::vector<WireCache> caches_;
  bool facesOrdered_ = false;
  bool extrusion_ = false;
  bool propagatorSeeded_ = false;
  bool resultProduced_ = false;
  bool splitProduct_ = false;
  KyrListPtrOf<KyrTopRecEdg> innerEdges_;
  int pairCapacity_ = 0;
  int pairCount_ = 0;
  KyrListPtrOf<KyrTopRecFac>* pairSeeds_ = nullptr;
  KyrListPtrOf<KyrTopRecFac>* pairBounds_ = nullptr;
  KyrListPtrKyrFace firstEnd_;
  KyrListPtrKyrFace secondEnd_;
  KyrListPtrKyrFace secondEndOpposite_;
  KyrListPtrKyrFace holeFaces_;
  KyrListPtrKyrFace firstEndSupport_;
  KyrListPtrKyrFace secondEndSupport_;
  unsigned endKinds_[2] = {0, 0};
  bool abandoned_ = false;
  bool ringWithCylinders_ = false;
  int convexRim_ = -1;
  int concaveRim_ = -1;
  int severalRegularEnds_ = -1;
  int convexEvidence_ = -1;
  int concaveEvidence_ = -1;
  int flat_ = -1;
  int enclosedEnd_ = -1;
  int validation_ = -1;
  int cylindricalSkin_ = -1;
  int partialCylinder_ = -1;
  int otherAllCylindrical_ = -1;
  int conicalSkin_ = -1;
  int allConical_ = -1;
  int allPlanar_ = -1;
  int isolatedCone_ = -1;
  int coneOnCylinder_ = -1;
  int straight_ = -1;
  int taperedKind_ = -1;
  int profileKind_ = -1;
  int bifurcationCandidate_ = -1;
  unsigned dumpResult_ = 0;

  friend class KyrTopRecSkiExtrusionData;
};

/// The data of the extrusion primitive of a skin, filled by KyrTopRecSki::GetExtrusionData;
/// every list is a list of topological faces, emptied first.
class KyrTopRecSkiExtrusionData {
 public:
  KyrListPtrKyrFace lateral;
  KyrListPtrKyrFace firstEnd;
  KyrListPtrKyrFace secondEnd;
  KyrListPtrKyrFace secondEndOpposite;
  KyrListPtrKyrFace firstEndSupport;
  KyrListPtrKyrFace secondEndSupport;
  KyrListPtrKyrFace firstEndDecoration;
  KyrListPtrKyrFace secondEndDecoration;
  unsigned firstEndKind = 0;
  unsigned secondEndKind = 0;
  /// 1 convex-rim, 0 concave-rim.
  unsigned rim = 0;
  unsigned severalRegularEndWires = 0;
  unsigned draftSkin = 0;
  double draftSkinAngle = 0.0;
  /// 0 none, 1 isolated cone, 4 propagator-seeded in local mode, else the tapered kind.
  unsigned draftKind = 0;
  double draftAngle = 0.0;
  unsigned decorationType = 0;
  unsigned ringWithCylinders = 0;
  unsigned hole = 0;
  KyrListPtrKyrFace holeFaces;
  double taperSign = 0.0;
  double direction[3] = {1.0, 0.0, 0.0};
  KyrTopRecWir* firstEndWire = nullptr;
  KyrTopRecWir* secondEndWire = nullptr;
  /// The profile state of the skin (0, 2, 4 or 5).
  unsigned recognitionKind = 0;

  /// Empties the lists and sets the values back to their defaults.
  void Clear();
};
