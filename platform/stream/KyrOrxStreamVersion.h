#pragma once

#include "KyrOrxStreamFormatLevels.h"

/// The stream version with which parts are saved by this process. Behaviours whose results
/// must be readable by the savers of older versions ask it before they store data that only
/// newer readers understand (for example the junction status of edges, written from 1009).
/// The value starts at kKyrOrxStreamVersionOfKyrPartSavedDefault.
int KyrOrxStreamVersionOfKyrPartSaved();

/// The stream version of this build: 1013, the version that carries the model-level lying-on
/// and sharpness blocks.
inline constexpr int kKyrOrxStreamVersionOfKyrPartSavedDefault = kKyrOrxStreamLevelModelBlocks;

/// Replaces the saved-part stream version for the rest of the process (a saver that writes for
/// an older version, or a test) and answers the previous value. A value below 1 is refused: it
/// changes nothing and answers -1.
int KyrOrxSetStreamVersionOfKyrPartSaved(int version);

/// The stream version of the model dumps this process saves in its native format: the level
/// that decides which checks may save and load models (the persistency check of a replay runs
/// from 1668 on). The value starts at kKyrOrxStreamVersionOfNOrxSavedDefault. It only gates:
/// the objects themselves are written at KyrOrxStreamVersionOfKyrPartSaved, the level their
/// writers and readers know.
int KyrOrxStreamVersionOfNOrxSaved();

/// The saved-model stream version of this build: 1718, the newest level of the records of
/// models, so that every behaviour gated by a saved-model level is on by default.
inline constexpr int kKyrOrxStreamVersionOfNOrxSavedDefault = kKyrOrxStreamLevelDraftRemoval;

/// Replaces the saved-model stream version for the rest of the process (a test, or a saver that
/// writes for an older version) and answers the previous value. A value below 1 is refused: it
/// changes nothing and answers -1.
int KyrOrxSetStreamVersionOfNOrxSaved(int version);
