#pragma once

#include "BasicList.h"

class KyrDisconnectCell;
class KyrDisconnectEngineData;
class KyrOrxOutput;
class KyrSplitDomain;

/// One closed boundary of a disconnect cell: its skin cells in order along the boundary. Domains
/// also form the nesting tree of the partition: an inner domain (a hole) lists the outer domains
/// of the cells floating in it (its internal outer domains), each of which points back to it (its
/// external inner domain). The engine data's chain owns the domains.
///
/// Errors go through BadError with the texts of the operations; missing pointers through
/// DiscoAssert.
class KyrDiscoDomain {
 public:
  /// An alive, unattached domain on `skinCells` (copied); with `data`, appended to its chain and
  /// numbered.
  KyrDiscoDomain(KyrDisconnectEngineData* data, const BasicList* skinCells);
  /// Unlinks the domain from the chain, then deactivates it.
  virtual ~KyrDiscoDomain();
  KyrDiscoDomain(const KyrDiscoDomain&) = delete;
  KyrDiscoDomain& operator=(const KyrDiscoDomain&) = delete;

  int GetNumber() const { return number_; }
  int GetStatus() const { return status_; }
  KyrDisconnectCell* GetOwner() const { return owner_; }
  void SetOwner(KyrDisconnectCell* owner) { owner_ = owner; }
  int GetComponentIndex() const { return componentIndex_; }
  void SetComponentIndex(int index) { componentIndex_ = index; }
  BasicList& GetSkinCells() { return skinCells_; }
  int GetNbSkinCells() const { return skinCells_.Size(); }
  KyrDiscoDomain* GetExternalInnerDomain() const { return externalInner_; }
  KyrDisconnectEngineData* GetEngineData() const { return data_; }
  KyrDiscoDomain* GetNext() const { return next_; }
  void SetNext(KyrDiscoDomain* next) { next_ = next; }
  KyrSplitDomain* GetCloneSplitDomain() const { return clone_; }
  void SetCloneSplitDomain(KyrSplitDomain* clone) { clone_ = clone; }

  /// Status 0: the owner forgets the domain, the skin-cell list is released, the internal outer
  /// domains lose their external inner domain, and the domain leaves its own external one.
  void Deactivate();
  /// Makes `domain` an internal outer domain of this one (nothing for null or one present).
  void AddInternalOuterDomain(KyrDiscoDomain* domain);
  /// Takes `domain` out of the internal outer domains (nothing for null or one absent).
  void RemoveInternalOuterDomain(KyrDiscoDomain* domain);
  KyrDiscoDomain* GetInternalOuterDomain(int i) const;
  int GetNbInternalOuterDomains() const { return static_cast<int>(internalOuter_.Size()); }

  /// The client's answer whether this domain encloses the skin cells `toTest`.
  short IsEnclosing(const BasicList* toTest);
  /// The disconnect cell, inside this outer domain's owner, that contains the set `set`, among
  /// `candidates` (null: any).
  KyrDisconnectCell* FindInnerDiscoCellContainer(const BasicList& set, const BasicList* candidates);

  void Dump(KyrOrxOutput& out);
  void DumpRelativeTo(KyrOrxOutput& out, KyrDisconnectCell* cell);

 private:
  int number_ = 0;
  int status_ = 1;
  KyrDisconnectCell* owner_ = nullptr;
  int componentIndex_ = -1;
  BasicList skinCells_;
  KyrDiscoDomain* externalInner_ = nullptr;
  BasicList internalOuter_;
  KyrDisconnectEngineData* data_ = nullptr;
  KyrDiscoDomain* next_ = nullptr;
  KyrSplitDomain* clone_ = nullptr;
};
