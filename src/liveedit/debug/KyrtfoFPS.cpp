#include "KyrtfoFPS.h"

#include <cstdio>
#include <fstream>

#include "KyrAPTTicks.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrTFOTrace.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoFile.h"

KYR_DEFINE_POOL(KyrtfoFPS, kyrorxPoolTEMP, 2)

namespace {
long long (*gTicks)() = nullptr;
double gTicksPerMillisecond = 0.0;
std::string gFolder;

long long Ticks() { return gTicks ? gTicks() : KyrAPTCurrentTicks(); }

// The key of the counters' debug files, subscribed when the first per-object counter is made
// (the debug files read their switches at their first subscription).
int FPSKey() {
  static const int key = TFOFileSubscribe("tfoFPS");
  return key;
}

KyrtfoFPS* gCounters[2] = {nullptr, nullptr};

std::string OneFilePath() {
  const std::string folder = gFolder.empty() ? GetTFOTmpAddressForDebug() : gFolder;
  char path[1024];
  std::snprintf(path, sizeof path, "%s\\TFOFPS_OneFPS.txt", folder.c_str());
  return gFolder.empty() ? std::string(path) : folder + "/TFOFPS_OneFPS.txt";
}
}  // namespace

KyrtfoFPS::KyrtfoFPS(unsigned char oneFile)
    : ticksPerMillisecond_(gTicks ? gTicksPerMillisecond : KyrAPTTicksPerMillisecond()),
      oneFile_(oneFile) {
  if (oneFile_)
    OpenOneFile();
  else
    TFOFileCreate(this, FPSKey(), nullptr);
}

KyrtfoFPS::~KyrtfoFPS() {
  if (oneFile_)
    CloseOneFile();
  else
    TFOFileClose(this);
}

void KyrtfoFPS::OpenOneFile() {
  file_ = std::make_unique<std::ofstream>(OneFilePath(), std::ios::out | std::ios::trunc);
  if (*file_)
    output_ = std::make_unique<KyrOrxOutput>(*file_);
  else
    file_.reset();
}

void KyrtfoFPS::CloseOneFile() {
  output_.reset();
  file_.reset();
}

void KyrtfoFPS::Incr() {
  const unsigned now = static_cast<unsigned>(static_cast<double>(Ticks()) / ticksPerMillisecond_);
  if (count_ == 0) {
    count_ = 1;
    previous_ = now;
    return;
  }
  const double dt = static_cast<double>(now - previous_) * 0.001;
  char dtText[64];
  char rateText[64];
  std::snprintf(dtText, sizeof dtText, "%.3fs", dt);
  std::snprintf(rateText, sizeof rateText, "%.2f", 1.0 / dt);
  KyrOrxOutput* out = nullptr;
  if (oneFile_) {
    CloseOneFile();
    OpenOneFile();
    out = output_.get();
  } else {
    out = TFOFileGetOutput(this, KyrtfoFileData);
  }
  if (!out) KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoFPS", 95), "KyrtfoFPS", 95);
  if (!oneFile_) *out << count_ << " : " << dtText << " : ";
  *out << rateText << " FPS"
       << "\n";
  if (file_) file_->flush();
  ++count_;
  previous_ = now;
}

void TFOFPSIncr(unsigned char oneFile) {
  KyrtfoFPS*& counter = gCounters[oneFile ? 1 : 0];
  if (!counter) counter = new KyrtfoFPS(oneFile);
  counter->Incr();
}

void TFOFPSClose(unsigned char oneFile) {
  KyrtfoFPS*& counter = gCounters[oneFile ? 1 : 0];
  delete counter;
  counter = nullptr;
}

namespace KyrtfoFPSHooks {
void SetCounter(long long (*ticks)(), double ticksPerMillisecond) {
  gTicks = ticks;
  gTicksPerMillisecond = ticksPerMillisecond;
}
void SetFolder(const std::string& folder) { gFolder = folder; }
}  // namespace KyrtfoFPSHooks
