#pragma once

/// A check behaviour in force while the object lives: the kind of checking the model's
/// completion applies (0: none in force), with the flag word of its filter (the checks it
/// leaves out or asks for; 0 for a plain behaviour). Behaviours nest: the newest is in force,
/// and deleting one puts the one in force before it back. This platform's completion reads the
/// kind only through GetCurrentKind; kind 3 is the checking the healers ask for while they
/// complete their results before a further pass. The model reads two bits of the filter: 0x8000
/// (a vertex in face without point keeps it when cloned) and 0x4000 (useless geometry is kept
/// for the events it shares a bit with). One thread at a time, like the completion itself.
class KyrOrxCheckBehavior {
 public:
  /// Puts `kind` in force, with the filter flag word `filterFlags`.
  explicit KyrOrxCheckBehavior(int kind, unsigned filterFlags = 0);
  /// Puts the behaviour in force before this one back.
  ~KyrOrxCheckBehavior();
  KyrOrxCheckBehavior(const KyrOrxCheckBehavior&) = delete;
  KyrOrxCheckBehavior& operator=(const KyrOrxCheckBehavior&) = delete;

  /// The kind of this behaviour.
  int GetKind() const { return kind_; }
  /// The flag word of its filter.
  unsigned GetFlags() const { return filterFlags_; }
  /// The kind in force, 0 when no behaviour lives.
  static int GetCurrentKind();
  /// The filter in force: the newest living behaviour, null when none lives.
  static const KyrOrxCheckBehavior* GetCurrentFilter();

 private:
  int kind_;
  unsigned filterFlags_;
  const KyrOrxCheckBehavior* previous_;
};
