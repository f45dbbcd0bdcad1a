#pragma once

#include "KyrAgentIdentity.h"
#include "KyrFilletManifoldCreatorBase.h"

class KyrSoftwareConfiguration;

/// The agent that finds fillets on a body that has no fillet declarative manifolds yet (agent
/// 15): it takes the faces of its admissible cell manifolds, recognises fillet pieces among them
/// by surface type and makes fillet ribbons of them. The radius, type and tri-tangency of a bone
/// come from the pieces on its faces; the sides of the bones around a joint from the ribbon
/// sorter (from an analysis of the joint faces at older levels).
///
/// Signature rule, for the answers read from pieces: the bone's faces are walked in order; with
/// s the signature of the piece on a face and b the best so far (0 at the start), a piece with
/// s > b or s = 0 becomes the reference (b := s), one with s = b is equal, one with 0 < s < b is
/// ignored; faces without piece are skipped.
class KyrFilletRecognizer : public KyrFilletManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrFilletRecognizer();
  ~KyrFilletRecognizer() override;

  /// Sorts the faces of the admissible cell manifolds into fillet pieces and creates their
  /// ribbons. 0x80004005 without configuration, output body or live body; otherwise the first
  /// failing step's result.
  long CreateImageManifolds() override;
  /// The priority under the manager's configuration.
  int GetPriority() override;
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrFilletRecognizer; }
  /// 9 below the level KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter, 8 from it.
  int GetPriorityWithConfig(KyrSoftwareConfiguration* configuration) override;
  KyrFilletRecognizer* GetAsFilletRecognizer() override { return this; }

  /// Lets the advanced recognizer accept tri-tangent fillets.
  void AuthorizeTriTangents(bool authorize) { triTangentsAuthorized_ = authorize; }
  bool AreTriTangentsAuthorized() const { return triTangentsAuthorized_; }

 protected:
  /// A recognizer named `name` (the name of a derived class).
  explicit KyrFilletRecognizer(const char* name);

  /// The base's recognition by surface type.
  long RecognizeFilletPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                             KyrDRepSeedsContainer& container) override;
  /// A new bone fillet in `liveBody` when a piece covers the bone: its radius from the reference
  /// and equal pieces (the smallest below the level KyrOrxVersionLevel_AdvancedRecog_RoundValues2
  /// and in the sheet-metal, carton and internal-use applications, a running mean from it), its
  /// type from the last piece met. Null, radius 0, when no piece covers the bone.
  KyrBoneFillet* GetRadiusAndType(KyrListPtrKyrCellManifold& manifolds,
                                  KyrListPtrKyrCellManifold supports[2], KyrLiveBody* liveBody,
                                  KyrListPtrListPOfKyrCellManifold& joints, double& radius,
                                  int& type) override;
  /// The same in the live body of `body` in the manager's infrastructure; the invalid-internal-
  /// data error without infrastructure or live body.
  KyrBoneFillet* GetRadiusAndType(KyrListPtrKyrCellManifold& manifolds,
                                  KyrListPtrKyrCellManifold supports[2], KyrPersistentBody* body,
                                  KyrListPtrListPOfKyrCellManifold& joints, double& radius,
                                  int& type) override;
  /// The tri-tangency of the last reference or equal piece on the bone's faces; false when none.
  bool IsTriTangent(KyrListPtrKyrCellManifold& manifolds) override;
  /// The sorter's typing of the joint from the level
  /// KyrOrxVersionLevel_FilletRecog_JointTypingInRibbonSorter, the analysis of the joint faces
  /// (OldRecognizeJointAndDefineType) below it; nothing without configuration.
  void RecognizeJointAndDefineType(KyrLiveBody* liveBody, KyrGMLiveRibbonSorter& sorter, int joint,
                                   KyrListPtrKyrCellManifold& manifolds,
                                   KyrListPtrKyrCellManifold& contexts,
                                   KyrRawCollint& sides) override;
  /// Nothing.
  void RepairBoneContextsInStepFillet(KyrLiveBody*, KyrBoneFillet*, KyrListPtrKyrCellManifold&,
                                      KyrListPtrKyrCellManifold&,
                                      KyrListPtrKyrCellManifold&) override {}
  KyrRibbonManifoldCreatorInfraContextUtilities* GetUtilities() override { return nullptr; }
  /// One side per context from the surface recognition of each joint face.
  virtual void OldRecognizeJointAndDefineType(KyrLiveBody* liveBody,
                                              KyrListPtrKyrCellManifold& manifolds,
                                              KyrListPtrKyrCellManifold& contexts,
                                              KyrRawCollint& sides);

 private:
  /// Walks the pieces on the faces of `manifolds` by the signature rule: `visit` receives each
  /// piece met, its position among the faces (from 1) and its standing (1 reference, 0 equal,
  /// -1 ignored).
  template <class Visit>
  void WalkPieces(KyrListPtrKyrCellManifold& manifolds, Visit visit);

  bool triTangentsAuthorized_ = false;
};
