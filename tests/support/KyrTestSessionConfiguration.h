#pragma once
// A software configuration given to the running subdivision session for the scope of a test
// block: checks that run the platform's curve checker need one. The session's parameters get
// it back to none on leaving the scope, and the configuration is released.

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"

namespace KyrTestModel {

class SessionConfiguration {
 public:
  explicit SessionConfiguration(KyrSubdParameters* parameters)
      : parameters_(parameters), configuration_(new KyrSoftwareConfiguration()) {
    parameters_->_SoftwareConfiguration = configuration_;
  }
  ~SessionConfiguration() {
    parameters_->_SoftwareConfiguration = nullptr;
    configuration_->Release();
  }
  SessionConfiguration(const SessionConfiguration&) = delete;
  SessionConfiguration& operator=(const SessionConfiguration&) = delete;

 private:
  KyrSubdParameters* parameters_;
  KyrSoftwareConfiguration* configuration_;
};

}  // namespace KyrTestModel
