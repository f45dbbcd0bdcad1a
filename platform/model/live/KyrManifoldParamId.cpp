#include "KyrManifoldParamId.h"

KyrManifoldBaseParameter::~KyrManifoldBaseParameter() = default;

KyrManifoldParamId::~KyrManifoldParamId() = default;
