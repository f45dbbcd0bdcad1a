#include "KyrtfoFile.h"

#include <fstream>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrTFOTrace.h"
#include "KyrVqSwitch.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {

// A subscribed class: its name, the activation of each data kind and its count of objects.
struct KyrtfoFileSubscriptionData {
  std::string name;
  int activated[3] = {0, 0, 0};
  int objectCount = 0;
};

// The debug file of one object.
struct KyrtfoFileObjectData {
  void* object = nullptr;
  std::string additionalName;
  bool hasAdditionalName = false;
  int number = 0;
  int key = 0;
  int counters[3] = {0, 0, 0};
  KyrOrxOutput* output = nullptr;
  std::ofstream* file = nullptr;  // under `output` when the record owns it
  bool ownsOutput = false;

  void ReleaseOutput() {
    if (ownsOutput) {
      delete output;
      delete file;
    }
    output = nullptr;
    file = nullptr;
    ownsOutput = false;
  }
  ~KyrtfoFileObjectData() { ReleaseOutput(); }
};

struct State {
  bool initialised = false;
  bool on = false;
  bool oneFile = false;
  bool hasPrefix = false;
  std::string prefix;
  std::string path;
  int defaults[3] = {0, 0, 0};
  std::vector<KyrtfoFileSubscriptionData>* subscriptions = nullptr;
  std::vector<KyrtfoFileObjectData*>* records = nullptr;
  KyrOrxOutput* shared = nullptr;
  std::ofstream* sharedFile = nullptr;
  char self = 0;  // the facility's own object, whose log is the facility's file
};

State& S() {
  static State* state = new State;  // kept until the process ends
  return *state;
}

[[noreturn]] void FileError(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoFile", line), "KyrtfoFile", line);
}

bool SwitchOn(const char* name) { return KyrVqSwitch::DebugInteger(name) != 0; }

const char* SetText(const char* name) {
  const char* value = KyrVqSwitch::DebugText(name);
  return value && *value ? value : nullptr;
}

void Initialize() {
  State& s = S();
  if (s.initialised) return;
  s.initialised = true;
  s.on = SwitchOn("KyrTFOFile_On");
  s.oneFile = SwitchOn("KyrTFOFile_OneFile");
  const char* prefix = KyrVqSwitch::DebugText("KyrTFOFile_Prefix");
  s.hasPrefix = prefix != nullptr;
  s.prefix = prefix ? prefix : "";
  const char* path = SetText("KyrTFOFile_OutputPath");
  if (!path) path = SetText("Zub_Nox_OUT");
  s.path = path ? path : GetTFOTmpAddressForDebug();
  s.defaults[0] = SwitchOn("KyrTFOFile_In") ? 1 : 0;
  s.defaults[1] = SwitchOn("KyrTFOFile_Out") ? 1 : 0;
  s.defaults[2] = SwitchOn("KyrTFOFile_Data") ? 1 : 0;
  if (!s.defaults[0] && !s.defaults[1] && !s.defaults[2])
    s.defaults[0] = s.defaults[1] = s.defaults[2] = 1;
  if (!s.on) return;
  s.subscriptions = new std::vector<KyrtfoFileSubscriptionData>;
  s.records = new std::vector<KyrtfoFileObjectData*>;
  TFOFileSubscribe("TFOFile");
}

KyrtfoFileSubscriptionData& SubscriptionOf(int key) {
  State& s = S();
  if (!s.on || !s.subscriptions || key < 1 || key > static_cast<int>(s.subscriptions->size()))
    FileError(__LINE__);
  return (*s.subscriptions)[static_cast<std::size_t>(key - 1)];
}

KyrtfoFileObjectData* RecordOf(const void* object) {
  State& s = S();
  if (!s.records) return nullptr;
  for (KyrtfoFileObjectData* record : *s.records)
    if (record && record->object == object) return record;
  return nullptr;
}

void LogOwn(const std::string& text) {
  if (KyrOrxOutput* out = TFOFileGetOutput(&S().self, KyrtfoFileIn)) *out << text;
}

std::string Address(const void* p) {
  KyrOrxOutput text;
  text << p;
  return text.GetText();
}

// The folder separator of this platform joins the output path and the file name.
std::string FileName(const KyrtfoFileObjectData& record, const std::string& className) {
  const State& s = S();
  std::string name = s.path + "/TFOFile_";
  if (s.hasPrefix) name += s.prefix + "_";
  name += className + "_" + std::to_string(record.number);
  if (record.hasAdditionalName) name += "_" + record.additionalName;
  return name + ".txt";
}

void GiveOutput(KyrtfoFileObjectData& record, const std::string& className) {
  State& s = S();
  record.ReleaseOutput();
  if (s.path == "console") {
    record.output = &KyrOrxOutput::GetOut();
  } else if (s.oneFile) {
    if (!s.shared) {
      const std::string name =
          s.path + (s.hasPrefix ? "/TFOFile_" + s.prefix + ".txt" : std::string("/TFOFile.txt"));
      s.sharedFile = new std::ofstream(name);
      s.shared = new KyrOrxOutput(*s.sharedFile);
    }
    record.output = s.shared;
  } else {
    record.file = new std::ofstream(FileName(record, className));
    record.output = new KyrOrxOutput(*record.file);
    record.ownsOutput = true;
  }
}

