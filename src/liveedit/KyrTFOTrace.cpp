#include "KyrTFOTrace.h"

#include "KyrOrxOutput.h"

KyrOrxOutput* GetTFOTraceOuput(int /*level*/, int /*traceOperator*/) { return nullptr; }

void TFOTraceLevelN(int level, int traceOperator, const char* text) {
  if (KyrOrxOutput* out = GetTFOTraceOuput(level, traceOperator)) *out << text;
}
