#pragma once

#include <cstdint>

class KyrOrxHashTable;
class KyrOrxObject;
class KyrOrxStreamImpl;
class KyrOrxOutput;

/// A stored sharpness result for the junction of two objects bounded by a main object: on an
/// edge, the junction of its two faces, keyed by the edge's p-curves on them; on a vertex, the
/// junction of two of its edges. The record holds the declared continuity and the angular
/// tolerance (radians) it stands for, and is chained in three lists: its main object's list and
/// the list of each bounded object (once when both bounded objects are the same object).
///
/// Pairs are ordered: bounded object 1 first. A missing bounded object 2 stands for bounded
/// object 1.
class KyrOrxSharpnessData {
 public:
  KyrOrxSharpnessData(KyrOrxObject* main, KyrOrxObject* bounded1, KyrOrxObject* bounded2,
                      short continuity, double angle);
  virtual ~KyrOrxSharpnessData() = default;

  virtual const char* IsA() const { return "KyrOrxSharpnessData"; }
  /// Whether the bounded objects are edges of the model (vertex records), which keep their own
  /// bounded lists; otherwise they are p-curves, whose lists live in a process-wide table.
  virtual bool BoundedAreEdges() const { return false; }
  virtual int GetStaticMemoryBytes() const { return static_cast<int>(sizeof(*this)); }
  virtual int GetDynamicMemoryBytes() const { return 0; }
  /// The estimated memory of the main list from this record on: the static and dynamic bytes of
  /// every record that follows by next-of-main, this one included.
  int GetEstimatedMemoryBytesForMainOrxObject() const;
  /// Writes the record's fields, one a line.
  virtual void Dump(KyrOrxOutput& out, int flag) const;
  /// Whether `other` stands for the same junction: same class, same main object and the same
  /// pair of bounded objects in either order (edge records: with the same sides code too).
  virtual bool IsSameContext(const KyrOrxSharpnessData& other) const;
  /// Whether the record stands for the ordered pair (`object1`, `object2`) (`ordered` 0: in
  /// either order) with sides code `sides` (vertex records have none).
  virtual bool IsEquivalentBoundingContext(const KyrOrxObject* object1, const KyrOrxObject* object2,
                                           unsigned char ordered, short sides) const;

  /// The next record in the bounded list of `object` (null when `object` is not bounded here).
  KyrOrxSharpnessData* NextForBoundedOrxObject(const KyrOrxObject* object) const;
  /// The number of records of the bounded list of `object` from this record on.
  int CountForBoundedOrxObject(const KyrOrxObject* object) const;
  /// Deletes every record that follows this one in its main list, unlinking each from its
  /// bounded objects; this record (the head) stays, its next-of-main cleared.
  void DeleteForMainOrxObject();
  /// Deletes every record that follows this one in the bounded list of `object`, unlinking each
  /// from its main object and its other bounded object; this record stays.
  void DeleteForBoundedOrxObject(const KyrOrxObject* object);
  /// Deletes the records after this one in its main list that name `object` as a bounded
  /// object, unlinking each from its bounded objects; this record stays.
  void DeleteWithBoundedOrxObjectForMainOrxObject(const KyrOrxObject* object);
  /// Deletes a chain of detached copies linked by next-of-main, starting at `first`.
  static void KyrDeleteSharpnessDataForMainOrxObject(KyrOrxSharpnessData* first);

  /// When set, frozen cells refuse new records.
  static bool _NoStoreOnFrozenTopology;

  KyrOrxObject* mainObject = nullptr;
  KyrOrxObject* bounded1 = nullptr;
  KyrOrxObject* bounded2 = nullptr;
  double angle = 0.0;
  short continuity = 0;
  KyrOrxSharpnessData* nextOfMain = nullptr;
  KyrOrxSharpnessData* nextForBounded1 = nullptr;
  KyrOrxSharpnessData* nextForBounded2 = nullptr;

  /// Bounded object 2, or bounded object 1 when it is missing.
  KyrOrxObject* Second() const { return bounded2 ? bounded2 : bounded1; }
};

/// The record of an edge: adds the convexity of the pair in its stored order and the sides
/// code (0 none; 1 or 2, the relative configuration of the two supports).
class KyrOrxSharpnessDataEdge : public KyrOrxSharpnessData {
 public:
  KyrOrxSharpnessDataEdge(KyrOrxObject* main, KyrOrxObject* bounded1, KyrOrxObject* bounded2,
                          short continuity, short convexity, double angle, short sides);
  /// Copies every field, the chaining included.
  KyrOrxSharpnessDataEdge(const KyrOrxSharpnessDataEdge& other) = default;
  const char* IsA() const override { return "KyrOrxSharpnessDataEdge"; }
  int GetStaticMemoryBytes() const override { return static_cast<int>(sizeof(*this)); }
  void Dump(KyrOrxOutput& out, int flag) const override;
  bool IsSameContext(const KyrOrxSharpnessData& other) const override;
  bool IsEquivalentBoundingContext(const KyrOrxObject* object1, const KyrOrxObject* object2,
                                   unsigned char ordered, short sides) const override;

