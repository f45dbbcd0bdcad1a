// Body photos of the face-editing trace: the body is saved as a model dump, read back into a
// factory of its own and rendered by the photo library.

#include <cstdint>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCloseOrxContainer.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDebug.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrString.h"
#include "KyrUnicodeString.h"
#include "KyrVq_NOrx.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoPhotoDebug.h"
#include "KyrtfoUtilTrace.h"

namespace {

constexpr const char* kSource = "KyrtfoUtilTrace";

[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError(kSource, line), kSource, line);
}

std::string TagOf(KyrBody& body) {
  KyrOrxObject* impl = body.GetImpl();
  return std::to_string(impl ? static_cast<uint32_t>(impl->GetTag()) : 0u);
}

// The dump of the body under the switch "<photo name>_<tag>"; answers the dump file's name, or
// "" when no dump was written (the switch off, or the save refused: a log name holding a path
// separator, a directory that cannot be written), and then there is nothing to photograph. The
// file is named with the log prefix, so the name given to the save carries it: the dump facility
// writes "<record directory>/<name>.NOrx".
std::string Dump(KyrBody& body, const std::string& photoName) {
  const std::string key = photoName + "_" + TagOf(body);
  std::string log;
  const char* logName = KyrOrxDebugAvailable() ? KyrMathDebug::_stringGetEnv("Nox_LOG_NAME")
                                               : nullptr;
  if (logName) {
    log = logName;
    if (const char* scenario = KyrOrxIsUnderNox::GetScenarioName())
      log += "_" + std::string(scenario).substr(0, 255);
  } else {
    log = "_Arbor";
  }
  const std::string stem = log + "_" + key;
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(key.c_str());
  if (!dump || dump->Save(&body, nullptr, stem.c_str()) != KyrVq_NOrx::kSaved) return "";
  return KyrVq_NOrx::GetRecordDirectory() + "/" + stem + ".NOrx";
}

// Renders the dump file into the image file.
void Render(const std::string& dumpFile, const std::string& imageFile, int size) {
  std::unique_ptr<KyrGeoFactory, void (*)(KyrGeoFactory*)> factory(
      KyrOrxDebug::Load(dumpFile.c_str()), [](KyrGeoFactory* f) {
        // The loaded factory is ours: emptied, then deleted.
        if (!f) return;
        KyrCloseOrxContainer(f);
        delete f;
      });
  std::unique_ptr<KyrtfoPhotoDebug> photo(KyrCreatetfoPhotoDebug(factory.get()));
  if (!photo) Fail(__LINE__);
  photo->SetImageParameters(size, 2, 0.2f);
  photo->SaveImage(KyrString(imageFile.c_str()), KyrString("JPEG_HIGH"));
}

}  // namespace

void TFOTraceCreateBodyPhoto(KyrBody& body, const KyrUnicodeString& photoName,
                             KyrtfoUtilTrace::ImageNameType kind,
                             const KyrUnicodeString* extraName, int size) {
  if (kind != KyrtfoUtilTrace::ImageNameByTag && kind != KyrtfoUtilTrace::ImageNameByTagAndPhotoName &&
      kind != KyrtfoUtilTrace::ImageNameByTagAndExtraName)
    Fail(__LINE__);
  const std::string name = photoName.CastToCharPtr();
  if (!KyrVq_NOrx::GetDebug(name.c_str())) return;
  const std::string dumpFile = Dump(body, name);
  if (dumpFile.empty()) return;
  const std::string tag = TagOf(body);
  std::string image = KyrVq_NOrx::GetRecordDirectory() + "/";
  switch (kind) {
    case KyrtfoUtilTrace::ImageNameByTag:
      image += tag;
      break;
    case KyrtfoUtilTrace::ImageNameByTagAndPhotoName:
      image += "Tag" + tag + "_" + name;
      break;
    case KyrtfoUtilTrace::ImageNameByTagAndExtraName:
      image += "Tag" + tag;
      if (extraName) image += std::string("_") + extraName->CastToCharPtr();
      break;
  }
  image += ".jpg";
  Render(dumpFile, image, size);
}
