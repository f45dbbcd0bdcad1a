#pragma once

/// The progress bar of a long run, as the modeler's session shows it. A run moves it with
/// SetProgress, whose answer says whether to go on; a user's interruption may also be thrown
/// from there. This platform has no interactive session: the base bar records the last values
/// and answers true, unless a progress-bar function is set, whose answer it gives. Applications
/// and tests derive from it, or set a function, to watch a run or to interrupt it.
///
/// A child bar, made on a parent over the stretch [start, end] of the parent, stands for a
/// sub-operation: each of its reports is also passed to the parent, its values mapped from 0 to
/// 100 onto that stretch, and it answers false when the parent does.
class KyrOrxProgressBar {
 public:
  /// The function that a bar asks at each report (after recording it): answers true to go on.
  using Function = bool (*)(KyrOrxProgressBar* bar, double from, double to);

  KyrOrxProgressBar() = default;
  /// A child bar of `parent` (not owned; may be null: a bar of its own) over [start, end].
  KyrOrxProgressBar(KyrOrxProgressBar* parent, double start, double end)
      : parent_(parent), start_(start), end_(end) {}
  KyrOrxProgressBar(const KyrOrxProgressBar&) = delete;
  KyrOrxProgressBar& operator=(const KyrOrxProgressBar&) = delete;
  virtual ~KyrOrxProgressBar() = default;

  /// Moves the bar to the stretch [`from`, `to`] of the run; `step` non-zero counts one step
  /// of it; `text` (may be null) is the label shown. A report with `to` 0 is a pure
  /// interruption check: it moves nothing. Answers true to go on.
  virtual bool SetProgress(double from, double to, int step, const char* text) {
    (void)text;
    from_ = from;
    to_ = to;
    if (step) ++steps_;
    if (to != 0.0) progress_ = from;
    bool goOn = function_ ? function_(this, from, to) : true;
    if (parent_) {
      const double scale = (end_ - start_) / 100.0;
      const double pFrom = to == 0.0 ? 0.0 : start_ + from * scale;
      const double pTo = to == 0.0 ? 0.0 : start_ + to * scale;
      if (!parent_->SetProgress(pFrom, pTo, step, text)) goOn = false;
    }
    return goOn;
  }

  /// The progress reached: the `from` of the last report that was not a pure check (0 first).
  double GetProgress() const { return progress_; }
  /// Sets the function asked at each report (null: none).
  void SetProgressBarFunction(Function function) { function_ = function; }
  /// The parent bar of a child (null otherwise) and its stretch.
  KyrOrxProgressBar* GetParent() const { return parent_; }
  double GetStart() const { return start_; }
  double GetEnd() const { return end_; }

  /// The last stretch given and the steps counted so far.
  double GetFrom() const { return from_; }
  double GetTo() const { return to_; }
  int GetSteps() const { return steps_; }

 private:
  KyrOrxProgressBar* parent_ = nullptr;
  double start_ = 0.0;
  double end_ = 100.0;
  Function function_ = nullptr;
  double progress_ = 0.0;
  double from_ = 0.0;
  double to_ = 0.0;
  int steps_ = 0;
};
