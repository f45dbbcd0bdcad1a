#pragma once

#include "KyrTopOpInError.h"

class KyrExtTopOperator;

// The errors of the face-editing layer. Every failure that the layer (and the live-editing and
// persistent-cell code) detects in its own data is thrown as one of these input errors of the
// catalogue "KyrTopologicalOperators". A failing site creates the error with its own source
// file name and line, then throws it (KYR_THROW). The errors are platform values: they are
// answered by value, and a creation never fails.

/// The invalid-internal-data error: a record or a table holds data that valid use cannot
/// produce, an object that must exist is missing, an index is out of range. When `sourceFile`
/// is given, writes on the standard output (KyrOrxOutput::GetOut) the line
/// "<sourceFile>(<line>): TessformOperator Error -- Invalid internal data". Answers an error of
/// message identifier "TopOpInAllTopo_ERR_7505" without error number.
KyrTopOpInError KyrtfoCreateInvalidInternalDataError(const char* sourceFile, int line);

/// The same error, naming the running operator in the trace line: "<sourceFile>(<line>): <id>
/// Error -- Invalid internal data", where <id> is the identifier of `op` (GetOperatorId), or
/// "TessformOperator" when `op` is null or has no identifier.
KyrTopOpInError KyrtfoCreateInternalOperatorError(const char* sourceFile, int line,
                                                  const KyrExtTopOperator* op);

/// The invalid-input-data error: the caller's input cannot be worked on. When `sourceFile` is
/// given, writes "<sourceFile>(<line>): TessformOperator Error -- Invalid input data" on the
/// standard output. Answers an error of error number 5 and message identifier
/// "TopOpInInvalidOperator".
KyrTopOpInError KyrtfoCreateInvalidInputDataError(const char* sourceFile, int line);
