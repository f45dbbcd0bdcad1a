#pragma once

#include "KyrIPGMTopOperator.h"

/// The interface of the duplication of domains (identifier "IID_KyrIPGMTopToolsDuplicateDomains").
class KyrIPGMTopToolsDuplicateDomains : public KyrIPGMTopOperator {};
