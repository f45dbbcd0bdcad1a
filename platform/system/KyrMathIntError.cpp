#include "KyrMathIntError.h"

#include <utility>

KyrMathIntError::KyrMathIntError(std::string messageId)
    : KyrInternalError(std::move(messageId), "KyrMathematics") {}

KYR_DEFINE_ERROR_CLASS(KyrMathIntError, KyrInternalError)
