#pragma once

class KyrOrxExclusive;

/// The dynamic object of a modeler object: a side block for data that few objects need, made on
/// demand. Classes that need more fields derive from it.
class KyrOrxDynObject {
 public:
  KyrOrxDynObject() = default;
  virtual ~KyrOrxDynObject();
  KyrOrxDynObject(const KyrOrxDynObject&) = delete;
  KyrOrxDynObject& operator=(const KyrOrxDynObject&) = delete;

  /// Flags of the difference tracking: 0x800 asks for it, 0x1000 suspends it.
  static constexpr unsigned kDifferenceTracking = 0x800;
  static constexpr unsigned kDifferenceSuspended = 0x1000;

  /// Resets every field.
  virtual void Clear();
  /// Whether the block holds nothing worth keeping (the plain block: true without extensions).
  virtual bool IsUseless() const;

  /// The flags word (0 at first).
  unsigned GetFlags() const { return flags_; }
  void SetFlags(unsigned flags) { flags_ = flags; }
  /// Whether the object asks for difference tracking: flag 0x800 without 0x1000.
  bool AsksDifferenceTracking() const {
    return (flags_ & kDifferenceTracking) && !(flags_ & kDifferenceSuspended);
  }
  /// Whether the object tracks differences at all (flag 0x800).
  bool TracksDifferences() const { return (flags_ & kDifferenceTracking) != 0; }
  /// Records that the lying-on data of the object changed (counted for the difference tracking).
  void LyingOnChanged() { ++lyingOnChanges_; }
  /// Number of lying-on changes recorded.
  int GetLyingOnChanges() const { return lyingOnChanges_; }
  /// Records that the sharpness records of the object changed (counted for the difference
  /// tracking).
  void SetHasSharpnessChange() { ++sharpnessChanges_; }
  /// Number of sharpness changes recorded.
  int GetSharpnessChanges() const { return sharpnessChanges_; }
  /// The first extension of the object's chain (KyrOrxExclusive), null when none. The chain is
  /// released when the block is deleted.
  KyrOrxExclusive* GetFirstExtension() const { return firstExtension_; }
  /// Sets the head of the extension chain (used by KyrOrxExclusive only).
  void SetFirstExtension(KyrOrxExclusive* first) { firstExtension_ = first; }

 private:
  unsigned flags_ = 0;
  int lyingOnChanges_ = 0;
  int sharpnessChanges_ = 0;
  KyrOrxExclusive* firstExtension_ = nullptr;
};
