#pragma once

#include "KyrTopFaceHealerOperator.h"

class KyrVqBody;

/// The face healer's implementation: the body to heal is the implementation of the input body
/// (not owned).
class KyrTopFaceHealerOperatorOrx : public KyrTopFaceHealerOperator {
 public:
  static constexpr const char* kOperatorId = "TopFaceHealerOperator";

  /// The healer of `body` on `factory`: makes the factory the engine-wide factory. Without
  /// factory, or without body or its implementation, the engine internal error (0x2000d).
  KyrTopFaceHealerOperatorOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body);
  /// Forgets the body to heal.
  ~KyrTopFaceHealerOperatorOrx() override;

  const char* GetOperatorId() const override { return kOperatorId; }

  /// The healing: the engine's boundary healer on the body's one shell (which must be frozen),
  /// its healed shells gathered into a new body of the factory that becomes the result (an
  /// untouched shell of a volume, which cannot take the result's location, by a copy). Answers
  /// the engine healer's answer (1 when a healed copy was built, 0 otherwise). A body with no
  /// or several shells, an unfrozen shell or several healed groups: the engine internal error;
  /// on any engine error the new body leaves the factory and the error is thrown again.
  int RunOperator();
  /// The body to heal is the only input, declared with the copy kind.
  void RequireDefinitionOfInputAndOutputObjects() override;

  /// The body to heal (reading for tests).
  KyrVqBody* GetBodyToHeal() const { return _BodyToHeal; }

 private:
  KyrVqBody* _BodyToHeal = nullptr;
};
