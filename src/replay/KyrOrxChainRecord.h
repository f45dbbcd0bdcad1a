#pragma once

#include <string>

class KyrBody;
class KyrGeoFactory;
class KyrOrxChain;
class KyrUnicodeString;

// What every topological operator does for the operator chain of its factory: whether a run is
// recorded, the feature name given to its unit, and the chain record file written after it.
// The recording settings are the platform's (KyrOrxChainRecordParams).

/// Whether a run on `factory` at depth `depth` is recorded: recording on (mode not 0), the depth
/// the one to record. Makes sure the factory has a current chain: the current one when it is
/// the factory's (or belongs to none yet), else the first active chain of the factory, else a
/// new chain (KyrCreateOrxChain); false when none can be had.
bool KyrOrxChainRecordCondition(KyrGeoFactory* factory, int depth);

/// The feature name of the run: the debug switch "Nox_LOG_NAME" and the current scenario name
/// (cut to 255 bytes) joined by "_" when both are set and differ, either alone, else "Arbor".
/// The answer stays valid until the next call.
const char* KyrOrxChainFeatureName();

/// The chain record file of `chain`: the record directory, '/', the record name, the chain's
/// position among the active chains (nothing when not active) and ".KyrOrxChain". Empty
/// without chain or without a record directory (no default directory is taken); a directory
/// that does not exist is created (a failure is ignored).
std::string KyrOrxChainRecordFileName(KyrOrxChain* chain);

/// Writes the record file of `chain` in mode 2 through the writer "KyrWriteOrxChainRecord" of
/// "KyrTopologicalOperators". 0 when the writer answered 1; 0x80004005 in another mode, without
/// chain, without file name, without writer or when the writer failed.
long KyrOrxWriteChainRecord(KyrOrxChain* chain);

/// The file name built by the last KyrOrxWriteChainRecord ("" before).
const char* KyrOrxLastChainRecordFileName();

/// The type of the "KyrWriteOrxChainRecord" entry: answers 1 when the file was written.
using KyrWriteOrxChainRecordFunction = int (*)(KyrOrxChain* chain, const char* fileName);

/// The name of a body through the platform's object-name service.
void KyrBodyGetName(KyrBody* body, KyrUnicodeString& name);
void KyrBodyPutName(KyrBody* body, const KyrUnicodeString& name);
void KyrBodyRemoveName(KyrBody* body);
/// The same service under the names the boolean's traces, the readers of bodies and the debug
/// naming of bodies call it by.
void KyrPGMBodyGetName(KyrBody* body, KyrUnicodeString& name);
void KyrPGMBodyPutName(KyrBody* body, const KyrUnicodeString& name);
