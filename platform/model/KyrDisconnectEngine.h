#pragma once

class BasicList;

/// The client-facing disconnect engine: a client derives its engine from it and answers the
/// geometric questions of the disconnection through the callbacks below; the engine's cells
/// record it as their engine. The defaults are neutral: containment, enclosing and matter
/// questions answer 0, the candidate callback leaves the list as it is, the dump writes nothing.
///
/// The engine keeps the three call counters that the callers raise before each callback.
class KyrDisconnectEngine {
 public:
  KyrDisconnectEngine();
  virtual ~KyrDisconnectEngine();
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
  /// Writes a description of the client's skin cell `id`.
  virtual void DumpCB(void* id);

  /// The call counters.
  void IncrementNbIsMatterInsideCB() { ++nbIsMatterInside_; }
  void IncrementNbIsContainedCB() { ++nbIsContained_; }
  void IncrementNbIsSetEnclosingCB() { ++nbIsSetEnclosing_; }
  void DecrementNbIsSetEnclosingCB() { --nbIsSetEnclosing_; }
  int GetNbIsMatterInsideCB() const { return nbIsMatterInside_; }
  int GetNbIsContainedCB() const { return nbIsContained_; }
  int GetNbIsSetEnclosingCB() const { return nbIsSetEnclosing_; }

 private:
  int nbIsMatterInside_ = 0;
  int nbIsContained_ = 0;
  int nbIsSetEnclosing_ = 0;
};
