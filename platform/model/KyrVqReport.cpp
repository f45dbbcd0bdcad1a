#include "KyrVqReport.h"

std::string KyrVqReport::BuildMessage(int mode) const {
  std::string message = name_;
  if (mode != 1 || values_.empty()) return message;
  message += " : ";
  for (std::size_t k = 0; k < values_.size(); ++k) {
    if (k) message += " ; ";
    message += values_[k];
  }
  return message;
}
