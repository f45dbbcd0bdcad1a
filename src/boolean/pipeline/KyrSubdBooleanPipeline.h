#pragma once

#include "KyrListTypes.h"

class KyrBooleanFaceEqualityManager;
class KyrIntersectFilteringTools;
class KyrOrxJournalList;
class KyrSubdMultiVolume;
class KyrTopologicalOperator;
class KyrVqBody;

/// Prepares the operands of a volume boolean for the engine: activates the two bodies when each
/// list holds exactly one (the first may then be replaced in `first` by a prepared duplicate),
/// makes `out1` and `out2` (two new multi-volumes carrying VolumeBooleanRunning) and fills them
/// with the bodies of `first` and `second`, or, when the activation kept the operands' shared
/// objects in `*holder`, with the working domains of that face equality manager. `result` is the
/// body the run builds; `tools` (may be null) give the attribute key of the filtering tools and
/// `positionKey` the key of face-versus-volume positions. Answers the caller's first body when
/// it was replaced by a prepared copy (the caller puts it back at the end), else null.
/// A null body in one-body lists, a multi-volume that cannot be made or a manager without working
/// body raise the engine internal error 0x2000d.
KyrBody* KyrSubdTrimFillMultiVolumes(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second,
                                     KyrSubdMultiVolume*& out1, KyrSubdMultiVolume*& out2,
                                     KyrVqBody* result, KyrTopologicalOperator* op,
                                     KyrOrxJournalList* journal, KyrIntersectFilteringTools* tools,
                                     int positionKey, KyrBooleanFaceEqualityManager** holder);

/// Test hook of the volume boolean pipeline. When set, it is called at fixed points of a run
/// with the number of the point: 0 once the operand multi-volumes are filled (before the
/// stages), then 1 to 5 before each of the five engine stages (intersection and duplication,
/// mutual disconnection, mutual positioning, scar analysis, classification), 6 before the
/// result build and 7 inside it, once the result's cells stand, before their simplification.
/// A hook that throws makes the run fail there, which lets a test check the failure road at
/// each point. Process-wide, not guarded; a test sets it back to null.
using KyrSubdPipelineHook = void (*)(int point);
/// Sets the hook (null: none) and answers the former one.
KyrSubdPipelineHook KyrSubdSetPipelineHook(KyrSubdPipelineHook hook);
/// Calls the hook, when one is set, with `point`.
void KyrSubdCallPipelineHook(int point);
