#pragma once

#include <string>

/// The names and texts of the test scenario that the journal variant of smartification saves on
/// request ("Smartification_Traces" with a field "SAVE=directory+case"): a model file, two
/// journal files and the source of a test function with its registration line.
///
/// The directory is the prefix of every path written (joined without separator, so it ends with
/// one); nothing is written unless it is given. Only the letters, digits and underscores of the
/// case name are kept, so that a name can neither leave the directory nor break the generated
/// source.
class KyrSmartifyTestScenario {
 public:
  /// The extension of the generated code files.
  static constexpr const char* kCodeFileExtension = ".cpp";

  /// Whether `traces` (fields separated by commas) asks for a scenario; `directory` and
  /// `caseName` receive the two sub-fields of its "SAVE=" field (the case name empty without a
  /// plus sign, and cleaned). False when there is no such field or its directory is empty.
  static bool GetSaveRequest(const char* traces, std::string& directory, std::string& caseName);
  /// The letters, digits and underscores of `name`, in order.
  static std::string CleanCaseName(const std::string& name);
  /// caseName + "_" + the counter in 7 characters with leading zeros (more when larger).
  static std::string CaseIdentifier(const std::string& caseName, int counter);
  static std::string ModelFileName(const std::string& id) { return id + ".NOrx"; }
  static std::string ToSmartifyJournalFileName(const std::string& id) {
    return id + "_ToSmartifyJournal.jref";
  }
  static std::string ReferenceJournalFileName(const std::string& id) {
    return id + "_ReferenceJournal.jref";
  }
  /// The test function replaying the case, expecting `expectedCount` cells in common (tags are
  /// -1 for a missing body).
  static std::string FunctionText(const std::string& id, int bodyTag, int referenceTag,
                                  int expectedCount);
  /// The line registering the function with the scenario manager.
  static std::string RegistrationLine(const std::string& id);
};
