#pragma once

class KyrSubdArrayOccurenceP;
class KyrSubdBoundingBoxXYZ;

/// A new 3D box (owned by the caller) around the 3D boxes on support of every occurrence of
/// `occurrences`; an empty array gives the empty box. The occurrences keep their own boxes on
/// support. A null array, a null occurrence, an occurrence without box on support or a box
/// without 3D box raises the engine internal error 0x2000d before anything is allocated.
KyrSubdBoundingBoxXYZ* KyrSubdComputeOccurrencesBox(KyrSubdArrayOccurenceP* occurrences);
