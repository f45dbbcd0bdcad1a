#pragma once

/// Ends the process at once: writes `text` and a line end to the error output, then aborts.
/// Used where the model cannot go on (a list index out of range, a broken platform invariant).
/// Tests check it with a death test.
[[noreturn]] void KyrOrxFatalError(const char* text);
