#pragma once

/// The progress bar of a long run, as the modeler's session shows it. A run moves it with
/// SetProgress; a user's interruption is thrown from there (this platform has no interactive
/// session, so the base bar records the last values and never interrupts). Applications and
/// tests derive from it to watch a run or to interrupt it.
class KyrOrxProgressBar {
 public:
  KyrOrxProgressBar() = default;
  KyrOrxProgressBar(const KyrOrxProgressBar&) = delete;
  KyrOrxProgressBar& operator=(const KyrOrxProgressBar&) = delete;
  virtual ~KyrOrxProgressBar() = default;

  /// Moves the bar to the stretch [`from`, `to`] of the run; `step` non-zero counts one step
  /// of it; `text` (may be null) is the label shown. Answers true to go on.
  virtual bool SetProgress(double from, double to, int step, const char* text) {
    from_ = from;
    to_ = to;
    if (step) ++steps_;
    (void)text;
    return true;
  }

  /// The last stretch given and the steps counted so far.
  double GetFrom() const { return from_; }
  double GetTo() const { return to_; }
  int GetSteps() const { return steps_; }

 private:
  double from_ = 0.0;
  double to_ = 0.0;
  int steps_ = 0;
};
