#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "KyrSubdTypes.h"

class KyrBaseUnknown;
class KyrExtClonableAttributes;
class KyrIOrxObject;
class KyrSubdArrayOccurenceP;
class KyrSubdOccurence;
class KyrVqBody;
class KyrVqCell;
class KyrVqSmartBodyDuplicator;
class KyrVqTopology;

/// The bookkeeping of one duplication of model objects and of the engine occurrences that lie
/// on them. While a topology, a body or an engine occurrence is copied, the copying code records
/// which old object became which new one (associations), which lying-on occurrences must follow
/// their cells into the copy, and which attributes must be cloned. When the copying is done,
/// Duplicate copies those occurrences onto the new cells and checks that every association and
/// every link between occurrences was carried over; HandOverClonableAttributes gives the
/// attribute records to the platform's geometric services.
///
/// Made by the model's duplication entries for the time of one duplication and destroyed by
/// them. A manager is inactive when the weak lying-on table of its target body's container holds
/// no entry: nothing lies weakly on anything, so no lying-on occurrence can need carrying.
///
/// Errors: a null entry in its occurrence sets raises the engine internal error 0x2000d; every
/// other inconsistency (missing association, wrong kind, unequal links, a call in the wrong
/// mode) is a null report and the operation goes on.
class KyrVqduplicateManager {
 public:
  /// Kinds of association and of duplication.
  static constexpr int kModelKind = 1;        ///< model objects, duplication of a topology
  static constexpr int kOccurrenceKind = -1;  ///< engine occurrences
  /// Lying-on modes.
  static constexpr int kDuplicateLyingOn = 1;  ///< lying-on occurrences are copied with cells
  static constexpr int kRelinkLyingOn = 2;     ///< they are attached to the new cells as they are

  /// One association: the old object, the new one and the kind (1 model object, -1 engine
  /// occurrence). Two records are equal when their old objects are the same object.
  struct Association {
    const void* oldObject = nullptr;
    const void* newObject = nullptr;
    int kind = kModelKind;
  };

  /// A manager for a duplication into `target` (required: null is a null report), with the
  /// smart duplicator in use (may be null), the `kind` of duplication (1 topology, -1 engine
  /// occurrence), the `source` object served, the `lyingOnMode` (1 or 2) and the `reverse` flag
  /// (1: every association is also recorded new to old). The sets start empty.
  KyrVqduplicateManager(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart, int kind,
                        const void* source, int lyingOnMode, unsigned char reverse);
  /// Clears the manager and forgets its target, smart duplicator and source.
  ~KyrVqduplicateManager();
  /// The lying-on mode of the model's duplication entries: 1 when the debug switch
  /// "KyrLyingOnDup" has a positive value (read once per process, at first call, and only when
  /// the platform's debugging is available), 2 otherwise.
  static int DefaultLyingOnMode();
  KyrVqduplicateManager(const KyrVqduplicateManager&) = delete;
  KyrVqduplicateManager& operator=(const KyrVqduplicateManager&) = delete;

  // Settings.
  KyrVqBody* GetTargetBody() const { return target_; }
  KyrVqSmartBodyDuplicator* GetSmartDuplicator() const { return smart_; }
  int GetKind() const { return kind_; }
  const void* GetSource() const { return source_; }
  int GetLyingOnMode() const { return lyingOnMode_; }
  /// 1 when the manager was made inactive at construction.
  short IsInactive() const { return inactive_; }

  // Associations.
  /// Records that the model object `oldObject` became `newObject`. Nothing unless the
  /// clonable-attributes list exists, or the lying-on mode is 1 and the manager is active. A
  /// null old object records nothing; a null new object, or one equal to the old, is a null
  /// report and is recorded all the same. The first association of an old object wins.
  void AddAssociation(KyrVqTopology* oldObject, KyrVqTopology* newObject);
  /// The same for an engine occurrence (kind -1).
  void AddSubdAssociation(KyrSubdOccurence* oldObject, KyrSubdOccurence* newObject);
  /// The association whose old object is `key`'s, null when there is none. Asked while the
  /// lying-on mode is not 1 and no clonable-attributes list exists: a null report and null.
  const Association* GetAssociated(const Association& key) const;
  /// The association recorded new to old for `key`'s old object taken as a new object, null
  /// when none (only made with the reverse flag).
  const Association* GetReverseAssociated(const Association& key) const;
  /// Number of associations recorded.
  int GetNbAssociations() const;

