#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrSubdPoolTable.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrVqLocatedDomains.h"

class KyrMathPoint;
class KyrDomain;
class KyrOrxHashTable;
template <class T>
class KyrListPtrOf;
class KyrOrxOutput;
class KyrSubdBoundingFace;
class KyrVq_CHECKUP;
class KyrSoftwareConfiguration;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdCheckParameters;
class KyrSubdCompositeShell;
class KyrSubdCompositeVolume;
class KyrVqBody;
class KyrVqVertexInVolume;
class KyrVqSmartBodyDuplicator;
class KyrVqVolume;
class KyrVqWire;
class KyrVqduplicateManager;
class KyrSubdArrayInt;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVolumeP;
class KyrSubdArrayVqShellP;
class KyrSubd3DPath;
class KyrSubdArray3DConnectorP;
class KyrSubdSmartManager;
class KyrCellHashTable;
class KyrSubdArrayVqEdgeP;
class KyrVqLump;

/// The arguments that the touching-volume intersection hands unchanged to the shell
/// intersection: the two output occurrence arrays, a mode, the remaining-pairs counter
/// (decreased for every pair whose boxes do not meet), an integer array (its presence turns the
/// contact marks off), the stop flag (1 ends the walk), the smart manager and a final flag.
struct KyrSubdTouchingPassOn {
  KyrSubdArrayOccurenceP* firstResults = nullptr;
  KyrSubdArrayOccurenceP* secondResults = nullptr;
  int mode = 0;
  int* remainingPairs = nullptr;
  KyrSubdArrayInt* integers = nullptr;
  KyrSubdBoolean* stop = nullptr;
  KyrSubdSmartManager* smart = nullptr;
  int finalFlag = 0;
};

/// The engine occurrence of one volume cell of a model body. Every model volume makes one in its
/// constructor and holds it; the engine reaches the volume's shells and full wires through it.
///
/// State: the confused volume (the volume that coincides with this one; mutual, not owned), the
/// class (the model volume, not owned), the located domains (held by value: the outer shell
/// located 1, inner shells -1, shells lying inside and full wires 2; owned by the model volume
/// once the class is set) and the full-wire count (0 at construction, -1 once closed, after which
/// no full wire is accepted).
///
/// Allocation: the pool "KyrSubdVolume" (TOPO family, 50 a block). The class may also be derived
/// from: its constructor takes nothing. Errors: the engine internal error 0x2000d by default,
/// 0x2000c for a broken back link or a missing class, 0x20007 for an unexpected location.
class KyrSubdVolume : public KyrSubdUpperDimContainer {
 public:
  /// Fills `volumes` with the engine volumes adjacent to the composite volume of the first
  /// located shell, each once (KyrSubdVolume_Steps.cpp); no composite volume, or a neighbour
  /// without live federator, raises 0x2000d.
  void GetAdjacentVolumes(KyrSubdArrayOccurenceP& volumes);
  /// Rebuilds the volumes of the lump `lump` (of `body`) from the volumes `kept` of a trimmed
  /// build, this volume being the first of them (KyrSubdVolume_Trim.cpp): RecomposeAcrossSkins
  /// with the skins between them kept when `noVolumicSimplification` is not 0, else removed (the
  /// volumes they separate merge); `nonManifold`, `edges` and `cells` are the dissolution's,
  /// `out` receives the resulting volumes. A domain that is no lump, or no body: 0x2000d.
  void TrimLumpWithKeptVolumes(KyrVqBody* body, KyrVqDomain* lump, KyrSubdArrayOccurenceP& kept,
                               KyrSubdArrayVqEdgeP* nonManifold, KyrSubdArrayVqEdgeP* edges,
                               KyrCellHashTable* cells, int noVolumicSimplification,
                               KyrSubdArrayOccurenceP& out);
  KYR_SUBD_DECLARE_POOL();

  /// A volume without confused volume, class or domains; full-wire count 0.
  KyrSubdVolume();
  /// Clears the confused volume and the class, destroys the located domains, then the container.
  ~KyrSubdVolume() override;

  // ---- Identity --------------------------------------------------------------------------

