#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdEngineRegistry.h"

class KyrBody;
class KyrBooleanFaceEqualityManager;
class KyrCellHashTable;
class KyrGeoFactory;
class KyrOrxAttrId;
class KyrSoftwareConfiguration;
class KyrSubdContextForFastRunExt;
class KyrOrxOutput;
class KyrOrxJournalList;
class KyrSubdIntersectionSkin;
class KyrSubdMultiVolume;
class KyrSubdVolume;
class KyrTopologicalOperator;
class KyrVqBody;
class KyrVqShell;

/// The result body builder of one boolean run: after the multi-volume driver has classified the
/// skins of both operands, it turns the kept intersection skins into the shells, volumes and
/// lumps of the result body, reports the removed skins in the journal, cleans the working
/// multi-volumes, simplifies the new body and finishes the operator's output.
///
/// Two roads: the skin-group road (kept skins gathered into skin groups, groups into skin tribes,
/// which make the cells), and the 3D-disconnection road (the three-dimensional disconnection
/// builds the volumes from both multi-volumes). The builder is the root of its registry of
/// engine data (inter-skin data, volume entries, skin groups, tribes), which dies with it.
///
/// The selection of a skin is its decision (`GetAction`): `KyrSubdPositionKeep` (8) or
/// `KyrSubdPositionRemove` (9).
///
/// Errors: every missing object, null array entry or unexpected selection raises the engine
/// internal error (0x2000d where no other code is given); a multi-volume holding a wire or a
/// vertex is the internal error. Warnings ("TopObInBoolWarningInaccurateContact_ERR_4703",
/// "TopObInBoolWarningNonManifoldEdges_ERR_4704") are written in warning mode 701 only. The
/// environment variable "Traces_BodyBuilding", read once, turns the build traces on.
class KyrSubdBodyBuilder : public KyrSubdTrimGarbage {
 public:
  /// A builder for one run; `bodies` gives the input bodies (null entries are skipped).
  KyrSubdBodyBuilder(KyrGeoFactory* factory, KyrOrxJournalList* journal, KyrVqBody* resultBody,
                     KyrSubdMultiVolume* first, KyrSubdMultiVolume* second,
                     const KyrListPtrKyrBody& bodies, int operationCode,
                     KyrTopologicalOperator* topOperator);
  /// Empties the lists (their elements belong to the registry) and destroys the arrays; the
  /// registry base then deletes every data object.
  ~KyrSubdBodyBuilder() override;

  // KyrSubdBodyBuilder.cpp: the run and the collection of skins
  /// Builds the result; answers 0. Needs the session parameters with a configuration, the
  /// factory, the result body, both multi-volumes, the operator, an operation code in 0..3 and
  /// exactly two input bodies.
  virtual int Run();
  /// The number of live intersection skins reachable from the two multi-volumes.
  virtual int CountSkins();
  /// Collects the skins of both multi-volumes, with their origin, into the registry.
  virtual void CollectSkins();
  /// Collects the skins of the volumes, then of the free shells of `multiVolume`.
  virtual void AddMultiVolume(KyrSubdMultiVolume* multiVolume);
  /// Collects the skins of the component shells of `shell`'s composite.
  virtual void AddShell(KyrVqShell* shell);
  /// Appends `skin` and records its origin in its inter-skin data.
  virtual void AddSkin(KyrSubdIntersectionSkin* skin);

  // KyrSubdBodyBuilder_Cells.cpp: the two roads
  /// Makes one skin group per kept skin not yet in a group.
  virtual void BuildSkinGroups();
  /// Makes the tribes of the volume skin groups.
  virtual void BuildSkinTribes();
  /// Makes the cells of the tribes and the shells of the shell skin groups in the result body.
  virtual void BuildCells();
  /// The 3D-disconnection road.
  virtual void BuildWithDisco3D();
  /// Lists the model edges along which more than two kept skins meet.
  virtual void CollectNonManifoldEdges();
  /// Simplification of the result after the skin-group road.
  virtual void SimplifyAfterSkinGroups();
  /// Simplification of the result after the 3D-disconnection road.
  virtual void SimplifyAfterDisco3D();

  // KyrSubdBodyBuilder_Journal.cpp: the common end stages
  /// Reports the removed skins: a modification to the kept twin's face, else the deletion of
  /// the skin's faces.
  virtual void JournalRemovedSkins();
  /// Destroys the composites and the model objects of both multi-volumes.
  virtual void CleanMultiVolumes();
  /// Finishes the operator's output and writes the non-manifold warning.
  virtual void Finish();
  /// Repairs the boundaries of the scar edge curves of every collected skin.
  void RepairScarEdgeCurves();
  /// Writes the inter-skin data of every collected skin to `out`.
  void DumpSkinDatas(KyrOrxOutput& out);

  /// Whether the build traces are on ("Traces_BodyBuilding" set, read once).
  static bool TracesOn();

  /// The collected skins, in order of collection.
  const KyrSubdArrayIntersectionSkinP& GetSkins() const { return skins_; }
  /// The model edges found non-manifold.
  const KyrSubdArrayVqEdgeP& GetNonManifoldEdges() const { return nonManifoldEdges_; }
  /// The road chosen by Run: 1 for the 3D disconnection.
  unsigned char GetUseDisco3D() const { return useDisco3D_; }
  /// The number of engine volumes collected from the first and from the second multi-volume.
  int GetFirstVolumeCount() const { return firstVolumeCount_; }
  int GetSecondVolumeCount() const { return secondVolumeCount_; }
  const KyrListPtrKyrSubdSkinGroup& GetVolumeSkinGroups() const { return volumeSkinGroups_; }
  const KyrListPtrKyrSubdSkinGroup& GetShellSkinGroups() const { return shellSkinGroups_; }
  const KyrListPtrKyrSubdSkinTribe& GetSkinTribes() const { return skinTribes_; }

