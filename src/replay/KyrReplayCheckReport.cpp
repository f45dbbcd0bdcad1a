/*
 * Keeps a process-wide map from replays to reports, guarded by one mutex, and records step calls
 * in the base report. Find goes from the open check transaction to its replay and from there to
 * the attached report.
 */
#include "KyrReplayCheckReport.h"

#include <iterator>
#include <map>
#include <mutex>

#include "KyrExtOrxReplay.h"
#include "KyrOrxTransaction.h"

namespace {
// The attachments of reports to replays, by replay.
std::map<const KyrExtOrxReplay*, KyrReplayCheckReport*>& Attachments() {
  // Built at the first call, so the map is ready whenever an attachment is first made or looked
  // up.
  static std::map<const KyrExtOrxReplay*, KyrReplayCheckReport*> attachments;
  return attachments;
}
std::mutex& AttachmentsLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

KyrReplayCheckReport::~KyrReplayCheckReport() {
  std::lock_guard<std::mutex> guard(AttachmentsLock());
  auto& attachments = Attachments();
  // The same report may be attached to several replays, so the whole map is searched; erase
  // answers the next iterator, which keeps the loop valid.
  for (auto it = attachments.begin(); it != attachments.end();) {
    it = it->second == this ? attachments.erase(it) : std::next(it);
  }
}

void KyrReplayCheckReport::Begin(const char* step, int* status, bool end) {
  entries_.push_back({step ? step : "", status ? *status : 0, end});
}

void KyrReplayCheckReport::End(const char* step, int status, bool end) {
  entries_.push_back({step ? step : "", status, end});
}

void KyrReplayCheckReport::Attach(const KyrExtOrxReplay* replay, KyrReplayCheckReport* report) {
  if (!replay) return;
  std::lock_guard<std::mutex> guard(AttachmentsLock());
  if (report) {
    // A replay has one report at most: a second Attach replaces the first.
    Attachments()[replay] = report;
  } else {
    Attachments().erase(replay);
  }
}

KyrExtOrxReplay* KyrReplayCheckReport::FindCheckReplay() {
  KyrOrxTransaction* transaction = KyrOrxTransaction::TrueSearch(kCheckTransactionKind);
  if (!transaction) return nullptr;
  return dynamic_cast<KyrExtOrxReplay*>(transaction->GetObject());
}

KyrReplayCheckReport* KyrReplayCheckReport::Find() {
  KyrExtOrxReplay* replay = FindCheckReplay();
  if (!replay) return nullptr;
  // The lock covers the lookup only, so the report must stay alive while the caller uses the
  // answer.
  std::lock_guard<std::mutex> guard(AttachmentsLock());
  auto it = Attachments().find(replay);
  return it == Attachments().end() ? nullptr : it->second;
}
