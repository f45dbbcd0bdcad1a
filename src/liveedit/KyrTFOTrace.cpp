#include "KyrTFOTrace.h"

#include "KyrAdvancedExtTopOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxOperator.h"

KyrOrxOutput* GetTFOTraceOuput(int /*level*/, int /*traceOperator*/) { return nullptr; }

void TFOTraceLevelN(int level, int traceOperator, const char* text) {
  if (KyrOrxOutput* out = GetTFOTraceOuput(level, traceOperator)) *out << text;
}

// The first interruption of a traced run is told apart once the run report follows the run
// (its following arms the first-interruption flag); without a following every message is the
// plain one.
void TFOTraceInterruptMessage() { TFOTraceLevelN(1, 79, "InterruptionRequest TRUE\n"); }

std::string GetTFOTmpAddressForDebug() { return std::string("E") + ":\\tmp"; }

namespace {
// The outermost operator whose run is followed (process-wide, as the face-editing traces).
const KyrOrxOperator* firstOperator = nullptr;
}  // namespace

void TFOTraceFollowRunOfFirstOperator(const KyrAdvancedExtTopOperator* extension, unsigned char) {
  const KyrOrxOperator* op = extension ? extension->GetOperator() : nullptr;
  if (!op) return;
  if (!firstOperator)
    firstOperator = op;
  else if (firstOperator == op)
    firstOperator = nullptr;
}

unsigned char TFOTraceIsFirstOperator(const KyrAdvancedExtTopOperator* extension) {
  if (!extension) return firstOperator ? 0 : 1;
  const KyrOrxOperator* op = extension->GetOperator();
  return op && op == firstOperator ? 1 : 0;
}
