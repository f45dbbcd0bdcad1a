#pragma once

#include <vector>

class KyrOrxObject;

/// Raw attributes: a few bytes (at most 8) hung on a modeler object under an integer key from
/// KyrGiveUniqueAttributeKey. An object carries at most one raw attribute per key; they live in
/// the object's attribute chain (as attributes named "KyrOrxRawAttribute") and go with it.

/// Puts `size` bytes of `data` (1 to 8; more are cut to 8) on `object` under `key`, replacing
/// the value of an attribute already there. A null object or data is a null report.
void KyrOrxPutRawAttribute(KyrOrxObject* object, int key, const void* data, int size);
/// The bytes of the raw attribute of `object` under `key` (8 bytes, zero beyond the size put);
/// null when there is none or for a null object.
const unsigned char* KyrOrxGetRawAttribute(const KyrOrxObject* object, int key);
/// Removes the raw attribute of `object` under `key`; answers whether there was one.
bool KyrOrxRemoveRawAttribute(KyrOrxObject* object, int key);
/// Appends to `keys` the key of every raw attribute of `object`, in the order they were put.
void KyrOrxGetRawAttributeKeys(const KyrOrxObject* object, std::vector<int>& keys);
