/*
 * Turns a trace setting into the directory and case name of a saved test case, then builds the
 * identifier of that case and the source text around it. The identifier ties the pieces together:
 * it names the generated function, prefixes the file names and is registered under the same
 * spelling.
 */
#include "KyrSmartifyTestScenario.h"

#include <cstdio>
#include <cstring>

// Fields are tried from left to right and the first one starting with SAVE= decides, even when its
// directory is empty. With "A,SAVE=/tmp/+my-case" the directory is "/tmp/" and the case name
// "mycase".
bool KyrSmartifyTestScenario::GetSaveRequest(const char* traces, std::string& directory,
                                             std::string& caseName) {
  directory.clear();
  caseName.clear();
  if (traces == nullptr) return false;
  const std::string text(traces);
  std::size_t begin = 0;
  // The bound includes text.size(), so an empty text, or one ending in a comma, still yields a
  // last empty field before the loop stops.
  while (begin <= text.size()) {
    std::size_t end = text.find(',', begin);
    if (end == std::string::npos) end = text.size();
    const std::string field = text.substr(begin, end - begin);
    if (field.rfind("SAVE=", 0) == 0) {
      const std::string value = field.substr(std::strlen("SAVE="));
      const std::size_t plus = value.find('+');
      directory = value.substr(0, plus);
      if (plus != std::string::npos) caseName = CleanCaseName(value.substr(plus + 1));
      return !directory.empty();
    }
    begin = end + 1;
  }
  return false;
}

std::string KyrSmartifyTestScenario::CleanCaseName(const std::string& name) {
  std::string clean;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (letter || digit || c == '_') clean += c;
  }
  return clean;
}

std::string KyrSmartifyTestScenario::CaseIdentifier(const std::string& caseName, int counter) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%07d", counter);
  return caseName + "_" + digits;
}

std::string KyrSmartifyTestScenario::FunctionText(const std::string& id, int bodyTag,
                                                  int referenceTag, int expectedCount) {
  std::string text;
  text += "int " + id + "(NoxManager *iManager)\n";
  text += "{\n";
  text += "  OrxTestSmartifyBodyUsingJournals(iManager, \"" + ModelFileName(id) + "\", " +
          std::to_string(bodyTag) + ", " + std::to_string(referenceTag) + ", \"" +
          ToSmartifyJournalFileName(id) + "\", \"" + ReferenceJournalFileName(id) + "\", " +
          std::to_string(expectedCount) + ");\n";
  text += "  return 0;\n";
  text += "}\n";
  text += "\n";
  return text;
}

std::string KyrSmartifyTestScenario::RegistrationLine(const std::string& id) {
  return "Manager->AddNox(\"" + id + "\", OK, " + id + ");\n";
}
