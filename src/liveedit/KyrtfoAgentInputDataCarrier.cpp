#include "KyrtfoAgentInputDataCarrier.h"

KYR_DEFINE_POOL(KyrtfoAgentInputDataCarrier, kyrorxPoolTEMP, 4)

KyrtfoAgentInputDataCarrier::~KyrtfoAgentInputDataCarrier() { operator_ = nullptr; }
