#pragma once

#include <cstdint>
#include <vector>

#include "KyrBody.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrOrxLinkType.h"
#include "KyrOrxVersionCommonEdges.h"
#include "KyrSubdTypes.h"
#include "KyrVqClassMacros.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqTopObject.h"

class CellHashTableAssocList;
class KyrAdaptiveHashTable;
class KyrBoneChamfer;
class KyrBoneFillet;
class KyrButtonManifold;
class KyrCell;
class KyrCellHashTable;
class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrCloneManager;
class KyrConeManifold;
class KyrContextualManifoldGroup;
class KyrCylinderManifold;
class KyrDatumManifold;
class KyrDistanceHVertex;
class KyrDraftManifold;
class KyrGeoFactory;
class KyrHEdge;
class KyrHierarchicalManifoldGroup;
class KyrIntersectionHVertex;
class KyrJointChamfer;
class KyrJointFillet;
class KyrOrxAttribute;
class KyrPlaneManifold;
class KyrRatioHVertex;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrSphereManifold;
class KyrSubdArrayVertexP;
class KyrSubdArrayVqShellP;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayVqWireP;
class KyrSubdivisionManifold;
class KyrTorusManifold;
class KyrTransfoManager;
class KyrUnicodeString;
using KyrGeoFactoryOrx = KyrGeoFactory;

/// The body: the root of a model, a set of domains (lumps, shells, wires) with their locations,
/// living in a geometry factory. A body is its own upward context: the topologies whose upward
/// links are computed in its context form its upward circle, and it counts them.
/// Type code 0x8000004; pooled in the TOPO family.
class KyrVq_CHECKUP;
class KyrVqBody : public KyrVqTopObject {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  // Self-check (KyrVqBody_SelfCheck.cpp).
  /// The self-check of the body into `report`, answering the number of faults recorded; not
  /// written yet: raises the "operation not provided" error.
  virtual int CheckUp(KyrVq_CHECKUP& report);

  /// Makes a body in `container`, presenting `KyrBody` through its tie, as its own upward
  /// context with an empty circle, no domains and an empty 3D box. A body without tie is
  /// reported (orxier 667). With the body trace flag on the body is named "Unstream_#<count>".
  explicit KyrVqBody(KyrOrxContainer* container);
  /// Destroys the located domains (unlinking every domain unless they were cleared), frees the
  /// attributes, then the topology part.
  ~KyrVqBody() override;

  /// Number of topologies in the body's upward circle.
  int GetNbCircleMembers() const { return nbCircleMembers_; }
  /// Number of those that have at least one upward link.
  int GetNbMembersWithUpwardLinks() const { return nbMembersWithLinks_; }
  /// Counts kept by the context changes of the members.
  void AddCircleMember() { ++nbCircleMembers_; }
  void RemoveCircleMember() { --nbCircleMembers_; }
  /// One member more, or one fewer, with upward links (the topology is not read).
  void AddUpwardTopology(KyrVqTopology*) { ++nbMembersWithLinks_; }
  void RemoveUpwardTopology(KyrVqTopology*) { --nbMembersWithLinks_; }
  /// The process-wide cursor of a walk of a body's upward circle: a topology that leaves its
  /// circle while it is the cursor moves the cursor on to its successor, so that the walk may
  /// take any member out.
  static KyrVqTopology* _NextToInactivate;

  using KyrVqTopology::EnsureInverseCache;
  /// Makes the body active in its own context, when it is not (KyrVqBody_UpwardCircle.cpp):
  /// KyrVqTopology::EnsureInverseCache with the body, `caller`, the trace flag 1 and `topology`.
  void EnsureInverseCache(const char* caller, KyrVqTopology* topology);

  /// Number of bodies constructed in the process (never decremented).
  static int _NumberOfCreatedBodies;

  // Inverse-link cache of the body (KyrVqBody_InverseCache.cpp).
  /// Moves the whole active content of this body into the context of `target`: when either body
  /// is inactive each domain ensures its cache in `target`; otherwise the upward circle moves
  /// whole, with its counts and references, and this body leaves its own context. A null
  /// `target` or this body itself is a null report and changes nothing. Throws the invalid
  /// upward modelling error (0x20009) on a domain location without link type or a circle whose
  /// length is not the member count.
  void ActivateDomainsInAnotherBody(KyrVqBody* target);
  /// Keeps in the body's circle only the topologies that have upward links: an inactive body
  /// inactivates every member; an active one depth-inactivates the members without links. A
  /// broken circle or counts that do not match afterwards are null reports.
  void KeepUpwardLinksInsideBoundaries();
  /// Marks the body touched; with `depth` 1 or more its domains too, with 2 or more every cell
  /// use of those domains, with 3 or more the domains of those cells.
  void ForceTouch(int depth);

  // Streams (the topology persistence).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  /// Whether the body's record stays under 255 bytes: fewer than 16 domains, as for a face.
  bool IsSmallerThan255BytesOnDisk() const override;
  /// Writes the body record (KyrVqBody_Stream.cpp): its domains by reference, "NbDomains", the
  /// 3D box "Box3D" and, from level 1011, "CompletedLevel".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the body record: each domain joins the body with its own location (in the debug
  /// reorder when byte 0 of KyrVq_MEMORY's reorder is set; a missing domain is a null report);
  /// the box is read from level 1007, below only when the record holds it. A negative
  /// "NbDomains", or one above the linked objects, raises the model error 0x20009.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  /// Stream record type of a body: 500.
  int GetType() const override;
  /// Size of the body object itself (with the size accounting of the library).
  int GetStaticMemoryBytes() const override;
  /// The heap bytes of the located domains.
  int GetDynamicMemoryBytes() const override;
  /// 19.
  int GetStreamPreferedRank() const override { return 19; }
  /// 7.
  int GetDependencyDimension() const { return 7; }

