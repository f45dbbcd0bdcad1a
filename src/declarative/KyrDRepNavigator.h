#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrNavigatorBase.h"

class KyrCellManifoldGroup;
class KyrCellManifoldGroupLayer;
class KyrDRepOptions;
class KyrEdge;
class KyrEdgeHashTable;
class KyrHVertex;
class KyrIPGMDRepGroup;
class KyrLiveBody;
class KyrLiveBodyOrx;
class KyrMathPlane;
class KyrMathPoint;
class KyrMathTransformation;
class KyrOrxHashTableWithAssoc;
class KyrOrxOutput;
class KyrPGMDRepBehavior;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrVertex;

/// The navigator of the declarative representation of one live body: which feature groups it
/// holds and which group a cell or cell manifold belongs to, which cell manifolds touch one
/// another and where their common borders and border corners lie, which edges form smooth
/// packets, and the cells that bound a set of cell manifolds.
///
/// A short-lived snapshot: built on a live body (not owned, which must outlive it), asked a few
/// questions, deleted. The inputs of a query are the base's (SetCell, SetCellManifold) and its
/// answers land in the base's output lists. The nine lists of sub-navigators are built on first
/// use, never rebuilt, and owned with their elements.
///
/// Answers: 0 done, 1 a plain no, 0x80004005 failure. Missing data that must exist (a null live
/// body where the query needs one, a null entry where a navigator is required) raises the
/// invalid-internal-data error of the face-editing layer, source file "KyrDRepNavigator".
class KyrDRepNavigator : public KyrNavigatorBase {
 public:
  /// A navigator on `liveBody` (may be null) with a copy of `data`; the base navigates the live
  /// body's body. The ignore-bone-manifolds mode starts at 1.
  KyrDRepNavigator(const KyrTopData& data, KyrLiveBody* liveBody);
  /// Deletes every owned sub-navigator (last first) and the published-group buffer.
  ~KyrDRepNavigator() override;
  KYR_DECLARE_POOL();

  KyrDRepNavigator* GetAsDRepNavigator() override { return this; }
  KyrLiveBody* GetLiveBody() const { return liveBody_; }
  /// The topological data the navigator was made with (the feature navigators it builds take
  /// theirs from it).
  const KyrTopData& GetTopData() const { return topData_; }

  // KyrDRepNavigator.cpp: sub-navigator lists and forwarding services.
  /// Each replaces `navigators` by the own list (built first when needed) and answers 0; the
  /// navigators stay owned by this navigator.
  long GetCellManifoldPatternNavigators(KyrListPtrKyrCellManifoldPatternNavigator& navigators);
  long GetManifoldRibbonNavigators(KyrListPtrKyrManifoldRibbonNavigator& navigators);
  long GetCellManifoldOffsetNavigators(KyrListPtrKyrCellManifoldOffsetNavigator& navigators);
  long GetCellManifoldExtrusionNavigators(
      KyrListPtrKyrCellManifoldExtrusionNavigator& navigators);
  long GetAdvancedStampNavigators(KyrListPtrKyrAdvancedStampNavigator& navigators);
  long GetButtonManifoldNavigators(KyrListPtrKyrGMTessformButtonNavigator& navigators);
  long GetGroupNavigators(KyrListPtrKyrCellManifoldGroupNavigator& navigators);
  /// The own draft list (built first when needed).
  const KyrListPtrKyrManifoldRibbonNavigator& GetDraftManifoldNavigators();
  /// Each appends the own navigators to `navigators` (former content kept) and answers 0.
  long GetCellManifoldPatternNavigatorsItf(KyrListPtrKyrCellManifoldPatternNavigator& navigators);
  long GetManifoldRibbonNavigatorsItf(KyrListPtrKyrManifoldRibbonNavigator& navigators);
  long GetButtonManifoldNavigatorsItf(KyrListPtrKyrGMTessformButtonNavigator& navigators);
  long GetDraftManifoldNavigatorsItf(KyrListPtrKyrManifoldRibbonNavigator& navigators);
  /// Appends the ribbon navigators whose cell manifolds hold `manifold`: 0.
  long GetSpecificManifoldRibbonNavigatorsItf(KyrCellManifold* manifold,
                                              KyrListPtrKyrManifoldRibbonNavigator& navigators);
  /// Whether the live body holds a top pattern group.
  bool LiveBodyHasPatterns();
  /// Cleans every pattern navigator already built for another run; a null entry raises the
  /// invalid-internal-data error.
  void CleanDataForMultiRun();

