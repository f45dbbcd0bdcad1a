#pragma once

class HashTableAssocList;
class KyrAdaptiveHashTable;

/// Groups faces by the surface they lie on: every face of `faces` (public faces, KyrFace
/// interfaces, in table order) is appended under its surface (the KyrSurface, as key) in
/// `facesBySurface`, after what the list already holds; a face already under its surface is not
/// added again. Entries that are not faces, and faces without surface, are skipped and reported
/// to the null report. Never throws.
void KyrVqSortFacesBySurface(const KyrAdaptiveHashTable& faces, HashTableAssocList& facesBySurface);
