#pragma once

// The journal and factory side of the removal of a volume from a result, shared by the removals
// of a trimmed body and of a selection (KyrSubdBooleanOperators_BodyTrim.cpp and
// KyrSubdBooleanOperators_Selection.cpp).

#include <functional>

#include "KyrSubdTypes.h"

class KyrCell;
class KyrOrxJournalList;
class KyrSubdOccurence;
class KyrSubdParameters;
class KyrVqFace;
class KyrVqShell;
class KyrVqVolume;

namespace KyrSubdBooleanVolumeRemoval {

/// Takes the composites off the engine volume `volume` and answers its model volume (none is the
/// engine's internal error 0x20006); `modifiable` is what the volume answered before.
KyrVqVolume* DetachModelVolume(KyrSubdOccurence* volume, KyrSubdBoolean& modifiable);

/// Reports `cell` deleted in `journal` (both required).
void ReportDeleted(KyrOrxJournalList* journal, KyrCell* cell);

/// Whether the face `face` of the shell `shell` is kept by another shell as well: it is used
/// twice, its upward links are owned, and its engine face lies in another shell too. A dead
/// engine face is the engine's internal error.
bool IsSharedWithAnotherShell(KyrVqFace* face, KyrVqShell* shell);

/// Takes the modifiable volume `model` out of its factory (nothing when it has none). With a
/// journal and no other use of the volume, each face of its shells that no other shell keeps is
/// reported deleted first, after `beforeReport` (may be empty) has run on it; a cell of a shell
/// that is not a face is the engine's internal error.
void RemoveModifiableVolume(KyrVqVolume* model, KyrOrxJournalList* journal,
                            const std::function<void(KyrVqFace*)>& beforeReport);

/// Removes the engine volume `volume` from a result under the session parameters: its
/// composites go first (DetachModelVolume). A frozen volume stays, and with a journal each of
/// its faces for which `frozenFaceGone` answers true is reported deleted; a modifiable one is
/// removed by RemoveModifiableVolume, with `beforeReport` (may be empty) given the session
/// parameters and the face. A volume that answers neither is the engine's internal error
/// 0x20006.
void RemoveVolumeFromResult(
    KyrSubdOccurence* volume, const std::function<bool(KyrCell*)>& frozenFaceGone,
    const std::function<void(KyrSubdParameters*, KyrVqFace*)>& beforeReport);

}  // namespace KyrSubdBooleanVolumeRemoval
