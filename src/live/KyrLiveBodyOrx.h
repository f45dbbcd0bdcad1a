#pragma once

#include <unordered_map>
#include <vector>

#include "KyrCellManifoldAttributeManager.h"
#include "KyrCellManifoldGroupAttributeManager.h"
#include "KyrGUID.h"
#include "KyrListTypes.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxStreamFormatLevels.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

class CellHashTableAssocList;
class KyrCellManifoldGroup;
class KyrCellManifoldGroupLayer;
class KyrDRepLabelIndexTable;
class KyrDRepName;
class KyrOrxObjectHashTable;
class KyrTopData;
class KyrManifold;
class KyrPGMDRepBehavior;
class KyrRawCollint;
class KyrCloneManager;
class KyrGeoFactory;
class KyrMathTransformation;
class KyrSoftwareConfiguration;
class KyrContextualManifoldGroup;
class KyrDRepLabel;
class KyrDRepOptions;
class KyrHierarchicalManifoldGroup;
class KyrManifoldGroup;
class KyrIOrxObject;
class KyrManifoldOrx;
class KyrOrxObject;
class KyrOrxOutput;
class KyrOrxStream;
class KyrVqBody;

/// The live body: the attribute of a body (domain "Orx_DRep") that carries its declarative
/// representation. Every manifold object of the body (cell manifolds, declarative manifolds,
/// groups, H-geometry) is made by its factories and held as one of its links, in the order
/// linked; it keeps the number of declarative manifolds and of groups, attaches each cell of a
/// cell manifold to it, and owns the DRep options of the representation.
///
/// Errors: the factories and the removals run inside an error context: an error of the
/// platform error class is flushed and gives null or 0x80004005, any other error goes on. The
/// cell-manifold factory refuses (model error 0x2000a, flushed: null) a cell that already
/// belongs to a cell manifold, writing "Throw in KyrLiveBody::CreateCellManifold : Cell#<tag>
/// already belongs to CellManifold#<tag> inside KyrBody#<tag>" on the standard output, and cells
/// that no domain of the body holds together. A removal without body is model error 0x20001.
///
/// Links: the container of the body's factory holds the objects; a link does not add a
/// reference of its own, so that a removal (the container lets the object go) and the link
/// list stay in step.
/// The association of each link of a cloned live body with its image.
using KyrLiveBodyImageMap = std::unordered_map<KyrIOrxObject*, KyrIOrxObject*>;

class KyrLiveBodyOrx : public KyrLiveBody {
 public:
  KyrLiveBodyOrx();
  ~KyrLiveBodyOrx() override;

