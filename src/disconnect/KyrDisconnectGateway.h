#pragma once

#include "KyrPGMDisconnectGateway.h"

class BasicList;
class KyrDisconnectEngine;
class KyrDisconnectEngineData;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// The disconnect engine on this library's side: it owns the engine data, creates the cells,
/// integrates the declared skin cells into disconnect cells (finding the cell that contains each
/// connected set and splitting it) and answers the containment questions of the cells and of the
/// split operator, asking geometry back to the client's callbacks.
///
/// Errors (BadError, "TopOpIntBadGeometry"): "KyrDisconnectGateway::AddSkinCell, 0 not valid Id",
/// "KyrDisconnectGateway::AddConnection, bad order",
/// "KyrDisconnectGateway::Disconnect, failed inclusion tests",
/// "bad dangling cell index passed to GetSkinCell", "IsContained, corrupt external boundary",
/// "Unexpected Empty List of SkinCells to Locate in
/// KyrDisconnectGateway::IsSetEnclosingSkinCellsCB", "Inconsistency of IsContainedCB for 1 of 2
/// neighbour SkinCells in KyrDisconnectGateway::IsSetEnclosingSkinCellsCB"; missing pointers
/// through DiscoAssert.
class KyrDisconnectGateway : public KyrPGMDisconnectGateway {
 public:
  /// A gateway of `engine` working at the level of `configuration` for "KyrDisconnectGateway"
  /// (0 without configuration), with its exterior configuration built.
  KyrDisconnectGateway(KyrDisconnectEngine* engine, KyrSoftwareConfiguration* configuration);
  /// Destroys every cell (each disconnect cell's skin cells after their connectors, then the
  /// cell; then the pending skin cells after theirs), then the engine data.
  ~KyrDisconnectGateway() override;

  KyrSkinCell* AddSkinCell(void* clientId) override;
  KyrSkinCell* AddContainerSkinCell(void* clientId) override;
  void AddConnection(int order, KyrSkinCell** skinCells, int* flags) override;
  void SetIntegrationInDeclarationOrder() override;
  void SetDiscocellCreationCBRequestLevel(short level) override;
  void SetOptimisationMode(short mode) override;
  short GetDiscocellCreationCBRequestLevel() override;
  int Disconnect() override;
  int ManualPreliminaryIntegration(int n, KyrSkinCell** skinCells,
                                   KyrDisconnectCell* container) override;
  int GetNumberOfDisconnectCells() override;
  KyrDisconnectCell* GetDisconnectCell(int index) override;
  KyrDisconnectCell* GetExteriorDisconnectCell() override;
  int GetNumberOfSkinCells(KyrDisconnectCell* cell) override;
  int GetNumberOfExteriorSkinCells() override;
  KyrSkinCell* GetSkinCell(KyrDisconnectCell* cell, int index, int& componentIndex,
                           int& left) override;
  KyrSkinCell* GetExteriorSkinCell(int index, int& componentIndex, int& left) override;
  void* GetSkinCellClientId(KyrSkinCell* skinCell) override;
  int IsSetEnclosingSkinCellsCB(int nDomain, void** domainIds, short* sides, int nTest,
                                void** testIds) override;
  void SetClientCBPreference(short preference) override;
  void SetContainerSearchMode(short mode) override;
  void ReportNoCallback() override;
  int IsContainedInDiscoCell(KyrDisconnectCell* cell, KyrSkinCell* skinCell) override;
  int IsContained(void* clientId, int n, void** ids) override;
  void SetDebugOptions(short dumpOnInconsistency, short consistencyChecks,
                       short dumpAfterSplit) override;
  void IncrementNbIsMatterInsideCB() override;
  void IncrementNbIsContainedCB() override;
  void IncrementNbIsSetEnclosingCB() override;
  void DecrementNbIsSetEnclosingCB() override;
  virtual int DisconnectByWorkCellSplit();
  virtual int DisconnectBySplitOperator();
  virtual void InitializeExteriorCell();
  virtual void DumpDisconnectCell(KyrDisconnectCell* cell);

  KyrDisconnectEngineData* GetEngineData() const { return data_; }
  short GetGatewayLevel() const { return level_; }
  /// Writes the engine data: the pending skin cells, the disconnect cells and the domains.
  void DumpEngineData(KyrOrxOutput& out);

 private:
  // Whether the connected sets are collected by the iterative walk (from the level on).
  bool Iterative() const;
  // Links the collected cells to `container` with dangling links, from the last to the first.
  static void LinkDangling(BasicList& collected, KyrDisconnectCell* container);
  // The clean-up after a failed integration: collected cells that bound no disconnect cell and
  // are no longer pending are destroyed.
  void CleanUpCollected(BasicList& collected);

  KyrDisconnectEngineData* data_ = nullptr;
  KyrDisconnectEngine* engine_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  short level_ = 0;
};

/// The gateway creation of the engine (registered at start-up): a new gateway of `engine` with
/// `configuration`.
KyrPGMDisconnectGateway* KyrCreateDisconnectGateway(KyrDisconnectEngine* engine,
                                                    KyrSoftwareConfiguration* configuration);
