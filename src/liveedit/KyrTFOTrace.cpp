#include "KyrTFOTrace.h"

#include "KyrOrxOutput.h"

KyrOrxOutput* GetTFOTraceOuput(int /*level*/, int /*traceOperator*/) { return nullptr; }

void TFOTraceLevelN(int level, int traceOperator, const char* text) {
  if (KyrOrxOutput* out = GetTFOTraceOuput(level, traceOperator)) *out << text;
}

// The first interruption of a traced run is told apart once the run report follows the run
// (its following arms the first-interruption flag); without a following every message is the
// plain one.
void TFOTraceInterruptMessage() { TFOTraceLevelN(1, 79, "InterruptionRequest TRUE\n"); }

std::string GetTFOTmpAddressForDebug() { return std::string("E") + ":\\tmp"; }
