#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrRawColl.h"

class KyrAdvancedManifoldCarrier;
class KyrButtonManifoldGlobalRecognizer;
class KyrButtonManifoldRecognizer;
class KyrCanonicRecognizer;
class KyrCellHashTable;
class KyrCellFollower;
class KyrCellManifoldCreator;
class KyrCellManifoldGroupCarrier;
class KyrCellManifoldGroupSplitter;
class KyrCellManifoldMerger;
class KyrCellManifoldOffsetCreator;
class KyrCellManifoldPatternCreator;
class KyrCellManifoldsManager;
class KyrChamferManifoldCreatorInfraContext;
class KyrChamferRecognizer;
class KyrDMAgentContext;
class KyrDRepAdvancedStampGlobalRecognition;
class KyrDRepAdvancedStampLocalRecognition;
class KyrDatumManifoldCarrier;
class KyrDatumManifoldCreator;
class KyrDeclarativeContext;
class KyrDeclarativeManifoldCarrier;
class KyrDeclarativeManifoldCarrierTransfoContext;
class KyrDeclarativeManifoldDuplicationCarrier;
class KyrDeclarativeOperatorsBridge;
class KyrDraftManifoldCreatorInfraContext;
class KyrDraftRecognizer;
class KyrExtrusionManifoldCreatorBase;
class KyrFilletManifoldCreatorInfraContext;
class KyrFilletRecognizer;
class KyrGeoFactory;
class KyrHoleManifoldCreator;
class KyrLiveBody;
class KyrLogoRecognizer;
class KyrGeomHashTableBase;
class KyrNotchManifoldCreator;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrOrxProgressBar;
class KyrPadPocketManifoldCreator;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrRecognizerContext;
class KyrRibbonManifoldCreatorBase;
class KyrSlotManifoldCreator;
class KyrSoftwareConfiguration;
class KyrSubdivisionRecognizer;

/// The common base of every recognizer, creator and carrier that the cell-manifolds manager runs
/// when it makes a result body live. An agent is a streamed attribute: the manager keeps an
/// ordered list of agents (lower priority first), runs each once per make-live run, and writes
/// and reads the list in its operator record. The base carries what every agent needs during a
/// run: the manager, the journal of cell manifolds of the run, the agent context, the declarative
/// and recognizer contexts, a cell follower, a progress bar, and the cell manifolds the agent
/// created. It owns the two factories that make an agent from a numeric identifier or from its
/// attribute name, and the writer that pairs with them.
///
/// Agent record: a head (String "AgentAttrName", String "AgentDomainName"; a string is written
/// as Long <label> = its length followed by one UChar per character), then the body: Short
/// "iVersion" = 4, Boolean "HasDeclarativeContext" (+ that context's record), Boolean
/// "HasRecognizerContext" (+ that context's record), Short "DeclarativeApplication".
class KyrDeclarativeManifoldAgent : public KyrOrxStreamAttribute {
 public:
  KYR_DECLARE_POOL();

  ~KyrDeclarativeManifoldAgent() override;

