#pragma once

class KyrOrxJournalList;
class KyrSubdArrayFaceP;

/// Brings an array of engine faces up to date through a journal: each face whose model face
/// the journal reports as modified into exactly one other face (a modification item with one
/// first and one last object, both faces) is replaced in place by the engine face of that
/// other face, when it exists and is live. A journal without items changes nothing.
/// Raises the engine internal error 0x2000d for a null argument or a null array element.
void KyrSubdUpdateArrayFromJournal(KyrSubdArrayFaceP* faces, KyrOrxJournalList* journal);