  /// The public builders: each empties `navigators` and builds into it the navigators the
  /// caller then owns (CreateButtonNavigators appends); 0, also without live body (then
  /// nothing), except CreateGroupNavigators, which raises the invalid-internal-data error.
  long CreateCellManifoldExtrusionNavigators(
      KyrListPtrKyrCellManifoldExtrusionNavigator& navigators);
  long CreateCellManifoldLogoNavigators(KyrListPtrKyrCellManifoldLogoNavigator& navigators);
  long CreateCellManifoldOffsetNavigators(KyrListPtrKyrCellManifoldOffsetNavigator& navigators);
  long CreateAdvancedStampNavigators(KyrListPtrKyrAdvancedStampNavigator& navigators);
  long CreateButtonNavigators(KyrListPtrKyrGMTessformButtonNavigator& navigators);
  long CreateGroupNavigators(KyrListPtrKyrCellManifoldGroupNavigator& navigators);

  /// The live body's groups; raises the invalid-internal-data error without live body.
  void GetCellManifoldGroups(KyrListPtrKyrCellManifoldGroup& groups) const;
  /// The live body's manifolds of one of the type `codes`, under the navigator's
  /// configuration; raises the invalid-internal-data error without live body.
  long GetManifoldFromGeometryType(const KyrRawCollint& codes,
                                   KyrListPtrKyrManifold& manifolds) const;
  /// Whether the representation is outdated for `behaviour` (the live body's test); raises the
  /// invalid-internal-data error without live body.
  bool IsOutdated(KyrSoftwareConfiguration* configuration, KyrPGMDRepBehavior* behaviour,
                  int& reason) const;
  /// The same through a temporary navigator; false for a null live body or configuration.
  static bool IsOutdated(KyrLiveBody* liveBody, KyrSoftwareConfiguration* configuration,
                         KyrPGMDRepBehavior* behaviour, int& reason);
  /// The live body's options (not owned by the caller); null for a null live body.
  static KyrDRepOptions* GetDRepOptions(KyrLiveBody* liveBody);
  /// The live body's dump on `out`; nothing for a null live body.
  static void DumpLiveBody(KyrLiveBody* liveBody, KyrOrxOutput& out);
  /// The layer of `group` as its implementation records it; null for a null group or one that
  /// is not this library's group.
  static KyrCellManifoldGroupLayer* GetGroupLayerFromCellManifoldGroup(
      KyrCellManifoldGroup* group);
  /// The position of `vertex` into `point`: 0, or 0x80004005 for a null H-vertex.
  long GetHVertexPosition(KyrHVertex* vertex, KyrMathPoint& point);
  void SetIgnoreBoneManifoldsMode(unsigned char mode) { ignoreBoneManifolds_ = mode; }

  // KyrDRepNavigator_Adjacency.cpp.
  /// The cell manifolds touching the input cell (its cell form: the flags are not used) or the
  /// input cell manifold, optionally across smooth borders only (`smoothOnly`), with the common
  /// edges and their mid points (`commonEdges`), and keeping only those geometrically confused
  /// with the input (`confusedOnly`). Bones supported by the input are looked through in the
  /// ignore-bone-manifolds mode. 0, or 0x80004005 (outputs cleared first).
  long ComputeAdjacentElements(unsigned char smoothOnly, unsigned char commonEdges,
                               unsigned char confusedOnly) override;
  /// The boundary cells that the two input cell manifolds share, into the output edges (null
  /// for a shared cell that is not an edge): 0, or 0x80004005.
  long ComputeCommonBorderEdges() override;

  // KyrDRepNavigator_PseudoVertices.cpp.
  /// A pseudo-vertex for each corner of the border of the input cell manifold; with `strict`,
  /// only where at least four sharp, pairwise distinct edges meet. `unused` is not read. 0, or
  /// 0x80004005 (pseudo-vertices made before a failure stay).
  long ComputeBorderPseudoVertices(unsigned char strict, unsigned char unused) override;

