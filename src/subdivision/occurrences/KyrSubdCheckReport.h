#pragma once

class KyrSubdCheckParameters;

// The report that the self-checks of the model's objects print of their engine data.

/// Writes to the trace output the report of a self-check whose diagnoses `parameters` collected:
/// a line of 95 "=" characters, `heading` followed by `tag` and "]", a line of 95 "-"
/// characters, the diagnoses (KyrCheckDiagnosisList::Dump with 1) or " * No diagnosis
/// generated.", and a last line of 95 "=" characters; each line ends with a new line.
void KyrSubdWriteCheckReport(const KyrSubdCheckParameters& parameters, const char* heading,
                             int tag);
