#pragma once

#include "BasicList.h"

class KyrDiscoDomain;
class KyrDisconnectCell;
class KyrOrxOutput;
class KyrSkinCell;

/// The data of one disconnect engine: the settings of its integration, the pending skin cells,
/// the disconnect cells (position 0: the exterior cell), the exterior cell's two initial skin
/// cells, the chain of every disco domain (the first is the infinite domain; the chain owns the
/// domains), the debug switches and the three call counters.
class KyrDisconnectEngineData {
 public:
  KyrDisconnectEngineData();
  /// Destroys the domains of the chain.
  ~KyrDisconnectEngineData();
  KyrDisconnectEngineData(const KyrDisconnectEngineData&) = delete;
  KyrDisconnectEngineData& operator=(const KyrDisconnectEngineData&) = delete;

  /// Destroys every domain of the chain, from first to last, and empties it.
  void DeleteAllDomains();
  /// Appends `domain` to the chain and answers its number (1 for the first).
  int AppendDomain(KyrDiscoDomain* domain);
  /// Takes `domain` out of the chain (the first and last follow).
  void UnlinkDomain(KyrDiscoDomain* domain);
  /// "DISCONNECT ENGINE DATA :" with the pending skin cells, every disconnect cell's data and
  /// every domain, on `out`.
  void Dump(KyrOrxOutput& out);

  unsigned short optimisationMode = 0;
  unsigned short creationCBRequestLevel = 0;
  BasicList pendingSkinCells;
  unsigned short integrationOrder = 0;
  BasicList disconnectCells;
  KyrSkinCell* initialSkinCells[2] = {nullptr, nullptr};
  KyrDiscoDomain* firstDomain = nullptr;
  KyrDiscoDomain* lastDomain = nullptr;
  unsigned short clientCBPreference = 0;
  short containerSearchMode = 1;
  unsigned short dumpOnInconsistency = 0;
  unsigned short consistencyChecks = 0;
  unsigned short dumpAfterSplit = 0;
  int nbIsMatterInsideCB = 0;
  int nbIsContainedCB = 0;
  int nbIsSetEnclosingCB = 0;
};
