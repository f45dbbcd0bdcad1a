#include "KyrtfoProgressBarDebug.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "KyrOrxOutput.h"
#include "KyrTimeValue.h"
#include "KyrVqSwitch.h"

KYR_DEFINE_POOL(KyrtfoProgressBarDebug, kyrorxPoolTEMP, 1)

unsigned char KyrtfoProgressBarDebug::_DebugMode =
    static_cast<unsigned char>(KyrVqSwitch::DebugFlagNotZero("KyrtfoProgressBar_Debug"));

KyrtfoProgressBarDebug* KyrtfoProgressBarDebug::_Instance = nullptr;

namespace {
long WallMilliseconds() {
  KyrTimeValue now;
  KyrGetCurrentTime(now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}
long CpuMilliseconds() { return static_cast<long>(std::clock() * 1000.0 / CLOCKS_PER_SEC); }

long (*gCpu)() = nullptr;
long (*gElapsed)() = nullptr;
long Cpu() { return gCpu ? gCpu() : CpuMilliseconds(); }
long Elapsed() { return gElapsed ? gElapsed() : WallMilliseconds(); }

// The comma-separated numbers of `text` that convert as unsigned decimals.
std::vector<int> Numbers(const char* text) {
  std::vector<int> numbers;
  if (!text) return numbers;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    unsigned value = 0;
    if (std::sscanf(item.c_str(), "%u", &value) == 1) numbers.push_back(static_cast<int>(value));
  }
  return numbers;
}

bool Has(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

std::string Column(long value, int width) {
  std::ostringstream text;
  text << std::setw(width) << value;
  return text.str();
}
}  // namespace

KyrtfoProgressBarDebug::KyrtfoProgressBarDebug() {
  forceProgressBarCreation_ = static_cast<unsigned char>(
      KyrVqSwitch::DebugFlagNotZero("KyrtfoProgressBar_ForceProgressBarCreation"));
  activateTraces_ =
      static_cast<unsigned char>(KyrVqSwitch::DebugFlagNotZero("KyrtfoProgressBar_ActivateTraces"));
  forceInterruptFctCall_ = static_cast<unsigned char>(
      KyrVqSwitch::DebugFlagNotZero("KyrtfoProgressBar_ForceInterruptFctCall"));
  if (const char* text = KyrVqSwitch::DebugText("KyrtfoProgressBar_ForceInterruptId")) {
    unsigned id = 0;
    unsigned passes = 0;
    const int read = std::sscanf(text, "%u,%u", &id, &passes);
    if (read >= 1) forceInterruptId_ = static_cast<int>(id);
    if (read == 2) numPass_ = static_cast<int>(passes);
  }
  filtered_ = Numbers(KyrVqSwitch::DebugText("KyrtfoProgressBar_FilteredIds"));
  kept_ = Numbers(KyrVqSwitch::DebugText("KyrtfoProgressBar_KeptIds"));
  if (const int ms = KyrVqSwitch::DebugInteger("KyrtfoProgressBar_ForceInterruptCPUTime"))
    forceInterruptCPUTime_ = static_cast<unsigned>(ms);
}

KyrtfoProgressBarDebug::~KyrtfoProgressBarDebug() {
  KyrOrxOutput& out = GetOutput();
  out << "\n";
  DumpSourceFiles(&out);
  out << "\n" << "\n";
  DumpElapsedTimes(&out);
  filtered_.clear();
  kept_.clear();
  fileName_.reset();
  if (output_ != &KyrOrxOutput::GetOut()) delete output_;
  output_ = nullptr;
  stream_.reset();
  steps_.clear();
  files_.clear();
}

KyrtfoProgressBarDebug* KyrtfoProgressBarDebug::GetInstance() {
  if (!_Instance) _Instance = new KyrtfoProgressBarDebug();
  return _Instance;
}

void KyrtfoProgressBarDebug::Kill() {
  delete _Instance;
  _Instance = nullptr;
}

unsigned char KyrtfoProgressBarDebug::InterruptFunction(int, int) {
  KyrtfoProgressBarDebug* self = GetInstance();
  if (self->interruptionRequested_) return 1;
  if (self->forceInterruptCPUTime_ != 0xFFFFFFFFu && self->timer_ != 0xFFFFFFFFu &&
      self->CpuNow() >= self->forceInterruptCPUTime_) {
    self->SetInterruptionRequested(1, self->forceInterruptCPUTime_);
    return 1;
  }
  if (!self->forceInterrupt_) return 0;
  self->SetInterruptionRequested(1, self->timer_ != 0xFFFFFFFFu ? self->CpuNow() : 0);
  return 1;
}

unsigned KyrtfoProgressBarDebug::CpuNow() const { return static_cast<unsigned>(Cpu() - startCpu_); }

unsigned KyrtfoProgressBarDebug::ElapsedNow() const {
  return static_cast<unsigned>(Elapsed() - startElapsed_);
}

void KyrtfoProgressBarDebug::Inform(int progressId, const char* fileName) {
  if (timer_ == 0xFFFFFFFFu) {
    timer_ = 0;
    startCpu_ = Cpu();
    startElapsed_ = Elapsed();
  }
  AddProgressStep(progressId, CpuNow(), ElapsedNow(), fileName);
  if (progressId > 0 && progressId == forceInterruptId_ && ++passCounter_ >= numPass_)
    forceInterrupt_ = 1;
}

unsigned KyrtfoProgressBarDebug::AddProgressStep(int id, unsigned cpu, unsigned elapsed,
                                                 const char* fileName) {
  const int fileId = id >= 0 ? id / 1000 : -1;
  const unsigned file = AddSourceFile(fileId, fileName);
  steps_.push_back({id, cpu, elapsed, file});
  return static_cast<unsigned>(steps_.size() - 1);
}

unsigned KyrtfoProgressBarDebug::AddSourceFile(int fileId, const char* fileName) {
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (files_[i].id == fileId) return static_cast<unsigned>(i);
  files_.push_back({fileId, fileId >= 0 && fileName ? fileName : "Unknown"});
  return static_cast<unsigned>(files_.size() - 1);
}

unsigned char KyrtfoProgressBarDebug::IsInterruptIdFiltered(int id) const {
  if (!kept_.empty()) return Has(kept_, id) ? 0 : 1;
  return Has(filtered_, id) ? 1 : 0;
}

void KyrtfoProgressBarDebug::DumpSourceFiles(KyrOrxOutput* out) const {
  if (!out || files_.empty()) return;
  *out << "FileId \tFileName" << "\n";
  for (const SourceFile& f : files_) *out << Column(f.id, 6) << " " << "\t" << f.name << "\n";
}

void KyrtfoProgressBarDebug::DumpProgressSteps(KyrOrxOutput* out) const {
  if (!out || steps_.empty()) return;
  *out << " ProgressId     CPUTime        Diff ElapsedTime" << "\n";
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const Step& s = steps_[i];
    if (IsInterruptIdFiltered(s.id)) continue;
    *out << Column(s.id, 11) << " " << Column(s.cpu, 11) << " ";
    if (i == 0)
      *out << std::string(11, ' ') << " ";
    else
      *out << Column(static_cast<long>(s.cpu) - static_cast<long>(steps_[i - 1].cpu), 11) << " ";
    *out << Column(s.elapsed, 11);
    if (s.file < files_.size()) *out << "  " << files_[s.file].name;
    *out << "\n";
  }
}

