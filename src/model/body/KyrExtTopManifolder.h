#pragma once

#include "KyrExtTopMultiResult.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"
#include "KyrString.h"

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSubdArrayFullDomDataP;
class KyrSubdArrayOccurenceP;
class KyrSubdBoundingFace;
class KyrTopData;
class KyrTopOperator;
class KyrTopology;
class KyrVqBody;
class KyrVqLump;
class KyrVqShell;
class KyrVqSmartBodyDuplicator;
class KyrVqVolume;

/// The manifolder's extension: takes one body that holds full domains (shells or wires inside
/// volumes, wires or vertices inside faces) and hands back manifold bodies, as many as the
/// separation needs, each with its own journal that tells where its cells come from in the input
/// body. A body without full domain is its own only result, with an empty journal.
///
/// Two algorithms, chosen by the level "Orx_Versionning_ErrorInManifolder" against the threshold
/// of "TopManifolder_NewAlgo": the new one works on the model objects and their engine
/// occurrences (KyrExtTopManifolder_NewAlgo.cpp, records in KyrManifolderFullDomData), the old one
/// through the public interfaces (KyrExtTopManifolder_OldAlgo.cpp). The journals are built
/// afterwards (KyrExtTopManifolder_Journals.cpp).
///
/// Ownership: the result list, the record arrays and every record, the old algorithm's lists;
/// the result bodies belong to the factory and the journals to the multi-result table once
/// handed over. Pooled ("KyrExtTopManifolder", TEMP family).
///
/// Run: through the operator only (RunOperator between the before-run and after-run steps);
/// the extension's own Run is refused.
class KyrExtTopManifolder : public KyrExtTopMultiResult {
 public:
  KYR_DECLARE_POOL();

  /// The operator identifier, "KyrTopManifolder".
  static const KyrString _OperatorId;

  /// The extension of the manifolder on `op` (or none), on `factory` with `data`, which keeps
  /// `body` as its input (not owned). Every list, array and flag starts empty or zero.
  KyrExtTopManifolder(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                      KyrTopOperator* op);
  /// Releases the lists, the arrays and the records (not the journals handed over).
  ~KyrExtTopManifolder() override;

  /// The run: answers 0 once it has run (the run driver's success), 1 when the input body is
  /// missing or a needed object cannot be made. Errors of the model and of the engine leave it
  /// after the results already handed over are released.
  int RunOperator() override;
  /// Not a way in: a null report and 0.
  int Run();

  /// Whether the input needed no change (meaningful after the run).
  bool IsInputManifold() const { return inputIsManifold_ != 0; }
  /// The number of full cells of the face-level full domains under `topology` (the boolean
  /// support procedure on the input body), `fullCells` receiving them and `second` (may be
  /// null) those the procedure keeps in its second list.
  int RetrieveFullCells(KyrTopology* topology, KyrListPtrKyrCell& fullCells,
                        KyrListPtrKyrCell* second);
  /// Stores `value` and sets the owning operator's two all-cells-journal flags.
  void SetAllCellsJournalExpected(int value);
  /// The value given to SetAllCellsJournalExpected (not read by the run).
  int GetAllCellsJournalExpected() const { return allCellsJournalExpected_; }
  /// Tells the owning operator to expect invalid results; without operator a null report.
  void DeclareInvaliditiesToExpect();
  /// The volume journalling: not zero, volumes take part in the result journals.
  int GetVolumeJournalling() const { return volumeJournalling_; }
  void SetVolumeJournalling(int value) { volumeJournalling_ = value; }
  /// "KyrTopManifolder".
  const char* GetOperatorId() const override;
  static const char* GetDefaultOperatorId();

  /// The input body (not owned).
  KyrBody* GetInputBody() const { return inputBody_; }
  /// The result bodies in result order (null before a non-manifold run).
  const KyrListPtrKyrBody* GetResultBodies() const { return resultBodies_; }
  /// The records of the new algorithm (null when none was registered).
  KyrSubdArrayFullDomDataP* GetFullShells() const { return fullShells_; }
  KyrSubdArrayFullDomDataP* GetFullWires() const { return fullWires_; }
  KyrSubdArrayFullDomDataP* GetFullVerticesInFace() const { return fullVertices_; }

  // New algorithm (KyrExtTopManifolder_NewAlgo.cpp).