  // Construction and teardown (KyrVqBody.cpp).
  /// Clears the located domains (unlinking every domain), inactivates the body, keeps in its
  /// circle only what has upward links, then lets go of the origins, the name and the table of
  /// detected cells, and clears the topology part.
  void Clear() override;

  // Domains (KyrVqBody_Domains.cpp).
  /// Adds `domain` with `location` (AddDomainWithLocation), then marks the body modified when
  /// its dynamic object asks for difference tracking.
  void AddDomain(KyrDomain* domain, short location);
  /// Adds `domain` under `location`. A domain of another location must not be in use nor frozen
  /// (else 0x2000d): it takes that location first. A domain held already is not added twice. A
  /// successful addition empties the 3D box. A null domain, or one being removed, is a null
  /// report.
  void AddDomainImpl(KyrVqDomain* domain, short location) override;
  /// Removes `domain` (and from its factory with `removeFromFactory` 1); a body left without
  /// domains becomes its own upward context again, and the 3D box is emptied. A null domain is
  /// a null report.
  void RemoveDomainImpl(KyrVqDomain* domain, unsigned char removeFromFactory) override;
  /// The domain at `index` (from 1) and its location. Throws 0x2000f for an index out of range;
  /// an empty slot is a null report and null.
  KyrVqDomain* GetDomainImpl(int index, short* location = nullptr) const;
  /// The body's own located domains.
  KyrVqLocatedDomains* GetDomains() const override;
  /// Marks touched the loops of the touched faces of every shell below the body that is itself
  /// touched and frozen, its free shells and the shells of its volumes alike (KyrVqShell::TouchLoops
  /// on each): the shells of an operand that the other operand's cells reached.
  void TouchLoops();

  // Engine cleaner and self-check (KyrVqBody_SubdCheck.cpp).
  /// Removes (`mode` TRUE) or reports on the trace output between a heading and a closing line
  /// (`mode` FALSE) the engine state left on the body's domains: the engine volumes of its
  /// lumps, its shells and its wires each run their cleaner; in clean mode the occurrences they
  /// gathered are then isolated and collected (a platform error of one of them is flushed and
  /// the others go on). Any other mode cleans and prints nothing. TRUE when nothing was left (a
  /// body without domains). A missing domain or one of an unexpected kind raises 0x2000d.
  KyrSubdBoolean SubdCleaner(KyrSubdBoolean mode, const char* label);
  /// Prints a heading with `label`, has the engine volume of every volume of its lumps and
  /// every shell check itself, then prints the closing line. A missing volume or engine volume,
  /// or a domain that is neither a lump nor a shell, raises 0x2000d.
  void SubdCheck(const char* label);

  // Boxes (KyrVqBody_Boxes.cpp).
  /// The cached 3D box, computed from the domains when it is empty (a body without domains
  /// computes an empty box each time).
  void _GetBoundingBox(KyrMathBox& box) override;
  /// 322 while the 3D box is empty, 324 when it holds a computed box.
  KyrVqCachedBoundingBox GetCachedBoxStatus() const override;
  /// Empties the 3D box.
  void ResetCachedBox() override;
  /// Empties the 3D box and, when the body carries attributes, tells them their caches are
  /// stale.
  void ResetBoundingBox() override;
  /// For the plain box (type 0): with `request` 0 true; with `request` 1 whether the 3D box is
  /// computed. False otherwise.
  bool IsAdvancedBoundingBoxCache(int boxType, int request) const override;
  /// The cached 3D box as it stands (empty: not computed).
  const KyrMathBox& GetBox3D() const;
  /// Puts `box` as the cached 3D box, as it stands (a body that shares the domains of another
  /// keeps that body's computed box).
  void SetBox3D(const KyrMathBox& box) { box3D_ = box; }
  /// The check of a newly computed box of a completed body when the check-up service is active
  /// for it: a box that fails the check makes the body completed again.
  void DetectNewBox3D();
  /// Checks the body's cached 3D box against `vertices` (model vertices of the body) into
  /// `report`: each vertex whose point lies outside the box by more than the factory's
  /// resolution, or any vertex with a point when the box is empty, is one repressive error.
  /// `count`, when given, receives the number of such vertices. Vertices without point are
  /// skipped.
  void Box3DCheck(KyrListPtrKyrCell& vertices, KyrVq_CHECKUP& report, int* count = nullptr);
  /// Writes the inventory of the body, line by line: the body, then each domain with its
  /// location, then the cells of each dimension. Each line is preceded by `level` times two
  /// blanks and `text` (null counts as empty) and goes to the dump service's client
  /// (KetchupServer), or to the platform output when none is installed.
  void Inventory(int level, const char* text);
  /// The self-check of the body's fat edges (edges whose edge curve carries supports that the
  /// body does not use; KyrVqFatEdges.h): one line and one repressive error of `report` per fat
  /// edge; answers their number.
  virtual int CheckFatEdges(KyrVq_CHECKUP& report);

