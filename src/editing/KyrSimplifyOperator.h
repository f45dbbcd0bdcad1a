#pragma once

#include <cstdint>

#include "KyrString.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrCellTagHashTable;
class KyrSimplifyGroupingClosures;
class KyrDomain;
class KyrGeoFactory;
class KyrOrxAttrId;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The topological simplification operator: merges the adjacent cells of a body that can be one
/// cell (faces across edges that then become useless, edges across vertices, volumes of one lump
/// across faces). It works on the whole body domain by domain, on cells to remove
/// (SimplifyByCells) or on cells to merge with each other (SimplifyCells); the body is modified
/// in place and no result body is made. Every elementary step (one domain, one merge dimension,
/// the cells to remove) is carried out by one domain simplifier (KyrSimplifyDomainOperator).
///
/// Calling order: construct; SetBody; the optional setters (after SetBody, which clears the cell
/// tables, the special mode and the local mode); Run; destroy. The tables and journals given to
/// the setters stay the caller's and must live until the run ends.
///
/// Errors of the run:
/// - no body: the engine internal error 0x2000d (KyrSubdInternalError);
/// - "TopObSimplifyTSInputToleranceIsNotSupported_ERR_4800" ("KyrTopologicalObjects",
///   KyrTopOpInError): a tolerant simplification whose tolerance is not above 0 or is above
///   T + 100, T being the factory's resolution (the platform's default resolution without
///   factory); raised before any merge;
/// - the errors of the domain simplifier and of the driver pass on after the run's session and
///   objects are freed; the merges already made stay in the body.
///
/// The operator identifier is "SimplifyOperator". The process-wide attribute transfer
/// (SetAttributeKeyToTransfert) is unguarded: callers set it, run and reset it on one thread.
class KyrSimplifyOperator : public KyrTopOperator {
 public:
  /// An operator on `factory` (required: its resolution is read here) with the topological data
  /// `data` (configuration and journal), freeze mode 1; the level is the configuration's general
  /// level and the fat-edge flag KyrFatEdgeFixed of the configuration with 1.
  KyrSimplifyOperator(KyrGeoFactory* factory, const KyrTopData* data);
  /// Forgets every field and destroys the base.
  ~KyrSimplifyOperator() override;
  KyrSimplifyOperator(const KyrSimplifyOperator&) = delete;
  KyrSimplifyOperator& operator=(const KyrSimplifyOperator&) = delete;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// The operator identifier, "SimplifyOperator".
  static const KyrString _OperatorId;
  /// _OperatorId's text.
  const char* GetOperatorId() const override;
  /// _OperatorId's text.
  static const char* GetDefaultOperatorId();
  /// The two attribute keys drawn from the platform at load (KyrGiveUniqueAttributeKey): the
  /// group key and the index key that the domain simplifier puts on the cells it handles; they
  /// differ from each other.
  static int GetFirstAttributeKey();
  static int GetSecondAttributeKey();

  /// Runs the operator through the platform operator's run, which reaches RunOperator between
  /// the extension's before-run and after-run sequences. Answers that run's answer.
  int Run();
  /// The run: opens its own subdivision session, removes the full domains when the level asks
  /// for it, checks the tolerance and simplifies the chosen scope (see the class comment for the
  /// errors). Answers 0.
  int RunOperator();
  /// Declares every cell of the cells to merge and of the cells to remove, and the body, as
  /// inputs of kind 33, then the base's declaration.
  void RequireDefinitionOfInputAndOutputObjects() override;

  /// The body to simplify; clears the cells to merge, the cells to remove, the reference cells,
  /// the special mode and the local mode. `domain` is not used: the run works on the whole body
  /// or on the given cells.
  void SetBody(KyrBody* body, KyrDomain* domain = nullptr);
  /// Restricts the run to merging the cells of `cells` with each other (the caller's table).
  void SimplifyCells(KyrCellHashTable* cells) { cellsToMerge = cells; }
  /// Restricts the run to removing the cells of `cells`, each merging the cells it separates
  /// (the caller's table). Not used when SimplifyCells is set.
  void SimplifyByCells(KyrCellHashTable* cells) { cellsToRemove = cells; }
  /// The reference cells handed to every domain simplifier (their supports are never merged
  /// away).
  void SetReferenceCells(KyrCellHashTable* cells) { referenceCells = cells; }
  /// A second journal handed to every domain simplifier, which reports the edges into it.
  void SetEdgeReporting(KyrOrxJournalList* journal) { edgeReporting = journal; }
  /// The special mode handed to every domain simplifier when not 0 (1 also gates edge merging,
  /// 8 transfers the attribute of SetAttributeKeyToTransfert).
  void SetSpecialMode(int mode) { specialMode = mode; }
  /// Which merges are allowed: bit 1 edges (removal of vertices), 2 faces (removal of edges),
  /// 4 volumes (removal of faces); 7 by default.
  void SetDimensionToSimplify(uint32_t mask) { dimensionToSimplify = mask; }
  /// Local geometric simplification, handed to every domain simplifier.
  void SetLocalGeometricSimplificationMode() { localGeometricMode = 1; }
  /// Also merges edges that share a geometry without touching (edge steps only).
  void HandleRemoteEdgesWithSameGeometry(unsigned char on) { handleRemoteEdges = on; }
  /// Tolerant simplification with `value` as its tolerance (checked by the run).
  void EnableTolerantSimplification(double value);
  /// The process-wide attribute transfer read by the domain simplifier while it merges cells
  /// with special mode 8: the flag, the integer key of a raw attribute and the attribute
  /// identifier (not owned). Reset with (0, 0, null) after the run.
  static void SetAttributeKeyToTransfert(unsigned char on, int key, const KyrOrxAttrId* id);
  /// The process-wide attribute transfer as SetAttributeKeyToTransfert last set it.
  static void GetAttributeKeyToTransfert(unsigned char& on, int& key, const KyrOrxAttrId*& id);

