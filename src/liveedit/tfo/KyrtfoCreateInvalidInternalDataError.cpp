/*
 * Builds the layer's error values and, when a source file name is given, first writes a trace line
 * on the standard output. Nothing is thrown here: the caller throws the value it receives. The
 * first two functions answer the same error and differ only in the operator name traced.
 */
#include "KyrtfoCreateInvalidInternalDataError.h"

#include "KyrExtTopOperator.h"
#include "KyrOrxOutput.h"

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";
constexpr const char* kInternalDataMessage = "TopOpInAllTopo_ERR_7505";

void TraceFailure(const char* sourceFile, int line, const char* operatorName, const char* what) {
  // A null file name drops only the trace; the error is still created.
  if (!sourceFile) return;
  KyrOrxOutput::GetOut() << sourceFile << "(" << line << "): " << operatorName << " Error -- "
                         << what << "\n";
}
}  // namespace

KyrTopOpInError KyrtfoCreateInvalidInternalDataError(const char* sourceFile, int line) {
  TraceFailure(sourceFile, line, "TessformOperator", "Invalid internal data");
  return KyrTopOpInError(kInternalDataMessage, kCatalog);
}

KyrTopOpInError KyrtfoCreateInternalOperatorError(const char* sourceFile, int line,
                                                  const KyrExtTopOperator* op) {
  // A null operator and a null identifier both end in the default name.
  const char* id = op ? op->GetOperatorId() : nullptr;
  TraceFailure(sourceFile, line, id ? id : "TessformOperator", "Invalid internal data");
  return KyrTopOpInError(kInternalDataMessage, kCatalog);
}

KyrTopOpInError KyrtfoCreateInvalidInputDataError(const char* sourceFile, int line) {
  TraceFailure(sourceFile, line, "TessformOperator", "Invalid input data");
  return KyrTopOpInError(5, "TopOpInInvalidOperator", kCatalog);
}
