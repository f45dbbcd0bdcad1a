/*
 * Keeps one counted reference on the configuration for each tool: construction adds it, assignment
 * trades it and destruction gives it back, a null configuration being skipped.
 */
#include "KyrChamferTool.h"

#include "KyrSoftwareConfiguration.h"

KyrChamferTool::KyrChamferTool(KyrSoftwareConfiguration* configuration, double first, double second,
                               int type)
    : configuration_(configuration), first_(first), second_(second), type_(type) {
  if (configuration_) configuration_->AddRef();
}

// Delegates, so that the copy takes a reference of its own for its destructor to release.
KyrChamferTool::KyrChamferTool(const KyrChamferTool& other)
    : KyrChamferTool(other.configuration_, other.first_, other.second_, other.type_) {}

KyrChamferTool& KyrChamferTool::operator=(const KyrChamferTool& other) {
  if (this == &other) return *this;
  if (other.configuration_) other.configuration_->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = other.configuration_;
  first_ = other.first_;
  second_ = other.second_;
  type_ = other.type_;
  return *this;
}

KyrChamferTool::~KyrChamferTool() {
  if (configuration_) configuration_->Release();
}