  /// The settings, as the setters and the constructor left them.
  KyrBody* GetBody() const { return body; }
  uint32_t GetDimensionToSimplify() const { return dimensionToSimplify; }
  short GetLevel() const { return level; }
  double GetResolution() const { return resolution; }

 protected:
  /// Clears the body, the three cell tables, the special mode and the local mode.
  void CleanUp();

  // Driver over domains and cells (src/simplify/KyrSimplifyDriver.cpp). Every elementary step
  // builds, runs and deletes one domain simplifier; the driver keeps no state between calls.
  /// Simplifies the whole `domain`, from its own dimension down to edges (a lump merges its
  /// volumes, then every shell of every volume is simplified as a shell).
  void SimplifyDomain(KyrDomain* domain);
  /// The elementary step: in `domain`, at merge dimension `k`, removes the cells of `cells`
  /// (of dimension k - 1). With `nextCells`, the cells of dimension k - 2 of the merged and of
  /// the surviving candidates are added to it. Internal error for a missing domain, a lump
  /// asked for k < 3 and a domain of dimension 1 asked for k >= 3.
  void SimplifyCellsOfOneDomain(int k, KyrDomain* domain, KyrCellTagHashTable* cells,
                                KyrCellTagHashTable* nextCells);
  /// Removes the cells of `cells` (any dimension below 4) from `domain`, the highest dimension
  /// first; a cell on the boundary of a higher cell to remove goes with that cell.
  void SimplifyRemoveCells(KyrDomain* domain, KyrCellTagHashTable* cells);
  /// Merges the cells of `cells` (of one dimension) with each other: the cells shared by the
  /// boundaries of two of them are removed.
  void SimplifyOnlyCells(KyrDomain* domain, KyrCellTagHashTable* cells);
  /// Distributes the cells of `cells` over the shells of the volumes of `lump`, shell by shell.
  void SimplifyRemoveCellsWithinLump(KyrDomain* lump, KyrCellTagHashTable* cells);
  /// Takes out of `remaining` the next group of cells that lie in one domain into `next`, the
  /// domain into `domain` (null when none); with `shift` 1 (at the levels that ask for it) a
  /// cell of dimension d is attributed as a cell of dimension d + 1. Cells that lie in no
  /// domain leave `remaining` too and are never simplified.
  void GetNextCellsAndDomainToSimplify(KyrCellTagHashTable* remaining, KyrCellTagHashTable* next,
                                       KyrDomain*& domain, int shift);

  // Owed by another step, stubbed here
  /// Removes every full shell of every volume of `theBody`, keeping the two tables free of
  /// the cells it deletes.
  void RemoveFullShells(KyrBody* theBody, KyrCellHashTable* merge, KyrCellHashTable* remove);
  /// Removes the isolated vertices in faces and the useless full loops of `theBody`.
  void RemoveUselessDomainFull(KyrBody* theBody, KyrCellHashTable* merge, KyrCellHashTable* remove);

  // State, in declaration order.
  KyrBody* body = nullptr;
  KyrCellHashTable* cellsToMerge = nullptr;
  KyrCellHashTable* cellsToRemove = nullptr;
  KyrCellHashTable* referenceCells = nullptr;
  KyrOrxJournalList* edgeReporting = nullptr;
  double resolution = 0.0;
  int32_t specialMode = 0;
  uint32_t dimensionToSimplify = 7;
  int32_t localGeometricMode = 0;
  short level = 0;
  short fatEdgeFixed = 0;
  unsigned char handleRemoteEdges = 0;
  unsigned char tolerantSimplification = 0;
  double tolerance = 0.0;
  // The upward closures of the cells of the grouping loop that runs (owned by the run), null
  // outside it.
  KyrSimplifyGroupingClosures* groupingClosures = nullptr;
};
