#pragma once

/// What an evaluation of a curve at a parameter is asked to give: its point, its first
/// derivative, its second derivative, or any set of them. A command is a set of these three
/// requests; the named commands are the ones the evaluations use:
/// - EvalPoint: the point only;
/// - EvalFirstDerivative: the first derivative only;
/// - EvalSecondDerivative: the second derivative only;
/// - EvalUpToFirstDerivative: the point and the first derivative;
/// - EvalUpToSecondDerivative: the point and both derivatives.
/// Commands combine with `|`. The default command asks for nothing.
class KyrCrvEvalCommand {
 public:
  /// The request bits of GetMask().
  static constexpr unsigned kPoint = 0x1;
  static constexpr unsigned kFirstDerivative = 0x2;
  static constexpr unsigned kSecondDerivative = 0x4;

  static const KyrCrvEvalCommand EvalPoint;
  static const KyrCrvEvalCommand EvalFirstDerivative;
  static const KyrCrvEvalCommand EvalSecondDerivative;
  static const KyrCrvEvalCommand EvalUpToFirstDerivative;
  static const KyrCrvEvalCommand EvalUpToSecondDerivative;

  /// The command that asks for nothing.
  constexpr KyrCrvEvalCommand() = default;
  /// The command of the request bits `mask` (bits other than the three requests are dropped).
  constexpr explicit KyrCrvEvalCommand(unsigned mask)
      : mask_(mask & (kPoint | kFirstDerivative | kSecondDerivative)) {}

  /// The request bits of the command.
  constexpr unsigned GetMask() const { return mask_; }
  /// Whether the point is asked for.
  constexpr bool AsksPoint() const { return (mask_ & kPoint) != 0; }
  /// Whether the first derivative is asked for.
  constexpr bool AsksFirstDerivative() const { return (mask_ & kFirstDerivative) != 0; }
  /// Whether the second derivative is asked for.
  constexpr bool AsksSecondDerivative() const { return (mask_ & kSecondDerivative) != 0; }
  /// Whether nothing is asked for.
  constexpr bool IsEmpty() const { return mask_ == 0; }
  /// Whether every request of `other` is also a request of this command.
  constexpr bool Includes(const KyrCrvEvalCommand& other) const {
    return (mask_ & other.mask_) == other.mask_;
  }
  /// The highest derivative asked for: 2, 1, 0 for the point only, -1 for nothing.
  constexpr int GetHighestOrder() const {
    return AsksSecondDerivative() ? 2 : AsksFirstDerivative() ? 1 : AsksPoint() ? 0 : -1;
  }

  /// The command asking for the requests of both.
  constexpr KyrCrvEvalCommand operator|(const KyrCrvEvalCommand& other) const {
    return KyrCrvEvalCommand(mask_ | other.mask_);
  }
  /// Equal when they ask for the same things.
  constexpr bool operator==(const KyrCrvEvalCommand& other) const = default;

 private:
  unsigned mask_ = 0;
};

inline constexpr KyrCrvEvalCommand KyrCrvEvalCommand::EvalPoint{KyrCrvEvalCommand::kPoint};
inline constexpr KyrCrvEvalCommand KyrCrvEvalCommand::EvalFirstDerivative{
    KyrCrvEvalCommand::kFirstDerivative};
inline constexpr KyrCrvEvalCommand KyrCrvEvalCommand::EvalSecondDerivative{
    KyrCrvEvalCommand::kSecondDerivative};
inline constexpr KyrCrvEvalCommand KyrCrvEvalCommand::EvalUpToFirstDerivative{
    KyrCrvEvalCommand::kPoint | KyrCrvEvalCommand::kFirstDerivative};
inline constexpr KyrCrvEvalCommand KyrCrvEvalCommand::EvalUpToSecondDerivative{
    KyrCrvEvalCommand::kPoint | KyrCrvEvalCommand::kFirstDerivative |
    KyrCrvEvalCommand::kSecondDerivative};
