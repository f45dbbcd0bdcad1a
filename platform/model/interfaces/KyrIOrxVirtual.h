#pragma once

#include "KyrOrxVirtualItf.h"

/// The root of the first family of exported interfaces over objects that are not operators:
/// the slots of every interface object and nothing more (identifier "IID_KyrIOrxVirtual").
class KyrIOrxVirtual : public KyrOrxVirtualItf {};
