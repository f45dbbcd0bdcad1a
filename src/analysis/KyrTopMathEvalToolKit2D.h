#pragma once

#include "KyrPGMTopMathEvalToolKit2D.h"

/// The exported base of the planar evaluation toolkit: it only sits between the public
/// interface and the implementation (KyrTopMathEvalToolKit2DImpl); every operation stays pure.
class KyrTopMathEvalToolKit2D : public KyrPGMTopMathEvalToolKit2D {
 public:
  KyrTopMathEvalToolKit2D() = default;
  ~KyrTopMathEvalToolKit2D() override = default;
};
