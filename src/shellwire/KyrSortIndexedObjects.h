#pragma once

class KyrOrxObject;

/// One entry of KyrSortIndexedObjects: a signed index and the object it goes with.
struct KyrIndexedObject {
  /// The index.
  int index = 0;
  /// The object (never null in a sorted array).
  KyrOrxObject* object = nullptr;
};

/// Sorts the `count` pairs of `pairs` in place: objects of different persistent tags
/// (compared as unsigned 32-bit values) come in decreasing order of tag; pairs of equal tags in
/// decreasing order of index; pairs equal in both keep no particular order. Nothing for a
/// `count` below 2 or a null array; a pair without object is a null report and sorts as tag 0.
void KyrSortIndexedObjects(int count, KyrIndexedObject* pairs);