  /// The size of a volume.
  std::size_t GetStaticMemoryBytes() const override;
  /// 0x200001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdVolume".
  const char* IsA() const override;
  /// Writes "VOL" (`inLine` TRUE) or "SubdVolume" into `buffer`; nothing without buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// 0x2B8.
  int GetOrxSubdType() const override;
  /// 3.
  int GetDimension() const override;
  /// The class (the model volume), null when none.
  KyrVqCell* GetClass() const override;
  /// The class as a model volume, null when none.
  KyrVqVolume* GetVqVolume() const { return class_; }
  /// TRUE.
  KyrSubdBoolean IsVolume() const override;
  /// The volume itself.
  KyrSubdVolume* CastToVolume() override;
  /// FALSE: a volume is the model volume's own occurrence.
  KyrSubdBoolean IsHiddenOccurence() override;
  /// Sets `representation` to 1 and answers FALSE.
  KyrSubdBoolean BelongsToLyingOn(KyrSubdBoolean& representation) override;
  /// FALSE when the model volume is frozen, else TRUE; without class 0x2000c.
  KyrSubdBoolean IsModifiable() override;

  // ---- Class and domains -----------------------------------------------------------------

  /// When `volume` differs from the class: it becomes the class and, when not null, the owner of
  /// the located domains.
  void SetClass(KyrVqVolume* volume);
  /// The model's name of SetClass.
  void SetModelVolume(KyrVqVolume* volume) { SetClass(volume); }
  /// The located domains.
  KyrVqLocatedDomains* GetDomains() override;
  /// Adds `shell` as the outer shell: its orientation against its federator becomes
  /// `orientation`, its location 1, and it enters the located domains with location 1 (first,
  /// as every outer domain); answers the new number of domains. A null shell raises 0x2000d.
  int AddOuterShell(KyrVqShell* shell, short orientation);
  /// The same for an inner shell (location -1).
  int AddInnerShell(KyrVqShell* shell, short orientation);
  /// The same for a shell lying inside (orientation 0, location 2).
  int AddInsideShell(KyrVqShell* shell);
  /// Adds `wire` as a full wire (location 2, federator this volume); answers the new number of
  /// domains. A null wire, or a closed full-wire count, raises 0x2000d.
  int AddInsideWire(KyrVqWire* wire);
  /// Takes the full wire `wire` out of the located domains (with `removeFromFactory` 1 a wire
  /// that nothing else holds leaves its factory) and clears its federator when it is this
  /// volume. Answers the position it had (from 0), 0 when it was not held. A null wire raises
  /// 0x2000d.
  int RemoveInsideWire(KyrVqWire* wire, unsigned char removeFromFactory);
  /// The full-wire count.
  int32_t GetFullWireCount() const { return fullWireCount_; }
  /// One more placement run gave the volume full wires.
  void RaiseFullWireCount() { ++fullWireCount_; }
  /// Closes the full-wire count: 0x2000d when it is above 1, and -1 in both cases.
  void ResetFullWireCount();
  /// TRUE when the volume still holds lower-dimension or same-dimension contents, or a located
  /// domain marked touched that is a shell (or a wire, with `withWires` set); FALSE otherwise. A
  /// located domain that is neither shell nor wire raises 0x2000d (KyrSubdVolume_Duplicate.cpp).
  KyrSubdBoolean HasActiveContents(unsigned char withWires);
  /// The sum of the faces of the shells (0 without shell).
  int GetNbFaces();
  /// The box of the first outer shell (its CalculateBoxOnSupport); none, or a null box, raises
  /// 0x2000d.
  KyrSubdBoundingBox* CalculateBoxOnSupport() override;

  // ---- KyrSubdVolume_Touching.cpp: touching volumes --------------------------------------