  // Identity.
  /// Secures the identifier of the base ("KyrDeclarativeManifoldAgent" in the domain
  /// "KyrDeclarativeManifoldAgentAppName", over the streamable attribute), once.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The identifier of the agent's class; the base's here, each concrete agent answers its own.
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }
  /// The domain of every concrete agent.
  static constexpr const char* kAgentDomain = "Orx_DRep_Agent";

  // Factories and the record head.
  /// A new agent of the class that `id` names (1 to 90), default-constructed; null for an
  /// identifier that names no class.
  static KyrDeclarativeManifoldAgent* CreateAgentFromId(int id);
  /// Reads the head of an agent record and answers a new, empty agent or null: mode 0 reads Long
  /// "AgentId" and makes the agent of that identifier; any other mode reads the attribute name
  /// and domain and makes the agent registered under them.
  static KyrDeclarativeManifoldAgent* CreateAgentFromStream(int mode, KyrOrxStream& stream);
  /// Writes the head of an agent record, then the agent's body. Mode 0 writes nothing (reported
  /// to the null report); an agent without identifier gets two empty strings and no body.
  static void StreamAgent(int mode, const KyrDeclarativeManifoldAgent* agent, KyrOrxStream& stream);

  // The agent protocol.
  /// The agent's work in a run: 0, or 0x80004005 on failure.
  virtual long CreateImageManifolds() = 0;
  /// Records that `parents` became `images`; nothing in the base.
  virtual void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents,
                                    KyrListPtrKyrCellManifold& images, int orderType, bool flag);
  /// The fixed priority of the agent class: lower runs first.
  virtual int GetPriority() = 0;
  virtual bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() = 0;
  /// A new, default agent of the same class (no run state copied).
  virtual KyrDeclarativeManifoldAgent* Clone() = 0;
  /// Replaces the declarative context, then makes and initialises a recognizer context for the
  /// origin modeler on `factory` (the manager's factory when null). 0.
  virtual long InitAgentWithContexts(KyrDeclarativeContext* context, int originModeler,
                                     KyrGeoFactory* factory);
  /// GetPriority in the base.
  virtual int GetPriorityWithConfig(KyrSoftwareConfiguration* configuration);
  /// Empties `cells` and answers true in the base.
  virtual bool GetAdmissibleCells(KyrListPtrKyrCell& cells);
  /// True in the base: a failing agent does not fail the run.
  virtual bool IsAllowedToFail() { return true; }
  /// False in the base.
  virtual bool AllowSamePriorityAgent() { return false; }
  virtual bool HasLicenseToKillDeclarativeManifold() { return false; }
  virtual bool GetThroughCreateAndModifyMode() { return false; }

  // The typed casts: null in the base, the agent itself in the class named.
  virtual KyrCanonicRecognizer* GetAsCanonicRecognizer() { return nullptr; }
  virtual KyrDeclarativeManifoldCarrier* GetAsDeclarativeManifoldCarrier() { return nullptr; }
  virtual KyrDatumManifoldCarrier* GetAsDatumManifoldCarrier() { return nullptr; }
  virtual KyrCellManifoldCreator* GetAsCellManifoldCreator() { return nullptr; }
  virtual KyrCellManifoldMerger* GetAsCellManifoldMerger() { return nullptr; }
  virtual KyrDeclarativeManifoldCarrierTransfoContext*
  GetAsDeclarativeManifoldCarrierTransfoContext() {
    return nullptr;
  }
  virtual KyrDatumManifoldCreator* GetAsDatumManifoldCreator() { return nullptr; }
  virtual KyrCellManifoldGroupCarrier* GetAsCellManifoldGroupCarrier() { return nullptr; }
  virtual KyrFilletRecognizer* GetAsFilletRecognizer() { return nullptr; }
  virtual KyrAdvancedManifoldCarrier* GetAsAdvancedManifoldCarrier() { return nullptr; }
  virtual KyrFilletManifoldCreatorInfraContext* GetAsFilletManifoldCreatorInfraContext() {
    return nullptr;
  }
  virtual KyrChamferRecognizer* GetAsChamferRecognizer() { return nullptr; }
  virtual KyrChamferManifoldCreatorInfraContext* GetAsChamferManifoldCreatorInfraContext() {
    return nullptr;
  }
  virtual KyrCellManifoldGroupSplitter* GetAsCellManifoldGroupSplitter() { return nullptr; }
  virtual KyrSubdivisionRecognizer* GetAsSubdivisionRecognizer() { return nullptr; }
  virtual KyrExtrusionManifoldCreatorBase* GetAsExtrusionManifoldCreatorBase() { return nullptr; }
  virtual KyrPadPocketManifoldCreator* GetAsPadPocketManifoldCreator() { return nullptr; }
  virtual KyrHoleManifoldCreator* GetAsHoleManifoldCreator() { return nullptr; }
  virtual KyrSlotManifoldCreator* GetAsSlotManifoldCreator() { return nullptr; }
  virtual KyrNotchManifoldCreator* GetAsNotchManifoldCreator() { return nullptr; }
  virtual KyrCellManifoldPatternCreator* GetAsCellManifoldPatternCreator() { return nullptr; }
  virtual KyrCellManifoldOffsetCreator* GetAsCellManifoldOffsetCreator() { return nullptr; }
  virtual KyrDeclarativeManifoldDuplicationCarrier* GetAsDuplicationManifoldCarrier() {
    return nullptr;
  }
  virtual KyrDraftRecognizer* GetAsDraftRecognizer() { return nullptr; }
  virtual KyrDraftManifoldCreatorInfraContext* GetAsDraftManifoldCreatorInfraContext() {
    return nullptr;
  }
  virtual KyrLogoRecognizer* GetAsLogoRecognizer() { return nullptr; }
  virtual KyrButtonManifoldRecognizer* GetAsButtonManifoldRecognizer() { return nullptr; }
  virtual KyrButtonManifoldGlobalRecognizer* GetAsButtonManifoldGlobalRecognizer() {
    return nullptr;
  }
  virtual KyrDRepAdvancedStampLocalRecognition* GetAsDRepAdvancedStampLocalRecognition() {
    return nullptr;
  }
  virtual KyrDRepAdvancedStampGlobalRecognition* GetAsDRepAdvancedStampGlobalRecognition() {
    return nullptr;
  }
  virtual KyrRibbonManifoldCreatorBase* GetAsRibbonManifoldCreatorBase() { return nullptr; }

  // Streams.
  /// Writes the body of the agent record; a derived agent calls it first, then appends its own
  /// labelled fields.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the body of the agent record (versions 1 to 4); a derived agent calls it first.
  virtual void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                        KyrSoftwareConfiguration* configuration);

  // Contexts and run state.
  /// The manager; a null manager is reported to the null report.
  KyrCellManifoldsManager* GetCellManifoldsManager() const;
  void SetCellManifoldsManager(KyrCellManifoldsManager* manager) { manager_ = manager; }
  bool HaveCellManifoldManager() const { return manager_ != nullptr; }
  KyrOrxJournalList* GetCellManifoldJournal() const { return journal_; }
  void SetCellManifoldJournal(KyrOrxJournalList* journal) { journal_ = journal; }
  KyrDMAgentContext* GetAgentContext() const { return agentContext_; }
  void SetAgentContext(KyrDMAgentContext* context) { agentContext_ = context; }
  KyrDeclarativeContext* GetDeclarativeContext() const { return declarativeContext_; }
  /// Releases the held context unless it is `context`, stores `context` and takes a reference.
  void SetDeclarativeContext(KyrDeclarativeContext* context);
  int GetDeclarativeApplication() const { return declarativeApplication_; }
  void SetDeclarativeApplication(int value) { declarativeApplication_ = value; }
  KyrRecognizerContext* GetRecognizerContext() const { return recognizerContext_; }
  /// Destroys the held context when it differs from `context`, then stores `context`.
  void SetRecognizerContext(KyrRecognizerContext* context);
  KyrCellFollower* GetCellFollower() const { return cellFollower_; }
  /// Takes ownership of `follower` and sets the caller's pointer to null.
  void SetCellFollower(KyrCellFollower*& follower);
  KyrOrxProgressBar* GetProgressBar() const { return progressBar_; }
  void SetProgressBar(KyrOrxProgressBar* bar) { progressBar_ = bar; }
  /// True without progress bar; otherwise the bar's answer to the four values.
  bool SetProgress(double from, double to, int flag, const char* text);
  /// Hands `message` located on `cells` to the manager's live infrastructure as its last error
  /// (catalogue "KyrTopologicalOperators", level 3); nothing without infrastructure.
  void SetLastError(const char* message, const KyrListPtrKyrCell* cells);
  /// The agent's debug tag, distinct for every agent of the process.
  unsigned GetDebugTag() const { return debugTag_; }

  // Forwarders to the manager (a missing manager is reported, then answers null or 0).
  KyrSoftwareConfiguration* GetConfig() const;
  KyrGeoFactory* GetFactory() const;
  KyrPersistentCellInfra* GetInfra() const;
  KyrBody* GetInputBody(int i) const;
  KyrLiveBody* GetInputLiveBody(int i) const;
  KyrPersistentBody* GetInputPersistentBody(int i) const;
  int GetNbOfInputBodies() const;
  KyrBody* GetOutputBody() const;
  KyrLiveBody* GetOutputLiveBody() const;
  KyrPersistentBody* GetOutputPersistentBody() const;
  void GetExpectedCellsForReporting(KyrListPtrKyrCell& cells) const;
  // Through the agent context (null without one).
  KyrLiveBody* GetOriginalBodyForKeepManifolds() const;
  KyrDeclarativeOperatorsBridge* GetDeclarativeOperatorsBridge() const;

  // Lists kept by the agent.
  void AddCreatedCellManifold(const KyrListPtrKyrCellManifold& manifolds);
  /// Appends the created cell manifolds to `manifolds`.
  void GetCreatedCellManifold(KyrListPtrKyrCellManifold& manifolds) const;
  /// Inserts each non-null created cell manifold into `table`.
  void GetCreatedCellManifold(KyrGeomHashTableBase& table) const;
  void AppendImpactedCellManifold(const KyrListPtrKyrCellManifold& manifolds);
  /// Empties `manifolds` and copies the impacted cell manifolds in.
  void GetImpactedCellManifold(KyrListPtrKyrCellManifold& manifolds) const;
  /// Appends a non-null declarative manifold not listed yet.
  void AppendShareDeclarativeManifold(KyrDeclarativeManifold* manifold);
  void GetShareDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds) const;
  /// Records the cutting edges of the run and their images: 0, or 0x80004005.
  long SetCuttingEdges(const KyrListPtrKyrEdge& edges);
  /// True when the cutting edges and their images are set and `edge` is a cutting edge.
  bool IsACuttingEdge(KyrEdge* edge) const;
  void GetCuttingEdgesImages(KyrListPtrKyrEdge& edges) const;
  void GetCuttingVerticesImages(KyrListPtrKyrVertex& vertices) const;

  // Journal queries of the run.
  /// Empties `images`, then appends the images of `manifold` in the output body through the
  /// cell-manifold journal and the cell follower, those of the journal relations that count for
  /// `orderType`; `flag` is handed to the journal's search of last images.
  void GetCellManifoldImage(KyrCellManifold* manifold, KyrListPtrKyrCellManifold& images,
                            int orderType, bool flag) const;
  /// Empties `images`, then the images of every element of `manifolds` without repeats; empty
  /// when no journal is set.
  void GetCellManifoldImage(const KyrListPtrKyrCellManifold& manifolds,
                            KyrListPtrKyrCellManifold& images, int orderType, bool flag) const;
  /// Empties `images`, then appends without repeats the declarative manifolds owning the images
  /// of the cell manifolds of `manifold` (order type -2, flag false); empty without manifold or
  /// without journal.
  void GetDeclarativeManifoldImage(KyrDeclarativeManifold* manifold,
                                   KyrListPtrKyrDeclarativeManifold& images) const;
  /// Empties `parents`, then appends each first of `manifold` in the journal that is a cell
  /// manifold.
  void GetCellManifoldParent(KyrCellManifold* manifold, KyrListPtrKyrCellManifold& parents) const;
  /// The parents of every element of `manifolds`, without repeats.
  void GetCellManifoldParent(const KyrListPtrKyrCellManifold& manifolds,
                             KyrListPtrKyrCellManifold& parents) const;
  /// Empties `parents`, then appends without repeats the declarative manifolds owning the
  /// parents of the cell manifolds of `manifold`.
  void GetDeclarativeManifoldParent(KyrDeclarativeManifold* manifold,
                                    KyrListPtrKyrDeclarativeManifold& parents) const;
  void GetDeclarativeManifoldParent(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                    KyrListPtrKyrDeclarativeManifold& parents) const;
  /// The information number of the one journal report about `manifold`: -2 without journal,
  /// for a null manifold, when the journal has not exactly one report about it, or when that
  /// report has no information.
  int GetOrder(KyrCellManifold* manifold) const;
  /// Inserts into `table` the cell manifolds the agent may work on (see the agent's protocol).
  void GetAdmissibleCellManifold(KyrOrxHashTable& table);
  /// The older form: appends them to `manifolds`.
  void GetAdmissibleCellManifold(KyrListPtrKyrCellManifold& manifolds);
  /// Groups `cells` (of one dimension) by the domain of `body` that holds them and, inside a
  /// domain, by connexity: the cells group after group in `grouped`, the size of each group in
  /// `sizes`. Cells of `excluded` are left out of the groups and come after them, one group
  /// each.
  void GroupCellsByDomainAndConnexity(KyrBody* body, const KyrListPtrKyrCell& cells,
                                      KyrListPtrKyrCell& grouped, KyrRawCollint& sizes,
                                      KyrCellHashTable* excluded = nullptr) const;

  // What the agent reads of the manager beyond its inputs and outputs
  // (KyrDeclarativeManifoldAgent_Manager.cpp; a missing manager is reported and answers null,
  // false or the value named).
  /// The table of the output live body's cell manifolds that the creator builds; null before.
  KyrOrxHashTable* GetOutBodyCellManifoldHashTable() const;
  /// The creation order of `manifold` in the run (-2 when unknown).
  int GetCreationOrder(KyrCellManifold* manifold) const;
  bool AllDomainsFromOutputBodyAreInInputBodies() const;
  bool InAssembleContext() const;
  /// The run's fillet recognizer, null when none.
  KyrDeclarativeManifoldAgent* GetFilletRecognizer() const;
  void GetUserDefinedSelection(KyrListPtrKyrFace& faces) const;
  void GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(
      KyrListPtrKyrCellManifold& manifolds) const;
  /// The manager's agents, in run order.
  void GetAgentList(KyrListPtrKyrDeclarativeManifoldAgent& agents) const;
  void GetCopyInputBodies(KyrListPtrKyrBody& bodies) const;
  double GetLengthTolerance() const;
  double GetAngleTolerance() const;
  /// The run's carrier of a global transformation, null when none.
  KyrDeclarativeManifoldAgent* GetDeclarativeManifoldCarrierTransfoContext() const;
  /// The journal of the global transformation, null when none.
  KyrOrxJournalList* GetJournalForTransfo() const;
  bool IsCartonApplication() const;
  /// Whether the manager is the persistent-cells-based one.
  bool IsPersistentCellsBasedCellManifoldsManager() const;

 protected:
  /// Zeroes every pointer, sets the declarative application to -1 and takes a debug tag; the
  /// attribute is named `name` (the class name).
  explicit KyrDeclarativeManifoldAgent(const char* name);
  KyrDeclarativeManifoldAgent(const KyrDeclarativeManifoldAgent&) = delete;
  KyrDeclarativeManifoldAgent& operator=(const KyrDeclarativeManifoldAgent&) = delete;

 private:
  /// The three-argument UnStream with no factory and no configuration.
  void UnStream(KyrOrxStream& stream) override;

  unsigned debugTag_;
  KyrCellFollower* cellFollower_ = nullptr;
  KyrCellManifoldsManager* manager_ = nullptr;
  KyrDeclarativeContext* declarativeContext_ = nullptr;
  KyrDMAgentContext* agentContext_ = nullptr;
  KyrOrxProgressBar* progressBar_ = nullptr;
  KyrRecognizerContext* recognizerContext_ = nullptr;
  int declarativeApplication_ = -1;
  KyrOrxJournalList* journal_ = nullptr;
  KyrListPtrKyrEdge* cuttingEdges_ = nullptr;
  KyrListPtrKyrEdge* cuttingEdgeImages_ = nullptr;
  KyrListPtrKyrVertex* cuttingVertexImages_ = nullptr;
  KyrListPtrKyrCellManifold createdCellManifolds_;
  KyrListPtrKyrCellManifold* impactedCellManifolds_ = nullptr;
  KyrListPtrKyrDeclarativeManifold sharedDeclarativeManifolds_;
};
