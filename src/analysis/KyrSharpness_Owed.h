#pragma once

// Members of other homes that the face propagation calls and that are not in this tree yet:
// each forwards, once its home holds it, to the member it names.

class KyrCell;
class KyrSurface;

/// Whether `cell` carries the imprint mark (KyrTopImprintCellManager::IsImprintCell of the
/// journal services); not in this tree yet (0x20001).
bool KyrSharpnessIsImprintCell(KyrCell* cell);
/// Whether project `project` of the face-editing project pilot is active (GetTFOProjectStatus
/// of the face-editing framework).
bool KyrSharpnessTFOProjectStatus(int project);
/// Whether the related surfaces of `surface` and `reference` (the surface each is made on,
/// GetUnderlyingSurface) rule the face out: one missing, or a plane (type 0x6090004).
bool KyrSharpnessRelatedSurfacesDisqualify(KyrSurface* surface, KyrSurface* reference);