  /// Registers every full domain under the lumps and shells of `body` in the record arrays.
  void RegisterFullDomains(KyrVqBody* body);
  void RegisterFullDomains_InLump(KyrVqLump* lump);
  void RegisterFullDomains_InShell(KyrVqShell* shell, KyrVqVolume* volume, KyrVqLump* lump);
  /// Duplicates the input body into the main result body and moves the records onto the
  /// duplicates.
  void SmartDupliAndUpdateFullDomData(const KyrTopData& data);
  /// Takes the full domains out of their owners and fills the result list.
  void Manifoldise_NewAlgo(KyrOrxJournalList* journal);
  /// A new body (factory body creation with the flag 0) holding the domains that the
  /// create-domains tool makes of `cells` with `orientation` (2: none); null for an empty list.
  static KyrBody* CreateOneBodyForCells(KyrGeoFactory* factory, const KyrTopData& data,
                                        const KyrListPtrKyrCell& cells, short orientation);
  /// Takes every domain out of `body` and rebuilds its domains from their cells.
  static void TopToolsRebuildDomains(KyrBody* body, const KyrTopData& data, KyrGeoFactory* factory);
  /// Unlinks `face` from the shell that holds it and answers the orientation (1 or -1) it had;
  /// a shell left without face leaves `body` and the factory.
  static short UnlinkFaceFromSrcShell(KyrGeoFactory* factory, KyrSubdBoundingFace* face,
                                      KyrVqBody* body);

  // Old algorithm (KyrExtTopManifolder_OldAlgo.cpp).

  /// The full cells of the input body into the full-cells member; `cells` the second list.
  int FillFullCells(KyrListPtrKyrCell* cells);
  void Manifoldise_OldAlgo(KyrOrxJournalList* journal, KyrListPtrKyrCell* fullCells);
  void ClassifyHLDomains(bool hasFullCells);
  void ClassifyLump(KyrDomain* lump);
  void ClassifyHLShell(KyrDomain* shell);
  void ClassifyDomainOverCells(KyrDomain* domain, short cellDimension);
  void AddCellsToIsolate(KyrDomain* domain, KyrListPtrKyrCell* cells);
  void RetrieveHLCellsLinkedByFull(KyrCell* cell, KyrListPtrKyrCell& cells);
  void RetrieveHLCellsContainingCell(KyrCell* cell, KyrListPtrKyrCell& cells, int dimension);
  void RetrieveInternsVerticesAndFullCuttingEdges(KyrCell* face, KyrListPtrKyrCell& cells);
  bool IsVertexBoardingFace(KyrCell* vertex, KyrCell* face);
  KyrCell* ManifoldiseVolume(KyrCell* volume, KyrBody* target, KyrTopOperator* booleanOperator);
  void FindOwnerCellsAndDoms(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& cells,
                             KyrListPtrKyrDomain& domains, int dimension);

  // Result journals (KyrExtTopManifolder_Journals.cpp).

  /// Makes one journal per result body from the manifolder journal.
  void BuildReports(KyrOrxJournalList* journal);
  void FillResultReports_New(KyrOrxJournalList* journal);
  void FillResultReports_Old(KyrOrxJournalList* journal);
  /// The single origin (`origins` true) or image of `cell` in `searched`; a modification item
  /// into `written` (may be null) when it differs from the cell. `inputs` and `outputs` are the
  /// two sides of the item.
  static KyrCell* SearchCellDupliItem_AndWriteItInJournal(KyrCell* cell, bool origins,
                                                          KyrOrxJournalList* searched,
                                                          KyrOrxJournalList* written,
                                                          KyrListPtrKyrIOrxObject& inputs,
                                                          KyrListPtrKyrIOrxObject& outputs);
  /// The input cells from which the new cell `cell` of a result body comes.
  void ComputeOriginCells(KyrCell* cell, KyrListPtrKyrCell& origins,
                          const KyrListPtrKyrCell& inputEdgesAndVertices,
                          const KyrListPtrKyrCell& outputCells, KyrOrxJournalList* journal);

 private:
  KyrGeoFactory* factory_ = nullptr;
  KyrBody* inputBody_ = nullptr;
  KyrListPtrKyrBody* resultBodies_ = nullptr;
  KyrOrxJournalList** resultJournals_ = nullptr;
  int resultJournalCount_ = 0;
  KyrListPtrKyrCell* fullCells_ = nullptr;
  int allCellsJournalExpected_ = 0;
  KyrBody* mainResultBody_ = nullptr;
  unsigned char inputIsManifold_ = 0;
  KyrListPtrKyrCell* wireCells_ = nullptr;
  KyrRawCollint wireOrientations_;
  KyrListPtrKyrDomain* linkedInside_ = nullptr;
  KyrListPtrKyrDomain* linkedOutside_ = nullptr;
  KyrListPtrKyrDomain* domainsToIsolate_ = nullptr;
  KyrListPtrKyrCell** cellsToIsolate_ = nullptr;
  int cellsToIsolateCount_ = 0;
  int cellsToIsolateCapacity_ = 0;
  KyrSubdArrayOccurenceP* vertexInFaceOccurrences_ = nullptr;
  KyrSubdArrayFullDomDataP* fullShells_ = nullptr;
  KyrSubdArrayFullDomDataP* fullWires_ = nullptr;
  KyrSubdArrayFullDomDataP* fullVertices_ = nullptr;
  int volumeJournalling_ = 0;
};