  // Completion and freezing (KyrVqBody_Domains.cpp).
  /// Completes the body as frozen, on behalf of "Body::Freeze()".
  void Freeze();
  /// The members-with-links count taken when the body was completed as frozen (0 until then).
  int GetFrozenSnapshot() const { return frozenSnapshot_; }
  void SetFrozenSnapshot(int count) { frozenSnapshot_ = count; }
  /// The "BodyCompleted" level recorded by the freezing completion (-1 until then).
  short GetCompletedLevel() const { return completedLevel_; }
  void SetCompletedLevel(short level) { completedLevel_ = level; }

  /// Bits of the state flags.
  static constexpr uint16_t kTessellated = 0x1;               ///< a tessellation operator ran
  static constexpr uint16_t kHoldsConnectivityRecords = 0x2;  ///< cells hold connectivity records
  static constexpr uint16_t kDetectedConnectivity = 0x4;      ///< cells detected non-trivial
  uint16_t GetStateFlags() const { return stateFlags_; }
  void SetStateFlags(uint16_t bits) { stateFlags_ |= bits; }
  void ClearStateFlags(uint16_t bits) { stateFlags_ &= static_cast<uint16_t>(~bits); }
  /// The cells detected with non-trivial connectivity, null until the first detection.
  KyrCellHashTable* GetDetectedCells() const { return detectedCells_; }
  /// Takes the table of detected cells (the body owns it; the previous one is destroyed).
  void SetDetectedCells(KyrCellHashTable* cells);
  /// Destroys the table of detected cells (the state flag is left as it is).
  void ClearDetectedUntrivialConnectivity();
  /// Records `cell` as detected with non-trivial connectivity: sets the detected flag and
  /// inserts the cell into the table (made on first use, capacity 8). Nothing for null
  /// (KyrVqBody_Connectivity.cpp).
  void SetDetectedWithUntrivialConnectivity(KyrCell* cell);
  /// False while the detected flag is off; with a null `cell` or no table, the flag; otherwise
  /// whether the cell is in the table (KyrVqBody_Connectivity.cpp).
  bool HasBeenDetectedWithUntrivialConnectivity(KyrCell* cell) const;
  /// Detaches the non-trivial connectivity records (KyrGMTopUntrivialConnectivity) from every
  /// cell below the body, each cell's chain releasing its reference, and clears the state flag
  /// telling that cells hold such records (KyrVqBody_Connectivity.cpp).
  void ReleaseConnectivityRecords();

  // Origins (KyrVqBody_Domains.cpp).
  /// Records `origin` as an origin of smart legacy, with a reference on it: the first in its own
  /// field, the others after it. Only with the body trace flag on; nothing for null.
  void AddOriginOfSmartLegacy(KyrVqBody* origin);
  /// The first origin of smart legacy, null when none.
  KyrVqBody* GetOriginOfSmartLegacy() const { return originOfSmartLegacy_; }
  /// The origins recorded after the first, null before the second one.
  const std::vector<KyrVqTopology*>* GetFurtherOrigins() const { return furtherOrigins_; }
  /// The debug name of the body, null unless the body trace flag was on at its construction.
  const KyrUnicodeString* GetName() const { return name_; }

  // Queries (KyrVqBody_Queries.cpp).
  /// Whether the body's geometry reaches the infinite limits of its factory: false without
  /// factory and for a body with a lump; otherwise true when a cell of the highest dimension is
  /// flagged infinite or, with cells, when the body's box reaches the limits.
  unsigned char HasInfiniteGeometry() override;
  /// The highest dimension of the domains (`dimension`, -1 without domains), whether they all
  /// have it (`homogeneous`) and, when `manifold` is given and they do, whether no cell of the
  /// dimension below bounds more than two of them; the cells that do are appended to
  /// `nonManifoldCells` when given.
  void GetCellsHighestDimension(int& dimension, unsigned char& homogeneous,
                                unsigned char* manifold = nullptr,
                                KyrListPtrKyrCell* nonManifoldCells = nullptr);
  /// Whether some volume of some lump of the body has full contents. A missing or malformed
  /// domain or volume throws the engine internal error 0x2000d.
  unsigned char ContainsFullInVolume();
  /// Writes the statistics of the volumes with full contents.
  void DumpStatsForFullInVolume(KyrOrxOutput& out);
  /// Writes the domains with their locations, the 3D box and the context (not in brief mode),
  /// then the topology part.
  void Dump(KyrOrxOutput& out) const override;

