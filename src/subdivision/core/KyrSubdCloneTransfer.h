#pragma once

class KyrCloneManager;
class KyrOrxContainer;
class KyrOrxDbgPoseSur;
class KyrSubdArrayOccurenceP;

/// Engine data that follows a model onto its transformed copy: each engine object of `objects`
/// makes or finds its counterpart on the copy (its Clone operation) through a map from source
/// occurrences to cloned occurrences, built from what `cloner` copied. Nothing happens without
/// cloner or with an empty list. The map walk stops at the first object without container.
void KyrSubdTransferEngineDataToClones(KyrCloneManager* cloner, KyrSubdArrayOccurenceP* objects);

/// Compares the lying-on debug records of `source` and of its copy `copy`: writes "LyingOn Info
/// Treatment", then reports every record without counterpart. Answers 0 when every record has
/// its counterpart, 0x80004005 otherwise.
unsigned int KyrSubdCheckLyingOnTransfer(KyrOrxContainer* source, KyrOrxContainer* copy,
                                         KyrCloneManager* cloner);

/// Writes one lying-on record to the trace output: " LyingOn Info transfer for " and its
/// from-cell, " support " and its to-cell, " with " and its geometry, " on context " and its
/// context, each as its type name, "_" and its tag.
void KyrSubdDumpLyingOnInfo(KyrOrxDbgPoseSur* record);