  // KyrDRepNavigator_Groups.cpp: feature groups, published groups and statuses.
  /// Whether the input belongs to a pattern: its pattern group, the instance group and index
  /// (-2 for none), and when asked its instance transformation and its complete flag.
  bool BelongsToCellManifoldPattern(KyrCellManifoldGroup*& patternGroup,
                                    KyrCellManifoldGroup*& instanceGroup, short& instance,
                                    KyrMathTransformation* transformation = nullptr,
                                    unsigned char* complete = nullptr);
  /// The same into a copy of the matching pattern navigator (the caller owns it; what the
  /// pointer held is deleted first).
  bool BelongsToCellManifoldPattern(KyrCellManifoldPatternNavigator*& navigator, short& instance);
  bool BelongsToCellManifoldPattern();
  /// Whether a pattern navigator locates `group`; a copy of it into `navigator` when given.
  bool LocatePatternGroup(KyrCellManifoldGroup* group,
                          KyrCellManifoldPatternNavigator** navigator = nullptr);
  /// The extend mode of the pattern that locates `group`; true when none does.
  bool GetCellManifoldGroupExtendMode(KyrCellManifoldGroup* group);
  /// A new reference live body for the pattern group `group`, or null.
  KyrLiveBody* CreateReferenceLiveBody(KyrCellManifoldGroup* group);
  bool BelongsToOffsetGroup(KyrCellManifoldOffsetNavigator*& navigator, short& instance);
  bool BelongsToOffsetGroup();
  /// Each stores a copy of the first matching navigator into `navigator` (not cleared before)
  /// and answers whether it is non-null.
  bool BelongsToExtrusionGroup(KyrCellManifoldExtrusionNavigator*& navigator);
  bool BelongsToLogoGroup(KyrCellManifoldLogoNavigator*& navigator);
  bool BelongsToAdvancedStampGroup(KyrAdvancedStampNavigator*& navigator);
  bool LocateAdvancedStampGroup(KyrCellManifoldGroup* group,
                                KyrAdvancedStampNavigator** navigator = nullptr);
  /// The network group of the offset or pattern the input belongs to.
  bool BelongsToInstanceGroup(KyrCellManifoldGroup*& group);
  /// Makes `manifold` the input, then finds the reference group of an instance of a pattern or
  /// offset that holds it, with that instance group, the network group and its navigator
  /// (owned by this navigator).
  bool BelongsToInstanceGroup(KyrCellManifold* manifold, KyrCellManifoldGroup*& reference,
                              KyrCellManifoldGroup*& instanceGroup,
                              KyrCellManifoldGroup*& network,
                              KyrCellManifoldGroupNavigator*& navigator);
  bool BelongsToInstanceGroup(KyrCellManifoldGroup* network, KyrCellManifoldGroup*& instanceGroup,
                              KyrCellManifoldGroup*& reference);
  /// The cell manifolds of the reference children of the pattern specification `group`: 0, or
  /// 0x80004005.
  long GetMultiOccurenceCellManifolds(KyrCellManifoldGroup* group,
                                      KyrListPtrKyrCellManifold& manifolds);
  bool IsGroupEditable(KyrCellManifoldGroup* group);
  bool IsGroupFullyCoveredByCells(KyrCellManifoldGroup* group,
                                  const KyrListPtrKyrCellManifold& manifolds);
  /// The network groups of the input, for the kinds whose layer is in `layers`.
  void GetCellManifoldGroupsFromCellManifold(const KyrListPtrOf<KyrCellManifoldGroupLayer>& layers,
                                             KyrListPtrKyrCellManifoldGroup& groups);
  /// Appends the groups that the group navigators find for `manifold`.
  void GetCellManifoldGroupsFromCellManifold(KyrCellManifold* manifold,
                                             KyrListPtrKyrCellManifoldGroup& groups);
  /// The published groups of `manifold` in `layer`: 0, or 0x80004005 (null cell manifold, or a
  /// group that cannot be published).
  long GetPGMDRepGroupsFromCellManifold(KyrCellManifold* manifold,
                                        KyrCellManifoldGroupLayer* layer,
                                        KyrListPtrOf<KyrIPGMDRepGroup>& published);
  long GetAllPGMDRepGroups(KyrCellManifoldGroupLayer* layer,
                           KyrListPtrOf<KyrIPGMDRepGroup>& published);
  /// The declarative manifold of `manifold` followed by its groups: 0, or 0x80004005.
  long GetPublishableManifolds(KyrCellManifold* manifold, KyrListPtrKyrManifold& manifolds);
  /// 0 and the keys of the published parameters appended to `keys` when `manifold` is
  /// published, 1 when not, 0x80004005 without live body or manifold.
  long IsPublished(KyrManifold* manifold, KyrRawCollint& keys) const;
  long IsPublished(KyrManifold* manifold, KyrListPtrKyrManifoldParamId* parameters) const;
  /// The up-to-date status of `manifold`: 0, or 0x80004005 for a null or foreign manifold.
  long GetUpToDateStatus(KyrDeclarativeManifold* manifold, int& status);
  /// The smallest status of the declarative manifolds of `group` (2 when all are up to date).
  long GetUpToDateStatus(KyrCellManifoldGroup* group, int& status);
  /// Inserts into `drafts` the drafts whose neutral context is `manifold`: 0 when `drafts` is
  /// not empty afterwards, 1 otherwise.
  long NeutralContextToDraftManifold(KyrCellManifold* manifold,
                                     KyrOrxObjectHashTable& drafts) const override;

