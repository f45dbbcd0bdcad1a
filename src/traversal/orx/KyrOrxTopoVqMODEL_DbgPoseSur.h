#pragma once

#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxPool.h"

class KyrCell;
class KyrGeometry;
class KyrOrxOutput;
class KyrTopology;

/// One lying-on link of a model cell, described for queries, checks and dumps: the cell that lies
/// (`From`, a vertex or an edge), the cell it lies on (`To`), the topology that leads the support
/// occurrence (`Context`) and the geometry of the link (`With`). The record holds a reference on
/// each of the four; the private data (the engine occurrence of the link, for simplification) is
/// neither owned nor referenced.
class KyrOrxDbgPoseSur {
 public:
  /// Takes a reference on each object; a null one among the four is an impossible null (the
  /// record is built all the same). The frozen flag is set when neither the from cell nor the
  /// context may be modified.
  KyrOrxDbgPoseSur(KyrCell* from, KyrCell* to, KyrTopology* context, KyrGeometry* with,
                   void* privateData);
  KyrOrxDbgPoseSur(const KyrOrxDbgPoseSur& other);
  KyrOrxDbgPoseSur& operator=(const KyrOrxDbgPoseSur& other);
  virtual ~KyrOrxDbgPoseSur();

  KyrCell* From() const { return from_; }
  KyrCell* To() const { return to_; }
  KyrTopology* Context() const { return context_; }
  KyrGeometry* With() const { return with_; }
  short NumberOfDuplicate() const { return duplicates_; }
  unsigned char WasNoMoreModifiable() const { return noMoreModifiable_; }
  void IncDuplicate() { ++duplicates_; }

  /// One line: from " --[ " with " ]--> " to, the context in parentheses when it is not the
  /// support, then the private-data, duplicate and frozen marks.
  void Dump(KyrOrxOutput& out) const;
  /// Whether the link was frozen and both its cells are still in a factory.
  bool IsExpectedAlive() const;

 private:
  friend class KyrOrxTopoVqMODEL;
  friend int CompareKyrOrxDbgPoseSur(const KyrOrxDbgPoseSur*, const KyrOrxDbgPoseSur*);
  void* GetPrivateData() const { return privateData_; }
  // Replaces the five pointers, moving the references; the counters stay.
  void Set(KyrCell* from, KyrCell* to, KyrTopology* context, KyrGeometry* with,
           void* privateData);

  KyrCell* from_ = nullptr;
  KyrCell* to_ = nullptr;
  KyrTopology* context_ = nullptr;
  KyrGeometry* with_ = nullptr;
  void* privateData_ = nullptr;
  short duplicates_ = 0;
  unsigned char noMoreModifiable_ = 0;
};

/// The address of the from cell shifted right by 2 bits; all ones for null (an impossible null).
unsigned long HashKeyKyrOrxDbgPoseSur(const KyrOrxDbgPoseSur* record);
/// 0 when the five pointers of both records are the same, 1 otherwise; -1 for a null argument
/// (an impossible null).
int CompareKyrOrxDbgPoseSur(const KyrOrxDbgPoseSur* a, const KyrOrxDbgPoseSur* b);

/// The lying-on records of vertices keyed by their support geometry: each key, a geometry, is
/// associated with an owned list (KyrListPtrKyrOrxDbgPoseSur) of owned records whose private
/// data is the intersection vertex of the link. Made and deleted by KyrOrxTopoVqMODEL's
/// CreateListDbgPoseSurHashTable and DeleteListDbgPoseSurHashTable.
/// Its storage comes from its own pool (temporary, three tables a block).
class KyrListDbgPoseSurHashTable : public KyrOrxHashTableWithAssoc {
 public:
  KyrListDbgPoseSurHashTable() : KyrOrxHashTableWithAssoc(20) {}
  KYR_DECLARE_POOL();
};
