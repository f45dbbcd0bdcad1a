#include "KyrTopUntrivialBridge.h"

KyrTopUntrivialBridge::~KyrTopUntrivialBridge() = default;