  // Simplification of the built result (src/boolean/simplify/KyrSubdResultSimplification*.cpp).
  // Missing objects raise the engine internal error (0x2000d where the code is said); errors of
  // the platform's error class met in the twin cleaning, the face ordering and the
  // simplification operator are rethrown once the objects of the call are released.
  /// Whether the simplification goes through the journal's faces: false without journal, true
  /// from the general level 32000 on, false below KyrOrxVersionLevel_Boolean_StabilizationsForSimplify,
  /// otherwise whether the operator holds a face ordering. Internal error without session
  /// parameters or operator.
  bool UseJournalSimplification();
  /// A new table of faces, owned by the caller, from `journal`: mode 0 the faces created or
  /// modified that no item names as a parent (items of the whole tree, inactive ones skipped;
  /// only faces lying in a body), mode 1 every face child of an item of kind 21, 23, 24 or 25
  /// that has a face parent (the journal's own children walked in order).
  static KyrCellHashTable* CollectJournalFaces(KyrOrxJournalList* journal, int mode);
  /// Drops the twin data (side -1) of the engine vertices of every vertex bounding a loop of the
  /// faces of `faces`. Internal error for a face without live engine face, a dead bounding edge
  /// or one without model edge, a null engine vertex (0x2000d).
  static void CleanTwinVerticesOfFaces(KyrCellHashTable* faces);
  /// The public edges whose curves may be simplified: the edges of the loops of the faces of
  /// `shells` that `faces` holds, each once, unless frozen (an edge or one of its vertices);
  /// a frozen one is kept when `manager` shares it or one of its vertices, or from
  /// KyrOrxVersionLevel_Boolean_SimplifyFrozen on when `context` is null or says the old run did
  /// not make it, unless `context` reuses the previous run and the edge is one of the previous
  /// run's inputs left as that run saw it (it, its ends and every face around them frozen);
  /// then the shared edges of `manager`. A new table (owned by the caller), or null when no edge
  /// was selected or `faces` is null and there is no manager.
  static KyrCellHashTable* SelectEdgesToSimplify(KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrOf<KyrVqShell>& shells,
                                                 KyrCellHashTable* faces,
                                                 KyrBooleanFaceEqualityManager* manager,
                                                 KyrSubdContextForFastRunExt* context);
  /// The merged-curve simplification, in the running session, of the edges of `edges`
  /// (nothing for null or empty).
  static void SimplifyMergedCurvesOfEdges(KyrSoftwareConfiguration* configuration,
                                          KyrCellHashTable* edges);
  /// Runs the simplification operator on `body` removing the cells of `cells`; with `journal`
  /// the simplification's journal (and, when `reportEdges` or from
  /// KyrOrxVersionLevel_Boolean_IncreaseSelectionability on, its edge journal) ends inside
  /// `journal`, which is then flattened.
  static void SimplifyResultBody(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                 KyrCellHashTable* cells, KyrOrxJournalList* journal,
                                 bool reportEdges, int key, const KyrOrxAttrId* id);
  /// One run of the simplification operator on `body`, removing `cells`, reporting into
  /// `journal` (may be null) and its edges into `edgeJournal` (may be null); with `id` the
  /// attribute of `key` is transferred (special mode 8) during the run only. The session's
  /// journal, when inside one, is set aside for the run and given back.
  static void RunSimplifyOperator(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                  KyrCellHashTable* cells, KyrOrxJournalList* journal,
                                  KyrOrxJournalList* edgeJournal, int key, const KyrOrxAttrId* id);
  /// Follows the cells of `cells` through `journal`: parents of items 23 to 26 leave the table,
  /// children of items 21, 23, 24 and 25 enter it.
  static void FollowCellsThroughJournal(KyrCellHashTable* cells, KyrOrxJournalList* journal);
  /// Reports deleted in `journal`, in one item, the cells of `cells` that no item of kind 23,
  /// 24 or 25 names as a parent (no item when there is none).
  static void ReportLostCellsDeleted(KyrCellHashTable* cells, KyrOrxJournalList* journal);

 protected:
  KyrSubdVolume* currentVolume_ = nullptr;
  KyrSubdMultiVolume* currentMultiVolume_ = nullptr;
  KyrVqShell* currentShell_ = nullptr;
  KyrListPtrKyrBody bodies_;
  KyrSubdMultiVolume* first_ = nullptr;
  KyrSubdMultiVolume* second_ = nullptr;
  int32_t firstVolumeCount_ = 0;
  int32_t secondVolumeCount_ = 0;
  unsigned char useDisco3D_ = 0;
  int32_t operationCode_ = 0;
  KyrVqBody* resultBody_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrTopologicalOperator* operator_ = nullptr;
  KyrSubdArrayIntersectionSkinP skins_;
  KyrListPtrKyrSubdSkinGroup volumeSkinGroups_;
  KyrListPtrKyrSubdSkinGroup shellSkinGroups_;
  KyrListPtrKyrSubdSkinTribe skinTribes_;
  KyrSubdArrayVqEdgeP nonManifoldEdges_{2};
};
