#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrOrxJournalList.h"
#include "KyrRawColl.h"

class KyrGeoFactory;
class KyrRibbonManifoldCreatorInfraContextUtilities;
class KyrTopData;
class TFODraftDomain;

/// The draft manifold creator of the persistent-cell infrastructure (agent identifier 32,
/// priority 6): rebuilds draft manifolds from the draft domains that a face-editing draft
/// operator hands over with its creation journal. The faces that the journal gives as results of
/// the drafting (items of info number 1 or more) become logical draft pieces directly; the other
/// faces go through the logical recognition of the base. The ribbon infrastructure utilities then
/// create the draft manifolds and report their images into the agent's own journal.
class KyrDraftManifoldCreatorInfraContext : public KyrDraftManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrDraftManifoldCreatorInfraContext();
  ~KyrDraftManifoldCreatorInfraContext() override;

  long CreateImageManifolds() override;
  /// Reports `parents` -> `images` into the agent's own journal as a creation.
  void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images,
                            int orderType, bool flag) override;
  int GetPriority() override { return 6; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }
  KyrDeclarativeManifoldAgent* Clone() override;
  KyrDraftManifoldCreatorInfraContext* GetAsDraftManifoldCreatorInfraContext() override {
    return this;
  }
  /// The images of the followers' cells through the cell follower; whether there is one.
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override;
  /// With the platform's draft mode 1 or 2: pieces from the draft domains, the other faces
  /// through the base; otherwise the base's sorting.
  long SortFacesImplementation(KyrListPtrKyrFace& faces, KyrListPtrKyrDRepSeed& seeds) override;

  /// Keeps `journal` (not owned) and copies of the `count` domains of `domains` (null entries
  /// stay null); no domain when `count` is 0 or `domains` null.
  void SetCreationJournal(KyrOrxJournalList* journal, int count, TFODraftDomain* const* domains);
  /// Appends the followers, their data and their cells.
  void SetDraftManifoldFollowers(const KyrListPtrKyrGMLiveContextualFeatureFollower& followers,
                                 const KyrRawCollPV& data, const KyrListPtrKyrCell& cells);
  /// The ribbon utilities of the agent, made on the first call.
  KyrRibbonManifoldCreatorInfraContextUtilities* GetUtilities();
  int GetNbDraftDomains() const { return domainCount_; }
  KyrOrxJournalList& GetImageJournal() { return imageJournal_; }

 private:
  /// Empties `result`, then the faces that the face propagation of `body` reaches from `seeds`
  /// (not past `stopping` when given); nothing without factory, data, body or seed.
  void PropagateFaces(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                      KyrListPtrKyrFace& seeds, KyrListPtrKyrFace& result,
                      KyrListPtrKyrFace* stopping);
  /// The neutral faces of the draft surfaces of `faces` (none on this platform's geometry).
  void GetNeutralFaces(KyrBody* body, const KyrListPtrKyrFace& faces, KyrListPtrKyrFace& neutral);
  /// A logical piece on `faces` with the angle `angle` (degrees) along `direction`.
  KyrGMLiveDraftPiece* CreateDraftPiece(const KyrListPtrKyrFace& unaffected,
                                        const KyrListPtrKyrFace& faces,
                                        const KyrListPtrKyrFace& neutral,
                                        const KyrMathDirection& direction, double angle);
  void DeleteDomains();

  KyrOrxJournalList imageJournal_;
  KyrListPtrKyrGMLiveContextualFeatureFollower draftFollowers_;
  KyrRawCollPV draftFollowerData_;
  KyrListPtrKyrCell draftFollowerCells_;
  KyrRibbonManifoldCreatorInfraContextUtilities* utilities_ = nullptr;
  KyrOrxJournalList* creationJournal_ = nullptr;
  TFODraftDomain** domains_ = nullptr;
  int domainCount_ = 0;
};