  // Propagation and generic-naming wrappers (KyrVqBody_Queries.cpp).
  /// The edges reached by propagation along their shells from the edges of `edges`, without
  /// duplicates. A null list, or a body being removed, is a null report and an empty result.
  KyrListPtrKyrCell KyrEdgePropagate(KyrListPtrKyrCell* edges, KyrBody::KyrPropagationTypePr3 type,
                                     KyrListPtrKyrEdge* rollingEdges = nullptr);
  /// The faces reached by smooth propagation from `faces` along their shells, the input faces
  /// excluded (KyrVqBody_FacePropagation.cpp): across each edge that bounds exactly two faces
  /// of the shell, when the edge is smooth between them. A null list, or a body being removed or
  /// without interface, is a null report and an empty result. An edge is smooth when its global
  /// sharpness between its two faces, within half a degree, is smooth.
  KyrListPtrKyrFace KyrFacePropagate(KyrListPtrKyrFace* faces);
  /// The edges common to the two face lists, with their orientations and group sizes; an empty
  /// result after a null report for a missing list or body interface.
  KyrListPtrKyrCell CommonEdges(const KyrListPtrKyrCell* first, const KyrListPtrKyrCell* second,
                                KyrRawCollKyrLONG32& orientations, KyrRawCollKyrLONG32& sizes);
  /// The neighbours of `cells`, in runs of `runSizes`.
  KyrListPtrKyrCell CellNeighbours(const KyrListPtrKyrCell* cells,
                                   const KyrRawCollKyrLONG32* orientations,
                                   KyrRawCollKyrLONG32& runSizes, short mode);
  /// Not provided: throws the model internal error 0x20001.
  KyrListPtrKyrFace FacePropagateReflectLine(KyrBody::KyrReflectPropagationType type,
                                             const KyrMathVector& direction, double angle,
                                             KyrListPtrKyrFace* faces);

  // Supports of shared cells (KyrVqBody_GroupSupports.cpp).
  /// Fills `table` with the upward links of the cells of `body` (a body of this model, else
  /// nothing) that lie on the geometries of `supports`: each edge of a face of a shell whose
  /// surface is in `supports` is associated with the face and its vertices with the edge; each
  /// edge of a wire becomes a key, and when its edge curve is in `supports` its vertices are
  /// associated with it.
  void FillUpwardLinksOnSupports(KyrBody* body, KyrAdaptiveHashTable& supports,
                                 CellHashTableAssocList& table);
  /// Adds to `supports` the geometries that carry the shared boundary cell `cell`: for an edge,
  /// the surfaces of the p-curves of its edge curve; for a vertex, the edge curves through its
  /// point and the surfaces of their p-curves. Other cells add nothing; null adds nothing.
  static void AddSharedCellSupports(KyrCell* cell, KyrAdaptiveHashTable& supports);

  // Cell queries of the body (KyrVqBody_CellQueries.cpp).
  /// Groups `cells` into connected sets: the grouped cells, with the group sizes.
  KyrListPtrKyrCell GroupCells(const KyrListPtrKyrCell* cells, KyrRawCollKyrLONG32& sizes);
  /// Groups `cells` into connected sets, as iterators the caller owns.
  void GroupCells(const KyrListPtrKyrCell* cells, KyrListPtrKyrConnectedCellsIterator& groups);
  /// The recorded or direct layer of the cell-neighbours query.
  void NewCellNeighbours_Helper(const KyrListPtrKyrCell* cells,
                                const KyrRawCollKyrLONG32* orientations,
                                KyrRawCollKyrLONG32& runSizes, unsigned char& ambiguous, short mode,
                                KyrListPtrKyrCell& neighbours,
                                KyrSoftwareConfiguration* configuration);
  /// The edges bordering `faces`: all the edges of a single face; for several faces, the
  /// boundary chains of each connected group of them, group after group. See
  /// SelectEdgesFromFaces_Kernel.
  KyrListPtrKyrCell SelectEdgesFromFaces(const KyrListPtrKyrFace* faces);
  /// The recorded or direct layer of SelectEdgesFromFaces: calls the kernel.
  void SelectEdgesFromFaces_Helper(const KyrListPtrKyrFace* faces, KyrListPtrKyrCell& edges,
                                   unsigned char mergeA, unsigned char mergeB,
                                   KyrSoftwareConfiguration* configuration);
  /// Fills `edges` (emptied first) with the edges bordering `faces` (see SelectEdgesFromFaces);
  /// with `mergeA` or `mergeB`, without duplicates. `mergeA` groups several faces across
  /// non-manifold edges only where those edges connect them, `mergeB` refuses imprinted ones. A
  /// null list is a null report and gives nothing.
  void SelectEdgesFromFaces_Kernel(const KyrListPtrKyrFace* faces, KyrListPtrKyrCell& edges,
                                   unsigned char mergeA, unsigned char mergeB,
                                   KyrSoftwareConfiguration* configuration);

