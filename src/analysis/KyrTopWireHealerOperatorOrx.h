#pragma once

#include "KyrTopWireHealerOperator.h"

class KyrVqBody;

/// The wire healer's implementation: the body to heal is the implementation of the input body
/// (not owned); the dead-end detection holds 1 or -1.
class KyrTopWireHealerOperatorOrx : public KyrTopWireHealerOperator {
 public:
  static constexpr const char* kOperatorId = "TopWireHealerOperator";

  /// The healer of `body` on `factory`: makes the factory the engine-wide factory. Without
  /// factory, or without body or its implementation, the engine internal error (0x2000d).
  KyrTopWireHealerOperatorOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body);
  /// Forgets the body to heal.
  ~KyrTopWireHealerOperatorOrx() override;

  const char* GetOperatorId() const override { return kOperatorId; }

  void SetDetectDeadEnd(int on) override;
  /// The healing: the engine's wire healer on the body's one wire (which must be frozen) builds
  /// the healed wire in a new body of the factory, completed and made the result. Answers 0. A
  /// body with no or several wires, an unfrozen wire or no healed body: the engine internal
  /// error; on any engine error the new body leaves the factory and the error is thrown again.
  int RunOperator();
  /// The body to heal is the only input, declared with the copy kind.
  void RequireDefinitionOfInputAndOutputObjects() override;

  // Reading for tests.
  KyrVqBody* GetBodyToHeal() const { return _BodyToHeal; }
  int GetDetectDeadEnd() const { return _DetectDeadEnd; }

 private:
  KyrVqBody* _BodyToHeal = nullptr;
  int _DetectDeadEnd = -1;
};
