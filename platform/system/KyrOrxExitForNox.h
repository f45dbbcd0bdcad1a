#pragma once

/// Ends the process for the test-scenario framework: a check that finds the model broken beyond
/// repair stops the whole run with its code. The standard output and error are flushed, then
/// the process exits with `code`. `flag` is the framework's (this platform ignores it).
[[noreturn]] void KyrOrxExitForNox(int code, int flag);

/// The model checks' failure hook: called when a check finds a difference, just before the
/// process ends, so that a debugger can stop there. It does nothing else.
void kyrvqko();
