#include "KyrTopOperator.h"

KyrTopOperator::KyrTopOperator(const char* identifier, const KyrTopData& data)
    : KyrOrxOperator(identifier, data.GetSoftwareConfiguration()), topData_(data) {}

KyrTopOperator::~KyrTopOperator() = default;

void KyrTopOperator::GetTopData(KyrTopData& data) const { data = topData_; }

KyrTopOperator* KyrTopOperator::IsTopological() { return this; }
