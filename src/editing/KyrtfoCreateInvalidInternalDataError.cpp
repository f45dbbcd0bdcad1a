/*
 * Builds the error for invalid internal data and first traces the source position if a file name
 * is given.
 */
#include "KyrtfoCreateInvalidInternalDataError.h"

#include "KyrOrxOutput.h"

KyrTopOpInError KyrtfoCreateInvalidInternalDataError(const char* sourceFile, int line) {
  if (sourceFile) {
    KyrOrxOutput::GetErr() << sourceFile << "(" << line
                           << "): TessformOperator Error -- Invalid internal data\n";
  }
  return KyrTopOpInError("TopOpInAllTopo_ERR_7505", "KyrTopologicalOperators");
}
