#pragma once

#include <cstdint>

#include "KyrOrxPool.h"

class KyrOrxOutput;
class KyrtfoChainMaster;
class KyrtfoContext;
class KyrtfoStreamableAlgoElt;
class KyrtfoAlgoElt;

/// A filter of the dumps of a chain: answers nonzero for the elements to show; the opaque
/// pointer is the caller's.
using KyrtfoAlgoEltFilter = unsigned char (*)(KyrtfoAlgoElt* element, void* data);

/// The base of the working objects of a face-editing algorithm (a face to move, an edge to
/// extrapolate...). Elements of one kind form the doubly linked chain of their chain master
/// (KyrtfoChainMaster): each gets the next number of its chain (from 1) and the next unique tag
/// of its context (from 1, over all chains of the context), and keeps up to three scratch slots
/// that algorithms lock on the master and use for their marks. Misuse (a null master, a slot
/// number out of range, a slot already locked) is a null report (KyrOrxnull) and the call goes
/// on with the fallback each member gives.
class KyrtfoAlgoElt {
 public:
  KYR_DECLARE_POOL();
  /// Takes the element out of its chain (the master's youngest and oldest move on); the
  /// master's element count is not changed.
  virtual ~KyrtfoAlgoElt();

  /// Writes the element on `out`: " <kind>#[<owner number>.]<number>:" a rule and "_UTag <tag>",
  /// then, unless `brief`, the values of the locked scratch slots. `dumpMode` is for derived
  /// kinds, which call this body first.
  virtual void DumpObj(KyrOrxOutput& out, short dumpMode, short brief) = 0;
  /// Null reports when the element has no master or context or a number outside 0 to the
  /// master's last number; with `level` above 0, also checks the context and the master.
  virtual void CheckValid(short level);
  /// The element as a streamable element; null here.
  virtual KyrtfoStreamableAlgoElt* GetAstfoStreamableAlgoElt() { return nullptr; }

  /// The rank of the element in its chain, from 1 (0 outside any chain).
  int GetNum() const { return num_; }
  /// The context-wide tag, from 1 in order of creation (0 without context).
  int GetUTag() const { return utag_; }
  KyrtfoContext* GetContext() const { return context_; }
  KyrtfoChainMaster* GetAdmin() const { return master_; }
  /// The youngest element of the element's chain (null without master).
  KyrtfoAlgoElt* GetRoot() const;
  /// The kind's name (the master's class name; null without master or name).
  const char* Logo() const;
  /// Elements are equal when they have the same number.
  bool operator==(const KyrtfoAlgoElt& other) const { return num_ == other.num_; }
  /// The younger and older neighbours in the chain.
  KyrtfoAlgoElt* GetNext() const { return next_; }
  KyrtfoAlgoElt* GetPrevious() const { return previous_; }

  /// The element numbered `num` of this element's chain (null report without master).
  KyrtfoAlgoElt* GetAlgoElt(int num) const;
  /// The element numbered `num` of the chain of `master`: null report and null for a number
  /// below 1 or a null master; null when no element has that number.
  static KyrtfoAlgoElt* GetAlgoElt(const KyrtfoChainMaster* master, int num);
  /// The element after `element` (its younger neighbour), or the oldest of `master` when
  /// `element` is null; null report and null when both are null.
  static KyrtfoAlgoElt* NextElt(const KyrtfoChainMaster* master, const KyrtfoAlgoElt* element);
  /// The element before `element`, or the youngest of `master` when `element` is null.
  static KyrtfoAlgoElt* PrevElt(const KyrtfoChainMaster* master, const KyrtfoAlgoElt* element);
  /// The number of elements met walking the chain from its oldest (0 for a null master).
  static int GetCount(const KyrtfoChainMaster* master);
  /// This element when it belongs to `master`, else null.
  KyrtfoAlgoElt* SafeCastToChain(const KyrtfoChainMaster* master);
  /// Joins the neighbours of `element` to each other and takes 1 from its master's count; with
  /// `deleteElement`, deletes the element and sets the reference to null. Without it the
  /// element keeps its own links and the master's youngest and oldest stay as they were.
  static void RemoveEltFromChain(KyrtfoAlgoElt*& element, short deleteElement);
  /// Deletes every element of the chain of `master`, oldest first, then frees every slot and
  /// sets the element count and the last number to 0. Null master: null report.
  static void DeleteAllObjects(KyrtfoChainMaster* master);