  /// Intersects this volume with every volume of `others` whose box meets its own (tolerance
  /// 0): their shells, then the full wires of the other volume with this volume's shells.
  /// Answers -1 (nothing), 1 (found), 2 (undetermined) or 0 (mixed), combined over the pairs;
  /// -1 for an empty list without reading the session. In the compatible operation a box
  /// contact marks this volume's model cell touched (result 1).
  ///
  /// With the session's fast-run context (not in backup mode) the pairs are restricted by
  /// persistence: `persistence` is the diagnosis of `others` (1 all persistent, -1 none, 2 to
  /// ask the context of each; 0 when `firstList` and `secondList`, both then required, hold
  /// the persistent and the non-persistent ones), `ownPersistence` that of this volume's shells
  /// (the same codes but 0). A persistent volume meets only the shells that changed.
  int IntersectTouchingVolumes(KyrSubdArrayVolumeP& others, const KyrSubdTouchingPassOn& pass,
                               int persistence, KyrSubdArrayVolumeP* firstList = nullptr,
                               KyrSubdArrayVolumeP* secondList = nullptr, int ownPersistence = 2);
  /// Intersects every shell of `shells` whose box meets this volume's box with this volume's
  /// shells; the answers, the mark and the fast-run restriction as in IntersectTouchingVolumes,
  /// `persistence` and the lists standing for `shells`.
  int IntersectShellsTouchingVolume(KyrSubdArrayVqShellP& shells, const KyrSubdTouchingPassOn& pass,
                                    int persistence, KyrSubdArrayVqShellP* firstList = nullptr,
                                    KyrSubdArrayVqShellP* secondList = nullptr,
                                    int ownPersistence = 2);
  /// Combines a running result with a new answer: 1 when either is 1; else -1 when both are
  /// -1; else 2 when both are 2; else 0.
  static int CombineTouchingResult(int running, int answer);

  // ---- KyrSubdVolume_Intersect.cpp: the multi-volume driver's volume pairs -----------------

  /// Intersects every shell of this volume with every shell of each volume of `volumes` whose
  /// box meets this volume's box (tolerance 0; pairs ruled out are subtracted from
  /// `pairsRemaining`), then the full wires of that volume with this volume's shells. Each
  /// elementary intersection writes into `receiving`, which is appended to `main` and emptied.
  /// `persistence` is this volume's fast-run diagnosis (TRUE, FALSE, UNSET), `second` the
  /// other volumes' unless `persistent`/`nonPersistent` tell it. With `hasIntersection`, the
  /// first intersection sets `stop` TRUE and ends the call. Answers TRUE when one of this
  /// volume's shells was touched, FALSE otherwise. A null entry: internal error 0x2000d.
  KyrSubdBoolean IntersectTopologyWithVolumes(
      KyrSubdArrayVolumeP& volumes, KyrSubdArrayOccurenceP*& main,
      KyrSubdArrayOccurenceP*& receiving, int*& hasIntersection, int& pairsDone,
      int& pairsRemaining, KyrSubdBoolean& stop, KyrSubdSmartManager* smart,
      KyrSubdBoolean persistence, KyrSubdBoolean second, KyrSubdArrayVolumeP* persistent,
      KyrSubdArrayVolumeP* nonPersistent);
  /// The same against the free shells `shells`: each shell whose box meets this volume's box
  /// is intersected with this volume's shells; with `swap` 1 the free shell runs the
  /// intersection.
  KyrSubdBoolean IntersectTopologyWithShells(
      KyrSubdArrayVqShellP& shells, KyrSubdArrayOccurenceP*& main,
      KyrSubdArrayOccurenceP*& receiving, int*& hasIntersection, int& pairsDone,
      int& pairsRemaining, KyrSubdBoolean& stop, KyrSubdSmartManager* smart,
      KyrSubdBoolean persistence, KyrSubdBoolean second, KyrSubdArrayVqShellP* persistent,
      KyrSubdArrayVqShellP* nonPersistent, unsigned char swap);

  // ---- KyrSubdVolume_Steps.cpp: domains ------------------------------------------------

  /// Accepts an isolated vertex inside the volume; nothing is stored. Raises 0x2000d unless
  /// full vertices in volumes are authorised in the model, and for a null vertex.
  void AddInsideVertex(KyrVqVertexInVolume* vertex);
  /// Takes `shell` (not null, else 0x2000d) out of the domains and clears its federator.
  void RemoveShell(KyrVqShell* shell);
  /// The same for a shell lying inside the volume.
  void RemoveInsideShell(KyrVqShell* shell);
  /// The sum of the component-shell counts of the shells' composite shells; a shell without
  /// composite shell raises 0x2000d.
  int GetNbComponentShells();

  // ---- KyrSubdVolume_Steps.cpp: virtual operations ----------------------------------------

