/*
 * Declares an interface with no data: apart from construction and destruction, every operation is
 * pure virtual, so a concrete gateway must define them all. Skin cells and disconnect cells are
 * only forward-declared and pass through as opaque pointers, while client objects travel as void*
 * identifiers. Cells are read by pairing a count with an indexed getter, and the exterior has a
 * count and getter of its own.
 */
#pragma once

class KyrDisconnectCell;
class KyrSkinCell;

/// The abstract gateway of a disconnect engine: the library's side of the engine, which carries
/// out the engine's public operations of the same names (see KyrDisconnectEngine).
class KyrPGMDisconnectGateway {
 public:
  KyrPGMDisconnectGateway();
  // Virtual, so that deleting an implementation through a gateway pointer runs its own destructor.
  virtual ~KyrPGMDisconnectGateway();
  // Deleting the copies here also removes the implicit copies of every derived gateway.
  KyrPGMDisconnectGateway(const KyrPGMDisconnectGateway&) = delete;
  KyrPGMDisconnectGateway& operator=(const KyrPGMDisconnectGateway&) = delete;

  // Declaration order fixes the virtual table layout on common compilers: inserting or moving an
  // operation means rebuilding callers and implementations together.
  virtual KyrSkinCell* AddSkinCell(void* clientId) = 0;
  virtual KyrSkinCell* AddContainerSkinCell(void* clientId) = 0;
  virtual void AddConnection(int order, KyrSkinCell** skinCells, int* flags) = 0;
  virtual void SetIntegrationInDeclarationOrder() = 0;
  virtual void SetDiscocellCreationCBRequestLevel(short level) = 0;
  virtual void SetOptimisationMode(short mode) = 0;
  virtual short GetDiscocellCreationCBRequestLevel() = 0;
  virtual int Disconnect() = 0;
  virtual int ManualPreliminaryIntegration(int n, KyrSkinCell** skinCells,
                                           KyrDisconnectCell* container) = 0;
  virtual int GetNumberOfDisconnectCells() = 0;
  virtual KyrDisconnectCell* GetDisconnectCell(int index) = 0;
  virtual KyrDisconnectCell* GetExteriorDisconnectCell() = 0;
  virtual int GetNumberOfSkinCells(KyrDisconnectCell* cell) = 0;
  virtual int GetNumberOfExteriorSkinCells() = 0;
  // The cell is the return value; componentIndex and left are references, so the caller must
  // supply variables for both.
  virtual KyrSkinCell* GetSkinCell(KyrDisconnectCell* cell, int index, int& componentIndex,
                                   int& left) = 0;
  virtual KyrSkinCell* GetExteriorSkinCell(int index, int& componentIndex, int& left) = 0;
  virtual void* GetSkinCellClientId(KyrSkinCell* skinCell) = 0;
  virtual int IsSetEnclosingSkinCellsCB(int nDomain, void** domainIds, short* sides, int nTest,
                                        void** testIds) = 0;
  virtual void SetClientCBPreference(short preference) = 0;
  virtual void SetContainerSearchMode(short mode) = 0;
  virtual void ReportNoCallback() = 0;
  virtual int IsContainedInDiscoCell(KyrDisconnectCell* cell, KyrSkinCell* skinCell) = 0;
  virtual int IsContained(void* clientId, int n, void** ids) = 0;
  virtual void SetDebugOptions(short dumpOnInconsistency, short consistencyChecks,
                               short dumpAfterSplit) = 0;
  virtual void IncrementNbIsMatterInsideCB() = 0;
  virtual void IncrementNbIsContainedCB() = 0;
  virtual void IncrementNbIsSetEnclosingCB() = 0;
  virtual void DecrementNbIsSetEnclosingCB() = 0;
};
