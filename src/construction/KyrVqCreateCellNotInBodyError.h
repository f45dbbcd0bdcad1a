#pragma once

#include <memory>

#include "KyrTopObInError.h"

class KyrOrxObject;

/// Builds the input error "TopObIntCellNotInBody_ERR_4600" of the catalogue
/// "KyrTopologicalObjects" for a `cell` that does not belong to `body`: its diagnostic
/// parameters are the names of the cell and of the body as KyrVqName writes them in naming mode
/// 3 (short form), its request parameter is `context` (the failing operation, such as
/// "Body::CellNeighbours(...)"; null is the empty text). The caller throws the error.
/// A null cell or body is a null report and answers null.
std::unique_ptr<KyrTopObInError> KyrVqCreateCellNotInBodyError(const KyrOrxObject* cell,
                                                               const KyrOrxObject* body,
                                                               const char* context);
