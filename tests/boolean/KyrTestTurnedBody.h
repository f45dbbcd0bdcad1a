#pragma once

// Turns a body in place about an axis, as a caller moves a body: the transformation manager in
// move mode over the body's interface.

#include "KyrBody.h"
#include "KyrIOrxObject.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrTransfoManager.h"

namespace KyrTestTurnedBody {

// Turns `body` by `angle` (radians) about the line through `origin` along `axis`.
inline void TurnInPlace(KyrBody* body, const KyrMathPoint& origin, const KyrMathVector& axis,
                        double angle) {
  KyrTransfoManager move(KyrMathTransformation::Rotation(origin, KyrMathDirection(axis), angle),
                         nullptr, KyrTransfoManager::kMoveType, nullptr);
  move.Add(static_cast<KyrIOrxObject*>(body));
  move.Run();
}

}  // namespace KyrTestTurnedBody
