#pragma once

// The operators the tests of the traces run: an advanced extension whose own work
// does nothing, and a topological operator named by the test around it.

#include "KyrAdvancedExtTopOperator.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"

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

}  // namespace kyr_test_trace
