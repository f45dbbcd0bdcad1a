#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrPGMChain.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxUnit;
class KyrString;
class KyrTopOperator;

using KyrListPtrKyrOrxUnit = KyrListPtrOf<KyrOrxUnit>;

/// The links of a chain: which unit consumes the output body of which unit, and the body that
/// replaces that output for the consumer once the producer ran again.
class KyrOrxChainLinkManager {
 public:
  /// One link; nothing it points to is owned.
  struct Link {
    KyrBody* bodyResult;   ///< the producer's output when the link was made
    KyrOrxUnit* unitResult;  ///< the producer
    KyrOrxUnit* unitToLink;  ///< the consumer (the body is among its operator's inputs)
    KyrBody* newResult;    ///< what replaces bodyResult for the consumer
  };

  KyrOrxChainLinkManager() = default;
  virtual ~KyrOrxChainLinkManager();
  KyrOrxChainLinkManager(const KyrOrxChainLinkManager&) = delete;
  KyrOrxChainLinkManager& operator=(const KyrOrxChainLinkManager&) = delete;

  /// Appends the link {body, producer, consumer, body}; a null argument is reported (null
  /// report) and the link is appended all the same.
  void AddNewLink(KyrOrxUnit* producer, KyrBody* body, KyrOrxUnit* consumer);
  /// The new result of the first link made on `body`; null when none.
  KyrBody* GetNewBody(KyrBody* body) const;
  /// Appends the producer of every link whose consumer is `unit` (a null unit is reported).
  void GetUnitPrerequisits(KyrOrxUnit* unit, KyrListPtrKyrOrxUnit& units) const;
  /// Every link made on `oldBody` gets `newBody` as new result; a null body is reported and
  /// changes no link.
  void UpdateLinksWithNewResult(KyrBody* oldBody, KyrBody* newBody);
  void RemoveAll();
  int Size() const { return links_.Size(); }
  /// The link at `position` (1 to Size()).
  const Link* GetLink(int position) const;
  void Dump(KyrOrxOutput& out, int mode) const;

 private:
  KyrRawCollPV links_;  // owned Link records, from 1
};

/// A recorded sequence of topological operators that ran one after another on one factory: its
/// units in run order (owned, identifiers from 1) and their links. Running the chain runs each
/// active unit in turn, each on the new results of the units it consumes.
class KyrOrxChain : public KyrPGMChain {
 public:
  /// The tag and the version of the chain stream.
  static constexpr const char* kSecurityTag = "Chain";
  static constexpr short kStreamVersion = 1;

  /// A chain on `factory` (may be null; not owned).
  explicit KyrOrxChain(KyrGeoFactory* factory);
  ~KyrOrxChain() override;
  KyrOrxChain(const KyrOrxChain&) = delete;
  KyrOrxChain& operator=(const KyrOrxChain&) = delete;

  virtual void Inactivate(KyrOrxUnit* unit);
  virtual void DeleteInactiveUnits();
  /// A unit for the operator `identifier`; the base reports an impossible call and answers null.
  virtual KyrOrxUnit* CreateUnitFromName(const char* identifier);
  /// A unit whose header is read from `stream`; the base reports an impossible call and
  /// answers null.
  virtual KyrOrxUnit* CreateUnitFromStream(KyrOrxStream& stream);

  /// Appends `unit` (owned) with the identifier count + 1; a null unit is ignored.
  void Append(KyrOrxUnit* unit);
  int GetNbUnits() const { return units_.Size(); }
  int GetNbInactiveUnits() const { return inactiveCount_; }
  KyrGeoFactory* GetFactory() const { return factory_; }
  /// The unit at `position`; null outside 1 to the count.
  KyrOrxUnit* GetUnit(int position) const;
  /// The position of `unit`, 0 when absent (a null unit is reported).
  int GetUnitIndex(const KyrOrxUnit* unit) const;
  /// The last unit recorded from `op`; null when none or for a null operator.
  KyrOrxUnit* GetUnitForOperator(const KyrTopOperator* op) const;
  /// Appends the producer of every link consumed by `unit`.
  void GetPrec(KyrOrxUnit* unit, KyrListPtrKyrOrxUnit& units) const;
  /// For each body in order: its new result when a link gives a different one, else itself.
  void GetNewBodies(const KyrListPtrKyrBody& bodies, KyrListPtrKyrBody& newBodies) const;
  /// The identifier that the debug service gives the factory (0 without factory or service).
  unsigned int GetSessionIdentifier() const;
  /// Rebuilds the links.
  void Reset();
  /// Runs every active unit in order on rebuilt links; answers the first non-zero result.
  long Run(unsigned char flag);
  /// Runs the unit at `position` alone (links as they stand); 0 when it cannot run.
  long Run(int position, unsigned char flag);
  void SetFactory(KyrGeoFactory* factory);
  void Dump(KyrOrxOutput& out, int mode);
  /// Writes and reads the chain stream (see KyrOrxChain_Stream.cpp).
  void Stream(KyrOrxStream& stream);
  void Unstream(KyrOrxStream& stream);
  const KyrOrxChainLinkManager& GetLinkManager() const { return links_; }

  static KyrOrxChain* GetCurrentKyrOrxChain();
  static void SetCurrentKyrOrxChain(KyrOrxChain* chain);

  /// The most units and linked objects a chain stream may announce; a larger count is refused.
  static constexpr uint32_t kMaxStreamCount = 1u << 20;

 private:
  void BuildLinksBetweenUnits();
  void GetUnitsUsingBody(KyrBody* body, KyrListPtrKyrOrxUnit& units) const;
  void GetLinkedGeometry(KyrListPtrKyrIOrxObject& objects);
  void ReadChainData(KyrOrxStream& stream);
  void WriteChainData(KyrOrxStream& stream);
  void ReadGeometry(KyrOrxStream& stream);
  void WriteGeometry(KyrOrxStream& stream);
  void SetlinkedObjects();

  static KyrOrxChain* _Current;

  int inactiveCount_ = 0;
  KyrGeoFactory* factory_ = nullptr;
  KyrListPtrKyrOrxUnit units_;
  KyrOrxChainLinkManager links_;
};

/// The active chains (not owned).
void GetAllActiveKyrOrxChain(KyrListPtrOf<KyrOrxChain>* chains);
void RemoveActiveKyrOrxChain(KyrOrxChain* chain);
void ResetAllActiveKyrOrxChain();
/// A chain of the operators library, through its "KyrCreateOrxTopoChain" entry; null when the
/// entry is not registered.
KyrOrxChain* KyrCreateOrxChain(KyrGeoFactory* factory);
/// The type of the "KyrCreateOrxTopoChain" entry of "KyrTopologicalOperators".
using KyrCreateOrxTopoChainFunction = KyrOrxChain* (*)(KyrGeoFactory*);
