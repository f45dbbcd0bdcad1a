#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldAgent.h"

class KyrDomain;
class KyrShell;

/// The mandatory agent (agent 2, priority 1) that gives the cells of the operator's output body
/// their cell manifolds when the run makes the result live: for itself and for every other agent
/// of priority 15 or less, domain by domain and dimension by dimension, it gathers the cells that
/// share the same parent cell manifolds (and journal information) and groups each such record
/// into cell manifolds by connexity: vertices alone, edges chained along smooth junctions
/// between cutting vertices, faces grown by face propagation without mixing planar and
/// non-planar faces. Each new cell manifold is reported in the journal of cell manifolds as
/// created from its parents. Afterwards it builds the table of the output live body's cell
/// manifolds and reports the deletion of the input cell manifolds that vanished.
///
/// Journal information number: the number the operator's journal attached to the cell, -7 for a
/// piece that touches another piece made from the same parents, or the persistent cell type of
/// a face; 0 means none.
class KyrCellManifoldCreator : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrCellManifoldCreator();
  ~KyrCellManifoldCreator() override;

  /// 0; 0x80004005 without manager, output body or output live body.
  long CreateImageManifolds() override;
  /// One creation item per image from `parents`, with `orderType` as information number.
  void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images,
                            int orderType, bool flag) override;
  int GetPriority() override { return 1; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrCellManifoldCreator; }
  KyrCellManifoldCreator* GetAsCellManifoldCreator() override { return this; }
  /// The manager's expected cells for reporting, true when there are some; false otherwise.
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override;

  /// The table of the output live body's cell manifolds (null before the run builds it).
  KyrOrxHashTable* GetOutBodyCellManifoldHashTable() const { return outBodyTable_; }
  void SetNoFacePropagation() { facePropagation_ = false; }
  bool GetFacePropagation() const { return facePropagation_; }
  void SetUserDefinedCuttingVertices(const KyrListPtrKyrVertex& vertices) {
    userCuttingVertices_ = vertices;
  }
  void SetCellManifoldsCuttingMode(bool on) { cuttingMode_ = on; }
  bool GetCellManifoldsCuttingMode() const { return cuttingMode_; }

 protected:
  /// The per-domain creation: the cell manifolds of `cells` (of `dimension`, in `domain`) made for
  /// `agent`, appended to `created`.
  virtual void CreateCellManifolds(KyrDeclarativeManifoldAgent* agent, KyrDomain* domain,
                                   KyrListPtrKyrCell& cells, int dimension,
                                   KyrListPtrKyrCellManifold& created);
  explicit KyrCellManifoldCreator(const char* name);

  // The grouping of one record's cells (KyrCellManifoldCreator_Connexity.cpp).
  void CreateCellManifoldsAccordingToConnexity(KyrDomain* domain, KyrListPtrKyrCell& cells,
                                               int dimension, bool otherAgent,
                                               const int* infoNumber,
                                               const KyrListPtrKyrEdge& cuttingEdges,
                                               const KyrListPtrKyrVertex& cuttingVertices,
                                               KyrListPtrKyrCellManifold& created,
                                               KyrRawCollint& infoNumbers, bool propagationAllowed);
  void PropagateEdge(KyrEdge* edge, KyrDomain* domain, const KyrListPtrKyrCell& cells,
                     bool otherAgent, const KyrListPtrKyrVertex& cuttingVertices,
                     KyrListPtrKyrEdge& chain);
  void PropagateFace(KyrFace* face, KyrShell* shell, const KyrListPtrKyrCell& cells,
                     bool otherAgent, const KyrListPtrKyrEdge& cuttingEdges,
                     KyrListPtrKyrFace& faces);
  void AddCuttingVerticesFromConnectedCellManiolds(KyrDomain* domain, const KyrListPtrKyrCell& cells,
                                                   KyrListPtrKyrVertex& cuttingVertices);
  void CheckNoPropagationBetweenPlanAndCylinder(KyrListPtrKyrFace& faces, KyrFace* startFace);
  bool ForbidPropagationForCarton(KyrFace* face);

 private:
  /// The domain walk: the cell manifolds made for `agent`, appended to `created`.
  void CreateCellManifolds(KyrDeclarativeManifoldAgent* agent, KyrListPtrKyrCellManifold& created);
  void GenerateOutBodyCellManifoldHashTable();
  void AddDeleteOrderToCellManifoldJournal();

  bool facePropagation_ = true;
  KyrListPtrKyrVertex userCuttingVertices_;
  KyrOrxHashTable* outBodyTable_ = nullptr;
  bool cuttingMode_ = false;
  KyrListPtrKyrDeclarativeManifold addedDeclarativeManifolds_;
};
