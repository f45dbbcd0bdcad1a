#pragma once

#include "KyrExtTopGenericServiceManager.h"
#include "KyrListTypes.h"

class KyrCell;

/// The extension of the service that gathers the cells a vertex of the context body bounds
/// into groups (KyrTopGN_ComputeVertexBoundedCells). The groups it computes stay its own: they
/// are deleted with the extension, also after they were handed to a caller.
class KyrExtTopVertexBoundedCellsManager : public KyrExtTopGenericServiceManager {
 public:
  /// The version of the record this service writes.
  static constexpr short kRecordVersion = 1;

  /// An extension with no vertex and no group (the loading form).
  KyrExtTopVertexBoundedCellsManager(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body);
  /// An extension asked about `vertex` of `body`.
  KyrExtTopVertexBoundedCellsManager(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                                     KyrCell* vertex);
  /// Deletes the groups; the vertex is left alone.
  ~KyrExtTopVertexBoundedCellsManager() override;

  KyrCell* GetInputVertex() const { return inputVertex_; }
  const KyrListPtrKyrOrxBoundedCellGroup& GetBoundedCellGroups() const { return groups_; }

  /// The context body's check and a vertex of the model, else a null report; then the groups
  /// of the vertex. Answers 0.
  int RunOperator() override;
  /// Empties `groups`, then appends the groups computed, in order (still owned here).
  void GetResult_VertexBoundedCells(KyrListPtrKyrOrxBoundedCellGroup& groups) override;
  /// The base dump, then the vertex.
  void DumpExt(KyrOrxOutput& out) override;
  /// The version, then the vertex as a list of one linked object inside a factory block.
  void WriteServiceInput(KyrOrxStream& stream) override;
  /// Version 1 is read, any other is a null report that reads nothing more; a list that does
  /// not hold exactly one cell is a null report and leaves the vertex unset.
  void ReadServiceInput(KyrOrxStream& stream) override;
  void CreateStreamData(short streamLevel, short maxStreamLevel) override;
  /// For each group "Bounded Cells Group #" and its number, its order (" Stable order" or
  /// " WARNING : Unstable order"), " BoundedCells :" and " BoundedEdges :" with their cells,
  /// one a line; " NULL" for a null group.
  void DumpOutputExt(KyrOrxOutput& out) override;
  /// The geometric check of the groups first (GeometricCheck): on failure "Geometrical Check :
  /// KO " goes to `out` and the validation fails; otherwise "Geometrical Check : OK " and the
  /// body mapping of the base.
  bool ValidateTopOutputExt(KyrTopCheckJournal* check, KyrOrxOutput& out) override;
  /// Whether every group of stable order with more than two faces turns around the vertex the
  /// way the faces' normals (outwards from the context body's shell) say: for each face, with
  /// its point P (the surface at the face's centre parameter) and its cyclic predecessor and
  /// successor, N . ((P - Pp) x (Ps - P)) is positive or below the factory's resolution. A
  /// face that gives no point or no normal fails its group.
  bool GeometricCheck();

 protected:
  /// One result body per piece of the answer (see the service).
  void BuildResultBodies() override;

 public:

 private:
  void DeleteGroups();

  KyrCell* inputVertex_ = nullptr;
  KyrListPtrKyrOrxBoundedCellGroup groups_;
};
