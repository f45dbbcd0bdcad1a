#pragma once

/// A check behaviour in force while the object lives: the kind of checking the model's
/// completion applies (0: none in force). Behaviours nest: the newest is in force, and deleting
/// one puts the one in force before it back. This platform's completion reads the kind only
/// through GetCurrentKind; kind 3 is the checking the healers ask for while they complete their
/// results before a further pass. One thread at a time, like the completion itself.
class KyrOrxCheckBehavior {
 public:
  /// Puts `kind` in force.
  explicit KyrOrxCheckBehavior(int kind);
  /// Puts the kind in force before this one back.
  ~KyrOrxCheckBehavior();
  KyrOrxCheckBehavior(const KyrOrxCheckBehavior&) = delete;
  KyrOrxCheckBehavior& operator=(const KyrOrxCheckBehavior&) = delete;

  /// The kind of this behaviour.
  int GetKind() const { return kind_; }
  /// The kind in force, 0 when no behaviour lives.
  static int GetCurrentKind();

 private:
  int kind_;
  int previous_;
};
