/*
 * Prints the diagnoses of a finished check between ruled lines, reading them from the parameters
 * without changing them.
 */
#include "KyrSubdCheckReport.h"

#include "KyrCheckDiagnosisList.h"
#include "KyrOrxOutput.h"
#include "KyrSubdCheckParameters.h"

void KyrSubdWriteCheckReport(const KyrSubdCheckParameters& parameters, const char* heading,
                             int tag) {
  static const char kDoubleRule[] =
      "============================================================================================"
      "===";
  static const char kSingleRule[] =
      "--------------------------------------------------------------------------------------------"
      "---";
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << kDoubleRule << "\n";
  // Only the closing bracket is added: heading "Check [" with tag 3 prints "Check [3]".
  out << heading << tag << "]"
      << "\n";
  out << kSingleRule << "\n";
  // The fallback text depends on a missing list; an empty list still goes to Dump.
  if (KyrCheckDiagnosisList* diagnoses = parameters.GetDiagnosisList())
    diagnoses->Dump(out, 1);
  else
    out << " * No diagnosis generated."
        << "\n";
  out << kDoubleRule << "\n";
}