  /// A new model volume in the session's container body; its engine volume. Raises 0x2000d
  /// without container body or when the creation fails.
  KyrSubdOccurence* CloneSelf() override;
  /// Destroys the composites (side -1), then isolates the volume. A volume without domains
  /// raises 0x2000d.
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override;
  /// The position against the 3D disconnector.
  KyrSubdPosition RetrievePositionVs3DDisconnector() override;
  /// The volumes federating the composite volumes adjacent to this one across their skins (a
  /// null neighbour or a dead federator: 0x2000d).
  void RetrieveFederators(KyrSubdArrayOccurenceP& federators) override;
  /// Every shell's drawing; a volume without domains raises 0x2000d.
  void Visu(int red, int green, int blue) override;
  /// The self-check into `report`: a volume without domains records "Volume.WithoutShell"
  /// (error value 10, its model volume as object when it has one); then every domain runs its
  /// own check-up, the model's checks of the check-up service on the domain and the objects it
  /// is made from.
  void CheckUp(KyrVq_CHECKUP& report) override;
  /// Writes the occurrence to `out` through the model dump of engine occurrences.
  void Dump(KyrOrxOutput& out) override;
  /// Disconnects every shell (1, -1).
  void DisconnectBoundary(KyrSubdBoolean state) override;
  /// The interior disconnection of the volume.
  /// Splits the volume along the skins among its contents; the new volumes are appended to
  /// `results`. Always answers 2 (KyrSubdVolume_Disconnect.cpp).
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results) override;
  /// The body of DisconnectInterior: the graph's whole chain; a failure destroys every exported
  /// volume and is thrown again, as is a missing `results` or an iso-dimension content.
  KyrSubdStatus DisconnectInteriorKernel(KyrSubdArrayOccurenceP* results);
  /// The shells' bars and connectors into `connectors`, the outer shell's on `path`, then each
  /// skin among the contents leaves them and makes its own bar. A skin with free borders inside
  /// the volume, or one that does not separate it, raises "TopObInBoolImpossibleSplit_ERR_4501";
  /// on a failure the path is deleted here.
  void Create3DGraphObjects(KyrSubdArray3DConnectorP* connectors, KyrSubd3DPath* path);
  // ---- KyrSubdVolume_Check.cpp ------------------------------------------------------------
  /// Checks the volume with every diagnosis collected and prints them on the trace output
  /// between two rules of "=" under the volume's tag; 0x2000d without engine factory.
  void SubdCheck() override;
  /// The checker: diagnoses (into `parameters`, required) a volume without shell (25, an
  /// internal error 0x2000d when diagnoses do not stop the check), a first shell that is not
  /// outer (26), a shell of another location (0), and through each shell its own checks, its
  /// orientation (1 flattened, 27) and its inclusion in the others (26). Returns as soon as a
  /// diagnosis asks the check to stop.
  void _SubdCheck(KyrSubdCheckParameters* parameters);
  /// The end-of-operation cleaner, mode -1 (report a line " **** SubdCleaner : Volume [tag]
  /// remains ..." per leftover) or 1 (clean): a composite volume, iso-dimension contents and
  /// lower-dimension contents left on the volume (added to `occurrences` when given, without
  /// duplicates), then each shell's cleaner. TRUE when nothing was left, FALSE otherwise; any
  /// other mode only computes the answer.
  KyrSubdBoolean SubdCleaner(int mode, KyrSubdArrayOccurenceP* occurrences) override;
  /// Asks the composite volume to toggle its selection; 0x2000d without composite volume.
  void ToggleSelection() override;
  /// The composite volume's selection; 0x2000d without composite volume.
  KyrSubdBoolean RetrieveSelection() override;
  /// Stores the composite volume's selection; 0x2000d without composite volume.
  void SetSelection(KyrSubdBoolean selection) override;
  /// Merges the composite volumes of `volumes` across their skins (all kept with `side` 1, all
  /// removed otherwise) and rebuilds volumes and lumps: `lump` (of `body`) takes the first
  /// connected group, each other group a new lump of `body`; volumes left without composite
  /// volume leave the model and the engine; the new volumes and the kept ones go to `out`; the
  /// merged composite volumes are dissolved with `watched`, `edges` and `cells`
  /// (KyrSubdVolume_AcrossSkins.cpp).
  virtual void RecomposeAcrossSkins(KyrVqBody* body, KyrVqLump* lump,
                                    KyrSubdArrayOccurenceP* volumes, KyrSubdArrayVqEdgeP* watched,
                                    KyrSubdArrayVqEdgeP* edges, KyrCellHashTable* cells,
                                    KyrSubdArrayOccurenceP* out, KyrSubdBoolean side);
  /// The volume for `side` built in `body` from a copy of the composite volume (the session's
  /// body is put back afterwards); no body or no composite volume: 0x2000d.
  KyrSubdOccurence* DuplicateInBody(KyrVqBody* body, KyrSubdBoolean side) override;
  /// Every shell journals itself with the same arguments.
  void LogInJournal(KyrVqBody* body, int type, KyrSubdArrayOccurenceP* occurrences) override;
  /// Absorbs the confused volume: its composite shells are deleted, its full wires come over,
  /// it leaves the engine, and the composite volume is marked (confusion mark 1).
  void SimplifyConfusion() override;
  /// Dissolves the composite volume and the shells' composite shells for `side`.
  void DestroyComposites(KyrSubdBoolean side) override;
  /// Puts the volume and the volumes connected to it across skins (those of the filter only,
  /// when given) into the lump, a new lump of the session's body when null.
  void PropagateManifolds(KyrVqDomain* domain, KyrSubdArrayOccurenceP* occurrences) override;
  /// Only checks its arguments: `other` live, else 0x2000d.
  void IntersectGeometry(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& results) override;
  /// Prints the debug tree " <prefix><indent>SubdVolume 0x<address> NbShell=<count>", then
  /// every domain numbered "[i]" one level deeper.
  virtual void DumpTree(const char* prefix, int level);
  /// A new shell (location 10) of the session's container body bound to a new composite
  /// shell; 0x2000d without container body.
  virtual KyrVqShell* CreateShellWithComposite();

  // ---- KyrSubdVolume_Steps.cpp: other operations ------------------------------------------

  /// Isolate with the light isolation of the domains.
  void LightIsolate();
  /// Cleans the lower 2-dimension contents of every shell.
  void CleanLower2Dim();
  /// Updates the links of every shell with `mode`.
  void UpdateLinks(int mode);
  /// Appends the intersection skins of every shell to `skins`.
  void RetrieveIS(KyrSubdArrayIntersectionSkinP& skins);
  /// The first intersection skin of the first shell; 0x2000c without shell.
  KyrSubdIntersectionSkin* RetrieveFirstIS();
  /// Flattens every shell: 2 when one answered 2, else 1. A volume without domains raises
  /// 0x2000d.
  int Flatten(const KyrSoftwareConfiguration* configuration);
  /// A new composite volume filled from the shells' composite shells.
  KyrSubdCompositeVolume* BuildCompositeVolume();
  /// Side -1 destroys the composites, side 1 builds the composite volume when missing; the
  /// links are updated (0) first. Another side raises 0x2000d.
  void CleanCompatibleResults(KyrSubdArrayOccurenceP& results, KyrSubdBoolean side) override;

  // ---- Duplication (KyrSubdVolume_Duplicate.cpp) -----------------------------------------

  /// The occurrence that stands for this one in `target`. For a frozen model volume: a new
  /// volume occurrence, class of the volume's duplicate, holding the duplicates of the shells
  /// (by location, with their orientation against the federator) and of the full wires, and
  /// this occurrence's contents; the manager records the pair. Otherwise this occurrence, each
  /// domain replaced by its duplicate when that differs. The full-wire count of an occurrence
  /// holding wires rises by one. A missing target, manager or class, or a failed duplicate or
  /// one of another kind, is a null report and null. Engine internal errors: 0x2000d for an
  /// occurrence held by a live container, one without domains, or a domain of another kind;
  /// 0x20007 for a location a shell or a wire may not have.
  KyrSubdOccurence* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                              KyrVqduplicateManager* manager) override;

  // ---- Confused volume -------------------------------------------------------------------

  /// The confused volume, null when none.
  KyrSubdVolume* GetConfusedVolume() const { return confusedVolume_; }
  /// The confused volume.
  KyrSubdOccurence* RetrieveConfusedOccurence() override;
  /// Makes `other` (live, else 0x2000d) and this volume each other's confused volume; their
  /// former partners lose their back link.
  void LinkTwinVolume(KyrSubdVolume* other);

  // ---- Twin search (KyrSubdVolume_Twin.cpp) ------------------------------------------------
  /// The volume that every non-flattened component of every shell's composite shell finds on
  /// its side 1, when that is one and the same engine volume with as many component shells as
  /// this one; null otherwise. A live twin already set, or no domain, raises 0x2000d; a shell
  /// without composite shell, a null component or a dead skin too.
  KyrSubdVolume* SearchTwinVolume();

  // ---- Life and dumps --------------------------------------------------------------------

  /// Clears the mutual confused link (a partner that does not point back raises 0x2000c),
  /// isolates the located domains (heavy mode), then the container.
  void Isolate() override;
  /// The container's PreDeleteClean.
  void PreDeleteClean() override;
  /// The face occurrences of every shell (dimension 2 or -1), with the face's orientation times
  /// the shell's against the volume in `flags` (2 when either is unset); with `recursive` TRUE
  /// and a dimension up to 1, the faces' own boundaries too. Then the contents that are no
  /// skin, of that dimension (any with -1), with orientation 1, and with `recursive` TRUE and a
  /// dimension up to 0 their own boundaries.
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags = nullptr) override;
  /// The container's dump; the full form (FALSE) adds "  _VolumeDomains        :  " with
  /// "Shell[tag] (0x<address>) ; " per shell (a line break after each shell whose position plus
  /// one is a multiple of 7) or "AUCUN", and "  _ConfusedVolume       :  " with the confused
  /// volume's short dump or "(NULL)".
  void SubdDumpDebug(KyrSubdBoolean inLine) override;

  // Interior healing of the volume (KyrSubdVolume_InteriorHealer.cpp).
  /// Heals every shell of the volume (KyrVqShell::Healer with `mode` and the healer arguments
  /// `faces`, `regularise`, `simplify`, `side`, `reported`), keeps one healed shell per shell in
  /// a new volume of the session's container body, appended to `volumes` (required), and
  /// reports the faces of the candidates not kept as deleted in the session's journal.
  void InteriorHealer(KyrSubdBoolean mode, class KyrSubdArrayFaceP* faces,
                      KyrSubdBoolean regularise, KyrSubdBoolean simplify, KyrSubdBoolean side,
                      class KyrSubdArrayFaceP** reported, KyrSubdArrayVolumeP* volumes);
  /// Heals every shell of the volume (KyrVqShell::Healer with `mode`, this volume and the
  /// healer arguments) and appends every healed shell of every group the healers return to
  /// `shells` (required, else 0x2000d), shell by shell (KyrSubdVolume_Healer.cpp).
  void Healer(KyrSubdBoolean mode, class KyrSubdArrayFaceP* faces, KyrSubdBoolean regularise,
              KyrSubdBoolean simplify, KyrSubdBoolean side, class KyrSubdArrayFaceP** reported,
              KyrSubdArrayVqShellP* shells);
  /// The best healed shell of `candidates`: a closed one before an open one, then the one with
  /// more faces, the first met on a tie; null when every array is empty. A null array or shell
  /// is the internal error.
  static KyrVqShell* ChooseBestHealedShell(class KyrSubdArrayArrayVqShellPP* candidates);

 private:
  /// The composite volume reached from the first shell; 0x2000d when the chain breaks.
  KyrSubdCompositeVolume* RetrieveCompositeVolume();
  // KyrSubdVolume_Check.cpp
  /// The checker's work on one shell that had no composite shell: the orientation that
  /// `composite` (made for the check) finds against `orientation`, the shell's against its
  /// federator, for the side `expected` (1 outer, -1 inner, 2 unknown), then the inclusion of
  /// every other shell in it. True when a diagnosis stops the check.
  bool CheckShellAgainstOthers(KyrSubdCheckParameters* parameters, KyrVqShell* shell,
                               KyrSubdCompositeShell* composite, int expected, int orientation);

  KyrSubdVolume* confusedVolume_ = nullptr;
  KyrVqVolume* class_ = nullptr;
  KyrVqLocatedDomains domains_;
  int32_t fullWireCount_ = 0;

 public:
  /// The position of `point` against the volume (KyrSubdVolume_Position.cpp): each shell in
  /// domain order, inside shells skipped, inner shells reversed; OUT, UNKNOWN and BOUNDARY end
  /// the walk, IN after the last shell. No domain or no shell: 0x2000d; another location
  /// 0x20007; a shell answer other than those four 0x20003. `f`, when given, receives the
  /// bounding face the point was last found on.
  KyrSubdPosition CalculatePosition(const KyrMathPoint& point, KyrSubdBoundingFace** f = nullptr);
  /// The position of the face occurrence `face` from sample points beside its edges, a third
  /// and two thirds along each (`found` 1 when any was made, else -1 and BOUNDARY).
  KyrSubdPosition CalculatePositionOfFaceBySamples(KyrSubdOccurence* face, int& found, int extra);
  /// The position of a set of faces: a point of each away from its scars, then samples beside
  /// their edges; the first IN or OUT decides. Outside a session: 0x2000d.
  KyrSubdPosition CalculateFacesPosition(KyrSubdArrayOccurenceP& faces);
  /// The position of the faces that the intersection skin `container` shares
  /// (CalculateFacesPosition); another container: 0x2000d.
  KyrSubdPosition CalculateContainerPosition(KyrSubdOccurence* container);
  /// The position of the faces of the skins of the components of `holder`: the first IN or
  /// OUT, else the last answer (UNKNOWN without component).
  KyrSubdPosition CalculateComponentsPosition(KyrSubdCompositeShell* holder);
  /// A point on the first face of the first shell, away from its scars.
  void PositionPointOnFirstFace(KyrMathPoint& point);
  /// Whether every inner and inside shell lies exclusively inside the outer shell and apart
  /// from the others (the shells of `shells` only, when given; each failing pair appended to
  /// `pairs` as two domains).
  KyrSubdBoolean CheckShellsInclusion(KyrOrxHashTable* shells, KyrListPtrOf<KyrDomain>* pairs,
                                      int keepGoing);
  /// The composite volume, once every shell has let go of its composite shell; the shells must
  /// hold the composite volume's outer then inner composite shells in order (else 0x2000d).
  KyrSubdCompositeVolume* UnbindCompositeShells();
  /// Adds, without duplicates, the skin of every component of every shell's composite shell to
  /// `all` and `ofShells`, then every content to `all` and `contents` (each when given).
  void RetrieveAllSkins(KyrSubdArrayOccurenceP* all, KyrSubdArrayOccurenceP* ofShells,
                        KyrSubdArrayOccurenceP* contents);
  /// The volume every unflattened skin of the shells sees on side 1 of its component, when
  /// there is one and it has as many component shells as this volume; null otherwise. A live
  /// confused volume already set, or no domain, is the internal error.
  KyrSubdVolume* FindConfusedVolume();
  /// Cuts each full wire at its cuttings and gives each piece, as a new wire (one per edge below
  /// the level "FullWires_Support_MultipleEdges"), to the first volume of `candidates` that
  /// holds its middle, and to that volume's confused volume; a lone edge confused with another
  /// and a piece no candidate holds are not given. Each receiving volume's full-wire count
  /// rises by one; the old wires leave the class (unless frozen). No candidate while
  /// `volumeRequired` is set, a missing body, configuration or class, or a wire located
  /// otherwise than 2, is the engine internal error.
  void MoveFullWiresToResultVols(KyrSubdArrayVolumeP& candidates, KyrVqBody* body,
                                 int volumeRequired, KyrSoftwareConfiguration* configuration);
  /// From the level "FullWires_Support_MultipleEdges" on, and once two transfers or more gave
  /// the volume full wires: the open full wires that meet end to end at vertices where no third
  /// one ends are joined into one wire; the absorbed wires leave the class (and the confused
  /// volume's). A missing configuration is the internal error.
  void RepairInvalidFullWires(KyrSoftwareConfiguration* configuration);
  /// TRUE at the first shell whose faces hold the point inside; else the last answer, FALSE
  /// without shell.
  KyrSubdBoolean EvaluateXYZPointInsideShells(KyrMathPoint& point);
  /// A new shell of the session's container body, bound to a new composite shell.
  virtual KyrVqShell* CreateNewShell();
  /// A new model volume in the session's container body; its engine volume (0x2000d without
  /// container).
  virtual KyrSubdVolume* CreateNewVolume();
};

/// The composite volume reached from the first shell of `volume`: null when the volume has no
/// domain or its first shell no composite shell; a volume with domains but no shell raises
/// 0x2000d.
KyrSubdCompositeVolume* KyrSubdGetFirstShellLinkedData(KyrSubdVolume* volume);
