// The output dump of the explicit-check operator: its counts and reports.

#include "KyrExplicitCheckOperator.h"
#include "KyrOrxOutput.h"
#include "KyrPGMExplicitReport.h"

// The total is the length of the report list, not the sum of the two counts, so it follows
// `reports` even where the counts differ from it.
void KyrExplicitCheckOperator::DumpIntern(KyrOrxOutput& out,
                                          const KyrListPtrKyrPGMExplicitReport& reports, int errors,
                                          int warnings) {
  out << "Nb Anomalies (Error   Category)\t = " << errors << "\n";
  out << "Nb Anomalies (Warning Category)\t = " << warnings << "\n";
  out << "Nb Anomalies (All     Categories)\t = " << reports.Size() << "\n";
  for (int k = 1; k <= reports.Size(); ++k) {
    out << "\t~~~~~~~~\t" << "\n";
    // A null entry still prints its two separator lines, so the number of blocks matches the total
    // above.
    if (reports[k]) reports[k]->Dump(out);
    out << "\t~~~~~~~~\t" << "\n";
  }
}

void KyrExplicitCheckOperator::DumpOutput(KyrOrxOutput& out) {
  int errors = 0;
  int warnings = 0;
  GetNbAnomalies(errors, warnings);
  DumpIntern(out, reports_, errors, warnings);
}