  // KyrDRepNavigator_Packets.cpp: smooth chains of edges between the same cell manifolds.
  /// The edges of the packet of `edge`, in the table's order: the walk's status.
  long GetPacket(KyrEdge* edge, KyrListPtrKyrCell& packet);
  /// The two ends of the packet of `edge` (the representative's first vertex twice for a
  /// closed packet smooth at its closing vertex).
  long GetPacketExtremities(KyrEdge* edge, KyrVertex*& start, KyrVertex*& end);
  /// The edge standing for the packet that `cells` is exactly: 0, or 0x80004005.
  long GetRepresentative(const KyrListPtrKyrCell& cells, KyrEdge*& representative);
  long GetRepresentative(KyrEdge* edge, KyrEdge*& representative);

  // KyrDRepNavigator_Bounding.cpp: list queries that leave the outputs alone.
  virtual long ComputeBoundingCells(const KyrCellManifold* manifold, KyrListPtrKyrEdge* edges,
                                    KyrListPtrKyrVertex* vertices,
                                    KyrListPtrKyrCellManifold* edgeManifolds,
                                    KyrListPtrKyrCellManifold* vertexManifolds);
  virtual long ComputeBoundingCells(const KyrListPtrKyrCellManifold& manifolds,
                                    KyrListPtrKyrCell& cells,
                                    KyrListPtrKyrCellManifold& cellManifolds,
                                    KyrListPtrKyrEdge* edges, KyrListPtrKyrVertex* vertices);
  virtual long ComputeBoundedCellManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                           KyrListPtrKyrCellManifold& bounded);
  virtual long ComputeAdjancentCellManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                             KyrListPtrKyrCellManifold& adjacent);
  /// The cell manifolds of every edge of the input face cell manifold: the live body's answer,
  /// or 0x80004005 for an input that is not of dimension 2.
  long GetBorderEdgeManifolds(KyrListPtrKyrCellManifold& manifolds);
  /// Appends, for each list of `cells`, its smooth border edges that no list holds, with a null
  /// entry in each face list.
  void ComputeG1Edges(const KyrListPtrOf<KyrListPtrKyrCell>& cells, KyrListPtrKyrEdge& edges,
                      KyrListPtrKyrFace& firstFaces, KyrListPtrKyrFace& secondFaces);
  /// Whether the input vertex is smooth: 0 smooth, 1 not, 0x80004005 for an input that is not
  /// a vertex.
  long IsVertexSmooth();
  /// The plane parallel to the input plane manifold through the average of its faces' middles.
  long GetAdaptedPlane(KyrMathPlane& plane);

 protected:
  // KyrDRepNavigator.cpp.
  void InitPatternNavigators();
  void InitRibbonNavigators();
  /// 0, or 0x80004005 without live body (the list is marked built all the same).
  long InitDraftNavigators();
  void InitGroupNavigators();
  void InitOffsetNavigators();
  void InitButtonNavigators();
  void InitExtrusionNavigators();
  void InitLogoNavigators();
  void InitAdvancedStampNavigators();
  /// The live body's implementation; raises the invalid-internal-data error without live body.
  KyrLiveBodyOrx* GetLiveBodyOrx() const;
  /// The factory hooks of every pattern navigator this class makes: a copy, or a new one on a
  /// group.
  virtual KyrCellManifoldPatternNavigator* CreateKyrCellManifoldPatternNavigator(
      KyrCellManifoldPatternNavigator* navigator);
  virtual KyrCellManifoldPatternNavigator* CreateKyrCellManifoldPatternNavigator(
      KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  virtual KyrCellManifoldPatternNavigator* CreateKyrCellManifoldPatternNavigator(
      const KyrTopData& data, KyrLiveBody* liveBody, KyrCellManifoldGroup* group);

  // KyrDRepNavigator_Groups.cpp.
  KyrCellManifoldGroupNavigator* GetKyrCellManifoldGroupNavigator(KyrCellManifoldGroup* group);
  KyrIPGMDRepGroup* CreatePGMDRepGroupFrom(KyrCellManifoldGroup* group);
  int InsertToPGMDRepGroupBufferHT(KyrCellManifoldGroup* group, KyrIPGMDRepGroup* published);
  KyrIPGMDRepGroup* RetrievePGMGroupFromHT(KyrCellManifoldGroup* group) const;
  long GetPGMDRepGroupFromCellManifoldGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                                            KyrListPtrOf<KyrIPGMDRepGroup>& published);
  /// The first pattern navigator (owned) holding the input cell manifold, else the input cell,
  /// with the instance it answers; null and -2 when none.
  KyrCellManifoldPatternNavigator* FindPattern(short& instance);
  /// The input cell manifold, or the cell manifold of the input cell; null for neither.
  KyrCellManifold* InputCellManifold() const;
  /// Whether `manifold` lies in a reference group of an instance of the network group of
  /// `candidate`; the groups and `candidate` itself into the outputs when it does.
  static bool FoundIn(KyrCellManifoldGroupNavigator* candidate, KyrCellManifold* manifold,
                      KyrCellManifoldGroup*& reference, KyrCellManifoldGroup*& instanceGroup,
                      KyrCellManifoldGroup*& network, KyrCellManifoldGroupNavigator*& navigator);
  /// Appends the network group of the copy `copy` to `groups` and deletes the copy; a null
  /// copy raises the invalid-internal-data error.
  void AppendNetworkOf(KyrCellManifoldGroupNavigator* copy, KyrListPtrKyrCellManifoldGroup& groups);

 private:
  // KyrDRepNavigator_Adjacency.cpp.
  long ComputeCellManifoldsAdjacentToCell();
  long GetBoundary(const KyrListPtrKyrCellManifold& manifolds, int level, KyrListPtrKyrCell& cells,
                   KyrListPtrKyrCell* owners) const;
  long GetCommonBorderEdgesOrSharpness(KyrCellManifold* first, const KyrListPtrKyrCell& firstCells,
                                       const KyrListPtrKyrCell& firstOwners,
                                       KyrCellManifold* second,
                                       const KyrListPtrKyrCell& secondCells,
                                       const KyrListPtrKyrCell& secondOwners, short* sharpness,
                                       KyrListPtrKyrEdge* edges);
  long ComputeMidPoint(const KyrListPtrKyrEdge& edges, KyrMathPoint& point) const;
  long GetBoundedFacesAndEdges(KyrVertex* vertex, KyrListPtrKyrFace& faces,
                               KyrListPtrKyrEdge& edges, unsigned char sharpOnly);

  // KyrDRepNavigator_Packets.cpp.
  long GetConnexComponent(KyrEdge* edge, KyrEdgeHashTable& packet, KyrVertex*& start,
                          KyrVertex*& end, unsigned char& closedSmooth) const;
  void GetNextPacketEdge(KyrEdge* edge, KyrVertex* vertex, KyrLiveBodyOrx* liveBody,
                         KyrEdge*& next, KyrVertex*& far) const;
  long ChooseRepresentative(const KyrEdgeHashTable& packet, KyrEdge*& representative) const;

  KyrLiveBody* liveBody_;
  unsigned char ignoreBoneManifolds_ = 1;
  KyrListPtrKyrCellManifoldPatternNavigator patternNavigators_;
  KyrListPtrKyrManifoldRibbonNavigator ribbonNavigators_;
  KyrListPtrKyrManifoldRibbonNavigator draftNavigators_;
  KyrListPtrKyrCellManifoldGroupNavigator groupNavigators_;
  KyrListPtrKyrCellManifoldOffsetNavigator offsetNavigators_;
  KyrListPtrKyrGMTessformButtonNavigator buttonNavigators_;
  KyrListPtrKyrCellManifoldExtrusionNavigator extrusionNavigators_;
  KyrListPtrKyrCellManifoldLogoNavigator logoNavigators_;
  KyrListPtrKyrAdvancedStampNavigator advancedStampNavigators_;
  unsigned char patternBuilt_ = 0;
  unsigned char ribbonBuilt_ = 0;
  unsigned char draftBuilt_ = 0;
  unsigned char groupBuilt_ = 0;
  unsigned char offsetBuilt_ = 0;
  unsigned char buttonBuilt_ = 0;
  unsigned char extrusionBuilt_ = 0;
  unsigned char logoBuilt_ = 0;
  unsigned char advancedStampBuilt_ = 0;
  KyrOrxHashTableWithAssoc* publishedGroups_ = nullptr;
  std::int32_t debugTag_;
};

/// A new navigator on the live body of `body` with a topological data of `configuration` and
/// no journal, owned by the caller; null when the body has no live body.
KyrDRepNavigator* KyrCreateDRepNavigatorInterface(KyrSoftwareConfiguration* configuration,
                                                  KyrBody* body);
