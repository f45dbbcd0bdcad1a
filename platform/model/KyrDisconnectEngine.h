#pragma once

class BasicList;
class KyrRawCollPV;
class KyrDisconnectCell;
class KyrPGMDisconnectGateway;
class KyrSkinCell;
class KyrSoftwareConfiguration;

/// The client-facing disconnect engine: a client derives its engine from it and answers the
/// geometric questions of the disconnection through the callbacks below; the engine's cells
/// record it as their engine. The defaults are neutral: containment, enclosing and matter
/// questions answer 0, the candidate callback leaves the list as it is, the dump writes nothing.
///
/// The engine's public operations are carried out by its gateway, the library's side of the
/// engine, which the engine makes on first use through the gateway creation function registered
/// by the library at start-up (with the engine and its software configuration). Without a
/// registered function every public operation answers 0 or null and does nothing.
///
/// The engine keeps the three call counters that the callers raise before each callback (and
/// passes each count on to its gateway).
class KyrDisconnectEngine {
 public:
  /// The gateway creation function.
  using GatewayCreation = KyrPGMDisconnectGateway* (*)(KyrDisconnectEngine* engine,
                                                       KyrSoftwareConfiguration* configuration);
  /// Registers the gateway creation function (null: none).
  static void SetGatewayCreation(GatewayCreation creation);

  /// An engine working with `configuration` (not owned; may be null).
  explicit KyrDisconnectEngine(KyrSoftwareConfiguration* configuration = nullptr);
  /// Destroys the gateway, and with it every cell, link and domain.
  virtual ~KyrDisconnectEngine();

  /// The gateway, made on first use (null without a creation function).
  KyrPGMDisconnectGateway* GetGateway();

  // Public operations, carried out by the gateway's operations of the same names.
  KyrSkinCell* AddSkinCell(void* clientId);
  KyrSkinCell* AddContainerSkinCell(void* clientId);
  void AddConnection(int order, KyrSkinCell** skinCells, int* flags);
  void SetIntegrationInDeclarationOrder();
  void SetDiscocellCreationCBRequestLevel(short level);
  void SetOptimisationMode(short mode);
  short GetDiscocellCreationCBRequestLevel();
  int Disconnect();
  int ManualPreliminaryIntegration(int n, KyrSkinCell** skinCells, KyrDisconnectCell* container);
  int GetNumberOfDisconnectCells();
  KyrDisconnectCell* GetDisconnectCell(int index);
  KyrDisconnectCell* GetExteriorDisconnectCell();
  int GetNumberOfSkinCells(KyrDisconnectCell* cell);
  int GetNumberOfExteriorSkinCells();
  KyrSkinCell* GetSkinCell(KyrDisconnectCell* cell, int index, int& componentIndex, int& left);
  KyrSkinCell* GetExteriorSkinCell(int index, int& componentIndex, int& left);
  void* GetSkinCellClientId(KyrSkinCell* skinCell);
  void SetClientCBPreference(short preference);
  void SetContainerSearchMode(short mode);
  int IsContained(void* clientId, int n, void** ids);
  void SetDebugOptions(short dumpOnInconsistency, short consistencyChecks, short dumpAfterSplit);
  KyrDisconnectEngine(const KyrDisconnectEngine&) = delete;
  KyrDisconnectEngine& operator=(const KyrDisconnectEngine&) = delete;

  /// Non-zero when the skin cell named `id` lies inside the closed boundary made of the `n`
  /// skin cells named in `ids`.
  virtual int IsContainedCB(void* id, int n, void** ids);
  /// Non-zero when the domain of the `nDomain` skin cells `domainIds` (sides: 1 where the domain
  /// lies on the left side of the skin cell) encloses the `nTest` skin cells `testIds`.
  virtual int IsSetEnclosingCB(int nDomain, void** domainIds, short* sides, int nTest,
                               void** testIds);
  /// The matter question on the `n` skin cells `ids` with their sides (0 or 1); the askers take
  /// 0 as "matter inside".
  virtual int IsMatterInsideCB(int n, void** ids, int* sides);
  /// Narrows or fills `candidates` (disconnect cells) for the connected set of the `n` skin cells
  /// `ids`.
  virtual void CandidateDiscoCellsCB(int n, void** ids, BasicList* candidates);
  /// Reports a new disconnect cell `result` cut out of `split`: `resultLeft` and `resultRight`
  /// hold the client identifiers of the skin cells bounding `result` on their left and on their
  /// right side, `splitLeft` and `splitRight` those of the skin cells still bounding `split`.
  virtual void DiscoCellCreatedLevel2CB(KyrDisconnectCell* result, KyrRawCollPV* resultLeft,
                                        KyrRawCollPV* resultRight, KyrDisconnectCell* split,
                                        KyrRawCollPV* splitLeft, KyrRawCollPV* splitRight);
  /// Reports a new disconnect cell `result` cut out of `split`; `moved` holds the client
  /// identifiers of the skin cells that left `split` wholly for `result`, side unchanged.
  virtual void DiscoCellCreatedLevel1CB(KyrDisconnectCell* result, KyrDisconnectCell* split,
                                        KyrRawCollPV* moved);
  /// Writes a description of the client's skin cell `id`.
  virtual void DumpCB(void* id);

  /// The call counters.
  void IncrementNbIsMatterInsideCB();
  void IncrementNbIsContainedCB();
  void IncrementNbIsSetEnclosingCB();
  void DecrementNbIsSetEnclosingCB();
  int GetNbIsMatterInsideCB() const { return nbIsMatterInside_; }
  int GetNbIsContainedCB() const { return nbIsContained_; }
  int GetNbIsSetEnclosingCB() const { return nbIsSetEnclosing_; }

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrPGMDisconnectGateway* gateway_ = nullptr;
  bool gatewayAsked_ = false;
  int nbIsMatterInside_ = 0;
  int nbIsContained_ = 0;
  int nbIsSetEnclosing_ = 0;
};
