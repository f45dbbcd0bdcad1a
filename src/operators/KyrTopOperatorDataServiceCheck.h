#pragma once

#include "KyrListTypes.h"
#include "KyrListValOf.h"
#include "KyrString.h"

class KyrBody;
class KyrOrxOperator;

/// Checks, under the test-scenario framework, that an operator honours two data services of the
/// operator protocol: GetInputBodies gives input bodies exactly when the operator is expected to
/// have them, and GetResult gives the same result on repeated calls. Each check prints its
/// outcome ("KyrTopOperatorDataServiceCheck OK : ..." or "... KO : ...") on the standard output
/// and answers true on success; outside the framework both succeed. On request (the switches
/// "KyrTopOperatorDataServiceCheck" and "KyrTopGenericProtocolCheckReport") the outcomes are
/// appended as one CSV line to "Report_OrxOperator_Protocols.CSV" in the directory that
/// "Zub_IMAGE_DOS_DIR" (its "LOG" folder) or "Zub_Nox_TMP" names, only when debugging is
/// available and only when that directory exists; the fields are quoted when they hold a comma,
/// a quote or a line end.
class KyrTopOperatorDataServiceCheck {
 public:
  /// Both checks and the report; answers the GetResult check.
  static bool Check_OrxProtocols(KyrOrxOperator* op);
  static bool CheckValidityOfGetInputBodiesService(KyrOrxOperator* op);
  static bool CheckValidityOfGetResultService(KyrOrxOperator* op);
  /// -1 outside the framework or without result body, else the bit 0x80000 of the state word of
  /// the result body's implementation (0 or 1).
  static short CheckValidityOfResultBody();
  /// Whether the switch "KyrTopOperatorDataServiceCheck" is set (read once).
  static bool Define();
  static bool IsActive();
  /// Whether the report of protocol 1 (both), 2 (GetInputBodies) or 3 (GetResult) is on.
  static bool IsReportingActive(int protocol);
  /// Whether the output status is 2.
  static bool IsErrorStatusNotification();
  static void SetBodyResult(KyrBody* body);
  static void SetOutputStatus(int status);
  /// Off sets the reporting level to 0; on with 1, 2 or 3 sets that level.
  static void SetReporting(int protocol, bool on);

  /// 1 when the switch "KyrTopGenericProtocolCheckReport" is set at load: the reporting level
  /// (0 none, 1 both services, 2 GetInputBodies only, 3 GetResult only).
  static short _KyrTopGenericProtocolCheckReport;
  /// Operators whose GetResult is not checked; operators run with empty input bodies; operators
  /// run with or without input bodies. Filled at the first check.
  static KyrListValKyrString _ListOfOperatorIDNotPertinentGetResult;
  static KyrListValKyrString _ListOfOperatorIDWithEmptyInputBodies;
  static KyrListValKyrString _ListOfOperatorIDWithOrWithoutInputBodies;

 private:
  /// Clears the marks of the identifier lists and sets the reporting level to 0.
  ~KyrTopOperatorDataServiceCheck();
};