  // Grouping and neighbours of cells (KyrVqBody_Neighbours.cpp).
  /// The recorded or direct layer of GroupCells: calls GroupCells_Kernel.
  void GroupCells_Helper(const KyrListPtrKyrCell* cells, KyrRawCollKyrLONG32& sizes,
                         KyrListPtrKyrCell& grouped, unsigned char checkShared,
                         unsigned char imprint, KyrSoftwareConfiguration* configuration);
  /// Splits `cells` into connected groups: `sizes` (emptied first) receives the group sizes and
  /// `grouped` (appended to) the cells group after group. One cell gives [1]; two cells give [2]
  /// when they share a boundary cell (with `checkShared`, a shared cell that connects them; on
  /// an inactive body the test is also given the cells lying on the supports of the shared
  /// cells, unless "GrpCells_2Elems_ForceActivations" is set), else [1, 1], in input order; more
  /// cells are grouped by the connected-cells engine, the group of the first cell rotated to start
  /// with it. A null list is a null report.
  void GroupCells_Kernel(const KyrListPtrKyrCell* cells, KyrRawCollKyrLONG32& sizes,
                         KyrListPtrKyrCell& grouped, unsigned char checkShared,
                         unsigned char imprint, KyrSoftwareConfiguration* configuration);
  /// The neighbours of the connected set `cells` (edges only or faces only), in runs whose
  /// sizes go to `runSizes`; `ambiguous` tells when the order cannot be trusted. See
  /// NewCellNeighbours_Kernel.
  KyrListPtrKyrCell NewCellNeighbours(const KyrListPtrKyrCell* cells,
                                      const KyrRawCollKyrLONG32* orientations,
                                      KyrRawCollKyrLONG32& runSizes, unsigned char& ambiguous,
                                      short mode);
  /// Fills `neighbours` (emptied first) with the cells around the connected set `cells`: for
  /// edges, the cells at each end of their chain (one run per end; from `mode` 2 a run mixing
  /// vertices and edges keeps the edges); for faces, the faces around each boundary chain, in
  /// chain order. Throws the model internal error 0x20010 for cells of mixed dimension or cells
  /// that are not one connected group, and "TopObIntCellNotInBody_ERR_4600" (with
  /// "Body::CellNeighbours(...)") for a cell not active in this body. `orientations`, when not
  /// empty, has one entry per cell. Null or empty inputs are null reports.
  void NewCellNeighbours_Kernel(const KyrListPtrKyrCell* cells,
                                const KyrRawCollKyrLONG32* orientations,
                                KyrRawCollKyrLONG32& runSizes, unsigned char& ambiguous, short mode,
                                KyrListPtrKyrCell& neighbours,
                                KyrSoftwareConfiguration* configuration);

  // Common edges of two face lists (KyrVqBody_CommonEdges.cpp).
  /// The older common-edges algorithm: the edges of the faces of `first` that also bound a face
  /// of `second`, grouped into connected chains (`sizes`, emptied first), each edge with the
  /// orientation -1 when its orientation in its first face equals that face's orientation in
  /// its shell, else +1 (`orientations`, emptied first); a chain whose first edge's start (end,
  /// for orientation -1) is a vertex of its second edge is reversed. `edges` is appended to.
  /// Throws the model internal error 0x20002 when an edge of the grouped result is missing
  /// from the working list. Null lists are null reports.
  void OldCommonEdges(const KyrListPtrKyrCell* first, const KyrListPtrKyrCell* second,
                      KyrListPtrKyrCell& edges, KyrRawCollKyrLONG32& orientations,
                      KyrRawCollKyrLONG32& sizes);
  /// The newer common-edges algorithm: the common edges are selected, grouped, filtered by
  /// `borders` (may be null) and stabilised into `edges`, `orientations` and `sizes` (emptied
  /// first); `domains` is appended to. `version` 1 belongs to the older algorithm (a null
  /// report, the run goes on); 3 takes the recovery path when the stabilisation fails. Errors of
  /// the selection and stabilisation are raised again after clean-up.
  void NewCommonEdges(const KyrListPtrKyrCell* first, const KyrListPtrKyrCell* second,
                      KyrListPtrKyrCell& edges, KyrRawCollKyrLONG32& orientations,
                      KyrListPtrKyrDomain& domains, KyrRawCollKyrLONG32& sizes,
                      KyrOrxVersionCommonEdges version, unsigned char option,
                      KyrListPtrKyrConnectedCellsIterator* borders);

  // Links, activation, duplication and moves (KyrVqBody_Links.cpp).
  /// The number of domains, whatever the dimension.
  int GetNumberOfDownwardLinks(short dimension) override;
  /// The domain at `index` (from 0) and the located link of its location. Throws 0x2000f for an
  /// index out of range and 0x20009 for a location without link type.
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  /// Lists the domains: `links` (and `names`, when given) is emptied, then receives each
  /// domain's interface (with the name "Domain #" and its position from 1); a `types`
  /// collection, when given, is emptied and receives one 0 per link. The links of a live body
  /// come from its live-body attribute, which is not part of the model yet: a body carrying
  /// attributes throws 0x20001 after filling the lists.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                   KyrRawCollint* types = nullptr, KyrListValKyrString* names = nullptr);
  /// A body has no upward links: 0.
  int GetNumberOfUpwardLinks(short dimension) override;
  /// A body has no upward links: each of these throws the invalid upward modelling error.
  void GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveAllUpwardLink() override;
  /// The downward step of a scan: one located link per domain, in order. A stored location
  /// without link type throws 0x20009.
  int DOWNWARD(KyrVqDOWN_DATA& record) override;
  /// The upward step of a scan: the begin and end steps only.
  int UPWARD(KyrVqUP_DATA& record) override;
  /// Hands the query on to the domains, from the last one to the first: each domain that
  /// `manager` accepts for the pair (this body, domain) receives PropagateQuery with this body's
  /// interface. A null manager is a null report.
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  // Comparison (KyrVqBody_Compare.cpp).
  /// Same as another body whose domains match its own one to one, in any order (context.
  /// CompareByMatching); Error against a non-body.
  KyrCompareTopologyOutcome CompareWithTopology(KyrCompareTopoContextImp& context,
                                                KyrVqTopology* other) override;
  /// Not provided: throws the model internal error 0x20001.
  void ApplyTransformation(const KyrMathTransformation& transformation);
  /// Clears the touched flag of the body and of the touched topologies below it (the untouch
  /// scan; an untouched body is marked touched first so that the scan enters it).
  void CleanTouch();

