#pragma once

// A progress bar for the tests of the runs that report their progress.

#include <vector>

#include "KyrOrxProgressBar.h"

// A progress bar that records the progress it is given.
class KyrRecordingProgressBar : public KyrOrxProgressBar {
 public:
  bool SetProgress(double from, double to, int step, const char* text) override {
    seen.push_back(from);
    return KyrOrxProgressBar::SetProgress(from, to, step, text);
  }
  std::vector<double> seen;
};
