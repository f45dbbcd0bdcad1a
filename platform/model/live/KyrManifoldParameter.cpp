#include "KyrManifoldParameter.h"

KyrManifoldParameter::~KyrManifoldParameter() = default;
