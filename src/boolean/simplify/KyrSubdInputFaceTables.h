#pragma once

#include <memory>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;

namespace KyrSubdBooleanOperators {

/// The faces of each input body of a boolean, one table per input (index 1 to the count of
/// inputs, index 0 and an input with no engine body null). The simplification after the boolean
/// makes them once and both the completion of the journal faces and the choice of the cells to
/// simplify read them: nothing between the two changes an input body.
using InputFaceTables = std::vector<std::unique_ptr<KyrCellHashTable>>;

/// The face tables of `inputs`.
InputFaceTables MakeInputFaceTables(const KyrListPtrKyrBody& inputs);

/// `GetCellsToSimplify` reading the given face tables of `inputs` (made by MakeInputFaceTables
/// on the same list) instead of making its own.
KyrCellHashTable* GetCellsToSimplify(KyrSoftwareConfiguration* configuration, KyrBody* result,
                                     KyrCellHashTable* candidates, const KyrListPtrKyrBody& inputs,
                                     KyrOrxJournalList* journal,
                                     const InputFaceTables& inputFaces);

}  // namespace KyrSubdBooleanOperators
