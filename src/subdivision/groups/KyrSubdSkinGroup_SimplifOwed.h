#pragma once

// Owed by another step, stubbed here: what the simplification of a skin group's shell asks of
// the face equality manager and of the imprint cell tracking, which the boolean's later steps
// build. Each function names the member it stands for and raises the not-yet-built error with
// that name until the member exists.

class KyrBooleanFaceEqualityManager;
class KyrCellHashTable;
class KyrSubdArrayVqEdgeP;
class KyrVqShell;

namespace KyrSubdSkinGroupSimplifOwed {

/// KyrTopImprintCellServices::IsImprint_ForceImprintSimplification.
bool IsForceImprintSimplification();
}  // namespace KyrSubdSkinGroupSimplifOwed