  // Copies and moves (KyrVqBody_Copy.cpp).
  /// The body being cloned, transformed or moved: set by Clone, CloneAndMove3D and Move3D for
  /// their duration (cleared when they end, also on their error paths), null otherwise. The
  /// copies of domains and cells join its upward context.
  static KyrVqBody* _CloneBody;
  /// A new body in the manager's target factory holding the manager's images of the domains,
  /// each with its own location (a domain shared rather than copied is made active in the new
  /// body). When the manager copies bodies only, a computed 3D box is kept for the new body. The
  /// new body's design range is reframed with the source factory's scale. Null after a null
  /// report without target factory or copy, and when a domain has no image or one that is not
  /// a domain; the new body is then removed from its factory, as it is when an error passes (the
  /// error is thrown again).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The same copy on the transformed images of the domains. A computed 3D box is kept, moved
  /// by the translation, only when the transformation's matrix is exactly the identity; any
  /// other transformation leaves the new box uncomputed. Null after a null report when a kept
  /// box finds no linear transformation.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// For a copy made at another scale: empties the 3D box (ResetBoundingBox) and answers null.
  KyrOrxAttribute* ReframeDesignLimits(double scale, KyrCloneManager* manager) override;
  /// Moves the body in place: each domain whose image differs from it is replaced by the image
  /// (location 3), the boxes below are reset, a computed 3D box is kept under the rule of
  /// CloneAndMove3D, and the body is marked modified. A domain without image is a null report
  /// and stays. Errors are thrown again with the body being cloned cleared and a domain taken
  /// out for a refused image put back.
  void Move3D(KyrTransfoManager& manager) override;

  // Duplication (KyrVqBody_Duplicate.cpp).
  /// Duplicates the body's domains into `target` (or, for `target` this body, in place) and
  /// answers this body; a body without domains answers itself at once. Each domain goes through
  /// its own duplicate (an untouched one is reused as it is when `smart` allows the shortcut)
  /// and its result is added to `target` with location 3; in place, a domain replaced by a copy
  /// leaves the body's context. Clonable attributes of the body are recorded in `manager`; the
  /// target ends active with only the topologies that have upward links in its circle, and a
  /// source other than the target loses its touched flag. A null target, manager or domain
  /// result is a null report and null. Throws the invalid upward modelling error (0x20009) when
  /// the target stops being active; an error met in place restores the body's keep-active bit
  /// and is thrown again.
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override;
  /// A smart duplicator (a KyrVqSmartBodyDuplicator) in this body's factory of the body `input`
  /// into this body, with `data`, that does not transfer touched marks. A missing input, input
  /// implementation or factory is a null report and null. The caller owns the reference.
  KyrSmartBodyDuplicator* CreateSmartDuplicator(KyrBody* input, KyrTopData& data);
  /// The same reporting into `journal`, without configuration.
  KyrSmartBodyDuplicator* CreateSmartDuplicator(KyrBody* input, KyrOrxJournalList* journal);
  /// The same, answered as the duplicator's KyrIOrxSmartBodyDuplicator interface, which holds
  /// the only reference; null when the duplicator cannot be made.
  KyrIOrxSmartBodyDuplicator* CreateISmartDuplicator(KyrBody* input, KyrTopData& data);
  KyrIOrxSmartBodyDuplicator* CreateISmartDuplicator(KyrBody* input, KyrOrxJournalList* journal);

  /// How the cells of the body lie on `other`: for each domain, its cells of the domain's
  /// dimension count when one of the topologies they lie on is a topology of `other`; 0 when
  /// none counts (and for a body without domains), 2 when all do, 1 otherwise. A body that is
  /// not of this model is a null report and 0.
  KyrTopLyingOnDiagnostic IsLyingOn(KyrBody* other);
  /// 1 when the wires of the body intersect on `surface` (a wire crossing itself, a vertex of a
  /// wire failing its decomposition check, or two wires crossing), else 0. The body's cache is
  /// ensured first. A null domain is a null report and 0; a null vertex of a wire throws the
  /// engine internal error 0x2000d.
  unsigned char CheckWiresIntersection(KyrSurface* surface);

  // Domain queries (KyrVqBody_Links.cpp).
  /// Sets the four counters to 0, then counts the domains by kind. A domain of any other kind
  /// throws the engine internal error 0x2000d.
  void CountDomainsPerType(int& nbLumps, int& nbShells, int& nbWires, int& nbVerticesInVolume);
  /// Number of lumps.
  int GetNbLumps();
  /// Appends the shells of the body: each shell domain, and for each lump the shells of its
  /// volumes' subdivision views. A null domain or a volume without subdivision view is a null
  /// report (and skipped).
  void GetShellDomains(KyrSubdArrayVqShellP& shells);
  /// The number of shells that GetShellDomains gives.
  int GetNbShells();
  /// Appends the wires of the body.
  void GetWireDomains(KyrSubdArrayVqWireP& wires);

  // Activation (KyrVqBody_Activation.cpp). The caller name given to the caches is the member's
  // name.
  /// Makes `first` and `second` (bodies kept disjoint) active in their own contexts, then moves
  /// the domains of `first`, then those of `second`, into this body's context. Null or removed
  /// bodies are null reports; `first` made inactive by the activation of `second` throws the
  /// invalid upward modelling error (0x20009).
  void IsActiveBodyForDisjointBodies(KyrVqBody* first, KyrVqBody* second);
  /// Makes the two topologies active in this body, the one active in another body last. Null
  /// or removed topologies are null reports. Throws 0x20009 when the one activated first made
  /// the other inactive, or when neither is active elsewhere and they share a topology.
  void IsActiveBodyForDisjointTopologies(KyrVqTopology* first, KyrVqTopology* second);
  /// Replaces the debug name by `name` (owned; null: none), destroying the former one.
  void SetName(KyrUnicodeString* name);

