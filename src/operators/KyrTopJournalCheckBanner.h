#pragma once

/// Writes on the platform error output the four-line banner that stands for the journal check's
/// report when the check has no output to write it to: warnings (`warnings` true) or errors.
/// Its lines end with the journal output's line-end text, like the rest of the report.
void WriteJournalCheckBanner(bool warnings);