  /// The value of scratch slot `slot` (1 to 3); null report and 0 outside.
  int64_t GetZtr(int slot) const;
  /// Stores `value` in scratch slot `slot` (1 to 3); null report and nothing stored outside.
  void SetZtr(int slot, int64_t value);
  /// The first free slot of `master`, 0 when all are locked or it has no slots.
  static int GetFreeZtrNum(const KyrtfoChainMaster* master);
  /// Locks slot `slot` (1 to the slot count) of `master`; a slot out of range or already locked
  /// is a null report. `label` names the caller and is not kept.
  static void LockZtr(KyrtfoChainMaster* master, int slot, const char* label);
  /// Unlocks slot `slot`, or every slot in use when `slot` is 0; out of range: null report.
  static void UnlockZtr(KyrtfoChainMaster* master, int slot, const char* label);
  /// Stores `value` in slot `slot` (every slot in use when 0) of every element of the chain.
  static void SetZtrForAllObjects(KyrtfoChainMaster* master, int slot, int64_t value);
  /// Replaces `oldValue` by `newValue` in slot `slot` of every element of the chain; nothing
  /// when both are equal; a slot outside 1 to the slot count is a null report.
  static void ReplaceZtr(KyrtfoChainMaster* master, int slot, int64_t oldValue, int64_t newValue);

  /// The master's check, then every element's check, from the oldest.
  static void CheckAllObjects(KyrtfoChainMaster* master, short level);

  /// DumpClassOnStream on the standard output.
  static void DumpClass(KyrtfoChainMaster* master, short dumpMode, KyrtfoAlgoEltFilter filter,
                        void* data);
  /// Dumps the chain of `master` on `out` as `dumpMode` says: -1 the whole chain on the
  /// standard output (mode 1, nothing on `out`), -2 nothing, -3 the youngest element on the
  /// standard output then the chain on `out`, any other mode the chain on `out` (DumpChain with
  /// the filter). Null master: null report.
  static void DumpClassOnStream(KyrOrxOutput& out, KyrtfoChainMaster* master, short dumpMode,
                                KyrtfoAlgoEltFilter filter, void* data);
  /// Dumps every element of every chain of `context` in increasing order of unique tags.
  static void ChronoDumpClassesOnStream(KyrOrxOutput& out, KyrtfoContext* context,
                                        short dumpMode);

 protected:
  /// An element of `context` (may be null: no tag) in the chain of `master` (may be null: no
  /// chain, number 0), which it joins as its youngest.
  KyrtfoAlgoElt(KyrtfoContext* context, KyrtfoChainMaster* master);
  /// A new element of the source's context and chain, with a new tag and number and the
  /// source's slots.
  KyrtfoAlgoElt(const KyrtfoAlgoElt& other);
  /// Joins the chain of `other` as its youngest with a new number and copies the slots; the
  /// target must be out of any chain. When the target's chain has no youngest element, null
  /// report and no change.
  KyrtfoAlgoElt& operator=(const KyrtfoAlgoElt& other);

 private:
  friend class KyrtfoChainMaster;
  void JoinChain(KyrtfoContext* context, KyrtfoChainMaster* master);
  void CopySlotsInUse(const KyrtfoAlgoElt& other);

  int num_ = 0;
  int utag_ = 0;
  KyrtfoAlgoElt* previous_ = nullptr;
  KyrtfoAlgoElt* next_ = nullptr;
  KyrtfoContext* context_ = nullptr;
  KyrtfoChainMaster* master_ = nullptr;
  int64_t ztr_[3] = {0, 0, 0};
};

/// Writes a rule line, the element's dump (mode 0, not brief) and the rule line again.
KyrOrxOutput& operator<<(KyrOrxOutput& out, KyrtfoAlgoElt& element);
