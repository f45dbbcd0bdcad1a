#pragma once

#include "KyrTopOpInError.h"

/// The invalid-internal-data error of the face-editing layer, raised when a record or a table
/// holds data that valid use cannot produce. When `sourceFile` is given, writes to the trace
/// output (KyrOrxOutput::GetErr) the line "<sourceFile>(<line>): TessformOperator Error --
/// Invalid internal data". Answers a new input error of message key "TopOpInAllTopo_ERR_7505" in
/// the catalogue "KyrTopologicalOperators", which the caller throws (KYR_THROW).
KyrTopOpInError KyrtfoCreateInvalidInternalDataError(const char* sourceFile, int line);
