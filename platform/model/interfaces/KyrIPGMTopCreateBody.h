#pragma once

#include "KyrIPGMTopOperator.h"

/// The interface of the creation of a body (identifier "IID_KyrIPGMTopCreateBody").
class KyrIPGMTopCreateBody : public KyrIPGMTopOperator {};
