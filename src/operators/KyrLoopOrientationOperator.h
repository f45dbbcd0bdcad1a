#pragma once

class KyrLoop;
class KyrSoftwareConfiguration;

/// Tells whether a finished loop runs in the sense its location needs: GetOrientation answers
/// +1 or -1, the loop's turning sense on its surface taken against its inversion mark. The face
/// and skin builders ask it after every loop they fill and invert the loops that disagree with
/// their location (1 outer, -1 inner). Made by CreateLoopOrientationOperator; the caller deletes
/// it.
class KyrLoopOrientationOperator {
 public:
  KyrLoopOrientationOperator() = default;
  KyrLoopOrientationOperator(const KyrLoopOrientationOperator&) = default;
  KyrLoopOrientationOperator& operator=(const KyrLoopOrientationOperator&) = default;
  virtual ~KyrLoopOrientationOperator() = default;

  /// +1 or -1 (see the class comment).
  virtual short GetOrientation() = 0;
};

/// The operator of `loop`, computing with `configuration` (may be null); owned by the caller.
KyrLoopOrientationOperator* CreateLoopOrientationOperator(KyrSoftwareConfiguration* configuration,
                                                          KyrLoop* loop);

/// The operator that CreateLoopOrientationOperator makes.
class KyrLoopOrientationOperatorImpl : public KyrLoopOrientationOperator {
 public:
  KyrLoopOrientationOperatorImpl(KyrSoftwareConfiguration* configuration, KyrLoop* loop)
      : loop_(loop), configuration_(configuration) {}

  /// A null loop is a null report and +1. Otherwise the loop's turning sense by geometry
  /// (KyrVqLoop::MathematicalCalculateOrientation): undetermined raises the engine's internal
  /// error, -1 gives -1, anything else +1; unless the loop is located 2 (full), the sign is
  /// flipped when the loop is marked inverted in its face.
  short GetOrientation() override;

 private:
  KyrLoop* loop_;
  KyrSoftwareConfiguration* configuration_;
};