  short convexity = 0;
  short sides = 0;
};

/// The record of a vertex: adds the mark of a record cloned in the current clone run.
class KyrOrxSharpnessDataVertex : public KyrOrxSharpnessData {
 public:
  KyrOrxSharpnessDataVertex(KyrOrxObject* main, KyrOrxObject* bounded1, KyrOrxObject* bounded2,
                            short continuity, double angle);
  const char* IsA() const override { return "KyrOrxSharpnessDataVertex"; }
  bool BoundedAreEdges() const override { return true; }
  int GetStaticMemoryBytes() const override { return static_cast<int>(sizeof(*this)); }

  unsigned char cloned = 0;
};

/// The bounded list of an object that keeps none of its own (a p-curve): the head of the
/// records naming it, null when none.
KyrOrxSharpnessData* KyrVqSharpnessBoundedHead(const KyrOrxObject* object);
/// Adds `record` at the head of the bounded list of `object` (a p-curve); nothing when it is
/// already the head or `object` is neither of its bounded objects.
void KyrVqSharpnessLinkAsBounded(KyrOrxObject* object, KyrOrxSharpnessData* record);
/// Takes `record` out of the bounded list of `object` (a p-curve).
void KyrVqSharpnessUnlinkAsBounded(KyrOrxObject* object, KyrOrxSharpnessData* record);

/// Links and unlinks through the object's own lists: an edge keeps its bounded list, a vertex
/// or an edge its main list; any other object (a p-curve) the process-wide bounded table.
void KyrVqSharpnessLinkBounded(KyrOrxObject* object, KyrOrxSharpnessData* record);
void KyrVqSharpnessUnlinkBounded(KyrOrxObject* object, KyrOrxSharpnessData* record);
void KyrVqSharpnessUnlinkMain(KyrOrxObject* object, KyrOrxSharpnessData* record);
/// The main-list operations of a cell whose list starts at `head`: linking `record` at the head
/// (the first record of the same context is unlinked everywhere and deleted; a null record is a
/// null report; the head again, or a record of another main object than `cell`, raises
/// 0x20010), unlinking it, and deleting the whole list.
void KyrVqSharpnessLinkMainList(KyrOrxSharpnessData*& head, const KyrOrxObject* cell,
                                KyrOrxSharpnessData* record);
/// Tells a cell that records its changes (its dynamic object asks for difference tracking) that
/// its sharpness records changed, so that an incremental save writes them again.
void KyrVqSharpnessNoteChange(const KyrOrxObject* cell);
void KyrVqSharpnessUnlinkMainList(KyrOrxSharpnessData*& head, KyrOrxSharpnessData* record);
void KyrVqSharpnessDeleteMainList(KyrOrxSharpnessData*& head);
/// Deletes, from the main list that starts at `head`, every record naming `bounded` as one of
/// its two bounded objects (a null `bounded` is a null report).
void KyrVqSharpnessDeleteWithBounded(KyrOrxSharpnessData*& head, KyrOrxObject* bounded);
/// Writes the main list that starts at `head`: with `flag`, first the count of records whose
/// bounded objects are not being removed ("^^^This <owner> has N sharpness data."), then each
/// record under its context number.
void KyrVqSharpnessDumpMainList(const KyrOrxSharpnessData* head, KyrOrxOutput& out, int flag,
                                const char* owner);
/// Deletes the main list that starts at `head` when the whole factory goes: p-curve lists are
/// left by their table entries only, and no other object is touched (it may be gone already).
void KyrVqSharpnessDeleteWithFactory(KyrOrxSharpnessData* head);
/// Takes `record` out of the lists of its main object and of its bounded objects.
void KyrVqSharpnessUnlinkEverywhere(KyrOrxSharpnessData* record);

/// The tag under which the stream writes `object`: the tag the stream gives it (objects of
/// several factories that share a tag are renumbered), else its own tag.
uint32_t KyrVqSharpnessStreamTag(const KyrOrxStreamImpl& impl, const KyrOrxObject* object);

// Stream helpers of the records' lists (KyrVqEdge_Stream.cpp).
class KyrOrxSharpnessData;
/// Whether the stream writes `record`: its bounded object 1 is present and written by the stream,
/// and its bounded object 2 absent or written.
bool KyrVqSharpnessQualifiesForStream(const KyrOrxStreamImpl& impl,
                                      const KyrOrxSharpnessData& record);
/// The number of records of the main list from `head` that the stream writes.
uint32_t KyrVqSharpnessCountForStream(const KyrOrxStreamImpl& impl,
                                      const KyrOrxSharpnessData* head);
/// The key of the record about to be read (its stream position) into `key`; whether a reading
/// outside a transaction finds it among those `table` holds.
bool KyrVqSharpnessSeenInTransaction(KyrOrxStreamImpl& impl, KyrOrxHashTable** table,
                                     unsigned char transaction, void*& key);
/// In a transaction, keeps `key` in `table` (made with 16 buckets when missing); false after a
/// null report for a missing table.
bool KyrVqSharpnessRememberInTransaction(KyrOrxHashTable** table, unsigned char transaction,
                                         void* key);
