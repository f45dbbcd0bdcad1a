#pragma once

#include "KyrIPGMTopOperator.h"

/// The interface of the healing of faces (identifier "IID_KyrIPGMTopFaceHealerOperator").
class KyrIPGMTopFaceHealerOperator : public KyrIPGMTopOperator {};
