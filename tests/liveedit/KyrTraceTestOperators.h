#pragma once

// The operators the tests of the traces run: an advanced extension whose own work
// does nothing, and a topological operator named by the test around it; and the capture of
// what a traced run writes.

#include <string>

#include "KyrAdvancedExtTopOperator.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrtfoUtilTrace.h"

class KyrBody;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

namespace kyr_test_trace {

class IdleAdvanced : public KyrAdvancedExtTopOperator {
 public:
  IdleAdvanced(KyrGeoFactory* factory, KyrBody* body, KyrSoftwareConfiguration* configuration)
      : KyrAdvancedExtTopOperator(factory, body, configuration, nullptr) {}
  int RunAdvancedOperator() override { return 0; }
};

class NamedOperator : public KyrTopOperator {
 public:
  NamedOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrAdvancedExtTopOperator* ext,
                const char* id)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, ext, id) {}
};

/// Sends the standard output to strings and switches the run trace on, with the values read
/// once forgotten.
inline void StartTraceCapture() {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrReadOnceHooks::ForgetAll();
  SetTFOTraceRunResult(1);
}

/// The text written since StartTraceCapture; the run trace and the standard output are then as
/// they were before it.
inline std::string EndTraceCapture() {
  std::string text = KyrOrxOutput::GetOut().GetText();
  SetTFOTraceRunResult(0);
  TFOTraceRestoreOrxoutForNoSpam();
  KyrReadOnceHooks::ForgetAll();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return text;
}

}  // namespace kyr_test_trace
