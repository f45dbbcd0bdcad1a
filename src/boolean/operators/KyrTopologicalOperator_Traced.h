#pragma once

// The trace of a failed step, shared by the disconnection clean-up and the cutting dump of the
// topological operator (KyrTopologicalOperator_CleanDisconnect.cpp,
// KyrTopologicalOperator_DumpCutting.cpp).

#include "KyrError.h"
#include "KyrOrxOutput.h"

namespace KyrTopologicalOperatorTrace {

/// Runs `work`; an error of the platform family has its text written on the trace output and
/// goes on.
template <class Work>
void Traced(Work&& work) {
  try {
    work();
  } catch (KyrError& error) {
    KyrOrxOutput::GetOut() << error.GetText() << "\n";
    throw;
  }
}

}  // namespace KyrTopologicalOperatorTrace