  // Lying-on occurrences.
  /// An occurrence `occurrence` of lying-on class `lyingOnClass` met on a copied cell whose
  /// copy is `newCell` (required: null is a null report). Mode 1 (an inactive manager is a null
  /// report and the call goes on): an occurrence of class 1 joins the occurrences to duplicate
  /// and the model cell that holds it (its class), when there is one, gets a reference the
  /// manager keeps. Mode 2: the occurrence is attached to `newCell` at once (LinkOccurence).
  void AddOccurrenceOnCell(KyrSubdOccurence* occurrence, KyrSubdBoolean lyingOnClass,
                           KyrVqCell* newCell);
  /// A lying-on occurrence met on a cell that is not copied. Mode 1 only (inactive: a null
  /// report, the call goes on): a non-null occurrence of class 1 joins the linked occurrences,
  /// and the model object it lies on gets a reference the manager keeps.
  void AddLinkedOccurrence(KyrSubdOccurence* occurrence, KyrSubdBoolean lyingOnClass);
  /// Adds `occurrence` to the occurrences to duplicate, once; when it was not there yet it leaves
  /// the linked occurrences. A null occurrence is a null report and nothing; mode other than 1,
  /// an inactive manager, an occurrence that does not belong to lying-on data and, with `check`
  /// non-zero, a class other than 1 are null reports and the call goes on.
  void AddOccurrenceToDuplicate(KyrSubdOccurence* occurrence, short check);
  /// The occurrences to duplicate and the linked occurrences; null until first used.
  const KyrSubdArrayOccurenceP* GetOccurrencesToDuplicate() const { return toDuplicate_; }
  const KyrSubdArrayOccurenceP* GetLinkedOccurrences() const { return linked_; }
  /// Number of objects on which the manager holds a reference.
  int GetNbReferencedObjects() const { return static_cast<int>(referenced_.size()); }

  // Clonable attributes.
  /// Appends a record of the clonable attributes of `copied` to follow onto `copy`, carried by
  /// `owner` (the list is made on first use), then gives the platform's to-do report.
  void AddClonableAttributes(KyrIOrxObject* copied, KyrIOrxObject* copy, KyrIOrxObject* owner);
  /// The records, null until the first one.
  const std::vector<KyrExtClonableAttributes*>* GetClonableAttributes() const { return clonable_; }
  /// Whether work waits for the geometric services (the clonable-attributes list exists).
  bool HasPendingWork() const { return clonable_ != nullptr; }
  /// When the list exists and the platform offers its geometric services to topological
  /// extensions, hands this manager to them.
  void HandOverClonableAttributes();

  // Completion.
  /// Duplicates the recorded lying-on occurrences onto the new cells and checks the result
  /// (see the .cpp), then clears the manager when `clear` is non-zero. Nothing unless the
  /// lying-on mode is 1 and the manager is active; nothing either, not even the clearing, when
  /// no occurrence was recorded. A `kind` other than the manager's is a null report. `target`
  /// is the body that received the duplication.
  void Duplicate(int kind, KyrVqBody* target, short clear);
  /// Deletes both occurrence sets, frees every association and both tables, releases the
  /// referenced objects from the last to the first and deletes the clonable-attribute records.
  void Clear();

 private:
  struct AddressHash {
    std::size_t operator()(const void* p) const { return reinterpret_cast<uintptr_t>(p) / 4; }
  };
  using Table = std::unordered_map<const void*, Association*, AddressHash>;

  bool Records() const;
  void Associate(const void* oldObject, const void* newObject, int kind);
  void Reference(KyrBaseUnknown* object);
  static KyrSubdArrayOccurenceP* MakeSet();
  const Association* Find(const void* oldObject) const;

  Table* associations_ = nullptr;
  Table* reverse_ = nullptr;
  KyrSubdArrayOccurenceP* toDuplicate_ = nullptr;
  KyrSubdArrayOccurenceP* linked_ = nullptr;
  std::vector<KyrBaseUnknown*> referenced_;
  KyrVqBody* target_ = nullptr;
  KyrVqSmartBodyDuplicator* smart_ = nullptr;
  int kind_ = kModelKind;
  const void* source_ = nullptr;
  int lyingOnMode_ = kRelinkLyingOn;
  short inactive_ = 0;
  unsigned char reverseFlag_ = 0;
  std::vector<KyrExtClonableAttributes*>* clonable_ = nullptr;
};
