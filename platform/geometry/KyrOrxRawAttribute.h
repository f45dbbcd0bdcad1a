#pragma once

#include <vector>

#include "KyrOrxAttribute.h"

class KyrOrxObject;

/// A raw attribute: a few bytes hung on a modeler object under an integer key (a key from
/// KyrGiveUniqueAttributeKey). An object carries at most one raw attribute per key; it is named
/// "KyrOrxRawAttribute" in the object's attribute chain and is never cloned.
class KyrOrxRawAttribute : public KyrOrxAttribute {
 public:
  /// An attribute of key `key` holding a copy of the `size` bytes at `data`.
  KyrOrxRawAttribute(int key, const void* data, int size);
  /// The key of the attribute.
  int GetKey() const { return key_; }
  /// Its bytes.
  const std::vector<unsigned char>& GetBytes() const { return bytes_; }

  /// The raw attribute of `key` on `object`, null when there is none (or `object` is null).
  static KyrOrxRawAttribute* Find(const KyrOrxObject* object, int key);
  /// Copies into `out` the first `size` bytes of the raw attribute of `key` on `object` (the
  /// rest of `out` is zeroed when the attribute is shorter). Answers false, `out` untouched,
  /// when there is none.
  static bool Get(const KyrOrxObject* object, int key, void* out, int size);
  /// Puts on `object` a raw attribute of `key` holding the `size` bytes at `data`, replacing the
  /// one it had. A null object is a null report.
  static void Put(KyrOrxObject* object, int key, const void* data, int size);
  /// Removes the raw attribute of `key` from `object`; answers whether there was one.
  static bool Delete(KyrOrxObject* object, int key);

 private:
  int key_;
  std::vector<unsigned char> bytes_;
};