void KyrtfoProgressBarDebug::DumpElapsedTimes(KyrOrxOutput* out) const {
  if (!out || steps_.empty()) return;
  *out << "                PgId(n)   PgId(n+1) ElapsedTime" << "\n";
  for (std::size_t i = 0; i + 1 < steps_.size(); ++i) {
    const Step& a = steps_[i];
    const Step& b = steps_[i + 1];
    if (IsInterruptIdFiltered(a.id) || IsInterruptIdFiltered(b.id)) continue;
    *out << Column(static_cast<long>(i), 11) << " " << Column(a.id, 11) << " " << Column(b.id, 11)
         << " " << Column(static_cast<long>(b.cpu) - static_cast<long>(a.cpu), 11) << " " << "\n";
  }
}

KyrOrxOutput& KyrtfoProgressBarDebug::GetOutput() {
  if (output_) return *output_;
  if (!activateTraces_) {
    stream_ = std::make_unique<std::ostream>(nullptr);  // a stream that drops what it is given
    output_ = new KyrOrxOutput(*stream_);
    return *output_;
  }
  if (const char* setting = KyrVqSwitch::DebugText("KyrtfoProgressBar_TraceOutputPath")) {
    std::string text = setting;
    if (!text.empty()) {
      unsigned mode = 0;
      const std::size_t comma = text.find(',');
      if (comma != std::string::npos) {
        std::sscanf(text.c_str() + comma + 1, "%u", &mode);
        text.resize(comma);
      }
      SetOutputFileName(text.c_str(), mode);
    }
  }
  if (fileName_) {
    auto file = std::make_unique<std::ofstream>(
        *fileName_, openMode_ == 1 ? std::ios::out | std::ios::app : std::ios::out | std::ios::trunc);
    if (*file) {
      stream_ = std::move(file);
      output_ = new KyrOrxOutput(*stream_);
      char date[128] = "";
      const std::time_t now = std::time(nullptr);
      std::strftime(date, sizeof date, "%A, %d %B %Y %H:%M:%S", std::localtime(&now));
      KyrOrxOutput& out = *output_;
      out << "\n" << "==================== KyrtfoProgressBarDebug ==================== " << date
          << "\n" << "\n";
      out << "Interrupt Id   : ";
      if (forceInterruptId_ == -1)
        out << "XXXX";
      else
        out << forceInterruptId_;
      out << " ( NumPass : " << numPass_ << " )" << "\n";
      out << "Interrupt Time : ";
      if (forceInterruptCPUTime_ == 0xFFFFFFFFu)
        out << "XXXX";
      else
        out << forceInterruptCPUTime_;
      out << " ms" << "\n" << "\n";
      return out;
    }
  }
  output_ = &KyrOrxOutput::GetOut();
  return *output_;
}

void KyrtfoProgressBarDebug::SetOutputFileName(const char* name, unsigned mode) {
  if (output_ != &KyrOrxOutput::GetOut()) delete output_;
  output_ = nullptr;
  stream_.reset();
  fileName_ = name ? std::make_unique<std::string>(name) : nullptr;
  openMode_ = mode;
}

namespace KyrtfoProgressBarDebugHooks {
void SetClocks(long (*cpu)(), long (*elapsed)()) {
  gCpu = cpu;
  gElapsed = elapsed;
}
}  // namespace KyrtfoProgressBarDebugHooks
