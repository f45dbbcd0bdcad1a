#pragma once

#include <cstdint>

#include "KyrSubdOccurence.h"

class KyrSubdArrayOccurenceP;

/// The engine occurrence that owns an ordered list of occurrences of the dimension below, its
/// lower-dimension contents (an engine edge keeps its vertices there). Engine edges, faces,
/// skins and volumes derive from it.
///
/// A content is linked either as an ordinary content (flag 0: it records this container with
/// container dimension 1 and sits in the array) or as a lying-on content (flag 1: it already
/// records this container with dimension 1; linking puts it into the array and switches its
/// lying-on state off, unlinking takes it out and switches it back on).
///
/// Invariants: every element is live, has its contained-in-some-contents flag set and names
/// this container; the array is owned by this container alone (freed by the destructor, by
/// compaction when empty, or handed whole to another container of the same dimension).
///
/// Errors: every broken precondition raises the engine internal error 0x2000d; GetOriVsClass
/// raises 0x20001 here.
class KyrSubdUpperDimContainer : public KyrSubdOccurence {
 public:
  /// A container without contents array.
  KyrSubdUpperDimContainer();
  /// Frees the contents array (the contents themselves are not touched: isolation, not
  /// destruction, empties a container).
  ~KyrSubdUpperDimContainer() override;

  /// 0xFFFF01.
  uint32_t GetSubdType() const override;
  /// "KyrSubdUpperDimContainer".
  const char* IsA() const override;
  /// Isolates the occurrence part, then each content in turn: the first content (live, else
  /// 0x2000d) is isolated (which takes it out of this array) and handed to
  /// AddInGlobalGarbageCollectorOrDelete.
  void Isolate() override;

  /// The contents array (may be null).
  KyrSubdArrayOccurenceP* GetLowerDimContents() const override;
  /// Number of contents, 0 without array.
  int GetLowerDimContentsCount() const override;
  /// Links `content` (live, else 0x2000d). A content already held elsewhere is first
  /// unlinked from its container when `lyingOn` is 0 (nothing at all when it is held here);
  /// with `lyingOn` set, or without a live former container, that is 0x2000d. With `lyingOn`
  /// set the content must already name this container with dimension 1, and its lying-on
  /// state becomes FALSE; with 0 its container becomes this one with dimension 1.
  void LinkLowerDimContent(KyrSubdOccurence* content, int lyingOn) override;
  /// Unlinks `content` (live, else 0x2000d) and answers the index it had, -1 when it was not in
  /// the array (accepted only for a content that is lying on something). With `lyingOn` 0 its
  /// container record is cleared; with `lyingOn` set a removed content becomes lying on.
  int UnlinkLowerDimContent(KyrSubdOccurence* content, int lyingOn) override;
  /// Frees the array when it exists and is empty.
  void CompactLowerDimContents() override;
  /// Takes the array of `oldContainer` (live, same dimension, while this container has none;
  /// else 0x2000d); each content is told ChangeContainerOfContent(old, this, 1).
  void NewContainerOfLowerDimContents(KyrSubdOccurence* oldContainer) override;
  /// Sorts the contents with the standard library's quick sort over the element pointers and
  /// `compare`; nothing with fewer than two contents.
  void SortLowerDimContents(int (*compare)(const void*, const void*)) override;
  /// Removes `content` (live) from the existing array without touching its own records;
  /// 0x2000d without array or when it is not there.
  void RemoveLowerContents(KyrSubdOccurence* content) override;
  /// Appends `content` (live) to the existing array without touching its own records; 0x2000d
  /// without array.
  void AddLowerContents(KyrSubdOccurence* content) override;
  /// The occurrence's dump, then (full form only) the line "  _LowerDimContents     :  " with
  /// each content's short dump and " ; ", seven a line, or "AUCUNE".
  void SubdDumpDebug(KyrSubdBoolean inLine) override;
  /// The occurrence's PreDeleteClean.
  void PreDeleteClean() override;

  /// Orientation of the container against its class: raises 0x20001 here (edges, faces and
  /// skins override it).
  virtual KyrSubdBoolean GetOriVsClass();

  /// Exchanges the first and second contents; 0x2000d unless there are exactly two.
  void SwapTwoOfLowerDimContents();

 private:
  KyrSubdArrayOccurenceP* lowerDimContents_ = nullptr;
};