  // The body as factory of cells, domains and manifold objects (KyrVqBody_Factory.cpp). Each
  // member makes its object in the implementation container of the body's factory (made ready
  // on first need) and answers its interface. A body outside a factory, an object that cannot
  // be allocated or that presents no interface is a null report and null. A cell is activated
  // in the body's upward context when the body has one (KyrVqCell::Set); a domain takes its
  // location through KyrVqDomain::Set, which activates it likewise. With the factory's creation
  // mode set the object takes the mode 8; otherwise, with the platform's implicit creation
  // events on, the container's Callback receives the creation event (0).
  /// A cell of `dimension`: 0 vertex, 1 edge, 2 face, 3 volume; any other dimension throws the
  /// model internal error 0x20002.
  KyrCell* CreateCell(short dimension);
  KyrVolume* CreateVolume();
  KyrFace* CreateFace();
  KyrEdge* CreateEdge();
  KyrVertex* CreateVertex();
  /// A domain of `dimension` and `highDimension`: (0, 2) vertex in face, (1, 2) loop with
  /// `location`, (0, 3) vertex in volume, (1, 3) wire, (2, 3) shell with `location`, (3, 3)
  /// lump; any other pair throws 0x20002. A location that the domain refuses throws 0x2000d.
  KyrDomain* CreateDomain(short dimension, short highDimension, short location);
  /// A lump located 3.
  KyrLump* CreateLump();
  /// A shell with `location` (-1, 1, 2, 3, 4 or 10, else 0x2000d).
  KyrShell* CreateShell(short location);
  /// A wire located 3.
  KyrWire* CreateWire();
  /// A vertex in volume located 3.
  KyrVertexInVolume* CreateVertexInVolume();
  /// A loop with `location` (-1, 1, 2, 3, 4 or 10, else 0x2000d).
  KyrLoop* CreateLoop(short location);
  /// A vertex in face located 2.
  KyrVertexInFace* CreateVertexInFace();
  /// The same creations answering the implementation of the new object, null after a null
  /// report when the creation gave nothing. Errors of the creation members pass through.
  KyrVqCell* CreateCellInContainer(short dimension);
  KyrVqDomain* CreateDomainInContainer(short dimension, short highDimension, short location);
  KyrVqEdge* CreateEdgeInContainer();
  KyrVqFace* CreateFaceInContainer();
  KyrVqVertex* CreateVertexInContainer();
  KyrVqVolume* CreateVolumeInContainer();
  KyrVqLoop* CreateLoopInContainer(short location);
  KyrVqLump* CreateLumpInContainer();
  KyrVqShell* CreateShellInContainer(short location);
  KyrVqWire* CreateWireInContainer();
  /// A new wire of the body's container holding the model edges of `edges` in order, each with
  /// its bounding edge's orientation in its own edge domain (KyrVqBody_SubdWires.cpp). A null
  /// `edges` is a null report and null; a null entry or an edge without model edge is the engine
  /// internal error 0x2000d. A failure leaves no wire behind.
  KyrVqWire* CopyAllSubdEdgesToNewWire(KyrSubdArrayBoundingEdgeP* edges);
  /// The same with one new one-edge wire per bounding edge, appended to `wires` in order. A null
  /// `edges` or `wires` is a null report and nothing is made.
  void CopyEachSubdEdgeToNewWire(KyrSubdArrayBoundingEdgeP* edges, KyrSubdArrayVqWireP* wires);
  /// Makes one new wire of the body per edge of `wire`, with the edge's orientation in `wire`,
  /// appended to `wires` in the wire's order; a closed edge (one vertex at both ends) is skipped
  /// unless `keepClosed` is set (KyrVqBody_SubdWires.cpp). Answers true when a wire was made; a
  /// wire of fewer than two edges makes nothing and answers false. A null `wire` or `wires` is a
  /// null report (false); a missing edge is the engine internal error 0x2000d, and a failure
  /// leaves no half-built wire behind.
  bool SplitWireForEachEdge(KyrVqWire* wire, KyrSubdArrayVqWireP* wires, unsigned char keepClosed);
  /// Splits `wire` at its cuttings (KyrVqWire::ComputeSplitOnCuttings, closed edges kept when
  /// `withClosed` is 1) and appends one new wire per run to `wires` (KyrVqBody_SubdWires.cpp).
  /// Answers true when new wires were appended; a wire without cutting makes nothing. A null
  /// `wire` or `wires` is a null report (nothing is made); a null run is the engine internal
  /// error 0x2000d. The switch "SplitWire" of the model dumps saves the body before and after.
  bool SplitWireOnCuttings(KyrVqWire* wire, KyrSubdArrayVqWireP* wires, unsigned char withClosed);
  /// Replaces each wire domain of the body that the engine cuts by the wires of its runs
  /// (KyrVqBody_SubdWires.cpp): the vertices in faces stand as engine vertices meanwhile, the
  /// cut wires leave the body and its factory, the new wires join it located 3. Neither
  /// `configuration` nor `journal` is read. The switch "CheckWireColisionFaces" of the model
  /// dumps saves the body before and after. Errors of the split pass through, the vertices in
  /// faces dissolved first.
  void CheckFreeWireColisionFaces(KyrSoftwareConfiguration* configuration,
                                  KyrOrxJournalList* journal);
  /// Has the engine volume of every volume of each lump of the body repair its invalid full
  /// wires with `configuration` (KyrSubdVolume::RepairInvalidFullWires; KyrVqBody_SubdWires.cpp).
  /// A volume without live engine volume is the engine internal error 0x2000d.
  void RepairInvalidFullWires(KyrSoftwareConfiguration* configuration);
  KyrVqVertexInFace* CreateVertexInFaceInContainer();
  KyrVqVertexInVolume* CreateVertexInVolumeInContainer();
  /// Activates the vertices in faces of the body's shells as engine vertices
  /// (KyrVqBody_ActivateVerticesInFace.cpp), the shells of its lumps' volumes first, then its
  /// own shells: each vertex-in-face domain without engine vertex gets a KyrSubdVertexInFace on
  /// its point on surface (placed where its vertex lies when it has none), linked to its vertex
  /// and standing for it, appended to `vertices` for the caller to dissolve. A domain without
  /// vertex, or whose vertex cannot be placed on the surface, raises the engine internal error
  /// 0x2000d.
  void ActivateVerticesInFace(KyrSubdArrayVertexP& vertices);
  /// The factory implementation of the body's root container, null outside a factory. (The
  /// factory interface is GetFactory(); in this platform both are the factory object.)
  KyrGeoFactoryOrx* GetKyrGeoFactoryOrx() const;
  /// The live-body manifold objects: each makes an empty object of its kind in the root
  /// container of the body's factory (with mode 8 in a factory in that mode) and answers its
  /// interface; null, with a null report, when the factory or the object is missing. Only the
  /// live body calls them.
  KyrCellManifold* CreateCellManifold();
  KyrCellManifoldGroup* CreateCellManifoldGroup();
  KyrContextualManifoldGroup* CreateContextualManifoldGroup();
  KyrHierarchicalManifoldGroup* CreateHierarchicalManifoldGroup();
  KyrConeManifold* CreateConeManifold();
  KyrCylinderManifold* CreateCylinderManifold();
  KyrPlaneManifold* CreatePlaneManifold();
  KyrSphereManifold* CreateSphereManifold();
  KyrTorusManifold* CreateTorusManifold();
  KyrSubdivisionManifold* CreateSubdivisionManifold();
  KyrDatumManifold* CreateDatumManifold();
  KyrDraftManifold* CreateDraftManifold();
  KyrButtonManifold* CreateButtonManifold();
  KyrBoneChamfer* CreateBoneChamfer();
  KyrBoneFillet* CreateBoneFillet();
  KyrJointChamfer* CreateJointChamfer();
  KyrJointFillet* CreateJointFillet();
  KyrHEdge* CreateHEdge();
  KyrDistanceHVertex* CreateDistanceHVertex();
  KyrIntersectionHVertex* CreateIntersectionHVertex();
  KyrRatioHVertex* CreateRatioHVertex();

