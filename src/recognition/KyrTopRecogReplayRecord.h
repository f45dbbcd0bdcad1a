#pragma once

// What the replay loaders of the recognition operators read alike: the operator's common
// record with its inputs, and a shell given by its tag.

#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrOrxStream;
class KyrShell;
class KyrTopData;

/// Reads the common record of the recorded operator of `stream` (KyrTopOperator::LoadInOutput):
/// the factory of the objects read, the topological data and the inputs (those copied, then
/// those not copied). False when the stream replays nothing or no factory was read.
bool KyrReadRecogReplayInputs(KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data,
                              KyrListPtrKyrIOrxObject& inputs);

/// Reads the flag "ShellSpecified" and, when it is set, the tag of a shell: the shell of that
/// tag in `factory`, null when none was specified or no shell has the tag.
KyrShell* KyrReadRecogReplayShell(KyrOrxStream& stream, KyrGeoFactory& factory);
