#pragma once

#include "KyrOrxVirtualItf.h"

/// The root of the current family of exported interfaces over objects that are not operators:
/// the slots of every interface object and nothing more (identifier "IID_KyrIPGMVirtual").
class KyrIPGMVirtual : public KyrOrxVirtualItf {};
