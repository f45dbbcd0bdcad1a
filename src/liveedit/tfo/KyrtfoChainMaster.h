#pragma once

#include <string>

#include "KyrOrxPool.h"
#include "KyrtfoAlgoElt.h"

class KyrOrxObject;

/// The admin of one kind of algorithm element: it owns the doubly linked chain of the kind's
/// elements (from the oldest to the youngest), gives them their numbers, counts them, and holds
/// the locks of the scratch slots in use (0 to 3) and the name of the kind (at most 20
/// characters). The face-editing context keeps one master per kind and deletes them at its end.
class KyrtfoChainMaster {
 public:
  KYR_DECLARE_POOL();
  /// A master with `slotCount` scratch slots in use (0 to 3), the keep-objects mode
  /// `keepObjectsMode` and the kind's name `className` (copied; null: none).
  explicit KyrtfoChainMaster(short slotCount = 3, short keepObjectsMode = 1,
                             const char* className = nullptr);
  /// Does not delete the elements (KyrtfoAlgoElt::DeleteAllObjects does).
  virtual ~KyrtfoChainMaster();
  KyrtfoChainMaster(const KyrtfoChainMaster&) = delete;
  KyrtfoChainMaster& operator=(const KyrtfoChainMaster&) = delete;

  /// Null reports when the chain has no youngest element, a negative last number, a slot
  /// count outside 0 to 3, a youngest element of another master, a lock other than 0 or 1, or
  /// a name longer than 20 characters.
  virtual void CheckValid(short level);

  /// The element numbered `num` (ImplementGetAlgoElt).
  KyrtfoAlgoElt* GetAlgoElt(int num) const { return ImplementGetAlgoElt(num); }
  /// 0 for an empty chain, else the youngest element's number.
  int YoungestNum() const;
  /// 1 added at each construction of an element, 1 taken by RemoveEltFromChain, 0 after
  /// DeleteAllObjects.
  int GetNbElements() const { return count_; }
  /// Writes on `out` the header "KyrtfoAlgoElt(<name>)::DumpClass " (or " #<single>) " when
  /// `single` is given), then the elements numbered above `after` that `filter` accepts (or the
  /// one numbered `single`), each in its brief form, and a closing rule. An element whose dump
  /// raises a platform error is written " objet non dumpable : <number>".
  void DumpChain(KyrOrxOutput& out, int after, short dumpMode, KyrtfoAlgoEltFilter filter,
                 void* data, int single);
  /// The element that `geometry` points to through its attribute under the master's attribute
  /// key; null for a null geometry, an object without that attribute, or an element of another
  /// master (then with a null report).
  KyrtfoAlgoElt* GetAlgoEltAssociatedWith(const KyrOrxObject* geometry) const;
  /// Debugger entry: `text` is "<context address in hexadecimal>,<kind name><number>"; dumps
  /// that element on the standard output. A context whose admin count is outside 11 to 79 is
  /// refused with the line "pb d adressage du contexte".
  static void SearchObj(const char* text);

  KyrtfoAlgoElt* GetYoungest() const { return youngest_; }
  KyrtfoAlgoElt* GetOldest() const { return oldest_; }
  KyrtfoAlgoElt* GetOwningElt() const { return owningElt_; }
  /// The element that owns this chain when chains are nested (shown in names).
  void SetOwningElt(KyrtfoAlgoElt* element) { owningElt_ = element; }
  int GetLastNum() const { return lastNum_; }
  short GetKeepObjectsMode() const { return keepObjectsMode_; }
  void SetKeepObjectsMode(short mode) { keepObjectsMode_ = mode; }
  short GetGlobalDelete() const { return globalDelete_; }
  /// Set to 1 by the context before it deletes every element.
  void SetGlobalDelete(short flag) { globalDelete_ = flag; }
  short GetSlotCount() const { return slotCount_; }
  /// The lock of slot `slot` (1 to 3; 0 outside).
  short GetZtrLock(int slot) const { return slot >= 1 && slot <= 3 ? locks_[slot - 1] : 0; }
  /// The kind's name (empty when none).
  const char* GetClassName() const { return className_.c_str(); }
  int GetAttribKeyForModelObject() const { return attribKey_; }
  void SetAttribKeyForModelObject(int key) { attribKey_ = key; }

 protected:
  /// The element numbered `num`, walking from the oldest (see KyrtfoAlgoElt::GetAlgoElt).
  KyrtfoAlgoElt* ImplementGetAlgoElt(int num) const;

 private:
  friend class KyrtfoAlgoElt;
  KyrtfoAlgoElt* youngest_ = nullptr;
  KyrtfoAlgoElt* oldest_ = nullptr;
  KyrtfoAlgoElt* owningElt_ = nullptr;
  int lastNum_ = 0;
  short keepObjectsMode_ = 1;
  short globalDelete_ = 0;
  short slotCount_ = 3;
  short locks_[3] = {0, 0, 0};
  std::string className_;
  int attribKey_ = 0;
  int count_ = 0;
};
