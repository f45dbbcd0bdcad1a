// The diagnostic outputs of the explicit-check operator: its dump, the anomaly file and the
// detailed file of a run under the test-scenario harness, and the CSV line of a campaign.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrExplicitCheck_SetOfAnomalies.h"
#include "KyrExplicitReport.h"
#include "KyrIOrxObject.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrPGMExplicitReport.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrUnicodeString.h"

namespace {

// 0 until the anomaly file was emptied in this process, 1 after, 2 once the detailed file was
// emptied too; -2 when emptying a file raised an error.
int sDumpCounter = 0;
// The CSV path (built once) and the CSV line counter.
std::string sCsvPath;
int sCsvCounter = -1;

// The name of the current test scenario as the harness keeps it, at most 255 bytes; null when
// there is none.
const char* CurrentScenario(std::string& kept) {
  const char* scenario = KyrOrxIsUnderNox::GetScenarioName();
  if (!scenario) return nullptr;
  kept = std::string(scenario).substr(0, 255);
  return kept.c_str();
}

bool WithoutWarnings() {
  static std::once_flag once;
  static bool on = false;
  std::call_once(once, [] { on = KyrGetEnv("KyrExplicitCheckWithoutWarning") != nullptr; });
  return on;
}

void Name(KyrOrxOutput& out, const KyrIOrxObject* object) {
  const KyrOrxObject* model = object->GetImplementationForType(1);
  out << (model ? model->IsA() : "") << "_" << (model ? model->GetPersistentTag() : 0);
}

// Empties the file at `path` once in the process; an error doing so is flushed and marks it.
void Empty(const std::string& path, int next) {
  try {
    if (std::FILE* f = std::fopen(path.c_str(), "w")) std::fclose(f);
    sDumpCounter = next;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    sDumpCounter = -2;
  }
}

void Append(const std::string& path, const std::string& text) {
  if (std::FILE* f = std::fopen(path.c_str(), "a")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

std::string Text(const KyrUnicodeString& text) { return text.CastToCharPtr(); }

}  // namespace

void KyrExplicitCheckOperator::Dump(KyrOrxOutput& out) {
  KyrOrxOperator::Dump(out);
  if (configuration_ && out.GetStream()) {
    configuration_->Dump(*out.GetStream());
    out << "\n";
  }
  out << " - Orx Level = " << (configuration_ ? configuration_->GetGeneralLevel() : 0) << "\n";
  out << "- List Of Objects To Be Checked = " << "\n";
  for (int i = 1; i <= objects_.Size(); ++i) {
    if (!objects_[i]) continue;
    out << "\tListOfKyrIOrxObject[" << i << "]  = ";
    Name(out, objects_[i]);
    out << "\n";
  }
  out << "- List Of Context Bodies = " << (contextBodies_.Size() > 0 ? "" : "No Context Body")
      << "\n";
  for (int i = 1; i <= contextBodies_.Size(); ++i) {
    if (!contextBodies_[i]) continue;
    out << "\tListOfContextBodies[" << i << "]  = ";
    Name(out, contextBodies_[i]);
    out << "\n";
  }
  if (selection_) selection_->Dump(out);
  out << "\n";
}

void KyrExplicitCheckOperator::DumpAnomalies() {
  const char* dumpSwitch = KyrGetEnv("KyrExplicitCheckDump");
  if (!_DumpCheckResult && !dumpSwitch) return;
  const bool detailed = dumpSwitch && std::strcmp(dumpSwitch, "2") == 0;
  char test[256] = {0};
  if (!KyrOrxIsUnderNox::IsUnderNox(test, sizeof test)) return;
  std::vector<KyrPGMExplicitReport*> copy;
  for (int k = 1; k <= reports_.Size(); ++k)
    if (!WithoutWarnings() || reports_[k]->GetSeverity() != 1) copy.push_back(reports_[k]);
  if (copy.empty()) return;
  std::stable_sort(copy.begin(), copy.end(), [](KyrPGMExplicitReport* a, KyrPGMExplicitReport* b) {
    return TrivialIndexSortKyrExplicitReport(a, b) < 0;
  });
  const char* output = KyrOrxIsUnderNox::GetOutput();
  const std::string path = std::string(output ? output : "") + "KyrExplicitCheck";
  if (sDumpCounter == 0) Empty(path, 1);
  std::string text;
  const KyrPGMExplicitReport* last = nullptr;
  for (KyrPGMExplicitReport* report : copy) {
    std::unique_ptr<KyrUnicodeString> description(report->GetAnomalyDescription());
    if (last) {
      std::unique_ptr<KyrUnicodeString> previous(last->GetAnomalyDescription());
      if (Text(*previous) == Text(*description) && last->GetSeverity() == report->GetSeverity())
        continue;
    }
    last = report;
    const std::string line =
        std::string(report->GetSeverity() == 2 ? "ERROR." : "WARNING.") + Text(*description);
    text += line + " : " + test + "\n";
    KyrListPtrKyrIOrxObject objects;
    report->GetListOfObjectInAnomalies(objects);
    const KyrOrxObject* first = objects.Size() > 0 && objects[1] ? objects[1]->GetImplementationForType(1) : nullptr;
    if (first && !first->HasStateBits(0x2000000) && !first->HasStateBits(0x4000000))
      text += line + " : CREATION " + test + "\n";
    if (detailed) {
      KyrOrxOutput dump;
      report->Dump(dump);
      text += dump.GetText() + "\t~~~~~~~~~~~~~~~~~~~~~~~~\t\n";
    }
  }
  Append(path, text);
}

void KyrExplicitCheckOperator::DumpDetailedAnomalies() {
  char test[256] = {0};
  if (!KyrOrxIsUnderNox::IsUnderNox(test, sizeof test)) return;
  int errors = 0;
  int warnings = 0;
  GetNbAnomalies(errors, warnings);
  const int total = errors + warnings;
  if (total == 0) return;
  const char* output = KyrOrxIsUnderNox::GetOutput();
  const std::string path = std::string(output ? output : "") + "txt";
  if (sDumpCounter == 1) Empty(path, 2);
  const std::string rule = "   +" + std::string(75, '-');
  std::ostringstream text;
  text << "\n" << rule << "\n";
  std::string kept;
  if (const char* scenario = CurrentScenario(kept)) text << "   | in \"" << scenario << "\"\n";
  text << "   | " << "User explicit Check of " << " gives " << total << " CheckUp events " << "\n";
  if (errors) text << "   |  ***         Errors    =    " << errors << "  " << "\n";
  if (warnings) text << "   |  $$$ or ???  Warning    =    " << warnings << "  " << "\n";
  text << rule << "\n" << "\n";
  for (int k = 1; k <= total && k <= reports_.Size(); ++k) {
    std::unique_ptr<KyrUnicodeString> description(reports_[k]->GetAnomalyDescription());
    text << Text(*description) << " : " << Text(reports_[k]->GetDetailedAnomalyMessage()) << "\n";
  }
  text << "\n";
  Append(path, text.str());
}

void KyrExplicitCheckOperator::WriteCsvReport() {
  if (sCsvPath.empty()) {
    const char* sep = KyrOrxIsUnderNox::DirectorySeparator();
    if (const char* image = KyrGetEnv("Zub_IMAGE_DOS_DIR")) {
      sCsvPath = std::string(image) + sep + "LOG" + sep + "Bilan_ExplicitCheck_Operator.CSV";
    } else if (const char* tmp = KyrGetEnv("Zub_Nox_TMP")) {
      sCsvPath = std::string(tmp) + sep + "Bilan_ExplicitCheck_Operator.CSV";
    } else {
      KyrOrxOutput::GetOut() << "Error, expects that Zub_Nox_TMP has been valuated to a directory "
                             << "\n";
      return;
    }
  }
  ++sCsvCounter;
  std::string line;
  if (std::FILE* f = std::fopen(sCsvPath.c_str(), "r")) {
    std::fclose(f);
  } else {
    line += " Step, Fwk_Name ,Nox_Name,Scenario_Name, NbWarnings, NbErrors\n";
  }
  char test[256] = {0};
  if (KyrOrxIsUnderNox::IsUnderNox(test, sizeof test)) {
    ++sCsvCounter;
    int errors = 0;
    int warnings = 0;
    GetNbAnomalies(errors, warnings);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(sCsvCounter));
    const char* fw = KyrOrxIsUnderNox::GetFwName();
    const char* nox = KyrOrxIsUnderNox::GetNoxName();
    std::string kept;
    const char* scenario = CurrentScenario(kept);
    line += std::string(buffer) + "," + (fw ? fw : " - ") + "," + (nox ? nox : " - ") + "," +
            (scenario ? scenario : " - ") + ",";
    std::snprintf(buffer, sizeof buffer, "%d", warnings);
    line += std::string(buffer) + ",";
    std::snprintf(buffer, sizeof buffer, "%d", errors);
    line += std::string(buffer) + ",";
  } else {
    line += " - ,";
  }
  line += "\n";
  if (std::FILE* f = std::fopen(sCsvPath.c_str(), sCsvCounter == 0 ? "wb" : "a")) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
  }
}