int KindIndex(KyrtfoFileDataType kind) {
  if (kind < 1 || kind > 3) FileError(__LINE__);
  return kind - 1;
}
}  // namespace

int TFOFileSubscribe(const char* className) {
  Initialize();
  State& s = S();
  if (!s.on) return kTFOFileNoKey;
  if (!s.subscriptions || !s.records) FileError(__LINE__);
  KyrtfoFileSubscriptionData subscription;
  subscription.name = className ? className : "";
  if (SwitchOn(("KyrTFOFile_" + subscription.name).c_str()))
    for (int i = 0; i < 3; ++i) subscription.activated[i] = s.defaults[i];
  s.subscriptions->push_back(subscription);
  const int key = static_cast<int>(s.subscriptions->size());
  if (key == 1) TFOFileCreate(&s.self, 1, "ForDebugOnly");
  LogOwn("  TFOFileSubscribe - TFOFileKey = " + std::to_string(key) + " for class " +
         subscription.name + "\n");
  return key;
}

void TFOFileCreate(void* object, int key, const char* additionalName) {
  State& s = S();
  if (!s.on) return;
  KyrtfoFileSubscriptionData& subscription = SubscriptionOf(key);
  const int* a = subscription.activated;
  if (a[0] != 1 && a[1] != 1 && a[2] != 1) return;
  LogOwn("  TFOFileCreate : ipObject = " + Address(object) + "   - iTFOFileKey = " +
         std::to_string(key) + "   - AdditionalName = " +
         (additionalName ? additionalName : "NULL") + "\n");
  KyrtfoFileObjectData* record = RecordOf(object);
  if (record) {
    if (additionalName) {
      record->additionalName = additionalName;
      record->hasAdditionalName = true;
    }
  } else {
    if (!s.records) FileError(__LINE__);
    record = new KyrtfoFileObjectData;
    record->object = object;
    record->key = key;
    record->number = ++subscription.objectCount;
    record->hasAdditionalName = additionalName != nullptr;
    record->additionalName = additionalName ? additionalName : "";
    s.records->push_back(record);
  }
  GiveOutput(*record, subscription.name);
}

KyrOrxOutput* TFOFileGetOutput(void* object, KyrtfoFileDataType kind) {
  State& s = S();
  if (!s.on) return nullptr;
  KyrtfoFileObjectData* record = RecordOf(object);
  if (!record) return nullptr;
  const int index = KindIndex(kind);
  KyrtfoFileSubscriptionData& subscription = SubscriptionOf(record->key);
  if (subscription.activated[index] == 0 || !record->output) return nullptr;
  ++record->counters[index];
  KyrOrxOutput& out = *record->output;
  out << "TFOFile - " << GetTFOFileDataTypeName(kind) << "#" << record->counters[index] << " - "
      << subscription.name.c_str();
  if (record->hasAdditionalName) out << " - " << record->additionalName.c_str();
  out << "\n";
  return record->output;
}

void TFOFileClose(void* object) {
  State& s = S();
  if (!s.on) return;
  KyrtfoFileObjectData* record = RecordOf(object);
  if (!record) return;
  LogOwn("  TFOFileClose : GetObjectPointer = " + Address(object) + "\n");
  bool slotFound = false;
  for (KyrtfoFileObjectData*& slot : *s.records)
    if (slot == record) {
      slot = nullptr;
      slotFound = true;
    }
  if (!slotFound) FileError(__LINE__);
  if (!record->ownsOutput) record->output = nullptr;  // the shared or standard output stays
  delete record;
}

int GetTFOFileNbSubscriptions() {
  State& s = S();
  if (!s.on || !s.subscriptions) FileError(__LINE__);
  return static_cast<int>(s.subscriptions->size());
}

const char* GetTFOFileObjectName(int key) { return SubscriptionOf(key).name.c_str(); }

const char* GetTFOFileDataTypeName(KyrtfoFileDataType kind) {
  static const char* const kNames[3] = {"In", "Out", "Data"};
  return kNames[KindIndex(kind)];
}

int GetTFOFile_Activated(int key, KyrtfoFileDataType kind) {
  const int index = KindIndex(kind);
  return SubscriptionOf(key).activated[index];
}

void SetTFOFile_Activated(int key, KyrtfoFileDataType kind, int value) {
  const int index = KindIndex(kind);
  SubscriptionOf(key).activated[index] = value;
}

const char* GetTFOFilePrefix() { return S().hasPrefix ? S().prefix.c_str() : nullptr; }

const char* GetTFOFile_OutputPath() { return S().path.c_str(); }

void SetTFOFile_OutputPath(const char* path) {
  if (path) S().path = path;
}

namespace KyrtfoFileHooks {
void Reset() {
  State& s = S();
  if (s.records) {
    for (KyrtfoFileObjectData* record : *s.records) {
      if (record && !record->ownsOutput) record->output = nullptr;
      delete record;
    }
    delete s.records;
  }
  delete s.subscriptions;
  delete s.shared;
  delete s.sharedFile;
  s = State();
}
}  // namespace KyrtfoFileHooks
