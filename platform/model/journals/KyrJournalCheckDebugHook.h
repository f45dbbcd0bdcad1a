#pragma once

/// The journal checkers' debug hook: called whenever a checker refuses its arguments or changes
/// its return code or verdict, so that a debugger can stop there. It does nothing else.
void kyrvqjournalcheckko();
