#pragma once

#include <string>
#include <vector>

class KyrExtOrxReplay;

/// The report of the check steps of a replay. While a check transaction is open (a
/// KyrOrxTransaction of kind kCheckTransactionKind whose object is a KyrExtOrxReplay) and a report
/// is attached to that replay, the output check, the input check and the validation tell the
/// report when each named step begins and ends. Without such a transaction nothing is told.
///
/// This base keeps every call as an entry, in order; a replay that needs more overrides Begin
/// and End. Attachments are not owned: detach (Attach with null) before deleting a report.
class KyrReplayCheckReport {
 public:
  /// Kind of the check transactions.
  static constexpr int kCheckTransactionKind = 0x40000;

  /// One call: the step's name, the status it carried and whether it was the end.
  struct Entry {
    std::string step;
    int status = 0;
    bool end = false;
  };

  KyrReplayCheckReport() = default;
  virtual ~KyrReplayCheckReport();
  KyrReplayCheckReport(const KyrReplayCheckReport&) = delete;
  KyrReplayCheckReport& operator=(const KyrReplayCheckReport&) = delete;

  /// Told when the step `step` begins, with its status (`status`, never null, may be changed by
  /// the report) and `end` false. Keeps an entry.
  virtual void Begin(const char* step, int* status, bool end);
  /// Told when the step `step` ends with its final `status` and `end` true. Keeps an entry.
  virtual void End(const char* step, int status, bool end);
  /// The calls kept so far.
  const std::vector<Entry>& GetEntries() const { return entries_; }

  /// Attaches `report` to `replay` (null `report` detaches; a null replay does nothing).
  static void Attach(const KyrExtOrxReplay* replay, KyrReplayCheckReport* report);
  /// The replay of the newest open check transaction; null when none is open or its object is
  /// not a replay extension.
  static KyrExtOrxReplay* FindCheckReplay();
  /// The report attached to the replay of the newest open check transaction; null when none.
  static KyrReplayCheckReport* Find();

 private:
  std::vector<Entry> entries_;
};
