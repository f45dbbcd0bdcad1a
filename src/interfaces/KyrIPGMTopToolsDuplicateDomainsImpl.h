#pragma once

#include "KyrIPGMTopToolsDuplicateDomains.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopToolsDuplicateDomains.h"

/// The interface object of KyrIPGMTopToolsDuplicateDomains over a KyrTopToolsDuplicateDomains: the
/// operations of the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopToolsDuplicateDomainsImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopToolsDuplicateDomains,
                                       KyrTopToolsDuplicateDomains> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopToolsDuplicateDomainsImpl, KyrIPGMTopToolsDuplicateDomains,
                       KyrTopToolsDuplicateDomains)
};
