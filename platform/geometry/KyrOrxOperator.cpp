/*
 * Holds an operator's identifier and one counted reference to its configuration, taken on
 * construction and released on destruction.
 */
#include "KyrOrxOperator.h"

#include "KyrSoftwareConfiguration.h"

KyrOrxOperator::KyrOrxOperator(const char* identifier, KyrSoftwareConfiguration* configuration)
    : hasIdentifier_(identifier != nullptr),
      identifier_(identifier ? identifier : ""),
      configuration_(configuration) {
  if (configuration_) configuration_->AddRef();
}

KyrOrxOperator::~KyrOrxOperator() {
  if (configuration_) configuration_->Release();
}

// The flag tells a null identifier from an empty one, since both are stored as an empty string.
const char* KyrOrxOperator::GetOperatorId() const {
  return hasIdentifier_ ? identifier_.c_str() : nullptr;
}

KyrTopOperator* KyrOrxOperator::IsTopological() { return nullptr; }