  // Identity.
  /// The attribute identifier of the class.
  static KyrOrxAttrId _UAID;
  /// The definition of the class, filled when the identifier is secured.
  static const KyrOrxAttributeDef* KyrLiveBodyOrxDef;
  /// Secures the identifier once ("KyrLiveBodyOrx", domain "Orx_DRep", over the platform's
  /// stream attribute) and answers the parent's marker; later calls register nothing.
  static short KyrOrxAttrIdSecureInit();
  /// The identifier (secured on first use).
  static const KyrOrxAttrId& GetId();
  /// The definition, null before securing.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the class: a new, empty live body (null on allocation failure).
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* p);

  /// The live body of `body`: the one already attached (unchanged), else a new one attached to
  /// it, given options made from those of `model` (an industry 0 becoming -1) when the model
  /// has options. Null for a null body or when a platform error was caught.
  static KyrLiveBody* CreateLiveBody(KyrBody* body, KyrLiveBody* model);
  /// Detaches the live body from its body (the body releases it).
  void RemoveLiveBody();
  /// Makes `object` the live body's body when it is a body; anything else is ignored.
  void PutObject(KyrIOrxObject* object) override;

  KyrBody* GetBody() override { return body_; }

  // Queries (the list forms empty the list first; "reverse" scans list the newest first).
  void GetDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds) override;
  void GetHGeometries(KyrListPtrOf<KyrHGeometry>& geometries) override;
  int GetNbDeclarativeManifolds() override { return declarativeCount_; }
  KyrDeclarativeManifold* GetDeclarativeManifold(int index) override;
  long Contains(KyrHGeometry* geometry) override;
  long Contains(KyrCellManifold* manifold) override;
  long Contains(KyrDeclarativeManifold* manifold) override;
  void GetCellManifolds(KyrListPtrKyrCellManifold& manifolds, short dimension) override;
  int GetNbCellManifolds() override;
  KyrCellManifold* GetCellManifold(int index) override;
  KyrCellManifold* GetCellManifoldFromCell(KyrCell* cell) override;
  KyrDeclarativeManifold* GetDeclarativeManifoldFromCell(KyrCell* cell) override;
  /// For every cell in order, its declarative manifold (null for a null cell or one without),
  /// appended to `manifolds`; then duplicates removed, first occurrences kept.
  void GetDeclarativeManifoldFromCells(const KyrListPtrKyrCell& cells,
                                       KyrListPtrKyrDeclarativeManifold& manifolds);
  long SynchronizeXVM(KyrLiveBody* liveBody, KyrOrxJournalList* journal) override;

  // KyrLiveBodyOrx_Queries.cpp
  /// The linked manifolds (declarative manifolds and cell-manifold groups), newest first.
  void GetManifolds(KyrListPtrKyrManifold& manifolds);
  /// The linked cell-manifold groups, newest first; empty without scanning when no group was
  /// counted.
  void GetCellManifoldGroups(KyrListPtrKyrCellManifoldGroup& groups);
  /// The same: 0.
  long GetAllCellManifoldGroups(KyrListPtrKyrCellManifoldGroup& groups) override;
  /// The cell manifolds of `cells`, each once, in first-occurrence order: 0, or 0x80004005
  /// when a platform error was caught.
  long GetCellManifoldFromCells(const KyrListPtrKyrCell& cells,
                                KyrListPtrKyrCellManifold& manifolds);
  /// The declarative manifolds, newest first, bone fillets and bone chamfers before the others.
  void GetSortedDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds);
  /// Every link in link order, named "Live <i + 1>" with the integer 2 when asked.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, int linkType, KyrRawCollint* integers,
                   KyrListValKyrString* names) const;
  /// The reference of the body's XVM attribute: 0x80004005 without body or when the platform
  /// knows no XVM attribute class, 1 when the body carries no such attribute, else the answer
  /// of the attribute's reference query.
  long GetXVMRef(void** reference, const KyrIID& iid);
  /// The settings of the DRep options, or 0, 0, -1, -1 without options.
  short GetOrxSoftWareLevel() const;
  int GetDeclarativeOriginModeler() const;
  int GetDeclarativeApplication() const;
  int GetDeclarativeContextIndustry() const;
  /// Whether the representation is outdated for `behaviour`: `reason` 1 and false without
  /// behaviour or options; otherwise the options' own test, which sets the reason.
  bool IsOutdated(KyrSoftwareConfiguration* configuration, KyrPGMDRepBehavior* behaviour,
                  int& reason);
  /// The colour the users see a manifold of type `code` in.
  static void GetUserColor(unsigned code, int application, int& red, int& green, int& blue);
  /// The colour of the expert view: bone fillets and bone chamfers alike.
  static void GetExpertColor(unsigned code, int application, int& red, int& green, int& blue);
  /// The debug colour of a declarative manifold; nothing for any other manifold.
  static void GetExpertLocalColor(KyrManifold* manifold, int application, int& red, int& green,
                                  int& blue);
  /// The number of cell-manifold groups counted.
  int GetNbCellManifoldGroups() const { return groupCount_; }
  /// The links, in link order.
  const std::vector<KyrIOrxObject*>& GetLinks() const { return links_; }

  // Factories.
  KyrCellManifold* CreateCellManifold(KyrListPtrKyrCell& cells) override;
  KyrDatumManifold* CreateDatumManifold() override;
  KyrBoneFillet* CreateBoneFillet() override;
  KyrJointFillet* CreateJointFillet() override;
  KyrJointChamfer* CreateJointChamfer() override;
  KyrSubdivisionManifold* CreateSubdivisionManifold() override;
  KyrPlaneManifold* CreatePlaneManifold() override;
  KyrCylinderManifold* CreateCylinderManifold() override;
  KyrSphereManifold* CreateSphereManifold() override;
  KyrConeManifold* CreateConeManifold() override;
  KyrTorusManifold* CreateTorusManifold() override;
  KyrBoneChamfer* CreateBoneChamfer() override;
  KyrHEdge* CreateHEdge() override;
  KyrIntersectionHVertex* CreateIntersectionHVertex() override;
  KyrRatioHVertex* CreateRatioHVertex() override;
  KyrDistanceHVertex* CreateDistanceHVertex() override;
  KyrDraftManifold* CreateDraftManifold() override;
  KyrButtonManifold* CreateButtonManifold() override;
  /// Always null.
  KyrHierarchicalManifoldGroup* CreateHierarchicalManifoldGroup() override { return nullptr; }
  /// The label of a linked, publishable declarative manifold, made by the manifold and entered
  /// in the label index table's buffer; null for a null or unlinked manifold.
  KyrDRepLabel* CreateDRepLabel(KyrManifoldOrx* manifold);

  // Content.
  void AddCellManifold(KyrCellManifold* manifold) override;
  void AddDeclarativeManifold(KyrDeclarativeManifold* manifold) override;
  void AddHGeometry(KyrHGeometry* geometry) override;
  void AddCellManifoldGroup(KyrCellManifoldGroup* group) override;
  long Remove(KyrCellManifold* manifold) override;
  long Remove(KyrCellManifoldGroup* group) override;
  long Remove(KyrHGeometry* geometry) override;
  long Remove(KyrDeclarativeManifold* manifold) override;
  /// The removal of a manifold group: that of a cell manifold.
  long Remove(KyrManifoldGroup* group);
  void SetValidationOK() override { checkedAndValid_ = true; }
  bool IsCheckedAndValid() override { return checkedAndValid_; }

  // Options and validity.
  /// The DRep options, null when the representation has none.
  KyrDRepOptions* GetDRepOptions() const { return options_; }
  /// Stores `options` (the live body owns them; the former ones are destroyed).
  void SetDRepOptions(KyrDRepOptions* options);
  int GetLiveBodyValidity() const { return validity_; }
  void SetLiveBodyValidity(int validity) { validity_ = validity; }
  /// The number drawn for the live body at construction, distinct for every live body.
  int GetDebugTag() const { return debugTag_; }

  // KyrLiveBodyOrx_Clone.cpp
  /// The clone of the attribute with its body: the image body (the manager's image, else the
  /// body the model is cloning) gets a live body holding the images of the links, each link
  /// associated with its image in `map` when given. Null without body; the image itself, with
  /// no live body made, when it is missing or the body itself. Errors are raised again once
  /// the half-made live body is released.
  KyrIOrxObject* Clone(KyrCloneManager& manager, KyrLiveBodyImageMap* map);
  /// DuplicateWithType with type 0.
  long Duplicate(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                 const KyrMathTransformation* transformation, KyrBody*& body,
                 KyrOrxJournalList* journal, bool copyXVM);
  /// DuplicateWithType with type 1, no transformation and the copy of the XVM attribute.
  long DuplicateWithCellManifoldCells(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration, KyrBody*& body,
                                      KyrOrxJournalList* journal);

  // KyrLiveBodyOrx_Groups.cpp
  /// The cell-manifold group of `first` (leaves, their types or null) with the contexts
  /// `second` (their types or null) in `layer`; with a tolerant application (1 or 9) and no
  /// leaf, a group of contexts only. Null when the inputs are refused or the group cannot be
  /// filled.
  KyrCellManifoldGroup* CreateCellManifoldGroup(KyrListPtrKyrCellManifold& first,
                                                KyrListValShort* firstSides,
                                                KyrListPtrKyrCellManifold& second,
                                                KyrListValShort* secondSides,
                                                KyrCellManifoldGroupLayer* layer) override;
  /// The group of the leaves `manifolds` with their types `sides` in `layer`, or null.
  KyrCellManifoldGroup* CreateCellManifoldGroup(KyrListPtrKyrCellManifold& manifolds,
                                                KyrListValShort& sides,
                                                KyrCellManifoldGroupLayer* layer) override;
  /// The group of the leaves `manifolds` and the son groups `sons` in `layer`, or null.
  KyrCellManifoldGroup* CreateCellManifoldGroup(KyrListPtrKyrCellManifold& manifolds,
                                                KyrListPtrKyrCellManifoldGroup& sons,
                                                KyrCellManifoldGroupLayer* layer) override;
  /// The group of the leaves `manifolds` in `layer`, or null.
  KyrCellManifoldGroup* CreateCellManifoldGroup(KyrListPtrKyrCellManifold& manifolds,
                                                KyrCellManifoldGroupLayer* layer) override;
  /// The contextual manifold group of the members and contexts (their types or null); linked
  /// and counted, or null when the group refuses them.
  KyrContextualManifoldGroup* CreateContextualManifoldGroup(
      KyrListPtrKyrDeclarativeManifold& members, KyrListValShort* memberSides,
      KyrListPtrKyrDeclarativeManifold& contexts, KyrListValShort* contextSides) override;
  /// The linked cell-manifold groups that lie in `layer`, newest first (empty for a null layer
  /// or when no group was counted).
  void GetCellManifoldGroups(KyrCellManifoldGroupLayer* layer,
                             KyrListPtrKyrCellManifoldGroup& groups) override;
  /// For each layer in order, the groups of the previous query, appended.
  void GetCellManifoldGroups(const KyrListPtrOf<KyrCellManifoldGroupLayer>& layers,
                             KyrListPtrKyrCellManifoldGroup& groups) override;
  /// The linked manifold groups, newest first.
  void GetManifoldGroups(KyrListPtrKyrManifoldGroup& groups) override;
  /// The first manifold group, newest first, whose members hold `manifold`; null when none.
  KyrManifoldGroup* GetManifoldGroupFromDeclarativeManifold(
      KyrDeclarativeManifold* manifold) override;
  /// The group of `layer` recorded for the first cell of `manifold`; null for a null argument.
  /// A cell manifold without cells or with a null first cell is the invalid-internal-data
  /// error.
  KyrCellManifoldGroup* GetCellManifoldGroupFromCellManifold(
      KyrCellManifold* manifold, KyrCellManifoldGroupLayer* layer) override;
  /// The groups of `layer` recorded for the first cell of `manifold` (as the previous query).
  void GetCellManifoldGroupsFromCellManifold(KyrCellManifold* manifold,
                                             KyrCellManifoldGroupLayer* layer,
                                             KyrListPtrKyrCellManifoldGroup& groups) override;
  /// The parent of `group` in `layer`; null for a null argument.
  KyrCellManifoldGroup* GetCellManifoldGroupParent(KyrCellManifoldGroup* group,
                                                   KyrCellManifoldGroupLayer* layer) override;
  /// Appends to `manifolds` the manifolds that constrain `cell`: the draft that owns its cell
  /// manifold, and the first group up its pattern groups whose attribute is a pattern
  /// specification. 0, or 0x80004005 when the cell has no cell manifold.
  long GetManifoldToConstraint(KyrCell* cell, KyrListPtrKyrManifold& manifolds) override;
  /// `manifolds` becomes the linked manifolds, in link order, of one of the type `codes` (a
  /// cell-manifold group only with a pattern specification): 0, or 0x80004005 for no code; the
  /// invalid-internal-data error without configuration.
  long GetManifoldFromGeometryType(KyrSoftwareConfiguration* configuration,
                                   const KyrRawCollint& codes, KyrListPtrKyrManifold& manifolds);
  /// The navigators of the groups, once per distinct layer, in the reverse order of the first
  /// group linked for each layer: 0.
  long CreateGroupNavigators(KyrTopData& data, KyrListPtrKyrCellManifoldGroupNavigator& navigators);

  // KyrLiveBodyOrx_Neighbours.cpp
  /// The cells associated, in the body's neighbourhood table (built on first use and kept),
  /// with the non-null `cells`: for `dimension` 0 the cells of their own dimension reached
  /// through their bounding cells, for a positive dimension the associated cells of that
  /// dimension, for a negative one none; duplicates removed. 0, or 0x80004005 without body or
  /// table.
  long QuickFindNeighbours(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& neighbours,
                           short dimension);
  /// The cell manifolds adjacent to `manifolds` (all of one dimension): through the cells' own
  /// neighbour query when `useCellNeighbours`, else through the neighbourhood table; faces
  /// found through the cells' query are refined by the face propagation. 0, or 0x80004005.
  long GetConnectedCellManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                 KyrListPtrKyrCellManifold& connected, bool useCellNeighbours,
                                 KyrSoftwareConfiguration* configuration) override;
  /// The owners of the cell manifolds connected to those of `manifolds`, each once: 0, or
  /// 0x80004005.
  long GetConnectedDeclarativeManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                        KyrListPtrKyrDeclarativeManifold& connected,
                                        bool useCellNeighbours,
                                        KyrSoftwareConfiguration* configuration) override;
  /// The connected contextual manifolds whose contexts hold a cell manifold of `manifolds`:
  /// 0, 1 when there is none, or 0x80004005.
  long GetDependentDeclarativeManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                        KyrListPtrKyrDeclarativeManifold& dependent,
                                        KyrSoftwareConfiguration* configuration) override;
  /// The same for one manifold.
  long GetDependentDeclarativeManifolds(KyrDeclarativeManifold* manifold,
                                        KyrListPtrKyrDeclarativeManifold& dependent,
                                        KyrSoftwareConfiguration* configuration) override;

  // KyrLiveBodyOrx_Scans.cpp: the hash-table and geometry-list forms of the scans; they hold the
  // implementation object behind each linked interface, in the list forms' order.
  /// A new table (owned by the caller) of the declarative manifolds.
  KyrOrxObjectHashTable* GetDeclarativeManifolds();
  /// A new table (owned by the caller) of the cell manifolds of `dimension` (-1: all).
  KyrOrxObjectHashTable* GetCellManifolds(short dimension);
  /// `manifolds` becomes every cell manifold, in order.
  void GetCellManifolds(KyrListPtrKyrGeometry& manifolds);
  /// Adds to `manifolds` (not cleared) the declarative manifolds of the cells.
  void GetDeclarativeManifoldFromCells(const KyrListPtrKyrCell& cells,
                                       KyrOrxObjectHashTable& manifolds);
  // KyrLiveBodyOrx_Labels.cpp
  /// The live body's label index table, made on first use; it dies with the live body.
  KyrDRepLabelIndexTable* GetLabelIndexTable();
  void GetManifoldWithPersistentName(KyrOrxObjectHashTable& manifolds);
  KyrManifold* GetManifold(const KyrDRepName* name);
  long PushLabelRequest(const KyrDRepName* name, const KyrListPtrKyrManifold& manifolds,
                        const KyrListPtrKyrManifoldParamId& parameters);
  long RemoveLabelRequest(const KyrListPtrKyrManifold& manifolds, const KyrRawCollint& integers);
  // KyrLiveBodyOrx_Clone.cpp
  static long CloneDRep(KyrCloneManager& manager, KyrBody* body);

  // KyrLiveBodyOrx_Characteristic.cpp
  /// The element that constrains a cell or a manifold of the live body, made in the body's
  /// geometry factory and owned by the caller: for a cell, kind 0 its own geometry, kind 2 a
  /// centre point (of a sphere, cone or torus face, of a circular edge), any other kind the axis
  /// line (of a cylinder, cone or torus face, of a circular edge); for a draft manifold, kind 3
  /// its pulling line; for a cell-manifold group with a pattern specification, the pattern line
  /// whatever the kind. `result` is set to null first. 0 when an element was made; 0x80004005
  /// without body, for a geometry that is neither a cell nor a manifold, without factory, when
  /// the analysis finds nothing, or when a platform error was caught.
  long CreateCharacteristicGeometry(KyrSoftwareConfiguration* configuration,
                                    KyrIOrxObject* geometry, int kind, KyrIOrxObject*& result);

  // KyrLiveBodyOrx_Dump.cpp
  /// The live body and every linked object, one line each.
  void Dump(KyrOrxOutput& out) const override;
  /// The counts of the live body, one line each: body tag, cell manifolds by dimension,
  /// declarative manifolds, groups, patterns and the declarative kinds counted.
  void SynthesisDump(KyrOrxOutput& out) const;

  // KyrLiveBodyOrx_Stream.cpp
  /// Written with its body (the platform writes the links as the record's linked objects).
  bool IsStreamable() const override { return true; }
  /// The live body has a record of its own from level 1124 on.
  bool HasStreamRecord(int level) const override { return level >= kKyrOrxStreamLevelLiveBody; }
  /// The record's linked objects: the links, in link order.
  void GetStreamLinks(KyrListPtrKyrIOrxObject& links) const override;
  /// The links read back, in order (null entries dropped).
  void SetStreamLinks(const KyrListPtrKyrIOrxObject& links) override;
  /// "Version" 3, the DRep options block, and from level 1712 the label index table.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record, then attaches the cells of the cell manifolds, counts the declarative
  /// manifolds and the groups, and records each group on its cells and sons.
  void UnStream(KyrOrxStream& stream) override;

 protected:
  /// Makes `body` the live body's body: 0.
  long SetBody(KyrBody* body);

 private:
  /// The body's implementation after the checks of the factories' common frame (validation,
  /// cast), null after a null report.
  KyrVqBody* CheckedBody();
  /// The integrity checker of the live body's queries and the owner it reports under.
  static constexpr const char* kIntegrityChecker = "KyrLiveBodyTrace";
  static constexpr const char* kIntegrityOwner = "KyrLiveBodyOrx";
  /// When the checker is on and `cell` is one of the body's cells expected for reporting,
  /// reports (kind 1) that no cell manifold holds it.
  void ReportCellWithoutCellManifold(KyrCell* cell);
  template <class Itf, class Make>
  Itf* CreateDeclarative(Make make);
  // KyrLiveBodyOrx_Groups.cpp
  /// Records `group` on the cells of its leaves and on its sons.
  void SetupBackwardPointersToGroup(KyrCellManifoldGroup* group);
  /// The input check of the group factories: 0, or 0x80004005.
  long CheckCreateCellManifoldGroupInputs(const KyrListPtrKyrCellManifold& manifolds,
                                          const KyrListPtrKyrCellManifoldGroup& sons,
                                          KyrCellManifoldGroupLayer* layer);
  template <class Fill>
  KyrCellManifoldGroup* CreateGroup(Fill fill);
  // KyrLiveBodyOrx_Neighbours.cpp
  /// The neighbourhood table, built on first use; null after a null report when it cannot be.
  CellHashTableAssocList* NeighbourhoodTable();
  /// The neighbours of one cell for QuickFindNeighbours, appended to `neighbours`.
  long CellNeighboursInTable(KyrCell* cell, KyrListPtrKyrCell& neighbours, short dimension);
  template <class Itf, class Make>
  Itf* CreateHGeometry(Make make);
  long RemoveObject(KyrIOrxObject* object);
  // KyrLiveBodyOrx_Clone.cpp
  /// Gives `target` the manager's images of the links (the links themselves without manager),
  /// reporting each cloned cell manifold's creation in `journal` (type 21).
  void CloneLinks(KyrCloneManager* manager, KyrLiveBodyOrx* target, KyrOrxJournalList* journal,
                  KyrLiveBodyImageMap* map);
  /// A copy of the body into `factory` with its live body: 0 and the copy in `body`, or
  /// 0x80004005 (no factory, configuration or body, another scale, a failed copy).
  long DuplicateWithType(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                         int type, const KyrMathTransformation* transformation, KyrBody*& body,
                         KyrOrxJournalList* journal, bool copyXVM);
  /// 0x80004005 without target, else 0: the labels follow the duplicate.
  long DuplicateNaming(KyrCloneManager* manager, KyrLiveBodyOrx* target);
  /// Shares the source body's XVM attribute with the copy when asked: 0, or 0x80004005 when
  /// the platform knows no XVM attribute class.
  long DuplicateXVM(KyrSoftwareConfiguration* configuration, KyrBody* source, KyrBody* made,
                    KyrOrxJournalList* journal, KyrCloneManager* manager, bool copyXVM);
  /// Whether the body's factory and `factory` have the same scale, within the relative
  /// tolerance; false without body, body factory or `factory`.
  bool SameFactoryScale(KyrGeoFactory* factory) const;
  void Link(KyrIOrxObject* object);
  bool Unlink(KyrIOrxObject* object);
  bool IsLinked(const KyrIOrxObject* object) const;

  KyrBody* body_ = nullptr;
  KyrCellManifoldAttributeManager cellManager_;
  KyrCellManifoldGroupAttributeManager groupManager_;
  CellHashTableAssocList* neighbourhood_ = nullptr;
  KyrDRepOptions* options_ = nullptr;
  int groupCount_ = 0;
  int declarativeCount_ = 0;
  int debugTag_ = 0;
  bool checkedAndValid_ = false;
  int validity_ = 0;
  std::vector<KyrIOrxObject*> links_;
  KyrDRepLabelIndexTable* labelTable_ = nullptr;
};