  /// The body trace flag: set at the first body when the platform's activation traces or
  /// statistics are on. This platform has no such switch: the flag starts off.
  static unsigned char _KyrVqActivateTraces;
  /// At the first body: whether the process runs under the activation framework (never here).
  static unsigned char _IsUnderActivate;
  /// The trace counter of inverse-cache computations: 0 with the activation traces on, -1 off.
  static int _Index_EnsureInverseCache;

 private:
  /// The copy of Clone and CloneAndMove3D: `transfo` is the transformation manager of the
  /// latter (null for a plain copy), `caller` the name given to the activations.
  KyrIOrxObject* CopyInto(KyrCloneManager& manager, KyrTransfoManager* transfo, const char* caller);
  /// Releases the origins of smart legacy and forgets them (KyrVqBody.cpp).
  void ReleaseOrigins();

  int nbCircleMembers_ = 0;
  int nbMembersWithLinks_ = 0;
  KyrVqLocatedDomains domains_;
  KyrMathBox box3D_;
  int frozenSnapshot_ = 0;
  short completedLevel_ = -1;
  uint16_t stateFlags_ = 0;
  KyrCellHashTable* detectedCells_ = nullptr;
  KyrVqBody* originOfSmartLegacy_ = nullptr;
  std::vector<KyrVqTopology*>* furtherOrigins_ = nullptr;
  KyrUnicodeString* name_ = nullptr;
};

// Activation of bodies from outside the model (KyrVqBody_Activation.cpp).
/// Makes `topology` active in the context of `body`, the body being made its own context first
/// when it is not. A missing body or topology of this model is a null report.
void KyrVqForceActivate(KyrBody* body, KyrTopology* topology);
/// Inactivates `body` when it has an upward context. A body not of this model is a null report.
void KyrVqForceInactive(KyrBody* body);
/// Inactivates every model topology of the implementation container of `factory` and answers
/// their number (0 for an empty container). A null factory answers -1, a factory without
/// implementation container or a null entry in it 1, each after a null report.
int KyrVqForceInactiveEveryBody(KyrGeoFactory* factory);

/// Makes the tie that presents `KyrBody` on a `KyrVqBody` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrBodyKyrVqBody(void* implementation, void* passThrough);
