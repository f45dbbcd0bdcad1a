#pragma once

#include "KyrIPGMOperator.h"

/// The interface of the trim-by-thickness operator (identifier "IID_KyrIPGMTrimByThick"); the
/// object it handles is a KyrTrimByThick. It offers the operations of every operator; the
/// operator's own operations are not asked for by this library, so none is declared.
class KyrIPGMTrimByThick : public KyrIPGMOperator {};
